/*
 * Runs the camera screen: live preview, ISO and exposure rulers, shooting modes, the shutter and
 * the view of the last picture. Enabling the panel locks portrait and wires the controls; DidOpen
 * then creates the camera view, and WillClose destroys it. Once the camera reports its ranges,
 * OnParamsReady fills the rulers and ApplyPhotoMode sends the chosen mode's values to the camera.
 * In Auto the flow turns round and OnLayout copies the camera's readings to the rulers. A capture
 * passes through a path check and an asynchronous load before it becomes the last photo and goes
 * to the gallery.
 */
#include "app/Interface/PhotoView/PhotoView.h"

#include <algorithm>
#include <filesystem>

#include "app/Interface/Alerts/AlertController.h"
#include "app/Interface/Alerts/ISpotterAlertController.h"
#include "app/Interface/CameraView/CameraView.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/PhotoView/LastPhotoButtonSprite.h"
#include "app/Interface/PhotoView/LastPhotoView.h"
#include "app/Interface/PhotoView/PhotoParamControl.h"
#include "app/Interface/PhotoView/PhotoViewUtils.h"
#include "app/Objects/Sky/States.h"
#include "common/EngineAnimatedFloat.h"
#include "common/IDeviceCamera.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/NewInput.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/OpenURLManager.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

namespace Morvane::Noctilo {
namespace {

using Interface::Control;
namespace fs = std::filesystem;

// Rounds by adding a half and truncating, so 99.5 gives "100" and 99.4 gives "99". The cast
// truncates toward zero, so this expects values that are not negative.
std::string Rounded(float v) { return std::to_string(static_cast<int>(v + 0.5f)); }

// Accepts null, so callers can pass controls that the template may leave unset.
void Touches(Control* c, bool on) {
    if (c) c->MouseControl(on);
}

void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

// Looks up colours and font sizes by style key for the whole subtree. InitOnce runs it on the
// panel; OpenLastPhoto has to run it again on the photo view, which is not yet in the tree at that
// time.
void Restyle(Engine::SceneObject* node) {
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
}

// Tells whether path lies strictly below folder. Both are resolved first, so links and ".." cannot
// hide the real place: with folder "/data/app", "/data/app/../x.jpg" becomes "/data/x.jpg" and
// fails. An empty folder or a path that cannot be resolved counts as outside.
bool Inside(const fs::path& path, const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const fs::path full = fs::weakly_canonical(path, ec);
    if (ec) return false;
    // Compares whole path elements rather than characters; a plain prefix test would accept
    // "/data/app2/x.jpg" for the folder "/data/app".
    auto r = root.begin(), f = full.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == full.end() || *r != *f) return false;
    // Nothing left after the root means that path is the folder itself, which is not a file inside
    // it.
    return f != full.end();
}

} // namespace

// The strings are separate keys and do not follow the members: renaming a member leaves its key as
// it was, and a new member needs its own entry here.
void PhotoView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PhotoView>("Morvane.Noctilo.PhotoView")
        .Inherit<Interface::Panel>()
        .Field("_mainView", &PhotoView::_mainView)
        .Field("_bar", &PhotoView::_bar)
        .Field("_controlArea", &PhotoView::_controlArea)
        .Field("_expTitleLabel", &PhotoView::_expTitleLabel)
        .Field("_expValueLabel", &PhotoView::_expValueLabel)
        .Field("_expControl", &PhotoView::_expControl)
        .Field("_isoTitleLabel", &PhotoView::_isoTitleLabel)
        .Field("_isoValueLabel", &PhotoView::_isoValueLabel)
        .Field("_isoControl", &PhotoView::_isoControl)
        .Field("_captureButton", &PhotoView::_captureButton)
        .Field("_mirrorButton", &PhotoView::_mirrorButton)
        .Field("_lastPhotoButton", &PhotoView::_lastPhotoButton)
        .Field("_modeControl", &PhotoView::_modeControl)
        .Field("_lastPhotoTemplate", &PhotoView::_lastPhotoTemplate);
}

