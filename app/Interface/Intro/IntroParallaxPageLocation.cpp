/*
 * Sets the page's texts and runs one location request at a time. The first button passes the page
 * with a location already known, fails at once, or subscribes to the provider and the manager and
 * waits. An answer, an error, the second button or destruction ends the wait. The two subscription
 * ids carry that state between the calls.
 */
#include "app/Interface/Intro/IntroParallaxPageLocation.h"

#include "app/Interface/Alerts/ILocationAlertController.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "common/LocationService/Location.h"
#include "common/LocationService/LocationManager.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/ILocationProvider.h"

namespace Morvane::Noctilo {
namespace {

Sky::ILocationProvider* Provider() { return ServiceInitializer::Instance<Sky::ILocationProvider>(); }
LocationService::LocationManager* Manager() {
    return LocationService::LocationManager::HasInstance() ? LocationService::LocationManager::Instance() : nullptr;
}

} // namespace

void IntroParallaxPageLocation::Init() {
    IntroParallaxPage::Init();
    if (_title) _title->Text(Localization::Localize("INTRO_PARALLAX_LOCATION_TITLE", kTable));
    if (_description) _description->Text(Localization::Localize("INTRO_PARALLAX_LOCATION_DESCRIPTION", kTable));
    Interface::ControlExtensions::SetAllCaptions(_firstButton.get(),
                                                 Localization::Localize("INTRO_PARALLAX_LOCATION_BUTTON1", kTable));
    Interface::ControlExtensions::SetAllCaptions(_secondButton.get(),
                                                 Localization::Localize("INTRO_PARALLAX_LOCATION_BUTTON2", kTable));
}

void IntroParallaxPageLocation::OnDestroy() {
    // The handlers capture this page, so they have to be gone before it is.
    StopListening();
    IntroParallaxPage::OnDestroy();
}

// An id of 0 means not subscribed, so this may run with nothing pending. Both ids are zeroed even
// if a service is gone, which lets the first button start a new request.
void IntroParallaxPageLocation::StopListening() {
    if (auto* provider = Provider(); provider && changeSubscription_)
        provider->CurrentLocationChanged().Unsubscribe(changeSubscription_);
    if (auto* manager = Manager(); manager && errorSubscription_) manager->OnError.Unsubscribe(errorSubscription_);
    changeSubscription_ = errorSubscription_ = 0;
}

void IntroParallaxPageLocation::Failed() {
    // Listening ends before the device location is switched off, so a change raised by that switch
    // cannot reach this page's handler.
    StopListening();
    if (auto* provider = Provider()) provider->UseDeviceLocation(false);
    if (auto* alerts = ServiceInitializer::Instance<Alerts::ILocationAlertController>()) alerts->LocationError(nullptr);
}

void IntroParallaxPageLocation::OnFirstButton() {
    PlayClick();
    auto* provider = Provider();
    auto* manager = Manager();
    if (!provider || !manager) return;
    // A second tap during a wait stops here; going on would overwrite the ids and leave the first
    // pair of handlers subscribed.
    if (IsWaitingForLocation()) return;
    provider->UseDeviceLocation(true);
    if (auto current = manager->CurrentLocation()) {
        provider->CurrentLocation(current);
        OnPagePassed();
        return;
    }
    // Without a position source nothing would ever answer: say so now.
    if (!manager->IsLocationServiceAvailable()) return Failed();
    // Both handlers are in place before RequestLocation, so an answer given during that call is
    // not lost. A null location, or one whose type is not GPS, ends the wait without passing the
    // page.
    changeSubscription_ = provider->CurrentLocationChanged().Subscribe([this](LocationService::LocationPtr location) {
        StopListening();
        if (location && location->type == LocationService::Location::Type::GPS) OnPagePassed();
    });
    errorSubscription_ = manager->OnError.Subscribe([this](LocationService::LocationError) { Failed(); });
    manager->RequestLocation(true);
}

void IntroParallaxPageLocation::OnSecondButton() {
    PlayClick();
    StopListening();
    if (auto* provider = Provider()) provider->UseDeviceLocation(false);
    if (OpenPickLocationPanel) OpenPickLocationPanel();
}

void IntroParallaxPageLocation::LayoutExtras(float width, float) {
    // Both silhouettes span the page at their textures' proportions, standing on its bottom edge.
    for (Interface::Sprite9* sprite : {_montains.get(), _horizon.get()}) {
        if (!sprite) continue;
        auto texture = sprite->RealTex();
        // A 1000 by 200 texture on a page 400 wide gives 400 by 80; without a usable texture the
        // height is a quarter of the width.
        const float aspect =
            texture && texture->width() > 0 ? float(texture->height()) / float(texture->width()) : 0.25f;
        sprite->Anchor = {BOTH_SIDE, MIN_SIDE};
        sprite->DesignSize = {width, width * aspect};
        sprite->BorderMin.y = 0;
    }
}

} // namespace Morvane::Noctilo
