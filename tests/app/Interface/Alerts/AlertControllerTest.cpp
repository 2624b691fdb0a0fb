/*
 * Opens alerts through one controller and checks which alert appears, with what type, texts and
 * buttons, and what the caller's callback hears. The fixture builds an alert manager and the
 * controller in a test scene; a test calls a controller method, finds the alert, then presses OK
 * or closes it at once and looks at the reply. Plain messages use the manager's two standing
 * alerts, while the calibration, time and location alerts are built from templates that must be
 * registered before they are asked for. An alert that is still open makes the next request
 * refused, so tests close one before showing another. Texts, templates and services are global
 * state shared between tests.
 */
#include "tests/common/Interface/Alerts/AlertBuilder.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include <map>

#include "app/Interface/Alerts/AlertController.h"
#include "app/Interface/Alerts/AlertTimePick.h"
#include "app/Interface/Location/AlertLocationPick.h"
#include "app/Interface/Location/DrumLocationPicker.h"
#include "common/Interface/Alerts/AlertCalibration.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Localization/ILocalizationModifier.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Application.h"
#include "platform/Input/InputDevices.h"
#include "platform/Input/SensorDriver.h"
#include "platform/Sensors/SimulatedDevice.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"
#include "tests/app/Interface/Menu/Places.h"
#include "tests/app/Interface/UtcDate.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Interface::Alerts;
using Morvane::Localization;
using Morvane::Noctilo::Alerts::AlertController;
using Morvane::StarSpotter::SpotterError;

// Texts for the few keys a check needs to see through.
class FixedTexts : public Morvane::ILocalizationModifier {
public:
    // Has to be filled before the alert is shown, since a later change is announced to nobody.
    std::map<std::string, std::string> texts;
    bool MapTag(const std::string&, const std::string&, std::string&) override { return false; }
    // A key missing from the map comes back as itself, or as nullopt when the caller asks for
    // that. With an empty map, "ErrorText" yields "ErrorText", so a wrong key in an alert shows up
    // as a wrong text. The table name is ignored here.
    std::optional<std::string> Localize(const std::string& tag, const std::string&, const std::string&,
                                        bool nullIfFail) override {
        if (auto it = texts.find(tag); it != texts.end()) return it->second;
        return nullIfFail ? std::nullopt : std::optional<std::string>(tag);
    }
    // No handler is kept, so the removal below has nothing to undo.
    int AddMappingUpdatedHandler(std::function<void()>) override { return 0; }
    void RemoveMappingUpdatedHandler(int) override {}
};

// Expected texts take the same lookup as the running code, so it may be called only once the
// fixture has installed its modifier. The test bodies meet this, as they run after the
// constructor.
std::string L(const std::string& key, const std::string& table = {}) { return Localization::Localize(key, table); }

// Holds the scene shared by the tests: the manager with its two standing alerts, and the
// controller on the same node.
class AlertControllerTest : public TestSupport::InterfaceTest {
protected:
    AlertControllerTest() {
        // The earlier modifier is read before it is replaced, because the destructor has to put it
        // back.
        previousTexts = Localization::LocalizationModifier();
        Localization::LocalizationModifier(&texts);
        // The calibration alert is not a standing one; it is looked up by folder plus template
        // name, so the builder has to be known under exactly that joined string.
        Engine::Template::RegisterBuilder(
            std::string(AlertManager::kTemplateFolder) + AlertController::kCalibrationTemplate,
            [](Engine::SceneObject& r) { TestSupport::BuildAlert<AlertCalibration>(r, false); });
        root = Root();
        manager = TestSupport::MakeAlertManager(root->sceneObject());
        auto* node = manager->sceneObject();
        // The lambda reads the member at each call, so a test can flip canOpenSettings long after
        // the manager was set up.
        manager->CanOpenSettings = [this] { return canOpenSettings; };
        controller = node->AddComponent<AlertController>();
        // Wired before the node is activated and the first frame runs, so start-up work done at
        // either point already finds the manager.
        controller->_alertManager = manager;
        node->SetActive(true);
        Frame();
    }
    // The modifier is the address of a member, so it must be uninstalled here, before the members
    // are destroyed. Clearing the template cache keeps this test's templates from reaching the
    // next one.
    ~AlertControllerTest() override {
        Localization::LocalizationModifier(previousTexts);
        Engine::Template::ClearCache();
    }
    // The open one of the manager's two standing alerts.
    Alert* Shown() {
        for (Alert* a : {manager->Ok(), manager->OkCancel()})
            if (a && a->IsOpening()) return a;
        return nullptr;
    }
    // Calls the click handler directly, without a mouse position or a hit test, so the button must
    // exist.
    void Press(Engine::Ref<Button>& b) { b->OnClick({}); }

