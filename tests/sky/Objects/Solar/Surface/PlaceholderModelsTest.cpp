/*
 * Turns the JSON trees of PlaceholderModels into live scene nodes and measures what comes out:
 * parts, materials and the reach of their vertices. The fixture registers the component types, and
 * its Make builds a node from a tree. Look then walks that node's hierarchy and folds the findings
 * into a Survey, which the tests compare with fixed limits. The last test skips the ready-made
 * models and feeds hand-written lists to a single part, to see which of them yield a mesh.
 */
#include "sky/Objects/Solar/Surface/PlaceholderModels.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/Surface/TemplateModelPart.h"
#include "sky/Objects/Solar/Surface/TemplateSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace {

using Morvane::Sky::PlaceholderModels;
using Morvane::Sky::TemplateModelPart;

// Registration has to come before the first Make, because the trees name their components by type
// string. The nodes belong to the fixture, so a test must not destroy one itself: the pointer
// would stay in the list and be destroyed again at teardown.
struct ModelParts : ::testing::Test {
    ModelParts() {
        // Here and in the destructor the variable changes first and Reset follows, so resources
        // looked up after the Reset meet the new value.
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::RegisterRenderingComponents();
        TemplateModelPart::RegisterComponentType();
    }
    ~ModelParts() override {
        // The nodes go while the player is still running; Quit comes after them.
        for (Engine::SceneObject* node : nodes) Engine::Object::DestroyImmediate(node);
        player.Quit();
        unsetenv("NOCTILO_RESOURCES");
        Engine::Resources::Reset();
    }
    // Gives null when the tree yields no template, so callers check before they dereference. A
    // tree without a name is registered as "test/model".
    Engine::SceneObject* Make(const nlohmann::json& tree) {
        auto original = Engine::Template::FromJson("test/" + tree.value("name", std::string("model")), tree);
        Engine::SceneObject* node = original ? Engine::Instantiate(original) : nullptr;
        if (node) nodes.push_back(node);
        return node;
    }
    Engine::HeadlessPlayer player;
    std::vector<Engine::SceneObject*> nodes;
};

// What a model's parts hold once woken: their materials and the box around every vertex.
struct Survey {
    // The two y bounds start at opposite extremes so that the first vertex sets both; with no
    // vertex at all they stay at 1e9 and -1e9. The other extents hold absolute values or lengths
    // and can start at 0.
    int parts = 0, wellFormed = 0, withShader = 0;
    std::set<std::string> materials;
    float maxRadius = 0, minY = 1e9f, maxY = -1e9f, maxX = 0, maxZ = 0, maxAbsYNearAxis = 0;
};

Survey Look(Engine::SceneObject& root) {
    Survey s;
    // A std::function, because the lambda has to call itself for the children. Vertices are read
    // as the mesh stores them, with no node transform applied, so an offset or scale on a child
    // node would not show in the extents.
    std::function<void(Engine::SceneObject&)> walk = [&](Engine::SceneObject& node) {
        if (auto* part = node.GetComponent<TemplateModelPart>()) {
            ++s.parts;
            s.wellFormed += part->IsWellFormed() ? 1 : 0;
            auto* filter = node.GetComponent<Engine::MeshFilter>();
            auto* renderer = node.GetComponent<Engine::MeshRenderer>();
            if (renderer && renderer->sharedMaterial()) {
                // The set keeps names, so two parts whose materials share a name count once. A
                // part without a material adds nothing to withShader, which is why comparing
                // withShader with parts also proves that each part has a material.
                s.materials.insert(renderer->sharedMaterial()->name);
                s.withShader += renderer->sharedMaterial()->shader() ? 1 : 0;
            }
            if (filter && filter->sharedMesh())
                for (const Engine::Vector3& p : filter->sharedMesh()->vertices()) {
                    s.maxRadius = std::max(s.maxRadius, p.magnitude());
                    s.minY = std::min(s.minY, p.y), s.maxY = std::max(s.maxY, p.y);
                    s.maxX = std::max(s.maxX, std::fabs(p.x)), s.maxZ = std::max(s.maxZ, std::fabs(p.z));
                    // The distance is taken from the y axis: a vertex at x 0.4, z 0.5 lies 0.64
                    // out and counts, one at 0.5, 0.5 lies 0.71 out and does not.
                    if (std::hypot(p.x, p.z) < 0.7f) s.maxAbsYNearAxis = std::max(s.maxAbsYNearAxis, std::fabs(p.y));
                }
        }
        for (int i = 0; i < node.transform()->childCount(); ++i) walk(*node.transform()->GetChild(i)->sceneObject());
    };
    walk(root);
    return s;
}

