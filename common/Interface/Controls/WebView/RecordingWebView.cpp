/*
 * Keeps the state of a web view in memory and logs its loads and scrolls instead of drawing pages.
 * Init has to come first: until then loads return false, and scrolling and the frame, visibility
 * and alpha setters do nothing. PageStarted and MessageReceived run the other way, from the page
 * to the installed handler, and drop its answer.
 */
#include "common/Interface/Controls/WebView/RecordingWebView.h"

#include <algorithm>
#include <cctype>

#include "platform/Core/Application.h"

namespace Morvane::Interface::Web {

namespace {

bool IsExternal(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

RecordingWebView::RecordingWebView(std::string id, std::string selfScheme)
    : id_(std::move(id)), selfScheme_(std::move(selfScheme)) {}

void RecordingWebView::Init(Engine::SceneObject*) {
    if (inited_) return;
    inited_ = true;
    log_.push_back("Init");
}

bool RecordingWebView::Load(const std::string& url) {
    if (!inited_) return false;
    log_.push_back("Load: " + url);
    // Without a page engine the desktop shows remote pages.
    if (IsExternal(url)) Engine::Application::OpenURL(url);
    return true;
}

bool RecordingWebView::LoadHTML(const std::string& html) {
    if (!inited_) return false;
    log_.push_back("LoadHTML: " + html);
    return true;
}

void RecordingWebView::ScrollTo(float x, float y, bool animated) {
    if (!inited_) return;
    log_.push_back("ScrollTo: x = " + std::to_string(x) + "; y = " + std::to_string(y) +
                   "; animated: " + (animated ? "True" : "False"));
}

void RecordingWebView::Frame(const Engine::Rect& frame) {
    if (!inited_) return;
    if (frame.x == frame_.x && frame.y == frame_.y && frame.width == frame_.width && frame.height == frame_.height)
        return;
    frame_ = frame;
}

void RecordingWebView::Visible(bool visible) {
    // Repeated values are not counted: from the initial hidden state, true, true, false makes two
    // changes.
    if (!inited_ || visible == visible_) return;
    visible_ = visible;
    ++visibilityChanges_;
}

void RecordingWebView::Alpha(float alpha) {
    if (inited_) alpha_ = alpha;
}

void RecordingWebView::PageStarted(const std::string& url) {
    if (messageLoaded_) messageLoaded_(id_, url);
}

void RecordingWebView::MessageReceived(const std::string& scheme, const std::string& path) {
    if (scheme.empty() || path.empty() || !messageLoaded_) return;
    if (selfScheme_.empty() || Lower(scheme) != Lower(selfScheme_)) return;
    messageLoaded_(id_, scheme + "://" + path);
}

} // namespace Morvane::Interface::Web
