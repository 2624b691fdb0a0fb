// The shipped app off screen, flown into Mars's close view with the card's
// missions section opened: every spacecraft about Mars that moves along a path
// shows that path, drawn about the bodies' camera in the selection colours;
// turning the card back to its 3D object takes the craft out and lets their
// paths fade and go.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Interface/InfoView/InfoView.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Solar/SolarScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Lines/ITrajectoryManager.h"
#include "sky/Objects/Lines/ITrajectoryObject.h"
#include "sky/Objects/Lines/LineMesh.h"
#include "sky/Objects/Lines/Trajectory.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::ServiceInitializer;
using Morvane::Noctilo::SkyStartOptions;
using Morvane::Noctilo::SolarScript;
namespace Sky = Morvane::Sky;

class MissionPathsCloseView : public AppTestSupport::InProcessAppTest {
protected:
    MissionPathsCloseView() : InProcessAppTest("noctilo-mission-paths-close-view") {}
    ~MissionPathsCloseView() override { SkyStartOptions::Current() = SkyStartOptions(); }
};

Sky::BaseBody* MarsBody(SolarScript& solar) {
    for (const auto& each : solar.sceneObjects)
        if (each && each->solarObject && each->solarObject->name == "Mars") return each->BodyObject();
    return nullptr;
}

// The ids of the craft about Mars now whose path has a period: those that have one to draw.
std::set<int> MarsCraftWithPaths(double jdUtc) {
    std::set<int> ids;
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    if (!objects) return ids;
    for (const auto& mission : objects->SkyObjects<Sky::SolarObject>(Sky::SkyObjectType::Mission)) {
        if (!mission || mission->ParentName(jdUtc) != "Mars") continue;
        const auto path = mission->TrajectoryObject();
        if (path && path->TrajectoryPeriod(jdUtc) != 0) ids.insert(mission->id());
    }
    return ids;
}

// Those of them whose path the manager holds for the bodies' camera, and the ones among
// them drawn: a line node on in the scene, with a mesh of vertices and an opaque colour.
struct Shown {
    std::set<int> held, drawn;
};

Shown MarsCraftPaths(SolarScript& solar, double jdUtc) {
    Shown shown;
    auto* manager = ServiceInitializer::Instance<Sky::ITrajectoryManager>();
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    if (!manager || !objects || !solar.Viewer()) return shown;
    for (const auto& mission : objects->SkyObjects<Sky::SolarObject>(Sky::SkyObjectType::Mission)) {
        if (!mission || mission->ParentName(jdUtc) != "Mars") continue;
        Sky::Trajectory* path = manager->GetTrajectory(mission->TrajectoryObject(), solar.Viewer().get());
        if (!path || path->IsDistroyed()) continue;
        shown.held.insert(mission->id());
        Sky::LineMesh* line = path->GetLineMesh();
        const auto mesh = line ? line->mesh() : nullptr;
        if (line && line->sceneObject()->activeInHierarchy() && mesh && mesh->vertexCount() >= 2 &&
            line->lineColor.a > 0.5f && path->Alpha() > 0.9f)
            shown.drawn.insert(mission->id());
    }
    return shown;
}

TEST_F(MissionPathsCloseView, MarssCraftShowTheirPathsWhileTheMissionsSectionIsOpen) {
    auto& start = SkyStartOptions::Current();
    start.place = SkyStartOptions::Place{51.4769, -0.0005};
    start.select = "Mars";
    start.info = 1.0;
    start.infoSection = "Missions";
    start.speed = 0.0;
    std::set<int> expected;
    Shown open, closed;
    bool measuredOpen = false, switched = false, measuredClosed = false;
    int openFrames = 0, closedFrames = 0;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("MissionPathsScript");
        Engine::Object::DontDestroyOnLoad(node);
        node->AddComponent<FrameScript>()->step = [&](int) {
            auto* solar = Engine::SceneObject::FindObjectOfType<SolarScript>();
            auto* flight = ServiceInitializer::Instance<Morvane::Noctilo::InfoState>();
            Sky::BaseBody* mars = solar ? MarsBody(*solar) : nullptr;
            if (!solar || !flight || !mars || flight->IsAnimating) return;
            const double jdUtc = solar->skyViewer && solar->skyViewer->NowJd ? solar->skyViewer->NowJd() : 0.0;
            if (!switched) {
                if (!mars->SurfaceEnabled("Missions")) return;
                // The paths fade in over a second: look once they are drawn.
                if (++openFrames < 90) return;
                expected = MarsCraftWithPaths(jdUtc);
                open = MarsCraftPaths(*solar, jdUtc);
                measuredOpen = true;
                auto* nav = ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
                auto* card = nav ? dynamic_cast<Morvane::Noctilo::InfoView::InfoView*>(nav->TopPanel()) : nullptr;
                if (!card) return player.RequestQuit();
                card->OnButtonClick("MenuObject");
                switched = true;
                return;
            }
            if (mars->SurfaceEnabled("Missions")) return;
            // Hidden with a fade, then gone from the manager.
            if (++closedFrames < 120) return;
            closed = MarsCraftPaths(*solar, jdUtc);
            measuredClosed = true;
            player.RequestQuit();
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(320, 180, 900, "mission-paths.png")));
        player.Quit();
    }
    ASSERT_TRUE(measuredOpen) << "Mars's missions section never opened and came to rest";
    EXPECT_GE(expected.size(), 3u) << "Mars has orbiters whose paths the catalogue gives";
    EXPECT_EQ(open.held, expected);
    EXPECT_EQ(open.drawn, expected);
    ASSERT_TRUE(switched && measuredClosed) << "the card never left its missions section";
    EXPECT_TRUE(closed.held.empty()) << closed.held.size() << " paths stayed after the section closed";
}

} // namespace
