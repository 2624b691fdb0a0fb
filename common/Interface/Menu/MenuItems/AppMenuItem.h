#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Services/Apps/AppInfo.h"
#include "platform/Rendering/Texture2D.h"

namespace Morvane::Interface::Menu {

// One of the maker's apps: name, description and icon (a wait wheel turns
// until the icon arrives); a tap opens its store page.
class AppMenuItem : public MenuItem {
public:
    AppMenuItem(Apps::AppInfo appInfo, std::string templateName)
        : MenuItem(std::move(templateName)), appInfo_(std::move(appInfo)) {}
    std::string Name() const override { return appInfo_.Title; }
    float Space() override;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    const Apps::AppInfo& App() const { return appInfo_; }

protected:
    void OnTap() override {
        Click();
        Perform("OpenMarket", appInfo_.Name);
    }

private:
    void PlaceIcon(const std::shared_ptr<Engine::Texture2D>& texture);

    Apps::AppInfo appInfo_;
    Engine::Ref<Interface::Control> frame_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Interface::Menu
