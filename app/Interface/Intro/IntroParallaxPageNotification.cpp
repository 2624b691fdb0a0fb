/*
 * Sets the page's texts and turns the user's choice into a registration, a visit to the settings
 * or a passed page. The first button tries these in that order and raises the event itself only in
 * the last case; after the other two, IsPagePassed learns the outcome from the notification
 * service.
 */
#include "app/Interface/Intro/IntroParallaxPageNotification.h"

#include "app/Interface/Intro/MeshesGenerator.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/Analytics.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "common/NotificationScript.h"
#include "common/OpenURLManager.h"

namespace Morvane::Noctilo {
namespace {

NotificationScript* Notifications() {
    return NotificationScript::HasInstance() ? NotificationScript::Instance() : nullptr;
}

} // namespace

bool IntroParallaxPageNotification::IsPagePassed() const {
    // These two conditions count even without a notification service; if neither holds and there
    // is no service, the page is not passed.
    if (_passed || !States::shouldShowTutorial) return true;
    auto* notifications = Notifications();
    return notifications && (notifications->IsRegisteredNotifications() || notifications->IsAskedForRegistration());
}

void IntroParallaxPageNotification::Init() {
    IntroParallaxPage::Init();
    if (_title) _title->Text(Localization::Localize("INTRO_PARALLAX_NOTIFICATIONS_TITLE", kTable));
    if (_description) _description->Text(Localization::Localize("INTRO_PARALLAX_NOTIFICATIONS_DESCRIPTION", kTable));
    Interface::ControlExtensions::SetAllCaptions(
        _firstButton.get(), Localization::Localize("INTRO_PARALLAX_NOTIFICATIONS_BUTTON1", kTable));
    Interface::ControlExtensions::SetAllCaptions(_secondButton.get(), Localization::Localize("tagLater", kTable));
}

void IntroParallaxPageNotification::OnFirstButton() {
    PlayClick();
    auto* notifications = Notifications();
    // Registration is requested only while it has not been asked for. Otherwise, or without a
    // service, the settings come next, and where they cannot be opened the page simply passes.
    if (notifications && !notifications->IsAskedForRegistration()) {
        Metrics::Analytics::LogEvent(
            "Settings", Metrics::AnalyticsParameters{{"Id", "NotificationsRegister"}, {"Status", "Intro"}});
        // The answer comes back with the application's resume.
        notifications->RegisterForNotifications();
        return;
    }
    Metrics::Analytics::LogEvent("Settings",
                                 Metrics::AnalyticsParameters{{"Id", "NotificationsSettings"}, {"Status", "Intro"}});
    auto* links = OpenURLManager::HasInstance() ? OpenURLManager::Instance() : nullptr;
    if (links && links->CanOpenSettings()) {
        links->OpenSettings();
        return;
    }
    _passed = true;
    OnPagePassed();
}

void IntroParallaxPageNotification::OnSecondButton() {
    PlayClick();
    // Set before the event is raised, so a listener that calls IsPagePassed already gets true.
    _passed = true;
    OnPagePassed();
}

void IntroParallaxPageNotification::LayoutExtras(float width, float height) {
    // The generator works in pixels: at a PixelScale of 2, a page of 400 by 800 gives a field of
    // 800 by 1600.
    if (_cometsGenerator) _cometsGenerator->GenerateMeshes(width * PixelScale(), height * PixelScale());
}

} // namespace Morvane::Noctilo