    FixedTexts texts;
    Morvane::ILocalizationModifier* previousTexts = nullptr;
    bool canOpenSettings = true;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    AlertManager* manager = nullptr;
    AlertController* controller = nullptr;
};

// One controller answers for several interfaces, and its destruction must withdraw it from them.
// The last check uses ILocationAlertController, an interface not looked up earlier in the test.
TEST_F(AlertControllerTest, ScreensFindTheCatalogueByItsInterfacesUntilItIsDestroyed) {
    using namespace Morvane::Noctilo::Alerts;
    using Morvane::ServiceInitializer;
    EXPECT_EQ(ServiceInitializer::Instance<IMiscellaneousAlertController>(), controller);
    EXPECT_EQ(ServiceInitializer::Instance<ISpotterAlertController>(), controller);
    EXPECT_EQ(ServiceInitializer::Instance<Morvane::ISharingAlertController>(), controller);
    EXPECT_FALSE(controller->IsAlertOpened());
    // A null reply is a valid argument: the caller may not care about the answer.
    controller->SharingError(nullptr);
    EXPECT_TRUE(ServiceInitializer::Instance<IMiscellaneousAlertController>()->IsAlertOpened());
    // The fixture's pointer dangles from here on; its destructor does not touch the controller.
    Engine::Object::DestroyImmediate(controller);
    EXPECT_EQ(ServiceInitializer::Instance<ILocationAlertController>(), nullptr);
}

