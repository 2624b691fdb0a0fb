// The shipped app off screen from a fresh data folder: the terms, the intro's
// two pages and the whole first-run script (a place chosen in the list, the
// notification question put off, then a restart with no intro), drawn against
// committed pictures.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Interface/FirstLaunch.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Intro/FirstRunScreens.h"
#include "app/Interface/Intro/IntroParallaxAnimatorNew.h"
#include "app/Interface/Intro/IntroParallaxNew.h"
#include "app/Interface/Intro/IntroParallaxPageLocation.h"
#include "app/Interface/Intro/IntroParallaxPageNotification.h"
#include "app/Interface/Location/LocationList.h"
#include "app/Interface/Location/LocationListPanel.h"
#include "app/Interface/Privacy/PrivacyList.h"
#include "app/Interface/Privacy/PrivacyView.h"
#include "app/Interface/Tutorial/TutorialSlideView.h"
#include "app/Interface/Tutorial/TutorialView.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Services/Ads/AdNetworks.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Random.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/ILocationProvider.h"
#include "sky/LocationProvider.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Noctilo::IntroPage;
using Morvane::Noctilo::IntroParallaxNew;
using Morvane::Noctilo::PrivacyView;
using Morvane::Noctilo::Menu::LocationListPanel;

constexpr int kWidth = 360, kHeight = 640;

class FirstRun : public AppTestSupport::InProcessAppTest {
protected:
    FirstRun()
        : InProcessAppTest("noctilo-first-run-" +
                           std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                           std::to_string(getpid())) {
        // A fresh install: neither the terms nor the intro answered yet.
        Morvane::PlayerPrefsEx::SetBool("PrivacyAccepted", false);
        Morvane::PlayerPrefsEx::SetBool("ShowTutorialRED", true);
        Morvane::PlayerPrefsEx::Save();
        Morvane::Service::Ads::AdNetworks::ResetForTests();
        // The star fields are placed at random: the same stars at every run.
        Engine::Random::InitState(54);
        Morvane::Noctilo::FirstRunScreens::Install();
    }
    ~FirstRun() override { Morvane::Noctilo::FirstRunScreens::Uninstall(); }
    // A place chosen at an earlier start, so that the intro opens on its notification page.
    static void PresetPlace() {
        using Morvane::Sky::LocationProvider;
        Morvane::PlayerPrefsEx::SetInt(LocationProvider::LocationTypeKey, 1);
        Morvane::PlayerPrefsEx::SetFloat(LocationProvider::LocationLatitudeKey, 48.85f);
        Morvane::PlayerPrefsEx::SetFloat(LocationProvider::LocationLongitudeKey, 2.35f);
        Morvane::PlayerPrefsEx::SetString(LocationProvider::LocationTimeZoneKey, "Europe/Paris");
        Morvane::PlayerPrefsEx::Save();
    }
    void Run(int frames, const std::string& picture, const std::function<void(int)>& step) {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("FirstRunScript");
        Engine::Object::DontDestroyOnLoad(node);
        node->AddComponent<AppTestSupport::FrameScript>()->step = step;
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, frames, picture)));
        player.Quit();
    }
    // What the process keeps between two starts of the app goes, as at a real restart; the stored data stays.
    void Restart() {
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::Interface::HardwareInputManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ResetAllSingletonsForTests();
        Morvane::Noctilo::States::ResetForTests();
        Engine::Application::ResetForTests();
        Engine::KeyValueStore::CloseAll();
        Engine::Template::ClearCache();
        Morvane::Noctilo::NoctiloTypes::Register();
        Morvane::Service::Ads::AdNetworks::ResetForTests();
        Morvane::Noctilo::FirstRunScreens::Install();
    }
    static PrivacyView* Terms() { return Engine::SceneObject::FindObjectOfType<PrivacyView>(); }
    static IntroParallaxNew* Intro() { return Engine::SceneObject::FindObjectOfType<IntroParallaxNew>(); }
    static void Press(Morvane::Interface::Button* button) {
        if (button) button->OnButtonClick.Raise(button);
    }
    fs::path Reference(const std::string& name) const {
        return fs::path(NOCTILO_SOURCE_DIR) / "tests/fixtures/interface/intro" / name;
    }
};

} // namespace

