// The information card built from its packaged template over a crafted
// provider: which sections it offers, how its slider moves, and how it walks
// and leaves its stack of objects.
#include "app/Interface/InfoView/InfoView.h"
#include "app/Interface/ExternalLaunchManager.h"
#include "app/Interface/InfoView/FiguresTableList.h"
#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Interface/InfoView/MissionsView/MissionList.h"
#include "app/Interface/InfoView/MissionsView/MissionView.h"
#include "app/Interface/InfoView/TextList.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NewsFeedView/Detail/NewsFeedDetailInfo.h"
#include "common/Localization/ILocalizationModifier.h"
#include "common/Localization/Localization.h"
#include "common/Services/Apps/InternalLaunchManager.h"
#include "platform/Core/Application.h"
#include "platform/Scene/Template.h"
#include "tests/app/Interface/InfoView/InfoProviderFakes.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace InfoFakes;
using Morvane::Interface::Button;
using Morvane::Interface::Control;
using Morvane::Noctilo::InfoView::InfoProvider;
using Morvane::Noctilo::InfoView::InfoView;
using Morvane::Noctilo::InfoView::InfoViewState;
using Morvane::Noctilo::InfoView::SliderState;

// Each test drives a real InfoProvider and a view instantiated from the packaged template, over
// fakes held as members. Members are destroyed in reverse order of declaration, so `provider` goes
// before the fakes that its services point to; keep it declared after them.
class InfoViewTest : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        // A skip in SetUp returns at once and gtest then leaves out the test body, so no test runs
        // with `view` still null.
        if (!TestSupport::PackagedInterface::HasFont()) GTEST_SKIP() << "system fonts missing";
        // The layout numbers in the tests, such as the centring of the menu, count on this width
        // of 360. The size and the `portrait` flag are independent, so a test that rotates has to
        // change both.
        Engine::Screen::SetSize(360, 640);
        root = Root();
        services.info = &info;
        services.selection = &selection;
        services.time = &time;
        services.reachable = [] { return true; };
        services.isImperial = [] { return false; };
        services.isFahrenheit = [] { return false; };
        services.camera = &camera;
        info.entries[{SkyObjectType::Planet, 5}] = {
            {"Jupiter"}, "Jupiter", std::nullopt, std::vector<std::string>{"Jupiter"}, false, {}};
        info.entries[{SkyObjectType::Planet, 3}] = {{"Moon"}, "Moon", std::nullopt, std::nullopt, false, {}};
        info.entries[{SkyObjectType::None, 1}] = {{"Nothing"}, "Nothing", std::nullopt, std::nullopt, false, {}};
        // Built once the services are filled in. A test that adds a service later, such as news or
        // missions, builds a new provider and hands it to the view again.
        provider = std::make_unique<InfoProvider>(services);
        auto* node = Engine::Instantiate(Engine::Template::Load(InfoView::kTemplatePath), root->transform());
        ASSERT_NE(node, nullptr);
        view = node->GetComponent<InfoView>();
        ASSERT_NE(view, nullptr);
        // A scale of 1 lets the tests compare borders and sizes directly with the screen size set
        // above.
        view->ForcedScaleRecursive(1);
        view->infoProvider = provider.get();
        view->camera = &camera;
        // Both lambdas read the fixture's members at the time of the call, so changing `clock` or
        // `portrait` in a test takes effect without setting the hooks again.
        view->realTime = [this] { return clock; };
        view->isPortrait = [this] { return portrait; };
        view->UpdateAppearanceProgress(1);
    }
    // The object becomes both the sky's selection and the card's own object, so right after this
    // the info button has no other object to offer. Tests that need a difference change
    // `selection.selected` afterwards.
    void Open(std::shared_ptr<Morvane::Sky::SkyObject> object) {
        selection.selected = object;
        view->SetState(std::make_shared<InfoViewState>(object, "", nullptr), nullptr);
        Run(0.05f);
    }
    // Frames for `seconds` of time (the real clock moves with them).
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            // The clock moves before the frame, so whatever reads `realTime` during that frame
            // already sees the new time.
            clock += 1.0f / 60;
            Frame();
        }
    }
    // Gives the node names in the iteration order of `menuDict`, so comparing the whole vector
    // checks the order of the sections as well as which ones are offered.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& [key, button] : view->menuDict) names.push_back(button->sceneObject()->name());
        return names;
    }

    TestSupport::PackagedInterface packaged;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    InfoService info;
    Selection selection;
    Time time;
    Camera camera;
    InfoProvider::Services services;
    std::unique_ptr<InfoProvider> provider;
    InfoView* view = nullptr;
    // The view reads this through `realTime`. A test marks a touch by copying the current value
    // into the provider's `infoCameraLastActionTime`, so the two are on the same time scale.
    float clock = 100;
    bool portrait = true;
};

