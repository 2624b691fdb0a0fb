// The sky core in the shipped app, started in process: selections through it (an
// event's first object at the event's start, after the caller's own step) reach
// the selection and the main screen's info button; following the ISS bounds the
// clock to its elements' validity and caps its speed; and the bodies it places
// each frame are the ones the scene's proxy offers.
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "app/Objects/Satellites/SatellitesScript.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/ISelector.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/IDezOdir.h"
#include "sky/ITimeManager.h"
#include "sky/NoctiloTimeManager.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/TimeProvider.h"
#include "tests/app/InProcessApp.h"
#include "tests/app/Objects/Satellites/IssInTheCache.h"
#include "tests/app/Objects/Sky/SkyCoreRunFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using Morvane::ServiceInitializer;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Sky::SkyObjectType;
using SkyCoreTestSupport::SkyCoreRun;
using EventObject = Morvane::Sky::SkyCalculator::CalendarEventObject;

// One second in days, the unit of Julian dates: about 1.16e-5. Near 2461060.5 a double steps by
// roughly 4.7e-10 days, some 40 microseconds, so a tolerance of one second is far above rounding.
constexpr double kSecond = 1.0 / 86400.0;

// The lambda runs once per frame and acts as a small state machine: false asks for another frame,
// true ends the run. Results are only recorded inside it and judged after the run, so whatever
// must outlive a frame is a local out here, captured by reference.
TEST_F(SkyCoreRun, AnEventSelectedThroughTheCoreReachesTheSelectionAndTheInfoButton) {
    // 2026-01-20 00:00 UTC, five days on from the run's date.
    const double eventJd = 2461060.5, unknownJd = 2461070.5;
    int changes = 0, beforeCalls = 0;
    std::function<void()> complete;
    // Several starting values are the failing answer (selected, still on the present, alphaCleared
    // at 1, changesEmpty at -1), so a step that never records its result cannot pass by default.
    bool selectedBeforeCompletion = true, pickerOpened = false, clockNow = true, shownAfter = false;
    std::string selectedName;
    double jdAfter = 0, jdAfterEmpty = 0, jdAfterUnknown = 0, alphaSelected = 0, alphaCleared = 1;
    int changesAgain = 0, changesEmpty = -1;
    bool clearedByUnknown = false, walkClosed = false;
    int phase = 0, phaseFrame = 0;
    const bool ran = RunSteps([&](int frame) {
        auto* screen = InterfaceScript::Instance();
        auto* selection = Selection();
        auto* clock = Clock();
        // Moves to the next phase and notes the frame, so that each later wait counts from the
        // start of its own phase and not from the start of the run.
        auto next = [&] {
            ++phase;
            phaseFrame = frame;
        };
        switch (phase) {
        case 0:
            // Counting begins before the first selection, so the totals below cover the changes
            // this test causes from here on.
            selection->SelectionChanged.Subscribe([&changes](std::shared_ptr<Morvane::Sky::SkyObject>) { ++changes; });
            Selector()->SelectEvent(Event(eventJd, {EventObject(SkyObjectType::Planet, 5)}),
                                    [&](std::function<void()> go) {
                                        ++beforeCalls;
                                        // The continuation is kept instead of being called, which
                                        // holds the selection back until the next frame calls it.
                                        complete = std::move(go);
                                    });
            // Read in the same frame as SelectEvent, while the continuation is still pending, so
            // an object here would mean the core did not wait for the caller.
            selectedBeforeCompletion = selection->SelectedObject() != nullptr;
            next();
            return false;
        case 1:
            // The caller's own step ends a frame later.
            if (complete) complete();
            // Read straight after the continuation returns: the selection, the date and the picker
            // must all be in place by then, with no extra frame allowed.
            if (auto object = selection->SelectedObject()) selectedName = object->name;
            jdAfter = clock->Jd();
            clockNow = clock->Now();
            pickerOpened = screen->timePicker && screen->timePicker->Opened();
            next();
            return false;
        case 2:
            // The button fades in over some frames.
            if (frame - phaseFrame < 60) return false;
            // A missing button counts as alpha 0 here and as 1 in the last phase, so in both
            // places its absence fails the expectation.
            alphaSelected = screen->infoButton ? screen->infoButton->alpha : 0;
            shownAfter = screen->infoButton && screen->infoButton->sceneObject()->activeSelf();
            // This date is ten days past the first event, so a clock that moved for the empty
            // event would miss the one-second tolerance by far.
            Selector()->SelectEvent(Event(unknownJd, {}), nullptr);
            jdAfterEmpty = clock->Jd();
            // The total so far, not a difference: 2 from the first selection, and still 2 only if
            // the empty event raised no change.
            changesEmpty = changes;
            // The same object again still tells the listeners: none, then the object.
            Selector()->SelectObject(selection->SelectedObject(), 0, nullptr);
            changesAgain = changes - changesEmpty;
            // An object the set does not hold clears the selection and still moves the clock.
            Selector()->SelectEvent(Event(unknownJd, {EventObject(SkyObjectType::Planet, 9999)}), nullptr);
            clearedByUnknown = selection->SelectedObject() == nullptr;
            next();
            return false;
        default:
            if (frame - phaseFrame < 60) return false;
            // Read at least 60 frames after the event, so the date has to hold and not merely be
            // set once.
            jdAfterUnknown = clock->Jd();
            alphaCleared = screen->infoButton ? screen->infoButton->alpha : 1;
            // An object the planet walk does not show closes the walk.
            if (auto* objects = ServiceInitializer::Instance<Morvane::Sky::IObjects>()) {
                const auto deepSky = objects->SkyObjects(SkyObjectType::DeepSpace);
                // Ends the run with walkClosed still false, so an empty deep-sky set fails the
                // last expectation instead of reaching front() on an empty container.
                if (deepSky.empty()) return true;
                // The walk is opened by setting its static flag directly. The flag is read back
                // right after the selection, so the core has to clear it within that call.
                Morvane::Noctilo::States::isPlanetrailMode = true;
                Selector()->SelectObject(deepSky.front(), 0, nullptr);
                walkClosed = !Morvane::Noctilo::States::isPlanetrailMode;
            }
            return true;
        }
    });
    ASSERT_TRUE(ran) << "the run ended in phase " << phase;
    EXPECT_EQ(beforeCalls, 1);
    EXPECT_FALSE(selectedBeforeCompletion) << "nothing is selected before the caller completes";
    EXPECT_EQ(selectedName, "Jupiter");
    EXPECT_NEAR(jdAfter, eventJd, kSecond) << "the clock goes to the event's start";
    EXPECT_FALSE(clockNow);
    EXPECT_TRUE(pickerOpened) << "a chosen date opens the time picker";
    EXPECT_TRUE(shownAfter);
    EXPECT_GT(alphaSelected, 0.99f) << "the info button shows for the selection";
    EXPECT_EQ(changesEmpty, 2) << "selecting sets none first, then the object";
    EXPECT_NEAR(jdAfterEmpty, jdAfter, kSecond) << "an event without objects leaves the clock";
    EXPECT_EQ(changesAgain, 2) << "selecting the selected object again raises the change twice";
    EXPECT_TRUE(clearedByUnknown);
    EXPECT_NEAR(jdAfterUnknown, unknownJd, kSecond);
    EXPECT_LT(alphaCleared, 0.01f) << "the info button goes with the selection";
    EXPECT_TRUE(walkClosed) << "a deep-sky object closes the planet walk";
}

