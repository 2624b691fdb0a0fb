#pragma once
#include <functional>
#include <string>

#include "platform/Core/Geometry/Rect.h"

namespace Engine {
class SceneObject;
}

namespace Morvane::Interface::Web {

// (back-end id, message): a page address that started loading, or a message of
// the page as scheme "://" path. The answer says whether the page may go on.
using MessageLoadedHandler = std::function<bool(const std::string& id, const std::string& message)>;

// What the web view control needs of a platform web view. Frame in screen
// pixels from the top-left corner.
class IWebView {
public:
    virtual ~IWebView() = default;
    virtual const MessageLoadedHandler& MessageLoaded() const = 0;
    virtual void MessageLoaded(MessageLoadedHandler handler) = 0;
    virtual void Init(Engine::SceneObject* node) = 0;
    virtual void Destroy() = 0;
    virtual bool Load(const std::string& url) = 0;
    virtual bool LoadHTML(const std::string& html) = 0;
    virtual void ScrollTo(float x, float y, bool animated) = 0;
    virtual Engine::Rect Frame() const = 0;
    virtual void Frame(const Engine::Rect& frame) = 0;
    virtual bool Visible() const = 0;
    virtual void Visible(bool visible) = 0;
    virtual float Alpha() const = 0;
    virtual void Alpha(float alpha) = 0;
};

} // namespace Morvane::Interface::Web
