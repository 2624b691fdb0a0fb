#include "app/Interface/MainScreenMenu.h"

#include "app/Interface/Alerts/ILocationAlertController.h"
#include "app/Interface/EmailSubscription/DI2EmailSubscriptionPanel.h"
#include "app/Interface/ExternalLaunchManager.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Menu/MenuPanel.h"
#include "app/Interface/MenuController/MenuController.h"
#include "app/Interface/PhotoView/PhotoView.h"
#include "app/Interface/SmartAim/SmartAimControl.h"
#include "app/Interface/Tutorial/TutorialView.h"
#include "app/Objects/Other/FlippedScreen.h"
#include "app/Objects/Selection/TelRad.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/FAQ/FAQProvider.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Sharing.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo {

MainScreenMenu::MainScreenMenu() : controller_(std::make_unique<Menu::MenuController>()) {
    // The questions page reads the downloaded tables, so fetch them before anyone can open it.
    FAQProvider::PrepareFAQ(FAQProvider::ProductFolder);
    auto& c = *controller_;
    // The sky reads the mode every frame; the controls over it keep the colours they were given.
    c.SetIsNightMode = [] {
        States::Save();
        if (auto* screen = InterfaceScript::Instance())
            Interface::UIUtils::ColorizeRecursively(screen->sceneObject(), [](const std::string& key) {
                return Interface::Styles::Instance().ColorByKey(key);
            });
    };
    c.SetTelRad = [](bool on) {
        States::isTelRad = on;
        States::Save();
        if (auto* screen = InterfaceScript::Instance(); screen && screen->_telRad) screen->_telRad->Activity(on);
    };
    c.SetSmartAim = [](bool on) {
        States::isSmartAim = on;
        States::Save();
        if (auto* screen = InterfaceScript::Instance(); screen && screen->_smartAimControl)
            screen->_smartAimControl->sceneObject()->SetActive(on);
    };
    // The overlay only mirrors while the sensor mode shows the camera picture; it is shown or hidden here.
    c.SetIsTelescopeMirrorModeOn = [](bool on) {
        if (auto* screen = InterfaceScript::Instance(); screen && screen->flippedScreen)
            screen->flippedScreen->sceneObject()->SetActive(on);
    };
    c.OpenShare = [] {
        if (auto* screen = InterfaceScript::Instance()) screen->ShowShareView();
    };
    // The screen leaves the sensor mode itself.
    c.OpenPhoto = [] { PhotoView::Open(); };
    // The sharing service adds the device description and the support address.
    c.SendFeedback = [](const std::optional<std::string>& message) {
        Sharing::Instance().SendFeedback("", message.value_or(""), "");
    };
    // Saved when the slider stops, not at every step of a drag.
    c.SetMagnitude = [](float value) { States::magnitude = value; };
    c.OpenPlanetsPanel = [] {
        if (auto* screen = InterfaceScript::Instance()) screen->OpenPlanetsPanel(std::nullopt);
    };
    c.OpenNXKVideos = [] {
        if (auto* screen = InterfaceScript::Instance()) screen->OpenNXKVideos();
    };
    c.OpenCalendar = [](const std::optional<std::string>& id, bool externalLaunch) {
        if (InterfaceScript::Panels().OpenCalendar) InterfaceScript::Panels().OpenCalendar(id, externalLaunch);
    };
    c.OpenNewsFeed = [](const std::optional<std::string>& id, bool externalLaunch) {
        if (InterfaceScript::Panels().OpenNewsFeed) InterfaceScript::Panels().OpenNewsFeed(id, externalLaunch);
    };
    c.OpenInfographicsFeed = [](const std::optional<std::string>& id) {
        if (InterfaceScript::Panels().OpenInfographics) InterfaceScript::Panels().OpenInfographics(id);
    };
    c.OpenQuizFeed = [](const std::optional<std::string>& id, bool externalLaunch) {
        auto& open = InterfaceScript::Panels().OpenQuizFeed;
        if (!open) return;
        const QuizToOpenInfo quiz{id.value_or(""), QuizToOpenInfo::QuizStage::Start};
        open(id ? &quiz : nullptr, externalLaunch);
    };
    c.OpenVuvOved = [] {
        if (InterfaceScript::Panels().OpenVuvOved) InterfaceScript::Panels().OpenVuvOved(false);
    };
    c.OpenDovUzevava = [] {
        if (InterfaceScript::Panels().OpenDovUzevava) InterfaceScript::Panels().OpenDovUzevava();
    };
    c.OpenTutorial = [] { TutorialView::Open(); };
    c.OpenEmailSubscription = [] { DI2EmailSubscriptionPanel::Open(States::StatesProvider().get()); };
    InterfaceScript::Panels().OpenMenu = [this] { Open(); };
}

MainScreenMenu::~MainScreenMenu() { InterfaceScript::Panels().OpenMenu = nullptr; }

namespace {

// The menu's request for a place of the user's own: the location alert's drums, accepted with OK.
void LocationPickRequest(Menu::MenuPanelState::LocationPickAnswer answer) {
    auto* alerts = ServiceInitializer::Instance<Alerts::ILocationAlertController>();
    if (!alerts) {
        if (answer) answer(false, nullptr);
        return;
    }
    alerts->LocationPick([answer](const std::string& button, LocationService::LocationPtr picked) {
        if (answer) answer(button == Interface::Alerts::Alert::kButtonOk, std::move(picked));
    });
}

} // namespace

void MainScreenMenu::Open() { Menu::MenuPanel::OpenMenu(controller_.get(), LocationPickRequest); }

} // namespace Morvane::Noctilo