// Runs one table through the same steps: show, compare type and texts, press OK, hear the reply.
// To cover another message, add a row.
TEST_F(AlertControllerTest, EachSituationHasItsTypeTextsAndButtons) {
    using Op = std::function<void(AlertController&, Morvane::Noctilo::Alerts::AlertReply)>;
    // The table is built in the test body, so its L() calls already see the fixture's texts.
    const struct {
        const char* name;
        // Wraps the differently named controller methods in one signature so the loop can call
        // them alike.
        Op show;
        // An empty cancel text also says that the alert has one button, which decides the standing
        // alert expected below.
        std::string type, title, text, ok, cancel;
    } cases[] = {
        {"LocationError", [](AlertController& c, auto r) { c.LocationError(r); }, "LocationError",
         L("Current_Location"), L("CITY_LIST_ERROR_MSG"), L("COMMON_OK", "common"), ""},
        {"LocationPermissionDenied", [](AlertController& c, auto r) { c.LocationPermissionDenied(r); }, "LocationError",
         "", L("LocationPermissionDeniedText"), L("menuOptions"), L("COMMON_CANCEL", "common")},
        {"OfferToExitPlanetrail", [](AlertController& c, auto r) { c.OfferToExitPlanetrail(r); }, "PlanetsInSky",
         L("PLANETS_IN_SKY_ALERT_TITLE"), L("PLANETS_IN_SKY_ALERT_TEXT"), L("Yes"), L("No")},
        {"RequestNotificationPermission", [](AlertController& c, auto r) { c.RequestNotificationPermission(r); },
         "RequestNotificationPermission", L("menuNotifications"), L("NotificationRequestMessageText"),
         L("COMMON_OK", "common"), L("COMMON_NO_THANKS", "common")},
        {"RequestPermissionToSaveInGallery", [](AlertController& c, auto r) { c.RequestPermissionToSaveInGallery(r); },
         "RequestPermissionToSaveInGallery", L("SHARING_SAVE_GALLERY_ALERT_TITLE", "share"),
         L("SHARING_SAVE_GALLERY_ALERT_MESSAGE", "share"), L("SHARING_SAVE_GALLERY_ALERT_OK", "share"),
         L("SHARING_SAVE_GALLERY_ALERT_CANCEL", "share")},
        {"SharingError", [](AlertController& c, auto r) { c.SharingError(r); }, "SharingError", L("ErrorTitle"),
         L("ErrorText"), L("COMMON_OK", "common"), ""},
        {"ARKitAllowed", [](AlertController& c, auto r) { c.ARKitAllowed(r); }, "arkitalert",
         L("ARKitInSpotterEnabledAlertTitle"), L("ARKitInSpotterEnabledAlertText"), L("COMMON_OK", "common"), ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh string for each case, so an answer to the previous alert cannot pass for this
        // one.
        std::string reply;
        c.show(*controller, [&](const std::string& r) { reply = r; });
        Alert* shown = Shown();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->type, c.type);
        EXPECT_EQ(shown->Title(), c.title);
        EXPECT_EQ(shown->Text(), c.text);
        EXPECT_EQ(shown->OkTitle(), c.ok);
        EXPECT_EQ(shown->CancelTitle(), c.cancel);
        // Ties the choice of alert to the texts: LocationError has no cancel text and must use
        // Ok(), while OfferToExitPlanetrail has "No" and must use OkCancel().
        EXPECT_EQ(shown == manager->OkCancel(), !c.cancel.empty());
        Press(shown->buttonOk);
        // No frame runs between the press and this check, so the reply has to arrive within the
        // click itself.
        EXPECT_EQ(reply, Alert::kButtonOk);
        // Also the precondition of the next row, whose request would be refused if this alert were
        // still open.
        EXPECT_FALSE(controller->IsAlertOpened());
    }
}

TEST_F(AlertControllerTest, TheGallerySettingsTextNamesTheApp) {
    // The placeholder appears twice on purpose of the check: replacing just the first one would
    // leave "%APP_NAME% needs it." in the text.
    texts.texts["SharingPermissionDeniedText"] = "Let %APP_NAME% save pictures; %APP_NAME% needs it.";
    Engine::Application::SetProductName("Skyward");
    controller->NotAllowedToSaveInGallery();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->type, "NotAllowedToSaveInGallery");
    EXPECT_EQ(Shown()->Text(), "Let Skyward save pictures; Skyward needs it.");
    // Without this the next request would meet an open alert and be refused.
    Shown()->CloseImmediately();
    controller->SharingPermissionDenied(nullptr);
    // Same type as the plain sharing error, but OK now carries the menuOptions text instead of
    // COMMON_OK, so the type alone does not tell the two apart.
    EXPECT_EQ(Shown()->type, "SharingError");
    EXPECT_EQ(Shown()->OkTitle(), L("menuOptions"));
}