// Returns false when the navigation manager or the template is missing. True means that the open
// request was handed to the manager; the camera view is created later, in DidOpen.
bool PhotoView::Open() {
    if (auto* switcher = ServiceInitializer::Instance<StarSpotter::SpotterSwitcher>()) switcher->On(false);
    auto* navigation = ServiceInitializer::Instance<Navigation::NavigationManager>();
    if (!navigation) {
        Engine::Debug::LogError("PhotoView.Open: no navigation manager");
        return false;
    }
    auto original = Engine::Template::Load("Templates/Interface/Photo/PhotoView");
    if (!original) return false;
    // The template is registered before the state is opened, so the manager already has it when it
    // handles the state.
    navigation->SetPanelTemplate<PhotoView>(original);
    navigation->Open(std::make_shared<PhotoViewState>());
    return true;
}

// Fills the table that ApplyPhotoMode reads. An empty value there means that the mode leaves this
// camera parameter alone.
PhotoView::PhotoView() {
    SupportPanelAnimation(false);
    photoModeSettingsMap_[Mode::Auto] = {true, std::nullopt, std::nullopt, std::nullopt};
    photoModeSettingsMap_[Mode::Land] = {false, 100.0f, 0.0015625f, 0.0f};
    // ISO and exposure stay empty because ApplyPhotoMode takes them from the rulers in this mode.
    photoModeSettingsMap_[Mode::Manual] = {false, std::nullopt, std::nullopt, 0.0f};
    photoModeSettingsMap_[Mode::Moon] = {false, 100.0f, 0.1f, 0.0f};
    photoModeSettingsMap_[Mode::Star] = {false, 200.0f, 0.2f, 0.0f};
}

PhotoView::~PhotoView() = default;

// The state carries nothing that this panel uses, so it reports ready at once.
void PhotoView::SetState(std::shared_ptr<IPanelState>, std::function<void()> ready) {
    if (ready) ready();
}

// Asks navigation to go back and tears nothing down itself; the camera and the photo view are
// released in WillClose.
void PhotoView::Close() {
    if (auto* navigation = ServiceInitializer::Instance<Navigation::NavigationManager>()) navigation->Back();
}

void PhotoView::OnBackButtonPressed() {
    PlayClick();
    // The main view stays active while the photo fades in and is active again as soon as it starts
    // to fade out, so back closes the whole screen during both fades. Once the photo is fully
    // shown the main view is inactive and back closes just the photo.
    if (_mainView && _mainView->sceneObject()->activeInHierarchy() && _mainView->enabled()) Close();
    else if (lastPhotoView_) CloseLastPhoto();
}

// The guard matters because the panel can be enabled more than once, and a second pass would
// subscribe the handlers twice: one tap on the mirror button would then flip the picture and flip
// it back.
void PhotoView::InitOnce() {
    if (isInitialized_) return;
    isInitialized_ = true;
    if (_bar) {
        // Has to come before the bar's controls are read below.
        _bar->ForceInit();
        if (auto* back = dynamic_cast<Interface::Button*>(_bar->LeftControl.get()))
            back->OnButtonClick.Subscribe([this](Interface::Button*) {
                PlayClick();
                Close();
            });
        if (auto* title = dynamic_cast<Interface::SpriteText*>(_bar->CenterControl.get()))
            title->Text(Localization::Localize("Astrophoto"));
        changeCameraButton_ = dynamic_cast<Interface::Button*>(_bar->RightControl.get());
        if (changeCameraButton_) {
            changeCameraButton_->OnButtonClick.Subscribe([this](Interface::Button*) {
                PlayClick();
                // The flag flips only when there is a view to receive it, so a tap without a
                // camera does not change the choice.
                if (!cameraView_) return;
                isTelephotoCameraEnabled_ = !isTelephotoCameraEnabled_;
                cameraView_->SetIsTelephotoCameraEnabled(isTelephotoCameraEnabled_);
            });
            // Stays hidden until OnParamsReady can ask the camera whether it has a telephoto lens.
            changeCameraButton_->sceneObject()->SetActive(false);
        }
    }
    if (_captureButton) _captureButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnCaptureClicked(); });
    if (_mirrorButton) _mirrorButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnMirrorClicked(); });
    if (_lastPhotoButton) _lastPhotoButton->OnButtonClick.Subscribe([this](Interface::Button*) { OpenLastPhoto(); });
    if (_modeControl)
        _modeControl->SelectedModeChanged.Subscribe([this](PhotoModeControl*, Mode m) { OnModeChanged(m); });
    // Both rulers share one handler, which tells them apart by the pointer it receives.
    for (PhotoParamControl* scale : {_isoControl.get(), _expControl.get()})
        if (scale)
            scale->SelectedValueIndexChanged.Subscribe([this](PhotoParamControl* c, int i) { OnScaleChanged(c, i); });
    Restyle(sceneObject());
}

