// The Sun's corona, prominences and crown: the squares of one seed, the
// corona's texture by quality and its return to the pool, the prominences'
// fade with the Sun's size on screen, the emitters' items, and the crown's
// fade-in while the Sun's light is off.
#include "common/Device.h"
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Random.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "sky/Objects/Solar/Scene/SolarBodyTypes.h"
#include "sky/Objects/Solar/Surface/BaseStarBody.h"
#include "sky/Objects/Solar/Surface/CoronaSurface.h"
#include "sky/Objects/Solar/Surface/ProEmmiter.h"
#include "sky/Objects/Solar/Surface/ProItem.h"
#include "sky/Objects/Solar/Surface/ProManager.h"
#include "sky/Objects/Solar/Surface/ProminencesSurface.h"
#include "sky/Objects/Solar/Surface/SunSurface.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace SurfaceFixture;
using V = Engine::Vector3;

namespace {

// Shaders from the source tree, the engine's and the bodies' types, and the
// dispatcher the template loader reports through.
struct SunParts {
    SunParts() {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        Engine::RegisterRenderingComponents();
        RegisterSolarBodyTypes();
        Morvane::Dispatcher::ResetForTests();
        // The call is made for its effect alone: after the reset, a dispatcher is in place before
        // a test loads its first template.
        Morvane::Dispatcher::Instance();
    }
    ~SunParts() {
        Morvane::Dispatcher::ResetForTests();
        Engine::Shader::ResetForTests();
    }
};

TEST(CoronaSquares, OneSeedGivesTheSameSquaresAndLeavesTheRandomSequenceAlone) {
    // A known state makes the comparison below meaningful: CreateMesh draws from its own seed and
    // must put the shared generator back, or building a corona would shift the random numbers of
    // everything after it.
    Engine::Random::InitState(42);
    const Engine::Random::State before = Engine::Random::state();
    const auto a = CoronaSurface::CreateMesh(7, 8, 4.0f);
    EXPECT_EQ(Engine::Random::state(), before);
    const auto b = CoronaSurface::CreateMesh(7, 8, 4.0f);
    const auto other = CoronaSurface::CreateMesh(8, 8, 4.0f);
    ASSERT_TRUE(a && b && other);
    const int steps = CoronaSurface::kPlaneSteps;
    // Each square becomes a ring of kPlaneSteps steps with an inner and an outer vertex per step;
    // two triangles, six indices, fill the gap from one step to the next and close the ring.
    ASSERT_EQ(a->vertexCount(), 8 * 2 * steps);
    EXPECT_EQ(a->vertices(), b->vertices());
    EXPECT_NE(a->vertices(), other->vertices());
    EXPECT_EQ(a->triangles().size(), 8u * 6u * static_cast<size_t>(steps));
    // Each square is drawn as a ring in a plane through the centre, its uv that of the square of
    // half side 4, from inside the limb (a quarter of the half side) to outside the circle that
    // touches the square's sides (where the fade reaches nothing), every pixel between covered.
    const float edgeToVertex = std::cos(3.14159265f / static_cast<float>(steps));
    for (int q = 0; q < 8; ++q) {
        // The vertices lie in blocks of 2 * steps per square, so the first of block q supplies the
        // normal that the whole ring must be perpendicular to.
        const V n = a->normals()[static_cast<size_t>(2 * steps * q)];
        float nearest = 1e9f, farthest = 0;
        for (int k = 0; k < 2 * steps; ++k) {
            const size_t i = static_cast<size_t>(2 * steps * q + k);
            const V p = a->vertices()[i];
            // The uv runs from 0 to 1 across the square, so 2 * uv - 1 is the offset from the
            // centre in half sides: (1, 0.5) gives (1, 0) and a distance of 4. If this and the
            // vertex's real distance disagreed, the picture would be stretched.
            const float fromUv = 4 * std::hypot(2 * a->uv()[i].x - 1, 2 * a->uv()[i].y - 1);
            EXPECT_NEAR(V::Dot(n, p), 0, 1e-4f);
            EXPECT_NEAR(p.magnitude(), fromUv, 1e-4f);
            // Even vertices are the inner edge, odd ones the outer. The outer edge is a polygon,
            // whose sides come nearer to the centre than its corners by the factor cos(pi /
            // steps), so the corners are scaled by it to measure what the sides cover.
            if (k % 2 == 0) nearest = std::min(nearest, p.magnitude());
            else farthest = std::max(farthest, p.magnitude() * edgeToVertex);
        }
        EXPECT_LT(nearest, 1.0f);
        EXPECT_GT(nearest, 0.9f);
        // The sides must reach radius 4, or the fade would be cut off along straight edges; the
        // upper bound keeps the ring from covering many more pixels than the picture needs.
        EXPECT_GE(farthest, 4.0f - 1e-4f);
        EXPECT_LT(farthest, 4.05f);
    }
    // The same seed, count and size give the very same mesh, so changing one taken from PlaneMesh
    // would change it for every holder.
    EXPECT_EQ(CoronaSurface::PlaneMesh(7, 8, 4.0f), CoronaSurface::PlaneMesh(7, 8, 4.0f)); // shared
}

// The builder is registered before MakeBody, which creates the surface from the template at that
// path. The render texture pool is reset first, so that textures left by an earlier test do not
// enter the counts.
struct Corona : BodyTest {
    Corona() {
        Engine::RenderTexture::ResetForTests();
        Engine::Template::RegisterBuilder(SurfaceLoader::Instance().resourcePaths().at("Corona"),
                                          [](Engine::SceneObject& root) { root.AddComponent<CoronaSurface>(); });
        body = MakeBody(Planet(10, "Sun"), {"Corona"});
        corona = dynamic_cast<CoronaSurface*>(body->GetSurface("Corona"));
    }
    ~Corona() override {
        // Quit belongs in the destructor's body because parts, a member, is destroyed right after
        // it and resets the dispatcher. The quality is set through a static call and would
        // otherwise carry over into later tests.
        player.Quit(); // before the dispatcher goes
        Morvane::Device::DynamicQuality(-1);
    }
    SunParts parts;
    SolarBody* body = nullptr;
    CoronaSurface* corona = nullptr;
};

TEST_F(Corona, ItsTextureIsSmallBelowQualityNineAndGoesBackToThePoolWhenDisabled) {
    ASSERT_TRUE(corona);
    struct Case {
        int quality, side;
        Engine::RenderTextureFormat format;
    };
    // Half floats only where the device draws them right; the headless device may not.
    const auto half = Morvane::Utils::SupportsRenderTextureFormat(Engine::RenderTextureFormat::ARGBHalf)
                          ? Engine::RenderTextureFormat::ARGBHalf
                          : Engine::RenderTextureFormat::Default;
    for (const Case& c : {Case{8, 256, Engine::RenderTextureFormat::Default}, Case{9, 1024, half}}) {
        // The quality is changed before the surface is switched off and on, so that the old
        // texture goes back and the next one is borrowed at the new size.
        Morvane::Device::DynamicQuality(c.quality);
        corona->sceneObject()->SetActive(false);
        ASSERT_FALSE(corona->coronaTexture); // returned on disable
        corona->sceneObject()->SetActive(true);
        player.Step(0.02);
        ASSERT_TRUE(corona->coronaTexture) << c.quality;
        EXPECT_EQ(corona->coronaTexture->width(), c.side);
        EXPECT_EQ(corona->coronaTexture->height(), c.side);
        EXPECT_EQ(corona->coronaTexture->format(), c.format);
        ASSERT_TRUE(corona->planesMaterial);
        // Each borrow can yield another texture, so the planes' material has to be pointed at the
        // current one; a stale binding would show a picture that now belongs to the pool.
        EXPECT_EQ(corona->planesMaterial->GetTexture("_MainTex"), corona->coronaTexture);
    }
    // The count is taken while the corona still holds its texture, so that exactly one more must
    // be free after it is disabled.
    const int pooled = Engine::RenderTexture::pooledCount();
    corona->sceneObject()->SetActive(false);
    EXPECT_EQ(Engine::RenderTexture::pooledCount(), pooled + 1); // back in the pool, ready for the next borrower
    corona->sceneObject()->SetActive(true);
    player.Step(0.02);
    EXPECT_TRUE(corona->coronaTexture);
}

// The picture is drawn again once its streamers would have drifted half a texel on its rim (0.078 s
// at 1024), or at once when the star's colour changes; in between the last picture stands.
TEST_F(Corona, ItsPictureIsDrawnAgainOnlyOnceTheStreamersMoveOrTheColourChanges) {
    ASSERT_TRUE(corona);
    Morvane::Device::DynamicQuality(9);
    corona->sceneObject()->SetActive(false);
    corona->sceneObject()->SetActive(true); // drawn on enabling
    // No frame has run since the surface was enabled, so the first picture must already have been
    // drawn in the enabling itself.
    ASSERT_TRUE(corona->coronaMaterial && corona->coronaTexture);
    ASSERT_EQ(corona->coronaTexture->width(), 1024);
    const float first = corona->coronaMaterial->GetFloat("_AnimTime");
    for (int i = 0; i < 3; ++i) player.Step(0.02); // 0.06 s: under half a texel
    EXPECT_EQ(corona->coronaMaterial->GetFloat("_AnimTime"), first);
    // The fourth step brings the time to 0.08 s, past the 0.078 s limit.
    player.Step(0.02);
    const float moved = corona->coronaMaterial->GetFloat("_AnimTime");
    // The animation time jumps by the whole 0.08 s since the last picture, not by the last step's
    // 0.02 s, so the streamers keep their speed however seldom they are drawn.
    EXPECT_NEAR(moved - first, 0.08, 1e-3);
    corona->mainColor = Engine::Color(1, 0.5f, 0.25f, 1);
    player.Step(0.02);
    // Only 0.02 s have passed since the last picture, far below the limit, so the new colour alone
    // caused this one.
    EXPECT_GT(corona->coronaMaterial->GetFloat("_AnimTime"), moved);
    EXPECT_EQ(corona->coronaMaterial->GetColor("_Color"), Engine::Color(1, 0.5f, 0.25f, 1));
}

TEST_F(Corona, ItSortsJustBehindTheBodysOtherPartsAndTakesTheFadeColour) {
    ASSERT_TRUE(corona && corona->planesMaterial);
    body->OnTransparentSort(3);
    // The queue is 2000, plus ten for each step of the sort order, 30 for 3, plus 1 for the
    // corona. The prominences' queue is built on the same sum.
    EXPECT_EQ(corona->planesMaterial->renderQueue(), 2031);
    corona->UpdateFadeColor(Engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(corona->planesMaterial->GetColor("_FadeColor"), Engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
}

// A star's glow surface added after the start, as a mode change adds it, takes the spectral colour.
TEST_F(Corona, AGlowAddedLaterTakesTheStarsSpectralColour) {
    // This star starts with only its solid surface, so the colour must be applied by AddSurface
    // itself; one handed out only at the start would miss the late corona.
    auto* star = MakeBody<BaseStarBody>(Planet(10, "Sun"), {"Solid"});
    ASSERT_FALSE(star->HasSurface("Corona"));
    BaseSurface* late = star->AddSurface("Corona", true);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->mainColor, BaseStarBody::GetColorSettings(6000).coronaColor);
}

TEST(ProminenceFade, ItStartsAtATenthOfTheScreenAndIsFullFromNearlyHalf) {
    struct Case {
        float screen, fade;
    };
    // The fade is (screen - 0.1) / 0.35, held between 0 and 1: 0.275 gives 0.175 / 0.35 = 0.5, and
    // 0.45 gives exactly 1.
    for (const Case& c : {Case{0.05f, 0}, Case{0.1f, 0}, Case{0.275f, 0.5f}, Case{0.45f, 1}, Case{0.9f, 1}})
        EXPECT_NEAR(ProminencesSurface::DistanceFade(c.screen), c.fade, 1e-6f) << c.screen;
}

// Two emitters of 3 and 2 under one manager, made in code.
struct Emitters : ::testing::Test {
    Emitters() {
        Engine::Template::ClearCache();
        RegisterSolarBodyTypes();
        Engine::Template::RegisterBuilder("Tests/ProminenceTemplate", [](Engine::SceneObject& root) {
            auto* manager = root.AddComponent<ProManager>();
            // The order matters: the emitter of 3 comes first, so it owns items 0 to 2 and the
            // emitter of 2 owns items 3 and 4.
            for (int count : {3, 2}) {
                auto* node = Engine::SceneObject::Create("Emitter");
                node->transform()->SetParent(root.transform(), false);
                auto* e = node->AddComponent<ProEmmiter>();
                e->count = count;
                e->manager = manager;
            }
        });
    }
    ~Emitters() override { Engine::Template::ClearCache(); }
    SunParts parts;
};

TEST_F(Emitters, TwoEmittersMakeFiveItemsNamedInOrderEachWithOneDuration) {
    // Delays, durations and scales are drawn at random, so a fixed seed makes the run repeatable;
    // the checks below still rest on ranges, not on the values of this seed.
    Engine::Random::InitState(5);
    Engine::SceneObject* root = Engine::Instantiate(Engine::Template::Load("Tests/ProminenceTemplate"));
    ASSERT_TRUE(root);
    auto* manager = root->GetComponent<ProManager>();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->items.size(), 5u);
    ASSERT_EQ(manager->emmiters.size(), 2u);
    ASSERT_TRUE(manager->texture);
    EXPECT_EQ(manager->texture->width(), 512);
    EXPECT_EQ(manager->texture->height(), 1);
    // The unscaled arch is copied here as the reference for reading back each item's scale.
    const auto base = ProEmmiter::ArchMesh()->vertices();
    for (int i = 0; i < 5; ++i) {
        ProItem* item = manager->items[static_cast<size_t>(i)];
        EXPECT_EQ(item->index, i);
        EXPECT_EQ(item->sceneObject()->name(), "Flare" + std::to_string(i));
        EXPECT_EQ(item->em, manager->emmiters[i < 3 ? 0 : 1]); // in emitter order
        EXPECT_EQ(item->transform()->parent(), item->em->transform());
        auto* renderer = item->GetComponent<Engine::MeshRenderer>();
        ASSERT_TRUE(renderer);
        EXPECT_EQ(renderer->sharedMaterial(), manager->Material());
        const auto& mesh = item->GetComponent<Engine::MeshFilter>()->sharedMesh();
        ASSERT_NE(mesh, ProEmmiter::ArchMesh()); // its own copy
        std::set<float> delays;
        for (size_t v = 0; v < static_cast<size_t>(mesh->vertexCount()); ++v) {
            // The second uv set carries timing: x is the vertex's delay, y the item's duration.
            // The duration must agree on all vertices of an item, while differing delays keep its
            // parts from moving as one.
            const Engine::Vector2 t = mesh->uv2()[v];
            EXPECT_EQ(t.y, item->duration);
            EXPECT_GE(t.x, 6.0f);
            EXPECT_LE(t.x, 10.0f);
            delays.insert(t.x);
        }
        EXPECT_GT(delays.size(), 1u); // every vertex draws its own delay
        EXPECT_GE(item->duration, 6.0f);
        EXPECT_LE(item->duration, 10.0f);
        // The scale per axis, read back from a vertex away from the axes.
        const size_t probe = 9;
        // The scale is worked into the vertices, not set on the transform, so dividing by the
        // unscaled arch recovers it. This needs a vertex with no coordinate at zero. The z axis
        // may reach 1, x and y only 0.8, and the small margins absorb rounding in the division.
        const V s(mesh->vertices()[probe].x / base[probe].x, mesh->vertices()[probe].y / base[probe].y,
                  mesh->vertices()[probe].z / base[probe].z);
        EXPECT_GE(s.x, 0.45f - 1e-5f);
        EXPECT_LE(s.x, 0.8f + 1e-5f);
        EXPECT_GE(s.y, 0.45f - 1e-5f);
        EXPECT_LE(s.y, 0.8f + 1e-5f);
        EXPECT_GE(s.z, 0.45f - 1e-5f);
        EXPECT_LE(s.z, 1.0f + 1e-5f);
    }
    manager->ItemsScale(0.1f);
    // The common scale goes on the emitters' transforms; the items are their children and follow
    // it, keeping the proportions in their own meshes.
    for (auto* e : manager->emmiters) EXPECT_EQ(e->transform()->localScale(), V(0.1f, 0.1f, 0.1f));
    Engine::Object::DestroyImmediate(root);
}

struct Prominences : BodyTest {
    Prominences() {
        RegisterSolarBodyTypes();
        // Loading has two stages: this builder makes the surface at once, while the prominences
        // come later from sourcePath through the loader object. The loader is the fixture's own
        // member, so Quit must end the scene before that member is destroyed.
        Engine::Template::RegisterBuilder(SurfaceLoader::Instance().resourcePaths().at("Prominences"),
                                          [this](Engine::SceneObject& root) {
                                              auto* loader = root.AddComponent<Morvane::TemplateResourceLoaderObject>();
                                              loader->sourcePath = "Prefabs/Solar/Sun/Prominences";
                                              loader->loader = &ownLoader; // no queue left over by others
                                              root.AddComponent<ProminencesSurface>();
                                          });
        body = MakeBody(Planet(10, "Sun"), {"Prominences"});
        surface = dynamic_cast<ProminencesSurface*>(body->GetSurface("Prominences"));
    }
    ~Prominences() override { player.Quit(); } // before the dispatcher goes
    SunParts parts;
    Morvane::LodResourceLoader ownLoader;
    SolarBody* body = nullptr;
    ProminencesSurface* surface = nullptr;
};

TEST_F(Prominences, NothingChangesBeforeTheTemplateLoadsThenTheSizeOnScreenSwitchesThem) {
    ASSERT_TRUE(surface);
    BaseBody::WillRenderInfo info;
    info.verticalScreenSize = 0.3f;
    // Both the render event and the sort can arrive before the template has loaded, when pro is
    // still null, and must then leave everything as it is.
    body->RaiseMainSurfaceWillRender(info);
    body->OnTransparentSort(2);
    EXPECT_FALSE(surface->prominenceShouldBeActive);
    EXPECT_FALSE(surface->pro);

    surface->LoadResources();
    // The load is finished over frames, so the surface is ready only after some steps and not when
    // LoadResources returns.
    player.Steps(3, 0.02);
    ASSERT_TRUE(surface->IsReady());
    ASSERT_TRUE(surface->pro);
    EXPECT_EQ(surface->pro->transform()->parent(), surface->transform());
    // The number of items is set by the template in the resources, so only a lower bound is
    // checked.
    EXPECT_GE(surface->pro->items.size(), 10u);
    for (auto* e : surface->pro->emmiters) EXPECT_EQ(e->transform()->localScale().x, 0.1f);

    body->RaiseMainSurfaceWillRender(info);
    EXPECT_TRUE(surface->prominenceShouldBeActive);
    // At 0.3 of the screen the fade is 0.2 / 0.35, about 0.57.
    EXPECT_NEAR(surface->pro->Material()->GetFloat("_DistanceFade"), (0.3f - 0.1f) / 0.35f, 1e-6f);
    body->OnTransparentSort(2);
    EXPECT_EQ(surface->pro->Material()->renderQueue(), surface->RenderQueueOffset + 20 + 2000);
    // The event sets prominenceShouldBeActive at once, but the node's own state is checked only
    // after a frame has run; the same holds for switching off below.
    player.Step(0.02);
    EXPECT_TRUE(surface->pro->sceneObject()->activeSelf());

    info.verticalScreenSize = 0.05f; // small on screen: the emitter goes off
    body->RaiseMainSurfaceWillRender(info);
    player.Step(0.02);
    EXPECT_FALSE(surface->prominenceShouldBeActive);
    EXPECT_FALSE(surface->pro->sceneObject()->activeSelf());
}

struct Crown : ::testing::Test {
    Crown() {
        node = Engine::SceneObject::Create("Sun2");
        // The crown's child is in place before SunSurface is added and initialised, because
        // glowTransform is expected without a frame being run. The child is created bare: its
        // renderer, material and mesh come from SunSurface.
        auto* crown = Engine::SceneObject::Create(SunSurface::kCrownNode);
        crown->transform()->SetParent(node->transform(), false);
        sun = node->AddComponent<SunSurface>();
        sun->Init(nullptr, nullptr, nullptr, nullptr, "Sun");
    }
    ~Crown() override {
        // The intensity is static and shared by every SunSurface, so the last test's value would
        // otherwise reach the next one.
        SunSurface::sunIntensity = 0;
        player.Quit();
    }
    SunParts parts;
    Engine::HeadlessPlayer player;
    Engine::SceneObject* node = nullptr;
    SunSurface* sun = nullptr;
};

TEST_F(Crown, WithTheSunsLightOffTheCrownFadesInOverHalfASecondAndStays) {
    ASSERT_TRUE(sun->glowTransform);
    auto* renderer = sun->glowTransform->sceneObject()->GetComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->sharedMaterial());
    EXPECT_EQ(sun->glowTransform->sceneObject()->GetComponent<Engine::MeshFilter>()->sharedMesh(),
              SunSurface::CrownMesh());
    SunSurface::sunIntensity = 0;
    // The sun has no body here to drive it, so the test makes the two update calls itself, in this
    // order, after each step of the clock.
    auto frame = [&] {
        sun->UpdateTransformation();
        sun->UpdateMaterial();
    };
    frame();
    EXPECT_EQ(sun->crownVisibility.target, 1.0f);
    for (int i = 0; i < 10; ++i) player.Step(0.02), frame(); // 0.2 s: part-way
    EXPECT_GT(sun->crownVisibility.current, 0.0f);
    EXPECT_LT(sun->crownVisibility.current, 1.0f);
    // These steps bring the total to 0.6 s, past the half second; the value must stop at exactly
    // 1, and the material's alpha with it.
    for (int i = 0; i < 20; ++i) player.Step(0.02), frame(); // past 0.5 s
    EXPECT_EQ(sun->crownVisibility.current, 1.0f);
    EXPECT_EQ(renderer->sharedMaterial()->GetColor("_Color").a, 1.0f);
    for (int i = 0; i < 20; ++i) player.Step(0.02), frame();
    EXPECT_EQ(sun->crownVisibility.current, 1.0f); // and stays

    SunSurface::sunIntensity = 1; // the Sun's light back: the crown goes
    // The way back is a fade too: 30 steps are again 0.6 s, enough to end at exactly 0 and not
    // below.
    for (int i = 0; i < 30; ++i) player.Step(0.02), frame();
    EXPECT_EQ(sun->crownVisibility.current, 0.0f);
}

} // namespace