TEST_F(ModelParts, EveryStandInIsAWholeTemplateOfNamedPartsInsideTheBodysSphere) {
    const struct {
        const char* tag;
        nlohmann::json tree;
        size_t materials;
    } cases[] = {{"MissionOrbiter", PlaceholderModels::ForModelTag("MissionOrbiter"), 3},
                 {"MissionImpactor", PlaceholderModels::ForModelTag("MissionImpactor"), 3},
                 {"MissionLander", PlaceholderModels::ForModelTag("MissionLander"), 4},
                 {"Default", PlaceholderModels::Orbiter("Default"), 3},
                 {"Saucer", PlaceholderModels::Saucer("Saucer"), 2}};
    for (const auto& c : cases) {
        Engine::SceneObject* model = Make(c.tree);
        ASSERT_NE(model, nullptr) << c.tag;
        const Survey s = Look(*model);
        EXPECT_GT(s.parts, 0) << c.tag;
        // Equal counts mean that no part failed; the check for more than zero parts above keeps a
        // model with none from passing as 0 == 0.
        EXPECT_EQ(s.wellFormed, s.parts) << c.tag;
        EXPECT_EQ(s.withShader, s.parts) << c.tag << ": every part draws with the template shader";
        EXPECT_EQ(s.materials.size(), c.materials) << c.tag;
        EXPECT_LE(s.maxRadius, 1.0f) << c.tag;
        EXPECT_GT(s.maxRadius, 0.5f) << c.tag << ": big enough to fill its close view";
    }
    // Craft spread their panels along x; the lander stands on y = 0 and rises along +y.
    const Survey orbiter = Look(*Make(PlaceholderModels::Orbiter("Craft")));
    // maxX is an absolute reach while maxY is the signed top, so a craft rising to 0.2 must spread
    // beyond 0.6 on at least one side.
    EXPECT_GT(orbiter.maxX, 3 * orbiter.maxY);
    const Survey lander = Look(*Make(PlaceholderModels::Lander("Lander")));
    EXPECT_NEAR(lander.minY, 0.0f, 0.01f);
    EXPECT_GT(lander.maxY, 0.7f);
}

TEST_F(ModelParts, TheGroundPatchIsFlatUnderTheLanderAndTakesTheBodysColour) {
    Engine::SceneObject* land =
        Make(PlaceholderModels::GroundPatch("FakeSurface", PlaceholderModels::GroundColor("Mars")));
    ASSERT_NE(land, nullptr);
    const Survey s = Look(*land);
    EXPECT_EQ(s.parts, 1);
    EXPECT_EQ(s.wellFormed, 1);
    EXPECT_LT(s.maxAbsYNearAxis, 1e-4f) << "the lander's feet meet the ground";
    // The patch reaches 6 along x, far past the radius of 1 that the models are held to, so that
    // limit is not applied here.
    EXPECT_NEAR(s.maxX, 6.0f, 0.01f);
    EXPECT_GT(s.maxY - s.minY, 0.1f) << "rolling ground and craters further out";
    const Engine::Color mars = PlaceholderModels::GroundColor("Mars"), moon = PlaceholderModels::GroundColor("Moon");
    // Red must exceed blue by more than 0.3 for Mars, while for the Moon the two may differ by
    // 0.05 at most, which makes it close to grey.
    EXPECT_GT(mars.r - mars.b, 0.3f);
    EXPECT_NEAR(moon.r, moon.b, 0.05f);
}

TEST_F(ModelParts, MalformedListsGiveNoMeshAndAWholeOneItsMeshAndColour) {
    // Each bad row departs from the whole one in a single respect. In the broken triple both lists
    // hold 8 numbers, so their lengths still agree and only the division by three fails. With
    // three vertices the valid indices are 0 to 2, which puts 3 just past the end.
    const struct {
        const char* what;
        std::vector<float> vertices, normals;
        std::vector<int> triangles;
        bool good;
    } cases[] = {
        {"whole", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 2}, true},
        {"a broken triple", {0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 1, 0, 0, 1, 0, 0}, {0, 1, 2}, false},
        {"normals short", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1}, {0, 1, 2}, false},
        {"index past the end", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 3}, false},
        {"negative index", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, -1, 2}, false},
        {"no triangles", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {}, false},
    };
    for (const auto& c : cases) {
        nlohmann::json tree = {{"name", "Part"},
                               {"components",
                                {{{"type", "Morvane.Sky.TemplateModelPart"},
                                  {"fields",
                                   {{"vertices", c.vertices},
                                    {"normals", c.normals},
                                    {"triangles", c.triangles},
                                    {"materialName", "Hull"},
                                    {"color", {0.25, 0.5, 0.75, 1}}}}}}}};
        Engine::SceneObject* node = Make(tree);
        // A malformed part still gives a node; what it lacks is the mesh, which the next check
        // looks for.
        ASSERT_NE(node, nullptr) << c.what;
        auto* filter = node->GetComponent<Engine::MeshFilter>();
        EXPECT_EQ(filter && filter->sharedMesh() != nullptr, c.good) << c.what;
        if (!c.good) continue;
        EXPECT_EQ(filter->sharedMesh()->vertices().size(), 3u);
        auto* renderer = node->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->name, "Hull");
        // The four channels differ, so reading 0.5 from g shows that the second number of the list
        // landed in green.
        EXPECT_NEAR(renderer->sharedMaterial()->GetColor("_Color").g, 0.5f, 1e-6);
    }
}

} // namespace
