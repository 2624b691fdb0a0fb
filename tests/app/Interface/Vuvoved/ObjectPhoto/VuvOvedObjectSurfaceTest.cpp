// The picture surfaces write their shader rows on the material for one date:
// every row of the Moon, a planet, the rings and the Sun, the Milky Way's
// size-bound scale, and what a late load does while the surface is off.
#include "tests/app/Interface/Vuvoved/ObjectPhoto/PhotoSkyFixture.h"

#include "common/LOD/BaseResourceLoaderObject.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/Surface/SolidRingSurface.h"
#include "sky/Objects/Stars/StarsScript.h"

#include <cmath>

namespace {

using namespace PhotoTestSupport;

// A loader whose readiness the test sets; it counts its unloads.
class ReadyLoader : public BaseResourceLoaderObject {
public:
    // Starts true, so a surface from Make counts as loaded at once and SetParams writes its rows.
    // The last test turns it false to reach the path where nothing may be written.
    bool ready = true;
    int unloads = 0;
    bool IsReady() const override { return ready; }
    // Counts before handing on to the base, which still does its own unloading.
    void UnloadResources() override {
        ++unloads;
        BaseResourceLoaderObject::UnloadResources();
    }
};

constexpr double kJd = 2461067.25; // 2026-01-26 18:00 UTC

// Compares component by component with EXPECT, so a failure in x still lets y, z and w report. The
// row name goes into the message because many rows are checked through this one helper.
void ExpectVector(Engine::Vector4 got, Engine::Vector4 want, const char* row) {
    EXPECT_NEAR(got.x, want.x, 1e-5) << row;
    EXPECT_NEAR(got.y, want.y, 1e-5) << row;
    EXPECT_NEAR(got.z, want.z, 1e-5) << row;
    EXPECT_NEAR(got.w, want.w, 1e-5) << row;
}

void ExpectColor(Engine::Color got, Engine::Color want, const char* row) {
    ExpectVector(Engine::Vector4(got.r, got.g, got.b, got.a), Engine::Vector4(want.r, want.g, want.b, want.a), row);
}

class PhotoSurfaces : public PhotoSky {
protected:
    // The last argument of setenv is 1, so a value already in the environment is replaced. The
    // generated root is added after the reset, on a clean set of roots, and the Sky fixture is set
    // up before either.
    void SetUp() override {
        PhotoSky::SetUp();
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    }
    // The nodes go first, while the resources and the sky that their components refer to are still
    // there; the base fixture is torn down last. DestroyImmediate is used because no further frame
    // runs in which a deferred destroy could happen.
    void TearDown() override {
        for (auto* n : nodes) Engine::Object::DestroyImmediate(n);
        Engine::Resources::Reset();
        PhotoSky::TearDown();
    }

    // Builds a node with a renderer, a material of its own and the surface S, in that order, and
    // sets the object id only when the renderer and loader are in place. Each call makes a new
    // Material, so rows written by one surface can't show up in another's checks. The node owns
    // the returned component, which is gone after TearDown.
    template <class S>
    S* Make(std::int32_t id, const char* shader = "Morvane/Planet") {
        auto* node = Engine::SceneObject::Create("Surface");
        nodes.push_back(node);
        auto* renderer = node->AddComponent<Engine::MeshRenderer>();
        auto found = Engine::Shader::Find(shader);
        // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a
        // function that returns a pointer.
        EXPECT_TRUE(found) << shader;
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(found));
        auto* s = node->AddComponent<S>();
        // Decided at compile time: a surface that doesn't derive from VuvOvedLoadingSurface need
        // not have a loader member, and the discarded branch is not compiled for it.
        if constexpr (std::is_base_of_v<VuvOvedLoadingSurface, S>) {
            s->loader = node->AddComponent<ReadyLoader>();
            s->meshRenderer = renderer;
        } else {
            s->meshRenderer = renderer;
        }
        s->ObjectId(id);
        return s;
    }
    // The tests keep this pointer and read it again after a second SetParams, so they rely on the
    // renderer handing out the same material each time.
    static std::shared_ptr<Engine::Material> MaterialOf(Engine::Component* c) {
        return c->sceneObject()->GetComponent<Engine::MeshRenderer>()->material();
    }
    // The Sun's direction from the body as the capture camera sees it (+z away from the eye, zenith up).
    Engine::Vector3 SunInPicture(Sky::SolarObject& body) {
        // The expected direction is worked out apart from the surface's node: the body's position
        // is negated to point back to the origin, normalized, and turned by the same view rotation
        // as the picture.
        const auto v = VuvOvedLoadingSurface::ViewRotation(body, *navigator, kJd);
        const auto toSun = -body.GetPosition(kJd, MathLib::Vector3D(0, 0, 0));
        return v * static_cast<Engine::Vector3>(toSun.normalized());
    }
    // _LightDir is held in the surface's own frame, so it is first turned by the node's local
    // rotation and then compared with the Sun's direction in the picture. The check therefore
    // holds whatever turn SetParams gave the node. It needs solarObject, so LoadResources and
    // SetParams must have run. The w of 0 marks a direction, not a point.
    void ExpectLitFromTheSun(VuvOvedLoadingSurface& s) {
        const Engine::Vector4 l = MaterialOf(&s)->GetVector("_LightDir");
        const Engine::Vector3 world = s.transform()->localRotation() * Engine::Vector3(l.x, l.y, l.z);
        const Engine::Vector3 want = SunInPicture(*s.solarObject);
        EXPECT_NEAR(world.x, want.x, 1e-4);
        EXPECT_NEAR(world.y, want.y, 1e-4);
        EXPECT_NEAR(world.z, want.z, 1e-4);
        EXPECT_EQ(l.w, 0);
    }

