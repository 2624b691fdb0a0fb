/*
 * Renders a sharing card to a PNG file and then shares it or saves it to the gallery. Capture
 * builds the card that fits the state and waits for it to report ready, with a timer to force a
 * slow one. OnControlReady then sets up the camera and target and queues CaptureRoutine, which
 * answers the stored completion and cleans up. SharingManager takes the file from there, chooses
 * between gallery and share by a stored preference, and reports the outcome to analytics.
 */
#include "common/CaptureScreenshotManager.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/Analytics/Analytics.h"
#include "common/Identifiers/ProductNameIdentifier.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "common/Sharing.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Clock.h"

namespace Morvane {

namespace fs = std::filesystem;

namespace {
std::string Demangled(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so its result must be released with free. If it fails,
    // the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(mangled);
}
} // namespace

const char* SharingTypeName(SharingTypes type) { return type == SharingTypes::VuvOved ? "VuvOved" : "None"; }

void BaseSharing::OnControlIsReady() {
    // Set before the event is raised, because OnControlReady asks the control whether it is ready
    // and returns if it is not.
    isReady_ = true;
    _needLayout = true;
    controlIsReady_->Raise(_sharingType);
}

void CaptureScreenshotManager::Awake() {
    for (auto& t : presetTemplates) {
        if (!t) continue;
        // The card's concrete type is known only from a copy of the template.
        Engine::SceneObject* probe = Engine::Instantiate(t);
        if (!probe) continue;
        // typeid on the dereferenced control gives the concrete card class, which Capture looks up
        // by the state's panel type. A template without a sharing control is left out, and a later
        // one of the same type replaces the earlier.
        if (auto* control = probe->GetComponent<ISharingControl>()) _templates[std::type_index(typeid(*control))] = t;
        Engine::Object::DestroyImmediate(probe);
    }
}

void CaptureScreenshotManager::Capture(std::shared_ptr<IPanelState> state, ScreenshotCapturedHandler completion) {
    // A request the manager cannot serve still gets its answer, so no caller waits for ever.
    if (_control) {
        // A card is already in work, so the new request is refused and the running one goes on
        // undisturbed.
        if (completion) completion(false, state, "", "", SharingTypes::None);
        return;
    }
    // A timer left from an earlier card would otherwise force the new one before its time was up.
    if (forcedTimer_.IsRunning()) StopRoutine(forcedTimer_);
    forcedTimer_ = {};
    Cleanup();
    _captureCompletion = completion;
    _state = state;
    auto type = state ? state->PanelType() : std::nullopt;
    if (type) {
        auto it = _templates.find(*type);
        if (it != _templates.end()) {
            if (auto* node = Engine::Instantiate(it->second, transform())) {
                _control = node->GetComponent<ISharingControl>();
                _controlNode = _control ? _control->RootControl() : nullptr;
                // An instance without a sharing control would have no owner, so it is destroyed
                // and the request fails below.
                if (!_control) Engine::Object::DestroyImmediate(node);
            }
        }
    }
    if (!_control) {
        Engine::Debug::LogError("SharingManager.Capture: sharing control of type " +
                                (type ? Demangled(type->name()) : std::string("None")) + " can't be created");
        // Cleared before the answer, so that a completion that calls Capture again keeps the
        // handler it has just stored.
        _captureCompletion = nullptr;
        if (completion) completion(false, state, "", "", SharingTypes::None);
        return;
    }
    if (auto* layout = sceneObject()->GetComponent<ISharingCardLayout>()) layout->AdoptCard(_controlNode);
    // Subscribed before SetState, so a card that becomes ready inside that call is not missed.
    readySubscription_ = _control->ControlIsReady().Subscribe([this](SharingTypes t) { OnControlReady(t); });
    screenshotWidth = DEFAULT_SHARING_WIDTH;
    screenshotHeight = DEFAULT_SHARING_HEIGHT;
    _control->SetState(state, false);
    forcedTimer_ = StartRoutine(ForcedCaptureTimer());
}

Engine::Routine CaptureScreenshotManager::ForcedCaptureTimer() {
    co_await Engine::WaitForSeconds(DELAY_BEFORE_FORCED_SHARING_CAPTURE);
    // Cleared first, because ForcedCapture may make the card report ready, and OnControlReady
    // would then try to stop the very routine it is running in.
    forcedTimer_ = {};
    if (_control) _control->ForcedCapture();
}

void CaptureScreenshotManager::OnControlReady(SharingTypes type) {
    if (!_control || !_control->IsReady()) return;
    if (forcedTimer_.IsRunning()) StopRoutine(forcedTimer_);
    forcedTimer_ = {};
    _sharingType = type;
    std::string base;
    // Builds a file name: characters that file systems forbid and control codes are dropped,
    // spaces become underscores and the rest is lower-cased, so Noctilo2Image gives noctilo2image.
    for (char c : std::string("Noctilo2Image")) {
        if (std::string("<>:\"/\\|?*").find(c) != std::string::npos || static_cast<unsigned char>(c) < 32) continue;
        base += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    _screenshotFilePath = base;
    // Prepare: the card on the manager's layer, drawn by the sharing camera into its own target.
    if (_controlNode) _controlNode->SetLayerRecursively(sceneObject()->layer());
    _texture = std::make_shared<Engine::RenderTexture>(screenshotWidth, screenshotHeight, 24);
    if (sharingCamera) {
        sharingCamera->SetTargetTexture(_texture);
        // The orthographic size is half the visible height, so one unit covers one pixel: a height
        // of 1000 gives 500.
        sharingCamera->SetOrthographicSize(static_cast<float>(screenshotHeight / 2));
        Sharing::screenshotCameras = {sharingCamera};
    }
    if (auto* layout = sceneObject()->GetComponent<ISharingCardLayout>())
        layout->LayOut(screenshotWidth, screenshotHeight);
    std::string path = SelectPath(false);
    Dispatcher::Add(std::make_shared<Engine::Routine>(CaptureRoutine(path)));
}

Engine::Routine CaptureScreenshotManager::CaptureRoutine(std::string path) {
    // The manager can be destroyed while the capture is awaited. The reference notices this, and
    // the routine then ends without touching any member.
    Engine::Ref<CaptureScreenshotManager> self(this);
    int w = screenshotWidth, h = screenshotHeight;
    co_await Sharing::CaptureScreenshot(nullptr, nullptr, path, w, h);
    Engine::Debug::Log("CaptureScreenshotManager.ScreenCaptured: " + path);
    if (!self) co_return;
    // Moved out before the call, so the request is answered once and a handler stored meanwhile is
    // not overwritten.
    auto completion = std::move(self->_captureCompletion);
    self->_captureCompletion = nullptr;
    bool exists = self->_control != nullptr;
    if (completion) completion(exists, self->_state, path, path, self->_sharingType);
    // Tested again because the completion may have destroyed the manager. Debug sharing leaves the
    // card and its texture in place.
    if (self && !self->_debugSharing) self->Cleanup();
}

std::string CaptureScreenshotManager::SelectPath(bool preview) {
    // Debug captures go next to the persistent data folder, others into the temporary cache, for
    // example sharing/noctilo2image.png there.
    fs::path base = _debugSharing ? fs::path(Engine::Application::persistentDataPath()).parent_path()
                                  : fs::path(Engine::Application::temporaryCachePath());
    fs::path file = base / "sharing" / ((preview ? "preview_" : "") + _screenshotFilePath + ".png");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec || !fs::is_directory(file.parent_path())) {
        Engine::Debug::LogError("CaptureScreenshotManager.CaptureScreenshot: Can't create directory for screenshot: " +
                                file.string());
        // Falls back to a fixed name directly in the base folder, which needs no new directory.
        return (base / ((preview ? "preview_" : "") + std::string("screenshot.png"))).string();
    }
    return file.string();
}

void CaptureScreenshotManager::Cleanup() {
    if (_control) {
        // The card tidies up while its node still exists; the node is destroyed after that.
        _control->SelfCleanup();
        if (_controlNode) Engine::Object::Destroy(_controlNode);
        _control = nullptr;
        _controlNode = nullptr;
    }
    if (_texture) {
        // The camera lets go of the texture before it is released, so it is not left drawing into
        // a dead target.
        if (sharingCamera) sharingCamera->SetTargetTexture(nullptr);
        _texture->Release();
        _texture = nullptr;
    }
    Sharing::screenshotCameras.clear();
}

// --- SharingManager ---------------------------------------------------------

namespace {

const char* ResultName(int r) {
    static const char* names[] = {"Success", "UserCancelled", "Error", "Denied"};
    // The index is the numeric sharing result, so the order of the names matters; a value outside
    // 0 to 3 reads as Error.
    return r >= 0 && r < 4 ? names[r] : "Error";
}

std::string Prefix(const IPanelState* state) {
    auto* s = dynamic_cast<const ISharingState*>(state);
    // The prefix starts the localization keys, as in SHARING_VUVOVED_MESSAGE. A null state, or one
    // that is not a sharing state, gives an empty prefix.
    return s && s->SharingType() == SharingTypes::VuvOved ? "SHARING_VUVOVED" : "";
}

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

} // namespace

SharingManager::SharingManager() {
    auto& s = Sharing::Instance();
    // Both handlers capture this, so the destructor has to unsubscribe them before the manager
    // goes away.
    activitySub_ = s.SharingActivityFinished.Subscribe(
        [this](Sharing::SharingResult r, std::string) { OnSharingActivityFinished(static_cast<int>(r)); });
    finishedSub_ = s.SharingFinished.Subscribe([this](Sharing::SharingMode m, Sharing::SharingResult r) {
        OnSharingFinished(static_cast<int>(m), static_cast<int>(r));
    });
}

SharingManager::~SharingManager() {
    // If the sharing service is already gone there is nothing to unsubscribe from, and asking for
    // its instance is avoided.
    if (!Sharing::HasInstance()) return;
    auto& s = Sharing::Instance();
    s.SharingActivityFinished.Unsubscribe(activitySub_);
    s.SharingFinished.Unsubscribe(finishedSub_);
}

std::string SharingManager::Message(const IPanelState* state) {
    return ProductNameIdentifier::ReplaceAppName(Localization::Localize(Prefix(state) + "_MESSAGE", "share"));
}
std::string SharingManager::Subject(const IPanelState* state) {
    return ProductNameIdentifier::ReplaceAppName(Localization::Localize(Prefix(state) + "_SUBJECT", "share"));
}
std::string SharingManager::Url(const IPanelState* state) {
    return Localization::Localize(Prefix(state) + "_" + "GOOGLE" + "_URL", "share");
}
std::string SharingManager::Tag(const IPanelState* state) {
    return Localization::Localize(Prefix(state) + "_TAG", "share");
}

std::string SharingManager::GetTitleForImage(const IPanelState* state) {
    auto* s = dynamic_cast<const ISharingState*>(state);
    std::string title = s ? s->SharingTitle() : Localization::Localize("SHARING_DEFAULT_TITLE", "share");
    int64_t ms = Engine::Clock::UtcNowMs();
    int64_t days = ms / 86400000, msOfDay = ms % 86400000;
    // Division rounds toward zero, so a time before 1970 leaves a negative rest and borrows a day:
    // -1 ms becomes day -1 with 86399999 ms.
    if (msOfDay < 0) {
        msOfDay += 86400000;
        --days;
    }
    // Civil date from days since 1970-01-01.
    int64_t z = days + 719468, era = (z >= 0 ? z : z - 146096) / 146097;
    // An era is 400 years or 146097 days, and years are counted from 1 March so that the leap day
    // falls last. Day 0 gives z 719468, era 4, doe 135080 and yoe 369.
    int64_t doe = z - era * 146097, yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    // mp counts months from March. Day 0 continues with doy 306 and mp 10, which is January the
    // 1st; January and February belong to the next calendar year, so y becomes 369 + 1600 + 1 =
    // 1970.
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1), m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    char frac[8];
    // Milliseconds are widened to seven digits: 42 ms gives 0420000. The largest value, 9990000,
    // just fits the buffer with its terminator.
    std::snprintf(frac, sizeof frac, "%07d", static_cast<int>((msOfDay % 1000) * 10000));
    return title + "_" + std::to_string(y) + "-" + Two(m) + "-" + Two(d) + "_" + Two(int(msOfDay / 3600000)) + "-" +
           Two(int(msOfDay / 60000 % 60)) + "-" + Two(int(msOfDay / 1000 % 60)) + "-" + frac;
}

