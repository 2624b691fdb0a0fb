#include "sky/Objects/Solar/Surface/SunSurface.h"

#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>

using Morvane::Sky::SunSurface;

namespace {

// The quadratic law at the published coefficients: the centre, the limb
// (1 - u - v) and points between, worked out by hand.
TEST(SunSurface, LimbDarkeningFollowsTheQuadraticLawAndStaysWithinTheDisc) {
    struct Case {
        float mu, expected;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.0f, 0.30f}, Case{0.5f, 0.7075f}, Case{0.8f, 0.8968f},
                         Case{0.2f, 0.4768f}, Case{1.5f, 1.0f}, Case{-0.3f, 0.30f}}) {
        SCOPED_TRACE(c.mu);
        EXPECT_NEAR(SunSurface::LimbDarkening(c.mu), c.expected, 1e-4f);
    }
    for (float mu = 0.05f; mu <= 1.0f; mu += 0.05f)
        EXPECT_GT(SunSurface::LimbDarkening(mu), SunSurface::LimbDarkening(mu - 0.05f)) << mu;
}

TEST(SunSurface, DetailTexturesAreNamedByLevelUpToTwo) {
    struct Case {
        char side;
        int lod;
        const char* name;
    };
    for (const Case c : {Case{'L', 0, "Stars/Detail/StarDetailL00"}, Case{'R', 1, "Stars/Detail/StarDetailR01"},
                         Case{'L', 2, "Stars/Detail/StarDetailL02"}, Case{'R', 4, "Stars/Detail/StarDetailR02"},
                         Case{'L', -1, "Stars/Detail/StarDetailL00"}})
        EXPECT_EQ(SunSurface::DetailTextureName(c.side, c.lod), c.name) << c.side << c.lod;
}

// The scroll is the IEEE remainder: it wraps to [-0.5, 0.5] rather than [0, 1).
TEST(SunSurface, DetailScrollWrapsAsTheRemainder) {
    struct Case {
        double seconds;
        float speed, expected;
    };
    for (const Case c : {Case{0, 0.3f, 0}, Case{20, 0.25f, 0.25f}, Case{60, 0.25f, -0.25f}, Case{200, 0.3f, 0},
                         Case{20, -0.4f, -0.4f}})
        EXPECT_NEAR(SunSurface::DetailScroll(c.seconds, c.speed), c.expected, 1e-6f) << c.seconds;
}

TEST(SunSurface, TheRimSharpensAsTheDiscGrows) {
    EXPECT_FLOAT_EQ(SunSurface::AAFactor(0, 1080), 1.0f);
    EXPECT_FLOAT_EQ(SunSurface::AAFactor(540, 1080), 3.5f);
    EXPECT_FLOAT_EQ(SunSurface::AAFactor(5000, 1080), 6.0f);
    EXPECT_FLOAT_EQ(SunSurface::AAFactor(10, 0), 6.0f); // no screen yet: no division by zero
}

struct Placement : ::testing::Test {
    Placement() : node(Engine::SceneObject::Create("Crown")) {}
    ~Placement() override { Engine::Object::DestroyImmediate(node); }
    Engine::SceneObject* node;
    Engine::Transform& t() { return *node->transform(); }
};

TEST_F(Placement, ANonPositiveDistanceLeavesTheNodeAlone) {
    t().SetPosition(Engine::Vector3(1, 2, 3));
    t().SetLocalScale(Engine::Vector3(4, 4, 4));
    for (const float d : {0.0f, -5.0f}) {
        SunSurface::PlaceObjectBeforeCamera(t(), 1, 0.4f, Engine::Vector3(0, 0, 10), d, Engine::Vector3());
        EXPECT_EQ(t().position(), Engine::Vector3(1, 2, 3));
        EXPECT_EQ(t().localScale(), Engine::Vector3(4, 4, 4));
    }
}