// Takes over orientation, sleep and sharing events for as long as the panel is enabled.
// OnDisableImplMorvane gives them back, so a change here usually needs its counterpart there.
void PhotoView::OnEnableImplMorvane() {
    Panel::OnEnableImplMorvane();
    if (auto* front = ServiceInitializer::Instance<StarSpotter::ARGyroCompass>()) front->AROn(false);
    using O = Engine::ScreenOrientation;
    Engine::Screen::SetAutorotateAllowed(O::Portrait, true);
    Engine::Screen::SetAutorotateAllowed(O::PortraitUpsideDown, true);
    Engine::Screen::SetAutorotateAllowed(O::LandscapeLeft, false);
    Engine::Screen::SetAutorotateAllowed(O::LandscapeRight, false);
    const auto device = InputWrapper::DeviceOrientation();
    // A device lying flat or with unknown orientation also lands here, not just one held sideways.
    // Portrait is set explicitly, then automatic rotation is resumed if it was active, now limited
    // to the two portrait directions allowed above.
    if (device != Engine::DeviceOrientation::Portrait && device != Engine::DeviceOrientation::PortraitUpsideDown) {
        Engine::Screen::SetOrientation(O::Portrait);
        if (Utils::autorotateActive()) Engine::Screen::SetOrientation(O::AutoRotation);
    }
    InitOnce();
    // The controls stay invisible until the camera has reported its ranges; OnParamsReady fades
    // them in.
    if (_controlArea) _controlArea->alpha = 0;
    Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
    sharingSubscription_ = Sharing::Instance().SharingFinished.Subscribe(
        [this](Sharing::SharingMode m, Sharing::SharingResult r) { OnSharingFinished(m, r); });
}

void PhotoView::OnDisableImplMorvane() {
    Panel::OnDisableImplMorvane();
    Engine::Screen::SetSleepTimeout(Engine::Screen::SystemSetting);
    using O = Engine::ScreenOrientation;
    // All four directions must be allowed again before the switch below can turn the screen to
    // landscape.
    for (O o : {O::Portrait, O::PortraitUpsideDown, O::LandscapeLeft, O::LandscapeRight})
        Engine::Screen::SetAutorotateAllowed(o, true);
    switch (InputWrapper::DeviceOrientation()) {
    case Engine::DeviceOrientation::LandscapeLeft: Engine::Screen::SetOrientation(O::LandscapeLeft); break;
    case Engine::DeviceOrientation::LandscapeRight: Engine::Screen::SetOrientation(O::LandscapeRight); break;
    case Engine::DeviceOrientation::Portrait: Engine::Screen::SetOrientation(O::Portrait); break;
    case Engine::DeviceOrientation::PortraitUpsideDown: Engine::Screen::SetOrientation(O::PortraitUpsideDown); break;
    // Flat or unknown gives no direction to turn to, so the screen keeps its present one.
    default: break;
    }
    if (Utils::autorotateActive()) Engine::Screen::SetOrientation(O::AutoRotation);
    // HasInstance is asked first so that Instance() is not called when the sharing service does
    // not exist. The reset to -1 below makes a repeated disable skip this step.
    if (sharingSubscription_ >= 0 && Sharing::HasInstance())
        Sharing::Instance().SharingFinished.Unsubscribe(sharingSubscription_);
    sharingSubscription_ = -1;
}

