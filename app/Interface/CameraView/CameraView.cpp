/*
 * Shows the Android camera plugin's native view as a control and keeps it in line with the
 * control's rectangle, alpha and camera settings. Start checks the system version and the camera
 * permission, then Init creates the Java object and a child node that receives its messages.
 * Setters store the wanted value as well as sending it, so that Init and OnParamsReady can send it
 * again once the plugin is able to take it. Exposure and focus are converted on the way, as the
 * plugin uses nanoseconds and a focus scale that runs the other way.
 */
#include "app/Interface/CameraView/CameraView.h"

#include <algorithm>
#include <cmath>

#include "common/Device.h"
#include "common/DeviceCamera.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/Messages.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Interface {
namespace {
constexpr const char* kPluginClass = "com.morvanetechnology.cameraviewplugin.CameraViewPlugin";
constexpr int kLastUnsupportedSdk = 20; // below Android 5.0
} // namespace

void CameraView::EngineMessageReceiver::CameraViewPlugin_OnParamsReady(const std::string& message) {
    Engine::Debug::Log("CameraView.EngineMessageReceiver.CameraViewPlugin_OnParamsReady: " + message);
    ParamsReady.Raise(message);
}

void CameraView::EngineMessageReceiver::CameraViewPlugin_OnCaptureStillPicture(const std::string& message) {
    Engine::Debug::Log("CameraView.EngineMessageReceiver.CameraViewPlugin_OnCaptureStillPicture: " + message);
    CaptureStillPicture.Raise(message);
}

// The static local makes the registration run on the first call and not again for later cameras.
// The strings are the names the plugin sends, so they must stay in step with the Java side.
void CameraView::EngineMessageReceiver::RegisterMessages() {
    static bool registered = [] {
        Engine::Messages::Register<EngineMessageReceiver>("CameraViewPlugin_OnParamsReady",
                                                          &EngineMessageReceiver::CameraViewPlugin_OnParamsReady);
        Engine::Messages::Register<EngineMessageReceiver>(
            "CameraViewPlugin_OnCaptureStillPicture", &EngineMessageReceiver::CameraViewPlugin_OnCaptureStillPicture);
        return true;
    }();
    (void)registered;
}

// A registered service takes precedence and is looked up on each call. The fallback is made on
// first need and owned by this view.
IDeviceCamera& CameraView::Camera() {
    if (auto* registered = ServiceInitializer::Instance<IDeviceCamera>()) return *registered;
    if (!ownCamera_) ownCamera_ = std::make_unique<DeviceCamera>();
    return *ownCamera_;
}

void CameraView::Start() {
    auto sdk = Device::GetAndroidSDKInt();
    // An unknown version is let through: 20 reports the camera as unavailable, while 21 or an
    // empty value goes on.
    if (sdk && *sdk <= kLastUnsupportedSdk) {
        OnCameraUnavailable(UnavailableReason::AndroidLessThan5);
        return;
    }
    IDeviceCamera& camera = Camera();
    if (camera.IsAuthorizationGranted()) {
        Init();
        return;
    }
    // The user may answer after this view has been destroyed, so the callback holds a Ref and
    // tests it instead of using a bare this.
    Engine::Ref<CameraView> self(this);
    camera.RequestAuthorization([self](bool granted) {
        if (self) self->CameraPermissionCallback(granted);
    });
}

void CameraView::CameraPermissionCallback(bool granted) {
    if (granted) Init();
    else OnCameraUnavailable(UnavailableReason::NoPermission);
}

void CameraView::Init() {
    if (initDone_) return;
    initDone_ = true;
    // One id names the receiver's node and is passed to the plugin's Init, so both sides use the
    // same name for this view.
    cameraViewId_ = std::to_string(GetInstanceID());
    Engine::Debug::Log("CameraView init " + cameraViewId_);
    EngineMessageReceiver::RegisterMessages();
    auto* node = Engine::SceneObject::Create(cameraViewId_, sceneObject());
    auto* receiver = node->AddComponent<EngineMessageReceiver>();
    engineMessageReceiver_ = receiver;
    Engine::Ref<CameraView> self(this);
    paramsSubscription_ = receiver->ParamsReady.Subscribe([self](const std::string& m) {
        if (self) self->OnParamsReady(m);
    });
    stillSubscription_ = receiver->CaptureStillPicture.Subscribe([self](const std::string& m) {
        if (self) self->OnStillImageCaptured(m);
    });
    // Created after the subscriptions, so that the plugin's first message already finds a
    // listener.
    cameraView_ = Engine::Android::AndroidJavaObject(kPluginClass);
    Send("Init", cameraViewId_);
    SetVisibility(pVisibility_);
    SetAlpha(alpha);
    // Forced because the stored rectangle is compared with itself here, and an ordinary call would
    // return without telling the new plugin view.
    SetRect(pLeft_, pTop_, pWidth_, pHeight_, true);
}

