#pragma once
#include <vector>

#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface::Menu {

class NestedList;

// An int parameter chosen from an inline list: the chosen position is the value.
class NestedListMenuItem : public MenuItem {
public:
    NestedListMenuItem(std::optional<std::string> name, std::vector<std::string> items,
                       std::optional<std::string> description, std::string templateName)
        : MenuItem(std::move(templateName)), name_(name.value_or("")), items_(std::move(items)),
          description_(std::move(description)) {}
    std::string Name() const override { return name_; }
    float Space() override;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void Update(IMenuController* controller, Engine::SceneObject* parent) override;
    NestedList* List() const { return list_.get(); }

private:
    Engine::Ref<NestedList> list_;
    std::string name_;
    std::vector<std::string> items_;
    std::optional<std::string> description_;
};

} // namespace Morvane::Interface::Menu
