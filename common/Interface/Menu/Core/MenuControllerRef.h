#pragma once
#include <memory>

#include "common/Interface/Menu/Core/IMenuController.h"

namespace Morvane::Interface::Menu {

// How a page, a row or a panel state holds its menu model: it reads as none
// once the model is gone. The main screen owns its model, and a scene's
// teardown may end the model before the panel whose pages were built from it.
// Main thread only.
class MenuControllerRef {
public:
    MenuControllerRef() = default;
    // Implicit, so it stands wherever the plain pointer stood.
    MenuControllerRef(IMenuController* controller)
        : controller_(controller), lifetime_(controller ? controller->Lifetime() : std::weak_ptr<const void>()) {}

    IMenuController* get() const { return lifetime_.expired() ? nullptr : controller_; }
    // None once the model is gone: callers check first.
    IMenuController* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    IMenuController* controller_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};

} // namespace Morvane::Interface::Menu
