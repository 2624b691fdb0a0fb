// The shipped app off screen from a fresh data folder: the terms, the intro's
// two pages and the whole first-run script (a place chosen in the list, the
// notification question put off, then a restart with no intro), each picture
// measured where it shows the screen; the same run in a window, and in Arabic
// and Japanese.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"
#include "tests/app/Interface/SdlKeyEvent.h"
#include "tests/app/PictureMeasure.h"
#include "tests/app/WindowPicture.h"
#include "tests/app/WindowStepScript.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
#include "app/Interface/TimeMachine/TimePicker.h"
#include "app/Interface/Tutorial/TutorialSlideView.h"
#include "app/Interface/Tutorial/TutorialView.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "common/AndroidPermissions.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/Switcher.h"
#include "common/Interface/FontScripts/RightToLeftText.h"
#include "common/Localization/Localization.h"
#include "common/Services/Ads/AdNetworks.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "math/Vector3D.h"
#include "platform/Core/Random.h"
#include "platform/Core/Screen.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"
#include "platform/Text/Utf16.h"
#include "sky/ILocationProvider.h"
#include "sky/LocationProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/TimeProvider.h"

namespace {

namespace fs = std::filesystem;
using AppTestSupport::Brighter;
using AppTestSupport::CountPixels;
using AppTestSupport::Near;
using AppTestSupport::Picture;
using AppTestSupport::PictureBox;
using AppTestSupport::PixelBounds;
using Morvane::Noctilo::IntroPage;
using Morvane::Noctilo::IntroParallaxNew;
using Morvane::Noctilo::PrivacyView;
using Morvane::Noctilo::Menu::LocationListPanel;

// The rectangles measured below are absolute pixels of a 360 by 640 picture, so a change here
// means measuring them again. Only the two window tests build on other sizes, and they work from
// the current screen size or from these constants.
constexpr int kWidth = 360, kHeight = 640;

// The intro's and tutorial's button fill, the generated mountains' two ridges.
const AppTestSupport::Rgb kButtonFill{69, 88, 70}, kFrontHills{8, 10, 22}, kBackHills{22, 28, 52};
// The tutorial pictures' night panel and their drawings' accent.
const AppTestSupport::Rgb kSlidePanel{16, 24, 56}, kSlideAccent{110, 160, 255};

// Integer halves round down: edges 27 and 332 give 359 / 2 = 179, one pixel left of the true
// middle. The callers compare with a tolerance of at least 2, so that rounding does not matter.
int CentreX(const PictureBox& box) { return (box.left + box.right) / 2; }

// Light text centred across the picture between rows top and bottom.
void ExpectCentredText(const Picture& p, int top, int bottom, const char* what) {
    // The bounds take in every light pixel of the band, so the rows must be chosen to hold nothing
    // light but the text. A stray light pixel at one side would widen the box and move its centre.
    // The width check comes first, to tell missing text from text that is out of place.
    const PictureBox text = PixelBounds(p, {0, top, kWidth, bottom}, Brighter(200));
    EXPECT_GT(text.right - text.left, 40) << what << ": no text between rows " << top << " and " << bottom;
    EXPECT_NEAR(CentreX(text), kWidth / 2, 8) << what;
}

// The intro's two buttons: filled bars one above the other, centred, with light captions.
void ExpectTwoIntroButtons(const Picture& p) {
    // The two buttons share one fill colour, so each is looked for in its own band of 90 rows. A
    // single search over rows 340 to 520 would return one box around both.
    const PictureBox first = PixelBounds(p, {0, 340, kWidth, 430}, Near(kButtonFill, 4));
    const PictureBox second = PixelBounds(p, {0, 430, kWidth, 520}, Near(kButtonFill, 4));
    for (const PictureBox& b : {first, second}) {
        EXPECT_GT(b.right - b.left, kWidth / 2) << "a wide button";
        EXPECT_NEAR(CentreX(b), kWidth / 2, 3);
        // Five thin CJK characters in their own face light the fewest: about 70 pixels.
        EXPECT_GT(CountPixels(p, b, Brighter(200)), 50) << "a caption on the button";
    }
    // Compares the first button's bottom with the second's top, so two bars that touch or merge at
    // the border of the bands do not pass for two buttons.
    EXPECT_GT(second.top, first.bottom) << "apart, the second below the first";
}

// Base of the first-run tests. The constructor prepares the stored answers and the process-wide
// state, a test may then change the stored values, and Run starts the app on them. The order
// matters: a value stored after Run has begun may come too late for the choice of the first
// screen.
class FirstRun : public AppTestSupport::InProcessAppTest {
protected:
    // The name holds the test's name and the process id, so two tests, or two processes running
    // the same test at once, do not share one home and its stored answers.
    FirstRun()
        : InProcessAppTest("noctilo-first-run-" +
                           std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                           std::to_string(getpid())) {
        // A fresh install: neither the terms nor the intro answered yet.
        Morvane::PlayerPrefsEx::SetBool("PrivacyAccepted", false);
        // This is the flag that the end of the intro must clear. It is written as true here so
        // that a later false can only come from the run itself.
        Morvane::PlayerPrefsEx::SetBool("ShowTutorialRED", true);
        Morvane::PlayerPrefsEx::Save();
        // The started state of the ad networks belongs to the process, not to the stored data.
        // Without the reset an earlier test could make HasStarted true before this run reaches its
        // intro.
        Morvane::Service::Ads::AdNetworks::ResetForTests();
        // The star fields are placed at random: the same stars at every run.
        Engine::Random::InitState(54);
        // Has to precede the loading of the scene, and is paired with Uninstall in the destructor.
        // Restart calls it once more, after the run's state has been dropped.
        Morvane::Noctilo::FirstRunScreens::Install();
    }
    // Done in the destructor, which GoogleTest also reaches when an ASSERT has left the test body
    // early, so the next test does not inherit the screens.
    ~FirstRun() override { Morvane::Noctilo::FirstRunScreens::Uninstall(); }
    // A place chosen at an earlier start, so that the intro opens on its notification page.
    static void PresetPlace() {
        using Morvane::Sky::LocationProvider;
        // The type, the coordinates and the time zone describe one place, Paris, and are written
        // together. Leaving one out would give the app half a location. Call this before Run, as
        // the stored place decides which page the intro opens on.
        Morvane::PlayerPrefsEx::SetInt(LocationProvider::LocationTypeKey, 1);
        Morvane::PlayerPrefsEx::SetFloat(LocationProvider::LocationLatitudeKey, 48.85f);
        Morvane::PlayerPrefsEx::SetFloat(LocationProvider::LocationLongitudeKey, 2.35f);
        Morvane::PlayerPrefsEx::SetString(LocationProvider::LocationTimeZoneKey, "Europe/Paris");
        Morvane::PlayerPrefsEx::Save();
    }
    // Starts the app off screen, calls step with the frame number while it runs, and leaves the
    // picture in the home folder. It returns after the run is over, so step may capture the
    // caller's locals by reference. A failed ASSERT in here leaves just this helper and not the
    // test, which is why the tests go on to check that their event really happened.
    void Run(int frames, const std::string& picture, const std::function<void(int)>& step) {
        Engine::HeadlessPlayer player;
        // The script's object is created after the scene is loaded and marked to survive further
        // loads. Otherwise a change of scene during the run would take the script away with the
        // old scene.
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("FirstRunScript");
        Engine::Object::DontDestroyOnLoad(node);
        node->AddComponent<AppTestSupport::FrameScript>()->step = step;
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, frames, picture)));
        player.Quit();
    }
    // What the process keeps between two starts of the app goes, as at a real restart; the stored data stays.
    void Restart() {
        // The process state goes first, and the types, the ad networks and the screens are then
        // set up anew, as the constructor left them. The stored preferences are left alone: the
        // next Run has to find the answers of the run before.
        ForgetRun();
        Engine::Template::ClearCache();
        Morvane::Noctilo::NoctiloTypes::Register();
        Morvane::Service::Ads::AdNetworks::ResetForTests();
        Morvane::Noctilo::FirstRunScreens::Install();
    }
    // Looked up anew at each call, because the panels come and go during a run. The result is null
    // while there is none, so the callers test it before they use it.
    static PrivacyView* Terms() { return Engine::SceneObject::FindObjectOfType<PrivacyView>(); }
    static IntroParallaxNew* Intro() { return Engine::SceneObject::FindObjectOfType<IntroParallaxNew>(); }
    // Raises the click event with the button as its own sender, with no pointer and no hit test.
    // It does not ask whether the button takes touches yet, so the caller has to wait for
    // MouseControl first. A null button is ignored.
    static void Press(Morvane::Interface::Button* button) {
        if (button) button->OnButtonClick.Raise(button);
    }
};

} // namespace