void PhotoView::DidOpen() {
    Panel::DidOpen();
    InitCameraView();
    // Closing during a capture clears the timer in DeinitCameraView but leaves the button dimmed
    // and untouchable, so it is restored at each opening.
    if (_captureButton) {
        _captureButton->alpha = 1;
        Touches(_captureButton.get(), true);
    }
}

void PhotoView::WillClose() {
    // Back pressed while the last photo fades in closes the whole screen; the
    // photo view goes with it, so the next opening shows the preview.
    DropLastPhotoView();
    DeinitCameraView();
    Panel::WillClose();
}

// Returns to the preview at once, without a fade. It may run twice in one closing, from
// ExitClicked and then from WillClose; the second run finds lastPhotoView_ null and just repeats
// the resets.
void PhotoView::DropLastPhotoView() {
    // Fades go first, since their callbacks set the same alphas and the active state that are
    // restored below.
    fades_.clear();
    if (_mainView) {
        _mainView->sceneObject()->SetActive(true);
        _mainView->alpha = 1;
    }
    if (lastPhotoView_) {
        Touches(lastPhotoView_.get(), false);
        Engine::Object::Destroy(lastPhotoView_->sceneObject());
        lastPhotoView_ = nullptr;
    }
    Touches(_lastPhotoButton.get(), true);
}

// Builds the preview in code, as a child of the main view, so it is hidden together with it when
// the last photo covers the screen. One view may exist at a time; a second call logs an error and
// keeps the first.
void PhotoView::InitCameraView() {
    if (cameraView_) {
        Engine::Debug::LogError("PhotoView.InitCameraView: camera view is not null");
        return;
    }
    Engine::SceneObject* parent = _mainView ? _mainView->sceneObject() : sceneObject();
    auto* node = Engine::SceneObject::Create("CameraView", parent);
    node->SetLayer(parent->layer());
    auto* view = node->AddComponent<Interface::CameraView>();
    view->Anchor = {BOTH_SIDE, BOTH_SIDE};
    // The preview stretches with its parent, less the heights of the control area and the bar.
    // With 200 and 44 points in a parent 800 high, 556 remain.
    view->BorderMin = {0, _controlArea ? _controlArea->DesignSize.y : 0};
    view->BorderMax = {0, _bar ? _bar->DesignSize.y : 0};
    // The three tokens are kept in this order, and DeinitCameraView unsubscribes by the same
    // indices.
    viewSubscriptions_[0] = view->CameraUnavailable.Subscribe(
        [this](Interface::CameraView*, Interface::CameraView::UnavailableReason r) { OnCameraUnavailable(int(r)); });
    viewSubscriptions_[1] = view->ParamsReady.Subscribe([this](Interface::CameraView*) { OnParamsReady(); });
    viewSubscriptions_[2] = view->StillImageCaptured.Subscribe(
        [this](Interface::CameraView*, const std::string& path) { OnStillImageCaptured(path); });
    cameraView_ = view;
}

void PhotoView::DeinitCameraView() {
    if (!cameraView_) {
        Engine::Debug::LogError("PhotoView.DeinitCameraView: camera view is null");
        return;
    }
    Interface::CameraView* view = cameraView_.get();
    view->CameraUnavailable.Unsubscribe(viewSubscriptions_[0]);
    view->ParamsReady.Unsubscribe(viewSubscriptions_[1]);
    view->StillImageCaptured.Unsubscribe(viewSubscriptions_[2]);
    // Hands the camera back in auto mode, so values fixed by Manual or a preset do not outlive
    // this view.
    view->SetIsAutoModeEnabled(true);
    Engine::Object::Destroy(view->sceneObject());
    cameraView_ = nullptr;
    // Without this the timeout in OnLayout would still run for a capture whose view is gone.
    captureStarted_.reset();
}

