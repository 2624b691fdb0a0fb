/*
 * Checks the rules of single surface kinds: cloud drift and tint, halo fading, ring shadows and
 * the moon's landing blend and lookup strips. Most tests call static functions or put one
 * component on a bare node, which they destroy at the end. The halo tests need a whole body, since
 * its render event and the player's steps drive the halo.
 */
#include "sky/Objects/Solar/Surface/CloudsSurface.h"

#include "common/LOD/LodResourceLoadParams.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Solar/Surface/HaloSurface.h"
#include "sky/Objects/Solar/Surface/MoonSurface.h"
#include "sky/Objects/Solar/Surface/NewSolidSurface.h"
#include "sky/Objects/Solar/Surface/RingSurface.h"
#include "sky/Objects/Solar/Surface/SolidRingSurface.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"

#include <cmath>
#include <random>

using namespace SurfaceFixture;
using V = Engine::Vector3;

namespace {

TEST(CloudsTest, TheDriftWrapsFromHalfToMinusHalfAndTheTintScalesTheBodyColour) {
    EXPECT_FLOAT_EQ(CloudsSurface::OffsetAt(0), 0.0f);
    // The drift moves 0.07 every 20 s, so it reaches 0.5 after 0.5 / 0.07 * 20 s. A hundredth of a
    // second earlier it is 0.499965, within the tolerance of 0.5; the same time later it has
    // wrapped to the other end.
    const double half = 0.5 / 0.07 * 20; // 142.857 s
    EXPECT_NEAR(CloudsSurface::OffsetAt(half - 0.01), 0.5f, 1e-4f);
    EXPECT_NEAR(CloudsSurface::OffsetAt(half + 0.01), -0.5f, 1e-4f);
    EXPECT_NEAR(CloudsSurface::OffsetAt(2 * half), 0.0f, 1e-5f); // repeats every 285.7 s
    for (double t : {0.0, 10.0, 200.0, 1e5}) {
        EXPECT_LE(std::fabs(CloudsSurface::OffsetAt(t)), 0.5f) << t;
    }
    Engine::SceneObject* node = Engine::SceneObject::Create("Clouds");
    auto* clouds = node->AddComponent<CloudsSurface>();
    // A white tint leaves the clouds' own colour visible in the result, and the tint's alpha comes
    // through unchanged.
    clouds->UpdateColors(Engine::Color(1, 1, 1, 0.4f));
    EXPECT_EQ(clouds->CloudsColor(), Engine::Color(0.196f, 0.156f, 0.117f, 0.4f));
    Engine::Object::DestroyImmediate(node);
}

struct Halo : BodyTest {
    Halo() {
        // Takes the place of the plain test surface that BodyTest registered under this path. It
        // must run before MakeBody, because the body is asked for its halo right after and the
        // cast would otherwise give null.
        Engine::Template::RegisterBuilder(SurfaceLoader::Instance().resourcePaths().at("Halo"),
                                          [](Engine::SceneObject& root) { root.AddComponent<HaloSurface>(); });
        body = MakeBody(Planet(3, "Earth"), {"Solid", "Halo"});
        halo = dynamic_cast<HaloSurface*>(body->GetSurface("Halo"));
    }
    SolarBody* body = nullptr;
    HaloSurface* halo = nullptr;
};

TEST_F(Halo, BelowAFractionOfTheScreenItDrawsAtAFakeDistance) {
    ASSERT_TRUE(halo);
    struct Case {
        float screen;
        bool fake;
    };
    // The order matters: the first case switches the keyword on, so the later ones also prove that
    // it is taken off again. 0.015 itself already counts as large enough.
    for (const Case& c : {Case{0.01f, true}, Case{0.015f, false}, Case{0.2f, false}}) {
        // Hides the fixture's member of the same name, which is the screen state.
        BaseBody::WillRenderInfo info;
        info.verticalScreenSize = c.screen;
        info.worldCameraPosition = V(0, 0, -10);
        body->RaiseMainSurfaceWillRender(info);
        EXPECT_EQ(halo->EnabledFadeColor(), false);
        const bool on =
            std::find(halo->keywordsOn.begin(), halo->keywordsOn.end(), "FAKE_DISTANCE") != halo->keywordsOn.end();
        EXPECT_EQ(on, c.fake) << c.screen;
        if (c.fake && halo->planesMaterial) {
            EXPECT_FLOAT_EQ(halo->planesMaterial->GetFloat("_FakeDistance"), 1.5f);
        }
    }
}

TEST_F(Halo, AHideWhileFadingInReversesFromTheCurrentAlphaAndReportsOnce) {
    ASSERT_TRUE(halo);
    int reports = 0;
    // Bound before the first hide, so that hide reports too; the count is set back to zero once it
    // is over.
    halo->VisibilityChangeFinished = [&] { ++reports; };
    halo->Hide(); // fade out completely first
    // 30 steps of 0.03 s are 0.9 s, enough for a whole fade, while the 5 steps below are 0.15 s
    // and stop inside one.
    player.Steps(30, 0.03);
    ASSERT_FALSE(halo->sceneObject()->activeSelf());
    reports = 0;
    halo->Show();
    player.Steps(5, 0.03); // part-way in
    const float partWay = halo->alphaAnim.current;
    EXPECT_GT(partWay, 0.0f);
    EXPECT_LT(partWay, 1.0f);
    halo->Hide();
    // The new fade starts from the alpha reached so far; a start from 1 would make the halo flash
    // to full before it fades.
    EXPECT_EQ(halo->alphaAnim.src, partWay);
    player.Steps(30, 0.03);
    EXPECT_FALSE(halo->sceneObject()->activeSelf());
    EXPECT_EQ(reports, 1); // the abandoned show never reports
}

TEST(RingTest, TheShadowStretchIsClampedInThePlaneAndBoundedOverThePole) {
    EXPECT_FLOAT_EQ(RingSurface::ShadowScale(V(1, 0, 0)), 0.1f);
    EXPECT_FLOAT_EQ(RingSurface::ShadowScale(V(1, 1, 0)), 1.5f);
    EXPECT_FLOAT_EQ(RingSurface::ShadowScale(V(0, 1, 0)), RingSurface::kMaxShadowScale);
    EXPECT_FLOAT_EQ(RingSurface::ShadowScale(V(0, -5, 0)), RingSurface::kMaxShadowScale);
    // The square of 1e-30 underflows to zero in float, so this direction is not quite the pole yet
    // can have a measured in-plane length of zero. The result must still be finite.
    EXPECT_TRUE(std::isfinite(RingSurface::ShadowScale(V(1e-30f, 1, 0))));
}

TEST(RingTest, TheShadowTextureLevelIsCappedAtFour) {
    EXPECT_NE(RingSurface::ShadowTextureName(0).find("PlanetRings/Shadow00"), std::string::npos);
    EXPECT_NE(RingSurface::ShadowTextureName(3).find("PlanetRings/Shadow03"), std::string::npos);
    EXPECT_EQ(RingSurface::ShadowTextureName(4), RingSurface::ShadowTextureName(7));
    EXPECT_NE(RingSurface::ShadowTextureName(4).find("Shadow04"), std::string::npos);
    auto params = RingSurface::ShadowTextureParams(5);
    // Asserted first, because operator[] would insert an empty entry for a missing key and the
    // next line would dereference it.
    ASSERT_EQ(params.count("Shadow"), 1u);
    EXPECT_EQ(params["Shadow"]->CustomFullName, RingSurface::ShadowTextureName(4));
}

TEST(RingTest, ReciprocalAndShadowValues) {
    EXPECT_EQ(SolidRingSurface::Reciprocal(0), 0.0f);
    EXPECT_FLOAT_EQ(SolidRingSurface::Reciprocal(4), 0.25f);
    Engine::SceneObject* node = Engine::SceneObject::Create("Globe");
    auto* globe = node->AddComponent<SolidRingSurface>();
    EXPECT_EQ(globe->ShadowValues(), Engine::Vector4(0.5f, 2, 41, 0));
    // A ring of no width would mean a division by zero; the second value becomes 0 instead, in
    // line with Reciprocal(0).
    globe->minRingRadius = globe->maxRingRadius;
    EXPECT_EQ(globe->ShadowValues(), Engine::Vector4(1, 0, 41, 0));
    Engine::Object::DestroyImmediate(node);
}

// Seen from the light, the occluder's circle lands on the unit disc's edge.
TEST(RingTest, TheCircleShadowMatrixMapsTheOccluderCircleToTheUnitDisc) {
    // A fixed seed gives the same trials on each run, so a failure can be repeated by its trial
    // number.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int trial = 0; trial < 200; ++trial) {
        const V centre(u(rng) * 5, u(rng) * 5, u(rng) * 5);
        V up(u(rng), u(rng), u(rng));
        if (up.magnitude() < 0.1f) continue;
        up = up.normalized();
        V toLight(u(rng), u(rng), u(rng));
        // Skips lights within about 3 degrees of the disc's plane (the sine of the angle is below
        // 0.05), where the circle is seen nearly edge-on and its shadow shrinks towards a line.
        if (toLight.magnitude() < 0.1f || std::fabs(V::Dot(toLight.normalized(), up)) < 0.05f) continue;
        const float radius = 1 + std::fabs(u(rng)) * 30;
        const float scale = 0.5f + std::fabs(u(rng));
        // Far away, the light's rays are parallel: the disc test is exact then.
        const V light = centre + toLight.normalized() * 1e4f;
        Engine::Matrix4x4 m = SolidRingSurface::CalculateCircleShadowMatrix(radius, centre, up, light, centre, scale);
        // Two unit vectors at right angles in the occluder's plane, so a cos t + b sin t runs
        // round its circle. The first is also at right angles to the light.
        const V a = V::Cross(up, toLight).normalized(), b = V::Cross(up, a);
        for (int k = 0; k < 8; ++k) {
            // Steps of an eighth of a turn, so k = 0 to 7 goes once round the circle.
            const float t = k * 0.785398f;
            // The uniform scale shrinks the occluder in the receiver's units.
            const V p = centre + (a * std::cos(t) + b * std::sin(t)) * (radius * scale);
            const V q = m.MultiplyPoint3x4(p);
            EXPECT_NEAR(q.x * q.x + q.y * q.y, 1.0f, 2e-3f) << trial << " " << k;
        }
        // Half the radius should land at a squared distance of 0.25. This rules out a matrix that
        // sends everything to the edge.
        const V inside = m.MultiplyPoint3x4(centre + a * (radius * scale * 0.5f));
        EXPECT_LT(inside.x * inside.x + inside.y * inside.y, 0.3f);
    }
    EXPECT_EQ(SolidRingSurface::SafeLookRotation(V(0, 0, 0)), Engine::Quaternion::identity());
}