TEST_F(FirstRun, TheTermsComeFirstWithTheirParagraphsAndTwoButtons) {
    // Zero stands for "not yet" in this and the other frame counters of these tests. The same
    // variable keeps the first frame of an event and stops it from being recorded twice.
    int shownAt = 0;
    std::size_t paragraphs = 0;
    // Nobody answers the terms here, so they must still be standing when the picture is taken
    // after 90 frames, with no intro behind them.
    Run(90, "terms.png", [&](int frame) {
        auto* terms = Terms();
        if (!shownAt && terms && terms->IsOpened()) shownAt = frame;
        if (terms && terms->listControl) paragraphs = terms->listControl->texts.size();
    });
    ASSERT_GT(shownAt, 0) << "the terms never opened";
    EXPECT_EQ(paragraphs, 3u);
    EXPECT_FALSE(Morvane::Noctilo::States::isPrivacyAccepted);
    EXPECT_EQ(Intro(), nullptr) << "the intro waits for the terms";
    // Title centred at the top, paragraphs from the left inset, the two buttons side by side at the bottom.
    const Picture p = AppTestSupport::ReadPicture(home_ / "terms.png");
    ASSERT_EQ(p.width, kWidth);
    // The empty box means the whole picture. The bound is 360 * 640 * 85 / 100 = 195840 of 230400
    // pixels, which leaves 15 percent for the text, the outlines and the blended edges.
    EXPECT_GT(CountPixels(p, {}, Near({69, 110, 199}, 6)), kWidth * kHeight * 85 / 100) << "the terms' blue ground";
    ExpectCentredText(p, 0, 50, "the title");
    // Begins at row 50, under the title's band, since the centred title would otherwise count
    // towards the left edge of the paragraphs.
    const PictureBox textBlock = PixelBounds(p, {0, 50, kWidth, 300}, Brighter(200));
    EXPECT_NEAR(textBlock.left, 16, 4) << "left-aligned at the inset";
    EXPECT_GT(textBlock.right, kWidth * 3 / 4) << "lines run across the page";
    EXPECT_GT(textBlock.bottom - textBlock.top, 100) << "three paragraphs";
    // The buttons' outlines, each filling most of its half.
    const auto outline = Near({191, 217, 255}, 8);
    // The outlines have the same colour, so the picture is split at column 180 and each half
    // searched alone. The box found is then used to look for that button's caption.
    const PictureBox refuse = PixelBounds(p, {0, 560, kWidth / 2, kHeight}, outline);
    const PictureBox agree = PixelBounds(p, {kWidth / 2, 560, kWidth, kHeight}, outline);
    EXPECT_GT(refuse.right - refuse.left, 120) << "the refusing button, left";
    EXPECT_GT(agree.right - agree.left, 120) << "the agreeing button, right";
    EXPECT_NEAR(refuse.top, agree.top, 1) << "on one row";
    // The outline is itself a light colour and would count as caption text. Taking 3 pixels off
    // each side leaves just the inside of the button.
    auto inside = [](const PictureBox& b) { return PictureBox{b.left + 3, b.top + 3, b.right - 3, b.bottom - 3}; };
    const PictureBox refuseCaption = PixelBounds(p, inside(refuse), Brighter(200));
    const PictureBox agreeCaption = PixelBounds(p, inside(agree), Brighter(200));
    // Tells the buttons apart by the width of their captions, without reading any text: with 40
    // pixels for the right one, the left one must be wider than 3 * 40 / 2 = 60. Swapped buttons
    // would fail here.
    EXPECT_GT(refuseCaption.right - refuseCaption.left, 3 * (agreeCaption.right - agreeCaption.left) / 2)
        << "\"Do not agree\" on the left, the shorter \"Agree\" on the right";
    EXPECT_NEAR(CentreX(refuseCaption), CentreX(refuse), 3) << "captions centred on their buttons";
    EXPECT_NEAR(CentreX(agreeCaption), CentreX(agree), 3);
}

TEST_F(FirstRun, AgreeingOpensTheIntroOnItsLocationPage) {
    int agreedAt = 0, introAt = 0;
    IntroPage page = IntroPage::None;
    Run(150, "intro-location.png", [&](int frame) {
        auto* terms = Terms();
        // Acts on the first frame on which the terms are open. The check of agreedAt keeps a
        // second answer from being given while the panel is still closing.
        if (!agreedAt && terms && terms->IsOpened()) {
            terms->OnButtonClicked(terms->agreeButton.get());
            agreedAt = frame;
        }
        // introAt keeps the first frame, while page is overwritten on each frame with the intro
        // open. It therefore ends as the page that the picture, taken at the end, should show.
        if (auto* intro = Intro(); intro && intro->IsOpened()) {
            if (!introAt) introAt = frame;
            page = intro->_nextPage;
        }
    });
    ASSERT_GT(agreedAt, 0);
    ASSERT_GT(introAt, 0) << "the intro never opened";
    EXPECT_EQ(page, IntroPage::Location);
    EXPECT_TRUE(Morvane::PlayerPrefsEx::GetBool("PrivacyAccepted")) << "stored on agreement";
    // The page's title and buttons over the generated mountains, which stand only at the bottom.
    const Picture p = AppTestSupport::ReadPicture(home_ / "intro-location.png");
    ASSERT_EQ(p.width, kWidth);
    ExpectCentredText(p, 120, 200, "the title");
    ExpectTwoIntroButtons(p);
    // The lowest 100 rows are set against the upper half. Finding hill colours at the bottom is
    // not enough by itself, as the same colours spread over the sky would pass that check too. The
    // limit of 50 forgives a few pixels that happen to match.
    const PictureBox bottom{0, kHeight - 100, kWidth, kHeight}, upper{0, 0, kWidth, kHeight / 2};
    EXPECT_GT(CountPixels(p, bottom, Near(kFrontHills, 3)), 3000) << "the front ridge";
    EXPECT_GT(CountPixels(p, bottom, Near(kBackHills, 3)), 1500) << "the back ridge behind it";
    EXPECT_LT(CountPixels(p, upper, Near(kBackHills, 3)), 50) << "no hills in the sky";
}

TEST_F(FirstRun, WithAPlaceKnownTheIntroAsksOnlyAboutNotifications) {
    // The stored place and the accepted terms together take away the two earlier questions. With
    // either of them missing, the run would stop at the terms or at the location page, since this
    // script presses nothing.
    PresetPlace();
    Morvane::PlayerPrefsEx::SetBool("PrivacyAccepted", true);
    Morvane::PlayerPrefsEx::Save();
    IntroPage page = IntroPage::None;
    bool buttons = false;
    Run(150, "intro-notification.png", [&](int) {
        if (auto* intro = Intro(); intro && intro->IsOpened()) {
            page = intro->_nextPage;
            // The page and its button may not have been built yet when the intro first reports
            // that it is open, hence the null checks. The value of the last such frame counts,
            // when the page has had time to come to rest.
            buttons = intro->_pageNotification && intro->_pageNotification->_secondButton &&
                      intro->_pageNotification->_secondButton->MouseControl();
        }
    });
    EXPECT_EQ(page, IntroPage::Notification);
    EXPECT_TRUE(buttons) << "the page's buttons take touches once it is in place";
    // Title and buttons as on the location page, but an open sky with no mountains.
    const Picture p = AppTestSupport::ReadPicture(home_ / "intro-notification.png");
    ASSERT_EQ(p.width, kWidth);
    ExpectCentredText(p, 120, 200, "the title");
    ExpectTwoIntroButtons(p);
    // Looks for the colour that the location page must show more than 1500 times in the same rows,
    // so this check and that one together tell the two pages apart.
    EXPECT_LT(CountPixels(p, {0, kHeight - 100, kWidth, kHeight}, Near(kBackHills, 3)), 100) << "no mountains";
}

