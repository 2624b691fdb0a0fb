/*
 * Shows the device camera's picture on a quad that covers the screen, or hands the job to the AR
 * camera when that is supported. Opening runs through a permission check into TurnCameraOn; Update
 * then fits the quad, refreshes the field of view and measures the frame rate to choose a picture
 * size for a later opening. Still capture runs as a coroutine that may raise the camera to its
 * largest size, wait for frames, render and restore. Such delayed work checks alive_ and
 * openGeneration_, because the plane or its camera may be gone when it resumes.
 */
#include "starspotter/SpotterMode/RealityPlane.h"

#include <algorithm>
#include <cmath>

#include "common/Device.h"
#include "common/DeviceCamera.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Storage/KeyValueStore.h"
#include "platform/Time/Time.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"
#include "starspotter/SpotterMode/WebCamTextureFactory.h"

namespace Morvane::StarSpotter {
namespace {

// Nearest integer, halves to even.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Formats with up to six significant digits and no trailing zeros, so 60.0 prints as 60.
std::string G(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

bool Active(Engine::Camera* c) { return c && c->isActiveAndEnabled(); }

} // namespace

void RealityPlane::RegisterComponentType() {
    // The name has to be known before Awake, where SetRealityLayer looks the index up by it.
    Engine::LayerMask::SetLayerName(RealityLayerIndex, RealityLayerName);
    Engine::ComponentRegistry::Register<RealityPlane>("Morvane.StarSpotter.RealityPlane")
        .Field("arCamera", &RealityPlane::arCamera)
        .Field("arRootSceneObject", &RealityPlane::arRootSceneObject)
        .Field("realityCamera", &RealityPlane::realityCamera);
}

RealityPlane::RealityPlane() = default;
RealityPlane::~RealityPlane() = default;

// A registered service wins on each call. The plane's own camera is made on the first call that
// finds none and is then reused.
IDeviceCamera& RealityPlane::Camera() {
    if (auto* registered = ServiceInitializer::Instance<IDeviceCamera>()) return *registered;
    if (!ownCamera_) ownCamera_ = std::make_unique<DeviceCamera>();
    return *ownCamera_;
}

void RealityPlane::Awake() {
    // Either service may be absent, so later uses test these pointers first.
    _spotter = ServiceInitializer::Instance<ARGyroCompass>();
    _spotterSwitcher = ServiceInitializer::Instance<SpotterSwitcher>();
    // The sky's sensors and the main screen find the picture here.
    ServiceInitializer::RegisterInstance<RealityPlane>(this,
                                                       [self = Engine::Ref<RealityPlane>(this)] { return bool(self); });
    if (_spotter) _spotter->ARAdditionalSetup(arCamera ? arCamera->sceneObject() : nullptr, arRootSceneObject.get());
    SetRealityLayer();
    if (_spotterSwitcher)
        spotterSubscription_ = _spotterSwitcher->SpotterDidChange.Subscribe([this](bool on) {
            // Turning the spotter off closes the picture; turning it on does not open one here.
            if (!on) Opened(false);
        });
    _meshRenderer = GetOrAddComponent<Engine::MeshRenderer>();
    _meshFilter = GetOrAddComponent<Engine::MeshFilter>();
    if (!_meshFilter->sharedMesh()) _meshFilter->SetSharedMesh(std::make_shared<Engine::Mesh>("Reality quad"));
    auto& mesh = *_meshFilter->sharedMesh();
    // The corners stay at zero until ScreenQuad knows the picture size. Their order is bottom
    // left, top left, bottom right, top right, and the texture coordinates above the triangles
    // follow it, so ScreenQuad must keep it too.
    mesh.SetVertices(std::vector<Engine::Vector3>(4, Engine::Vector3{0, 0, 0}));
    mesh.SetUV({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    mesh.SetNormals(std::vector<Engine::Vector3>(4, Engine::Vector3{0, 0, -1}));
    mesh.SetTriangles({0, 1, 2, 2, 1, 3});
    mesh.RecalculateBounds();
    // Each plane draws its own picture, so the material is a copy of the shared one.
    auto material = Engine::Resources::Load<Engine::Material>("Materials/SimpleColored");
    _meshRenderer->SetSharedMaterial(material ? std::make_shared<Engine::Material>(*material) : nullptr);
    // There is no picture yet; TurnCameraOn enables the renderer.
    _meshRenderer->SetEnabled(false);
}

void RealityPlane::OnDestroy() {
    *alive_ = false;
    // The flag cleared above is shared with pending permission answers and capture coroutines,
    // which read it before they touch the plane.
    ServiceInitializer::UnregisterInstance<RealityPlane>(this);
    if (_spotterSwitcher && spotterSubscription_ >= 0)
        _spotterSwitcher->SpotterDidChange.Unsubscribe(spotterSubscription_);
    if (_wct) _wct->Stop();
    _wct.reset();
    // A frame wait that began with this camera sees the changed number and ends.
    ++openGeneration_;
}

void RealityPlane::SetRealityLayer() {
    int layer = Engine::LayerMask::NameToLayer(RealityLayerName);
    // Leaving here also keeps a negative index out of the shift below. With layer 8 the mask would
    // be 256, so the cameras draw that layer alone.
    if (layer < 0) {
        Engine::Debug::LogError("RealityPlane.SetRealityLayer: no layer named Reality");
        return;
    }
    sceneObject()->SetLayer(layer);
    for (auto* c : Cameras())
        if (c) c->SetCullingMask(1 << layer);
}

// The state is derived from the two picture sources instead of kept in a flag: an enabled AR
// camera or an existing camera texture counts as open.
bool RealityPlane::Opened() const { return (arCamera && arCamera->enabled()) || _wct != nullptr; }

// Asking for the present state does nothing. Opening can finish later, since without permission
// the getter stays false until the user's answer has led to TurnCameraOn.
void RealityPlane::Opened(bool value) {
    if (value == Opened()) return;
    if (!value) {
        TurnCameraOff();
        return;
    }
    if (Camera().IsAuthorizationGranted()) TurnCameraOn();
    else {
        // The answer may come after the plane is gone.
        Camera().RequestAuthorization([this, alive = alive_](bool granted) {
            if (*alive) CameraPermissionCallback(granted);
        });
    }
}

void RealityPlane::CameraPermissionCallback(bool granted) {
    if (granted) TurnCameraOn();
    else ErrorOccured.Raise(SpotterError::CameraPermissionDenied);
}

bool RealityPlane::IsCameraAllowed() { return Camera().IsAuthorizationGranted(); }

void RealityPlane::TurnCameraOn() {
    if (Opened()) return; // a late permission answer after opening another way
    // The cached angle belongs to the camera used before.
    _fieldOfView.reset();
    if (_spotter && _spotter->ARSupported()) {
        if (arCamera) arCamera->SetEnabled(true);
        _spotter->AROn(true);
        RealityChanged.Raise(true);
        // The AR path reports its image at once, while the camera path below waits for the first
        // delivered frame.
        RealityImageStarted.Raise();
        return;
    }
    _deviceName = WebCamTextureFactory::DeviceName();
    if (_deviceName.empty()) {
        ErrorOccured.Raise(SpotterError::CameraUnavailable);
        return;
    }
    // Besides the size, this sets the index and the counters that CameraResolutionSearchUpdate
    // works from.
    CameraResolution r = ChooseCameraResolutionAndResetSearch(_deviceName);
    Engine::Debug::Log("RealityPlane.TurnCameraOn: WebCamTexture: " + _deviceName + " " + std::to_string(r.width) +
                       " X " + std::to_string(r.height) + " Screen: " + std::to_string(Engine::Screen::width()) +
                       " X " + std::to_string(Engine::Screen::height()));
    _wct = WebCamTextureFactory::Create(_deviceName, r.width, r.height);
    // The new number separates this camera's frames from those of an earlier one, for waits that
    // are still running.
    ++openGeneration_;
    // No Play call appears in this method: starting is left to this call, which stops, configures
    // and plays the texture when its requested size or rate differs.
    SetWebCamTextureConfigurationImplementation(r, 30);
    if (auto m = _meshRenderer ? _meshRenderer->sharedMaterial() : nullptr) m->SetMainTexture(_wct->Texture());
    if (realityCamera) realityCamera->sceneObject()->SetActive(true);
    if (_meshRenderer) _meshRenderer->SetEnabled(true);
    ScreenQuad();
    // The value has three states: false waits for the first frame, true means it was announced,
    // and empty means no camera texture is open.
    _realityImageStartedState = false;
    RealityChanged.Raise(true);
}

void RealityPlane::TurnCameraOff() {
    if (arCamera) arCamera->SetEnabled(false);
    if (_spotterSwitcher) _spotterSwitcher->UpdateSpotterState();
    if (_wct) {
        _wct->Stop();
        _wct.reset();
        _realityImageStartedState.reset();
    }
    // The number also changes when only the AR camera was open, so the method needs no test for
    // which source was in use.
    ++openGeneration_;
    if (auto m = _meshRenderer ? _meshRenderer->sharedMaterial() : nullptr) m->SetMainTexture(nullptr);
    if (_meshRenderer) _meshRenderer->SetEnabled(false);
    if (realityCamera) realityCamera->sceneObject()->SetActive(false);
    // A capture sets this flag and leaves it set, so the size search can run again from the next
    // opening.
    _suppressCameraResolutionSearch = false;
    RealityChanged.Raise(false);
}

void RealityPlane::ResetSearch(int count) {
    _camResolutionsCount = count;
    _sumCamUpdateTime = 0;
    _camFrameCount = 0;
    // Empty means no camera frame has been seen yet. The first one then starts the clock without
    // being counted, since the time before it is unknown.
    _camUpdateTime.reset();
}

CameraResolution RealityPlane::ChooseCameraResolutionAndResetSearch(const std::string& deviceName) {
    const CameraResolution fallback{1280, 720};
    // Devices rated below 10, and cameras that give no list, use 1280 x 720 without looking at the
    // saved index.
    if (Device::Quality() < 10) return fallback;
    auto list = WebCamTextureFactory::GetAvailableResolutions(deviceName, true);
    if (!list) return fallback;
    // The saved index refers to this order, from the smallest area to the largest, so one step
    // down means a smaller picture. The stable sort keeps sizes of equal area in the order they
    // were listed, and the 64-bit product avoids overflow.
    std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) {
        return int64_t(a.width) * a.height < int64_t(b.width) * b.height;
    });
    const int count = int(list->size());
    auto& store = Engine::KeyValueStore::Default();
    CameraResolution chosen = fallback;
    if (store.HasKey(CameraResolutionIndexKey) && count > 0) {
        // The list may be shorter than when the index was saved: a saved 7 with five sizes becomes
        // 4.
        int index = std::clamp(store.GetInt(CameraResolutionIndexKey), 0, count - 1);
        chosen = {(*list)[index].width, (*list)[index].height};
        _currentCamResolutionIndex = _searchCamResolutionIndex = index;
    } else {
        // Camera sizes are compared as landscape, so the longer screen side goes against the
        // width. For a 1080 x 2400 screen, 1920 x 1080 is too narrow and 3840 x 2160 is accepted.
        // The first match is the smallest by area.
        int longer = std::max(Engine::Screen::width(), Engine::Screen::height());
        int shorter = std::min(Engine::Screen::width(), Engine::Screen::height());
        auto it = std::find_if(list->begin(), list->end(),
                               [&](const auto& r) { return r.width >= longer && r.height >= shorter; });
        if (it != list->end()) {
            int index = int(it - list->begin());
            store.SetInt(CameraResolutionIndexKey, index);
            store.Save();
            Engine::Debug::Log("RealityPlane.ChooseCameraResolutionAndResetSearch: update resolution index: " +
                               std::to_string(index) + " / " + std::to_string(count));
            chosen = {it->width, it->height};
            // With no size large enough, the fallback stays, nothing is saved, and the index of -1
            // keeps the search from running.
            _currentCamResolutionIndex = _searchCamResolutionIndex = index;
        } else _currentCamResolutionIndex = _searchCamResolutionIndex = -1;
    }
    ResetSearch(count);
    return chosen;
}

// Empty when no camera texture is open, which includes the AR path.
std::optional<CameraConfiguration> RealityPlane::GetCurrentCameraConfiguration() {
    if (!_wct) return std::nullopt;
    return CameraConfiguration{_wct->requestedResolution(), RoundEven(_wct->requestedFPS())};
}

// True means the request reached a camera texture, even if it already had that configuration and
// nothing was restarted.
bool RealityPlane::SetCameraConfiguration(CameraResolution resolution, std::optional<int> frameRate) {
    if (!Opened()) return false;
    // The angle depends on how much of the picture the crop keeps, so a new size makes the cached
    // value out of date.
    _fieldOfView.reset();
    if (!_wct) return false;
    SetWebCamTextureConfigurationImplementation(resolution, frameRate);
    return true;
}

void RealityPlane::SetWebCamTextureConfigurationImplementation(CameraResolution resolution,
                                                               std::optional<int> frameRate) {
    if (!_wct) return;
    // An unchanged request leaves the stream running. A missing rate does not match, so it
    // restarts the camera at 30.
    if (resolution == _wct->requestedResolution() && frameRate && RoundEven(_wct->requestedFPS()) == *frameRate) return;
    Engine::Debug::Log("RealityPlane.SetWebCamTextureConfigurationImplementation: " + resolution.ToString() + " FPS " +
                       (frameRate ? std::to_string(*frameRate) : std::string("NULL")));
    // The camera is stopped before its size and rate change and played again afterwards.
    _wct->Stop();
    _wct->requestedResolution(resolution);
    _wct->requestedFPS(frameRate ? float(*frameRate) : 30.0f);
    _wct->Play();
}

// Measures the delivered frame rate and saves a better size index for a later opening; the running
// camera keeps its size. The time between two camera frames is the sum of the deltaTime values
// added at the end of this method.
void RealityPlane::CameraResolutionSearchUpdate() {
    if (_suppressCameraResolutionSearch || !_wct || _currentCamResolutionIndex < 0 || _camResolutionsCount <= 0) return;
    if (_wct->DidUpdateThisFrame()) {
        if (_camUpdateTime) {
            ++_camFrameCount;
            _sumCamUpdateTime += *_camUpdateTime;
        }
        _camUpdateTime = 0.0f;
        // A rate that rounds to 0 would make every count a multiple of nothing.
        int rate = RoundEven(_wct->requestedFPS());
        // More than five seconds must have been measured, and the check then runs once per rate's
        // worth of frames: at 30 fps on frames 180, 210 and so on.
        if (_sumCamUpdateTime > 5.0f && rate > 0 && _camFrameCount % rate == 0) {
            float fps = float(_camFrameCount) / _sumCamUpdateTime;
            int proposal = _currentCamResolutionIndex;
            // For example, 150 frames in 6 seconds are 25 fps and propose one size smaller. From
            // 29 to 29.5 the current size stands. The proposal starts from the index in use, so it
            // lies at most one step away however long the camera runs.
            if (fps < 29.0f) proposal -= 1;
            else if (fps > 29.5f) proposal += 1;
            proposal = std::clamp(proposal, 0, _camResolutionsCount - 1);
            // Comparing with the last saved index avoids writing the store again for an unchanged
            // result.
            if (proposal != _searchCamResolutionIndex) {
                auto& store = Engine::KeyValueStore::Default();
                store.SetInt(CameraResolutionIndexKey, proposal);
                store.Save();
                Engine::Debug::Log("RealityPlane.CameraResolutionSearchUpdate: update resolution index: " +
                                   std::to_string(proposal) + " / " + std::to_string(_camResolutionsCount));
                _searchCamResolutionIndex = proposal;
            }
        }
    }
    if (_camUpdateTime) *_camUpdateTime += Engine::Time::deltaTime();
}

// Cuts a landscape picture to the screen's long-to-short ratio. On a 2400 x 1080 screen, 1920 x
// 1080 loses height and becomes 1920 x 864; on a 2048 x 1536 screen it loses width and becomes
// 1440 x 1080. The height and the shorter screen side must not be zero.
CameraResolution RealityPlane::CropToScreenLandscapeAspect(int w, int h) {
    int sw = Engine::Screen::width(), sh = Engine::Screen::height();
    double s = double(std::max(sw, sh)) / std::min(sw, sh);
    double r = double(w) / h;
    if (s > r) return {w, RoundEven(w / s)};
    return {RoundEven(s * h), h};
}

void RealityPlane::UpdateFieldOfView() {
    if (_deviceName.empty()) return;
    if (_wct) {
        float a = Camera().FieldOfView(_deviceName);
        // Written as a negation so that NaN is refused too. The earlier cached angle then stays in
        // place.
        if (!(a > 0 && a < 180)) return;
        auto config = GetCurrentCameraConfiguration();
        if (!config) return;
        auto crop = CropToScreenLandscapeAspect(config->resolution.width, config->resolution.height);
        // A cut in height leaves the angle alone. A cut in width scales it in proportion: 60
        // degrees with 1440 of 1920 columns kept becomes 45.
        if (crop.width < config->resolution.width) a = float(double(a) * crop.width / config->resolution.width);
        _fieldOfView = a;
    }
    // The AR path offers no camera field of view on this system, so its cache stays.
}

float RealityPlane::FieldOfView() {
    if (!_fieldOfView) UpdateFieldOfView();
    // The default is returned but not cached, so the next call tries the camera again.
    return _fieldOfView.value_or(DefaultFieldOfView);
}

void RealityPlane::ScreenQuad() {
    if (!_wct || !_meshFilter || !_meshFilter->sharedMesh()) return;
    auto tex = _wct->Texture();
    if (!tex) return;
    float tw = float(tex->width()), th = float(tex->height());
    float tmin = std::min(tw, th), tmax = std::max(tw, th);
    float smin = float(std::min(Engine::Screen::width(), Engine::Screen::height()));
    float smax = float(std::max(Engine::Screen::width(), Engine::Screen::height()));
    // Takes the larger of the two side ratios, so the quad covers the screen and may overhang it.
    // A 1280 x 720 texture on a 1080 x 2400 screen has ratios 1.875 and 1.5; with 1.875 the quad
    // measures 2400 x 1350 and overhangs the 1080 side.
    float scale = tmin * smax > tmax * smin ? smax / tmax : smin / tmin;
    float hw = scale * tw / 2, hh = scale * th / 2;
    auto& mesh = *_meshFilter->sharedMesh();
    mesh.SetVertices({{-hw, -hh, 0}, {-hw, hh, 0}, {hw, -hh, 0}, {hw, hh, 0}});
    mesh.RecalculateBounds();
}

void RealityPlane::UpdateEngineObjects() {
    // Half the screen height as orthographic size makes one unit one pixel, which ScreenQuad's
    // sizes rely on. Setting it here again follows a change of screen orientation.
    if (realityCamera) realityCamera->SetOrthographicSize(Engine::Screen::height() / 2.0f);
    if (!_wct) return;
    ScreenQuad(); // asks for the texture, which also takes the frame's camera image
    transform()->SetLocalRotation(
        Engine::Quaternion::AngleAxis(-float(_wct->videoRotationAngle()), Engine::Vector3{0, 0, 1}));
    // A mirrored picture is turned over by negating y on the quad, so the mesh and its texture
    // coordinates stay as they are.
    transform()->SetLocalScale(_wct->videoVerticallyMirrored() ? Engine::Vector3{1, -1, 1} : Engine::Vector3{1, 1, 1});
    // This sets the world rotation, so a turn inherited from a parent object does not tilt the
    // picture.
    if (realityCamera) realityCamera->transform()->SetRotation(Engine::Quaternion::identity());
}

void RealityPlane::Update() {
    // A camera that failed to open or vanished closes the picture as a missing
    // camera does; the texture has logged why.
    if (_wct && _wct->Failed()) {
        // Closing first releases the failed texture, so the error is raised once and listeners to
        // it find the plane already closed.
        TurnCameraOff();
        ErrorOccured.Raise(SpotterError::CameraUnavailable);
        return;
    }
    // The angle is read again on one update in ten.
    if (_fieldOfViewUpdateCounter == 0) UpdateFieldOfView();
    _fieldOfViewUpdateCounter = (_fieldOfViewUpdateCounter + 1) % 10;
    UpdateEngineObjects();
    CameraResolutionSearchUpdate();
    // An empty state does not equal false, so this runs just for a camera whose first frame is
    // still awaited.
    if (_wct && _realityImageStartedState == false && _wct->DidUpdateThisFrame()) {
        _realityImageStartedState = true;
        RealityImageStarted.Raise();
    }
}

// --- still capture -------------------------------------------------------

void RealityPlane::CaptureImage(bool useHighestResolutionCameraConfiguration, bool onScreenContent,
                                CaptureImageDelegate completion, CaptureImageDelegate justCaptured) {
    if (!completion) return;
    // One capture runs at a time. A second request, or one on a closed plane, is answered at once
    // with null.
    if (!Opened() || _capturingImage) {
        completion(nullptr);
        return;
    }
    // The size change during a capture would disturb the frame timing, so the search stops here
    // and stays off until TurnCameraOff.
    _suppressCameraResolutionSearch = true;
    _capturingImage = true;
    Dispatcher::Add(std::make_shared<Engine::Routine>(CaptureRoutine(
        {useHighestResolutionCameraConfiguration, onScreenContent, std::move(completion), std::move(justCaptured)})));
}

// Takes one still: optionally switches to the largest size, waits until the camera has delivered
// enough frames, renders, and leaves restoring and reporting to CompletionWrap. The request is
// held by value because the caller has returned long before the routine ends.
Engine::Routine RealityPlane::CaptureRoutine(CaptureRequest request) {
    auto alive = alive_;
    std::optional<CameraConfiguration> originalCamConfig, maxResolutionConfig;
    float fov = 0;
    if (request.useHighestResolutionCameraConfiguration) {
        if (request.onScreenContent) fov = FieldOfView();
        originalCamConfig = GetCurrentCameraConfiguration();
        maxResolutionConfig = SetHighestResolutionCameraConfiguration();
        // Without both configurations there is nothing to switch or restore, and the caller gets
        // null. The AR path ends here as well, as it has no camera texture.
        if (!originalCamConfig || !maxResolutionConfig) {
            co_await CompletionWrap(request, originalCamConfig, maxResolutionConfig, nullptr);
            co_return;
        }
        // Zero marks that the size does not change, which drops the log line about the angle.
        if (originalCamConfig->resolution == maxResolutionConfig->resolution) fov = 0;
        bool waited = false;
        co_await WaitCameraFramesRoutine(CameraConfigurationChangeFrameCount, [&](bool ok) { waited = ok; });
        // With the plane gone its members must not be touched, so the caller is answered directly
        // instead of through CompletionWrap.
        if (!*alive) {
            request.completion(nullptr);
            co_return;
        }
        // The wait was cut short, for instance by closing the camera, so no picture is taken.
        if (!waited) {
            co_await CompletionWrap(request, originalCamConfig, maxResolutionConfig, nullptr);
            co_return;
        }
    }
    if (fov > 0) Engine::Debug::Log("RealityPlane.CaptureImage: FOV " + G(fov) + " -> " + G(FieldOfView()) + " | 1");
    // A coefficient of 1 reads back the whole rendered picture.
    auto tex = SimpleCaptureImageViaCameraRender(request.onScreenContent, 1);
    co_await CompletionWrap(request, originalCamConfig, maxResolutionConfig, tex);
}

Engine::Routine RealityPlane::CompletionWrap(CaptureRequest request,
                                             std::optional<CameraConfiguration> originalCamConfig,
                                             std::optional<CameraConfiguration> maxResolutionConfig,
                                             std::shared_ptr<Engine::Texture2D> tex) {
    auto alive = alive_;
    // This callback gets the picture before the camera is switched back, while completion comes
    // after the switch.
    if (tex && request.justCaptured) request.justCaptured(tex);
    if (request.useHighestResolutionCameraConfiguration && originalCamConfig && maxResolutionConfig &&
        originalCamConfig->resolution != maxResolutionConfig->resolution) {
        // The original size is put back only when the capture really changed it, and the wait lets
        // frames of that size arrive before the caller is told.
        SetCameraConfiguration(originalCamConfig->resolution, originalCamConfig->frameRate);
        co_await WaitCameraFramesRoutine(CameraConfigurationChangeFrameCount, nullptr);
    }
    // Cleared before the callback, so completion may itself start the next capture.
    if (*alive) _capturingImage = false;
    request.completion(tex);
}

// Returns the configuration the camera now has, or empty if there is no camera, no list or an
// empty list.
std::optional<CameraConfiguration> RealityPlane::SetHighestResolutionCameraConfiguration() {
    if (!_wct) return std::nullopt;
    auto list = WebCamTextureFactory::GetAvailableResolutions(_deviceName, true);
    auto current = GetCurrentCameraConfiguration();
    if (!list || !current) return std::nullopt;
    std::string configs;
    for (size_t i = 0; i < list->size(); ++i) configs += (i ? " | " : "") + (*list)[i].ToString();
    Engine::Debug::Log("RealityPlane.SetHighestResolutionCameraConfiguration: Count: " + std::to_string(list->size()) +
                       " Configs: " + configs);
    std::optional<CameraConfiguration> best;
    // The strict comparison keeps the first of several sizes with equal area, along with that
    // entry's refresh rate.
    for (const auto& r : *list)
        if (!best || int64_t(best->resolution.width) * best->resolution.height < int64_t(r.width) * r.height)
            best = CameraConfiguration{{r.width, r.height}, RoundEven(r.refreshRate)};
    if (!best) return std::nullopt;
    // Returning the current configuration lets the callers see equal sizes, so they neither log a
    // change nor restore one.
    if (best->resolution == current->resolution) return *current;
    SetWebCamTextureConfigurationImplementation(best->resolution, best->frameRate);
    return best;
}

// Waits for a number of camera frames and reports true, or false when the source closes, the plane
// goes away or nothing is open.
Engine::Routine RealityPlane::WaitCameraFramesRoutine(int waitFrameCount, std::function<void(bool)> completion) {
    auto alive = alive_;
    bool result = false;
    if (_wct) {
        const int generation = openGeneration_;
        int counted = 0;
        for (;;) {
            // The alive flag has to come first, since the other tests read members. A changed
            // generation means the camera was closed or reopened, and frames of another camera
            // must not count.
            if (!*alive || !_wct || generation != openGeneration_) break;
            // This is polled once per engine frame, so a camera frame is not counted twice.
            if (counted < waitFrameCount && _wct->DidUpdateThisFrame()) ++counted;
            if (counted >= waitFrameCount) {
                result = true;
                break;
            }
            co_await Engine::NextFrame;
        }
    } else if (arCamera && arCamera->enabled() && _spotter) {
        // The count is shared with the handler, so it stays valid for as long as the handler holds
        // it.
        auto left = std::make_shared<int>(waitFrameCount);
        auto id = std::make_shared<int>(-1);
        // A local copy lets the handler be removed below even if the plane was destroyed during
        // the wait.
        ARGyroCompass* front = _spotter;
        *id = front->ARFrameReceivedAdd([left] {
            if (*left > 0) --*left;
        });
        for (;;) {
            if (!*alive || !arCamera->enabled()) break;
            if (*left <= 0) {
                result = true;
                break;
            }
            co_await Engine::NextFrame;
        }
        front->ARFrameReceivedRemove(*id);
    }
    if (completion) completion(result);
}

std::shared_ptr<Engine::Texture2D> RealityPlane::SimpleCaptureImageViaCameraRender(bool onScreenContent,
                                                                                   float fovCoef) {
    // The picture size comes from the camera texture, so with the AR camera alone the result is
    // null.
    auto config = GetCurrentCameraConfiguration();
    if (!config) return nullptr;
    auto crop = CropToScreenLandscapeAspect(config->resolution.width, config->resolution.height);
    bool portrait = Engine::Screen::width() < Engine::Screen::height();
    // The crop is computed as landscape, so a portrait screen swaps the sides: 1920 x 864 becomes
    // 864 x 1920.
    int w = portrait ? crop.height : crop.width, h = portrait ? crop.width : crop.height;
    auto target = Engine::RenderTexture::GetTemporary(w, h, 0);
    // The active cameras draw one after another into the same target, and each gets its former
    // target back.
    for (auto* c : Cameras()) {
        if (!Active(c)) continue;
        auto previous = c->targetTexture();
        c->SetTargetTexture(target);
        c->Render();
        c->SetTargetTexture(previous);
    }
    Engine::Rect region{0, 0, float(w), float(h)};
    if (fovCoef < 1 && onScreenContent) {
        int rw = RoundEven(w * fovCoef), rh = RoundEven(h * fovCoef);
        // Cuts the centre out: with a coefficient of 0.5, an 864 x 1920 target gives a 432 x 960
        // region starting at 216, 480.
        region = {float(RoundEven((w - rw) / 2.0)), float(RoundEven((h - rh) / 2.0)), float(rw), float(rh)};
    }
    auto tex =
        std::make_shared<Engine::Texture2D>(int(region.width), int(region.height), Engine::TextureFormat::RGB24, false);
    auto previous = Engine::RenderTexture::active();
    // ReadPixels takes from the active render texture, so the target is made active for the read
    // and the former one is put back.
    Engine::RenderTexture::SetActive(target);
    tex->ReadPixels(region, 0, 0);
    Engine::RenderTexture::SetActive(previous);
    tex->Apply();
    // The target goes back to the pool only now, after its pixels have been copied.
    Engine::RenderTexture::ReleaseTemporary(target);
    return tex;
}

} // namespace Morvane::StarSpotter