// Applies the start value immediately, so nothing shows at its old alpha before the animation's
// first step. The done callback may be empty.
void PhotoView::Fade(float from, float to, std::function<void(float)> apply, std::function<void()> done) {
    apply(from);
    auto fade = std::make_unique<EngineAnimatedFloat>(from, apply, Engine::Ref<Engine::Component>(this));
    fade->ChangeValue(to, kFadeSeconds, [done](bool) {
        if (done) done();
    });
    // The vector owns the animations and keeps them alive. Finished ones are not removed one by
    // one; instead the oldest is dropped when a ninth is added.
    fades_.push_back(std::move(fade));
    if (fades_.size() > 8) fades_.erase(fades_.begin());
}

// Rebuilds the value lists from the camera's ranges while keeping the rulers' positions, then
// brings labels, mode and the telephoto button into line with them.
void PhotoView::OnParamsReady() {
    if (_controlArea)
        Fade(0, 1, [area = _controlArea](float a) {
            if (area) area->alpha = a;
        });
    if (!cameraView_) return;
    if (const auto& range = cameraView_->IsoRange(); range && _isoControl) {
        // Read before SetValueNames, which puts the selection back to 0. It is then clamped to the
        // new list: index 12 with 8 new values becomes 7.
        const int kept = _isoControl->SelectedValueIndex();
        isoValues_ = PhotoViewUtils::ChooseIsoValues(*range);
        const auto names = PhotoViewUtils::FormatIso(isoValues_);
        // The ruler needs more than one name, so a shorter list leaves its names unchanged.
        if (names.size() > 1) _isoControl->SetValueNames(names);
        if (!isoValues_.empty())
            _isoControl->SetSelectedValueIndex(std::clamp(kept, 0, int(isoValues_.size()) - 1), false);
    }
    if (const auto& range = cameraView_->ExposureRange(); range && _expControl) {
        const int kept = _expControl->SelectedValueIndex();
        expValues_ = PhotoViewUtils::ChooseExposureValues(*range);
        const auto names = PhotoViewUtils::FormatExposure(expValues_);
        if (names.size() > 1) _expControl->SetValueNames(names);
        if (!expValues_.empty())
            _expControl->SetSelectedValueIndex(std::clamp(kept, 0, int(expValues_.size()) - 1), false);
    }
    if (_isoControl) ShowIso(_isoControl->SelectedValueIndex());
    if (_expControl) ShowExposure(_expControl->SelectedValueIndex());
    // Comes after both lists are filled, because it reads values from them and searches them for
    // the nearest entry.
    ApplyPhotoMode();
    if (changeCameraButton_)
        changeCameraButton_->sceneObject()->SetActive(cameraView_->GetIsTelephotoCameraAvailable());
}

// An index outside the list leaves the old text in place, which also covers a list that is still
// empty.
void PhotoView::ShowIso(int index) {
    if (index >= 0 && index < int(isoValues_.size()) && _isoValueLabel)
        _isoValueLabel->Text(Rounded(isoValues_[index]));
}

void PhotoView::ShowExposure(int index) {
    if (index >= 0 && index < int(expValues_.size()) && _expValueLabel)
        _expValueLabel->Text(PhotoViewUtils::FormatExposureWithSeconds(expValues_[index]));
}

void PhotoView::OnModeChanged(Mode) { ApplyPhotoMode(); }

