// The shipped app off screen on the morning of 2026-01-10 at Berlin, with the
// night's screen opened through the menu's hook: that night Ganymede leaves
// Jupiter's shadow and the Great Red Spot faces the Earth in the dark, and
// both are among the night's pictures; picked, each shows its kind's name and
// its own description and plots its first object.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Interface/DovUzevava/DovUzevavaPanel.h"
#include "app/Interface/DovUzevava/DovUzevavaVList.h"
#include "app/Interface/DovUzevava/DovUzevavaView.h"
#include "app/Interface/DovUzevava/PlotControl.h"
#include "app/Interface/InterfaceScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/LocationService/Location.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Clock.h"
#include "sky/ILocationProvider.h"
#include "sky/Objects/SkyObject.h"
#include "sky/SkyCalculator/CalendarEventType.h"

namespace {

using Morvane::Noctilo::DovUzevavaPanel;
using Morvane::Noctilo::InterfaceScript;
using Type = Morvane::Sky::SkyCalculator::CalendarEventType;
using AppTestSupport::FrameScript;

constexpr int kWidth = 360, kHeight = 640;

class JupiterNightRun : public AppTestSupport::InProcessAppTest {
protected:
    JupiterNightRun() : InProcessAppTest("noctilo-jupiter-night") {
        Engine::Clock::SetUtcNowMs(1768039200000); // 2026-01-10T10:00:00Z
    }
    static DovUzevavaPanel* Panel() { return Engine::SceneObject::FindObjectOfType<DovUzevavaPanel>(); }
    static Morvane::Sky::ILocationProvider* Places() {
        return Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>();
    }
};

// What the screen shows once one of the night's events is picked.
struct Picked {
    std::string title, description;
    int plotted = -1; // the plotted object's number when it is a planet or moon
};

} // namespace

TEST_F(JupiterNightRun, GanymedeLeavingTheShadowAndTheRedSpotAreAmongTheNightsPictures) {
    int openedAt = 0, shownAt = 0, waits = 0;
    std::map<Type, int> indexOf; // the first event of each Jupiter kind in the list
    std::map<Type, Picked> picked;
    std::vector<Type> toPick;

    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("JupiterNightScript");
    Engine::Object::DontDestroyOnLoad(node);
    node->AddComponent<FrameScript>()->step = [&](int frame) {
        if (!openedAt && frame > 12 && InterfaceScript::Panels().OpenDovUzevava && Places()) {
            using Morvane::LocationService::Location;
            Places()->CurrentLocation(
                std::make_shared<Location>(52.52, 13.405, 34, std::string("Europe/Berlin"), Location::Type::User));
            InterfaceScript::Panels().OpenDovUzevava();
            openedAt = frame;
            return;
        }
        auto* panel = Panel();
        auto* view = panel ? panel->View() : nullptr;
        if (!openedAt || !view || !view->list) return;
        view->_animationTime = 0.2f;
        auto* list = view->list.get();
        if (!shownAt) {
            if (!view->Shown() || view->IsAnimating() || !list->Events()) {
                // The answer is computed on a pool thread: frames wait a little for it.
                if (++waits < 400) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return;
            }
            shownAt = frame;
            const auto& events = *list->Events();
            for (int i = 0; i < static_cast<int>(events.size()); ++i) {
                const Type t = events[static_cast<size_t>(i)].Type;
                if ((t == Type::PlanetMoonShadowedEnd || t == Type::PlanetSurfaceTransit) && !indexOf.contains(t)) {
                    indexOf[t] = i;
                    toPick.push_back(t);
                }
            }
            return;
        }
        // A pick every eight frames, read back four frames on; the last stays on screen for the picture.
        const int step = (frame - shownAt) / 8, phase = (frame - shownAt) % 8;
        if (step < 1 || step > static_cast<int>(toPick.size())) return;
        const Type t = toPick[static_cast<size_t>(step - 1)];
        if (phase == 0) list->PictureClicked(indexOf[t]);
        if (phase != 4) return;
        Picked& p = picked[t];
        p.title = view->title ? view->title->Text() : "";
        p.description = view->description ? view->description->Text() : "";
        const auto object = view->plotControl ? view->plotControl->SelectedObject() : nullptr;
        if (object && object->type() == Morvane::Sky::SkyObjectType::Planet) p.plotted = object->id();
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 120, "dovuzevava-jupiter.png")));
    player.Quit();

    ASSERT_GT(openedAt, 0) << "the menu's hook was never installed";
    ASSERT_GT(shownAt, 0) << "no answer reached the screen";
    ASSERT_TRUE(indexOf.contains(Type::PlanetMoonShadowedEnd)) << "Ganymede leaving the shadow is not listed";
    ASSERT_TRUE(indexOf.contains(Type::PlanetSurfaceTransit)) << "the Red Spot's transit is not listed";
    for (const auto& [type, p] : picked) {
        const std::string name = "event type " + std::to_string(static_cast<int>(type));
        EXPECT_FALSE(p.title.empty()) << name;
        EXPECT_EQ(p.title.find("eventType_"), std::string::npos) << name << ": " << p.title;
        EXPECT_FALSE(p.description.empty()) << name << " has no description";
        EXPECT_EQ(p.description.find("eventDesc_"), std::string::npos) << name << ": " << p.description;
    }
    EXPECT_NE(picked[Type::PlanetMoonShadowedEnd].title, picked[Type::PlanetSurfaceTransit].title);
    EXPECT_EQ(picked[Type::PlanetMoonShadowedEnd].plotted, 52) << "Ganymede is plotted";
    EXPECT_EQ(picked[Type::PlanetSurfaceTransit].plotted, 5) << "Jupiter is plotted";
}
