#pragma once
// The shipped app started in process with a step each frame once the main screen, the
// selection and the sky core are up; the runs of the sky core's tests share it.
#include "app/Interface/InterfaceScript.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/ISelector.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/ITimeManager.h"
#include "sky/Objects/IObjects.h"
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/TimeProvider.h"
#include "tests/app/InProcessApp.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace SkyCoreTestSupport {

class SkyCoreRun : public AppTestSupport::InProcessAppTest {
protected:
    using SkyObjectType = Morvane::Sky::SkyObjectType;
    using CalendarEvent = Morvane::Sky::SkyCalculator::CalendarEvent;
    using EventObject = Morvane::Sky::SkyCalculator::CalendarEventObject;
    using EventType = Morvane::Sky::SkyCalculator::CalendarEventType;

    SkyCoreRun() : InProcessAppTest("noctilo-sky-core") {}

    // Runs the app, calling `step` each frame with the frame number once the main screen, the
    // selection and the core are up, until it answers true; false when the runs' frames are spent first.
    bool RunSteps(const std::function<bool(int)>& step) {
        Engine::HeadlessPlayer player;
        player_ = &player;
        if (!Engine::SceneManager::LoadScene(0).IsValid()) return false;
        auto* node = Engine::SceneObject::Create("SkyCoreScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<AppTestSupport::FrameScript>();
        bool done = false;
        int first = 0;
        script->step = [&](int frame) {
            if (done || !Ready()) return;
            if (!first) first = frame;
            // A few frames first, so the layers have placed their objects.
            if (frame - first >= 3) done = step(frame);
        };
        const bool ran = RunUntil(
                             player, 160, 90, 30, [&] { return done; }, "sky-core.png") &&
                         done;
        player_ = nullptr;
        return ran;
    }
    static bool Ready() {
        auto* screen = Morvane::Noctilo::InterfaceScript::Instance();
        return screen && screen->sky && Selector() && Selection() && Clock();
    }
    static Morvane::Noctilo::ISelector* Selector() {
        return Morvane::ServiceInitializer::Instance<Morvane::Noctilo::ISelector>();
    }
    static Morvane::Noctilo::SelectionScript* Selection() {
        return Morvane::ServiceInitializer::Instance<Morvane::Noctilo::SelectionScript>();
    }
    static Morvane::Sky::TimeProvider* Clock() {
        auto* screen = Morvane::Noctilo::InterfaceScript::Instance();
        return screen && screen->sky ? screen->sky->TimeProvider() : nullptr;
    }
    static const Morvane::Sky::ITimeManager* Manager() {
        return dynamic_cast<const Morvane::Sky::ITimeManager*>(&Clock()->TimeData());
    }
    static std::shared_ptr<Morvane::Sky::SkyObject> Find(SkyObjectType kind, int id) {
        auto* objects = Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>();
        return objects ? objects->SkyObject(kind, id) : nullptr;
    }
    static CalendarEvent Event(double startJd, std::vector<EventObject> objects) {
        return CalendarEvent(EventType::Conjunction, startJd, startJd + 1, std::move(objects));
    }

    // The player of the run in progress; none between runs.
    Engine::HeadlessPlayer* player_ = nullptr;
};

} // namespace SkyCoreTestSupport