namespace {

// From the intro's location page on, as a user goes: "Choose a place", the start of
// Sydney's name typed in the list, the first row picked, back on the intro, "Later".
struct PlaceScript {
    // The object is driven by one call of Step per frame and read after the run. The text is a
    // parameter because the same walk is also made with Sydney's name in Arabic and in Japanese
    // letters.
    explicit PlaceScript(std::string start) : typed(std::move(start)) {}
    std::string typed;
    // The frame at which each stage was done, zero until then. Each stage requires the one before
    // it and its own zero, so the stages run once and in this order however long the screens take
    // to appear.
    int chooseAt = 0, typedAt = 0, pickedAt = 0, laterAt = 0;
    std::string picked;
    IntroPage afterList = IntroPage::None;
    bool introUnderList = false;
    // A reference to the intro whose button was pressed. It is tested when the list opens, to see
    // that this intro is still there, and compared later, to see that the same one came back and
    // not a new one.
    Engine::Ref<IntroParallaxNew> chosenFrom;

    void Step(int frame) {
        auto* intro = Engine::SceneObject::FindObjectOfType<IntroParallaxNew>();
        auto* list = Engine::SceneObject::FindObjectOfType<LocationListPanel>();
        // An open intro is not enough: its page may still be moving in. The button's MouseControl
        // tells that the page has settled, and a press before that is something a user could not
        // do.
        if (!chooseAt && intro && intro->IsOpened() && intro->_pageLocation && intro->_pageLocation->_secondButton &&
            intro->_pageLocation->_secondButton->MouseControl()) {
            auto* choose = intro->_pageLocation->_secondButton.get();
            choose->OnButtonClick.Raise(choose);
            chosenFrom = intro;
            chooseAt = frame;
        }
        if (chooseAt && !typedAt && list && list->IsOpened() && list->SearchField()) {
            introUnderList = bool(chosenFrom);
            // Puts the text straight into the field, with no focus and no key events. The path
            // through the keyboard is covered by the window test with clicks and typing.
            list->SearchField()->editString = typed;
            typedAt = frame;
        }
        // The list gets ten frames to filter its rows. The row is read on exactly that frame: with
        // the text set at frame 80 it is read at 90. If no row is there, pickedAt stays zero, the
        // later stages do not run, and the trace shows where the script stopped.
        if (typedAt && !pickedAt && frame == typedAt + 10) {
            // The cast gives null both for a missing item and for an item that is not a plain row,
            // so neither is pressed.
            if (auto* row = dynamic_cast<Morvane::Interface::ListItem*>(list->List()->GetItem(0, 0))) {
                picked = row->Title();
                row->OnButtonClick.Raise(row);
                pickedAt = frame;
            }
        }
        // The pick may close the list by itself or leave it open. Going back only while it is
        // still open serves both cases and does not send a back press to the intro.
        if (pickedAt && frame == pickedAt + 5 && list && list->IsOpened()) list->OnBackButtonPressed();
        // Waits for the intro that the list was opened from, turned to its notification page and
        // taking touches. Without the check of the page, the location page that can show for a
        // moment after the list would be taken for the next step.
        if (pickedAt && !laterAt && intro && intro == chosenFrom.get() && intro->IsOpened() &&
            intro->_nextPage == IntroPage::Notification && intro->_pageNotification->_secondButton->MouseControl()) {
            afterList = intro->_nextPage;
            auto* later = intro->_pageNotification->_secondButton.get();
            later->OnButtonClick.Raise(later);
            laterAt = frame;
        }
    }
    // Added to the failures through SCOPED_TRACE. "frames 40 75 85 0", for example, says that the
    // place was picked at frame 85 and that "Later" was not pressed.
    std::string Trace() const {
        return "frames " + std::to_string(chooseAt) + " " + std::to_string(typedAt) + " " + std::to_string(pickedAt) +
               " " + std::to_string(laterAt);
    }
    // Sydney picked, the intro back under the list and through, the flag stored clear.
    void ExpectSydneyAndTheFlagClear(const std::string& sydney) const {
        // The ASSERTs here leave this method and not the calling test, so the caller's own checks
        // still run afterwards. Call it after the run, when the frame counters are final.
        ASSERT_GT(typedAt, 0) << "no location list";
        EXPECT_TRUE(introUnderList) << "the intro stays on the stack under the list and comes back";
        EXPECT_EQ(picked, sydney);
        EXPECT_EQ(afterList, IntroPage::Notification);
        ASSERT_GT(laterAt, 0) << "the notification page never came";
        auto* intro = Engine::SceneObject::FindObjectOfType<IntroParallaxNew>();
        EXPECT_TRUE(intro == nullptr || !intro->IsOpened()) << "the intro closed";
        EXPECT_FALSE(Morvane::Noctilo::States::shouldShowTutorial);
        // Read with true as the default, so a key that was never written would fail as well. A
        // false must have been stored.
        EXPECT_FALSE(Morvane::PlayerPrefsEx::GetBool("ShowTutorialRED", true)) << "the cleared flag is stored";
        if (auto* places = Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>()) {
            ASSERT_NE(places->CurrentLocation(), nullptr);
            // A tenth of a degree of latitude is about 11 kilometres, close enough to tell Sydney
            // from another city while leaving room for the precision of the place table.
            EXPECT_NEAR(places->CurrentLocation()->Latitude, -33.87, 0.1);
            EXPECT_EQ(places->TimeZone().Id(), "Australia/Sydney");
        }
    }
};

// On the sky after the first run, as a new user goes on: a drag pans the view, the wheel
// zooms, Jupiter is selected (the info button comes with its title), the picker in month
// mode steps a month ahead, now comes back, the menu opens and its night switch is turned.
struct SkyWalk {
    using Screen = Morvane::Noctilo::InterfaceScript;
    int startedAt = 0;
    // nowGap starts far above the limit of 5 seconds, and monthDays and panned start at zero. A
    // walk that stops before these measurements therefore fails its checks and does not pass on
    // untouched values.
    double panned = 0, fieldBefore = 0, fieldAfter = 0, monthDays = 0, nowGap = 1e9;
    bool selected = false, infoShown = false, aheadNotNow = false, backToNow = false, menuOpened = false;
    std::string infoTitle;

