// The interior labels over a stand-in model seen straight from the front:
// the cut-edge outline, the label keys, stacking, widths and fading.
#include "app/Interface/InfoView/InteriorView.h"
#include "app/Objects/Lines/StaticLine.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils.h"
#include "sky/Objects/Solar/Surface/InteriorMeshes.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

namespace {

using Morvane::Noctilo::InfoView::InteriorView;

TEST(InteriorOutline, TwentyStepsGiveFortyOnePointsFromPoleToPoleAndBack) {
    const float r = 2, angle = 30;
    const auto points = InteriorView::GeneratePoints(r, angle, 20);
    ASSERT_EQ(points.size(), 41u);
    for (size_t i : {size_t{0}, size_t{40}}) {
        EXPECT_NEAR(points[i].x, 0, 1e-5);
        EXPECT_NEAR(points[i].y, r, 1e-5) << "north pole at " << i;
        EXPECT_NEAR(points[i].z, 0, 1e-5);
    }
    EXPECT_NEAR(points[20].y, -r, 1e-5) << "the south pole between the halves";
    for (const auto& p : points) EXPECT_NEAR(p.magnitude(), r, 1e-4);
    // The equator points of the two halves mirror each other across the cut's middle, on the near side.
    EXPECT_NEAR(points[10].y, 0, 1e-4);
    EXPECT_NEAR(points[30].y, 0, 1e-4);
    EXPECT_NEAR(points[10].x, -points[30].x, 1e-4);
    EXPECT_NEAR(points[10].z, points[30].z, 1e-4);
    EXPECT_LT(points[10].z, 0);
    // The cut opens `angle` degrees to each side of -z.
    EXPECT_NEAR(std::atan2(std::abs(points[10].x), -points[10].z) * 180 / 3.14159265, angle, 1e-2);
}

TEST(InteriorOutline, LabelKeysPutALiteralZeroBeforeTheLayer) {
    EXPECT_EQ(InteriorView::LabelKey("Jupiter", 12), "interior_Jupiter_012");
    EXPECT_EQ(InteriorView::LabelKey("Moon", 3), "interior_Moon_03");
}

class InteriorLabels : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        if (!TestSupport::PackagedInterface::HasFont()) GTEST_SKIP() << "system fonts missing";
        Engine::Screen::SetSize(640, 360);
        Morvane::Noctilo::StaticLine::RegisterComponentType();
        root = Root();
        view = Make<InteriorView>("InteriorView", root->sceneObject());
        view->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        // An orthographic model 100 pixels to the unit, seen from the front.
        view->hooks.project = [](const Engine::Vector3& p) { return Engine::Vector2(p.x * 100, p.y * 100); };
        view->hooks.cameraLocal = [this] { return camera; };
        view->hooks.bodyPixelSize = [this] { return bodySize; };
        view->hooks.screenPixels = [] { return Engine::Vector2(640, 360); };
        view->hooks.shells = [this] { return shells; };
        view->hooks.bodyName = [] { return std::string("Jupiter"); };
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) Frame();
    }
    float Alpha(size_t i) const { return view->layers[i]->visibilityAnimation.Current(); }

    TestSupport::PackagedInterface packaged;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    InteriorView* view = nullptr;
    Engine::Vector3 camera{0, 0, -10};
    float bodySize = 200;
    std::vector<Morvane::Sky::InteriorObject> shells{{"core", 5, 1, 1.0f, 60},
                                                     {"mantle", 5, 2, 0.8f, 60},
                                                     {"a very long outer envelope name indeed", 5, 12, 0.5f, 60}};
};

