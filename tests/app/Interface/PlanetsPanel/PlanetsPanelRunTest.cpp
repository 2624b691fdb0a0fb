// The shipped app off screen with the planets panel opened through the main
// screen's hook at Berlin on a January night: the day's numbers reach the
// strip, the scheme and the list, play moves the scheme time and restarts at
// the end, a short move of the place keeps the day, and a row opens the sky
// at the scheme time with its planet selected.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/PlanetsPanel/PlanetsControl.h"
#include "app/Interface/PlanetsPanel/PlanetsInfo.h"
#include "app/Interface/PlanetsPanel/PlanetsList.h"
#include "app/Interface/PlanetsPanel/PlanetsPanel.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelState.h"
#include "app/Interface/PlanetsPanel/PlanetsScheme.h"
#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "app/Interface/TimeMachine/DatePicker.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/LocationService/Location.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"

namespace {

using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::PlanetsPanel::PlanetListItem;
using Morvane::Noctilo::PlanetsPanel::PlanetsPanel;

constexpr int kWidth = 360, kHeight = 640;
// 2026-01-15 22:00 UTC, the fixture's clock.
constexpr double kStartJd = 2461056.416666667;

using AppTestSupport::FrameScript;

// Panel() looks the panel up afresh on each call and gives null while none exists, so the frame
// steps test the result before use and hold no panel pointer from one frame to the next.
class PlanetsPanelRun : public AppTestSupport::InProcessAppTest {
protected:
    PlanetsPanelRun() : InProcessAppTest("noctilo-planets-panel") {}

    static PlanetsPanel* Panel() { return Engine::SceneObject::FindObjectOfType<PlanetsPanel>(); }
    static Morvane::Sky::ILocationProvider* Places() {
        return Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>();
    }
};

} // namespace

