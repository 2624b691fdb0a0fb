// The small first-run screens without the app: the terms' answers, the greeting
// styles per language and the loading screen that shows them, the star-rating
// row and the newsletter form's block.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Interface/EmailSubscription/DI2EmailSubscriptionView.h"
#include "app/Interface/Intro/GreetingScreen.h"
#include "app/Interface/Privacy/PrivacyList.h"
#include "app/Interface/Privacy/PrivacyView.h"
#include "app/Interface/RateView.h"
#include "app/LoadingScreen/LoadingControl.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/States.h"
#include "common/AssetLocations.h"
#include "common/Identifiers/ProductNameIdentifier.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Utils/Singleton.h"
#include "platform/Core/Application.h"
#include "platform/Rendering/Camera.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Template.h"
#include "platform/Storage/KeyValueStore.h"
#include "tests/app/Interface/Menu/ShippedStyles.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/LogCapture.h"
#include "tests/support/TestHome.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Interface::Control;
using Morvane::Noctilo::GreetingScreen;
using Morvane::Noctilo::GreetingScreenType;
using Morvane::Noctilo::PrivacyView;
using Morvane::Noctilo::RateView;

// Gives each test a private home directory, freshly reset app state and a 360 x 640 screen, then
// drives one first-run view at a time without loading the app's scene. Tests write their own JSON
// with WriteAsset or point at the shipped one, open or create a view under root_, run frames, and
// read back the view, the stored settings and the log. Much of the state touched is process-wide
// (environment variables, singletons, static states), so the constructor sets it up and the
// destructor undoes it.
class FirstRunScreens : public TestSupport::InterfaceTest {
protected:
    // The directory name joins the process id and the test name, so test processes running side by
    // side do not share files. Anything left there under the same name is deleted first. The
    // environment variables are set before the stores and resources are reset, and root_ is made
    // last, once types, styles and screen size are in place.
    FirstRunScreens() {
        home_ = fs::temp_directory_path() / ("noctilo-first-run-screens-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_ / "assets");
        setenv("NOCTILO_HOME", home_.c_str(), 1);
        Engine::KeyValueStore::CloseAll();
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Morvane::Noctilo::NoctiloTypes::Register();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        TestSupport::RestoreShippedStyles();
        Morvane::Noctilo::States::ResetForTests();
        Engine::Application::ResetForTests();
        GreetingScreen::ResetForTests();
        Engine::Screen::SetSize(360, 640);
        root_ = Root();
    }
    // The player goes first, while the singletons, states and resources it may use still exist.
    // The home directory is deleted last, after the stores are closed and the process home is
    // restored, so nothing is left pointing into a removed directory.
    ~FirstRunScreens() override {
        player.reset();
        GreetingScreen::ResetForTests();
        Morvane::AssetLocations::SetStreamingAssetsPath("");
        Morvane::Dispatcher::ResetForTests();
        Morvane::ResetAllSingletonsForTests();
        Morvane::Noctilo::States::ResetForTests();
        Engine::Application::ResetForTests();
        Engine::KeyValueStore::CloseAll();
        TestSupport::RestoreProcessHome();
        unsetenv("NOCTILO_RESOURCES");
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
        fs::remove_all(home_);
    }
    // Runs 30 frames after opening so that the terms have finished opening; callers check IsOpened
    // and press buttons straight away. The result may be null, which callers assert against.
    PrivacyView* OpenTerms() {
        auto* view = PrivacyView::Open(root_->sceneObject());
        for (int i = 0; i < 30; ++i) Frame();
        return view;
    }
    // Replaces the whole file if it exists. The stream is a temporary that ends with its
    // statement, so the text is flushed and closed before anything can read it. The streaming
    // assets path points at the test's own directory from the first call on.
    void WriteAsset(const std::string& name, const std::string& text) {
        std::ofstream(home_ / "assets" / name) << text;
        Morvane::AssetLocations::SetStreamingAssetsPath((home_ / "assets").string());
    }

    fs::path home_;
    // The parent under which the tests hang their views; a plain pointer that this class never
    // deletes.
    Morvane::Noctilo::BaseInterfaceScript* root_ = nullptr;
};

TEST_F(FirstRunScreens, AgreeingStoresTheAnswerAndClosesTheTerms) {
    auto* view = OpenTerms();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsOpened());
    ASSERT_NE(view->listControl, nullptr);
    EXPECT_EQ(view->listControl->texts.size(), 3u) << "the paragraphs of the shipped terms page";
    // rfind with start position 0 can match only at the beginning, so this checks the prefix and
    // ignores the rest of the paragraph.
    EXPECT_EQ(view->listControl->texts[0].rfind("Noctilo keeps", 0), 0u) << "localized, not the tag";
    bool accepted = false;
    view->OnAccepted = [&] { accepted = true; };
    view->OnBackButtonPressed();
    EXPECT_FALSE(Engine::Application::isQuitRequested()) << "the back key leaves the terms open";
    view->OnButtonClicked(view->agreeButton.get());
    // Closing takes frames as opening does; without them the search for a PrivacyView below could
    // still find the one being closed.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(Morvane::Noctilo::States::isPrivacyAccepted);
    // The line above reads the state in memory, this one the preference store, so an answer that
    // was never written would fail here.
    EXPECT_TRUE(Morvane::PlayerPrefsEx::GetBool("PrivacyAccepted")) << "saved";
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Engine::SceneObject::FindObjectOfType<PrivacyView>(), nullptr) << "gone once closed";
    EXPECT_FALSE(Engine::Application::isQuitRequested());
}