void SharingManager::ScreenshotCaptured(std::shared_ptr<IPanelState> state, const std::string& previewPath,
                                        const std::string& sharingPath, SharingTypes type,
                                        std::function<void()> completion) {
    Metrics::Analytics::LogEvent("Sharing", "Share", {{"Type", SharingTypeName(type)}});
    // Set before sharing starts, because the finish handlers ignore results while the type is
    // None.
    _type = type;
    // The preview is loaded as the device does; its texture is not used further.
    {
        std::ifstream in(previewPath, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Engine::Texture2D preview(2, 2);
        if (!bytes.empty()) preview.LoadImage(bytes);
    }
    if (PlayerPrefsEx::GetBool(AgreeKey, false)) {
        // Remembers that a gallery save is under way, so that a Denied result leads to the alert
        // in CheckGalleryPermission.
        _tryingToSavingImageToPhotoLibrary = true;
        Sharing::Instance().SaveImageToGallery(GetTitleForImage(state.get()), Subject(state.get()),
                                               ProductNameIdentifier::ProductNameInApp(), sharingPath);
    } else {
        ShareImage(state, sharingPath);
    }
    // Runs once sharing has been started; the outcome comes later through the finish events.
    if (completion) completion();
}

void SharingManager::ShareImage(const std::shared_ptr<IPanelState>& state, const std::string& path) {
    Sharing::Instance().ShareActivity(Message(state.get()), Subject(state.get()), Url(state.get()), Tag(state.get()),
                                      path, "image/png");
}

void SharingManager::OnSharingActivityFinished(int result) {
    // None means no share is waiting for a result. Since the type is reset below, a share is
    // reported once even if both finish events arrive.
    if (_type == SharingTypes::None) return;
    Metrics::Analytics::LogEvent("Sharing", "Finished",
                                 {{"Info", ResultName(result)}, {"Type", SharingTypeName(_type)}});
    _type = SharingTypes::None;
    CheckGalleryPermission(result);
    // The gallery question follows only a successful share, and only while the user has neither
    // been asked nor agreed.
    if (result != 0 || PlayerPrefsEx::GetBool(AskedKey, false) || PlayerPrefsEx::GetBool(AgreeKey, false)) return;
    auto* alerts = ServiceInitializer::Instance<ISharingAlertController>();
    if (!alerts) return;
    alerts->RequestPermissionToSaveInGallery([](const std::string& button) {
        // Any answer marks the question as asked, so it does not come again; only ButtonOk turns
        // on saving to the gallery for later shares.
        PlayerPrefsEx::SetBool(AskedKey, true);
        PlayerPrefsEx::SetBool(AgreeKey, button == "ButtonOk");
        PlayerPrefsEx::Save();
    });
}

void SharingManager::OnSharingFinished(int mode, int result) {
    if (_type == SharingTypes::None) return;
    Metrics::Analytics::LogEvent("Sharing", "Finished",
                                 {{"Info", ResultName(result)}, {"Type", SharingTypeName(_type)}});
    _type = SharingTypes::None;
    if (mode == static_cast<int>(Sharing::SharingMode::Gallery)) CheckGalleryPermission(result);
}

void SharingManager::CheckGalleryPermission(int result) {
    if (result == static_cast<int>(Sharing::SharingResult::Denied) && _tryingToSavingImageToPhotoLibrary)
        if (auto* alerts = ServiceInitializer::Instance<ISharingAlertController>()) alerts->NotAllowedToSaveInGallery();
    // Cleared whatever the result, so a Denied from a later share that saved nothing does not
    // bring up the gallery alert.
    _tryingToSavingImageToPhotoLibrary = false;
}

} // namespace Morvane
