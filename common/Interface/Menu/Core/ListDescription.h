#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Interface/Menu/Core/SectionDescription.h"

namespace Morvane::Interface::Menu {

// One menu page as read: its list name and sections in file order; owns them.
class ListDescription {
public:
    ListDescription(std::string name, std::vector<std::unique_ptr<SectionDescription>> sections)
        : name_(std::move(name)), sections_(std::move(sections)) {}

    const std::string& Name() const { return name_; }
    void Name(std::string value) { name_ = std::move(value); }
    int SectionsCount() const { return static_cast<int>(sections_.size()); }
    SectionDescription* Sections(int index) const { return sections_.at(static_cast<std::size_t>(index)).get(); }

private:
    std::string name_;
    std::vector<std::unique_ptr<SectionDescription>> sections_;
};

} // namespace Morvane::Interface::Menu