// Closing an alert without pressing OK counts as backing out. In this table the one-button alerts
// then report true, as there was nothing to decline, and the two-button ones report false.
TEST_F(AlertControllerTest, PointingErrorsConfirmByTheirOwnRule) {
    const struct {
        SpotterError error;
        const char* type;
        bool twoButtons;
        bool confirmOnCancel; // what the completion hears when the user backs out
        std::string title;
    } cases[] = {
        {SpotterError::SplitModeEnabled, "SpotterUnavailableSplitMode", false, true, L("StarSpotterDeniedTitle")},
        {SpotterError::NoSensors, "SpotterUnavailableNoSensors", false, true, L("StarSpotterDeniedTitle")},
        {SpotterError::NoCompass, "SpotterNoCompass", true, false, L("StarSpotterDeniedTitle")},
        {SpotterError::CameraUnavailable, "CameraUnavailable", true, false, ""},
        {SpotterError::CameraPermissionDenied, "CameraUnavailable", true, false, ""},
        {SpotterError::ARKitPermissionDenied, "arkitalert", false, true, L("ARKitInSpotterEnabledAlertTitle")},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A list rather than a single value, so that a completion called twice is noticed.
        std::vector<std::pair<SpotterError, bool>> heard;
        controller->SpotterError(c.error, [&](SpotterError e, bool confirm) { heard.emplace_back(e, confirm); });
        Alert* shown = Shown();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->type, c.type);
        EXPECT_EQ(shown == manager->OkCancel(), c.twoButtons);
        EXPECT_EQ(shown->Title(), c.title);
        EXPECT_TRUE(heard.empty()) << "nothing is heard before the reply";
        shown->CloseImmediately();
        ASSERT_EQ(heard.size(), 1u);
        // The completion hears the error that was passed in, not one derived from the alert:
        // CameraUnavailable and CameraPermissionDenied share a type, yet each must come back as
        // itself.
        EXPECT_EQ(heard[0].first, c.error);
        EXPECT_EQ(heard[0].second, c.confirmOnCancel);
    }
}

// Each request must be answered once, whether it is refused, shown and closed, or shown again
// later. An unknown error is the exception: it shows nothing and leaves the completion uncalled.
TEST_F(AlertControllerTest, LowAccuracyShowsTheCalibrationAlertAndARefusalStillAnswers) {
    std::vector<bool> heard;
    auto completion = [&](SpotterError, bool confirm) { heard.push_back(confirm); };
    // Opened only to be in the way of the calibration request that follows.
    controller->SharingError(nullptr);
    controller->SpotterError(SpotterError::LowAccuracy, completion);
    EXPECT_EQ(heard, std::vector<bool>{false}) << "refused while another alert is open, and told so";
    Shown()->CloseImmediately();
    controller->SpotterError(SpotterError::LowAccuracy, completion);
    // Shown() covers just the two standing alerts, so the calibration alert is searched for under
    // the root. Finding exactly one also proves that the refused request built none.
    auto calibrations = root->sceneObject()->GetComponentsInChildren<AlertCalibration>(true);
    ASSERT_EQ(calibrations.size(), 1u);
    EXPECT_EQ(calibrations[0]->type, "SpotterError");
    // Checks that the hook is set before calling it on the next line.
    ASSERT_TRUE(calibrations[0]->IsSpotterAvailable);
    EXPECT_FALSE(calibrations[0]->IsSpotterAvailable()) << "no pointing service registered";
    calibrations[0]->CloseImmediately();
    // The first false came from the refusal, the second from closing the alert unconfirmed.
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    // 42 matches none of the errors handled, and the count below stays at 2 because the completion
    // is not called for it.
    controller->SpotterError(static_cast<SpotterError>(42), completion);
    EXPECT_FALSE(controller->IsAlertOpened()) << "an unknown error shows nothing";
    EXPECT_EQ(heard.size(), 2u);
}

