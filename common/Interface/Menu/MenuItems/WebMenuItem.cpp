#include "common/Interface/Menu/MenuItems/WebMenuItem.h"

#include <exception>

#include "common/Interface/Controls/WebView/LocalHtmlWebViewExtensions.h"
#include "common/Interface/Controls/WebView/WebView.h"
#include "common/Utils/Dispatcher.h"

namespace Morvane::Interface::Menu {

WebMenuItem::~WebMenuItem() {
    if (webView_) webView_->OnUrlLoading = nullptr;
}

void WebMenuItem::IsVisible(bool value) {
    isVisible_ = value;
    if (!value && webView_) webView_->SetVisibility(false);
}

float WebMenuItem::Space() {
    auto* cell = Control();
    if (!cell) return 0;
    cell->UpdateHeight(0);
    return cell->GetHeight();
}

void WebMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), parent);
    if (!cell) return;
    webView_ = cell->sceneObject()->GetComponentInChildren<WebView>(true);
    if (!webView_) return;
    webView_->Init();
    webView_->SetVisibility(false);
    webView_->OnUrlLoading = [this](WebView*, const std::string& url) { return OnUrlLoading(url); };
    webView_->MouseControl(true);
}

void WebMenuItem::Open() {
    if (!webView_) return;
    webView_->SetVisibility(isVisible_);
    if (isVisible_) OpenPage(url_);
}

void WebMenuItem::Close() {
    if (webView_) webView_->SetVisibility(false);
}

void WebMenuItem::OpenPage(std::string url) {
    if (!webView_) return;
    try {
        if (needRequest_ && controller_) url = controller_->GetValue<std::string>(name_);
        if (isLocal_) {
            std::string base = LocalHtmlWebViewExtensions::LocalHtmlUrl(webView_.get());
            LocalHtmlWebViewExtensions::LoadLocalURL(*webView_,
                                                     base + (base.empty() || base.back() == '/' ? "" : "/") + url);
        } else {
            webView_->LoadURL(url);
        }
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(std::string("WebMenuItem: Can't parse url: ") + failure.what());
    }
}

bool WebMenuItem::OnUrlLoading(const std::string& url) {
    if (!needRequest_ || !controller_) return true;
    try {
        if (controller_->PerformResultAction(name_, url)) return true;
    } catch (const std::exception&) {
        Engine::Debug::LogError("MenuItem.OnUrlLoading: can't PerformResultAction: " + url);
        return true;
    }
    std::weak_ptr<bool> alive = alive_;
    Dispatcher::Add([this, alive] {
        if (!alive.expired()) OpenPage(url_);
    });
    return false;
}

} // namespace Morvane::Interface::Menu
