/*
 * Runs the lessons screen from opening to unloading. Open gives the manager the template and
 * pushes a state; Awake finds the controls by their paths and subscribes to the provider, whose
 * events reload the list or show the error. The first enabling sets up the bar and the fade
 * animation, which draws the veil through SetFadeAlpha. The subscriptions capture this view, so
 * OnDestroy has to end them.
 */
#include "app/Interface/NXKVideos/NXKVideosView.h"

#include "app/Interface/NXKVideos/NXKVideoItemView.h"
#include "app/Interface/NXKVideos/NXKVideosList.h"
#include "app/Interface/Navigation/DI2NavigationBar.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/PanelExtensions.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Video/VideoProvider.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo::NXKVideos {

using Interface::Video::VideoProvider;

namespace {

Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }

template <class T>
T* ComponentAt(Engine::SceneObject* root, const char* path) {
    // A missing root, node or component gives null, so a template without one of the parts loses
    // only that part; users of the result test it first.
    Engine::SceneObject* node = root ? root->Find(path) : nullptr;
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace

void NXKVideosView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NXKVideosView>("Morvane.Noctilo.NXKVideos.NXKVideosView")
        .Inherit<Interface::Panel>();
    NXKVideosList::RegisterComponentType();
    NXKVideoItemView::RegisterComponentType();
    // The panel's bar is the app bar.
    DI2NavigationBar::RegisterComponentTypes();
}

bool NXKVideosView::Open(InterfaceScript* screen) {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("NXKVideosView.Open: no navigation manager");
        return false;
    }
    auto original = Engine::Template::Load(kTemplatePath);
    if (!original) {
        Engine::Debug::LogError(std::string("NXKVideosView.Open: no template ") + kTemplatePath);
        return false;
    }
    // The manager's Open receives only the state, so it has to know the panel's template by then.
    // Both checks above come before this, so a failure pushes nothing.
    manager->SetPanelTemplate<NXKVideosView>(original);
    auto state = std::make_shared<NXKVideosViewState>();
    state->interfaceScript = screen;
    manager->Open(state);
    return true;
}

void NXKVideosView::Awake() {
    Navigation::NavigationPanel::Awake();
    auto* self = sceneObject();
    bar = ComponentAt<Interface::NavigationBar>(self, "SafeZone/NavigationBar");
    list = ComponentAt<NXKVideosList>(self, "SafeZone/NXKVideosList");
    fade = ComponentAt<Interface::Control>(self, "Fade");
    errorText = ComponentAt<Interface::SpriteText>(self, "SafeZone/ErrorText");
    // The list counts its columns by this view's size and hands the view to its cards as owner, so
    // the link has to be there before rows are built.
    if (list) list->nxkVideosView = this;
    else Engine::Debug::LogError("NXKVideosView.Awake: no list in the template");
    if (errorText) errorText->sceneObject()->SetActive(false);
    if (auto* provider = VideoProvider::Instance()) {
        itemsSubscription_ = provider->ItemsChanged.Subscribe([this](VideoProvider*, const auto&) {
            if (errorText) errorText->sceneObject()->SetActive(false);
            if (list) list->ReloadData();
        });
        failedSubscription_ = provider->LoadFailed.Subscribe([this] { ShowError(); });
    }
}

void NXKVideosView::ShowError() {
    auto* provider = VideoProvider::Instance();
    // A list from before stays on screen; only an empty screen says why.
    if (!errorText || (provider && provider->Items && !provider->Items->empty())) return;
    errorText->Text(Localization::Localize("NXKVIDEOS_REQUEST_ERROR"));
    errorText->sceneObject()->SetActive(true);
}

void NXKVideosView::OnEnableImplMorvane() {
    Navigation::NavigationPanel::OnEnableImplMorvane();
    // Enabling can happen more than once: the bar and the animation are set up the first time
    // only, while the veil is cleared each time.
    if (!isInitialized_) {
        isInitialized_ = true;
        PanelExtensions::SetUpBar(bar.get(), Localization::Localize("NXKVideos"), [this] { Back(); });
        fadeAlpha_ = std::make_unique<EngineAnimatedFloat>(
            0.0f, [this](const float& value) { SetFadeAlpha(value); }, Engine::Ref<Engine::Component>(this));
    }
    if (fadeAlpha_) fadeAlpha_->Value(0.0f);
}

void NXKVideosView::OnDestroy() {
    if (auto* provider = VideoProvider::Instance()) {
        provider->ItemsChanged.Unsubscribe(itemsSubscription_);
        provider->LoadFailed.Unsubscribe(failedSubscription_);
    }
    // The animation's callback captures this view, so it goes before the base class takes the
    // panel down.
    fadeAlpha_.reset();
    Navigation::NavigationPanel::OnDestroy();
}