// Follows a reading from the simulated device to the alert. With accuracy 1 the alert must stay
// up, with accuracy 2 it must close by itself and answer the caller once.
TEST_F(AlertControllerTest, TheCalibrationAlertReadsThePointingFrontAndClosesAtMediumAccuracy) {
    auto& device = Engine::SimulatedDevice::Current();
    device.Configure("simulated,accuracy=1");
    device.PublishSupport();
    // Registered before the alert is asked for, because the alert's hooks reach the pointing
    // service through the registry.
    auto front = std::make_shared<Morvane::StarSpotter::ARGyroCompass>();
    Morvane::ServiceInitializer::RegisterInstance(front);
    auto* switcher =
        Engine::SceneObject::Create("SpotterSwitcher")->AddComponent<Morvane::StarSpotter::SpotterSwitcher>();
    Morvane::ServiceInitializer::RegisterInstance<Morvane::StarSpotter::SpotterSwitcher>(switcher);
    front->Start();
    double t = 0;
    // A frame as the sky scene runs it: the device sampled, the front updated, then the interface.
    auto frame = [&] {
        // Time has to move forward with each sample; the interface gets the same step of 0.1.
        t += 0.1;
        device.Sample(t);
        Engine::SensorDriver::Feed(device, Engine::InputDevices::Current());
        front->Update(11, 48, 500, false, false, 60);
        Frame(0.1);
    };
    // One frame carries accuracy 1 through to the front, so the alert opens on a real reading.
    frame();
    ASSERT_EQ(front->GyroCompass().Accuracy(), 1);
    std::vector<bool> heard;
    controller->SpotterError(SpotterError::LowAccuracy, [&](SpotterError, bool confirm) { heard.push_back(confirm); });
    auto calibrations = root->sceneObject()->GetComponentsInChildren<AlertCalibration>(true);
    ASSERT_EQ(calibrations.size(), 1u);
    ASSERT_TRUE(calibrations[0]->IsSpotterAvailable);
    // The counterpart of the previous test, where the same hook gave false with nothing
    // registered.
    EXPECT_TRUE(calibrations[0]->IsSpotterAvailable());
    ASSERT_TRUE(calibrations[0]->CompassAccuracy);
    EXPECT_EQ(calibrations[0]->CompassAccuracy(), 1) << "the front's own reading";
    // Five frames of 0.1 are half a second of low accuracy, in which the alert must not give up.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(controller->IsAlertOpened()) << "a low compass keeps the alert up";
    EXPECT_TRUE(heard.empty());
    device.accuracy = 2;
    // Ten frames leave a second for the new reading to arrive and for the alert to finish closing.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(controller->IsAlertOpened()) << "a medium compass closes it";
    EXPECT_EQ(heard.size(), 1u);

    // The registry holds a raw pointer, so the switcher is withdrawn before its object is
    // destroyed. The device and input state are global and are put back for later tests.
    Morvane::ServiceInitializer::UnregisterInstance(switcher);
    Engine::Object::DestroyImmediate(switcher->sceneObject());
    device.Configure("");
    device.PublishSupport();
    Engine::InputDevices::Current().Reset();
}

// The reason and canOpenSettings together choose the alert. Only a missing permission that the
// settings can mend gets two buttons and passes the reply on; in the other two rows OK merely
// dismisses a message.
TEST_F(AlertControllerTest, TheCameraAlertAsksForSettingsOnlyWhenTheyCanHelp) {
    using Reason = CameraView::UnavailableReason;
    const struct {
        Reason reason;
        bool settings;
        const char* type;
        bool twoButtons, replies;
    } cases[] = {
        {Reason::AndroidLessThan5, true, "AstrophotoAndroid5Required", false, false},
        {Reason::NoPermission, true, "CameraUnavailable", true, true},
        {Reason::NoPermission, false, "CameraUnavailable", false, false},
    };
    // The marker must be filled in from the reason: AndroidLessThan5 turns it into "Android 5 or
    // later is required".
    texts.texts["IsRequired"] = "%%REQUIREMENT%% or later is required";
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Set before the request, as the manager's CanOpenSettings hook reads this member when it
        // is called.
        canOpenSettings = c.settings;
        std::string reply;
        controller->CameraUnavailable(c.reason, [&](const std::string& r) { reply = r; });
        Alert* shown = Shown();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->type, c.type);
        EXPECT_EQ(shown->Title(), "");
        EXPECT_EQ(shown == manager->OkCancel(), c.twoButtons);
        if (c.reason == Reason::AndroidLessThan5) {
            EXPECT_EQ(shown->Text(), "Android 5 or later is required");
        }
        Press(shown->buttonOk);
        // In the rows without a reply the string has to stay empty even though OK was pressed.
        EXPECT_EQ(reply, c.replies ? Alert::kButtonOk : "");
    }
}

} // namespace

