#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Interface/Controls/WebView/IWebView.h"

namespace Morvane::Interface {

// A control that hosts a platform web view on its rectangle: it keeps the
// view's frame on the control at every layout, hides it with the control,
// loads pages and tells OnUrlLoading of every address the page starts or sends.
// A temporary page it was told of (isTMP) is deleted when another page is
// loaded or the control is destroyed, and only when the file lies inside the
// app's temporary folder. Main thread.
class WebView : public Control {
public:
    using BackEndFactory = std::function<std::unique_ptr<Web::IWebView>(const std::string& id)>;

    std::function<bool(WebView*, const std::string& url)> OnUrlLoading;
    bool isTMP = false;

    // Makes the back end of every new web view; the recording stand-in by default.
    static BackEndFactory& Factory();
    // The app's own link scheme; links with it arrive as messages.
    static std::string& SelfScheme();

    void Init();
    bool LoadURL(const std::string& url);
    void ScrollTo(float x, float y, bool animated);
    void SetVisibility(bool visible);
    void SetAlpha(float value);
    void SetRect(float left, float top, float width, float height);
    const std::string& LoadedUrl() const { return _loadedUrl; }
    Web::IWebView* Impl() const { return _impl.get(); }

    bool IsScrollable() override { return true; }
    void Start() override { Init(); }
    void OnLayout() override;
    void OnDisableImplMorvane() override;
    void OnDestroy() override;

private:
    bool OnMessage(const std::string& message);
    void DeleteTemporaryPage();

    std::unique_ptr<Web::IWebView> _impl;
    std::string _loadedUrl;
};

} // namespace Morvane::Interface