TEST_F(InteriorLabels, LabelsStackEighteenApartAtMostAThirdWideAndFadeInFacingTheCut) {
    view->CreateInterface();
    ASSERT_EQ(view->layers.size(), 3u);
    EXPECT_EQ(view->layers[2]->text->Text(), "interior_Jupiter_012") << "a key without a text shows the key";
    EXPECT_EQ(view->layers[0]->points.size(), 1u) << "the first shell is one point";
    EXPECT_EQ(view->layers[1]->points.size(), 41u);
    EXPECT_EQ(Alpha(0), 0.0f) << "labels start hidden";
    Run(0.6f);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Alpha(i), 1.0f);
        EXPECT_EQ(view->layers[i]->sprite->alpha, 1.0f);
        EXPECT_LE(view->layers[i]->text->DesignSize.x, 640 / (3 * Morvane::Utils::PixelScale(1)) + 1e-3f);
        // Each label's text stays inside its box (the long one wraps there).
        EXPECT_LE(view->layers[i]->text->_realTextWidth, view->layers[i]->text->size.x + 1)
            << view->layers[i]->text->Text();
        if (i > 0) {
            EXPECT_FLOAT_EQ(view->layers[i]->text->BorderMin.y - view->layers[i - 1]->text->BorderMin.y, 18);
        }
    }
    // The first dot sits on the projected centre point.
    EXPECT_NEAR(view->layers[0]->point.x, 0, 1e-3);
    EXPECT_NEAR(view->layers[0]->point.y, 0, 1e-3);
}

TEST_F(InteriorLabels, TurningAwayOrOutgrowingTheScreenFadesThemAllAndLeavingRemovesThem) {
    view->CreateInterface();
    Run(0.6f);
    ASSERT_EQ(Alpha(2), 1.0f);
    camera = {10, 0, -1}; // about 1.47 rad to the side
    Run(0.15f);
    EXPECT_GT(Alpha(0), 0.0f) << "a 0.3-s fade";
    Run(0.3f);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Alpha(i), 0.0f);
    camera = {0, 0, -10};
    Run(0.4f);
    EXPECT_EQ(Alpha(1), 1.0f);
    bodySize = 400; // taller than the screen
    Run(0.4f);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Alpha(i), 0.0f);
    const int children = view->sceneObject()->transform()->childCount();
    EXPECT_GE(children, 9);
    view->OnInfoModeChanged();
    EXPECT_TRUE(view->layers.empty());
    Frame();
    EXPECT_EQ(view->sceneObject()->transform()->childCount(), 0) << "dots, lines and labels are gone";
}

// The dots must meet the faces of the model drawn, whose one wedge cuts every shell alike.
TEST_F(InteriorLabels, EachShellsOutlineLiesOnTheDrawnModelsTwoCutFaces) {
    view->CreateInterface();
    ASSERT_EQ(view->layers.size(), 3u);
    const float start = Morvane::Sky::InteriorMeshes::kWedgeStart;
    const float end = start + Morvane::Sky::InteriorMeshes::kWedgeWidth;
    const auto longitude = [](const Engine::Vector3& p) { return std::atan2(p.z, p.x) * 180 / 3.14159265f; };
    // The innermost shell's point looks into the middle of the cut.
    EXPECT_NEAR(longitude(view->layers[0]->points.front()), (start + end) / 2, 1e-2);
    for (size_t k = 1; k < view->layers.size(); ++k) {
        const auto& points = view->layers[k]->points;
        ASSERT_EQ(points.size(), 41u);
        int onStart = 0, onEnd = 0;
        for (const auto& p : points) {
            EXPECT_NEAR(p.magnitude(), shells[k].radius, 1e-4);
            if (std::hypot(p.x, p.z) < 1e-3f * shells[k].radius) continue; // a pole
            const float lon = longitude(p);
            if (std::abs(lon - start) < 1e-2f) ++onStart;
            else if (std::abs(lon - end) < 1e-2f) ++onEnd;
            else ADD_FAILURE() << "shell " << k << " point at longitude " << lon;
        }
        EXPECT_EQ(onStart, 19) << k;
        EXPECT_EQ(onEnd, 19) << k;
    }
}

// Labels keep clear of what stands at the screen's right edge, and shrink back when it goes.
TEST_F(InteriorLabels, LabelsStandLeftOfTheRightInset) {
    float inset = 42;
    view->hooks.rightInset = [&inset] { return inset; };
    view->CreateInterface();
    Run(0.1f);
    for (const auto& layer : view->layers) {
        const float right = layer->text->position.x + layer->text->size.x / 2;
        EXPECT_NEAR(320 - right, 16 + 42, 0.5f) << layer->text->Text();
    }
    inset = 0;
    Run(0.1f);
    for (const auto& layer : view->layers) {
        EXPECT_NEAR(320 - (layer->text->position.x + layer->text->size.x / 2), 16, 0.5f);
    }
}

} // namespace