    // Null while there is no sky yet. Time then simply waits for a later frame.
    static Morvane::Sky::ITimeProvider* Clock(Screen* screen) {
        return screen->sky ? screen->sky->TimeProvider() : nullptr;
    }
    // Pan, zoom and the selection of Jupiter; false until the sky is up and free.
    void Select(int frame) {
        auto* screen = Screen::Instance();
        if (!startedAt) {
            // The intro may still be fading and the view still moving. A drag begun now could go
            // to a panel, or be mixed with the view's own motion in the measurement. Until this
            // passes, startedAt stays zero and nothing is touched.
            if (!screen || !screen->viewer || screen->viewer->IsAnimating() || screen->IsAnyOpenedOrAnimating()) return;
            startedAt = frame;
            // The directions before the drag, kept for the comparison at frame 40.
            forward_ = screen->viewer->Forward();
            up_ = screen->viewer->Up();
            fieldBefore = screen->viewer->UniversalFieldOfView();
        }
        if (!screen || !screen->viewer) return;
        // The rest goes by frames since the start: the drag begins at 0, moves from 1 to 20 and
        // ends at 21, the turn is measured and the wheel used at 40, the zoom is measured and
        // Jupiter selected at 70, and the selection is watched after that. Keep calling beyond 70,
        // or the selection is not seen.
        const int t = frame - startedAt;
        const Engine::Vector2 from{60, kHeight / 2.0f};
        if (t == 0) screen->OnBegin(from);
        // Each move passes the new position and the step since the last one, and the two have to
        // agree. The pointer goes from x = 60 by 12 pixels a frame to 60 + 12 * 20 = 300, which
        // stays inside the 360 pixels of the screen.
        if (t >= 1 && t <= 20) screen->OnMove({from.x + 12.0f * t, from.y}, {12, 0});
        if (t == 21) screen->OnEnd();
        if (t == 40) {
            // Looking up near the zenith a turn in azimuth barely moves the centre: its up turns instead.
            using Morvane::MathLib::Vector3D;
            // The larger of the two angles, turned from radians into degrees. Taking the forward
            // direction alone could report almost no turn for a proper drag near the zenith.
            panned = std::max(Vector3D::Angle(forward_, screen->viewer->Forward()),
                              Vector3D::Angle(up_, screen->viewer->Up())) *
                     180 / 3.141592653589793;
            // Read again after the drag, replacing the value from the start, so that the
            // comparison holds nothing but the effect of the wheel.
            fieldBefore = screen->viewer->UniversalFieldOfView();
            screen->OnWheel(1);
        }
        if (t == 70) {
            // Thirty frames after the wheel, so that a gradual zoom has had time to finish. It is
            // read before the selection, which could otherwise have a part in the result.
            fieldAfter = screen->viewer->UniversalFieldOfView();
            if (auto* objects = Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>())
                screen->SelectObject(objects->SkyObject(Morvane::Sky::SkyObjectType::Planet, 5), 0);
        }
        if (t > 70) {
            // Read again on each further frame, because the info button fades in and its caption
            // may be filled in later than the selection itself. The last frame's values are the
            // ones checked.
            selected = screen->HasSelection();
            auto* info = screen->infoButton;
            infoShown = info && info->sceneObject()->activeInHierarchy() && info->alpha > 0.99f;
            if (auto* caption = info ? info->sceneObject()->Find("caption") : nullptr)
                if (auto* text = caption->GetComponent<Morvane::Interface::SpriteText>()) infoTitle = text->Text();
        }
    }
    // A month ahead, back to now and the menu opened; the caller then turns the night switch.
    void Time(int frame) {
        // Has its own start frame, separate from that of Select, so the caller decides when the
        // second half begins. It does nothing while the clock is missing.
        auto* screen = Screen::Instance();
        auto* clock = screen ? Clock(screen) : nullptr;
        if (!clock) return;
        if (!timeAt_) {
            timeAt_ = frame;
            if (screen->timePicker) screen->timePicker->SetSelectedMode(1);
            // Taken after the mode is set and right before the step, so the difference two frames
            // later is the length of one step.
            jd_ = clock->Jd();
            screen->StepTime(1);
        }
        const int t = frame - timeAt_;
        if (t == 2) {
            // Both values have to be read before SetTimeIsNow, which undoes the step.
            monthDays = clock->Jd() - jd_;
            aheadNotNow = !clock->Now();
            screen->SetTimeIsNow();
        }
        if (t == 4) {
            backToNow = clock->Now();
            // Julian dates count days, so the factor 86400 turns the gap into seconds. The clock
            // runs on between the call and this check, hence a tolerance and not an exact match.
            nowGap = std::abs(clock->Jd() - clock->NowJd()) * 86400;
            if (screen->menuButton) screen->OnButtonClick(screen->menuButton);
        }
        // Starts one frame after the menu button was pressed. A panel that is still sliding in
        // counts too, so a caller may have to try more than once before the menu's rows can be
        // found.
        if (t > 4) menuOpened = screen->IsAnyOpenedOrAnimating();
    }
    // The menu's night row, found by its title in the language, switched as a tap would.
    static bool TurnNightOn(const std::string& title) {
        // Goes from each switch to the row that holds it and compares the row's title, so the test
        // does not depend on the order of the menu. It returns false when no such row exists yet,
        // and may then be called again on a later frame.
        bool found = false;
        for (auto* toggle : Engine::SceneObject::FindObjectsOfType<Morvane::Interface::Switcher>()) {
            // The climb starts at the switch's parent and stops at the nearest ancestor that is a
            // list item, or at null beyond the root for a switch that is not in a list.
            auto* cell = toggle->sceneObject()->transform()->parent();
            while (cell && !cell->sceneObject()->GetComponent<Morvane::Interface::ListItem>()) cell = cell->parent();
            if (cell && cell->sceneObject()->GetComponent<Morvane::Interface::ListItem>()->Title() == title) {
                // Sets the switch on and does not flip it, so a repeated call leaves night mode
                // on.
                toggle->UserSetOn(true, false);
                found = true;
            }
        }
        return found;
    }
    void Expect() const {
        // If the sky did not come up, none of the later values mean anything, so this one check
        // ends the method and spares a list of failures that follow from it.
        ASSERT_GT(startedAt, 0) << "the sky never came up free";
        EXPECT_GT(panned, 2) << "the drag turned the view by degrees";
        // The field has to shrink by more than a fifth: from 60 degrees it must end below 48. A
        // tiny change of the field does not pass for a zoom.
        EXPECT_LT(fieldAfter, fieldBefore * 0.8) << "the wheel zoomed in";
        EXPECT_TRUE(selected) << "Jupiter selected";
        EXPECT_TRUE(infoShown) << "the info button came with the selection";
        // A month step is a fixed 30 days and not a calendar month. The tolerance of a millionth
        // of a day is about 0.09 seconds, so the clock also has to stand still during the two
        // frames between the step and the reading.
        EXPECT_NEAR(monthDays, 30, 1e-6) << "one month step of the picker";
        EXPECT_TRUE(aheadNotNow);
        EXPECT_TRUE(backToNow);
        EXPECT_LT(nowGap, 5) << "seconds between the clock and now";
        EXPECT_TRUE(menuOpened);
    }

private:
    // Start values kept between calls, so one SkyWalk serves one run.
    Morvane::MathLib::Vector3D forward_, up_;
    int timeAt_ = 0;
    double jd_ = 0;
};

} // namespace

