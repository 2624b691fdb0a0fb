#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Interface/Menu/Core/IMenuItem.h"

namespace Morvane::Interface::Menu {

// One section of a menu page: its header key (empty: no header) and its items, which it owns.
class SectionDescription {
public:
    SectionDescription(std::string name, std::vector<std::unique_ptr<IMenuItem>> items)
        : name_(std::move(name)), items_(std::move(items)) {}

    const std::string& Name() const { return name_; }
    void Name(std::string value) { name_ = std::move(value); }
    int ItemsCount() const { return static_cast<int>(items_.size()); }
    IMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
    void Add(std::unique_ptr<IMenuItem> item) { items_.push_back(std::move(item)); }

private:
    std::string name_;
    std::vector<std::unique_ptr<IMenuItem>> items_;
};

} // namespace Morvane::Interface::Menu