TEST_F(FirstRun, TheTermsComeFirstWithTheirParagraphsAndTwoButtons) {
    int shownAt = 0;
    std::size_t paragraphs = 0;
    Run(90, "terms.png", [&](int frame) {
        auto* terms = Terms();
        if (!shownAt && terms && terms->IsOpened()) shownAt = frame;
        if (terms && terms->listControl) paragraphs = terms->listControl->texts.size();
    });
    ASSERT_GT(shownAt, 0) << "the terms never opened";
    EXPECT_EQ(paragraphs, 3u);
    EXPECT_FALSE(Morvane::Noctilo::States::isPrivacyAccepted);
    EXPECT_EQ(Intro(), nullptr) << "the intro waits for the terms";
    AppTestSupport::ExpectLooksLike(home_ / "terms.png", Reference("terms.png"));
}

TEST_F(FirstRun, AgreeingOpensTheIntroOnItsLocationPage) {
    int agreedAt = 0, introAt = 0;
    IntroPage page = IntroPage::None;
    Run(150, "intro-location.png", [&](int frame) {
        auto* terms = Terms();
        if (!agreedAt && terms && terms->IsOpened()) {
            terms->OnButtonClicked(terms->agreeButton.get());
            agreedAt = frame;
        }
        if (auto* intro = Intro(); intro && intro->IsOpened()) {
            if (!introAt) introAt = frame;
            page = intro->_nextPage;
        }
    });
    ASSERT_GT(agreedAt, 0);
    ASSERT_GT(introAt, 0) << "the intro never opened";
    EXPECT_EQ(page, IntroPage::Location);
    EXPECT_TRUE(Morvane::PlayerPrefsEx::GetBool("PrivacyAccepted")) << "stored on agreement";
    AppTestSupport::ExpectLooksLike(home_ / "intro-location.png", Reference("intro-location.png"));
}

TEST_F(FirstRun, WithAPlaceKnownTheIntroAsksOnlyAboutNotifications) {
    PresetPlace();
    Morvane::PlayerPrefsEx::SetBool("PrivacyAccepted", true);
    Morvane::PlayerPrefsEx::Save();
    IntroPage page = IntroPage::None;
    bool buttons = false;
    Run(150, "intro-notification.png", [&](int) {
        if (auto* intro = Intro(); intro && intro->IsOpened()) {
            page = intro->_nextPage;
            buttons = intro->_pageNotification && intro->_pageNotification->_secondButton &&
                      intro->_pageNotification->_secondButton->MouseControl();
        }
    });
    EXPECT_EQ(page, IntroPage::Notification);
    EXPECT_TRUE(buttons) << "the page's buttons take touches once it is in place";
    AppTestSupport::ExpectLooksLike(home_ / "intro-notification.png", Reference("intro-notification.png"));
}