// The whole first run: terms, then the place script, then the fade.
TEST_F(FirstRun, AScriptedFirstRunEndsOnTheSkyAtTheChosenPlaceWithTheFlagClear) {
    int agreedAt = 0;
    PlaceScript place("Sydn");
    // Then on over the sky: pan, zoom, Jupiter, a month ahead, now, the menu, night mode.
    SkyWalk walk;
    bool nightRow = false;
    Run(600, "first-run-end.png", [&](int frame) {
        auto* terms = Terms();
        if (!agreedAt && terms && terms->IsOpened()) {
            terms->OnButtonClicked(terms->agreeButton.get());
            agreedAt = frame;
        }
        // Called from the first frame on. It finds nothing to do until the intro stands open, so
        // it needs no link to the answering of the terms.
        place.Step(frame);
        if (!place.laterAt) return;
        // Select gets the first 100 frames of the sky, 30 of them after the selection, and Time
        // gets the rest. With a start at frame 250, Time begins at 351, measures the month at 353,
        // presses the menu button at 355 and can see the menu from 356.
        if (!walk.startedAt || frame - walk.startedAt <= 100) {
            walk.Select(frame);
            return;
        }
        walk.Time(frame);
        // Tried on each frame from the opening of the menu until the row is found, since the rows
        // may not be there on the first of them.
        if (walk.menuOpened && !nightRow)
            nightRow = SkyWalk::TurnNightOn(Morvane::Localization::Localize("MENU_NIGHT_MODE"));
    });
    SCOPED_TRACE(place.Trace());
    ASSERT_GT(agreedAt, 0) << "no terms";
    ASSERT_GT(place.chooseAt, 0) << "no location page";
    place.ExpectSydneyAndTheFlagClear("Sydney");
    walk.Expect();
    EXPECT_EQ(walk.infoTitle, "Jupiter");
    EXPECT_TRUE(nightRow) << "the menu's night row under its title";
    EXPECT_TRUE(Morvane::Noctilo::States::IsNightMode());
    EXPECT_TRUE(Morvane::Service::Ads::AdNetworks::HasStarted()) << "the ad networks start after the intro";

    // A later start in the same home goes straight to the sky over Sydney: no terms, no intro.
    Restart();
    // The first two flags hold on to a true value. A screen that shows for a single frame and goes
    // again still counts, though the picture at the end would not show it.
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

// The same first run in a real window on a private X display: on the terms, the
// location page and the notification page Escape is pressed and the window resized
// (in the list Escape goes back, as it should, so there only the window is resized).
TEST_F(FirstRun, InAWindowEscapeAndAResizeAtEachStepLeaveTheRunIntact) {
    NOCTILO_NEEDS_DISPLAY();
    int agreedAt = 0, hold = 0, frames = 0, endedAt = 0;
    // These locals stand outside the block because the script fills them through references while
    // the player runs, and the checks read them after it is gone.
    bool quitEarly = false;
    PlaceScript place("Sydn");
    std::vector<std::string> screens;
    std::vector<std::pair<int, int>> sizes;
    {
        Engine::Player player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("FirstRunScript");
        Engine::Object::DontDestroyOnLoad(node);
        node->AddComponent<AppTestSupport::FrameScript>()->step = [&](int frame) {
            // Counts quit requests up to the end of the intro only. After that the script itself
            // asks to quit, which must not be taken for an effect of Escape.
            quitEarly = quitEarly || (!endedAt && Engine::Application::isQuitRequested());
            auto* terms = Terms();
            auto* intro = Intro();
            auto* list = Engine::SceneObject::FindObjectOfType<LocationListPanel>();
            std::string screen;
            // The list is asked before the intro, because the intro stays alive beneath it.
            // Between two screens none of the branches matches and the name stays empty, which the
            // code below takes as no change.
            if (terms && terms->IsOpened()) screen = "terms";
            else if (list && list->IsOpened()) screen = "list";
            else if (intro && intro->IsOpened() && intro->_nextPage == IntroPage::Location) screen = "location";
            else if (intro && intro->IsOpened() && intro->_nextPage == IntroPage::Notification) screen = "notification";
            // After "Later" only the fade is left: the window closes once it is over.
            if (place.laterAt) {
                // The intro is over when both the flag is clear and the panel is closed. The quit
                // comes five frames later, so that the run ends on a few frames of plain sky.
                if (!Morvane::Noctilo::States::shouldShowTutorial && !(intro && intro->IsOpened()) && !endedAt)
                    endedAt = frame;
                if (endedAt && frame == endedAt + 5) Engine::Application::Quit();
                return;
            }
            // Reacts once to each change of screen, not on each frame. A screen that comes back
            // after another one is entered again and gets its own key press and resize.
            if (!screen.empty() && (screens.empty() || screens.back() != screen)) {
                screens.push_back(screen);
                if (screen != "list") {
                    // Pushed into SDL's own queue, so the key takes the same way into the app as
                    // one from the keyboard.
                    SDL_Event down = TestSupport::KeyEvent(SDL_SCANCODE_ESCAPE, true);
                    SDL_Event up = TestSupport::KeyEvent(SDL_SCANCODE_ESCAPE, false);
                    SDL_PushEvent(&down);
                    SDL_PushEvent(&up);
                }
                // Alternates with the number of screens seen: 420 by 680 on the first, 360 by 640
                // on the second, and so on. Each resize therefore really changes the window's
                // size.
                const int odd = static_cast<int>(screens.size() % 2);
                SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), kWidth + 60 * odd, kHeight + 40 * odd);
                hold = 20;
            }
            // Read on the last of the held frames, 19 frames after the resize was asked for,
            // because the window system answers a resize with some delay.
            if (hold == 1) sizes.emplace_back(Engine::Screen::width(), Engine::Screen::height());
            // While frames are held the script presses nothing, so the screen has to live through
            // Escape and the new size by itself. A screen that Escape closed would change the
            // sequence checked below.
            if (hold > 0) {
                --hold;
                return;
            }
            if (!agreedAt && terms && terms->IsOpened()) {
                terms->OnButtonClicked(terms->agreeButton.get());
                agreedAt = frame;
            }
            place.Step(frame);
        };
        Engine::WindowHost::Options o;
        o.width = kWidth;
        o.height = kHeight;
        // A limit and not the expected length. The check for fewer than 600 frames proves that the
        // script's own Quit ended the run.
        o.maxFrames = 600;
        Engine::WindowInput input;
        input.close = [] { Morvane::ApplicationExtensions::Quit(); };
        frames = Engine::WindowHost::Run(player, o, input);
        player.Quit();
    }
    SCOPED_TRACE(place.Trace());
    ASSERT_GT(frames, 0) << "no window";
    EXPECT_FALSE(quitEarly) << "Escape or a resize ended the run";
    EXPECT_GT(endedAt, 0) << "the intro never ended";
    EXPECT_LT(frames, 600);
    EXPECT_GT(agreedAt, 0) << "no terms";
    // Back from the list the intro may show its location page a moment before it turns.
    const std::vector<std::string> direct{"terms", "location", "list", "notification"},
        viaLocation{"terms", "location", "list", "location", "notification"};
    EXPECT_TRUE(screens == direct || screens == viaLocation) << testing::PrintToString(screens);
    // A screen that gives way to another one within its 20 held frames restarts the hold and
    // leaves no size behind. Equal counts therefore mean that each screen stood through its whole
    // hold.
    ASSERT_EQ(sizes.size(), screens.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The same alternation as in the script, where the screen had already been added when its
        // count was taken. Hence i + 1: the first screen, i = 0, expects 420 by 680.
        const int odd = static_cast<int>((i + 1) % 2);
        EXPECT_EQ(sizes[i], std::make_pair(kWidth + 60 * odd, kHeight + 40 * odd)) << screens[i];
    }
    place.ExpectSydneyAndTheFlagClear("Sydney");
}

