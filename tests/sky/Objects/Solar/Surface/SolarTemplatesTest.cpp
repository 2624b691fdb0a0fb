/*
 * Instantiates body and surface templates by name and checks which components they carry, which
 * surfaces they refer to and what was logged meanwhile. The fixture registers the types, starts
 * the shared dispatcher, surface loader and template cache afresh, and gathers error messages in a
 * list. Most tests end by expecting that list to be empty. The last one builds a whole solar scene
 * instead, steps the player and searches the list for the name of a body that has no maps.
 */
#include <set>
#include <string>
#include <vector>

#include "common/LOD/LodResourceLoaderObject.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Physics/Physics.h"
#include "platform/Physics/SphereCollider.h"
#include "platform/Rendering/RenderingComponents.h"
#include "sky/Objects/Solar/Scene/SolarBodyTypes.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"

using namespace SurfaceFixture;

namespace {

// The shipped body and surface templates, made with the registered types.
struct Templates : ::testing::Test {
    // Types are registered and the cache is cleared before a test loads its first template, so no
    // test works with a template left over from an earlier one.
    Templates() {
        Engine::RegisterRenderingComponents();
        RegisterSolarBodyTypes();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance(); // the loaders report through it
        SurfaceLoader::ResetForTests();
        Engine::Template::ClearCache();
        // The listener captures this fixture and keeps only messages of type Error; warnings and
        // plain logs do not fail a test.
        errors = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) lines.push_back(m);
        });
    }
    ~Templates() override {
        // Goes first, so that messages logged while the player quits or the singletons reset no
        // longer reach the list. It must also happen before the fixture dies, since the listener
        // writes into its member.
        Engine::Debug::RemoveListener(errors);
        player.Quit();
        Morvane::Dispatcher::ResetForTests();
        SurfaceLoader::ResetForTests();
    }
    Engine::HeadlessPlayer player;
    std::vector<std::string> lines;
    // The handle that AddListener returned, needed to remove the listener again; it is not a count
    // of errors.
    int errors = 0;
};