void CameraView::OnDestroy() {
    Control::OnDestroy();
    if (cameraView_.IsNull()) return;
    cameraView_.Call("Destroy");
    // Dropping the object makes the getters return nothing and a late parameter message return
    // early.
    cameraView_ = {};
    if (auto* receiver = engineMessageReceiver_.get()) {
        receiver->ParamsReady.Unsubscribe(paramsSubscription_);
        receiver->CaptureStillPicture.Unsubscribe(stillSubscription_);
    }
}

// Converts from a centre origin with y upwards to a top left origin with y downwards. On a 1000 by
// 2000 screen, a 400 by 600 control at (0, 100) gets left 0 - 200 + 500 = 300 and top 1000 - (100
// + 300) = 600. Sizes are kept at 1 or more.
void CameraView::OnLayout() {
    int32_t width = std::max(1, static_cast<int32_t>(size.x));
    int32_t height = std::max(1, static_cast<int32_t>(size.y));
    auto left = static_cast<int32_t>(position.x - size.x / 2 + Engine::Screen::width() / 2.0f);
    auto top = static_cast<int32_t>(Engine::Screen::height() / 2.0f - (position.y + size.y / 2));
    SetRect(left, top, width, height, false);
    if (finalAlpha != lastAppliedAlpha_) {
        lastAppliedAlpha_ = finalAlpha;
        // Passes the control's own alpha, since SetAlpha multiplies in the parent's: 0.5 under a
        // parent at 0.5 is sent as 0.25.
        SetAlpha(alpha);
    }
}

void CameraView::SetVisibility(bool visible) {
    pVisibility_ = visible;
    Send("SetVisibility", visible);
}

void CameraView::SetAlpha(float value) {
    alpha = value;
    Control* parent = sceneObject() ? get_parent() : nullptr;
    lastAppliedAlpha_ = parent ? value * parent->finalAlpha : value;
    Send("SetAlpha", lastAppliedAlpha_);
}

void CameraView::SetRect(int32_t left, int32_t top, int32_t width, int32_t height, bool force) {
    if (!force && left == pLeft_ && top == pTop_ && width == pWidth_ && height == pHeight_) return;
    pLeft_ = left;
    pTop_ = top;
    pWidth_ = width;
    pHeight_ = height;
    // The plugin takes margins, not a size. With the numbers above, the right margin is 1000 - 300
    // - 400 = 300 and the bottom one 2000 - 600 - 600 = 800.
    Send("SetMargins", left, top, static_cast<int32_t>(Engine::Screen::width() - left - width),
         static_cast<int32_t>(Engine::Screen::height() - top - height));
}

void CameraView::SetIsAutoModeEnabled(bool enabled) {
    pIsAutoModeEnabled_ = enabled;
    Send("SetIsAutoModeEnabled", enabled);
}

void CameraView::SetIso(float iso) {
    pDesiredIso_ = iso;
    Send("SetIso", static_cast<int32_t>(iso));
}

void CameraView::SetExposure(float seconds) {
    pDesiredExposure_ = seconds;
    Send("SetExposure", ConvertToAndroidExposure(seconds));
}

void CameraView::SetFocus(float focus) {
    pDesiredFocus_ = focus;
    // Without the range the value can't be converted, so it is just stored, and OnParamsReady
    // sends it later.
    if (focusRange_) Send("SetFocus", ConvertToAndroidFocus(focus, *focusRange_));
}

void CameraView::SetIsMirrored(bool mirrored) {
    pIsMirrored_ = mirrored;
    Send("SetIsMirrored", mirrored);
}