TEST(MoonTest, TheLandingBlendAndTheLookupStrips) {
    // With 1 as the second argument the blend rises from 0 at 1 to 1 at 2, and stays there beyond.
    EXPECT_EQ(MoonSurface::Landing(1.0, 1.0), 0.0f);
    EXPECT_FLOAT_EQ(MoonSurface::Landing(1.5, 1.0), 0.5f);
    EXPECT_EQ(MoonSurface::Landing(2.0, 1.0), 1.0f);
    EXPECT_EQ(MoonSurface::Landing(9.0, 1.0), 1.0f);

    Engine::SceneObject* node = Engine::SceneObject::Create("Moon");
    auto* moon = node->AddComponent<NewSolidSurface>();
    moon->lightingColor.keys = {{0.0f, Engine::Color(0, 0, 0, 1)}, {1.0f, Engine::Color(1, 1, 1, 1)}};
    // Both strips get the same gradient, so any difference between them comes from how they are
    // sampled.
    moon->shadowColor = moon->lightingColor;
    moon->RegenerateLightingLut();
    moon->RegenerateShadowLut();
    ASSERT_TRUE(moon->lightingLut);
    EXPECT_EQ(moon->lightingLut->width(), 1);
    EXPECT_EQ(moon->lightingLut->height(), 64);
    EXPECT_NEAR(moon->lightingLut->GetPixel(0, 63).r, 63.0f / 64, 0.01f); // sampled at i / 64
    // The shadow strip reaches the last key in its last pixel, while the lighting strip stops at
    // 63 / 64, about 0.984.
    EXPECT_EQ(moon->shadowLut->GetPixel(0, 63), Engine::Color(1, 1, 1, 1));
    EXPECT_NEAR(moon->shadowLut->GetPixel(0, 32).g, 0.5f, 0.01f);
    Engine::Object::DestroyImmediate(node);
}

} // namespace
