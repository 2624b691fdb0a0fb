/*
 * Drives an interior surface through its loading, opening and closing without real assets,
 * checking what each step leaves on its parts. The fixture puts the surface on a node and replaces
 * its two request hooks with ones that record the path and hold the answer, so a test decides
 * when, and with what, a resource arrives. The player's steps then advance the animation, and the
 * checks read the yaw, the light direction and the texture offsets. The order matters: the hooks,
 * body and materials are in place before a test loads or shows anything.
 */
#include "sky/Objects/Solar/Surface/InteriorSurface.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneObject.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Scene/IViewer.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Morvane::Sky;
namespace MathLib = Morvane::MathLib;

class PlacedViewer : public IViewer {
public:
    // The fixture puts the body at (0, 0, 60), so the direction from body to viewer is (60, 0, 0),
    // which is +x once normalised. It is at right angles to the Sun's direction, so the two light
    // directions cannot be confused.
    MathLib::Vector3D position{60, 0, 60};
    MathLib::Vector3D Position() const override { return position; }
    MathLib::QuaternionD Rotation() const override { return MathLib::QuaternionD::identity(); }
    double Tan() const override { return 1; }
    double Near() const override { return 0.1; }
    double FarMNear() const override { return 100; }
    std::shared_ptr<SkyObject> TrackedObject() const override { return nullptr; }
};

// Time never advances here, so changes seen between steps come from the player's frames and not
// from a moving date.
class StillTime : public ITimeData {
public:
    double NowJd() const override { return 2461000.5; }
    double Jd() const override { return 2461000.5; }
    double JdStep() const override { return 0; }
    bool NowMode() const override { return true; }
};

struct Interior : ::testing::Test {
    Interior() {
        Engine::RegisterRenderingComponents();
        DezOdirBase::Instance().GetNavigator.Set([this] { return std::shared_ptr<INavigator>(navigator); });
        node = Engine::SceneObject::Create("Interior");
        surface = node->AddComponent<InteriorSurface>();
        // The answer is stored, not called, so loading stays pending until a test calls it.
        surface->requestMesh = [this](const std::string& path, InteriorSurface::MeshAnswer a) {
            asked.push_back(path);
            meshAnswers.push_back(std::move(a));
        };
        surface->requestTexture = [this](const std::string& path, InteriorSurface::TextureAnswer a) {
            asked.push_back(path);
            textureAnswers.push_back(std::move(a));
        };
        surface->Init(nullptr, std::make_shared<StillTime>(), std::make_shared<PlacedViewer>(), nullptr, "Tag");
        auto body = SolarTestSupport::Body(399, SkyObjectType::Planet, SolarTestSupport::At({0, 0, 60}));
        // The name becomes part of the resource paths, as in "Interiors/Earth0", so the expected
        // paths depend on it.
        body->name = "Earth";
        surface->solarObject = body;
        // Each part gets its own material, because the two parts carry different texture offsets.
        for (auto* part : {surface->o1, surface->o2})
            part->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>(nullptr));
        surface->VisibilityChangeFinished = [this] { ++reports; };
    }
    // The node goes while the player still exists. The navigator getter captured this fixture, so
    // the shared instance is reset before the fixture is gone.
    ~Interior() override {
        Engine::Object::DestroyImmediate(node);
        player.Quit();
        DezOdirBase::ResetForTests();
    }
    // The lists are cleared only after the walk; an answer that made a new request would append to
    // the vector being walked.
    void AnswerAll() {
        for (auto& a : meshAnswers) a(std::make_shared<Engine::Mesh>());
        for (auto& a : textureAnswers) a(std::make_shared<Engine::Texture2D>(2, 2));
        meshAnswers.clear();
        textureAnswers.clear();
    }
    float OuterOffset() const {
        return surface->o2->GetComponent<Engine::MeshRenderer>()->sharedMaterial()->mainTextureOffset().x;
    }

    Engine::HeadlessPlayer player;
    std::shared_ptr<SolarTestSupport::ScriptedNavigator> navigator =
        std::make_shared<SolarTestSupport::ScriptedNavigator>();
    Engine::SceneObject* node = nullptr;
    InteriorSurface* surface = nullptr;
    std::vector<std::string> asked;
    // Answers are kept in the order of the requests, so index 0 belongs to "Interiors/Earth0" and
    // index 1 to "Interiors/Earth1".
    std::vector<InteriorSurface::MeshAnswer> meshAnswers;
    std::vector<InteriorSurface::TextureAnswer> textureAnswers;
    int reports = 0;
};

// The offset is minus the yaw as a fraction of a full turn, with the yaw first wrapped to 0 to
// 360. So 100 gives -100/360 = -0.2778, and -100 becomes 260 and gives -260/360 = -0.7222.
TEST(InteriorOffset, TheOuterTextureScrollsBackAsThePartTurns) {
    EXPECT_NEAR(InteriorSurface::OffsetForYaw(100), -0.2778f, 1e-4);
    EXPECT_FLOAT_EQ(InteriorSurface::OffsetForYaw(0), 0);
    EXPECT_NEAR(InteriorSurface::OffsetForYaw(-100), -0.7222f, 1e-4);
}