    // Every node made by Make, for TearDown to destroy; a test must not destroy one itself, or it
    // would be destroyed twice.
    std::vector<Engine::SceneObject*> nodes;
};

TEST_F(PhotoSurfaces, TheMoonWritesEveryRowOnItsDefaults) {
    auto* moon = Make<VuvOvedMoonSurface>(31);
    moon->LoadResources();
    // ASSERT, because the lines below and ExpectLitFromTheSun dereference the body.
    ASSERT_TRUE(moon->solarObject);
    EXPECT_EQ(moon->solarObject->id(), 31);
    EXPECT_EQ(moon->MainTag, moon->solarObject->name);
    float radius = 1;
    // Planet parameters are not the Moon's own type, so the Moon falls back on its defaults:
    // white, soft shadow 1.5, brightness 1.5 and shadow intensity 0.2.
    moon->SetParams(kJd, {256, 256}, VuvOvedPlanetSurfaceParams(), radius);
    auto m = MaterialOf(moon);
    ExpectLitFromTheSun(*moon);
    ExpectColor(m->GetColor("_Color"), Engine::Color(1, 1, 1, 1), "_Color");
    EXPECT_EQ(m->GetTexture("_ShadowTex"), moon->earthShadowTexture);
    EXPECT_EQ(m->GetTexture("_LightTex"), moon->gradientTexture);
    EXPECT_TRUE(moon->earthShadowTexture) << "the built Earth shadow";
    EXPECT_TRUE(moon->gradientTexture) << "the built gradient";
    EXPECT_FLOAT_EQ(m->GetFloat("_SoftShadow"), 1.5f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Brightness"), 1.5f);
    EXPECT_FLOAT_EQ(m->GetFloat("_FakeSize"), 1);
    ExpectVector(m->GetVector("_EarthShadowPoint"), {0, 0, 0, 0}, "_EarthShadowPoint");
    for (const char* row : {"_Umbra", "_Penumbra", "_UmbraK", "_PenumbraK"}) EXPECT_EQ(m->GetFloat(row), 0) << row;
    EXPECT_FLOAT_EQ(m->GetFloat("_BumpIntensity"), 0.5f);
    EXPECT_FLOAT_EQ(m->GetFloat("_AAFactor"), 6);
    // The second value is what the first leaves of 1: 0.2 gives 0.8 here, and the own intensity of
    // 0.3 below gives 0.7.
    ExpectVector(m->GetVector("_ShadowIntensity"), {0.2f, 0.8f, 0, 0}, "_ShadowIntensity");
    EXPECT_FLOAT_EQ(m->GetFloat("_Landing"), 1);
    // The radius is passed by reference and a surface may change it, as the Milky Way does when it
    // turns 1 into 0.441.
    EXPECT_EQ(radius, 1) << "the Moon keeps the capture radius";

    // Its own parameters replace the defaults.
    VuvOvedMoonSurfaceParams own;
    own.ColorTag = "moonTint";
    own.SoftShadow = 0.5f;
    own.Brightness = 2;
    own.ShadowIntensity = 0.3f;
    moon->SetParams(kJd, {256, 256}, own, radius);
    ExpectColor(m->GetColor("_Color"), KeyColor("moonTint"), "_Color");
    EXPECT_FLOAT_EQ(m->GetFloat("_SoftShadow"), 0.5f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Brightness"), 2);
    ExpectVector(m->GetVector("_ShadowIntensity"), {0.3f, 0.7f, 0, 0}, "_ShadowIntensity");
}

TEST_F(PhotoSurfaces, PlanetsTakeTheirStyleColourShaderAndFlattening) {
    // All three are made with Make's default shader; the choice of shader per planet is checked
    // apart, through ShaderFor at the end.
    auto* jupiter = Make<VuvOvedPlanetSurface>(5);
    auto* mars = Make<VuvOvedPlanetSurface>(4);
    auto* venus = Make<VuvOvedPlanetSurface>(2);
    float radius = 1;
    VuvOvedPlanetSurfaceParams tinted;
    tinted.ColorTag = "tint";
    for (auto* p : {jupiter, mars, venus}) {
        p->LoadResources();
        ASSERT_TRUE(p->solarObject);
        p->SetParams(kJd, {256, 256}, tinted, radius);
        auto m = MaterialOf(p);
        ExpectLitFromTheSun(*p);
        // The style colour is found by the body's own tag and multiplied by the tint channel by
        // channel, alpha included. A style red of 0.8 under a tint red of 0.5 would give 0.4.
        const Engine::Color style = KeyColor("objectColor" + p->MainTag), tint = KeyColor("tint");
        ExpectColor(m->GetColor("_Color"),
                    Engine::Color(style.r * tint.r, style.g * tint.g, style.b * tint.b, style.a * tint.a), "_Color");
        ExpectVector(m->GetVector("_ShadowIntensity"), {0.2f, 0.8f, 0, 0}, "_ShadowIntensity");
        EXPECT_FLOAT_EQ(m->GetFloat("_ColorWriteMask"), 15);
    }
    // Only y shrinks, so the disc is flattened along its pole and keeps its full width in x.
    EXPECT_FLOAT_EQ(jupiter->transform()->localScale().y, 0.935f);
    EXPECT_FLOAT_EQ(jupiter->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(mars->transform()->localScale().y, 1) << "Mars is not squashed";
    const Engine::Color style = KeyColor("objectColor" + venus->MainTag), tint = KeyColor("tint");
    // The clouds take the same product with a further factor for each colour channel, while alpha
    // has none. With style and tint red both 1, the clouds' red is 0.196.
    ExpectColor(MaterialOf(venus)->GetColor("_CloudsColor"),
                Engine::Color(style.r * 0.196f * tint.r, style.g * 0.156f * tint.g, style.b * 0.117f * tint.b,
                              style.a * tint.a),
                "_CloudsColor");

    struct Shader {
        int id;
        const char* name;
    };
    // Each id is checked twice: that it maps to this name, and that a shader of this name can be
    // found. A renamed shader would pass the first check and fail the second.
    for (const Shader& c : {Shader{0, "Proj/Surface/Solid"}, Shader{91, "Proj/Surface/Solid"},
                            Shader{1, "Proj/Surface/SolidBump"}, Shader{2, "Proj/Surface/SolidBumpClouds"},
                            Shader{3, "Proj/Surface/Solid"}, Shader{4, "Proj/Surface/SolidBump"},
                            Shader{5, "Proj/Surface/Solid"}, Shader{6, "Proj/Surface/SolidRingShadow"},
                            Shader{7, "Proj/Surface/SolidRingShadow"}, Shader{8, "Proj/Surface/Solid"}}) {
        EXPECT_EQ(VuvOvedPlanetSurface::ShaderFor(c.id), c.name) << c.id;
        EXPECT_TRUE(Engine::Shader::Find(c.name)) << c.name << " is shipped";
    }
}

TEST_F(PhotoSurfaces, SaturnCarriesTheRingShadowRows) {
    auto* saturn = Make<VuvOvedPlanetSurface>(6);
    // The ring radii are set by hand before the load, in units where the planet's radius is 1;
    // that 1.0 is the last argument of the matrix below.
    saturn->maxRingRadius = 2.27f;
    saturn->minRingRadius = 1.24f;
    saturn->LoadResources();
    float radius = 1;
    saturn->SetParams(kJd, {256, 256}, VuvOvedPlanetSurfaceParams(), radius);
    auto m = MaterialOf(saturn);
    const auto sun = VuvOvedRingSurface::SunInPlanetFrame(*saturn->solarObject, kJd);
    ASSERT_TRUE(sun);
    // The expected matrix is built by the sky's own ring surface, with the ring centred on the
    // planet and its normal along +y. The Sun has to be given in the planet's frame for that
    // normal to be the pole.
    const Engine::Matrix4x4 want = Sky::SolidRingSurface::CalculateCircleShadowMatrix(
        2.27f, Engine::Vector3(0, 0, 0), Engine::Vector3(0, 1, 0), *sun, Engine::Vector3(0, 0, 0), 1.0f);
    const Engine::Matrix4x4 got = m->GetMatrix("shadowMatrix");
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
    // k is the inner radius over the outer, 1.24 / 2.27 = 0.546, and 1 / (1 - k) is about 2.204.
    // That factor stretches the span from k to 1 over the whole range 0 to 1.
    const float k = 1.24f / 2.27f;
    ExpectVector(m->GetVector("shadowValues"), {k, 1 / (1 - k), 3.27f, 0}, "shadowValues");
    EXPECT_TRUE(m->GetTexture("shadowTexture")) << "the built ring profile";

    // Equal radii make k = 1 and 1 - k = 0, so the plain formula would divide by zero; the row
    // must then hold 0 and no infinity.
    saturn->minRingRadius = saturn->maxRingRadius;
    saturn->SetParams(kJd, {256, 256}, VuvOvedPlanetSurfaceParams(), radius);
    ExpectVector(m->GetVector("shadowValues"), {1, 0, 3.27f, 0}, "equal radii");
}

TEST_F(PhotoSurfaces, RingsTurnAwayFromTheSunAndTakeTheirOpacity) {
    auto* rings = Make<VuvOvedRingSurface>(6, "Morvane/Ring");
    rings->LoadResources();
    ASSERT_TRUE(rings->solarObject);
    VuvOvedPlanetSurfaceParams params;
    params.ColorTag = "ringTint";
    params.RingsAlpha = 0.5f;
    float radius = 1;
    rings->SetParams(kJd, {256, 256}, params, radius);
    auto m = MaterialOf(rings);
    Engine::Color want = KeyColor("ringTint");
    // RingsAlpha scales only the alpha of the tint; red, green and blue stay as they are.
    want.a *= 0.5f;
    ExpectColor(m->GetColor("_Color"), want, "_Color");
    const auto s = VuvOvedRingSurface::SunInPlanetFrame(*rings->solarObject, kJd);
    ASSERT_TRUE(s);
    // The ring node's -z looks at the Sun's side about the pole.
    const Engine::Vector3 back = rings->transform()->localRotation() * Engine::Vector3(0, 0, -1);
    // The length of the Sun's direction within the ring plane, y being the pole. Dividing x and z
    // by it leaves the turn about the pole alone, without the Sun's height.
    const float across = std::hypot(s->x, s->z);
    EXPECT_NEAR(back.x, s->x / across, 1e-4);
    EXPECT_NEAR(back.z, s->z / across, 1e-4);
    const Engine::Vector2 scale = m->GetTextureScale("_ShadowTex");
    // The stretch is 1.5 times the Sun's height over its distance in the plane, and never below
    // 0.1. For (3, 1, 4) the distance is 5, so it is 1 / 5 * 1.5 = 0.3; for (3, 0, 4) it would be
    // 0 and the floor of 0.1 takes over.
    EXPECT_NEAR(scale.y, std::max(0.1f, std::fabs(s->y) / across * 1.5f), 1e-5);
    EXPECT_EQ(scale.x, 1);

    // With the Sun in the ring plane, and over the pole, where the stretch is bounded.
    EXPECT_EQ(VuvOvedRingSurface::ShadowScale({3, 0, 4}), Engine::Vector2(1, 0.1f));
    // Over the pole the distance in the plane is 0 and the quotient would be infinite. The test
    // asks for a finite, large scale and leaves the exact bound open.
    const Engine::Vector2 pole = VuvOvedRingSurface::ShadowScale({0, 5, 0});
    EXPECT_TRUE(std::isfinite(pole.y));
    EXPECT_GE(pole.y, 10);
    // Without planet parameters the rings are white and opaque.
    rings->SetParams(kJd, {256, 256}, BaseVuvOvedObjectSurfaceParams(), radius);
    ExpectColor(m->GetColor("_Color"), Engine::Color(1, 1, 1, 1), "_Color");
}

TEST_F(PhotoSurfaces, TheSunTakesItsGradientAndStyleColour) {
    auto* sun = Make<VuvOvedSunSurface>(0, "SunSurface2");
    sun->LoadResources();
    float radius = 1;
    // The base parameters carry no tint, so the colour checked below is the style colour by
    // itself.
    sun->SetParams(kJd, {256, 256}, BaseVuvOvedObjectSurfaceParams(), radius);
    auto m = MaterialOf(sun);
    EXPECT_TRUE(sun->gradientTexture);
    EXPECT_EQ(m->GetTexture("_LightTex"), sun->gradientTexture);
    ExpectColor(m->GetColor("_Color"), KeyColor("objectColorSun"), "_Color");
    EXPECT_FLOAT_EQ(m->GetFloat("TOD_AtmosphereAlphaInv"), 1);
    EXPECT_EQ(sun->transform()->localRotation(), Engine::Quaternion::identity()) << "no turn for the Sun";
    // Unloading must also drop the surface's own reference to the gradient.
    sun->UnloadResources();
    EXPECT_FALSE(sun->gradientTexture);
}

TEST_F(PhotoSurfaces, TheMilkyWayScalesToThePictureSize) {
    auto* band = Make<VuvOvedMilkyWaySurface>(0, "Sky/Stars");
    float radius = 1;
    VuvOvedMilkyWaySurfaceParams params;
    params.ExtraRotation = Engine::Quaternion::AngleAxis(60, Engine::Vector3(1, 0, 0));
    band->SetParams(kJd, {300, 200}, params, radius);
    EXPECT_NEAR(band->transform()->localScale().x, 2.1f, 1e-5);
    // The radius went in as 1 and comes back changed, so it is set by the call and not only read.
    EXPECT_NEAR(radius, 0.441f, 1e-5);
    const Engine::Vector3 down = band->transform()->localRotation() * Engine::Vector3(0, 1, 0);
    EXPECT_NEAR(down.z, -1, 1e-5) << "turned -90 degrees about x";
    auto m = MaterialOf(band);
    // The 0.5 of the band's full alpha times cos 60 = 0.5 makes 0.25.
    EXPECT_NEAR(m->GetColor("_Color").a, 0.5f * 0.5f, 1e-4) << "tilted by 60 degrees, the band fades by cos 60";
    EXPECT_FLOAT_EQ(m->GetFloat("_MinScale"), Sky::StarsScript::MinRadius());
    EXPECT_FLOAT_EQ(m->GetVector("_DeviceScreenParams").z, 200.0f / 300.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_AlphaSrcBlend"), 1);
    EXPECT_FLOAT_EQ(m->GetFloat("_AlphaDstBlend"), 1);
    // At 90 degrees the cosine is 0 and the band would vanish; the fade stops at 0.2, which leaves
    // 0.5 * 0.2 = 0.1.
    params.ExtraRotation = Engine::Quaternion::AngleAxis(90, Engine::Vector3(1, 0, 0));
    band->SetParams(kJd, {300, 200}, params, radius);
    EXPECT_NEAR(m->GetColor("_Color").a, 0.5f * 0.2f, 1e-4) << "seen edge-on it keeps a floor";
}

TEST_F(PhotoSurfaces, ALoadEndingWhileInactiveUnloadsAndRaisesNothing) {
    auto* moon = Make<VuvOvedMoonSurface>(31);
    int raised = 0;
    moon->ResourcesLoaded.Add([&] { ++raised; });
    moon->LoadResources();
    auto* loader = static_cast<ReadyLoader*>(moon->loader.get());
    // Called directly, in place of a loader that finishes. The count of 1 after it also shows that
    // LoadResources alone raised nothing.
    moon->LoadingCompleted(2);
    EXPECT_EQ(raised, 1);
    // From here the surface is off, so the same call must take the other path: no event, one
    // unload of the loader, and both textures let go.
    moon->sceneObject()->SetActive(false);
    moon->LoadingCompleted(2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(loader->unloads, 1);
    EXPECT_FALSE(moon->earthShadowTexture || moon->gradientTexture) << "the Moon forgets its textures";
    // An unready surface sets nothing.
    moon->sceneObject()->SetActive(true);
    loader->ready = false;
    auto m = MaterialOf(moon);
    // A marker that no lit surface would write, since a light direction has length 1 and a w of 0.
    // If it survives SetParams, the row was not touched.
    m->SetVector("_LightDir", Engine::Vector4(9, 9, 9, 9));
    float radius = 1;
    moon->SetParams(kJd, {256, 256}, BaseVuvOvedObjectSurfaceParams(), radius);
    ExpectVector(m->GetVector("_LightDir"), {9, 9, 9, 9}, "unready");
}

} // namespace