// A unit sphere seen from 10 away: its visible rim lies 0.1 towards the eye
// with radius sqrt(0.99); the glow stands `shift` nearer still, scaled so it
// still covers that rim as seen from the eye.
TEST_F(Placement, TheGlowStandsInThePlaneOfTheVisibleRim) {
    struct Case {
        Engine::Vector3 camera;
        float shift, scale, along;
    };
    const Engine::Vector3 base(5, 0, 0);
    for (const Case c : {Case{Engine::Vector3(5, 0, 10), 0.0f, 0.994987f, 0.1f},
                         Case{Engine::Vector3(5, 0, 10), 0.4f, 0.954791f, 0.5f},
                         Case{Engine::Vector3(-5, 0, 0), 0.4f, 0.954791f, 0.5f}}) {
        SCOPED_TRACE(c.shift);
        const Engine::Vector3 toCamera = c.camera - base;
        SunSurface::PlaceObjectBeforeCamera(t(), 1, c.shift, c.camera, toCamera.magnitude(), base);
        EXPECT_NEAR(t().localScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(t().localScale().z, c.scale, 1e-5f);
        EXPECT_NEAR((t().position() - (base + toCamera.normalized() * c.along)).magnitude(), 0, 1e-5f);
        // The glow's plane faces the eye: its local up lies along the line of sight.
        const Engine::Vector3 up = t().rotation() * Engine::Vector3(0, 1, 0);
        EXPECT_NEAR(std::fabs(Engine::Vector3::Dot(up, toCamera.normalized())), 1, 1e-4f);
    }
}

TEST_F(Placement, ACameraInsideTheSphereIsLoggedAndKeepsTheLastPlacement) {
    SunSurface::PlaceObjectBeforeCamera(t(), 1, 0.4f, Engine::Vector3(0, 0, 10), 10, Engine::Vector3());
    const Engine::Vector3 kept = t().position();
    TestSupport::LogCapture log;
    SunSurface::PlaceObjectBeforeCamera(t(), 1, 0.4f, Engine::Vector3(0, 0, 0.5f), 0.5f, Engine::Vector3());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"PlaceObjectBeforeCamera error (Crown)"});
    EXPECT_EQ(t().position(), kept);
}

nlohmann::json Template(const std::string& path) {
    std::ifstream in(std::string(NOCTILO_SOURCE_DIR "/resources/Resources/") + path + ".json");
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json* ComponentOf(const nlohmann::json& t, const std::string& type) {
    for (const auto& c : t.at("components"))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The Sun takes its own body: a star of the Sun's class whose main surfaces
// are "Sun2" (drawn by the scrolling Sun surface with "SunSurface2"), the
// corona and the prominences; the flare chain and a collider sit on its node.
TEST(SunTemplates, TheSunIsAStarBodyWhoseMainSurfaceIsDrawnWithTheSunShader) {
    const auto body = Template("Prefabs/Solar/Sun");
    ASSERT_FALSE(body.is_discarded());
    const auto* star = ComponentOf(body, "Morvane.Sky.BaseStarBody");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->at("fields").at("mainSurfaceNames"), nlohmann::json::array({"Sun2", "Corona", "Prominences"}));
    EXPECT_EQ(star->at("fields").at("spectralType"), 6000);
    const auto* flares = ComponentOf(body, "Morvane.Sky.Flares");
    ASSERT_TRUE(flares);
    EXPECT_GE(flares->at("fields").at("items").size(), 2u);
    const auto* collider = ComponentOf(body, "Engine.SphereCollider");
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->at("fields").at("radius"), 1);

    const auto surface = Template("Prefabs/Solar/Surface/SunSurface2");
    ASSERT_FALSE(surface.is_discarded());
    ASSERT_TRUE(ComponentOf(surface, "Morvane.Sky.SunSurface"));
    const auto* loader = ComponentOf(surface, "Morvane.LodResourceLoaderObject");
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->at("fields").at("shaders"), nlohmann::json::array({"SunSurface2"}));
    EXPECT_EQ(loader->at("fields").at("texturesPath"), "Planets");
}

} // namespace