// Sends the selected mode to the camera. Until both ranges are known it does nothing, so a mode
// chosen early takes effect when OnParamsReady calls it again.
void PhotoView::ApplyPhotoMode() {
    if (!cameraView_ || !cameraView_->IsoRange() || !cameraView_->ExposureRange() || !_modeControl) return;
    const Mode mode = _modeControl->SelectedMode();
    auto found = photoModeSettingsMap_.find(mode);
    if (found == photoModeSettingsMap_.end()) return;
    const PhotoModeSettings& settings = found->second;
    // The rulers can be dragged just in Manual; in the other modes they merely show what is in
    // use.
    Touches(_isoControl.get(), mode == Mode::Manual);
    Touches(_expControl.get(), mode == Mode::Manual);
    if (settings.IsAutoModeEnabled) {
        cameraView_->SetIsAutoModeEnabled(true);
        return;
    }
    // Auto mode is switched off before the fixed values below are sent.
    cameraView_->SetIsAutoModeEnabled(false);
    std::optional<float> iso = settings.DesiredIso, exposure = settings.DesiredExposure;
    if (mode == Mode::Manual) {
        if (_isoControl) {
            const int i = _isoControl->SelectedValueIndex();
            if (i >= 0 && i < int(isoValues_.size())) iso = isoValues_[i];
        }
        if (_expControl) {
            const int i = _expControl->SelectedValueIndex();
            if (i >= 0 && i < int(expValues_.size())) exposure = expValues_[i];
        }
    }
    if (iso) {
        // The camera gets the exact value, while label and ruler go to the nearest listed one. A
        // preset of 200 with the list 50, 100, 180, 400 sends 200 and shows 180. In Manual the
        // value comes from the list itself, so both agree.
        cameraView_->SetIso(*iso);
        if (auto i = PhotoViewUtils::FindIndexForNearest(*iso, isoValues_)) {
            ShowIso(*i);
            if (_isoControl) _isoControl->SetSelectedValueIndex(*i, true);
        }
    }
    if (exposure) {
        cameraView_->SetExposure(*exposure);
        if (auto i = PhotoViewUtils::FindIndexForNearest(*exposure, expValues_)) {
            ShowExposure(*i);
            if (_expControl) _expControl->SetSelectedValueIndex(*i, true);
        }
    }
    if (settings.DesiredFocus) cameraView_->SetFocus(*settings.DesiredFocus);
}

void PhotoView::OnScaleChanged(PhotoParamControl* control, int index) {
    // ApplyPhotoMode and OnLayout move the rulers too. Outside Manual such a move must not reach
    // the camera, or a displayed, rounded value would replace the one in use.
    if (!_modeControl || _modeControl->SelectedMode() != Mode::Manual || !cameraView_) return;
    if (control == _isoControl.get() && index >= 0 && index < int(isoValues_.size())) {
        cameraView_->SetIso(isoValues_[index]);
        ShowIso(index);
    } else if (control == _expControl.get() && index >= 0 && index < int(expValues_.size())) {
        cameraView_->SetExposure(expValues_[index]);
        ShowExposure(index);
    }
}

void PhotoView::OnLayout() {
    Panel::OnLayout();
    // Checked on layout passes, so the button returns on the first pass after the limit. A picture
    // that arrives later is still accepted.
    if (captureStarted_ && Engine::Time::realtimeSinceStartup() - *captureStarted_ >= kCaptureTimeout) {
        // A plug-in that never answers must not leave the screen without its button.
        Engine::Debug::LogWarning("PhotoView.Capture: no picture after 10 s, the button is back");
        CaptureButtonReady();
    }
    // Exactly 0 marks the pass on which to read, and the reset below assigns exactly 0, so the
    // float comparison holds. With passes 0.25 s apart, the sum reaches 1 after four and the
    // camera is read on every fourth pass, about once a second.
    if (sinceLastTimerUpdate_ == 0 && _modeControl && _modeControl->SelectedMode() == Mode::Auto && cameraView_) {
        if (auto iso = cameraView_->GetActualIso())
            if (auto i = PhotoViewUtils::FindIndexForNearest(*iso, isoValues_)) {
                ShowIso(*i);
                if (_isoControl) _isoControl->SetSelectedValueIndex(*i, true);
            }
        if (auto exposure = cameraView_->GetActualExposure())
            if (auto i = PhotoViewUtils::FindIndexForNearest(*exposure, expValues_)) {
                ShowExposure(*i);
                if (_expControl) _expControl->SetSelectedValueIndex(*i, true);
            }
    }
    sinceLastTimerUpdate_ += Engine::Time::deltaTime();
    if (sinceLastTimerUpdate_ >= 1) sinceLastTimerUpdate_ = 0;
}

