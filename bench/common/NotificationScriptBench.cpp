// The calendar's reminder refresh: 51 known reminders against 51 wanted ones,
// all equal (nothing may reach the platform) or all changed, and loading and
// saving the 51 in "local_notifications.json".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/NotificationScript.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Host/Player.h"
#include "platform/Sdk/LocalNotifications.h"
#include "platform/Storage/KeyValueStore.h"
#include "platform/Time/Clock.h"

namespace {

using Engine::Sdk::LocalNotifications;
using Morvane::NotificationScript;
using LocalNotification = NotificationScript::LocalNotification;

constexpr int64_t kNoon = 1782993600000; // 2026-07-02T12:00:00Z
constexpr int kCount = 51;

// A fresh home with permission granted and one frame loop.
struct Home {
    // The order matters: NOCTILO_HOME points at the new folder before the stores are closed, so a
    // store opened later finds the fresh home. The clock is fixed at kNoon, which puts the
    // reminders in the future, and permission is granted after the notifications were reset.
    Home() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/noctilo-bench-XXXXXX";
        folder = mkdtemp(pattern);
        setenv("NOCTILO_HOME", folder.c_str(), 1);
        Engine::KeyValueStore::CloseAll();
        Engine::Clock::SetUtcNowMs(kNoon);
        LocalNotifications::ResetForTests();
        NotificationScript::ResetForTests();
        player = std::make_unique<Engine::HeadlessPlayer>();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        LocalNotifications::SetPermissionStatus(LocalNotifications::PermissionStatus::Allowed);
    }
    // Goes from the users to what they use: the player first, then the singletons, then the
    // stores, and the folder once the stores are closed. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~Home() {
        player.reset();
        Morvane::Dispatcher::ResetForTests();
        Morvane::ResetAllSingletonsForTests();
        LocalNotifications::ResetForTests();
        Engine::KeyValueStore::CloseAll();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        unsetenv("NOCTILO_HOME");
        Engine::Clock::Reset();
    }
    std::string folder;
    std::unique_ptr<Engine::HeadlessPlayer> player;
};

std::vector<LocalNotification> Reminders(int64_t shiftMs) {
    std::vector<LocalNotification> out;
    // Reminders lie one hour apart, from one hour after kNoon to 51 hours after it, all moved by
    // shiftMs. Equal shifts give equal lists. The hour offset is computed in int: 51 * 3,600,000 =
    // 183,600,000 fits, but more than 596 reminders would overflow it.
    for (int i = 0; i < kCount; ++i)
        out.emplace_back(*Morvane::Astronomy::CalendarTime::FromUnixMs(kNoon + (i + 1) * 3'600'000 + shiftMs,
                                                                       Morvane::Astronomy::DateTimeKind::Utc),
                         "Event " + std::to_string(i), "Tonight",
                         LocalNotification::UserInfoMap{
                             {"CalendarEvent_v2", R"({"id":"event-)" + std::to_string(i) + R"(","type":3})"}});
    return out;
}

void CancelAndScheduleUnchanged(benchmark::State& state) {
    Home home;
    auto* script = NotificationScript::Instance();
    auto known = Reminders(0);
    script->ScheduleLocalNotifications(known);
    // Counted after the first scheduling and compared after the loop, so a pass that adds or drops
    // a platform notification fails the benchmark.
    const auto platformBefore = LocalNotifications::PendingIds().size();
    for (auto _ : state) {
        // Both lists are objects of this pass, handed over by non-const pointer, so the call may
        // change them without touching the next pass. Building them is part of the measured time.
        auto cancel = script->ScheduledLocalNotifications();
        auto wanted = Reminders(0);
        script->CancelAndScheduleLocalNotifications(&cancel, &wanted, false);
        benchmark::DoNotOptimize(wanted.back().Id);
    }
    if (LocalNotifications::PendingIds().size() != platformBefore) state.SkipWithError("the platform was called");
}
BENCHMARK(CancelAndScheduleUnchanged)->Unit(benchmark::kMicrosecond);

void CancelAndScheduleAllChanged(benchmark::State& state) {
    Home home;
    auto* script = NotificationScript::Instance();
    int64_t shift = 0;
    auto known = Reminders(shift);
    script->ScheduleLocalNotifications(known);
    for (auto _ : state) {
        auto cancel = script->ScheduledLocalNotifications();
        // Each pass moves all times 1 ms past those of the pass before, so no wanted reminder has
        // the time of a known one.
        auto wanted = Reminders(++shift);
        script->CancelAndScheduleLocalNotifications(&cancel, &wanted, false);
        benchmark::DoNotOptimize(wanted.back().Id);
    }
}
BENCHMARK(CancelAndScheduleAllChanged)->Unit(benchmark::kMillisecond);

// A new component reads the file (as at start-up), then one change saves it.
void LoadAndSave(benchmark::State& state) {
    Home home;
    {
        // Fills the file with 51 reminders for the first pass to load.
        auto known = Reminders(0);
        NotificationScript::Instance()->ScheduleLocalNotifications(known);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Imitates a restart without the clock running. The script is fetched again afterwards,
        // since the instance from before the reset must not be used.
        home.player.reset();
        Morvane::Dispatcher::ResetForTests();
        Morvane::ResetAllSingletonsForTests();
        NotificationScript::ResetForTests();
        home.player = std::make_unique<Engine::HeadlessPlayer>();
        Morvane::Dispatcher::Instance();
        auto* script = NotificationScript::Instance();
        state.ResumeTiming();
        const auto& loaded = script->ScheduledLocalNotifications();
        // Copied before the cancel, because loaded may refer to the very list that the cancel
        // changes.
        std::vector<LocalNotification> one = {loaded.front()};
        script->CancelLocalNotifications(one); // saves the other 50
        state.PauseTiming();
        // Puts the cancelled reminder back, untimed and with its Id set to 0 instead of the old
        // one, so that the next pass starts from 51 again.
        std::vector<LocalNotification> back = {one.front()};
        back.front().Id = 0;
        script->ScheduleLocalNotifications(back);
        state.ResumeTiming();
    }
}
BENCHMARK(LoadAndSave)->Unit(benchmark::kMicrosecond);

} // namespace
