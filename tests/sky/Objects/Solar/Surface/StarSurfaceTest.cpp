/*
 * Checks the star's globe in two layers: static functions that turn a size, level or colour into a
 * value, mostly run over tables of cases, and the component's behaviour on a scene node. The node
 * tests share a fixture that wires a renderer and filter to the surface, then hand it finished
 * loads by calling LoadingComplete directly. What a load installs depends on its level against
 * targetLOD, so targetLOD is set before the first one. Time moves only where a test calls Step.
 */
#include "sky/Objects/Solar/Surface/StarSurface.h"

#include "common/LOD/LodMeshAndMaterial.h"
#include "common/LOD/LodResource.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/SkyObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Morvane::LodMeshAndMaterial;
using Morvane::LodResource;
using Morvane::Sky::StarSurface;

namespace {

// The surface only needs some object in skyObject to count as showing a star, so the overrides
// give the least that lets the type be created.
struct ShownStar : Morvane::Sky::SkyObject {
    Morvane::Sky::SkyObjectType type() const override { return Morvane::Sky::SkyObjectType::Star; }
    double GetMagnitude(Morvane::Sky::SolarObject*, double, Morvane::Sky::INavigator&) override { return 0; }
};

// The globe's size on screen picks the level: twice the size, rounded to the
// nearest power of two (the larger one on a tie), as a power less 6.
TEST(StarSurface, TheLevelFollowsTheNearestPowerOfTwoOfTwiceTheSize) {
    struct Case {
        double pixels;
        int level;
    };
    // For 95 pixels, twice the size is 190, just under the midpoint 192 of 128 and 256, so it
    // rounds to 2^7 and level 1. At 96 the tie goes up to 2^8, level 2. Results are held to 0 to
    // 4: 0.9 would give -5, and 5000 rounds to 2^13, which would give 7.
    for (const Case c : {Case{0, 0}, Case{0.9, 0}, Case{1, 0}, Case{40, 0}, Case{48, 1}, Case{64, 1}, Case{95, 1},
                         Case{96, 2}, Case{97, 2}, Case{128, 2}, Case{512, 4}, Case{5000, 4}})
        EXPECT_EQ(StarSurface::LODForPixels(c.pixels), c.level) << c.pixels;
}

TEST(StarSurface, AnEmptyShaderEntryFallsBackToTheNearestLowerOne) {
    struct Case {
        std::vector<std::string> shaders;
        int level;
        const char* expected;
    };
    // The level is first brought into the list's range, so 9 reads "C" and -3 reads "A". The
    // search for a name then goes downwards only: {"", "B"} at level 0 stays empty although a
    // higher entry is filled, and an empty list also gives an empty name.
    const Case cases[] = {
        {{"A", "", "C"}, 1, "A"}, {{"A", "", "C"}, 2, "C"}, {{"A", "", "C"}, 9, "C"},
        {{"", "B"}, 0, ""},       {{"", "", ""}, 2, ""},    {{}, 1, ""},
        {{"A", "B"}, -3, "A"},
    };
    for (const Case& c : cases) EXPECT_EQ(StarSurface::ShaderByLOD(c.shaders, c.level), c.expected) << c.level;
}

// The factor is 3 plus 3 times the share of the screen's height, which is capped at 1: 540 of 1080
// gives 3 + 1.5, and 9000 still gives 6.
TEST(StarSurface, TheRimSharpensFromThreeToSix) {
    EXPECT_FLOAT_EQ(StarSurface::AAFactor(0, 1080), 3.0f);
    EXPECT_FLOAT_EQ(StarSurface::AAFactor(540, 1080), 4.5f);
    EXPECT_FLOAT_EQ(StarSurface::AAFactor(9000, 1080), 6.0f);
}

float Chroma(const Engine::Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// The photosphere keeps the star's hue and value: paler than the star at a
// hot star's centre, as deep at a cool one's, deeper at every limb, tinted
// there even for a star all but white; a white star stays white.
TEST(StarSurface, TheCentreIsPalerAndTheLimbDeeperInTheStarsOwnHue) {
    struct Case {
        Engine::Color star;
        float centreFrom, centreTo; // the centre's chroma, of the star's
    };
    const Case cases[] = {{{0.60f, 0.71f, 1, 1}, 0, 0.6f},           {{0.80f, 0.86f, 1, 1}, 0, 0.6f},
                          {{1, 0.86f, 0.71f, 1}, 0.95f, 1.5f},       {{1, 0.78f, 0.52f, 1}, 0.95f, 1.5f},
                          {{0.5f, 0.39f, 0.26f, 0.5f}, 0.95f, 1.5f}, {{1, 0.996f, 0.992f, 1}, 0, 1.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.star.r << " " << c.star.g << " " << c.star.b);
        const Engine::Color centre = StarSurface::CentreColor(c.star), limb = StarSurface::LimbColor(c.star);
        const float top = std::max({c.star.r, c.star.g, c.star.b});
        for (const Engine::Color& p : {centre, limb}) {
            // The largest channel is the colour's value, so both derived colours must keep it; the
            // star of value 0.5 and alpha 0.5 shows that neither is pushed up to 1.
            EXPECT_NEAR(std::max({p.r, p.g, p.b}), top, 1e-6f);
            EXPECT_FLOAT_EQ(p.a, c.star.a);
            // The same order of channels: the same hue.
            EXPECT_EQ(p.r >= p.b, c.star.r >= c.star.b);
            EXPECT_EQ(p.r >= p.g, c.star.r >= c.star.g);
        }
        // The bound is 2.5 times the star's chroma, held between 0.29 and 0.9 of its value. For
        // (1, 0.78, 0.52) the chroma 0.48 gives 1.2, cut to 0.9. For the nearly white star 0.008
        // gives 0.02, raised to 0.29, which makes its limb visibly tinted.
        EXPECT_GT(Chroma(limb), std::clamp(2.5f * Chroma(c.star), 0.29f * top, 0.9f * top));
        EXPECT_LT(Chroma(centre), 0.7f * Chroma(limb));
        EXPECT_GE(Chroma(centre), c.centreFrom * Chroma(c.star));
        EXPECT_LE(Chroma(centre), c.centreTo * Chroma(c.star));
    }
    // Pure white has no hue to deepen, so the least tint asked of the other limbs must not apply
    // to it, and the result has to be exactly white.
    const Engine::Color white(1, 1, 1, 1);
    EXPECT_EQ(StarSurface::CentreColor(white), white);
    EXPECT_EQ(StarSurface::LimbColor(white), white);
}

TEST(StarSurface, SaturationRunsFromGreyToThePureHue) {
    const Engine::Color c(0.4f, 0.6f, 0.8f, 1);
    // The largest channel, 0.8, stays while the others move away from it. At full saturation the
    // smallest reaches 0, and green, halfway between 0.4 and 0.8, lands halfway between 0 and 0.8.
    // The colour's own saturation is (0.8 - 0.4) / 0.8 = 0.5.
    const Engine::Color grey = StarSurface::Saturated(c, 0), pure = StarSurface::Saturated(c, 1);
    EXPECT_FLOAT_EQ(grey.r, 0.8f);
    EXPECT_FLOAT_EQ(grey.g, 0.8f);
    EXPECT_FLOAT_EQ(pure.r, 0.0f);
    EXPECT_FLOAT_EQ(pure.g, 0.4f);
    EXPECT_FLOAT_EQ(pure.b, 0.8f);
    // Its own saturation gives the colour back.
    const Engine::Color same = StarSurface::Saturated(c, 0.5f);
    EXPECT_NEAR(same.r, c.r, 1e-6f);
    EXPECT_NEAR(same.g, c.g, 1e-6f);
    EXPECT_NEAR(same.b, c.b, 1e-6f);
}

// Members are initialised in the order they are declared, so node must stay above the components
// added to it. The destructor's body removes the node while player still exists.
struct StarSurfaceNode : ::testing::Test {
    Engine::HeadlessPlayer player;
    Engine::SceneObject* node = Engine::SceneObject::Create("InfoStar");
    StarSurface* surface = node->AddComponent<StarSurface>();
    Engine::MeshRenderer* renderer = node->AddComponent<Engine::MeshRenderer>();
    Engine::MeshFilter* filter = node->AddComponent<Engine::MeshFilter>();

    StarSurfaceNode() {
        surface->meshRenderer = renderer;
        surface->meshFilter = filter;
    }
    ~StarSurfaceNode() override { Engine::Object::DestroyImmediate(node); }

    // Both halves carry the same level, which LoadingComplete weighs against targetLOD.
    static std::shared_ptr<LodMeshAndMaterial> Loaded(int level, std::shared_ptr<Engine::Material> material,
                                                      std::shared_ptr<Engine::Mesh> mesh) {
        auto pair = std::make_shared<LodMeshAndMaterial>();
        pair->LodMesh = std::make_shared<LodResource<Engine::Mesh>>(std::move(mesh), "mesh", level);
        pair->LodMaterial = std::make_shared<LodResource<Engine::Material>>(std::move(material), "maps", level);
        return pair;
    }
    static std::shared_ptr<Engine::Material> NewMaterial() {
        return std::make_shared<Engine::Material>(Engine::Shader::FromJson("Test/Star", nlohmann::json::object()));
    }
};

// A completion for an older level leaves the renderer's material alone but
// still installs the mesh while a material is held; with none held it
// installs nothing and the star is not ready.
TEST_F(StarSurfaceNode, AStaleLevelsCompletionKeepsTheMaterialAndTakesTheMesh) {
    surface->targetLOD = 2;
    surface->isLoading = true;
    auto staleMesh = std::make_shared<Engine::Mesh>();
    // Level 1 arrives while 2 is wanted and no material is held, so nothing is installed;
    // isLoading is cleared all the same, or the surface would go on looking busy.
    surface->LoadingComplete(Loaded(1, NewMaterial(), staleMesh));
    EXPECT_FALSE(surface->isLoading);
    EXPECT_FALSE(surface->IsReady());
    EXPECT_EQ(filter->sharedMesh(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);

    auto current = NewMaterial();
    auto mesh2 = std::make_shared<Engine::Mesh>();
    surface->LoadingComplete(Loaded(2, current, mesh2));
    EXPECT_TRUE(surface->IsReady());
    EXPECT_EQ(renderer->sharedMaterial(), current);
    EXPECT_EQ(filter->sharedMesh(), mesh2);
    EXPECT_TRUE(current->IsKeywordEnabled(StarSurface::kCloseUpKeyword));

    surface->targetLOD = 3;
    auto mesh1 = std::make_shared<Engine::Mesh>();
    surface->LoadingComplete(Loaded(1, NewMaterial(), mesh1));
    EXPECT_EQ(renderer->sharedMaterial(), current);
    EXPECT_EQ(filter->sharedMesh(), mesh1);
    // After a stale completion currentLOD holds the wanted level 3, not the level 1 of the mesh
    // just installed.
    EXPECT_EQ(surface->currentLOD, 3);
}

// A load the cache serves at once arrives before the first frame's Start:
// the node's own renderer and filter still take the material and mesh.
TEST_F(StarSurfaceNode, ALoadFinishedBeforeTheFirstFrameStillReachesTheRenderer) {
    auto* other = Engine::SceneObject::Create("Early");
    auto* early = other->AddComponent<StarSurface>();
    auto* ownRenderer = other->AddComponent<Engine::MeshRenderer>();
    auto* ownFilter = other->AddComponent<Engine::MeshFilter>();
    // Neither meshRenderer nor meshFilter is assigned here and no frame is run, so LoadingComplete
    // has to find both on its own node.
    early->targetLOD = 1;
    auto material = NewMaterial();
    auto mesh = std::make_shared<Engine::Mesh>();
    early->LoadingComplete(Loaded(1, material, mesh));
    EXPECT_TRUE(early->IsReady());
    EXPECT_EQ(ownRenderer->sharedMaterial(), material);
    EXPECT_EQ(ownFilter->sharedMesh(), mesh);
    Engine::Object::DestroyImmediate(other);
}

TEST_F(StarSurfaceNode, ResourcesAreDroppedOnlyOnceTheNodeIsHidden) {
    surface->targetLOD = 1;
    surface->LoadingComplete(Loaded(1, NewMaterial(), std::make_shared<Engine::Mesh>()));
    ASSERT_TRUE(surface->IsReady());
    surface->UnloadResources();
    EXPECT_TRUE(surface->IsReady()) << "still shown";
    node->SetActive(false);
    surface->UnloadResources();
    EXPECT_FALSE(surface->IsReady());
    // Both levels go back to -1, which is no valid level, so a later request for level 1 cannot be
    // taken for one already met.
    EXPECT_EQ(surface->currentLOD, -1);
    EXPECT_EQ(surface->targetLOD, -1);
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(filter->sharedMesh(), nullptr);
}

// Its first frame hides the node, unless the close-up opened a star before it.
TEST_F(StarSurfaceNode, TheFirstFrameHidesTheNodeUnlessAStarIsShown) {
    player.Step();
    EXPECT_FALSE(node->activeSelf());

    auto* other = Engine::SceneObject::Create("Shown");
    auto* shown = other->AddComponent<StarSurface>();
    // The object has to be set before the Step below, since the hiding is decided in the
    // component's first frame.
    shown->skyObject = std::make_shared<ShownStar>();
    player.Step();
    EXPECT_TRUE(other->activeSelf());
    Engine::Object::DestroyImmediate(other);
}

TEST_F(StarSurfaceNode, TheGlobeTakesItsSizeAsScale) {
    surface->Size = 0.004f;
    surface->SurfaceUpdate();
    EXPECT_FLOAT_EQ(node->transform()->localScale().x, 0.004f);
    EXPECT_FLOAT_EQ(node->transform()->localScale().z, 0.004f);
}

} // namespace