bool CameraView::GetIsTelephotoCameraAvailable() {
    Engine::Debug::LogWarning("CameraView.GetIsTelephotoCameraAvailable: Not implemented. ");
    return false;
}

void CameraView::SetIsTelephotoCameraEnabled(bool enabled) {
    pIsTelephotoCameraEnabled_ = enabled;
    if (!cameraView_.IsNull()) Engine::Debug::LogWarning("CameraView.SetIsTelephotoCameraEnabled: Not implemented. ");
}

std::optional<float> CameraView::GetActualIso() {
    if (cameraView_.IsNull()) return std::nullopt;
    int32_t iso = cameraView_.Call<int32_t>("GetActualIso");
    if (iso <= 0) return std::nullopt;
    return static_cast<float>(iso);
}

std::optional<float> CameraView::GetActualExposure() {
    if (cameraView_.IsNull()) return std::nullopt;
    int64_t ns = cameraView_.Call<int64_t>("GetActualExposure");
    if (ns <= 0) return std::nullopt;
    return ConvertFromAndroidExposure(ns);
}

std::optional<float> CameraView::GetActualFocus() {
    if (cameraView_.IsNull() || !focusRange_) return std::nullopt;
    float focus = ConvertFromAndroidFocus(cameraView_.Call<float>("GetActualFocus"), *focusRange_);
    // Written as a negation so that NaN is rejected too, which a range of zero length can produce
    // through 0 / 0.
    if (!(focus >= 0)) return std::nullopt;
    return focus;
}

void CameraView::CaptureStillImage() { Send("CaptureStillImage"); }

void CameraView::OnParamsReady(const std::string&) {
    if (cameraView_.IsNull()) return;
    auto minIso = cameraView_.Call<int32_t>("GetMinIso");
    auto maxIso = cameraView_.Call<int32_t>("GetMaxIso");
    auto minExposure = cameraView_.Call<int64_t>("GetMinExposure");
    auto maxExposure = cameraView_.Call<int64_t>("GetMaxExposure");
    auto minFocus = cameraView_.Call<float>("GetMinFocus");
    auto maxFocus = cameraView_.Call<float>("GetMaxFocus");
    // A single -1 means the parameters aren't known: the ranges stay as they were and subscribers
    // aren't told.
    if (minIso == -1 || maxIso == -1 || minExposure == -1 || maxExposure == -1 || minFocus == -1 || maxFocus == -1)
        return;
    isoRange_ = FloatRange::CreateFromBounds(static_cast<float>(minIso), static_cast<float>(maxIso));
    exposureRange_ =
        FloatRange::CreateFromBounds(ConvertFromAndroidExposure(minExposure), ConvertFromAndroidExposure(maxExposure));
    focusRange_ = FloatRange::CreateFromBounds(minFocus, maxFocus);

    // Copied before the event is raised, because a subscriber may call the setters. Comparing with
    // the copies afterwards keeps an older wish from overwriting its change.
    const bool autoMode = pIsAutoModeEnabled_;
    const float iso = pDesiredIso_, exposure = pDesiredExposure_, focus = pDesiredFocus_;
    const bool subscribed = ParamsReady.HasListeners();
    ParamsReady.Raise(this);
    // What a subscriber changed it has sent itself.
    if (!subscribed || pIsAutoModeEnabled_ == autoMode) SetIsAutoModeEnabled(autoMode);
    // A value of -1 means that no setting was asked for, so nothing is sent.
    if (iso != -1 && pDesiredIso_ == iso) SetIso(iso);
    if (exposure != -1 && pDesiredExposure_ == exposure) SetExposure(exposure);
    if (focus != -1 && pDesiredFocus_ == focus) SetFocus(focus);
}

int64_t CameraView::ConvertToAndroidExposure(float seconds) { return static_cast<int64_t>(seconds * 1e9f); }

float CameraView::ConvertFromAndroidExposure(int64_t nanoseconds) { return static_cast<float>(nanoseconds) * 1e-9f; }

float CameraView::ConvertToAndroidFocus(float focus, const FloatRange& range) {
    return range.Low() + (1 - focus) * range.Length();
}

float CameraView::ConvertFromAndroidFocus(float value, const FloatRange& range) {
    return 1 - (value - range.Low()) / range.Length();
}

} // namespace Morvane::Interface