void PhotoView::OnCaptureClicked() {
    if (!cameraView_) return;
    if (_captureButton) {
        _captureButton->alpha = 0.75f;
        // Blocks a second capture until CaptureButtonReady runs, on a loaded picture, a refused
        // path or the timeout.
        Touches(_captureButton.get(), false);
    }
    // Set before the call, so an answer that comes back during it would find the timer running and
    // clear it.
    captureStarted_ = Engine::Time::realtimeSinceStartup();
    cameraView_->CaptureStillImage();
}

void PhotoView::CaptureButtonReady() {
    captureStarted_.reset();
    if (!_captureButton) return;
    _captureButton->alpha = 1;
    Touches(_captureButton.get(), true);
}

// Accepts files below the app's cache or data folder. A relative path is refused because its
// meaning depends on the current directory.
bool PhotoView::IsAllowedPhotoPath(const std::string& path) {
    const fs::path p(path);
    if (path.empty() || !p.is_absolute()) return false;
    return Inside(p, Engine::Application::temporaryCachePath()) || Inside(p, Engine::Application::persistentDataPath());
}

void PhotoView::OnStillImageCaptured(const std::string& path) {
    Engine::Debug::Log("PhotoView.CameraView_StillImageCaptured: " + path);
    if (!IsAllowedPhotoPath(path)) {
        // The message comes from outside; only the app's own folders are read and shared.
        Engine::Debug::LogError("PhotoView.CameraView_StillImageCaptured: refused path outside the app's folders");
        CaptureButtonReady();
        return;
    }
    PhotoViewUtils::LoadImageAsync(path,
                                   [self = Engine::Ref<PhotoView>(this), path](std::shared_ptr<Engine::Texture2D> t) {
                                       if (!self) return;
                                       self->OnImageLoaded(std::move(t));
                                       Sharing::Instance().SaveImageToGallery("", "", "", path);
                                   });
}

// A null texture is accepted: the shutter comes back all the same and the last photo button is
// hidden.
void PhotoView::OnImageLoaded(std::shared_ptr<Engine::Texture2D> texture) {
    if (lastPhoto_) {
        lastPhoto_.reset();
        Engine::Resources::UnloadUnusedAssets();
    }
    lastPhoto_ = std::move(texture);
    CaptureButtonReady();
    UpdateLastPhotoButton();
}

void PhotoView::UpdateLastPhotoButton() {
    if (!_lastPhotoButton) return;
    _lastPhotoButton->sceneObject()->SetActive(lastPhoto_ != nullptr);
    if (!lastPhoto_) return;
    const Engine::Vector2 size{static_cast<float>(lastPhoto_->width()), static_cast<float>(lastPhoto_->height())};
    // Both looks of the button need the photo, or it would change while pressed. The child for the
    // other state may be inactive, so it is switched on while the sprite is set up and then put
    // back as it was.
    auto apply = [&](Engine::SceneObject* child) {
        if (!child) return;
        auto* sprite = child->GetComponent<LastPhotoButtonSprite>();
        if (!sprite) return;
        const bool wasActive = child->activeSelf();
        child->SetActive(true);
        sprite->SetTexture2(lastPhoto_);
        PhotoViewUtils::ApplyAspectFillForTexture2(sprite, sprite->DesignSize, size);
        child->SetActive(wasActive);
    };
    apply(_lastPhotoButton->sceneObject()->Find("normal"));
    apply(_lastPhotoButton->sceneObject()->Find("pressed"));
}

void PhotoView::OnMirrorClicked() {
    if (!cameraView_) return;
    isMirrored_ = !isMirrored_;
    cameraView_->SetIsMirrored(isMirrored_);
}

// Reacts to one outcome, the gallery save being denied; other sharing modes and results are
// ignored.
void PhotoView::OnSharingFinished(Sharing::SharingMode mode, Sharing::SharingResult result) {
    if (mode != Sharing::SharingMode::Gallery || result != Sharing::SharingResult::Denied) return;
    // The preview is hidden while the alert is up, so a second denial in that time stops here and
    // opens no second alert. The same check holds while the last photo covers the main view.
    if (!cameraView_ || !cameraView_->isActiveAndEnabled()) return;
    cameraView_->sceneObject()->SetActive(false);
    ShowSharingPermissionDeniedAlert();
}