// The first run in a real window, driven only by the mouse and the keyboard as a user
// drives it: a click on Agree, on the place page's choose button, on the list's search
// field, typed letters, a click on the Sydney row and on Later.
TEST_F(FirstRun, InAWindowClicksAndTypingChooseSydneyAndTheListClosesOnThePick) {
    NOCTILO_NEEDS_DISPLAY();
    using TestSupport::WindowStepScript;
    // Controls are placed from the middle of the screen, clicks from its corner. On a screen of
    // 360 by 640 a control at (0, 200) is clicked at (180, 520).
    auto centre = [](const Morvane::Interface::Control* c) {
        return Engine::Vector2(c->position.x + Engine::Screen::width() / 2.0f,
                               c->position.y + Engine::Screen::height() / 2.0f);
    };
    // Serves both as the condition of a wait and as the way to the panel afterwards: it is null
    // until the list is open and has its search field.
    auto list = [] {
        auto* panel = Engine::SceneObject::FindObjectOfType<LocationListPanel>();
        return panel && panel->IsOpened() && panel->SearchField() ? panel : nullptr;
    };
    // Gives the button to be clicked on the page asked for, or null while that page is not ready.
    // The clicks below use the result directly, so each of them has to follow a wait for the same
    // page.
    auto introOn = [](IntroPage page) {
        auto* intro = Engine::SceneObject::FindObjectOfType<IntroParallaxNew>();
        auto* button = !intro || !intro->IsOpened() || intro->_nextPage != page ? nullptr
                       : page == IntroPage::Location ? intro->_pageLocation->_secondButton.get()
                                                     : intro->_pageNotification->_secondButton.get();
        // Besides taking touches the button must be nearly opaque, so the click falls on a button
        // that a user can already see.
        return button && button->MouseControl() && button->finalAlpha > 0.9f ? button : nullptr;
    };
    bool fieldFocused = false, closedByItself = false;
    double latitude = 0;
    std::string typed, picked, zone;
    Engine::Vector2 rowAt;
    TestSupport::ScreenPicture listPicture;
    std::string timedOut;
    {
        Engine::Player player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("FirstRunScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* s = node->AddComponent<WindowStepScript>();
        // The steps are only queued here and carried out while the window runs. The functions must
        // therefore fetch their panels when called, as hardly anything they name exists yet. The
        // name given to a wait is what the check after the run reports if the wait fails.
        s->Then(
            "the terms", [] { return Terms() && Terms()->IsOpened() && Terms()->agreeButton; }, 600, nullptr);
        s->After(20, nullptr);
        // The position is worked out at the moment of the click, when the panel has been laid out.
        s->Click([&] { return centre(Terms()->agreeButton.get()); });
        s->Then(
            "the place page", [&] { return introOn(IntroPage::Location) != nullptr; }, 600, nullptr);
        s->After(20, nullptr);
        s->Click([&] { return centre(introOn(IntroPage::Location)); });
        s->Then(
            "the place list", [&] { return list() != nullptr; }, 600, nullptr);
        s->After(10, nullptr);
        s->Click([&] { return centre(list()->SearchField()); });
        // Checked a few frames after the click and before the typing. If letters get lost, this
        // tells a missing focus from a fault in the typing itself.
        s->After(3, [&] { fieldFocused = Morvane::Interface::MouseManager::FocusControl() == list()->SearchField(); });
        s->Type("Sydn");
        s->Then(
            "a Sydney row",
            [&] {
                // Waits for the whole text and for the row together. "Syd" may already bring
                // Sydney to the top, and a click then would come before the last letter has
                // reached the field.
                auto* panel = list();
                auto* row = panel ? dynamic_cast<Morvane::Interface::ListItem*>(panel->List()->GetItem(0, 0)) : nullptr;
                return row && panel->SearchField()->GetText() == "Sydn" && row->Title() == "Sydney";
            },
            120,
            [&] {
                auto* panel = list();
                typed = panel->SearchField()->GetText();
                auto* row = dynamic_cast<Morvane::Interface::ListItem*>(panel->List()->GetItem(0, 0));
                picked = row->Title();
                // The place of the row is kept now and clicked in the next step, so that the click
                // lands where the pictured row stood.
                rowAt = centre(row);
                listPicture = TestSupport::CaptureWindow();
                TestSupport::KeepPicture(listPicture, "first-run-list-sydn");
            });
        s->Click([&] { return rowAt; });
        s->Then(
            "the notification page", [&] { return introOn(IntroPage::Notification) != nullptr; }, 600,
            [&] {
                // This script does not go back from the list at any point. If the list is gone
                // when the notification page is ready, the pick itself has closed it.
                closedByItself = list() == nullptr;
                if (auto* places = Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>())
                    if (auto place = places->CurrentLocation()) {
                        latitude = place->Latitude;
                        zone = places->TimeZone().Id();
                    }
            });
        s->After(20, nullptr);
        s->Click([&] { return centre(introOn(IntroPage::Notification)); });
        // The intro must still be found, and be closed, with the flag clear. Together they mark
        // the end of the intro's fade, and the quit follows at once.
        s->Then(
            "the sky", [] { return !Morvane::Noctilo::States::shouldShowTutorial && Intro() && !Intro()->IsOpened(); },
            600, [] { Engine::Application::Quit(); });
        Engine::WindowHost::Options o;
        o.width = kWidth;
        o.height = kHeight;
        // Less than the waits could add up to if each ran to its limit, so a run can end here with
        // no single wait having failed. That case gets its own name below.
        o.maxFrames = 3000;
        Engine::WindowInput input;
        input.close = [] { Morvane::ApplicationExtensions::Quit(); };
        Engine::WindowHost::Run(player, o, input);
        // Empty for a complete run, the name of the failed wait, or "the frame limit" when the
        // window stopped with steps left. It is read before the player quits, while the script
        // still exists.
        timedOut = s->Done() ? s->timedOut : (s->timedOut.empty() ? "the frame limit" : s->timedOut);
        player.Quit();
    }
    ASSERT_EQ(timedOut, "") << "the run waited too long for this";
    EXPECT_TRUE(fieldFocused) << "a click on the search field focused it";
    EXPECT_EQ(typed, "Sydn") << "every typed letter reached the field";
    EXPECT_EQ(picked, "Sydney");
    EXPECT_TRUE(closedByItself) << "the list closed once the city was picked";
    EXPECT_NEAR(latitude, -33.87, 0.1);
    EXPECT_EQ(zone, "Australia/Sydney");
    // The typed text and the rows showed: the list's area is not a bare background.
    ASSERT_FALSE(listPicture.pixels.empty());
    int bright = 0;
    // Adds one for each pixel whose mean is above 180. The mean is rounded down: (180, 180, 182)
    // gives 542 / 3 = 180 and does not count.
    for (const auto& c : listPicture.pixels) bright += (c.r + c.g + c.b) / 3 > 180;
    EXPECT_GT(bright, 200) << "no text in the list's picture";
}

TEST_F(FirstRun, TheTutorialOpensOnItsFirstSlideWithDotsAndSkip) {
    Morvane::Noctilo::FirstLaunch::SkipIntro();
    int openedAt = 0;
    int slides = 0;
    std::string caption;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("FirstRunScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<AppTestSupport::FrameScript>();
        script->step = [&](int frame) {
            // Opened by the test itself, since the intro that precedes it is skipped. It waits for
            // the interface to have its menu action, and for more than 30 frames, so that the
            // tutorial comes over a sky that is up.
            if (!openedAt && frame > 30 && Morvane::Noctilo::InterfaceScript::Panels().OpenMenu) {
                Morvane::Noctilo::TutorialView::Open();
                openedAt = frame;
            }
            if (auto* view = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::TutorialView>()) {
                slides = view->slideView ? view->slideView->ItemCount() : 0;
                caption = view->SkipCaption();
            }
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 100, "tutorial.png")));
        // The second run is there to draw the moved slide only. With the step removed, nothing but
        // the scroll position set below differs between the two pictures.
        script->step = nullptr;
        // Held a third of the way to the next slide: it slides out under the faded left edge.
        auto* view = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::TutorialView>();
        ASSERT_TRUE(view && view->slideView);
        // A third of the 360 pixels of a slide. The same player goes on, so the tutorial is still
        // open on its first slide, and three frames are enough to draw it there.
        view->slideView->scrollPosition = 120;
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 3, "tutorial-moved.png")));
        player.Quit();
    }
    ASSERT_GT(openedAt, 0);
    EXPECT_GE(slides, 5) << "the shipped slides a desktop gets";
    EXPECT_EQ(caption, "Skip");
    // The slide's title, one lit dot left of the dim ones, "Skip" on its button at the bottom.
    const Picture p = AppTestSupport::ReadPicture(home_ / "tutorial.png");
    ASSERT_EQ(p.width, kWidth);
    ExpectCentredText(p, 140, 220, "the slide's title");
    const PictureBox dots{0, 550, kWidth, 590};
    // The current slide's dot and the others differ only in brightness, so two colours searched in
    // one band give two boxes. Their order shows which dot is lit.
    const PictureBox lit = PixelBounds(p, dots, Near({69, 110, 199}, 6)),
                     dim = PixelBounds(p, dots, Near({27, 46, 93}, 6));
    ASSERT_GT(lit.right, lit.left) << "a lit dot";
    ASSERT_GT(dim.right, dim.left) << "dim dots";
    EXPECT_LT(lit.right, dim.left) << "the first slide's dot is the first";
    const int litCount = CountPixels(p, dots, Near({69, 110, 199}, 6));
    const int dimCount = CountPixels(p, dots, Near({27, 46, 93}, 6));
    // Counts dots by area, as they are of equal size: with six slides and 50 pixels in the lit
    // dot, about 250 dim ones give 5. The tolerance stays under one whole dot, so a missing or an
    // extra dot fails.
    EXPECT_NEAR(double(dimCount) / litCount, slides - 1, 0.6) << "one dim dot for every other slide";
    // The middle between the left edge of the lit dot and the right edge of the last dim one,
    // which is the middle of the whole row while the first slide is shown.
    EXPECT_NEAR((lit.left + dim.right) / 2, kWidth / 2, 3) << "the dots centred";
    // The slide's drawn picture, whole and centred just below the text; its icon before the title.
    const PictureBox picture = PixelBounds(p, {0, 220, kWidth, 550}, Near(kSlidePanel, 3));
    // Accepts widths from 302 to 310, because pixels blended at the picture's edge no longer match
    // the panel's colour.
    EXPECT_NEAR(picture.right - picture.left, 306, 4) << "the picture's 310 by 150 at pixel scale 1";
    EXPECT_NEAR(picture.bottom - picture.top, 146, 4);
    EXPECT_NEAR(CentreX(picture), kWidth / 2, 2);
    // Stops one row above the picture, so that light parts of the drawing are not taken for text.
    // The gap measured next is then that between the last line and the picture.
    const PictureBox text = PixelBounds(p, {0, 215, kWidth, picture.top - 1}, Brighter(200));
    ASSERT_GT(text.bottom, text.top) << "the paragraphs above the picture";
    EXPECT_LT(picture.top - text.bottom, 20) << "the picture follows the text";
    EXPECT_GT(CountPixels(p, picture, Near(kSlideAccent, 30)), 150) << "the drawing on the picture";
    const PictureBox icon = PixelBounds(p, {0, 160, kWidth, 205}, Near(kSlideAccent, 40));
    ASSERT_GT(icon.right, icon.left) << "the title's icon";
    EXPECT_LT(icon.right, kWidth / 2 - 40) << "before the title's text";
    const PictureBox skip = PixelBounds(p, {0, 590, kWidth, kHeight}, Near(kButtonFill, 4));
    EXPECT_NEAR(CentreX(skip), kWidth / 2, 3);
    EXPECT_GT(CountPixels(p, skip, Brighter(200)), 30) << "the caption on the button";
    // Moved, the title is cut at the screen's left edge and fades over the 20 pixels beside the slide.
    const Picture moved = AppTestSupport::ReadPicture(home_ / "tutorial-moved.png");
    ASSERT_EQ(moved.width, kWidth);
    // A lower threshold than elsewhere, because the part of the title near the edge is dimmed by
    // the fade and would be missed at 200.
    const PictureBox title = PixelBounds(moved, {0, 140, kWidth, 220}, Brighter(60));
    EXPECT_LT(title.left, 8) << "the title runs off the left edge";
    EXPECT_LT(title.right, kWidth / 2);
    // The strongest colour channel within rows 140 to 289 and the given columns, the right one not
    // included. A maximum is compared and not a count, since a fade changes how bright the text is
    // more than where it stands.
    auto brightest = [&moved](int left, int right) {
        int most = 0;
        for (int y = 140; y < 290; ++y)
            for (int x = left; x < right; ++x) {
                const auto c = AppTestSupport::PixelAt(moved, x, y);
                most = std::max({most, c.r, c.g, c.b});
            }
        return most;
    };
    // The two strips lie on either side of the fade's end: columns 0 to 3 where it is strongest,
    // 24 to 59 beyond its 20 pixels.
    EXPECT_LT(brightest(0, 4), 160) << "faded at the edge";
    EXPECT_GT(brightest(24, 60), 240) << "full inside the slide's room";
    EXPECT_EQ(CountPixels(moved, {0, 550, kWidth, 590}, Near({69, 110, 199}, 6)), litCount)
        << "the dots stay where they are";
}