TEST_F(Templates, EveryBodyTemplateMakesItsBodyKind) {
    for (const char* name : {"PlanetBody", "PlanetMoon", "Asteroid", "Dwarf", "Comet", "Earth", "Saturn", "Uranus",
                             "Moon", "Point", "MissionPoint", "CometPoint"}) {
        auto original = Engine::Template::Load(std::string("Prefabs/Solar/") + name);
        ASSERT_TRUE(original) << name;
        Engine::SceneObject* node = Engine::Instantiate(original);
        auto* body = node->GetComponent<BaseBody>();
        ASSERT_TRUE(body) << name;
        // Without this check a body that names no surface would pass, because the loop below would
        // have nothing to look up.
        EXPECT_FALSE(body->mainSurfaceNames.empty()) << name;
        for (const auto& surface : body->mainSurfaceNames)
            EXPECT_TRUE(SurfaceLoader::Instance().GetSurfaceTemplate(surface)) << name << " " << surface;
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// The 3D bodies can be picked by a ray: a collider the size of the globe on
// the body's node (scaled to the body's radius); point forms have none.
TEST_F(Templates, ThreeDimensionalBodiesCarryAGlobeSizedColliderThatARayHits) {
    // The flag is compared both ways: a point form that gained a collider fails just as a globe
    // that lost its own.
    struct Row {
        const char* name;
        bool collider;
    };
    for (const Row& r : {Row{"Sun", true}, Row{"PlanetBody", true}, Row{"PlanetMoon", true}, Row{"Asteroid", true},
                         Row{"Dwarf", true}, Row{"Comet", true}, Row{"Earth", true}, Row{"Saturn", true},
                         Row{"Uranus", true}, Row{"Moon", true}, Row{"Point", false}, Row{"CometPoint", false}}) {
        auto original = Engine::Template::Load(std::string("Prefabs/Solar/") + r.name);
        ASSERT_TRUE(original) << r.name;
        Engine::SceneObject* node = Engine::Instantiate(original);
        auto* collider = node->GetComponent<Engine::SphereCollider>();
        EXPECT_EQ(collider != nullptr, r.collider) << r.name;
        if (collider) {
            node->transform()->SetPosition(Engine::Vector3(0, 0, 1000));
            node->transform()->SetLocalScale(Engine::Vector3(20, 20, 20)); // as the body scales itself to its radius
            Engine::RaycastHit hit;
            EXPECT_TRUE(Engine::Physics::Raycast(Engine::Vector3(0, 0, 0), Engine::Vector3(0, 0, 1), hit, 2000,
                                                 Engine::Physics::kAllLayers, nullptr))
                << r.name;
            // The centre is 1000 away and the scale is 20, so a collider of local radius 1 is met
            // at 1000 - 20 = 980. The second ray starts at y = 21, one unit outside that sphere,
            // and must miss; together they bound the collider's size from both sides.
            EXPECT_NEAR(hit.distance, 980, 1e-2) << r.name;
            EXPECT_FALSE(Engine::Physics::Raycast(Engine::Vector3(0, 21, 0), Engine::Vector3(0, 0, 1), hit, 2000,
                                                  Engine::Physics::kAllLayers, nullptr))
                << r.name;
        }
        // Each row places its node at the same spot, so a collider left behind would answer the
        // next row's ray in place of the one under test.
        Engine::Object::DestroyImmediate(node);
    }
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(Templates, SurfaceTemplatesHoldTheirKindAndTheLoaderTheSurfaceConfigures) {
    struct Row {
        const char* name;
        bool loads;
    };
    for (const Row& r : {Row{"Solid", true}, Row{"BumpCloud", true}, Row{"Ring", true}, Row{"Saturn", true},
                         Row{"Moon", true}, Row{"PlanetMoon", true}, Row{"Small", true}, Row{"Comet", true},
                         Row{"Halo", false}, Row{"Point", false}, Row{"CometPointTail", false}}) {
        auto original = SurfaceLoader::Instance().GetSurfaceTemplate(r.name);
        ASSERT_TRUE(original) << r.name;
        Engine::SceneObject* node = Engine::Instantiate(original);
        EXPECT_TRUE(node->GetComponent<BaseSurface>()) << r.name;
        // Surfaces marked false must have no loader at all, not merely an idle one.
        EXPECT_EQ(node->GetComponent<Morvane::LodResourceLoaderObject>() != nullptr, r.loads) << r.name;
    }
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// Every name of the surface table makes a surface, but the two no surface kind draws.
TEST_F(Templates, EveryNameOfTheSurfaceTableMakesASurfaceButTheTwoWithoutAKind) {
    const std::set<std::string> withoutKind = {"Panorama", "Shadow"};
    // Names are collected instead of failing at the first, so one run reports how many lack a
    // template.
    std::vector<std::string> missing;
    for (const auto& entry : SurfaceLoader::Instance().resourcePaths()) {
        const std::string& name = entry.first;
        auto original = SurfaceLoader::Instance().GetSurfaceTemplate(name);
        if (withoutKind.count(name)) {
            // These two must give no template; skipping them silently would hide one that had
            // gained a surface.
            EXPECT_FALSE(original) << name;
            continue;
        }
        if (!original) {
            missing.push_back(name);
            continue;
        }
        Engine::SceneObject* node = Engine::Instantiate(original);
        EXPECT_TRUE(node->GetComponent<BaseSurface>()) << name;
        Engine::Object::DestroyImmediate(node);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " without a template, the first " << missing.front();
    // The size is pinned: 27 names less the two exceptions leave 25 that must make a surface.
    // Adding or removing a name in the table means changing this number too.
    EXPECT_EQ(SurfaceLoader::Instance().resourcePaths().size(), 27u);
    // Only the two without a kind are reported missing.
    std::erase_if(lines, [](const std::string& line) {
        // Runs before the final check and drops only lines that mention these two, so an error
        // about another surface still fails the test.
        return line.find("PanoramaSurface") != std::string::npos || line.find("ShadowSurface") != std::string::npos;
    });
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// A body whose maps were never built: its loader logs the missing map by name
// and the body stays a point however large it is.
TEST_F(Templates, ABodyWithoutItsMapsStaysAPointWithALineNamingTheMap) {
    // The name has no maps behind it, and the same name is passed to Create below, so the search
    // through the log at the end can look for it.
    auto planet = SolarTestSupport::Body(4, SkyObjectType::Planet, SolarTestSupport::At({1000, 0, 0}), 3390);
    planet->name = "Nowhere";
    auto navigator = std::make_shared<SolarTestSupport::ScriptedNavigator>();
    // The lambda holds its own shared pointer, which keeps the navigator alive for as long as the
    // accessor is set. The accessor belongs to a singleton, so the reset at the end of the test is
    // what takes it away again.
    DezOdirBase::Instance().GetNavigator.Set([navigator] { return std::shared_ptr<INavigator>(navigator); });
    auto viewer = std::make_shared<ScriptedViewer>();
    viewer->pixels = 300;
    auto* scene = Engine::SceneObject::Create("Solar")->AddComponent<SolarSceneObject>();
    scene->Create(planet, std::make_shared<FixedTime>(), viewer, std::make_shared<StillInfo>(), "Nowhere", {});
    ASSERT_TRUE(scene->BodyObject());
    ASSERT_TRUE(scene->PointObject());
    // The load is given 30 steps to run and fail; the body and its point form are judged only
    // after that.
    player.Steps(30);
    EXPECT_FALSE(scene->BodyObject()->IsReady());
    // Both forms exist throughout; which one is shown is told by the active flag of its node.
    EXPECT_FALSE(scene->BodyObject()->sceneObject()->activeSelf());
    EXPECT_TRUE(scene->PointObject()->sceneObject()->activeSelf());
    const bool named = std::any_of(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.find("Nowhere") != std::string::npos; });
    EXPECT_TRUE(named) << (lines.empty() ? std::string("no error line") : lines.front());
    DezOdirBase::ResetForTests();
}

} // namespace