void PhotoView::ShowSharingPermissionDeniedAlert() {
    Engine::Debug::Log("ShowSharingPermissionDeniedAlert");
    // Brings the preview back whichever button was pressed, provided the panel still exists, is
    // open or opening, and has a camera view.
    auto again = [self = Engine::Ref<PhotoView>(this)](const std::string&) {
        if (self && (self->IsOpened() || self->IsOpening()) && self->cameraView_)
            self->cameraView_->sceneObject()->SetActive(true);
    };
    if (auto* alerts = ServiceInitializer::Instance<Alerts::AlertController>()) alerts->SharingPermissionDenied(again);
    else again("Refused");
}

// Closes the screen first and then shows the alert. The reason arrives as an int and is cast back
// for the alert controller.
void PhotoView::OnCameraUnavailable(int reason) {
    Close();
    auto* alerts = ServiceInitializer::Instance<Alerts::ISpotterAlertController>();
    if (!alerts) return;
    alerts->CameraUnavailable(static_cast<Interface::CameraView::UnavailableReason>(reason),
                              [](const std::string& button) {
                                  States::shouldShowAugmentedReality = false;
                                  if (button == "ButtonOk") OpenURLManager::Instance()->OpenSettings();
                              });
}

// Creates the photo view over the panel and cross-fades to it. A view that is still open or fading
// out blocks a second one, because lastPhotoView_ is cleared only when it is destroyed.
void PhotoView::OpenLastPhoto() {
    if (!_lastPhotoTemplate || lastPhotoView_) return;
    auto* o = Engine::Instantiate(_lastPhotoTemplate, transform());
    if (!o) return;
    o->transform()->SetLocalPosition({0, 0, -10});
    auto* view = o->GetComponent<LastPhotoView>();
    if (!view) {
        Engine::Object::Destroy(o);
        return;
    }
    lastPhotoView_ = view;
    view->SetImage(lastPhoto_);
    Restyle(o);
    view->BackClicked.Subscribe([this](LastPhotoView*) { CloseLastPhoto(); });
    // Leaves the whole screen from the photo: the view is dropped without a fade, and then the
    // panel closes.
    view->ExitClicked.Subscribe([this](LastPhotoView* v) {
        v->alpha = 0;
        DropLastPhotoView();
        Close();
    });
    Touches(_lastPhotoButton.get(), false);
    Touches(_mainView.get(), false);
    Fade(
        0, 1,
        [view = lastPhotoView_, main = _mainView](float a) {
            // The two alphas add up to 1, so at 0.3 for the photo the main view stands at 0.7.
            if (view) view->alpha = a;
            if (main) main->alpha = 1 - a;
        },
        [view = lastPhotoView_, main = _mainView] {
            if (view) Touches(view.get(), true);
            // Once inactive, the main view no longer claims the back button, and
            // OnBackButtonPressed closes the photo instead.
            if (main) main->sceneObject()->SetActive(false);
        });
}

void PhotoView::CloseLastPhoto() {
    if (!lastPhotoView_) return;
    // Activated before the fade, because the main view has to be visible while its alpha rises
    // from 0.
    if (_mainView) _mainView->sceneObject()->SetActive(true);
    Touches(lastPhotoView_.get(), false);
    Fade(
        1, 0,
        [view = lastPhotoView_, main = _mainView](float a) {
            if (view) view->alpha = a;
            if (main) main->alpha = 1 - a;
        },
        [self = Engine::Ref<PhotoView>(this), view = lastPhotoView_] {
            if (view) Engine::Object::Destroy(view->sceneObject());
            if (!self) return;
            self->lastPhotoView_ = nullptr;
            Touches(self->_lastPhotoButton.get(), true);
        });
}

} // namespace Morvane::Noctilo