TEST_F(FirstRunScreens, RefusingQuitsAndStoresNothing) {
    auto* view = OpenTerms();
    ASSERT_NE(view, nullptr);
    view->OnButtonClicked(view->refuseButton.get());
    EXPECT_TRUE(Engine::Application::isQuitRequested());
    EXPECT_FALSE(Morvane::Noctilo::States::isPrivacyAccepted);
    // The explicit default makes a missing key read as false, which is the expected case after a
    // refusal.
    EXPECT_FALSE(Morvane::PlayerPrefsEx::GetBool("PrivacyAccepted", false));
}

TEST_F(FirstRunScreens, UnreadableTermsLeaveAnEmptyListAndAnErrorLine) {
    // Three different failures: JSON that is cut off, valid JSON without the expected key, and the
    // right key whose items is a number instead of a list. Each must give an empty list and
    // exactly one error line.
    const std::vector<std::string> broken = {"{", R"({"other": []})", R"({"利用規約": [{"items": 3}]})"};
    for (const auto& text : broken) {
        WriteAsset("menu.json", text);
        // A new capture for each text keeps the count at 1 per case instead of adding up over the
        // loop.
        TestSupport::LogCapture logs;
        PrivacyView view;
        EXPECT_TRUE(view.LoadItems().empty()) << text;
        EXPECT_EQ(logs.CountStartingWith("PrivacyView.LoadItems: can't parse items "), 1u) << text;
    }
    WriteAsset("menu.json", R"({"利用規約": [{"items": [{"text": "Terms1"}, {"text": 5}, "x"]}]})");
    PrivacyView view;
    // A bad entry keeps its place instead of being dropped: the number 5 and the bare string "x"
    // each become an empty text, so three entries still give three results.
    EXPECT_EQ(view.LoadItems(), (std::vector<std::string>{"Terms1", "", ""})) << "a text that is no string is empty";
}

// In the file 0 selects Background and 2 selects Blur; a language without an entry gets Picture,
// as does every language when the file cannot be used.
TEST_F(FirstRunScreens, TheGreetingFileGivesAStylePerLanguageAndPictureOtherwise) {
    WriteAsset("greeting_screen.json", R"({"en": 0, "de": 2})");
    EXPECT_EQ(GreetingScreen::TypeFor("en"), GreetingScreenType::Background);
    EXPECT_EQ(GreetingScreen::TypeFor("de"), GreetingScreenType::Blur);
    EXPECT_EQ(GreetingScreen::TypeFor("fr"), GreetingScreenType::Picture);
    struct Case {
        std::string text, line;
    };
    // The first two texts fail as a file, being an array and a cut-off object. The last two load
    // as an object but hold a value that is no valid style, a string and the number 7, and so log
    // a different line.
    const std::vector<Case> broken = {{"[1, 2]", "File can not be loaded: "},
                                      {"{", "File can not be loaded: "},
                                      {R"({"en": "zero"})", "GreetingScreen.ReadConfig: "},
                                      {R"({"en": 7})", "GreetingScreen.ReadConfig: "}};
    for (const auto& c : broken) {
        // The good file read above has been stored. Without this reset TypeFor("en") would still
        // answer Background from it and the broken text would not be read.
        GreetingScreen::ResetForTests();
        WriteAsset("greeting_screen.json", c.text);
        TestSupport::LogCapture logs;
        EXPECT_EQ(GreetingScreen::TypeFor("en"), GreetingScreenType::Picture) << c.text;
        EXPECT_EQ(logs.CountStartingWith(c.line), 1u) << c.text;
        EXPECT_FALSE(GreetingScreen::Config().has_value()) << "nothing stored";
    }
    GreetingScreen::ResetForTests();
    fs::remove(home_ / "assets" / "greeting_screen.json");
    TestSupport::LogCapture logs;
    EXPECT_EQ(GreetingScreen::TypeFor("ar"), GreetingScreenType::Picture);
    EXPECT_EQ(logs.CountStartingWith("File not found: "), 1u);
    // Read again after a failure: a file that appears is taken.
    WriteAsset("greeting_screen.json", R"({"ar": 0})");
    EXPECT_EQ(GreetingScreen::TypeFor("ar"), GreetingScreenType::Background);
}

