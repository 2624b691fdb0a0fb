#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface {
class WebView;
}

namespace Morvane::Interface::Menu {

// A row holding a web page. With "request" the address comes from the
// controller's string parameter of the row's name and the controller's result
// action of that name accepts or refuses every page it navigates to; a
// refused navigation goes back to the row's page on the next frame.
class WebMenuItem : public MenuItem {
public:
    WebMenuItem(std::optional<std::string> url, std::optional<std::string> name, bool isLocal, bool needRequest,
                std::string templateName)
        : MenuItem(std::move(templateName)), url_(url.value_or("")), name_(name.value_or("")), isLocal_(isLocal),
          needRequest_(needRequest) {}
    ~WebMenuItem() override;
    std::string Name() const override { return "Web"; }
    bool IsVisible() const override { return isVisible_; }
    void IsVisible(bool value) override;
    float Space() override;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void Open() override;
    void Close() override;
    // The page-load question for an address; true lets it load.
    bool OnUrlLoading(const std::string& url);
    WebView* View() const { return webView_.get(); }

private:
    void OpenPage(std::string url);

    Engine::Ref<WebView> webView_;
    std::string url_, name_;
    bool isLocal_, needRequest_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Interface::Menu
