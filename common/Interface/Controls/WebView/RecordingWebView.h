#pragma once
#include <string>
#include <vector>

#include "common/Interface/Controls/WebView/IWebView.h"

namespace Morvane::Interface::Web {

// The web view back end on Linux, where no page engine exists: it records what
// it is asked, hands http, https and mailto pages to the desktop's handler and
// lets tests play the page's side (a page start, a message). Messages are
// untrusted: only those of the app's own scheme, with a scheme and a path,
// reach the handler. It never grants file pages access to other files.
// Stands in for the native back end until a web engine lands. Main thread.
class RecordingWebView : public IWebView {
public:
    RecordingWebView(std::string id, std::string selfScheme);

    const MessageLoadedHandler& MessageLoaded() const override { return messageLoaded_; }
    void MessageLoaded(MessageLoadedHandler handler) override { messageLoaded_ = std::move(handler); }
    void Init(Engine::SceneObject* node) override;
    void Destroy() override { destroyed_ = true; }
    bool Load(const std::string& url) override;
    bool LoadHTML(const std::string& html) override;
    void ScrollTo(float x, float y, bool animated) override;
    Engine::Rect Frame() const override { return inited_ ? frame_ : Engine::Rect(); }
    void Frame(const Engine::Rect& frame) override;
    bool Visible() const override { return inited_ && visible_; }
    void Visible(bool visible) override;
    float Alpha() const override { return inited_ ? alpha_ : 0.0f; }
    void Alpha(float alpha) override;

    // The page's side.
    void PageStarted(const std::string& url);
    void MessageReceived(const std::string& scheme, const std::string& path);

    // What happened, one line per call that reached the view ("Load: ...").
    const std::vector<std::string>& Log() const { return log_; }
    bool IsInited() const { return inited_; }
    bool IsDestroyed() const { return destroyed_; }
    bool AllowsFileAccessFromFileURLs() const { return false; }
    int VisibilityChanges() const { return visibilityChanges_; }

private:
    std::string id_, selfScheme_;
    MessageLoadedHandler messageLoaded_;
    std::vector<std::string> log_;
    Engine::Rect frame_;
    bool inited_ = false, destroyed_ = false, visible_ = false;
    float alpha_ = 1;
    int visibilityChanges_ = 0;
};

} // namespace Morvane::Interface::Web