// One player is run twice with the same script node, whose step is swapped between the runs. The
// steps only record into these locals, captured by reference, and nearly all the checks wait until
// both runs are over.
TEST_F(PlanetsPanelRun, TheNightsPlanetsAtBerlinPlayAndARowIntoTheSky) {
    int openedAt = 0, shownAt = 0, playAt = 0, rowAt = 0;
    std::string night, total, atOnce, firstTitle, time0, time1;
    // updatesAfterMove starts at -1 because 0 is the expected count: if the step that reads it is
    // never reached, the check fails instead of passing by default.
    int rows = 0, icons = 0, shownIcons = 0, updatesAfterMove = -1, updates = 0, updateSubscription = -1;
    double jdBefore = 0, jdPlayed = 0, jdRestart = 0, startJd = 0, skyJd = 0;
    float rowFont = 0, scrollAfter = -1;
    double dayAfter = 0, schemeAfter = 0;
    // The two reopen counts start at different values, -1 and -2, so comparing them for equality
    // fails when the reopening never took place.
    int updatesAfterDay = -1, updatesAfterFarMove = -1, updatesBeforeReopen = -1, updatesAfterReopen = -2;
    int reopenedAt = 0;
    bool secondOpenRefused = false;
    double reopenedJd = 0;
    std::string reopenedTime;
    std::shared_ptr<Morvane::Noctilo::PlanetsPanel::PlanetsPanelState> kept;
    bool restartedPlaying = false, stateHandedOver = false, iconsLoaded = false, selected = false;
    auto data = [] {
        return Morvane::ServiceInitializer::Instance<Morvane::Noctilo::PlanetsPanel::IPlanetsDataProvider>();
    };

    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("PlanetsScript");
    // Keeps the script's node alive if another scene is loaded, since the same node has to drive
    // both runs.
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    script->step = [&](int frame) {
        // Tried on each frame after the 30th until both hooks are filled in and a location
        // provider exists; openedAt then stops it from opening the panel twice.
        if (!openedAt && frame > 30 && InterfaceScript::Panels().OpenMenu && InterfaceScript::Panels().OpenPlanets &&
            Places()) {
            using Morvane::LocationService::Location;
            // The place is set before the panel is opened, so the first day shown is already
            // Berlin's.
            Places()->CurrentLocation(
                std::make_shared<Location>(52.52, 13.405, 34, std::string("Europe/Berlin"), Location::Type::User));
            InterfaceScript::Panels().OpenPlanets(kStartJd);
            openedAt = frame;
            return;
        }
        auto* panel = Panel();
        if (!openedAt || !panel || !panel->IsOpened() || !panel->Planets()) return;
        auto* planets = panel->Planets();
        auto* scheme = planets->Scheme();
        // Later steps are counted from the first frame on which the panel is open with its
        // content, not from fixed frame numbers, so a slower start only shifts them. They end 13
        // frames after this one: 3 to the readings, then 10 more.
        if (!shownAt) shownAt = frame;
        if (frame == shownAt + 3) {
            if (auto* t = planets->Info()->TimeText()) night = t->Text();
            if (auto* t = planets->Info()->TotalNum()) total = t->Text();
            if (auto* t = planets->Info()->AtOnceNum()) atOnce = t->Text();
            rows = planets->List()->ItemCount(0);
            iconsLoaded = panel->State()->IconsLoader != nullptr;
            // If the first row is missing or of another type, the title stays empty and the font
            // size 0, and the checks at the end report it.
            if (auto* row = dynamic_cast<PlanetListItem*>(planets->List()->GetItem(0, 0))) {
                firstTitle = row->Title()->Text();
                rowFont = row->FontSize();
            }
            icons = static_cast<int>(scheme->PlanetIcons().size());
            for (auto& icon : scheme->PlanetIcons())
                if (icon && icon->sceneObject()->activeSelf()) ++shownIcons;
            time0 = scheme->TimeText()->Text();
            jdBefore = panel->State()->Jd;
            scheme->OnPlayButtonClick();
            playAt = frame;
        }
        if (playAt && frame == playAt + 8) {
            jdPlayed = panel->State()->Jd;
            time1 = scheme->TimeText()->Text();
            // At the end of the span play stops; pressed again it starts from the span's start.
            scheme->Advance(1e6f);
            // The scheme time is read in the same frame as this press, before play can move it,
            // which is why it can be compared so closely with the span's start.
            scheme->OnPlayButtonClick();
            jdRestart = panel->State()->Jd;
            startJd = scheme->StartJd();
            restartedPlaying = scheme->IsPlaying();
            // Pressed once more while playing, to halt it: the later comparison of the sky's time
            // with schemeAfter relies on the scheme time standing still.
            scheme->OnPlayButtonClick();
            // A few hundred metres away: the day stays as it is.
            updateSubscription = data()->DataUpdated().Subscribe([&updates] { ++updates; });
            using Morvane::LocationService::Location;
            // 0.003 degrees of latitude is about 330 m, well under the 5 km from which a move asks
            // for a new day. The count is read two frames later, so an update that came late would
            // show too.
            Places()->CurrentLocation(
                std::make_shared<Location>(52.523, 13.405, 34, std::string("Europe/Berlin"), Location::Type::User));
        }
        if (playAt && frame == playAt + 10) {
            updatesAfterMove = updates;
            // The next day from the bar's picker, then a move of 20 km while the panel is shown.
            panel->State()->ScrollPositionPlanetsList = 30;
            // The scroll position was just set to 30 so that its return to 0 can be seen. The
            // picker moves the day from 2461056.4167 to 2461057.4167, and the state is read
            // straight after, so the change has to be complete when OnNext returns.
            planets->Picker()->OnNext();
            dayAfter = panel->State()->NowJd;
            schemeAfter = panel->State()->Jd;
            scrollAfter = panel->State()->ScrollPositionPlanetsList;
            updatesAfterDay = updates;
            using Morvane::LocationService::Location;
            // From 52.523 to 52.70 is 0.177 degrees, nearly 20 km and so past the 5 km limit. The
            // count is read on the next statement, which requires the recomputation to happen
            // within this call.
            Places()->CurrentLocation(
                std::make_shared<Location>(52.70, 13.405, 34, std::string("Europe/Berlin"), Location::Type::User));
            updatesAfterFarMove = updates;
            secondOpenRefused = !PlanetsPanel::Open(kStartJd);
        }
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 80, "planets-panel.png")));
    // Stops here if the first run never reached the play step, as the second run needs a panel
    // that is already open.
    ASSERT_GT(playAt, 0) << "the panel never opened";

    script->step = [&](int frame) {
        auto* panel = Panel();
        if (!rowAt && panel && panel->Planets()) {
            if (auto* row = dynamic_cast<PlanetListItem*>(panel->Planets()->List()->GetItem(0, 0))) {
                // Raises the button's own event instead of calling a handler, so the row's wiring
                // is covered as well. The state is read at once, before the panel has a chance to
                // give way to the sky.
                row->RowButton()->OnButtonClick.Raise(row->RowButton());
                stateHandedOver = panel->State()->IsPlanetrailActive && panel->State()->ObjectId == row->PlanetId();
                // The shared pointer keeps the state alive whatever becomes of the panel, so the
                // same object can be handed back later.
                kept = panel->State();
                rowAt = frame;
            }
        }
        // Read again on each frame up to and including the one that reopens the panel, so the last
        // reading counts and the sky has 34 frames to get ready.
        if (auto* screen = InterfaceScript::Instance(); screen && rowAt && !reopenedAt) {
            selected = screen->HasSelection();
            if (screen->timePicker) skyJd = screen->timePicker->JD;
        }
        // Back from the sky with the same state, its scheme time moved off the chosen day.
        if (rowAt && frame == rowAt + 34 && kept) {
            // A quarter of a day, six hours, makes the scheme time differ from the chosen day.
            // That difference marks a state whose day is kept; with equal times the state would
            // count as new and be recomputed.
            kept->Jd = kept->NowJd + 0.25;
            updatesBeforeReopen = updates;
            Morvane::ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>()->Open(kept);
            reopenedAt = frame;
        }
        // Six frames let the reopened panel fill in. The last step thus falls 40 frames after the
        // row press, inside the 52 frames of this run.
        if (reopenedAt && frame == reopenedAt + 6 && panel) {
            updatesAfterReopen = updates;
            reopenedJd = panel->State()->Jd;
            reopenedTime = panel->Planets()->Scheme()->TimeText()->Text();
            // The handler holds a reference to the local updates, so it is removed before that
            // variable goes out of scope.
            data()->DataUpdated().Unsubscribe(updateSubscription);
        }
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 52, "planets-sky.png")));
    player.Quit();

    EXPECT_NE(night.find(":"), std::string::npos) << night;
    EXPECT_FALSE(total.empty());
    EXPECT_FALSE(atOnce.empty());
    EXPECT_EQ(rows, 7);
    EXPECT_TRUE(iconsLoaded) << "every one of the eighteen icon templates is shipped";
    EXPECT_FALSE(firstTitle.empty());
    EXPECT_GE(rowFont, 10.0f) << "the row's columns fit across a 360-point screen without shrinking to nothing";
    EXPECT_LE(rowFont, 15.0f);
    EXPECT_EQ(icons, 9) << "the Sun, the Moon and seven planets";
    EXPECT_GT(shownIcons, 0);
    EXPECT_LT(shownIcons, 9) << "the Sun is below the horizon at 23:00 in Berlin";
    EXPECT_GT(jdPlayed, jdBefore) << "play moves the scheme time on";
    EXPECT_NE(time0, time1);
    EXPECT_TRUE(restartedPlaying);
    // A double near 2461056 has steps of about 4.7e-10 day, so 1e-9 allows roughly two of them,
    // under a tenth of a millisecond.
    EXPECT_NEAR(jdRestart, startJd, 1e-9) << "play at the end starts from the span's start";
    EXPECT_EQ(updatesAfterMove, 0) << "a move of about 330 m keeps the day";
    EXPECT_NEAR(dayAfter, kStartJd + 1, 1e-9) << "the picker's next day";
    EXPECT_EQ(schemeAfter, dayAfter);
    EXPECT_EQ(scrollAfter, 0.0f) << "a new day shows the list from the top";
    EXPECT_EQ(updatesAfterDay, 1);
    EXPECT_EQ(updatesAfterFarMove, 2) << "a move of 20 km recomputes the shown day at once";
    EXPECT_TRUE(secondOpenRefused) << "not opened again over an open planets panel";
    EXPECT_TRUE(stateHandedOver);
    // Must be an assertion: reopenedAt is set only when kept is not null, and kept is dereferenced
    // below.
    ASSERT_GT(reopenedAt, 0);
    EXPECT_EQ(updatesAfterReopen, updatesBeforeReopen) << "the state back from the sky keeps the computed day";
    EXPECT_NEAR(reopenedJd, kept->NowJd + 0.25, 1e-9) << "and its scheme time";
    EXPECT_FALSE(reopenedTime.empty());
    EXPECT_TRUE(selected) << "the row's planet is selected in the sky";
    // The tolerance is one minute, 1/1440 of a day, around the day chosen with the picker and not
    // the one the panel was first opened with.
    EXPECT_NEAR(skyJd, schemeAfter, 1.0 / 1440) << "the sky opens at the scheme time";
}