TEST_F(InfoViewTest, TheMenuShowsTheOfferedSectionsInOrderAndStartsOnTheObject) {
    Open(Body(5, false));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MenuObject", "MenuGenInfo", "MenuMyth", "MenuInterior", "MenuWiki"}));
    EXPECT_EQ(view->selectedItem, "MenuObject");
    EXPECT_EQ(view->sliderState, SliderState::HIDDEN);
    EXPECT_EQ(view->navigationTitle->Text(), "Jupiter");
    EXPECT_TRUE(view->factView->sceneObject()->activeSelf());
    // Portrait: a centred row at a pitch of 52 points.
    const float content = 52 * 5 - 2;
    // Five buttons at a pitch of 52, without the gap of 2 after the last, are 258 wide; (360 -
    // 258) / 2 puts the first at 51.
    EXPECT_EQ(view->menuDict.begin()->second->BorderMin.x, std::round((360 - content) / 2));
    EXPECT_EQ(std::next(view->menuDict.begin())->second->BorderMin.x - view->menuDict.begin()->second->BorderMin.x, 52);
    for (const char* hidden : {"MenuNews", "MenuFigures", "MenuMissions", "MenuAtlas", "MenuGallery"}) {
        // A section that is not offered may have no node at all or an inactive one; both count as
        // hidden.
        auto* b = Engine::SceneObject::FindGlobal(hidden);
        EXPECT_TRUE(b == nullptr || !b->activeSelf()) << hidden;
    }
}

TEST_F(InfoViewTest, ComingBackTheCardSendsTheCameraToItsOwnObjectOrToTheSelection) {
    auto jupiter = Body(5, false);
    Open(jupiter);
    // Opening the card may already have moved the camera. Clearing the record makes entries 0 and
    // 1 belong to the two calls below.
    camera.shown.clear();
    auto moon = Body(3, false);
    selection.selected = moon; // picked in the sky meanwhile
    view->ShowStateObjectInInfoCamera();
    view->ShowSelectedObjectInInfoCamera();
    ASSERT_EQ(camera.shown.size(), 2u);
    EXPECT_EQ(camera.shown[0], jupiter) << "a minimised card comes back to the object it was opened for";
    EXPECT_EQ(camera.shown[1], moon) << "over another panel the card shows the sky's selection";
    selection.selected = nullptr;
    view->ShowSelectedObjectInInfoCamera();
    EXPECT_EQ(camera.shown.size(), 2u) << "nothing selected, nothing to fly to";
}

TEST_F(InfoViewTest, AnObjectWithOnlyItsOwnSectionNeverOpensTheSliderAndWithoutFactsNoCard) {
    Open(std::make_shared<Plain>(SkyObjectType::None, 1));
    EXPECT_EQ(Shown(), std::vector<std::string>{"MenuObject"});
    // A tap on the only section is a second tap on the selected one, which for sections with a
    // slider would toggle it; here it must change nothing.
    view->OnButtonClick("MenuObject");
    Run(0.5f);
    EXPECT_EQ(view->sliderState, SliderState::HIDDEN);
    EXPECT_FALSE(view->factView->sceneObject()->activeSelf());
    // The value 0 alone could also be the first moment of an entrance. Together with no running
    // animation it shows that the card is not on its way in.
    EXPECT_EQ(view->factAnimation.Current(), 0.0f);
    EXPECT_FALSE(view->factAnimation.Processing());
}

TEST_F(InfoViewTest, TheFactsCardLeavesWhileTheViewIsTouchedAndReturnsTwoSecondsLater) {
    Open(Body(5, false));
    Run(0.5f);
    EXPECT_EQ(view->factAnimation.Current(), 1.0f) << "the card is in with no recent touch";
    // Stands for a touch at the present moment. From here the runs add up to 0.5, 1.7 and 2.4 s,
    // so the wait of 2 s ends during the last one.
    provider->infoCameraLastActionTime = clock;
    Run(0.5f);
    EXPECT_EQ(view->factAnimation.Current(), 0.0f);
    Run(1.2f);
    EXPECT_EQ(view->factAnimation.Current(), 0.0f) << "still within 2 s of the touch";
    // The wait ends about 0.3 s into this run, which leaves some 0.4 s for the card to come back
    // in fully. A longer entrance would need a longer run here.
    Run(0.7f);
    EXPECT_EQ(view->factAnimation.Current(), 1.0f);
}

