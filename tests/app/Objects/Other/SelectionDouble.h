#pragma once
#include "app/Objects/Other/ISelection.h"

#include <memory>
#include <vector>

namespace TestSupport {

// The view's selection until tap selection lands: remembers every store.
class SelectionDouble : public Morvane::Noctilo::ISelection {
public:
    std::shared_ptr<Morvane::Sky::SkyObject> selected;
    std::vector<std::shared_ptr<Morvane::Sky::SkyObject>> stores;

    std::shared_ptr<Morvane::Sky::SkyObject> SelectedObject() const override { return selected; }
    void SelectedObject(std::shared_ptr<Morvane::Sky::SkyObject> object) override {
        selected = object;
        stores.push_back(std::move(object));
    }
};

} // namespace TestSupport
