// CPU time of refilling the night's picture grid with 20 events on a
// 1080 x 1920 screen (target under 5 ms): the answer taken, the cells made
// or reused and laid out in the frame that shows them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Interface/DovUzevava/DovUzevavaTypes.h"
#include "app/Interface/DovUzevava/DovUzevavaVList.h"
#include "app/NoctiloTypes.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "bench/app/DovUzevavaBenchScreen.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/BaseInterfaceScript.h"
#include "common/Interface/MouseManager.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::DovUzevavaVList;
using Morvane::Sky::SkyObjectType;
using Morvane::Sky::SkyCalculator::CalendarEvent;
using Morvane::Sky::SkyCalculator::CalendarEventObject;
using Morvane::Sky::SkyCalculator::CalendarEventType;

constexpr double kNight = 2461119.5; // 2026-03-20 00:00 UTC

void BM_DovUzevavaGridRefill(benchmark::State& state) {
    BenchSupport::DovUzevavaBenchScreen();
    Morvane::Interface::MouseManager::ResetForTests();
    {
        auto player = std::make_unique<Engine::HeadlessPlayer>();
        auto* root = Engine::SceneObject::Create("Interface");
        root->SetLayer(Engine::LayerMask::NameToLayer("UI"));
        // A screen root that lays its tree out every frame, as the interface does.
        root->AddComponent<Morvane::Noctilo::BaseInterfaceScript>()->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* node = Engine::SceneObject::Create("Grid", root);
        node->SetActive(false);
        auto* grid = node->AddComponent<DovUzevavaVList>();
        grid->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        DovUzevavaVList::EventsHandler answer;
        auto& s = grid->services;
        s.requestEvents = [](double) {};
        s.subscribe = [&answer](DovUzevavaVList::EventsHandler h) {
            answer = std::move(h);
            return 1;
        };
        s.unsubscribe = [](int) {};
        s.hasNotification = [](const CalendarEvent&) { return false; };
        s.requestMedia = [](const CalendarEvent&, std::function<void(const DovUzevavaVList::Images&)>) {};
        s.title = [](const CalendarEvent& e) { return "Event " + std::to_string(static_cast<int>(e.Type)); };
        s.timeZone = []() -> const Morvane::Astronomy::AstronomyTimeZoneInfo& {
            return Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
        };
        s.isTablet = [] { return false; };
        grid->servicesSet = true;
        node->SetActive(true);
        player->Step(1.0 / 60);
        grid->SubscribeAndRequest(kNight);
        // Two nights of 20 events each, taken in turn, so each refill changes every cell.
        std::vector<CalendarEvent> nights[2];
        for (int n = 0; n < 2; ++n)
            for (int i = 0; i < 20; ++i)
                nights[n].emplace_back(CalendarEventType::AboveHorizon, kNight + n, kNight + n + 0.5,
                                       std::vector<CalendarEventObject>{{SkyObjectType::Planet, 1 + (i + n) % 9}});
        if (!answer) {
            state.SkipWithError("the grid did not subscribe");
        } else {
            int k = 0;
            for (auto _ : state) {
                const int n = k++ % 2;
                // As a date change does: the request, then its answer.
                grid->SubscribeAndRequest(kNight + n);
                answer(nights[n], kNight + n);
                grid->FillContent();
                player->Step(1.0 / 60);
            }
            state.counters["cells"] = static_cast<double>(grid->Items().size());
        }
        player->Quit();
    }
    Morvane::ServiceInitializer::ClearAll();
    Engine::Template::ClearCache();
}
BENCHMARK(BM_DovUzevavaGridRefill)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