TEST_F(FirstRunScreens, TheShippedGreetingFileGivesTheProductNameAsTextWhereTheLetteringLacksTheScript) {
    // Reads the file in the source tree, not a copy in the test's home, so editing the shipped
    // greeting styles can change this result.
    Morvane::AssetLocations::SetStreamingAssetsPath(NOCTILO_SOURCE_DIR "/resources/StreamingAssets");
    EXPECT_EQ(GreetingScreen::TypeFor("ar"), GreetingScreenType::Background);
    EXPECT_EQ(GreetingScreen::TypeFor("ja"), GreetingScreenType::Background);
    EXPECT_EQ(GreetingScreen::TypeFor("en"), GreetingScreenType::Picture);
}

// The loading screen asks the greeting style of the active language: the lettered
// splash, its background with the product name as text, or the blurred splash,
// each covering the screen without stretching.
TEST_F(FirstRunScreens, TheLoadingScreenGreetsInTheStyleItsLanguageIsGiven) {
    using Morvane::Noctilo::LoadingControl;
    // English is left out on purpose, so it takes the Picture style by default while the other two
    // are given theirs.
    WriteAsset("greeting_screen.json", R"({"ar": 0, "de": 2})");
    Morvane::Localization::SetSupportedLanguagesProvider([] {
        return std::optional<std::vector<std::string>>({"en", "ar", "de"});
    });
    struct Case {
        const char* language;
        const char* picture;
        bool nameAsText;
    };
    const Case cases[] = {{"en", LoadingControl::kPicturePath, false},
                          {"ar", LoadingControl::kBackgroundPath, true},
                          {"de", LoadingControl::kBlurPath, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is chosen before the control is created and shown, since the splash depends
        // on it.
        Morvane::Localization::activeLanguage(c.language);
        TestSupport::LogCapture logs;
        auto* node = Engine::SceneObject::Create("LoadingScreen");
        auto* camera = node->AddComponent<Engine::Camera>();
        auto* control = node->AddComponent<LoadingControl>();
        control->loadingCamera = camera;
        int shown = 0;
        // The callback holds a reference to a local of this loop pass. The node is destroyed
        // immediately at the end of the pass, before that local goes away.
        control->Show([&] { ++shown; });
        Frame();
        EXPECT_EQ(shown, 1) << "loading starts once the screen is up";
        EXPECT_EQ(control->SplashPath(), c.picture);
        ASSERT_NE(control->splashImage, nullptr);
        EXPECT_TRUE(control->splashImage->sceneObject()->activeSelf()) << "the generated picture was found";
        EXPECT_EQ(logs.CountStartingWith("LoadingControl: no splash picture"), 0u);
        // The square splash covers the 360 x 640 screen: 640 high, cropped at the sides.
        const Engine::Vector2 size = control->splashImage->get_size(false);
        // Covering needs the larger side: 640 high makes the square 640 wide, so 640 - 360 = 280
        // of its width lies outside the screen.
        EXPECT_NEAR(size.x, 640, 0.5);
        EXPECT_NEAR(size.y, 640, 0.5);
        ASSERT_NE(control->message, nullptr);
        // The text control exists and holds the product name in every style; only its active flag
        // tells whether it is seen.
        EXPECT_EQ(control->message->sceneObject()->activeSelf(), c.nameAsText);
        EXPECT_EQ(control->message->Text(), Morvane::ProductNameIdentifier::ProductNameInApp());
        Engine::Object::DestroyImmediate(node);
    }
    // The fixture's destructor does not touch the localization, so the test itself undoes the
    // language and the provider it set.
    Morvane::Localization::ResetForTests();
}

class RateRow : public FirstRunScreens {
protected:
    // Builds the row by hand from a 150 wide star box and a 100 wide button. The row is anchored
    // to both sides of its parent, so parentWidth decides whether they fit side by side. The row
    // is activated only after its stars, box and button are assigned, and three frames then let
    // the layout settle before a test reads positions.
    RateView* MakeRow(float parentWidth) {
        auto* parent = Make("Parent", root_->sceneObject(), {parentWidth, 100});
        auto* row = Make<RateView>("Rate", parent->sceneObject(), {0, 0}, true);
        row->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* box = Make("Stars", row->sceneObject(), {150, 30});
        row->starsBox = box;
        for (int i = 0; i < 5; ++i) {
            auto* star = Make<Morvane::Interface::CheckBox>("Star" + std::to_string(i), box->sceneObject(), {30, 30});
            row->stars.push_back(star);
        }
        row->submit = Make<Morvane::Interface::Button>("Submit", row->sceneObject(), {100, 40});
        // The gap between stars and button that the layout test counts on: 150 + 12 + 100 = 262.
        row->submit->BorderMin.x = 12;
        row->sceneObject()->SetActive(true);
        alerts_ = Engine::SceneObject::Create("Alerts")->AddComponent<Morvane::Interface::Alerts::AlertManager>();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Interface::Alerts::AlertManager>(alerts_);
        for (int i = 0; i < 3; ++i) Frame();
        return row;
    }
    // Points to the manager made by the latest MakeRow call; a test that builds two rows makes two
    // managers.
    Morvane::Interface::Alerts::AlertManager* alerts_ = nullptr;
};

TEST_F(RateRow, TheClickedStarAndThoseBeforeItLightAndTheLastLitOneIsTheRating) {
    auto* row = MakeRow(400);
    EXPECT_EQ(row->Rating(), 5) << "all stars lit at first";
    int submitted = 0;
    row->OnSubmit.Subscribe([&] { ++submitted; });
    TestSupport::LogCapture logs;
    // The stars count from index 0, so clicking stars[2] lights three of them and gives a rating
    // of 3; stars[0] later gives 1.
    row->ChangeStarsState(row->stars[2].get());
    EXPECT_TRUE(row->stars[2]->GetOn());
    EXPECT_FALSE(row->stars[3]->GetOn());
    EXPECT_FALSE(row->stars[4]->GetOn());
    row->Submit();
    row->ChangeStarsState(row->stars[0].get());
    row->Submit();
    // Closing without submitting logs a rating of 0 but does not raise OnSubmit, which is why
    // three ratings are logged for two submissions.
    row->Close();
    EXPECT_EQ(submitted, 2);
    const auto lines = logs.Messages();
    std::vector<std::string> ratings;
    for (const auto& line : lines)
        if (line.rfind("RateResultWithValue: ", 0) == 0) ratings.push_back(line.substr(21));
    EXPECT_EQ(ratings, (std::vector<std::string>{"3", "1", "0"}));
    // The stars are put out directly rather than by a click, to reach the state in which there is
    // no rating to submit.
    for (auto& star : row->stars) star->SetOn(false);
    row->Submit();
    EXPECT_EQ(submitted, 2) << "no star lit: nothing happens";
}

TEST_F(RateRow, StarsAndButtonShareARowWhenTheyFitAndStandInTwoWhenNarrow) {
    auto* wide = MakeRow(400);
    EXPECT_FALSE(wide->IsTwoRows());
    // 150 + 12 + 100 = 262 in 400: the row starts 69 in.
    EXPECT_FLOAT_EQ(wide->starsBox->BorderMin.x, 69);
    EXPECT_FLOAT_EQ(wide->submit->BorderMin.x, 69 + 150 + 12);
    // In 200 the needed 262 does not fit, so each part is centred alone: (200 - 150) / 2 = 25 for
    // the stars and (200 - 100) / 2 = 50 for the button.
    auto* narrow = MakeRow(200);
    EXPECT_TRUE(narrow->IsTwoRows());
    EXPECT_FLOAT_EQ(narrow->starsBox->BorderMin.x, 25) << "each centred on its own";
    EXPECT_FLOAT_EQ(narrow->submit->BorderMin.x, 50);
    // y grows upwards here, so the higher part has the larger value.
    EXPECT_GT(narrow->starsBox->get_position().y, narrow->submit->get_position().y) << "stars above the button";
}

TEST_F(FirstRunScreens, TheNewsletterBlockKeepsWithinItsWidthLimits) {
    struct Case {
        int w, h;
        float border, buttons;
    };
    // Portrait limits 280..400 with no head offset; landscape 320..480 with 8. A new border is the
    // toolkit's even size of half the spare width (100 -> 102, 80 -> 82, -10 -> -8).
    const std::vector<Case> cases = {{360, 640, 0, 24}, {600, 800, 102, 24}, {260, 600, -8, 24}, {640, 360, 82, 24},
                                     {324, 300, 4, 8},  {500, 300, 12, 24},  {400, 300, 8, 24}};
    for (const auto& c : cases) {
        Engine::Screen::SetSize(c.w, c.h);
        auto* view = Morvane::Noctilo::DI2EmailSubscriptionView::Create(root_->sceneObject());
        // Fixes the scale at 1, so the widths in the table compare directly with the limits
        // whatever the screen size.
        view->forcedScale = 1;
        view->CustomLayout();
        EXPECT_FLOAT_EQ(view->HeadBorder(), c.border) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(view->_buttons->BorderMin.y, c.buttons) << c.w << "x" << c.h;
        // Destroyed at once, so that no view laid out for one screen size remains when the next
        // size is set.
        Engine::Object::DestroyImmediate(view->sceneObject());
    }
}

} // namespace
