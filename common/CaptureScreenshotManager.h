#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "common/SharingStates.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Routine.h"

namespace Engine {
class Camera;
class RenderTexture;
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

using ScreenshotCapturedHandler =
    std::function<void(bool success, std::shared_ptr<IPanelState> state, const std::string& previewPath,
                       const std::string& sharingPath, SharingTypes sharingType)>;

class ISharingControl {
public:
    virtual ~ISharingControl() = default;
    virtual Event<SharingTypes>& ControlIsReady() = 0;
    virtual Engine::SceneObject* RootControl() = 0;
    virtual bool IsReady() const = 0;
    virtual void SetState(std::shared_ptr<IPanelState> state, bool preview) = 0;
    virtual void TransformFromPreviewToSharing() = 0;
    virtual void ForcedCapture() = 0;
    virtual void SelfCleanup() = 0;
};

// The base of every sharing card.
class BaseSharing : public Engine::Component, public ISharingControl {
public:
    static constexpr int DEFAULT_FRAME_OFFSET = 80;
    static constexpr int DefaultFrameWidth = 1080 - 2 * DEFAULT_FRAME_OFFSET;
    static constexpr int DefaultFrameHeight = 1350 - 2 * DEFAULT_FRAME_OFFSET;

    Event<SharingTypes>& ControlIsReady() override { return *controlIsReady_; }
    Engine::SceneObject* RootControl() override { return sceneObject(); }
    bool IsReady() const override { return isReady_; }
    void SetState(std::shared_ptr<IPanelState>, bool preview) override { _isPreview = preview; }
    void TransformFromPreviewToSharing() override {
        isReady_ = false;
        _isPreview = false;
    }
    void ForcedCapture() override {
        if (!isReady_) OnControlIsReady();
    }
    void SelfCleanup() override { controlIsReady_ = std::make_unique<Event<SharingTypes>>(); }
    // A card calls this once its content is in place.
    void OnControlIsReady();

protected:
    SharingTypes _sharingType = SharingTypes::None;
    bool _needLayout = false;
    bool _isPreview = false;

private:
    std::unique_ptr<Event<SharingTypes>> controlIsReady_ = std::make_unique<Event<SharingTypes>>();
    bool isReady_ = false;
};

// What the interface toolkit does for the manager, through a control on the
// manager's node: a new card drawn at one pixel per point in the current
// style, and the manager's tree laid out at the picture's size before a capture.
class ISharingCardLayout {
public:
    virtual ~ISharingCardLayout() = default;
    virtual void AdoptCard(Engine::SceneObject* card) = 0;
    virtual void LayOut(int width, int height) = 0;
};

class ICaptureScreenshotManager {
public:
    virtual ~ICaptureScreenshotManager() = default;
    virtual void Capture(std::shared_ptr<IPanelState> state, ScreenshotCapturedHandler completion) = 0;
};

// Builds the card for a panel state, waits until it is ready (at most 2 s),
// renders it off screen into a PNG and reports the file. Without a card layout
// on its node the card keeps its own scale and is laid out as the screen's.
class CaptureScreenshotManager : public Engine::Component, public ICaptureScreenshotManager {
public:
    static constexpr int DEFAULT_SHARING_WIDTH = 1080;
    static constexpr int DEFAULT_SHARING_HEIGHT = 1350;
    static constexpr float DELAY_BEFORE_FORCED_SHARING_CAPTURE = 2.0f;

    Engine::Camera* sharingCamera = nullptr;
    std::vector<std::shared_ptr<const Engine::Template>> presetTemplates;
    bool _debugSharing = false;

    void Awake() override;
    void Capture(std::shared_ptr<IPanelState> state, ScreenshotCapturedHandler completion) override;
    std::string SelectPath(bool preview);
    bool HasCard() const { return _control != nullptr; }
    ISharingControl* card() const { return _control; }

private:
    void OnControlReady(SharingTypes type);
    void Cleanup();
    Engine::Routine ForcedCaptureTimer();
    Engine::Routine CaptureRoutine(std::string path);

    std::map<std::type_index, std::shared_ptr<const Engine::Template>> _templates;
    std::shared_ptr<Engine::RenderTexture> _texture;
    ISharingControl* _control = nullptr;
    Engine::SceneObject* _controlNode = nullptr;
    int readySubscription_ = 0;
    ScreenshotCapturedHandler _captureCompletion;
    std::shared_ptr<IPanelState> _state;
    Engine::RoutineHandle forcedTimer_;
    SharingTypes _sharingType = SharingTypes::None;
    int screenshotWidth = DEFAULT_SHARING_WIDTH, screenshotHeight = DEFAULT_SHARING_HEIGHT;
    std::string _screenshotFilePath;
};

// Takes a captured card to the user: share panel or gallery, and the one-time
// question whether sharing images should go to the gallery.
class SharingManager {
public:
    SharingManager();
    ~SharingManager();
    SharingManager(const SharingManager&) = delete;
    SharingManager& operator=(const SharingManager&) = delete;

    void ScreenshotCaptured(std::shared_ptr<IPanelState> state, const std::string& previewPath,
                            const std::string& sharingPath, SharingTypes type, std::function<void()> completion);
    void ShareImage(const std::shared_ptr<IPanelState>& state, const std::string& path);
    static std::string Message(const IPanelState* state);
    static std::string Subject(const IPanelState* state);
    static std::string Url(const IPanelState* state);
    static std::string Tag(const IPanelState* state);
    static std::string GetTitleForImage(const IPanelState* state);

    static constexpr const char* AskedKey = "AskedSaveToGallery";
    static constexpr const char* AgreeKey = "AgreeSaveToGallery";

private:
    void OnSharingActivityFinished(int result);
    void OnSharingFinished(int mode, int result);
    void CheckGalleryPermission(int result);
    SharingTypes _type = SharingTypes::None;
    bool _tryingToSavingImageToPhotoLibrary = false;
    int activitySub_ = 0, finishedSub_ = 0;
};

} // namespace Morvane