// Phases: find and select the ISS, record the bounds once they arrive, push the clock past the
// end, let it run into the end at an excessive speed, then deselect and check that the limits are
// gone. The order matters, because the last phase relies on the speed asked for in phase 1 still
// standing.
TEST_F(SkyCoreRun, FollowingTheIssBoundsTheClockToItsElementsAndCapsItsSpeed) {
    // The elements have to be in the home directory before the run begins, since phase 0 looks the
    // ISS up by name.
    SatelliteTestSupport::LeaveTheIssInTheCache(home_);
    std::shared_ptr<Morvane::Sky::Satellite> iss;
    double minJd = 0, maxJd = 0, wantMin = 0, wantMax = 0, pushedPast = 0, ranInto = 0, topSpeed = 0;
    double cappedSpeed = 0, cappedCap = 0, freeSpeed = 0, freeCap = 0, freeMax = 0, managerMax = 0;
    bool continuous = false;
    int phase = 0, phaseFrame = 0;
    const bool ran = RunSteps([&](int frame) {
        auto* screen = InterfaceScript::Instance();
        auto* clock = Clock();
        auto next = [&] {
            ++phase;
            phaseFrame = frame;
        };
        switch (phase) {
        case 0:
            iss = std::dynamic_pointer_cast<Morvane::Sky::Satellite>(Selection()->FindByName("ISS (ZARYA)"));
            // The lookup is repeated each frame until the satellite appears. If it never does, iss
            // stays null and the assertion message after the run says so.
            if (!iss) return false;
            clock->Now(false);
            Selector()->SelectObject(iss, 0, nullptr);
            next();
            return false;
        // The wait is bounded: after 300 frames the phase goes on with whatever limits the clock
        // has, and the expectations decide.
        case 1:
            // The camera follows the ISS once its flight there ends; the limits come then.
            if (clock->MaxJd() == Manager()->MaxJd() && frame - phaseFrame < 300) return false;
            minJd = clock->MinJd();
            maxJd = clock->MaxJd();
            // The expected bounds are computed from the present, NowJd(), and not from the date
            // the clock shows.
            wantMin = iss->MinInterval(clock->NowJd());
            wantMax = iss->MaxInterval(clock->NowJd());
            // The ISS circles the Earth in about 93 minutes, or 0.065 days, so half a period a
            // second is roughly 0.032 days a second, far below the ten asked for below.
            topSpeed = iss->TopSpeed(clock->TimeData(), iss.get());
            if (auto* manager = dynamic_cast<const Morvane::Sky::NoctiloTimeManager*>(Manager()))
                continuous = manager->Continuous;
            // A date past the elements' end stops at it.
            clock->Jd(maxJd + 30);
            // Read back at once: the setter itself has to stop the date at the bound, without
            // waiting for a frame.
            pushedPast = clock->Jd();
            // Ten days a second asked of the drum, from a minute before the end.
            clock->Jd(maxJd - 60 * kSecond);
            // At the capped rate of about 0.032 days, or 46 minutes, a second, the remaining
            // minute is gone in a few hundredths of a second, so the 60 frames of phase 3 are
            // ample to reach the end.
            screen->JDspeed(10);
            next();
            return false;
        case 2:
            if (frame - phaseFrame < 2) return false;
            cappedSpeed = Manager()->JdSpeed();
            cappedCap = Manager()->MaxSpeed();
            next();
            return false;
        case 3:
            if (frame - phaseFrame < 60) return false;
            ranInto = clock->Jd();
            // Letting go of the ISS frees the clock.
            Selector()->SelectObject(nullptr, 0, nullptr);
            next();
            return false;
        default:
            if (frame - phaseFrame < 30) return false;
            // Nobody asks for a speed again after the ISS is let go, so finding 10 here shows that
            // the cap limited the request without overwriting it.
            freeSpeed = Manager()->JdSpeed();
            freeCap = Manager()->MaxSpeed();
            freeMax = clock->MaxJd();
            managerMax = Manager()->MaxJd();
            return true;
        }
    });
    ASSERT_TRUE(ran) << "the run ended in phase " << phase << (iss ? "" : " without the ISS in the sky");
    // Both bounds come from the present, which moves on by a few frames between the two reads.
    EXPECT_NEAR(minJd, wantMin, 10 * kSecond);
    EXPECT_NEAR(maxJd, wantMax, 10 * kSecond);
    EXPECT_LT(minJd, maxJd);
    EXPECT_NEAR(pushedPast, maxJd, kSecond) << "a date past the elements' end stops there";
    EXPECT_TRUE(continuous) << "a followed satellite runs the clock without day steps";
    EXPECT_GT(topSpeed, 0);
    EXPECT_LT(topSpeed, 1) << "half the ISS's period a second";
    EXPECT_NEAR(cappedCap, topSpeed, 1e-6);
    EXPECT_NEAR(cappedSpeed, topSpeed, 1e-6) << "ten days a second is capped";
    EXPECT_NEAR(ranInto, maxJd, kSecond) << "running on, the clock stops at the elements' end";
    EXPECT_EQ(freeCap, std::numeric_limits<double>::infinity());
    EXPECT_NEAR(freeSpeed, 10, 1e-9) << "without the ISS the drum's speed holds";
    // Compared exactly, because the clock should hand on the manager's own value and not a
    // recomputed one.
    EXPECT_EQ(freeMax, managerMax) << "and the clock's own range is back";
}

