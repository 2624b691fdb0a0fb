/*
 * Captures the sky with a watermark on top and passes the picture to the gallery or to a share
 * dialog. RegisterLayer names the layer that Run looks up, so it has to come first. Run sets up a
 * camera for the watermark, lists it after the sky cameras in Sharing::screenshotCameras and waits
 * for the capture. The watermark itself exists only while its camera draws.
 */
#include "app/Interface/ScreenshotShare.h"

#include <algorithm>
#include <filesystem>

#include "app/Objects/Sky/States.h"
#include "common/Interface/Controls/Control.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "common/Sharing.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo {

namespace {

// Far from the sky's and the interface's own planes, so no other camera sees it.
constexpr float kWatermarkDepth = 30000;

} // namespace

#ifndef NOCTILO_SHARE_LINK_HOST
#define NOCTILO_SHARE_LINK_HOST ""
#endif
std::string ScreenshotShare::shareLinkHost = NOCTILO_SHARE_LINK_HOST;

void ScreenshotShare::RegisterLayer() { Engine::LayerMask::SetLayerName(kWatermarkLayerIndex, kWatermarkLayer); }

std::string ScreenshotShare::ScreenshotPath() {
    // The name is fixed, so captures share one file and do not add up in the cache folder.
    return (std::filesystem::path(Engine::Application::temporaryCachePath()) / "screenshot.png").string();
}

std::vector<Engine::Camera*> ScreenshotShare::SkyCameras(const Engine::Camera* interfaceCamera) {
    std::vector<Engine::Camera*> cameras;
    // Leaves out cameras that draw into a texture, as their picture does not go to the screen
    // directly.
    for (Engine::Camera* c : Engine::Camera::allCameras())
        if (c && c != interfaceCamera && c->isActiveAndEnabled() && !c->targetTexture()) cameras.push_back(c);
    // Lower depths come first, as they are drawn first; cameras of equal depth keep their order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Engine::Camera* a, const Engine::Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

// Strings and callback are taken by value, because the coroutine still uses them after the
// caller's arguments may be gone. `interfaceCamera` is used only before the first suspension.
Engine::Routine ScreenshotShare::Run(const Engine::Camera* interfaceCamera, std::string message, std::string signature,
                                     std::string shareLink, std::function<void()> gallerySave) {
    const std::string path = ScreenshotPath();
    const int layer = Engine::LayerMask::NameToLayer(kWatermarkLayer);
    // The watermark's own camera, drawn last over the sky.
    auto* cameraNode = Engine::SceneObject::Create("WatermarkCamera");
    cameraNode->transform()->SetPosition({0, 0, kWatermarkDepth - 10});
    auto* watermarkCamera = cameraNode->AddComponent<Engine::Camera>();
    watermarkCamera->SetOrthographic(true);
    watermarkCamera->SetOrthographicSize(Engine::Screen::height() / 2.0f);
    watermarkCamera->SetNearClipPlane(-100);
    watermarkCamera->SetFarClipPlane(100);
    // Clears depth but not colour, so the sky drawn before stays visible behind the watermark.
    watermarkCamera->SetClearFlags(Engine::CameraClearFlags::Depth);
    watermarkCamera->SetDepth(1000);
    // Draws the watermark's layer alone: layer 8 gives the mask 256. Without a layer the mask is 0
    // and this camera draws nothing.
    watermarkCamera->SetCullingMask(layer >= 0 ? 1 << layer : 0);
    // Only for the capture: the screen's own frames must not draw it.
    watermarkCamera->SetEnabled(false);
    // Gathered while the watermark camera is disabled, which keeps it out of the result; it is
    // then added once, at the end.
    std::vector<Engine::Camera*> cameras = SkyCameras(interfaceCamera);
    cameras.push_back(watermarkCamera);
    Sharing::screenshotCameras = cameras;

    Engine::SceneObject* watermark = nullptr;
    auto before = [&](Engine::Camera& camera) {
        // The capture calls this for its cameras, but the watermark is made only for its own one,
        // and only if there is none yet. Without the template the picture is taken plain.
        if (&camera != watermarkCamera || watermark) return;
        auto original = Engine::Template::Load(kWatermarkTemplate);
        if (!original) return;
        watermark = Engine::Instantiate(original);
        watermark->transform()->SetPosition({0, 0, kWatermarkDepth});
        if (!signature.empty())
            if (auto* line = watermark->Find("signature"))
                if (auto* text = line->GetComponent<Interface::SpriteText>()) text->Text(signature);
        // Laid out by hand because it is drawn at once, and after the signature is set so that its
        // text is taken into account.
        if (auto* root = watermark->GetComponent<Interface::Control>()) root->Layout(nullptr);
        if (layer >= 0) watermark->SetLayerRecursively(layer);
    };
    auto after = [&](Engine::Camera& camera) {
        if (&camera != watermarkCamera || !watermark) return;
        // Removed at once, so that no later frame can draw it.
        Engine::Object::DestroyImmediate(watermark);
        watermark = nullptr;
    };
    co_await Sharing::CaptureScreenshot(before, after, path, 0, 0);
    // The shared list holds a pointer to the watermark camera, so it is emptied before that
    // camera's node is destroyed.
    Sharing::screenshotCameras.clear();
    Engine::Object::DestroyImmediate(cameraNode);
    if (!std::filesystem::exists(path)) {
        Engine::Debug::LogError("ScreenshotShare.Run: no screenshot at " + path);
        co_return;
    }
    if (message.empty()) message = Localization::Localize("SHARING_SCREEN_MESSAGE", "share");
    const std::string subject = Localization::Localize("SHARING_SCREEN_SUBJECT", "share");
    // One setting chooses the way out. The gallery path runs the caller's callback before the
    // image is handed over; subject, link and hashtags are used only for sharing.
    if (States::isAgreeSaveToGallery) {
        if (gallerySave) gallerySave();
        Sharing::Instance().SaveImageToGallery(signature, message, Engine::Application::productName(), path);
    } else {
        Sharing::Instance().ShareActivity(message, subject, shareLink, kHashtags, path, "image/png");
    }
}

} // namespace Morvane::Noctilo