// Each section's slider state once its move has run, and a second tap on the selected one.
TEST_F(InfoViewTest, SectionsMoveTheSliderByTheirRuleAndASecondTapToggles) {
    Open(Body(5, false));
    // The rows build on each other: each tap starts from the state the row before left.
    // MenuInterior comes up closed, and its two repeats toggle it open and closed again, while
    // MenuGenInfo and MenuMyth open at the first tap.
    struct Step {
        const char* button;
        SliderState after;
    } steps[] = {
        {"MenuGenInfo", SliderState::OPENED},  {"MenuInterior", SliderState::CLOSED},
        {"MenuInterior", SliderState::OPENED}, {"MenuInterior", SliderState::CLOSED},
        {"MenuMyth", SliderState::OPENED},     {"MenuObject", SliderState::HIDDEN},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        view->OnButtonClick(s.button);
        // Long enough for both parts of the move: the facts card leaves first, and only then does
        // the slider run.
        Run(0.8f);
        EXPECT_EQ(view->sliderState, s.after);
        EXPECT_EQ(view->selectedItem, s.button);
        // MenuObject shows the facts card and has no slider content of its own, so the active
        // slider view is compared for the other sections only.
        if (std::string(s.button) != "MenuObject") {
            EXPECT_EQ(view->activeSliderSceneObject, view->SectionView(s.button));
        }
    }
    // Open: the slider's bottom edge at 0; hidden: a whole slider height below.
    EXPECT_EQ(view->sliderPanel->BorderMin.y, -view->sliderPanel->DesignSize.y);
    view->OnButtonClick("MenuGenInfo");
    Run(0.8f);
    EXPECT_EQ(view->sliderPanel->BorderMin.y, 0);
    EXPECT_TRUE(view->genInfoList->sceneObject()->activeSelf());
    // The myth list was active a few taps earlier, so this checks that a change of section
    // switches the former one off.
    EXPECT_FALSE(view->mythList->sceneObject()->activeSelf());
    EXPECT_EQ(view->genInfoList->contentString, provider->generalInfoBody);
}

TEST_F(InfoViewTest, ASectionTapDuringTheObjectFadeIsDropped) {
    Open(Body(5, false));
    // Starts the fade by hand and runs no frame before the tap, so the fade is certainly still
    // under way when the tap arrives.
    view->switchObjectAnimation.StartAnimation(0, 1, Morvane::MathLib::Curve::Linear, 0.3f);
    view->OnButtonClick("MenuGenInfo");
    EXPECT_EQ(view->selectedItem, "MenuObject");
}

TEST_F(InfoViewTest, TheSameObjectKeepsItsSectionAnotherStartsAtItsObjectAndAMissingOneFallsToTheFirst) {
    auto jupiter = Body(5, false);
    Open(jupiter);
    view->OnButtonClick("MenuMyth");
    Run(0.8f);
    // A panel opened over the card closed: the stack brings a state for the same object.
    view->SetState(std::make_shared<InfoViewState>(jupiter, "", nullptr), nullptr);
    // The selection was not touched and only the state object is new, so it is the object inside
    // the state that decides whether the section is kept.
    Run(0.1f);
    EXPECT_EQ(view->selectedItem, "MenuMyth");
    EXPECT_EQ(provider->InfoMode(), std::optional<std::string>("MenuMyth"));
    // The remembered section is not offered for this object (it has no figures): the first offered one.
    provider->OnInfoItemOpen(std::string("MenuFigures"));
    // Writing the remembered section straight into the provider changes nothing on the card by
    // itself; this call makes the view read it again and fall back, as MenuFigures is not in its
    // menu.
    view->UpdateOnEnabled();
    EXPECT_EQ(view->selectedItem, "MenuObject");
    // Moves away from the first section again. Without this the check after the next object opens
    // would hold even if the section were carried over.
    view->OnButtonClick("MenuMyth");
    Run(0.8f);
    // Another object: its own section first.
    Open(Body(3, false));
    EXPECT_EQ(view->selectedItem, "MenuObject");
}