TEST_F(Interior, ReadyAtItsThreeResourcesAndLateArrivalsDoNotCount) {
    surface->LoadResources();
    surface->LoadResources(); // one load for two calls
    EXPECT_EQ(asked, (std::vector<std::string>{"Interiors/Earth0", "Interiors/Earth1", "Interiors/Textures/Earth"}));
    meshAnswers[0](std::make_shared<Engine::Mesh>());
    textureAnswers[0](nullptr); // missing: does not count
    EXPECT_EQ(surface->countLoaded, 1);
    EXPECT_FALSE(surface->IsReady());
    surface->UnloadResources();
    meshAnswers[1](std::make_shared<Engine::Mesh>()); // after the unload
    // Unloading sets the count to -1, and the late mesh neither raises it nor is stored.
    EXPECT_EQ(surface->countLoaded, -1);
    EXPECT_EQ(surface->mesh2, nullptr);
    meshAnswers.clear();
    textureAnswers.clear();
    surface->LoadResources();
    // Three paths from the first load and three from the second: unloading allows a fresh request
    // for everything.
    EXPECT_EQ(asked.size(), 6u);
    AnswerAll();
    EXPECT_TRUE(surface->IsReady());
    EXPECT_NE(surface->tex1, nullptr);
}

TEST_F(Interior, OpeningTurnsTheOuterPartAndBringsTheLightToTheViewer) {
    // The node starts inactive, so the next checks prove that showing activates it.
    node->SetActive(false);
    surface->Show();
    EXPECT_TRUE(node->activeSelf());
    EXPECT_TRUE(surface->shown);
    player.Steps(61); // a little over a second
    // The light came from the Sun (at -z from the body) and now comes from the viewer (+x).
    EXPECT_NEAR(surface->LightDirection().x, 1, 1e-3);
    EXPECT_NEAR(surface->LightDirection().z, 0, 1e-3);
    EXPECT_GT(surface->OuterYaw(), 10);
    EXPECT_LT(surface->OuterYaw(), 99);
    EXPECT_EQ(reports, 0);
    // With the 61 steps before, this makes 123, just over two seconds at 60 steps a second. The
    // light has arrived after the first second, but the finish is reported only when the turn is
    // complete.
    player.Steps(62);
    EXPECT_FLOAT_EQ(surface->OuterYaw(), 100);
    EXPECT_EQ(reports, 1);
    EXPECT_NEAR(OuterOffset(), -0.2778f, 1e-3);
    // Closing turns it back and returns the light to the Sun's direction, then hides the node.
    surface->Hide();
    player.Steps(61);
    EXPECT_NEAR(surface->LightDirection().z, -1, 1e-3);
    EXPECT_TRUE(node->activeSelf());
    player.Steps(62);
    EXPECT_FLOAT_EQ(surface->OuterYaw(), 0);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_EQ(reports, 2);
}

} // namespace

namespace {

// The Sun's interior: its owner carries the star's effect, so the outer part takes the second
// Sun shader and both parts scroll their detail maps, the outer one on top of its turn.
TEST_F(Interior, TheSunsOuterPartTakesTheSecondSunShaderAndBothPartsScrollTheirDetail) {
    // The variable belongs to the whole process, so it is removed again at the end of the test.
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::SceneObject* star = Engine::SceneObject::Create("Star");
    auto* globe = star->AddComponent<BaseSurface>();
    globe->meshRenderer = star->AddComponent<Engine::MeshRenderer>();
    globe->meshRenderer->SetSharedMaterial(std::make_shared<Engine::Material>(nullptr));
    surface->owner = globe;
    bool effectOn = false;
    // These hooks are static and capture locals of this test, so they must be set back to null
    // before it returns.
    InteriorSurface::HasSunEffect = [star](const Engine::SceneObject& n) { return &n == star; };
    InteriorSurface::SetSunEffectEnabled = [&effectOn](Engine::SceneObject&, bool on) { effectOn = on; };
    node->SetActive(false);
    surface->Show();
    EXPECT_TRUE(surface->hasEffect);
    EXPECT_TRUE(effectOn);
    auto material = [](Engine::SceneObject* part) {
        return part->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    };
    ASSERT_TRUE(material(surface->o2)->shader());
    EXPECT_EQ(material(surface->o2)->shader()->name(), "SunSurface2");
    EXPECT_FLOAT_EQ(material(surface->o2)->GetFloat("_OffsetFactor"), 1);
    player.Steps(130); // open
    surface->UpdateTransformation();
    const float a = OuterOffset();
    EXPECT_NEAR(a, -0.2778f, 1e-3);
    // With s as the inner part's scroll and a as the outer part's turn offset, the inner maps sit
    // at s and -s and the outer ones at a + s and a - s. If s were 0.1, the outer pair would be
    // -0.1778 and -0.3778.
    const float inner = material(surface->o1)->GetTextureOffset("_DetailLTex").x;
    EXPECT_NEAR(material(surface->o1)->GetTextureOffset("_DetailRTex").x, -inner, 1e-6);
    EXPECT_NEAR(material(surface->o2)->GetTextureOffset("_DetailLTex").x, a + inner, 1e-6);
    EXPECT_NEAR(material(surface->o2)->GetTextureOffset("_DetailRTex").x, a - inner, 1e-6);
    InteriorSurface::HasSunEffect = nullptr;
    InteriorSurface::SetSunEffectEnabled = nullptr;
    // The surface outlives the star, so its pointer is dropped before the star is destroyed.
    surface->owner = nullptr;
    Engine::Object::DestroyImmediate(star);
    unsetenv("NOCTILO_RESOURCES");
}

} // namespace