namespace {

// The custom-time alert around a view without drums: its moment is the one it was given.
void RegisterTimePickAlert() {
    // Must be called before SetTime, which builds its alert from this template. The view is a
    // child of the alert's own object and so lives as long as the alert does.
    Engine::Template::RegisterBuilder(
        std::string(AlertManager::kTemplateFolder) + AlertController::kSetTimeTemplate, [](Engine::SceneObject& r) {
            auto* view =
                Engine::SceneObject::Create("TimePickView", &r)->AddComponent<Morvane::Interface::TimePickView>();
            TestSupport::BuildAlert<Morvane::Noctilo::Alerts::AlertTimePick>(r, true)->timePickView = view;
        });
}

// The custom-location alert with its eight drums.
void RegisterLocationPickAlert() {
    using Morvane::Interface::DrumLocationPicker;
    using Morvane::Interface::Alerts::TextDrum;
    Engine::Template::RegisterBuilder(
        std::string(AlertManager::kTemplateFolder) + AlertController::kLocationPickTemplate,
        [](Engine::SceneObject& r) {
            auto* node = Engine::SceneObject::Create("LocationPicker", &r);
            auto* picker = node->AddComponent<DrumLocationPicker>();
            picker->forcedScale = 1;
            picker->DesignSize = {300, 120};
            // Goes over the addresses of the picker's eight fields, so that one loop body can
            // create each drum and store it in its field.
            for (auto** slot : {&picker->LatDeg, &picker->LatMin, &picker->LatSec, &picker->LatNS, &picker->LongDeg,
                                &picker->LongMin, &picker->LongSec, &picker->LongWE}) {
                auto* d = Engine::SceneObject::Create("drum", node)->AddComponent<TextDrum>();
                d->forcedScale = 1;
                d->DesignSize = {30, 120};
                d->itemHeight = 20;
                d->fontSize = 14;
                *slot = d;
            }
            TestSupport::BuildAlert<Morvane::Noctilo::Alerts::AlertLocationPick>(r, true);
        });
}

} // namespace

// Both outcomes go through one completion. A refusal has to return the caller's own moment, so
// that the caller can carry on with a valid time.
TEST_F(AlertControllerTest, ATimePickRefusedBecauseAnAlertIsOpenStillAnswersWithTheCallersMoment) {
    RegisterTimePickAlert();
    // This Julian date is noon on 1 January 2000, which lies inside the limits passed below.
    const Morvane::Sky::SkyParams params(2451545.0, nullptr, Morvane::Astronomy::AstronomyTimeZoneInfo::Utc());
    std::vector<std::pair<std::string, double>> heard;
    auto completion = [&](const std::string& reply, const Morvane::Sky::SkyParams& p) {
        heard.emplace_back(reply, p.Jd);
    };
    controller->SharingError(nullptr);
    controller->SetTime(params, TestSupport::UtcDate(2000, 1, 1, 0, 0), TestSupport::UtcDate(2001, 1, 1, 0, 0),
                        Morvane::Noctilo::DrumMode::DateAndTime, completion);
    // No frame has run yet, so the refusal must be answered before SetTime returns.
    ASSERT_EQ(heard.size(), 1u) << "the refused request was dropped";
    EXPECT_EQ(heard[0].first, AlertManager::kRefused);
    EXPECT_DOUBLE_EQ(heard[0].second, params.Jd);
    Shown()->CloseImmediately();

    // Shown: the limits and the moment reach the alert, and OK answers through the completion once.
    controller->SetTime(params, TestSupport::UtcDate(2000, 1, 1, 0, 0), TestSupport::UtcDate(2001, 1, 1, 0, 0),
                        Morvane::Noctilo::DrumMode::Date, completion);
    auto picks = root->sceneObject()->GetComponentsInChildren<Morvane::Noctilo::Alerts::AlertTimePick>(true);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0]->type, "SetTime");
    // The refused request asked for DateAndTime, so finding Date shows that nothing of it was left
    // behind.
    EXPECT_EQ(picks[0]->Mode(), Morvane::Noctilo::DrumMode::Date);
    EXPECT_DOUBLE_EQ(picks[0]->JDTimePick().Jd, params.Jd);
    EXPECT_NE(picks[0]->Text(), "") << "the limits are spelled out";
    Press(picks[0]->buttonOk);
    // The answer may need some frames after the press. The loop stops once it is in, and gives up
    // after 120 frames so a lost reply fails the next check instead of hanging.
    for (int i = 0; i < 120 && heard.size() < 2; ++i) Frame();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, Alert::kButtonOk);
    EXPECT_DOUBLE_EQ(heard[1].second, params.Jd);
}