// What the core places each frame, kind by kind, as the scene's proxy offers it.
struct OfferedKind {
    SkyObjectType kind;
    // Names the source of the expected bodies: "set" is the object set, "screen" the satellites
    // layer's on-screen list. "none" matches neither branch below, so the expected set stays empty
    // and the proxy must offer nothing.
    const char* from;
};

TEST_F(SkyCoreRun, TheBodiesPlacedEachFrameAreThoseTheProxyOffers) {
    SatelliteTestSupport::LeaveTheIssInTheCache(home_);
    const std::vector<OfferedKind> kinds = {{SkyObjectType::Planet, "set"},     {SkyObjectType::Asteroid, "set"},
                                            {SkyObjectType::Dwarf, "set"},      {SkyObjectType::Comet, "set"},
                                            {SkyObjectType::Mission, "set"},    {SkyObjectType::Satellite, "screen"},
                                            {SkyObjectType::Star, "none"},      {SkyObjectType::UFO, "none"},
                                            {SkyObjectType::DeepSpace, "none"}, {SkyObjectType::Constellation, "none"}};
    struct Answer {
        // Bodies are compared by address, so an equal copy would not match, while order and
        // duplicates do not count. The pointers are not dereferenced after the run.
        std::set<const void*> offered, wanted;
    };
    // Runs parallel to kinds, so index 0 is the planets.
    std::vector<Answer> answers(kinds.size());
    std::vector<std::string> stale;
    std::size_t placed = 0, onScreen = 0;
    const bool ran = RunSteps([&](int) {
        auto* core = ServiceInitializer::Instance<Morvane::Sky::IDezOdir>();
        auto* objects = ServiceInitializer::Instance<Morvane::Sky::IObjects>();
        auto* layer = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::SatellitesScript>();
        // Everything is gathered in one frame, the first with a satellite on screen; earlier
        // frames leave before touching the answers, so lists from different frames are never
        // mixed.
        if (!core || !objects || !layer || layer->OnScreen().empty() || !core->ObjectsInTheSky()) return false;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            for (const auto& o : core->ObjectsInTheSky()(kinds[i].kind)) answers[i].offered.insert(o.get());
            const std::string from = kinds[i].from;
            if (from == "set")
                for (const auto& o : objects->SkyObjects<Morvane::Sky::SolarObject>(kinds[i].kind))
                    answers[i].wanted.insert(o.get());
            if (from == "screen")
                for (const auto& o : layer->OnScreen()) answers[i].wanted.insert(o.get());
        }
        onScreen = layer->OnScreen().size();
        // This frame's date is on every placed body, satellites included.
        const double jd = Clock()->Jd();
        for (const SkyObjectType kind : Morvane::Noctilo::DezOdir::SkyObjectTypesToUpdate)
            for (const auto& body : core->ObjectsInTheSky()(kind)) {
                ++placed;
                // An exact comparison on purpose: a body placed this frame carries the very date
                // of the clock, and one left from an earlier date differs.
                if (body->CachedJd != jd) stale.push_back(body->name);
            }
        return true;
    });
    ASSERT_TRUE(ran) << "no satellite came on screen";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(answers[i].offered, answers[i].wanted) << "kind " << static_cast<int>(kinds[i].kind);
    }
    EXPECT_FALSE(answers[0].offered.empty()) << "the planets are offered";
    EXPECT_GE(onScreen, 1u);
    // Guards the check below, which would pass trivially if no body had been visited.
    EXPECT_GT(placed, 9u);
    // The streamed message is evaluated only on failure, when stale holds at least one name, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(stale.empty()) << stale.size() << " bodies not placed this frame, first " << stale.front();
}

} // namespace