TEST_F(InfoViewTest, BackStepsToThePreviousObjectWithItsSectionAndLeavesAfterTheLast) {
    auto jupiter = Body(5, false);
    Open(jupiter);
    view->OnButtonClick("MenuMyth");
    Run(0.8f);
    // A moon selected in the sky; the info button steps to it.
    auto moon = Body(3, false);
    // The info button leads to the sky's selection, so that has to differ from the card's object
    // before the tap.
    selection.selected = moon;
    view->OnButtonClick("InfoButton");
    Run(0.5f);
    EXPECT_EQ(provider->CurrentObject(), moon);
    EXPECT_EQ(provider->StackSize(), 2u);
    EXPECT_EQ(view->switchObjectAnimation.Current(), 0.0f) << "hidden until the camera arrives";
    // The test plays the camera's part: the new object's contents stay faded out until this event
    // reports the arrival, however many frames run.
    camera.zoomedIn.Raise();
    Run(0.5f);
    EXPECT_EQ(view->switchObjectAnimation.Current(), 1.0f);
    EXPECT_EQ(view->navigationTitle->Text(), "Moon");

    bool closedAll = false;
    // Closing from outside unwinds the stack one object at a time, here from two to one to none,
    // and calls back only after the last. Each return to an earlier object waits for the camera
    // again.
    view->ExternalClose([&] { closedAll = true; });
    Run(0.5f);
    EXPECT_EQ(provider->CurrentObject(), jupiter);
    EXPECT_FALSE(closedAll) << "it waits for the camera before the next step";
    camera.zoomedIn.Raise();
    Run(0.5f);
    EXPECT_EQ(view->selectedItem, "MenuMyth");
    // The first object is back with its section, and the last step still needs frames of its own
    // before the callback may run.
    Run(0.8f);
    EXPECT_TRUE(closedAll);
    EXPECT_EQ(provider->StackSize(), 0u);
}

