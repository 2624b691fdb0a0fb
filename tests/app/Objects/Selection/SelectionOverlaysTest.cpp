/*
 * Checks what is drawn because of a pick or a setting: the mark round the selected object, the
 * arrow at the screen edge for an object out of view, and the TelRad reticle. The sizing and
 * placing rules are called directly as static functions with tables of cases; the fades are
 * checked by storing a pick or changing the view and then running frames, since alpha and position
 * only follow when frames pass. Each component is built by hand and tied to the fixture's
 * selection or viewer before the first frame.
 */
#include "SelectionFixture.h"

#include "app/Objects/Selection/PointerArrow.h"
#include "app/Objects/Selection/SelectionMarkScript.h"
#include "app/Objects/Selection/TelRad.h"
#include "platform/Scene/Transform.h"

namespace SelectionTest {

using Engine::Vector2;
using Morvane::Noctilo::PointerArrow;
using Morvane::Noctilo::SelectionMarkScript;
using Morvane::Noctilo::TelRad;

class SelectionOverlaysTest : public SelectionFixture {
protected:
    // Ties both sides together: the mark follows the pick through selectionScript, and the
    // selection holds the mark in return. Call it before picking, so that the frames that follow
    // have a mark to fade.
    SelectionMarkScript* Mark() {
        auto* mark = Engine::SceneObject::Create("SelectionMark")->AddComponent<SelectionMarkScript>();
        mark->selectionScript = selection;
        mark->skyViewer = viewer;
        // The app's style table is not loaded here.
        mark->ColorSource = [](const std::string&, Engine::Color& c) {
            c = Engine::Color(1, 0.8f, 0, 1);
            return true;
        };
        selection->selectionMarkScript = mark;
        return mark;
    }
};

// With h 10 and ps 1 a star gets 10.5 + 8 = 18.5 and a planet 30.5. A mission has a radius only
// while visible, and a UFO out of season keeps the bare h. No value at all means no mark, which
// differs from a radius of zero.
TEST_F(SelectionOverlaysTest, TheMarkRadiusFollowsTheKindOfObject) {
    const float h = 10;
    const struct {
        SkyObjectType type;
        bool missionVisible, seasonal;
        std::optional<float> radius;
    } cases[] = {
        {SkyObjectType::Star, false, false, 1.05f * h + 8 * ps},
        {SkyObjectType::DeepSpace, false, false, 1.05f * h + 8 * ps},
        {SkyObjectType::Planet, false, false, 1.05f * h + 20 * ps},
        {SkyObjectType::Satellite, false, false, 1.05f * h + 20 * ps},
        {SkyObjectType::Comet, false, false, 1.05f * h + 20 * ps},
        {SkyObjectType::MeteorShower, false, false, 2 * ps},
        {SkyObjectType::Mission, true, false, 1.05f * h + 20 * ps},
        {SkyObjectType::Mission, false, false, std::nullopt},
        {SkyObjectType::UFO, false, true, 3.2f * h + 20 * ps},
        {SkyObjectType::UFO, false, false, h},
        {SkyObjectType::Constellation, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SkyCameraTest::FixedObject o(c.type, Vector3D(0, 0, 1));
        // The comparison is exact, so the table must stay in float arithmetic; a double constant
        // there could round differently and fail.
        EXPECT_EQ(SelectionMarkScript::MarkRadius(o, h, c.missionVisible, c.seasonal, ps), c.radius)
            << static_cast<int>(c.type);
    }
}

TEST_F(SelectionOverlaysTest, ATinyStarGetsAMarkOfAtLeastTwentyPixelScalesAtItsScreenPoint) {
    auto* mark = Mark();
    auto star = std::make_shared<SkyCameraTest::FixedObject>(SkyObjectType::Star, DirAt(120, -80));
    selection->SelectedObject(star);
    // If alpha gains a tenth of the rest each frame, 30 frames reach 1 - 0.9^30, about 0.96,
    // enough for the 0.9 asked below.
    Frames(30);
    ASSERT_TRUE(mark->Mark()->activeSelf());
    EXPECT_GE(mark->PlacedRadius(), 20 * ps - 4 * ps - 1e-3f);
    EXPECT_LE(mark->PlacedRadius(), 20 * ps + 4 * ps + 1e-3f);
    const Engine::Vector3 at = mark->Mark()->transform()->localPosition();
    EXPECT_NEAR(at.x, 120, 0.5);
    EXPECT_NEAR(at.y, -80, 0.5);
    EXPECT_GT(mark->currentAlpha, 0.9f);
}

TEST_F(SelectionOverlaysTest, ANewPickFadesTheMarkOutOnTheOldObjectBeforeItComesIn) {
    auto* mark = Mark();
    auto first = std::make_shared<SkyCameraTest::FixedObject>(SkyObjectType::Star, DirAt(0, 0));
    auto second = std::make_shared<SkyCameraTest::FixedObject>(SkyObjectType::Star, DirAt(300, 0));
    selection->SelectedObject(first);
    // Long enough for the first mark to stand near full: 1 - 0.9^40 is about 0.985, so the first
    // fading frame gives about 0.59, within the tolerance round 0.6.
    Frames(40);
    selection->SelectedObject(second);
    std::vector<float> alphas;
    bool sawOldWhileFading = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        alphas.push_back(mark->currentAlpha);
        // LastSelectedObject lags behind the selection: it names the old object until its mark has
        // faded, and once it names the new one the mark must already stand at x = 300.
        if (mark->LastSelectedObject() == first && mark->currentAlpha > 0) sawOldWhileFading = true;
        if (mark->LastSelectedObject() == second) {
            EXPECT_NEAR(mark->Mark()->transform()->localPosition().x, 300, 0.5);
        }
    }
    EXPECT_TRUE(sawOldWhileFading);
    // Down by 0.4 of the rest a frame, then up by 0.1.
    EXPECT_NEAR(alphas[0], 0.6f * 1.0f, 0.05f);
    const auto low = std::min_element(alphas.begin(), alphas.end());
    // Exactly zero, not merely small: multiplying by 0.6 alone would never get there in these
    // frames, so the fade has to snap to its end.
    EXPECT_EQ(*low, 0.0f);
    EXPECT_GT(alphas.back(), 0.9f);
    EXPECT_EQ(mark->LastSelectedObject(), second);
}

TEST_F(SelectionOverlaysTest, AConstellationGetsNoMark) {
    auto* mark = Mark();
    auto figure = std::make_shared<SkyCameraTest::FixedObject>(SkyObjectType::Constellation, DirAt(0, 0));
    selection->SelectedObject(figure);
    Frames(20);
    EXPECT_EQ(mark->currentAlpha, 0.0f);
    EXPECT_FALSE(mark->Mark()->activeSelf());
}

// borderMin is the arrow's lower left corner with y upward. For the right edge x is 800 - 8 - 30 =
// 762 and y is 250 - 15 = 235. For the steep ray the arrow's middle lies 250 - 15 - 8 - 60 = 167
// below the centre, so it moves 16.7 to the right and the corner's x is 401.7.
TEST_F(SelectionOverlaysTest, ThePointerArrowSitsOnTheEdgeTheRayLeavesBy) {
    const float W = 800, Hd = 500, border = 8, bottom = 60;
    const Vector2 d(30, 30);
    const Morvane::Insets none;
    const struct {
        double u, v;
        Vector2 borderMin;
        const char* edge;
    } cases[] = {
        {1, 0, {W - border - d.x, Hd / 2 - d.y / 2}, "right"},
        {-1, 0, {border, Hd / 2 - d.y / 2}, "left"},
        {0, 1, {W / 2 - d.x / 2, Hd - border - d.y}, "top"},
        {0, -1, {W / 2 - d.x / 2, border + bottom}, "bottom"},
        // Steeply down to the right: the bottom line, above the band kept free.
        {0.1,
         -1,
         {static_cast<float>(0.1 * (Hd / 2 - d.y / 2 - border - bottom)) + W / 2 - d.x / 2, border + bottom},
         "bottom right"},
    };
    for (const auto& c : cases) {
        const auto p = PointerArrow::Place(c.u, c.v, W, Hd, d, border, bottom, none);
        EXPECT_NEAR(p.borderMin.x, c.borderMin.x, 1e-3) << c.edge;
        EXPECT_NEAR(p.borderMin.y, c.borderMin.y, 1e-3) << c.edge;
        // The arrow, drawn pointing up, turns to point along the ray.
        const Engine::Vector3 tip =
            Engine::Quaternion::AngleAxis(p.angle, Engine::Vector3(0, 0, 1)) * Engine::Vector3(0, 1, 0);
        // Comparing the turned tip with the unit ray, not the angle itself, lets -90 and 270
        // degrees pass alike.
        const double n = std::hypot(c.u, c.v);
        EXPECT_NEAR(tip.x, c.u / n, 1e-4) << c.edge;
        EXPECT_NEAR(tip.y, c.v / n, 1e-4) << c.edge;
    }
}

// The object's half size a widens the sides and the top: the limit is 800 + 5 = 805 across and 505
// up. At the bottom the band is taken off, 505 - 100 = 405, and a point exactly on the limit is
// already off. Depth 0 is off even at the centre.
TEST_F(SelectionOverlaysTest, AnObjectInTheBottomBandCountsAsOffScreen) {
    const float Wp = 1600, Hp = 1000, band = 100, a = 5;
    const struct {
        Vector3D point;
        float depth;
        bool off;
    } cases[] = {
        {{0, 0, 1}, 1, false},
        {{0, 0, -1}, 0, true},
        {{806, 0, 1}, 1, true},
        {{804, 0, 1}, 1, false},
        {{0, 505, 1}, 1, true},
        {{0, -(500 + a - band) + 1, 1}, 1, false},
        {{0, -(500 + a - band), 1}, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointerArrow::OffScreen(c.point, c.depth, a, Wp, Hp, band), c.off) << c.point.x << " " << c.point.y;
}

TEST_F(SelectionOverlaysTest, TheArrowComesForAnObjectBehindTheViewerAndGoesInInfoMode) {
    auto* arrow = Engine::SceneObject::Create("PointerArrow")->AddComponent<PointerArrow>();
    arrow->selection = selection;
    arrow->skyViewer = viewer;
    auto behind = std::make_shared<SkyCameraTest::FixedObject>(SkyObjectType::Star, -viewer->Forward());
    selection->SelectedObject(behind);
    Frames(60);
    EXPECT_TRUE(arrow->Wanted());
    EXPECT_NEAR(arrow->selfVisibility, 1.0f, 1e-6);
    // Info mode cuts the arrow to zero in a single frame, without a fade.
    info.IsInfoMode = true;
    Frames(1);
    EXPECT_EQ(arrow->selfVisibility, 0.0f);
    info.IsInfoMode = false;
}

TEST_F(SelectionOverlaysTest, TheReticleKeepsFourDegreesAndFadesInANarrowerField) {
    auto* reticle = Engine::SceneObject::Create("TelRad")->AddComponent<TelRad>();
    reticle->skyViewer = viewer;
    Morvane::Noctilo::States::isTelRad = true;
    Frames(1);
    // For each 1000 pixels of height the radius is about 17.5 at 90 degrees, 65 at 30 and 333 at
    // 6. The scale is renewed by a frame, hence the frame after each change of field.
    for (double fov : {90.0, 30.0, 6.0}) {
        viewer->SetUniversalFieldOfView(fov);
        Frames(1);
        // Half the quad (10 units) times the scale is the 2-degree radius in pixels.
        const double expected = std::tan(2 * kDeg) / std::tan(fov / 2 * kDeg) * viewer->UniversalHeight() / 2;
        EXPECT_NEAR(reticle->transform()->localScale().x * TelRad::summaryPartsWidth / 2, expected, 1e-3 * expected)
            << fov;
    }
    Frames(40);
    EXPECT_EQ(reticle->Alpha(), 1.0f);
    viewer->SetUniversalFieldOfView(3);
    Frames(40);
    EXPECT_EQ(reticle->Alpha(), 0.0f);
    // Too narrow a field only makes the reticle invisible; its node stays active, so it can come
    // back when the field widens. Activity(false) below does take the node out.
    EXPECT_TRUE(reticle->sceneObject()->activeSelf());
    viewer->SetUniversalFieldOfView(10);
    Frames(40);
    EXPECT_EQ(reticle->Alpha(), 1.0f);
    // Switched off it fades and then leaves the scene.
    reticle->Activity(false);
    Frames(40);
    EXPECT_FALSE(reticle->sceneObject()->activeSelf());
    // A static flag outlives the test, so it is put back.
    Morvane::Noctilo::States::isTelRad = false;
}

} // namespace SelectionTest