TEST_F(FirstRun, AllowingNotificationsPassesThePageThroughTheSystemsQuestion) {
    PresetPlace();
    Morvane::PlayerPrefsEx::SetBool("PrivacyAccepted", true);
    Morvane::PlayerPrefsEx::Save();
    int allowedAt = 0, endedAt = 0;
    Run(330, "allow.png", [&](int frame) {
        // Stands before the return below. Once the page has been answered the intro is no longer
        // open, and the end would be missed if it were looked for after that test.
        if (allowedAt && !endedAt && !Morvane::Noctilo::States::shouldShowTutorial) endedAt = frame;
        auto* intro = Intro();
        if (!intro || !intro->IsOpened()) return;
        auto& allow = intro->_pageNotification->_firstButton;
        // Waits until the page takes touches and presses once. Further frames only watch for the
        // flag, whose clearing has to come after the press.
        if (!allowedAt && allow && allow->MouseControl()) {
            Press(allow.get());
            allowedAt = frame;
        }
    });
    ASSERT_GT(allowedAt, 0) << "the notification page never settled";
    EXPECT_GT(endedAt, allowedAt) << "the answer came back with the resume and the intro ended";
    EXPECT_TRUE(Intro() == nullptr || !Intro()->IsOpened());
}

// Through test-only Arabic and Japanese tables: the terms and the intro's location page
// read in the language, every character of the texts has a glyph, and the pictures show
// the layout: Arabic paragraphs right-aligned line by line, Japanese ones left-aligned,
// the intro's title and buttons centred as in English; then the start of Sydney's name
// typed in the language's script finds it in the list; then on over the sky (the walk
// above), the menu's night row found by its title in the language.
namespace {

// What one language must show. The texts are compared as whole strings with the labels on screen,
// so they have to match the fixture's tables to the letter.
struct FixtureLanguage {
    const char* language;
    const char* termsTitle;
    const char* agree;
    const char* introTitle;
    bool rightToLeft;
    const char* typed;   // the start of Sydney's name
    const char* sydney;  // its row in the list
    const char* jupiter; // the info button's title
};

// Clearly blue pixels: the day interface has many, night mode none.
int BluePixels(const Picture& p, PictureBox box = {}) {
    // Asks for a blue that is strong and well above the red: (69, 110, 199) counts, as 199 > 69 +
    // 40, while the button fill (69, 88, 70) fails on its blue of 70.
    return CountPixels(p, box, [](AppTestSupport::Rgb c) { return c.b > 80 && c.b > c.r + 40; });
}

class FirstRunInFixtureLanguage : public FirstRun {
protected:
    // The shipped tables with the fixture's beside them, in a resources folder of links.
    void UseFixtureLanguage(const std::string& language) {
        const fs::path shipped = fs::path(NOCTILO_SOURCE_DIR) / "resources" / "Resources";
        const fs::path resources = home_ / ("resources-" + language);
        // The Localization folder is made as a real folder before the linking and left out of it.
        // Linked as a whole, it would leave no room for the fixture's tables beside the shipped
        // ones.
        fs::create_directories(resources / "Localization");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Localization")
                fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
        // The fixture's tables stand in for the shipped ones of the same name.
        const fs::path fixtures = fs::path(NOCTILO_SOURCE_DIR) / "tests/fixtures/localization";
        // A shipped table that also exists as a fixture is passed over, as making a link under a
        // name already taken throws. The loop below then puts in the two tables of this language.
        for (const auto& entry : fs::directory_iterator(shipped / "Localization"))
            if (!fs::exists(fixtures / entry.path().filename()))
                fs::create_symlink(entry.path(), resources / "Localization" / entry.path().filename());
        for (const char* table : {"main", "intro"}) {
            const std::string name = language + "_" + table + ".strings";
            fs::create_symlink(fs::path(NOCTILO_SOURCE_DIR) / "tests/fixtures/localization" / name,
                               resources / "Localization" / name);
        }
        // The folder and the list of languages are set before the language is chosen, so the
        // choice already finds the fixture's tables. All three hold for the whole process, and
        // Check takes them back after its run.
        Morvane::AssetLocations::SetResourcesPath(resources.string());
        // The language is captured by value, because the provider is kept and called after this
        // method has returned.
        Morvane::Localization::SetSupportedLanguagesProvider([language] {
            return std::optional<std::vector<std::string>>({"en", language});
        });
        Morvane::Localization::activeLanguage(language);
    }
    // The label showing exactly `text`, or none.
    static Morvane::Interface::SpriteText* Label(const std::string& text) {
        // Labels on hidden objects are passed over, so a text that exists but is not shown does
        // not count as found.
        for (auto* label : Engine::SceneObject::FindObjectsOfType<Morvane::Interface::SpriteText>())
            if (label->Text() == text && label->sceneObject()->activeInHierarchy()) return label;
        return nullptr;
    }
    // Rows of light text grouped into lines at least 6 rows high: each line's left and right edge.
    static std::vector<PictureBox> TextLines(const Picture& p, PictureBox box) {
        std::vector<PictureBox> lines;
        PictureBox line{};
        bool open = false;
        // Goes one row past the box, with an empty row standing in for it, so that a line reaching
        // the lower border is closed and kept like the others.
        for (int y = box.top; y <= box.bottom; ++y) {
            const PictureBox row =
                y < box.bottom ? PixelBounds(p, {box.left, y, box.right, y + 1}, Brighter(200)) : PictureBox{};
            if (row.right > row.left) {
                if (!open) line = row;
                line.left = std::min(line.left, row.left), line.right = std::max(line.right, row.right);
                line.bottom = y + 1;
                open = true;
            } else if (open) {
                if (line.bottom - line.top >= 6) lines.push_back(line);
                open = false;
            }
        }
        return lines;
    }
    // One player goes through the whole walk in six runs, each leaving its picture, and the
    // script's step is exchanged between them. The state of the app carries over, so the order of
    // the runs cannot be changed. The pictures are measured at the end.
    void Check(const FixtureLanguage& c) {
        UseFixtureLanguage(c.language);
        const std::string language = c.language;
        std::string missingGlyphs, paragraph;
        bool termsTitle = false, agree = false, paragraphRtl = false, introTitle = false, descriptionRtl = false;
        int termsAt = 0;
        PlaceScript place(c.typed);
        SkyWalk walk;
        bool nightRow = false, night = false;
        {
            Engine::HeadlessPlayer player;
            ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
            auto* node = Engine::SceneObject::Create("FirstRunScript");
            Engine::Object::DontDestroyOnLoad(node);
            auto* script = node->AddComponent<AppTestSupport::FrameScript>();
            // Localized after the fixture's tables are in use. Taken earlier, it would be a text
            // of another language and match no label.
            paragraph = Morvane::Localization::Localize("TERMS_PARAGRAPH_1");
            script->step = [&](int frame) {
                auto* terms = Terms();
                if (!terms || !terms->IsOpened()) return;
                if (!termsAt) termsAt = frame;
                termsTitle = Label(c.termsTitle) != nullptr;
                agree = Label(c.agree) != nullptr;
                if (auto* label = Label(paragraph)) paragraphRtl = label->IsRightToLeft();
            };
            ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 60, "terms-" + language + ".png")));
            ASSERT_GT(termsAt, 0) << "the terms never opened";
            Terms()->OnButtonClicked(Terms()->agreeButton.get());
            script->step = [&](int) {
                auto* intro = Intro();
                if (!intro || !intro->IsOpened() || !intro->_pageLocation) return;
                auto* title = Label(c.introTitle);
                introTitle = title != nullptr;
                if (auto& d = intro->_pageLocation->_description) descriptionRtl = d->IsRightToLeft();
                // Stops after the first frame that finds missing characters, as going on would add
                // the same ones to the message again.
                if (!title || !missingGlyphs.empty()) return;
                // The texts are joined first, because the forms of joined letters are characters
                // of their own and may be missing from a font that has the plain ones. The title's
                // font is taken to stand for the page.
                if (auto font = title->Font().font)
                    for (const char* table : {"main", "intro"})
                        if (auto texts = Morvane::Localization::GetTranslations(table))
                            for (const auto& entry : *texts)
                                for (char16_t ch :
                                     Morvane::RightToLeftText::Join(Engine::Utf16::FromUtf8(entry.second)))
                                    if (!font->HasCharacter(ch))
                                        missingGlyphs += Engine::Utf16::ToUtf8(std::u16string(1, ch));
            };
            ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 120, "intro-" + language + ".png")));
            // Long enough for the whole place script, from the location page to "Later" and the
            // end of the intro. The next run expects a sky with no panel open.
            script->step = [&](int frame) { place.Step(frame); };
            ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 300, "place-" + language + ".png")));
            // On over the sky: pan, zoom, Jupiter, a month ahead, now, the menu, night mode.
            script->step = [&](int frame) { walk.Select(frame); };
            ASSERT_TRUE(
                Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 150, "jupiter-" + language + ".png")));
            // The counting of Time starts anew here, so the selection could take as many frames as
            // the run before gave it.
            script->step = [&](int frame) { walk.Time(frame); };
            ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 30, "menu-" + language + ".png")));
            script->step = nullptr;
            // Turned between two runs, after the picture of the menu in day style has been taken.
            // The next picture thus shows the same open menu and differs by the night switch.
            nightRow = SkyWalk::TurnNightOn(Morvane::Localization::Localize("MENU_NIGHT_MODE"));
            night = Morvane::Noctilo::States::IsNightMode();
            ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 20, "night-" + language + ".png")));
            player.Quit();
        }
        {
            SCOPED_TRACE(place.Trace());
            place.ExpectSydneyAndTheFlagClear(c.sydney);
        }
        // Both settings belong to the process, so they are taken back here, ahead of the picture
        // checks whose ASSERTs may leave the method early.
        Morvane::Localization::ResetForTests();
        Morvane::AssetLocations::Reset();
        EXPECT_TRUE(termsTitle) << "the terms' title from the table";
        EXPECT_TRUE(agree) << "the agreeing button's caption from the table";
        EXPECT_EQ(paragraphRtl, c.rightToLeft);
        EXPECT_TRUE(introTitle) << "the location page's title from the table";
        EXPECT_EQ(descriptionRtl, c.rightToLeft);
        EXPECT_EQ(missingGlyphs, "");

        const Picture terms = AppTestSupport::ReadPicture(home_ / ("terms-" + language + ".png"));
        ASSERT_EQ(terms.width, kWidth);
        const auto lines = TextLines(terms, {0, 50, kWidth, 400});
        ASSERT_GE(lines.size(), 4u) << "three paragraphs, one of them wrapped";
        // Each minimum starts at the far side and each maximum at zero, so the first line sets all
        // four. The spread between minimum and maximum then says whether the lines share an edge.
        int minLeft = kWidth, maxLeft = 0, minRight = kWidth, maxRight = 0;
        for (const PictureBox& l : lines) {
            minLeft = std::min(minLeft, l.left), maxLeft = std::max(maxLeft, l.left);
            minRight = std::min(minRight, l.right), maxRight = std::max(maxRight, l.right);
        }
        // Lines of different length can share just one edge. In Arabic the right edges agree
        // within 4 pixels near 360 - 16 = 344 and the left ones differ by more than 20. In the
        // other case the left edges agree near 16.
        if (c.rightToLeft) {
            EXPECT_LE(maxRight - minRight, 4) << "every line ends at the right inset";
            EXPECT_NEAR(maxRight, kWidth - 16, 4);
            EXPECT_GT(maxLeft - minLeft, 20) << "and starts where its text does";
        } else {
            EXPECT_LE(maxLeft - minLeft, 4) << "every line starts at the left inset";
            EXPECT_NEAR(minLeft, 16, 4);
        }
        const Picture intro = AppTestSupport::ReadPicture(home_ / ("intro-" + language + ".png"));
        ASSERT_EQ(intro.width, kWidth);
        ExpectCentredText(intro, 120, 200, "the title");
        ExpectTwoIntroButtons(intro);

        walk.Expect();
        EXPECT_EQ(walk.infoTitle, c.jupiter);
        EXPECT_TRUE(nightRow) << "the menu's night row under its title in the language";
        EXPECT_TRUE(night);
        // The selection's yellow marks around the middle of the view, the info button's caption at the bottom centre.
        const Picture jupiter = AppTestSupport::ReadPicture(home_ / ("jupiter-" + language + ".png"));
        ASSERT_EQ(jupiter.width, kWidth);
        const auto yellow = [](AppTestSupport::Rgb c) { return c.r > 200 && c.g > 170 && c.b < 90; };
        // Looks at 160 by 160 pixels around the middle, where the selected planet should stand.
        // Marks around an object elsewhere would give an empty box or one that is off centre.
        const PictureBox marks =
            PixelBounds(jupiter, {kWidth / 2 - 80, kHeight / 2 - 80, kWidth / 2 + 80, kHeight / 2 + 80}, yellow);
        EXPECT_GT(marks.right - marks.left, 30) << "the selection's marks";
        EXPECT_NEAR(CentreX(marks), kWidth / 2, 4);
        EXPECT_NEAR((marks.top + marks.bottom) / 2, kHeight / 2, 4);
        // The middle half of the lowest 100 rows, columns 90 to 270, so that light signs near the
        // corners are not measured with the caption.
        const PictureBox caption =
            PixelBounds(jupiter, {kWidth / 4, kHeight - 100, 3 * kWidth / 4, kHeight}, Brighter(200));
        EXPECT_GT(caption.right - caption.left, 20) << "the info button's title";
        EXPECT_NEAR(CentreX(caption), kWidth / 2, 6);
        // The open menu turns from the day style's blue to the night style's red.
        const Picture day = AppTestSupport::ReadPicture(home_ / ("menu-" + language + ".png"));
        const Picture dark = AppTestSupport::ReadPicture(home_ / ("night-" + language + ".png"));
        ASSERT_EQ(day.width, kWidth);
        ASSERT_EQ(dark.width, kWidth);
        // The two limits lie far apart on purpose: the menu must be clearly blue by day and have
        // next to no blue at night, so a menu that changed in part fails.
        EXPECT_GT(BluePixels(day), 5000);
        EXPECT_LT(BluePixels(dark), 50);
    }
};

TEST_F(FirstRunInFixtureLanguage, ArabicTermsAndIntroReadFromTheRightAndSydneyIsFoundInArabic) {
    // The planet is expected under its English name, while the terms, the intro and the city are
    // Arabic: the fixture replaces the main and intro tables and leaves the object names as they
    // are.
    Check({"ar", "شروط الاستخدام", "موافق", "أين أنت؟", true, "سيدن", "سيدني", "Jupiter"});
}

// The typed text is the city's name without its last sign, so the row is found by the start of the
// name, as with "Sydn" in English. The paragraphs are expected at the left inset.
TEST_F(FirstRunInFixtureLanguage, JapaneseTermsAndIntroHaveEveryGlyphAndSydneyIsFoundInKatakana) {
    // Object names come from the generated name table, which Japanese has.
    Check({"ja", "利用規約", "同意する", "どこにいますか？", false, "シドニ", "シドニー", "木星"});
}

} // namespace
