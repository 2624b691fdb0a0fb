/*
 * Connects a UI control to a platform web view, which Init creates through Factory and which the
 * other methods forward to. Page starts and messages come back through OnMessage to OnUrlLoading.
 * The control also remembers the last address loaded and, while isTMP is set, owns the temporary
 * file behind it, removing it when a different address is loaded or the control is destroyed.
 */
#include "common/Interface/Controls/WebView/WebView.h"

#include <cmath>
#include <filesystem>

#include "common/Interface/Controls/WebView/RecordingWebView.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"

namespace Morvane::Interface {

namespace {

constexpr const char* kFileScheme = "file://";

// The local path of a file address, or empty when it is not one.
std::string FilePath(const std::string& url) {
    if (url.rfind(kFileScheme, 0) != 0) return {};
    // The rest is not percent-decoded, which matches how LocalHtmlUrl builds its addresses.
    return url.substr(std::char_traits<char>::length(kFileScheme));
}

// Whether path names a file strictly inside folder, after resolving "..".
bool IsInside(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    std::error_code ec;
    auto file = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    auto root = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    auto rel = file.lexically_relative(root);
    // For the folder "/tmp/app", "/tmp/app/HTML/a.html" gives "HTML/a.html" and passes.
    // "/tmp/b.html" gives "../b.html" and the folder itself gives ".", so both are refused.
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

} // namespace

// Returns the shared factory by reference so that it can be replaced, which affects only views
// whose Init has yet to run.
WebView::BackEndFactory& WebView::Factory() {
    static BackEndFactory factory = [](const std::string& id) -> std::unique_ptr<Web::IWebView> {
        return std::make_unique<Web::RecordingWebView>(id, SelfScheme());
    };
    return factory;
}

std::string& WebView::SelfScheme() {
    static std::string scheme;
    return scheme;
}

void WebView::Init() {
    if (_impl) return;
    std::string id = std::to_string(GetInstanceID());
    _impl = Factory()(id);
    // A factory that returns null leaves the view without a back end, and a later Init tries
    // again.
    if (!_impl) return;
    Engine::Debug::Log("WebView init " + id);
    _impl->Init(sceneObject());
    _impl->MessageLoaded([this](const std::string&, const std::string& message) { return OnMessage(message); });
}

bool WebView::OnMessage(const std::string& message) { return OnUrlLoading ? OnUrlLoading(this, message) : true; }

bool WebView::LoadURL(const std::string& url) {
    if (url.empty()) {
        Engine::Debug::Log("WebView loadURL url is empty or null");
        return false;
    }
    if (url != "about:blank") {
        // Reloading the same address must keep its file, so only a different one deletes it. A
        // blank page is not remembered either, which leaves the temporary file in place until the
        // next real load or OnDestroy.
        if (url != _loadedUrl) DeleteTemporaryPage();
        _loadedUrl = url;
    }
    return _impl ? _impl->Load(url) : false;
}

// Only a file the app wrote into its own temporary folder is ever deleted.
void WebView::DeleteTemporaryPage() {
    if (!isTMP || _loadedUrl.empty()) return;
    std::string path = FilePath(_loadedUrl);
    isTMP = false;
    if (!IsInside(path, Paths::TemporaryCachePath())) {
        if (!path.empty())
            Engine::Debug::LogWarning("WebView.DeleteTemporaryPage: kept " + path + ", outside the cache");
        return;
    }
    Utils::DeleteFileSafe(path);
}

void WebView::ScrollTo(float x, float y, bool animated) {
    if (_impl) _impl->ScrollTo(x, y, animated);
}

void WebView::SetVisibility(bool visible) {
    if (_impl) _impl->Visible(visible);
}

void WebView::SetAlpha(float value) {
    if (_impl) _impl->Alpha(value);
}

void WebView::SetRect(float left, float top, float width, float height) {
    if (_impl) _impl->Frame({left, top, width, height});
}

void WebView::OnLayout() {
    if (!_impl) return;
    const float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    float width = std::max(1.0f, std::trunc(size.x)), height = std::max(1.0f, std::trunc(size.y));
    // Turns a centre position with y up, measured from the middle of the screen, into a top-left
    // corner with y down. On a 1000 by 800 screen, a 400 by 200 control at (0, 100) gets left 300
    // and top 200.
    _impl->Frame({position.x - size.x / 2 + W / 2, H / 2 - (position.y + size.y / 2), width, height});
}

void WebView::OnDisableImplMorvane() { SetVisibility(false); }

void WebView::OnDestroy() {
    DeleteTemporaryPage();
    if (_impl) _impl->Destroy();
    // With the back end gone, later calls to the forwarding methods do nothing.
    _impl.reset();
}

} // namespace Morvane::Interface