// An outside request during a move waits for it and then runs once; so does a
// second request arriving while the first rolls the card back.
TEST_F(InfoViewTest, AnExternalCloseWhileTheSliderMovesWaitsAndRunsOnce) {
    Open(Body(5, false));
    view->OnButtonClick("MenuGenInfo");
    Run(0.4f); // the facts card has left; the slider moves
    // Guards the timing of the test. If the durations change and 0.4 s no longer falls within the
    // slider's move, it stops here instead of checking a different case.
    ASSERT_TRUE(view->switchAnimation.Processing());
    int first = 0, second = 0;
    view->ExternalClose([&] { ++first; });
    EXPECT_TRUE(view->ExternalClosePending());
    EXPECT_EQ(provider->StackSize(), 1u) << "nothing happens while the slider moves";
    Run(0.1f);
    // Arrives while the first request is still unfinished. It must neither replace the first
    // callback nor be lost, so each has its own counter.
    view->ExternalClose([&] { ++second; });
    Run(1.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(provider->StackSize(), 0u);
    EXPECT_FALSE(view->ExternalClosePending());
    // Extra frames after both have run, to show that nothing was left waiting that would call back
    // a second time.
    Run(0.5f);
    EXPECT_EQ(first, 1) << "run once";
}

TEST_F(InfoViewTest, AWaitingExternalCloseRunsWhenTheCardLeavesFirst) {
    Open(Body(5, false));
    // A running fade holds the request back, and no frame runs before DidClose, so the callback
    // can only come from DidClose itself.
    view->switchObjectAnimation.StartAnimation(0, 1, Morvane::MathLib::Curve::Linear, 0.3f);
    int ran = 0;
    view->ExternalClose([&] { ++ran; });
    view->DidClose();
    EXPECT_EQ(ran, 1);
    // The fade of 0.3 s would end within this run and release a waiting request, so the count
    // stays at 1 only if DidClose also cleared it.
    Run(0.5f);
    EXPECT_EQ(ran, 1);
}

TEST_F(InfoViewTest, AnExternalCloseStillRollingBackWhenTheCardLeavesRunsThen) {
    Open(Body(5, false));
    // Two objects on the stack are needed here: with just one, the close would have no camera to
    // wait for between its steps.
    selection.selected = Body(3, false);
    view->OnButtonClick("InfoButton");
    Run(0.5f);
    camera.zoomedIn.Raise();
    Run(0.5f);
    ASSERT_EQ(provider->StackSize(), 2u);
    int ran = 0;
    view->ExternalClose([&] { ++ran; });
    Run(0.5f);
    // The state this test is about: the first step is done, the second waits for an arrival, and
    // the callback has not run.
    ASSERT_EQ(provider->StackSize(), 1u) << "one step back, waiting for the camera";
    EXPECT_EQ(ran, 0);
    view->DidClose();
    EXPECT_EQ(ran, 1);
    // A late arrival, after the card has gone, must not take up the unwinding again.
    camera.zoomedIn.Raise();
    Run(1.0f);
    EXPECT_EQ(ran, 1) << "run once";
}

// The info button is the card's own: hidden and untouchable until it may offer another object.
TEST_F(InfoViewTest, TheInfoButtonStartsHiddenAndFitsThePanel) {
    Open(Body(5, false));
    ASSERT_NE(view->infoButton, nullptr);
    EXPECT_EQ(view->infoButton->sceneObject()->name(), "InfoButton");
    EXPECT_FALSE(view->infoButton->sceneObject()->activeSelf());
    EXPECT_FALSE(view->infoButton->MouseControl());
    // At most 260 points on a screen of 360, which leaves 100 free across the width.
    EXPECT_LE(view->infoButton->DesignSize.x, 360 - 100);
}

TEST_F(InfoViewTest, RotatingWhileClosedKeepsTheSliderHiddenAndLandscapePutsTheMenuInAColumn) {
    Open(Body(5, false));
    view->OnButtonClick("MenuInterior");
    Run(0.8f);
    ASSERT_EQ(view->sliderState, SliderState::CLOSED);
    portrait = false;
    Engine::Screen::SetSize(640, 360);
    // Nothing tells the view about the rotation; it has to notice the new size and orientation in
    // its own frames.
    Run(0.1f);
    // In landscape the slider travels sideways, so its position is read from the x border instead
    // of the y border used in portrait.
    EXPECT_EQ(view->sliderPanel->BorderMax.x, -view->sliderPanel->DesignSize.x) << "strip included";
    EXPECT_EQ(view->menuPanel->Anchor[0], Control::MIN_SIDE);
    EXPECT_EQ(view->arrowAngleOpened, 180);
    // -1 means no button seen yet, so the first one only sets the starting value. The offsets are
    // taken from the top edge and must grow by 52 from button to button, which puts the menu's
    // order down the column.
    float y = -1;
    for (const auto& [key, button] : view->menuDict) {
        EXPECT_EQ(button->Anchor[1], Control::MAX_SIDE);
        if (y >= 0) {
            EXPECT_EQ(button->BorderMax.y - y, 52);
        }
        y = button->BorderMax.y;
    }
    EXPECT_EQ(view->navigationTitle->Text(), "Jupiter - Interior");
}

// A body's card opened for one of its missions: the mission is picked once
// its list shows, the info button then offers it (only while the slider is
// out of the way), back returns to the body's missions, and back again leaves.
TEST_F(InfoViewTest, AMissionToSelectLeadsToItsCardAndBackToTheBodysMissions) {
    Craft craft;
    Tags tags;
    services.objects = &craft;
    services.missions = &tags;
    info.entries[{SkyObjectType::Mission, 12}] = {{"12"}, "Juno", std::nullopt, std::nullopt, false, {}};
    // The services changed after SetUp, so the provider is rebuilt. The assignment destroys the
    // old one, to which the view still points until the next line; no frame may run in between.
    provider = std::make_unique<InfoProvider>(services);
    view->infoProvider = provider.get();
    auto jupiter = Body(5, true);
    selection.selected = jupiter;
    // Set directly because Open passes an empty mission. The "12" must match an entry of the
    // mission list for the pick to happen.
    view->SetState(std::make_shared<InfoViewState>(jupiter, "12", nullptr), nullptr);
    Run(0.8f);
    EXPECT_EQ(view->selectedItem, "MenuMissions");
    EXPECT_EQ(view->sliderState, SliderState::CLOSED);
    ASSERT_NE(view->missions, nullptr);
    EXPECT_EQ(view->activeSliderSceneObject, view->missions);
    EXPECT_EQ(*view->missions->commonList->missionItems, (std::vector<std::string>{"7", "12"}));
    // If the mission stayed in the state, coming back to this card would pick it again over
    // whatever the user had chosen since.
    EXPECT_TRUE(view->InfoState->MissionToSelect.empty()) << "used once";
    ASSERT_NE(selection.selected, nullptr);
    // Picking in the list changes the sky's selection and leaves the card's object alone. That
    // difference is what makes the info button appear.
    EXPECT_EQ(selection.selected->id(), 12);
    Run(0.1f);
    ASSERT_NE(view->infoButton, nullptr);
    EXPECT_EQ(view->infoButton->alpha, 1.0f);
    EXPECT_TRUE(view->infoButton->MouseControl());
    auto* caption = view->infoButton->sceneObject()->Find("caption")->GetComponent<Morvane::Interface::SpriteText>();
    EXPECT_EQ(caption->Text(), "Juno");
    // The open list covers the view: no info button.
    view->OnSlideButtonClick();
    Run(0.5f);
    EXPECT_EQ(view->sliderState, SliderState::OPENED);
    // The mission is still selected, so it is the open slider alone that hides the button; closing
    // the slider brings it back.
    EXPECT_EQ(view->infoButton->alpha, 0.0f);
    view->OnSlideButtonClick();
    Run(0.5f);
    EXPECT_EQ(view->infoButton->alpha, 1.0f);

    // Raised on the button itself rather than by calling the view, so the subscription between the
    // two is tested as well.
    view->infoButton->OnButtonClick.Raise(view->infoButton);
    Run(0.5f);
    camera.zoomedIn.Raise();
    Run(0.5f);
    EXPECT_EQ(provider->StackSize(), 2u);
    EXPECT_EQ(view->navigationTitle->Text(), "Juno");
    // Back from Juno takes one step to Jupiter and, like every return to an earlier object, needs
    // the camera's arrival before the contents show.
    view->OnBackButton();
    Run(0.5f);
    camera.zoomedIn.Raise();
    Run(0.8f);
    EXPECT_EQ(provider->CurrentObject(), jupiter);
    EXPECT_EQ(view->selectedItem, "MenuMissions") << "back at the body's missions";
    view->OnBackButton();
    Run(0.8f);
    EXPECT_EQ(provider->StackSize(), 0u);
}

TEST_F(InfoViewTest, ClosingTheCardFliesTheCameraOut) {
    Open(Body(5, false));
    view->WillClose();
    // Exactly one, so opening the card must not have counted a hide either.
    EXPECT_EQ(camera.hides, 1);
}

// Jupiter's link to its article, as the "internalLinks" table gives it; every other text from the tables.
class NewsLink : public Morvane::ILocalizationModifier {
public:
    bool MapTag(const std::string&, const std::string&, std::string&) override { return false; }
    // An empty result means no override, so the text is then looked up in the ordinary tables.
    std::optional<std::string> Localize(const std::string& tag, const std::string& table, const std::string&,
                                        bool) override {
        if (table == "internalLinks" && tag == "newsID_Planet|5") return std::string("n7");
        return std::nullopt;
    }
    // The mapping does not change during the test, so the handler is not kept and the returned
    // number serves no lookup.
    int AddMappingUpdatedHandler(std::function<void()>) override { return 1; }
    void RemoveMappingUpdatedHandler(int) override {}
};

// The lowest item of the news list in view.
int FirstShownNewsItem(const Morvane::Interface::NewsFeed::NewsFeedDetailInfo& news) {
    int lowest = -1;
    for (const auto& [key, item] : news.VisibleItems())
        if (item && (lowest < 0 || key.second < lowest)) lowest = key.second;
    return lowest;
}

// An article linked to the object arrives after the card opened: the News section joins the menu and shows
// it; minimised at the fifth block and maximised again, the list comes back there.
TEST_F(InfoViewTest, TheLinkedArticleJoinsTheMenuWhenItArrivesAndKeepsItsPlaceOverAMinimise) {
    NewsLink links;
    Morvane::Localization::LocalizationModifier(&links);
    News news;
    Engine::SceneObject* navNode = Engine::SceneObject::Create("Navigation");
    // The provider listens to this test's news: it goes before them.
    struct Undo {
        Engine::SceneObject* node;
        std::unique_ptr<InfoProvider>& provider;
        InfoView* view;
        // Runs on an early return from a failed ASSERT too. Being declared last, it runs before
        // `news` and `links` are destroyed: the view lets go of the provider, the provider goes,
        // and the manager is unregistered while its node still exists.
        ~Undo() {
            view->infoProvider = nullptr;
            provider.reset();
            Morvane::Localization::LocalizationModifier(nullptr);
            Morvane::ServiceInitializer::UnregisterInstance(
                node->GetComponent<Morvane::Noctilo::Navigation::NavigationManager>());
            Engine::Object::DestroyImmediate(node);
        }
    } undo{navNode, provider, view};
    services.news = &news;
    provider = std::make_unique<InfoProvider>(services);
    view->infoProvider = provider.get();
    auto* nav = navNode->AddComponent<Morvane::Noctilo::Navigation::NavigationManager>();
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Noctilo::Navigation::NavigationManager>(nav);

    Open(Body(5, false));
    auto shown = Shown();
    // The link to n7 exists from the start, yet the feed does not hold the article, so the section
    // must not be offered.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "MenuNews"), 0) << "no article yet";
    ASSERT_NE(view->newsView, nullptr);

    std::string text;
    // Eight headings with a paragraph each make the article long enough to scroll its fifth item
    // to the top.
    for (int i = 1; i <= 8; ++i)
        text +=
            "## Part " + std::to_string(i) + "\n\nParagraph " + std::to_string(i) + " about the Great Red Spot.\n\n";
    news.Add("n7", "The storm that shrinks", text);
    // Adding the article alone announces nothing; this event is what makes the open card rebuild
    // its menu.
    news.NewsFeedItemsUpdated.Raise(true, true, false, {});
    Run(0.05f);
    shown = Shown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1], "MenuNews") << "after the object, as the provider orders them";
    EXPECT_EQ(view->newsView->_title->Text(), "The storm that shrinks");

    view->OnButtonClick("MenuNews");
    Run(1);
    ASSERT_TRUE(view->newsView->sceneObject()->activeInHierarchy());
    view->newsView->ScrollToItem(0, 5, false);
    Run(0.05f);
    const int first = FirstShownNewsItem(*view->newsView);
    // The item before the fifth may still be partly in view, so 4 is accepted. The later checks
    // compare with the item really found, not with 5.
    ASSERT_GE(first, 4);

    // Another panel's minimise is not this card's.
    nav->MinimizationStarted.Raise(nav, nullptr);
    EXPECT_EQ(view->InfoState->ScrollItemIndex, 0);
    // The event names the panel it concerns. Only when that is this view is the place in the list
    // stored in the state.
    nav->MinimizationStarted.Raise(nav, view);
    EXPECT_EQ(view->InfoState->ScrollItemIndex, first);
    nav->MaximizationStarted.Raise(nav, view); // the card refills its sections: the article starts at the top
    Run(0.05f);
    EXPECT_EQ(FirstShownNewsItem(*view->newsView), 0);
    // The place can only be restored now, since the refill at the start of the maximise put the
    // list back at the top.
    nav->MaximizationFinished.Raise(nav, view);
    Run(0.05f);
    EXPECT_EQ(FirstShownNewsItem(*view->newsView), first);
    // Back at 0 after use, so a later maximise does not jump to an old place.
    EXPECT_EQ(view->InfoState->ScrollItemIndex, 0);
}

