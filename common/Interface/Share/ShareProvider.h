#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
}

namespace Morvane::Interface::Share {

// Hooks through which the main screen tells every sharing screen which
// cameras make the screenshot and which link and hashtags end a shared
// message. An empty hook gives no cameras or an empty text. Main thread.
class ShareProvider {
public:
    using CamerasHook = std::function<std::vector<Engine::Camera*>()>;
    using TextHook = std::function<std::string()>;

    static CamerasHook& GetScreenshotCamerasImpl();
    static TextHook& GetSharingMessageLinkImpl();
    static TextHook& GetSharingMessageTagImpl();

    static std::vector<Engine::Camera*> GetScreenshotCameras();
    static std::string GetSharingMessageLink();
    static std::string GetSharingMessageTag();
};

} // namespace Morvane::Interface::Share
