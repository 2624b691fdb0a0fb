#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/Utils/Event.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Routine.h"
#include "starspotter/SpotterMode/CameraConfiguration.h"
#include "starspotter/SpotterMode/IWebCamTexture.h"
#include "starspotter/SpotterMode/SpotterError.h"

namespace Engine {
class Camera;
class MeshFilter;
class MeshRenderer;
class SceneObject;
class Texture2D;
} // namespace Engine

namespace Morvane {
class IDeviceCamera;
}

namespace Morvane::StarSpotter {

class ARGyroCompass;
class SpotterSwitcher;

using CaptureImageDelegate = std::function<void(std::shared_ptr<Engine::Texture2D> tex)>;

// The live rear-camera picture behind the sky in sensor mode: a screen-filling
// quad on the "Reality" layer seen by its own orthographic camera. Chooses the
// camera size from the screen and a stored index, measures the frame rate to
// propose a better index for next time, keeps the picture's field of view and
// takes still captures of it. Main thread only.
class RealityPlane : public Engine::Component {
public:
    static constexpr const char* RealityLayerName = "Reality";
    // The layer the app's scenes give the picture, named at type registration.
    static constexpr int RealityLayerIndex = 8;
    static constexpr const char* CameraResolutionIndexKey = "RealityPlane.CameraResolutionIndex";
    static constexpr float DefaultFieldOfView = 60;
    static constexpr int CameraConfigurationChangeFrameCount = 20;

    // Scene-provided.
    Engine::Ref<Engine::Camera> arCamera;
    Engine::Ref<Engine::SceneObject> arRootSceneObject;
    Engine::Ref<Engine::Camera> realityCamera;

    // "Morvane.StarSpotter.RealityPlane" with its three scene fields, and the layer's name.
    static void RegisterComponentType();

    RealityPlane();
    ~RealityPlane() override;

    bool Opened() const;
    void Opened(bool value);
    void CameraPermissionCallback(bool granted);
    float FieldOfView();
    std::array<Engine::Camera*, 2> Cameras() const { return {realityCamera.get(), arCamera.get()}; }
    bool IsCameraAllowed();
    std::optional<CameraConfiguration> GetCurrentCameraConfiguration();
    bool SetCameraConfiguration(CameraResolution resolution, std::optional<int> frameRate);

    void CaptureImage(bool useHighestResolutionCameraConfiguration, bool onScreenContent,
                      CaptureImageDelegate completion, CaptureImageDelegate justCaptured);
    std::optional<CameraConfiguration> SetHighestResolutionCameraConfiguration();
    Engine::Routine WaitCameraFramesRoutine(int waitFrameCount, std::function<void(bool)> completion);
    std::shared_ptr<Engine::Texture2D> SimpleCaptureImageViaCameraRender(bool onScreenContent, float fovCoef);

    // The part of a w x h picture with the screen's aspect in landscape.
    static CameraResolution CropToScreenLandscapeAspect(int w, int h);

    Event<SpotterError> ErrorOccured;
    Event<> RealityImageStarted;
    Event<bool> RealityChanged;

    // What the plane holds, for the compositing and tests.
    IWebCamTexture* webCamTexture() const { return _wct.get(); }
    const std::string& deviceName() const { return _deviceName; }
    int currentCamResolutionIndex() const { return _currentCamResolutionIndex; }
    int searchCamResolutionIndex() const { return _searchCamResolutionIndex; }
    bool capturingImage() const { return _capturingImage; }
    bool suppressCameraResolutionSearch() const { return _suppressCameraResolutionSearch; }
    Engine::MeshFilter* meshFilter() const { return _meshFilter; }
    Engine::MeshRenderer* meshRenderer() const { return _meshRenderer; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetRealityLayer();
    void TurnCameraOn();
    void TurnCameraOff();
    CameraResolution ChooseCameraResolutionAndResetSearch(const std::string& deviceName);
    void ResetSearch(int count);
    void SetWebCamTextureConfigurationImplementation(CameraResolution resolution, std::optional<int> frameRate);
    void CameraResolutionSearchUpdate();
    void UpdateFieldOfView();
    void UpdateEngineObjects();
    void ScreenQuad();
    IDeviceCamera& Camera();

    struct CaptureRequest {
        bool useHighestResolutionCameraConfiguration;
        bool onScreenContent;
        CaptureImageDelegate completion;
        CaptureImageDelegate justCaptured;
    };
    Engine::Routine CaptureRoutine(CaptureRequest request);
    Engine::Routine CompletionWrap(CaptureRequest request, std::optional<CameraConfiguration> originalCamConfig,
                                   std::optional<CameraConfiguration> maxResolutionConfig,
                                   std::shared_ptr<Engine::Texture2D> tex);

    ARGyroCompass* _spotter = nullptr;
    // A scene component: it may go before this plane at a teardown.
    Engine::Ref<SpotterSwitcher> _spotterSwitcher;
    int spotterSubscription_ = -1;
    std::unique_ptr<IDeviceCamera> ownCamera_;
    std::string _deviceName;
    std::unique_ptr<IWebCamTexture> _wct;
    Engine::MeshFilter* _meshFilter = nullptr;
    Engine::MeshRenderer* _meshRenderer = nullptr;
    std::optional<bool> _realityImageStartedState;
    std::optional<float> _camUpdateTime;
    float _sumCamUpdateTime = 0;
    int _camFrameCount = 0;
    int _currentCamResolutionIndex = -1;
    int _searchCamResolutionIndex = -1;
    int _camResolutionsCount = 0;
    bool _suppressCameraResolutionSearch = false;
    bool _capturingImage = false;
    std::optional<float> _fieldOfView;
    int _fieldOfViewUpdateCounter = 0;
    // Bumped on every opening, so a wait notices a close-and-reopen in between.
    int openGeneration_ = 0;
    // Routines on the Dispatcher outlive the component; they look here first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::StarSpotter
