#pragma once
#include <functional>
#include <string>

#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Menu/Core/IMenuBuilder.h"
#include "common/Interface/Menu/Core/IMenuController.h"
#include "common/Interface/Menu/Core/IMenuItem.h"
#include "common/Interface/Menu/Core/MenuControllerRef.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Sprite;
}

namespace Morvane::Interface::Menu {

// The base of every menu row: stores the controller, owns the cell (made
// under the page's list, hidden until the page shows it) and offers the
// building blocks the rows share. A write that the controller refuses is
// logged here, so a tap never ends the run.
class MenuItem : public IMenuItem {
public:
    static constexpr const char* RootTemplatePath = "Templates/Interface/ListItems/Menu";

    ListItem* Control() const override { return control_.get(); }
    std::string Name() const override { return {}; }
    bool IsEnabled() const override { return isEnabled_; }
    void IsEnabled(bool value) override { isEnabled_ = value; }
    bool IsVisible() const override { return isVisible_; }
    void IsVisible(bool value) override { isVisible_ = value; }
    float Space() override;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void Update(IMenuController*, Engine::SceneObject*) override {}
    void Open() override {}
    void Close() override {}

    // Style colours and font sizes on a node and everything below it.
    static void Restyle(Engine::SceneObject* node);
    const std::string& TemplateName() const { return templateName_; }
    std::string TemplatePath() const { return std::string(RootTemplatePath) + "/" + templateName_; }

protected:
    explicit MenuItem(std::string templateName) : templateName_(std::move(templateName)) {}

    // The cell from fullPath under parent; an error line when the template gives none.
    ListItem* MakeCell(IMenuBuilder* builder, const std::string& fullPath, Engine::SceneObject* parent);
    // Style colours and font sizes on the cell and everything below it.
    void Restyle() const;
    // The left control becomes the icon frame holding the named icon; the icon, or none.
    Sprite* MakeIcon(IMenuBuilder* builder, const std::string& icon);
    // The named button at the right end of the cell, tapping as the row does.
    void MakeSideButton(IMenuBuilder* builder, const std::string& button);
    void SubscribeRowTap();
    void HideCell();
    // The base's Space rule with a chosen cell height (0: the cell's design height).
    float SpaceOfCell(float height);
    virtual void OnTap() {}
    // The controller's write, refused writes logged instead of raised.
    template <class T>
    void WriteValue(const std::string& name, const T& value) {
        if (!controller_) return;
        try {
            controller_->SetValue(name, value);
        } catch (const std::exception& failure) {
            Engine::Debug::LogError("MenuItem.SetValue: " + std::string(failure.what()));
        }
    }
    void Click() const {
        if (controller_) controller_->PlayClick();
    }
    void Perform(const std::string& action, const std::optional<std::string>& parameter) const {
        if (controller_) controller_->PerformAction(action, parameter);
    }

    MenuControllerRef controller_;
    Engine::Ref<ListItem> control_;
    std::string templateName_;
    bool isEnabled_ = true;
    bool isVisible_ = true;
};

} // namespace Morvane::Interface::Menu
