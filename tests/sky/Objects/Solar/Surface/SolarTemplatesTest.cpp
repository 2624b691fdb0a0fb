#include "common/LOD/LodResourceLoaderObject.h"
#include "platform/Rendering/RenderingComponents.h"
#include "sky/Objects/Solar/Scene/SolarBodyTypes.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"

using namespace SurfaceFixture;

namespace {

// The shipped body and surface templates, made with the registered types.
struct Templates : ::testing::Test {
    Templates() {
        Engine::RegisterRenderingComponents();
        RegisterSolarBodyTypes();
        SurfaceLoader::ResetForTests();
        Engine::Template::ClearCache();
        errors = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) lines.push_back(m);
        });
    }
    ~Templates() override {
        Engine::Debug::RemoveListener(errors);
        player.Quit();
        SurfaceLoader::ResetForTests();
    }
    Engine::HeadlessPlayer player;
    std::vector<std::string> lines;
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
        EXPECT_FALSE(body->mainSurfaceNames.empty()) << name;
        for (const auto& surface : body->mainSurfaceNames)
            EXPECT_TRUE(SurfaceLoader::Instance().GetSurfaceTemplate(surface)) << name << " " << surface;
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
        EXPECT_EQ(node->GetComponent<Morvane::LodResourceLoaderObject>() != nullptr, r.loads) << r.name;
    }
    EXPECT_TRUE(lines.empty()) << lines.front();
}

} // namespace
