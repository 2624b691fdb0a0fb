/*
 * Wires a SelectionScript to the inherited viewer and to simple sky objects, so that a tap given
 * in pixels can be checked against a known answer. Body and Stars turn a screen point into a sky
 * direction through DirAt and store the object where the selection looks for it; Hit then sends a
 * point back through the hit test. Points count from the middle of the screen, y upward, and DirAt
 * uses the view as it stands at the call, so the view must be set before objects are placed.
 */
#pragma once
// The tap selection over a sky camera of 1600 x 1000 pixels looking south 30
// degrees up: bodies, satellites and stars put at known screen points.
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/Analytics.h"
#include "common/Utils.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "sky/Objects/Base/SimpleObjects.h"
#include "sky/Objects/Constellations/ConstellationBoundaryCollection.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarObjectExtensions.h"
#include "sky/Objects/Stars/StarMesh.h"
#include "sky/Objects/Stars/StarQuad.h"
#include "sky/Objects/Stars/StarsScript.h"
#include "sky/Utils/SkyUtils.h"
#include "tests/app/Objects/Sky/SkyCameraFixture.h"

#include <map>

namespace SelectionTest {

using Morvane::MathLib::Vector3D;
using Morvane::Noctilo::SelectionScript;
using Morvane::Sky::SkyObject;
using Morvane::Sky::SkyObjectType;
using SkyCameraTest::kDeg;
using ObjectPtr = std::shared_ptr<SkyObject>;

// A small body at a fixed place with a radius the test chooses (Earth radii).
class FixedBody : public Morvane::Sky::SolarObject {
public:
    // The position ignores the time asked for, so running frames never moves the body. The name
    // comes from the id, "Body100" for id 100, and the trajectory test reads it back.
    FixedBody(int id, const Vector3D& at, double radius, SkyObjectType kind = SkyObjectType::Asteroid)
        : SolarObject(id, kind, "Body" + std::to_string(id), nullptr, 1.0, false), at_(at) {
        Radius = radius;
    }
    Vector3D GetPosition(double, Morvane::Sky::INavigator&) override { return at_; }
    double GetMagnitude(SolarObject*, double, Morvane::Sky::INavigator&) override { return 0; }

private:
    Vector3D at_;
};

class Bodies : public Morvane::Sky::SimpleObjects {
public:
    std::vector<std::shared_ptr<Morvane::Sky::SolarObject>> bodies;
    std::vector<std::shared_ptr<Morvane::Sky::SolarObject>> SolarObjects() const override { return bodies; }
};

class SelectionFixture : public SkyCameraTest::SkyCamera {
protected:
    SelectionFixture() {
        // The hook is static and would outlive the fixture, so the destructor empties it again.
        Morvane::Sky::SolarObjectExtensions::GetMinAllowablePixelSize = [](const Morvane::Sky::SolarObject*) {
            return 0.0f;
        };
        viewer->NowJd = [this] { return jd; };
        viewer->Navigator = [this] { return navigator; };
        auto camera = [](const char* name) {
            return Engine::SceneObject::Create(name)->AddComponent<Engine::Camera>();
        };
        selection = Engine::SceneObject::Create("Selection")->AddComponent<SelectionScript>();
        selection->observerCamera = camera("Observer");
        selection->starCamera = camera("Stars");
        selection->hudCamera = camera("Hud");
        selection->skyViewer = viewer;
        selection->objects = &objects;
        selection->infoState = &info;
        selection->SetConstellationBoundaries(std::make_shared<Morvane::Sky::ConstellationBoundaryCollection>());
        // Stars fills buffer 0 alone, so there the key is the plain index: star 1 has key 1. An
        // index without an entry answers null.
        selection->GetStar = [this](int buffer, int index) -> ObjectPtr {
            auto it = starObjects.find(buffer * 16384 + index);
            return it == starObjects.end() ? nullptr : it->second;
        };
        ps = Morvane::Utils::PixelScale(1);
        Frames(1);
    }
    ~SelectionFixture() override {
        Morvane::Sky::SolarObjectExtensions::GetMinAllowablePixelSize = {};
        // A pick logs to the analytics facade, which the player's quit takes down; later
        // tests build their own.
        player.Quit();
        Morvane::Metrics::Analytics::ResetForTests();
    }

    // The direction of a screen-centred point of the present view.
    Vector3D DirAt(double x, double y) const {
        // The slope one pixel stands for. With H 1000 a point at y = 500 gets 500 * k = Tan, the
        // upper edge of the view.
        const double k = viewer->Tan() / (H / 2.0);
        return (viewer->Rotation() * Vector3D(x * k, y * k, 1)).normalized();
    }
    // A body at a screen point, `distance` Earth radii away, drawn `pixels` across.
    std::shared_ptr<FixedBody> Body(double x, double y, double pixels, double distance = 1e5) {
        // Half the width in pixels times the slope of a pixel times the distance: 40 pixels at 1e5
        // with H 1000 give 20 * 1e5 * Tan / 500 = 4000 * Tan. Ten times the distance gives ten
        // times the radius, so the body looks equally large.
        const double radius = pixels / 2 * distance * viewer->Tan() / (H / 2.0);
        // Ids follow the length of the list, so they start over at 100 once a test clears it.
        auto body =
            std::make_shared<FixedBody>(static_cast<int>(objects.bodies.size()) + 100, DirAt(x, y) * distance, radius);
        objects.bodies.push_back(body);
        return body;
    }
    // One prepared star buffer holding stars at screen points, brightest first.
    void Stars(const std::vector<Engine::Vector2>& points, float magnitude = 1.0f) {
        // Each call replaces the selection's star field and overwrites starObjects from index 0; a
        // shorter second call would leave older entries above its own.
        auto* field = Engine::SceneObject::Create("Stars")->AddComponent<Morvane::Sky::StarsScript>();
        auto* node = Engine::SceneObject::Create("Stars0", field->sceneObject());
        auto* buffer = node->AddComponent<Morvane::Sky::StarMesh>();
        Morvane::Sky::StarQuad::Streams streams;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector3D d = DirAt(points[i].x, points[i].y);
            const auto [ra, dec] = Morvane::Sky::SkyUtils::WorldToRaDec(d);
            Morvane::Sky::StarEntry entry;
            // Ids start at 1 but starObjects at 0: points[0] has id 1 and is found as
            // starObjects[0].
            entry.id = static_cast<int>(i + 1);
            entry.ra = ra;
            entry.dec = dec;
            entry.magnitude = magnitude;
            streams.Append(entry, 1.0f, false);
            starObjects[static_cast<int>(i)] = std::make_shared<SkyCameraTest::FixedObject>(SkyObjectType::Star, d);
        }
        auto mesh = streams.ToMesh("Stars0");
        buffer->scale = starScale;
        field->stars = {Engine::Ref<Morvane::Sky::StarMesh>(buffer)};
        field->starMeshes = {mesh};
        field->starCounts = {streams.starCount()};
        selection->starsScript = field;
    }
    ObjectPtr Hit(double x, double y) {
        return selection->ObjectByScreenPosition(Engine::Vector2(static_cast<float>(x), static_cast<float>(y)));
    }

    Bodies objects;
    Morvane::Noctilo::InfoState info;
    SelectionScript* selection = nullptr;
    std::map<int, ObjectPtr> starObjects;
    // Change this before calling Stars, which copies it into the buffer.
    float starScale = 8.0f;
    float ps = 1;
};

} // namespace SelectionTest
