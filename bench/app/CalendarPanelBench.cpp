/*
 * Measures the calendar panel on a headless screen, once for opening it and once for scrolling
 * through a year of events. Both benchmarks skip with an error when Year() is empty; otherwise
 * they build a PanelScreen, which sets up process-wide screen, service and hook state and clears
 * it again on destruction. Open() then creates the panel under the screen's root. The caller
 * destroys that panel before the PanelScreen goes, and two PanelScreens must not be alive
 * together, because they would share the same global state.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Interface/Calendar/CalendarList.h"
#include "app/Interface/Calendar/CalendarPanel.h"
#include "app/Interface/Calendar/CalendarPanelState.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/BaseInterfaceScript.h"
#include "common/Utils.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/sky/SkyCalculator/FixedCalendar.h"

namespace {

namespace Cal = Morvane::Noctilo::Calendar;
using Morvane::Sky::SkyCalculator::CalendarEvent;

// 2026-01-01 and 2027-01-01, 00:00 UTC.
constexpr double kYearStart = 2461041.5, kYearEnd = 2461406.5;
// 2026-08-12 10:00 UTC, the panel's day.
constexpr double kPanelJd = 2461264.9166667;

// A year of the generated calendar, read once.
const std::vector<CalendarEvent>& Year() {
    // Filled on the first call, which both benchmarks make before their timed loops, so reading
    // the database is not part of any figure. An absent catalogue leaves the list empty for the
    // rest of the run.
    static const std::vector<CalendarEvent> events = [] {
        std::vector<CalendarEvent> year;
        const auto source = std::filesystem::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "calendar_events.sqlite";
        if (!std::filesystem::exists(source)) return year;
        // The database is opened on a copy named after the process id, so concurrent runs do not
        // share a file and the generated catalogue itself is not opened.
        const auto copy = std::filesystem::temp_directory_path() /
                          ("noctilo-calendar-bench-" + std::to_string(::getpid()) + ".sqlite");
        std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
        {
            // The inner block ends the database object's life before its file is removed.
            Morvane::Sky::SQLiteCalendarEventsDB db(copy.string());
            for (auto& e : db.GetEvents())
                if (e.StartDate >= kYearStart && e.StartDate < kYearEnd) year.push_back(std::move(e));
        }
        std::filesystem::remove(copy);
        // Orders the year by start date; events that start at the same moment may come out in
        // either order.
        std::sort(year.begin(), year.end(),
                  [](const CalendarEvent& a, const CalendarEvent& b) { return a.StartDate < b.StartDate; });
        return year;
    }();
    return events;
}

// A headless 1080 x 1920 screen with the packaged styles, texts and fonts, and a calendar of the year.
struct PanelScreen {
    TestSupport::PackagedInterface packaged;
    std::unique_ptr<Engine::HeadlessPlayer> player;
    // Registered by address in the constructor, so it has to outlive the registration; the
    // destructor's ClearAll runs before members are destroyed.
    SkyTestSupport::FixedCalendar calendar{Year(), true};
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;

    PanelScreen() {
        Engine::Screen::ResetForTests();
        Engine::Screen::SetSize(1080, 1920);
        Engine::Screen::SetDpi(480);
        // Comes after the new size and DPI are set, so that the pixel scale is reset against this
        // screen and not the previous one.
        Morvane::Utils::ResetPixelScale();
        Morvane::ServiceInitializer::ClearAll();
        player = std::make_unique<Engine::HeadlessPlayer>();
        Cal::CalendarPanel::RegisterComponentType();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::Calendar::ICalendarDataProvider>(&calendar);
        Cal::CalendarPanel::Hooks() = {};
        // The hooks are emptied first, then given fixed answers: no notification events, and no
        // event that can take a notification. Reminder work therefore does not vary between runs.
        Cal::CalendarPanel::Hooks().getNotificationEvents = [] { return Cal::CalendarPanel::Events(); };
        Cal::CalendarPanel::Hooks().canAddNotification = [](const CalendarEvent&) { return false; };
        root = Engine::SceneObject::Create("Root")->AddComponent<Morvane::Noctilo::BaseInterfaceScript>();
        root->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
    }
    ~PanelScreen() {
        // Teardown runs against the order of setup: the scene objects go while the player still
        // exists, then the player, and the services and screen last.
        Engine::Object::DestroyImmediate(root->sceneObject());
        Cal::CalendarPanel::Hooks() = {};
        player.reset();
        Morvane::ServiceInitializer::ClearAll();
        Engine::Screen::ResetForTests();
        Morvane::Utils::ResetPixelScale();
    }
    // Instantiates the template, hands over the state before WillOpen, and steps one frame of 1/60
    // s, so that frame's work counts as part of opening. The returned pointer does not own the
    // panel; destroy its scene object when done.
    Cal::CalendarPanel* Open() {
        auto* panel = Engine::Instantiate(Engine::Template::Load(Cal::CalendarPanel::kTemplatePath), root->transform())
                          ->GetComponent<Cal::CalendarPanel>();
        auto state = std::make_shared<Cal::CalendarPanelState>();
        state->SetTime(kPanelJd, false);
        panel->SetState(state, nullptr);
        panel->WillOpen();
        player->Step(1.0 / 60);
        return panel;
    }
};

// The panel made and opened over a year: grouping, first layout and the reset to the panel's day.
void BM_CalendarPanelInit(benchmark::State& state) {
    if (Year().empty()) {
        state.SkipWithError("no generated calendar; build the catalogues first");
        return;
    }
    // Built once outside the loop, so the cost of the player, styles and services stays out of the
    // timing.
    PanelScreen screen;
    for (auto _ : state) {
        auto* panel = screen.Open();
        benchmark::DoNotOptimize(panel->_list->Sections().SectionCount());
        // Destroying the panel is left out of the measured time, yet it must happen in each pass,
        // or panels would pile up under the root and slow the later ones.
        state.PauseTiming();
        Engine::Object::DestroyImmediate(panel->sceneObject());
        state.ResumeTiming();
    }
    state.counters["events"] = static_cast<double>(Year().size());
}
// The fixed count of 20 keeps the run short and the number of panels built the same on each
// machine.
BENCHMARK(BM_CalendarPanelInit)->Unit(benchmark::kMillisecond)->Iterations(20);

// A fling through the year: the CPU time of each frame while the list runs on, median and worst.
void BM_CalendarFling(benchmark::State& state) {
    if (Year().empty()) {
        state.SkipWithError("no generated calendar; build the catalogues first");
        return;
    }
    PanelScreen screen;
    auto* panel = screen.Open();
    auto* list = panel->_list;
    std::vector<double> frames;
    for (auto _ : state) {
        // Each pass starts again from the top, without animation, so the passes cover comparable
        // stretches of the list.
        list->ScrollToPos(0, false, false);
        // A long glide down the list, given a new goal whenever it arrives, so the run crosses the year.
        auto fling = [list] { list->ScrollToPos(list->scrollPosition + 6000, true, false); };
        fling();
        // 240 steps of 1/60 s make four simulated seconds per pass; three passes give 720 samples.
        for (int i = 0; i < 240; ++i) {
            // A zero releaseTime is taken as the glide having ended, and a new goal is set 6000
            // further on from the current position.
            if (list->releaseTime == 0) fling();
            // Only Step is inside the sample, measured as elapsed time on the steady clock; the
            // benchmark's own time covers the whole pass.
            const auto t0 = std::chrono::steady_clock::now();
            screen.player->Step(1.0 / 60);
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    // Sorting lets the median be read at the middle index, 360 of 720, and the worst frame at the
    // end.
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
    // Where the last pass stopped, not a sum over passes; compare it with total_pt to see how much
    // of the list was crossed.
    state.counters["scrolled_pt"] = list->scrollPosition;
    state.counters["total_pt"] = list->TotalSpace();
    Engine::Object::DestroyImmediate(panel->sceneObject());
}
BENCHMARK(BM_CalendarFling)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