// The card's own quiz and the links of its texts and article open the content screens as the card's
// openings (never as outside launches): a banner's quiz at its questions, a text's at its start page.
class QuizLink : public Morvane::ILocalizationModifier {
public:
    bool MapTag(const std::string&, const std::string&, std::string&) override { return false; }
    std::optional<std::string> Localize(const std::string& tag, const std::string& table, const std::string&,
                                        bool) override {
        if (table == "internalLinks" && tag == "quizID_Planet|5") return std::string("q9");
        return std::nullopt;
    }
    int AddMappingUpdatedHandler(std::function<void()>) override { return 1; }
    void RemoveMappingUpdatedHandler(int) override {}
};

TEST_F(InfoViewTest, ContentLinksOpenTheirScreensAsTheCardsOwnOpenings) {
    using Morvane::Noctilo::InterfaceScript;
    using Morvane::Noctilo::QuizToOpenInfo;
    using Stage = QuizToOpenInfo::QuizStage;
    using UrlType = Morvane::Apps::InternalLaunchManager::UrlType;
    QuizLink links;
    Morvane::Localization::LocalizationModifier(&links);
    News news;
    news.Add("n7", "The storm that shrinks", "Text.");
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Service::NewsFeed::INewsFeedProvider>(&news);
    std::vector<std::string> opened, web;
    // `auto` without a reference makes a copy, so the hooks set below do not alter what Undo puts
    // back. `panels` further down is a reference and changes the shared hooks themselves.
    const auto saved = InterfaceScript::Panels();
    Engine::Application::SetUrlOpener([&web](const std::string& url) { web.push_back(url); });
    struct Undo {
        InterfaceScript::PanelHooks saved;
        News* news;
        // The opener and the hooks hold references to `web` and `opened`. This object is declared
        // after both, so they are detached before those vectors are destroyed.
        ~Undo() {
            Engine::Application::SetUrlOpener({});
            InterfaceScript::Panels() = saved;
            Morvane::ServiceInitializer::UnregisterInstance<Morvane::Service::NewsFeed::INewsFeedProvider>(news);
            Morvane::Localization::LocalizationModifier(nullptr);
        }
    } undo{saved, &news};
    auto& panels = InterfaceScript::Panels();
    // Every hook writes one line to the same log, so the order across the screens is checked too.
    // A missing id shows as "-" and an outside launch adds " external", which no expected line
    // has.
    panels.OpenQuizFeed = [&opened](const QuizToOpenInfo* quiz, bool external) {
        opened.push_back("quiz " + (quiz ? quiz->id : "-") + " " +
                         (quiz && quiz->stage == Stage::Questions ? "questions" : "start") +
                         (external ? " external" : ""));
    };
    panels.OpenNewsFeed = [&opened](const std::optional<std::string>& id, bool external) {
        opened.push_back("news " + id.value_or("-") + (external ? " external" : ""));
    };
    panels.OpenInfographics = [&opened](const std::optional<std::string>& id) {
        opened.push_back("infographics " + id.value_or("-"));
    };

    Open(Body(5, false));
    ASSERT_NE(view->newsView, nullptr);
    ASSERT_NE(view->genInfoList, nullptr);
    // The quiz id comes from the object's own link, q9 for Jupiter, and not from a url.
    view->OpenQuiz();
    ASSERT_TRUE(view->newsView->OpenPanelByUrl);
    EXPECT_TRUE(view->newsView->OpenPanelByUrl(static_cast<int>(UrlType::Quiz), "Banner", "q1"));
    view->newsView->OpenUrl("noctilo2://quiz/q2", "TextHref", "");
    view->newsView->OpenUrl("noctilo2://infographics/ig3", "TextHref", "");
    view->newsView->OpenUrl("noctilo2://news/n7", "TextHref", "");
    // An article the app does not hold is no screen's.
    EXPECT_FALSE(view->newsView->OpenPanelByUrl(static_cast<int>(UrlType::News), "TextHref", "n8"));
    EXPECT_FALSE(view->OpenPanelByUrl(static_cast<int>(UrlType::None), "TextHref", "x"));
    view->genInfoList->OpenTextLink("noctilo2://quiz/q4");
    view->genInfoList->OpenTextLink("noctilo2://infographics/ig5");
    // A web page whose path reads like a quiz link stays a web page.
    view->genInfoList->OpenTextLink("https://example.org/quiz/q6");
    // The link line under the text: the app's own link opens its screen, a web address the browser.
    view->OnButtonClick("MenuGenInfo");
    Run(0.8f);
    for (const char* link : {"noctilo2://quiz/q7", "https://example.org/jupiter"}) {
        view->genInfoList->Copyright(link);
        // Gives the list frames to lay out its link line before the line is looked up; each pass
        // finds it anew after its own text is set.
        Run(0.2f);
        ASSERT_NE(view->genInfoList->copyrightText, nullptr);
        auto* line = view->genInfoList->copyrightText->sceneObject()->Find("Button");
        ASSERT_NE(line, nullptr);
        auto* button = line->GetComponent<Morvane::Interface::Button>();
        button->OnButtonClick.Raise(button);
    }
    // In the order of the calls above. Only the banner's quiz and the card's own begin at the
    // questions. The refused n8 is absent, and q6 is found among the web addresses instead.
    const std::vector<std::string> expected = {"quiz q9 questions", "quiz q1 questions", "quiz q2 start",
                                               "infographics ig3",  "news n7",           "quiz q4 start",
                                               "infographics ig5",  "quiz q7 start"};
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(web, (std::vector<std::string>{"https://example.org/quiz/q6", "https://example.org/jupiter"}));
}