// The current place goes onto the degree, minute and second drums, and the answer is read back
// from them, so it is a new place at whole seconds, not the object that was supplied.
TEST_F(AlertControllerTest, TheLocationPickShowsTheCurrentPlaceOnTheDrumsAndHandsBackTheirPlace) {
    RegisterLocationPickAlert();
    TestSupport::Places places;
    places.current = std::make_shared<Morvane::LocationService::Location>(1, "Moscow", "Moscow", "Europe/Moscow", "RU",
                                                                          55.7558, 37.6173, 150.0);
    // Registered before the request, since the alert takes its starting place from this provider.
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ILocationProvider>(&places);
    std::vector<std::pair<std::string, Morvane::LocationService::LocationPtr>> heard;
    auto reply = [&](const std::string& r, Morvane::LocationService::LocationPtr l) { heard.emplace_back(r, l); };

    controller->SharingError(nullptr);
    controller->LocationPick(reply);
    ASSERT_EQ(heard.size(), 1u) << "the refused request was dropped";
    EXPECT_EQ(heard[0].first, AlertManager::kRefused);
    // Unlike a refused time pick, which returns the caller's moment, a refused location pick has
    // no place to give.
    EXPECT_EQ(heard[0].second, nullptr);
    Shown()->CloseImmediately();

    controller->LocationPick(reply);
    auto picks = root->sceneObject()->GetComponentsInChildren<Morvane::Noctilo::Alerts::AlertLocationPick>(true);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0]->type, "LocationPick");
    EXPECT_EQ(picks[0]->Title(), L("CUSTOM_LOCATION"));
    ASSERT_NE(picks[0]->locationPicker, nullptr);
    // Gives the drums time to settle on the current place before OK reads them.
    for (int i = 0; i < 60; ++i) Frame();
    Press(picks[0]->buttonOk);
    for (int i = 0; i < 120 && heard.size() < 2; ++i) Frame();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, Alert::kButtonOk);
    ASSERT_NE(heard[1].second, nullptr);
    // Fractions of a second are cut off, not rounded: 55.7558 is 55 degrees, 45 minutes and 20.88
    // seconds and comes back with 20. The longitude 37.6173 is 37 degrees, 37 minutes and 2.28
    // seconds and comes back with 2.
    EXPECT_NEAR(heard[1].second->Latitude, 55 + 45 / 60.0 + 20 / 3600.0, 1e-9) << "whole seconds from the drums";
    EXPECT_NEAR(heard[1].second->Longitude, 37 + 37 / 60.0 + 2 / 3600.0, 1e-9);
    // The name-bearing original had id 1 and altitude 150; the picked place has neither, only the
    // coordinates.
    EXPECT_EQ(heard[1].second->id, -1);
    EXPECT_EQ(heard[1].second->Altitude, 0);
    // The provider is a local variable, so it has to leave the registry before the test returns.
    Morvane::ServiceInitializer::UnregisterInstance<Morvane::Sky::ILocationProvider>(&places);
}