// The whole first run as a user goes through it: terms, "Choose a place", the start of
// Sydney's name typed in the list, Sydney picked, back on the intro, "Later", the fade.
TEST_F(FirstRun, AScriptedFirstRunEndsOnTheSkyAtTheChosenPlaceWithTheFlagClear) {
    int agreedAt = 0, chooseAt = 0, typedAt = 0, pickedAt = 0, laterAt = 0;
    std::string picked;
    IntroPage afterList = IntroPage::None;
    bool introUnderList = false;
    Engine::Ref<IntroParallaxNew> chosenFrom;
    Run(430, "first-run-end.png", [&](int frame) {
        auto* terms = Terms();
        if (!agreedAt && terms && terms->IsOpened()) {
            terms->OnButtonClicked(terms->agreeButton.get());
            agreedAt = frame;
        }
        auto* intro = Intro();
        auto* list = Engine::SceneObject::FindObjectOfType<LocationListPanel>();
        if (!chooseAt && intro && intro->IsOpened() && intro->_pageLocation && intro->_pageLocation->_secondButton &&
            intro->_pageLocation->_secondButton->MouseControl()) {
            Press(intro->_pageLocation->_secondButton.get());
            chosenFrom = intro;
            chooseAt = frame;
        }
        if (chooseAt && !typedAt && list && list->IsOpened() && list->SearchField()) {
            introUnderList = bool(chosenFrom);
            list->SearchField()->editString = "Sydn";
            typedAt = frame;
        }
        if (typedAt && !pickedAt && frame == typedAt + 10) {
            if (auto* row = dynamic_cast<Morvane::Interface::ListItem*>(list->List()->GetItem(0, 0))) {
                picked = row->Title();
                row->OnButtonClick.Raise(row);
                pickedAt = frame;
            }
        }
        if (pickedAt && frame == pickedAt + 5 && list && list->IsOpened()) list->OnBackButtonPressed();
        if (pickedAt && !laterAt && intro && intro == chosenFrom.get() && intro->IsOpened() &&
            intro->_nextPage == IntroPage::Notification && intro->_pageNotification->_secondButton->MouseControl()) {
            afterList = intro->_nextPage;
            Press(intro->_pageNotification->_secondButton.get());
            laterAt = frame;
        }
    });
    SCOPED_TRACE("frames " + std::to_string(agreedAt) + " " + std::to_string(chooseAt) + " " + std::to_string(typedAt) +
                 " " + std::to_string(pickedAt) + " " + std::to_string(laterAt));
    ASSERT_GT(agreedAt, 0) << "no terms";
    ASSERT_GT(chooseAt, 0) << "no location page";
    ASSERT_GT(typedAt, 0) << "no location list";
    EXPECT_TRUE(introUnderList) << "the intro stays on the stack under the list and comes back";
    EXPECT_EQ(picked, "Sydney");
    EXPECT_EQ(afterList, IntroPage::Notification);
    ASSERT_GT(laterAt, 0) << "the notification page never came";
    EXPECT_EQ(Intro() == nullptr || !Intro()->IsOpened(), true) << "the intro closed";
    EXPECT_FALSE(Morvane::Noctilo::States::shouldShowTutorial);
    EXPECT_FALSE(Morvane::PlayerPrefsEx::GetBool("ShowTutorialRED", true)) << "the cleared flag is stored";
    EXPECT_TRUE(Morvane::Service::Ads::AdNetworks::HasStarted()) << "the ad networks start after the intro";
    if (auto* places = Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>()) {
        ASSERT_NE(places->CurrentLocation(), nullptr);
        EXPECT_NEAR(places->CurrentLocation()->Latitude, -33.87, 0.1);
        EXPECT_EQ(places->TimeZone().Id(), "Australia/Sydney");
    }

    // A later start in the same home goes straight to the sky over Sydney: no terms, no intro.
    Restart();
    bool termsAgain = false, introAgain = false, skyUp = false;
    double latitude = 0;
    Run(30, "first-run-restart.png", [&](int) {
        termsAgain = termsAgain || (Terms() && Terms()->IsOpened());
        introAgain = introAgain || (Intro() && Intro()->IsOpened());
        skyUp = skyUp || Morvane::Noctilo::InterfaceScript::Instance() != nullptr;
        if (auto* places = Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>())
            if (auto place = places->CurrentLocation()) latitude = place->Latitude;
    });
    EXPECT_TRUE(skyUp);
    EXPECT_FALSE(termsAgain) << "the terms were answered";
    EXPECT_FALSE(introAgain) << "the intro was through";
    EXPECT_NEAR(latitude, -33.87, 0.1) << "the chosen place is kept";
}

TEST_F(FirstRun, TheTutorialOpensOnItsFirstSlideWithDotsAndSkip) {
    Morvane::Noctilo::FirstLaunch::SkipIntro();
    int openedAt = 0;
    int slides = 0;
    std::string caption;
    Run(100, "tutorial.png", [&](int frame) {
        if (!openedAt && frame > 30 && Morvane::Noctilo::InterfaceScript::Panels().OpenMenu) {
            Morvane::Noctilo::TutorialView::Open();
            openedAt = frame;
        }
        if (auto* view = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::TutorialView>()) {
            slides = view->slideView ? view->slideView->ItemCount() : 0;
            caption = view->SkipCaption();
        }
    });
    ASSERT_GT(openedAt, 0);
    EXPECT_GE(slides, 5) << "the shipped slides a desktop gets";
    EXPECT_EQ(caption, "Skip");
    AppTestSupport::ExpectLooksLike(home_ / "tutorial.png", Reference("tutorial.png"));
}

TEST_F(FirstRun, AllowingNotificationsPassesThePageThroughTheSystemsQuestion) {
    PresetPlace();
    Morvane::PlayerPrefsEx::SetBool("PrivacyAccepted", true);
    Morvane::PlayerPrefsEx::Save();
    int allowedAt = 0, endedAt = 0;
    Run(330, "allow.png", [&](int frame) {
        if (allowedAt && !endedAt && !Morvane::Noctilo::States::shouldShowTutorial) endedAt = frame;
        auto* intro = Intro();
        if (!intro || !intro->IsOpened()) return;
        auto& allow = intro->_pageNotification->_firstButton;
        if (!allowedAt && allow && allow->MouseControl()) {
            Press(allow.get());
            allowedAt = frame;
        }
    });
    ASSERT_GT(allowedAt, 0) << "the notification page never settled";
    EXPECT_GT(endedAt, allowedAt) << "the answer came back with the resume and the intro ended";
    EXPECT_TRUE(Intro() == nullptr || !Intro()->IsOpened());
}