// A fact longer than the card is wide wraps inside it, and the card grows to hold a long one.
TEST_F(InfoViewTest, ALongFactWrapsInsideTheCardWhichGrowsToHoldIt) {
    Engine::Screen::SetSize(640, 360);
    portrait = false;
    Open(Body(5, false));
    // Lets the card come in fully before its height is taken as the starting value.
    Run(0.5f);
    ASSERT_NE(view->factText, nullptr);
    ASSERT_NE(view->factView, nullptr);
    const float cardHeight = view->factView->DesignSize.y;
    view->factText->Text("One short line.");
    Run(0.1f);
    // One line is measured as the unit, so the later check does not depend on the size of the
    // system font. A height of zero would make that check meaningless, hence the ASSERT.
    const float lineHeight = view->factText->_realTextHeight;
    ASSERT_GT(lineHeight, 0);
    std::string text;
    for (int i = 0; i < 3; ++i)
        text += "Apart from the Sun, no star is closer to the Earth than about 4.2 light-years. ";
    view->factText->Text(text);
    Run(0.1f);
    // The room for the text is the card's width less the text's borders on both sides.
    const float width = view->factView->size.x - view->factText->BorderMin.x - view->factText->BorderMax.x;
    EXPECT_LE(view->factText->_realTextWidth, width);
    // Half a line of tolerance, since the height of wrapped text need not be an exact multiple of
    // a single line's.
    EXPECT_GT(view->factText->_realTextHeight, 3.5f * lineHeight) << "at least four lines";
    EXPECT_GT(view->factView->DesignSize.y, cardHeight);
    // The card's height follows the text with 24 points added, so a text 100 high gives a card of
    // 124.
    EXPECT_FLOAT_EQ(view->factView->DesignSize.y, view->factText->_realTextHeight + 24);
}

} // namespace
