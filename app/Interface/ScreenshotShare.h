#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Scene/Routine.h"

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Morvane::Noctilo {

// The picture the share button sends: the sky as the screen shows it, without the
// interface, with the app's watermark (and a signature line when given) in the
// bottom-right corner, written to "screenshot.png" in the temporary cache folder and
// handed to the system share panel (on Linux the sharing stand-in's outbox), or saved
// to the gallery once the user agreed to that. Main thread only.
class ScreenshotShare {
public:
    static constexpr const char* kWatermarkLayer = "Watermark";
    static constexpr int kWatermarkLayerIndex = 30;
    static constexpr const char* kWatermarkTemplate = "Prefabs/Interface/Watermark";
    static constexpr const char* kHashtags = "#skywatching #astronomyapp";

    // The share-link endpoint's host, a setting of the build; none leaves the link out.
    static std::string shareLinkHost;
    static std::string ShareLink() {
        return shareLinkHost.empty() ? std::string() : "https://" + shareLinkHost + "/share";
    }

    // Names the watermark's render layer; before scenes load.
    static void RegisterLayer();
    // The cameras that draw the sky to the screen, by depth, without `interfaceCamera`.
    static std::vector<Engine::Camera*> SkyCameras(const Engine::Camera* interfaceCamera);
    static std::string ScreenshotPath();

    // The routine: capture, then share. `message` empty takes the localized share text;
    // `gallerySave` is told when the picture goes to the gallery instead.
    static Engine::Routine Run(const Engine::Camera* interfaceCamera, std::string message, std::string signature,
                               std::string shareLink, std::function<void()> gallerySave = {});
};

} // namespace Morvane::Noctilo
