/*
 * Checks the geometry, fading and colouring of the sky's reference lines, the cardinal letters and
 * the orientation of the Milky Way plane, without drawing a pixel. Pure functions are compared
 * with worked numbers; the rest build components in a headless player and read back the mesh, the
 * material or the node state. In a line, points go through GenerateMesh into vertex data, while
 * Refresh turns zoom, switches and the close view's fade into material alpha, width and the
 * renderer's on/off state. Tests that create scene nodes need a live player and quit it at the
 * end.
 */
#include "app/Objects/Lines/CardinalPoints.h"
#include "app/Objects/Lines/EclipticLine.h"
#include "app/Objects/Lines/HorizonLine.h"
#include "app/Objects/Lines/MilkyWayObject.h"
#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "sky/Objects/Stars/StarQuad.h"

#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using Morvane::Noctilo::CardinalPoints;
using Morvane::Noctilo::EclipticLine;
using Morvane::Noctilo::StaticLine;

namespace {

TEST(EclipticLine, EclipticToEquatorialMatchesTheWorkedExample) {
    // Pollux: lambda 113.215630, beta 6.684170, epsilon 23.4392911 -> 7 h 45 m 18.946 s, +28 01 34.26.
    const Engine::Vector2 c = EclipticLine::CalcCoords(113.21563, 6.68417, 23.4392911);
    // x is right ascension in hours and y is declination in degrees: 7 + 45/60 + 18.946/3600 =
    // 7.7552628 and 28 + 1/60 + 34.26/3600 = 28.026183.
    EXPECT_NEAR(c.x, 7.7552628, 2e-6);
    EXPECT_NEAR(c.y, 28.026183, 2e-5);
    // A negative right ascension comes out in 0..24.
    EXPECT_NEAR(EclipticLine::CalcCoords(300.0, 0.0, 23.4392911).x, 20.145417, 1e-5);
    // At longitude 90 the ecliptic stands farthest north of the equator, so the declination equals
    // the obliquity passed in.
    EXPECT_NEAR(EclipticLine::CalcCoords(90.0, 0.0, 23.4392911).y, 23.4392911, 1e-5);
    EXPECT_DOUBLE_EQ(EclipticLine::RadiansToHours(M_PI), 12.0);
}

TEST(EclipticLine, FadesOutWithZoomAndTurnsRedAtNight) {
    struct Case {
        float scale, alpha;
    };
    // The expected values follow (0.975 - 1.5 * scale)^4, held at 1 from above and cut to 0 once
    // below 0.05. Scale -0.1 would give 1.125^4, hence the cap; 0.1 gives 0.825^4 = 0.463.
    const Case cases[] = {{-0.1f, 1.0f},
                          {0.0f, std::pow(0.975f, 4.0f)},
                          {0.1f, std::pow(0.825f, 4.0f)},
                          {0.4f, 0.0f}, // 0.375^4 is below 0.05
                          {0.65f, 0.0f},
                          {0.7f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(EclipticLine::ScaleAlpha(c.scale), c.alpha, 1e-6) << c.scale;
    // Alpha is the product of the first and third arguments, 0.5 * 1 and then 0.5 * 0.5 = 0.25. At
    // night green and blue drop to 0 while red keeps its value.
    EXPECT_EQ(EclipticLine::LineColor(0.5f, true, 1.0f), Engine::Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(EclipticLine::LineColor(0.5f, false, 0.5f), Engine::Color(0.5f, 0.5f, 0.5f, 0.25f));
    // The ring is flat in its own y = 0 plane, with a radius of 1024.
    for (const Engine::Vector3& p : EclipticLine::RingPoints(36)) {
        EXPECT_NEAR(p.y, 0.0f, 1e-3);
        EXPECT_NEAR(p.magnitude(), 1024.0f, 1e-2);
    }
}

// Keeps a player alive for the whole test and quits it in the destructor body, which runs before
// the player member itself is destroyed. The cyclic flag is set before a test calls GenerateMesh,
// because the neighbours of the end points depend on it.
struct LineFixture : ::testing::Test {
    ~LineFixture() override { player.Quit(); }
    StaticLine* Make(bool cyclic) {
        auto* line = Engine::SceneObject::Create("Line")->AddComponent<StaticLine>();
        line->cyclic = cyclic;
        return line;
    }
    Engine::HeadlessPlayer player;
};

// Every point becomes four vertices, a in 0..3 and b in 4..7. The normal carries the previous
// point and the tangent's xyz the next one. An open line has no neighbour beyond its ends, so one
// is extrapolated: before a comes 2a - b = (-1, 0, 1), after b comes 2b - a = (2, 0, 1). The
// tangent's w marks the ends, 1 at the first point and -1 at the last.
TEST_F(LineFixture, TwoPointOpenLineMirrorsItsEnds) {
    StaticLine* line = Make(false);
    const Engine::Vector3 a(0, 0, 1), b(1, 0, 1);
    line->GenerateMesh({a, b});
    const auto& m = *line->mesh();
    ASSERT_EQ(m.vertexCount(), 8);
    EXPECT_EQ(m.normals()[0], a * 2.0f - b);
    EXPECT_EQ(m.tangents()[0], Engine::Vector4(b.x, b.y, b.z, 1.0f));
    EXPECT_EQ(m.normals()[4], a);
    EXPECT_EQ(m.tangents()[7], Engine::Vector4(2, 0, 1, -1.0f)); // b mirrored through a
    // Each point has a quad of its own, two triangles over its four vertices, so two points give
    // 12 indices.
    EXPECT_EQ(m.GetIndices(0), (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    EXPECT_EQ(m.uv()[1], Engine::Vector2(-1, 1));
    EXPECT_EQ(m.colors()[0], Engine::Color(1, 1, 1, 1));
    // The test sets no lineColors: by default the first point is white and the second red.
    EXPECT_EQ(m.colors()[4], Engine::Color(1, 0, 0, 1));
}

// With two points in a ring, the previous and the next neighbour are the same point. The tangent's
// w stays 0 because a ring has no ends.
TEST_F(LineFixture, TwoPointRingUsesEachPointAsTheOthersNeighbour) {
    StaticLine* line = Make(true);
    const Engine::Vector3 a(0, 0, 1), b(1, 0, 1);
    line->GenerateMesh({a, b});
    const auto& m = *line->mesh();
    EXPECT_EQ(m.normals()[0], b);
    EXPECT_EQ(m.tangents()[0], Engine::Vector4(b.x, b.y, b.z, 0));
    EXPECT_EQ(m.normals()[4], a);
    EXPECT_EQ(m.tangents()[4], Engine::Vector4(a.x, a.y, a.z, 0));
}

TEST_F(LineFixture, SameCountKeepsColoursAndANewCountRebuildsTriangles) {
    StaticLine* line = Make(true);
    line->GenerateMesh({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}});
    // New colours alone change nothing: the next call has three points again, so it moves the
    // vertices and leaves the colours. They take effect when the count drops to two, where the
    // single entry also colours the second point.
    line->lineColors = {Engine::Color(0, 0, 1, 1)};
    line->GenerateMesh({{0, 0, 2}, {2, 0, 2}, {2, 2, 2}});
    EXPECT_EQ(line->mesh()->colors()[0], Engine::Color(1, 1, 1, 1)); // kept from the first call
    EXPECT_EQ(line->mesh()->vertices()[4], Engine::Vector3(2, 0, 2));
    line->GenerateMesh({{0, 0, 1}, {1, 0, 1}});
    EXPECT_EQ(line->mesh()->GetIndices(0).size(), 12u);
    EXPECT_EQ(line->mesh()->colors()[4], Engine::Color(0, 0, 1, 1));
    // An empty list leaves the mesh as it was, still two points of four vertices.
    line->GenerateMesh({});
    EXPECT_EQ(line->mesh()->vertexCount(), 8);
}

TEST_F(LineFixture, CardinalLettersFadeOutAsTheViewZoomsIn) {
    // The expected alpha is (1 - 120 * scale^3) * fade, never below 0. It reaches 0 at the cube
    // root of 1/120, about 0.203, and half that cube gives 0.5.
    const double gone = std::cbrt(1.0 / 120.0);
    const struct {
        double scale;
        float fade, alpha;
    } cases[] = {{0.0, 1.0f, 1.0f},
                 {std::cbrt(1.0 / 240.0), 1.0f, 0.5f},
                 {gone, 1.0f, 0.0f},
                 {0.5, 1.0f, 0.0f},
                 {0.0, 0.5f, 0.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(CardinalPoints::LabelAlpha(c.scale, c.fade), c.alpha, 1e-6) << c.scale << " " << c.fade;
    auto* letters = Engine::SceneObject::Create("Cardinal")->AddComponent<CardinalPoints>();
    // Looking north: "N" ahead, half faded; then zoomed in past the limit, gone.
    const auto north = Morvane::MathLib::QuaternionD::identity();
    letters->Place(north, north, 1.0, 1000.0, 0.5f);
    auto* n = letters->transform()->Find("N");
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->sceneObject()->activeSelf());
    EXPECT_NEAR(n->GetComponent<Engine::TextMesh>()->color().a, letters->color.a * 0.5f, 1e-6);
    // At scale 0.3 the formula gives 1 - 120 * 0.027 = -2.24, so alpha is 0 and the node is
    // switched off instead of being left transparent.
    letters->Place(north, north, 1.0, 1000.0, CardinalPoints::LabelAlpha(0.3, 1.0f));
    EXPECT_FALSE(n->sceneObject()->activeSelf());
}

// The letters are the active language's: the node names stay the English ones.
TEST_F(LineFixture, CardinalLettersAreTheLanguagesOwn) {
    Morvane::AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
    Morvane::Localization::ResetForTests();
    const struct {
        const char* language;
        const char* letters[4];
    } cases[] = {{"en", {"N", "E", "S", "W"}}, {"ru", {"\xD0\xA1", "\xD0\x92", "\xD0\xAE", "\xD0\x97"}}}; // С В Ю З
    for (const auto& c : cases) {
        // The language is chosen before the letters are created, and each pass makes a new set, so
        // the test does not cover letters that already stand when the language changes.
        Morvane::Localization::activeLanguage(c.language);
        auto* letters = Engine::SceneObject::Create("Cardinal")->AddComponent<CardinalPoints>();
        for (size_t i = 0; i < CardinalPoints::kLetters.size(); ++i) {
            auto* node = letters->transform()->Find(CardinalPoints::kLetters[i]);
            ASSERT_NE(node, nullptr) << CardinalPoints::kLetters[i];
            EXPECT_EQ(node->GetComponent<Engine::TextMesh>()->text(), c.letters[i]) << c.language;
        }
    }
    Morvane::Localization::ResetForTests();
    Morvane::AssetLocations::Reset();
}

} // namespace

namespace {

using Morvane::Noctilo::HorizonLine;

TEST(HorizonLine, NeedToDrawTable) {
    struct Case {
        bool anyLayerOn, animating;
        float zoomAlpha;
        bool draw;
    };
    // With no layer on, the ring is needed whatever the other two values are. With a layer on, it
    // is needed just when nothing is animating and zoomAlpha is below 0.1; 0.1 itself is already
    // too much.
    const Case cases[] = {{false, true, 1.0f, true},   {false, false, 0.5f, true}, {true, false, 0.0f, true},
                          {true, false, 0.099f, true}, {true, false, 0.1f, false}, {true, true, 0.0f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(HorizonLine::NeedToDraw(c.anyLayerOn, c.animating, c.zoomAlpha), c.draw)
            << c.anyLayerOn << c.animating << c.zoomAlpha;
}

TEST(HorizonLine, FadesOutWithinThreeTenthsOfASecond) {
    HorizonLine line;
    // A full fade takes 0.3 s, or 12 steps of 0.025. After 11 steps 0.025 / 0.3 = 0.083 is left,
    // and the twelfth ends it. Going back up for 0.15 s gives 0.5.
    for (int i = 0; i < 11; ++i) line.Step(0.025f, false);
    EXPECT_GT(line.alpha, 0.0f);
    line.Step(0.025f, false);
    EXPECT_NEAR(line.alpha, 0.0f, 1e-6);
    line.Step(0.15f, true);
    EXPECT_NEAR(line.alpha, 0.5f, 1e-6);
    EXPECT_EQ(HorizonLine::RingPoints().size(), 100u);
    // Point 25 of 100 lies a quarter of the way round, on the z axis.
    EXPECT_EQ(HorizonLine::RingPoints()[25], Engine::Vector3(0, 0, 1024));
}

// A line in the scene with a plain material of its own; the caller holds a player.
template <class Line>
Line* LineWithMaterial(const char* name) {
    auto* line = Engine::SceneObject::Create(name)->AddComponent<Line>();
    // Refresh and ApplyInfoFade write into the shared material, so each line gets a new one that
    // no other test sees.
    line->meshRenderer->SetSharedMaterial(std::make_shared<Engine::Material>(nullptr));
    return line;
}

// The close view's fade, squared, dims the ring; at 0 (a body's close view open) it is not drawn at all.
TEST(HorizonLine, TheCloseViewsFadeDimsAndThenHidesTheRing) {
    Engine::HeadlessPlayer player;
    auto* line = LineWithMaterial<HorizonLine>("Horizon");
    struct Case {
        float infoFade, alpha;
        bool drawn;
        float colorAlpha;
    };
    // The colour's alpha is alpha * infoFade^2, as in 0.5 * 0.25 = 0.125. A fade of -0.2 would
    // square to a visible 0.04, so the sign has to count before squaring. The first hidden case
    // follows one that left 0.125 behind, which shows that alpha is written even when the ring is
    // switched off.
    const Case cases[] = {{1.0f, 1.0f, true, 1.0f},  {0.5f, 1.0f, true, 0.25f},  {0.5f, 0.5f, true, 0.125f},
                          {0.0f, 1.0f, false, 0.0f}, {-0.2f, 1.0f, false, 0.0f}, {1.0f, 0.0f, false, 0.0f}};
    for (const Case& c : cases) {
        line->alpha = c.alpha;
        line->ApplyInfoFade(c.infoFade);
        EXPECT_EQ(line->meshRenderer->enabled(), c.drawn) << c.infoFade << " " << c.alpha;
        EXPECT_FLOAT_EQ(line->meshRenderer->sharedMaterial()->color().a, c.colorAlpha) << c.infoFade << " " << c.alpha;
    }
    player.Quit();
}

// The ring shows while switched on and not zoomed in, dims with the close view and is
// as wide as its field in screen pixels times the pixel scale.
TEST(EclipticLine, AFrameTakesTheSwitchTheZoomAndTheCloseViewsFade) {
    Engine::HeadlessPlayer player;
    auto* line = LineWithMaterial<EclipticLine>("Ecliptic");
    line->lineWidth = 1.5f;
    struct Case {
        float infoFade, scale;
        bool switchedOn, drawn;
        float colorAlpha;
    };
    const float wide = EclipticLine::ScaleAlpha(0.0f);
    // Alpha is ScaleAlpha times the squared fade, with the fade capped at 1, so 1.5 gives the same
    // as 1. At scale 0.5 the zoom factor 0.225^4 = 0.0026 falls under the cut and hides the ring.
    const Case cases[] = {{1.0f, 0.0f, true, true, wide},
                          {0.5f, 0.0f, true, true, 0.25f * wide},
                          {1.0f, 0.0f, false, false, 0.0f},
                          {1.0f, 0.5f, true, false, 0.0f},
                          {0.0f, 0.0f, true, false, 0.0f},
                          {1.5f, 0.0f, true, true, wide},
                          {1.0f, 0.2f, true, true, std::pow(0.675f, 4.0f)}};
    for (const Case& c : cases) {
        line->Refresh(c.infoFade, c.scale, c.switchedOn, 2.0f);
        const auto& material = *line->meshRenderer->sharedMaterial();
        EXPECT_EQ(line->meshRenderer->enabled(), c.drawn) << c.infoFade << " " << c.scale << " " << c.switchedOn;
        EXPECT_NEAR(material.color().a, c.colorAlpha, 1e-6) << c.infoFade << " " << c.scale << " " << c.switchedOn;
        // 1.5 * 2 = 3, and it holds for the hidden cases too.
        EXPECT_FLOAT_EQ(material.GetFloat("_LineWidth"), 3.0f);
    }
    player.Quit();
}

// Needed or not, the ring takes 0.3 s to fade, and its width is its field's, unscaled.
TEST(HorizonLine, AFrameStepsTheFadeAndThenColoursTheRing) {
    Engine::HeadlessPlayer player;
    auto* line = LineWithMaterial<HorizonLine>("Horizon");
    line->lineWidth = 2.5f;
    // The fade moves before the colour is set, so this very frame shows 1 - 0.15 / 0.3 = 0.5. The
    // second call brings it to 0 and switches the ring off; the third brings it back to 1, and the
    // close view's 0.5 squared leaves 0.25.
    line->Refresh(0.15f, false, 1.0f);
    EXPECT_TRUE(line->meshRenderer->enabled());
    EXPECT_FLOAT_EQ(line->meshRenderer->sharedMaterial()->color().a, 0.5f);
    EXPECT_FLOAT_EQ(line->meshRenderer->sharedMaterial()->GetFloat("_LineWidth"), 2.5f);
    line->Refresh(0.15f, false, 1.0f);
    EXPECT_FALSE(line->meshRenderer->enabled());
    line->Refresh(0.3f, true, 0.5f);
    EXPECT_TRUE(line->meshRenderer->enabled());
    EXPECT_FLOAT_EQ(line->meshRenderer->sharedMaterial()->color().a, 0.25f);
    player.Quit();
}

} // namespace

namespace {

using Morvane::Noctilo::MilkyWayObject;

TEST(MilkyWayObject, PlaneFacesTheCentreWithItsUpTowardsTheGalacticPole) {
    using Morvane::MathLib::QuaternionD;
    using Morvane::MathLib::Vector3D;
    const QuaternionD q = MilkyWayObject::PlaneRotationInEclipticSystem();
    const Vector3D centre(Morvane::Sky::StarQuad::Direction(17.76112, -29.007805));
    // The north galactic pole of the IAU 1958 system in J2000: 192.85948, +27.12825 degrees.
    const Vector3D pole(Morvane::Sky::StarQuad::Direction(192.85948 / 15.0, 27.12825));
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    const double toCentre = std::acos(std::clamp(Vector3D::Dot(q * Vector3D(0, 0, 1), centre), -1.0, 1.0)) * 180 / M_PI;
    const double upToPole = std::acos(std::clamp(Vector3D::Dot(q * Vector3D(0, 1, 0), pole), -1.0, 1.0)) * 180 / M_PI;
    const double rightToPole =
        std::acos(std::clamp(Vector3D::Dot(q * Vector3D(1, 0, 0), pole), -1.0, 1.0)) * 180 / M_PI;
    EXPECT_NEAR(toCentre, 0.0, 1e-4);
    // The right axis is checked as well: a plane turned by a quarter about its view direction
    // would still face the centre, but its right axis would then lie along the line to the pole.
    EXPECT_NEAR(upToPole, 0.0, 0.5) << "right axis to the pole: " << rightToPole;
    EXPECT_NEAR(rightToPole, 90.0, 0.5);
}

} // namespace