void NXKVideosView::SetFadeAlpha(float value) {
    if (!fade) return;
    // The grid's cards are drawn by the list's own camera: a second sheet on
    // its layer darkens them, the first the rest of the screen.
    for (auto* sprite : fade->sceneObject()->GetComponentsInChildren<Interface::SpriteBase>(true)) {
        sprite->color = Engine::Color(0, 0, 0, value);
        sprite->UpdateColors();
    }
    // The sheet is switched and laid out only when it appears or goes: a step from 0.1 to 0.2
    // changes just the colour, and at 0 the sheet is off altogether.
    const bool active = value > 0;
    if (fade->sceneObject()->activeSelf() != active) {
        fade->SetActive(active);
        fade->Layout(this);
    }
}

float NXKVideosView::FadeAlpha() const { return fadeAlpha_ ? fadeAlpha_->Value() : 0.0f; }

void NXKVideosView::FadeOutFadeIn(std::function<void(bool)> completion) {
    // Before the first enabling there is nothing to animate. The completion still runs, with
    // false, so a caller waiting for it goes on.
    if (!fadeAlpha_) {
        if (completion) completion(false);
        return;
    }
    Engine::Ref<NXKVideosView> self = this;
    fadeAlpha_->ChangeValue(0.5f, 0.5f, [self, completion](bool finished) {
        // Called while the screen is dark and before the hold starts. It may change the view's
        // state, so the view and its animation are tested only after it.
        if (completion) completion(finished);
        if (!finished || !self || !self->fadeAlpha_) return;
        // Moving to the value it already has serves as a timer: 0.5 stays 0.5 for the 8 seconds,
        // then the last step brings it to 0. A step that did not finish ends the chain, so an old
        // fade does not go on over a newer value.
        self->fadeAlpha_->ChangeValue(self->fadeAlpha_->Value(), 8.0f, [self](bool held) {
            if (held && self && self->fadeAlpha_) self->fadeAlpha_->ChangeValue(0.0f, 1.0f);
        });
    });
}

void NXKVideosView::OnApplicationPause(bool paused) {
    // Back from the player: the veil is lifted at once.
    if (!paused && fadeAlpha_) fadeAlpha_->Value(0.0f);
}

void NXKVideosView::OnLayout() {
    Navigation::NavigationPanel::OnLayout();
    const Engine::Vector2 now = get_size(true);
    if (now.x != prevSize.x || now.y != prevSize.y) {
        prevSize = now;
        // With the flag set the list takes a side padding of 16 instead of BaseXPadding.
        IsPortrait = true; // no more than two columns are ever used
        if (list) {
            // Width and borders keep their sum: 300 with borders of 10 and 10 makes 320, so the
            // width becomes 318 with borders of 1 and 1. Running it again gives 318 once more, so
            // repeated size changes do not add up.
            const float former = list->DesignSize.x + list->BorderMin.x + list->BorderMax.x;
            list->BorderMin.x = 1;
            list->BorderMax.x = 1;
            list->DesignSize.x = former - 2;
        }
    }
    // Stands outside the size check, so the list follows the bar's height even when the panel
    // keeps its size.
    if (list && bar) list->BorderMax.y = bar->DesignSize.y;
}

void NXKVideosView::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    // A state of another type leaves state_ as it was, though the base class still gets it. The
    // cast has to come first, because the next line moves the state away.
    if (auto videos = std::dynamic_pointer_cast<NXKVideosViewState>(state)) state_ = videos;
    Navigation::NavigationPanel::SetState(std::move(state), std::move(ready));
}

void NXKVideosView::WillOpen() {
    Navigation::NavigationPanel::WillOpen();
    if (auto* button = bar ? bar->GetLeftControl<Interface::Control>("BackButton") : nullptr)
        button->sceneObject()->SetActive(true);
    if (list) list->sceneObject()->SetActive(true);
    auto* provider = VideoProvider::Instance();
    // A load that failed before this view subscribed sends no event here, so an empty list with no
    // update running shows the error now. During an update the provider's events decide.
    if (errorText && provider && !provider->IsUpdating && (!provider->Items || provider->Items->empty())) ShowError();
    Layout(get_parent());
}

void NXKVideosView::DidClose() {
    Navigation::NavigationPanel::DidClose();
    // The list lets go of its cards and textures first; the call after it can then free what
    // nothing uses any more.
    if (list) list->UnloadAssets();
    Engine::Resources::UnloadUnusedAssets();
}

void NXKVideosView::Back() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    Close();
}

// The system's back button takes the same path as the one in the bar, click sound included.
void NXKVideosView::OnBackButtonPressed() { Back(); }

void NXKVideosView::Close() {
    // The manager takes the panel off its stack; the panel closes itself only when there is no
    // manager.
    if (auto* manager = Manager()) manager->Back(nullptr, std::nullopt);
    else Navigation::NavigationPanel::Close();
}

void NXKVideosView::UpdateAppearanceProgress(float progress) { PanelExtensions::UpDownAppearance(this, progress); }

} // namespace Morvane::Noctilo::NXKVideos
