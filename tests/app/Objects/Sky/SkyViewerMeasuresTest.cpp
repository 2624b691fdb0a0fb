/*
 * Checks the pixel sizes and visibility that the sky viewer reports for solar-system bodies in a
 * built scene. Sizes depend on the zoom and on a minimum that a static hook can supply, and those
 * for the current moment are kept for one frame. The tests therefore step a frame after turning
 * the camera or installing the hook before they measure.
 */
#include "app/Objects/Sky/SkyViewerScript.h"

#include "common/Utils.h"
#include "sky/Objects/Solar/SolarObjectExtensions.h"
#include "tests/app/Objects/Solar/SkySceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Morvane::Sky::SkyObjectType;
using Morvane::Sky::SolarObjectExtensions;

class SkyViewerMeasures : public TestSupport::SkySceneFixture {
protected:
    void SetUp() override {
        Build(R"({"name": "Nothing"})");
        // Build can mark the test as skipped, and then no frames may be stepped.
        if (IsSkipped()) return;
        Frames(2);
    }
    void TearDown() override {
        // The hook is static and a test's lambda captures a local counter by reference, so it must
        // be cleared before the next test runs.
        SolarObjectExtensions::GetMinAllowablePixelSize = nullptr;
        SkySceneFixture::TearDown();
    }
    std::shared_ptr<Morvane::Sky::SolarObject> Body(SkyObjectType kind, int id) {
        return objects_->SkyObject<Morvane::Sky::SolarObject>(kind, id);
    }
};

TEST_F(SkyViewerMeasures, SmallDiscsAreHeldAtTheirMinimumAndSmallBodiesFadeInWithZoom) {
    const double now = viewer_->NowJd();
    auto jupiter = Body(SkyObjectType::Planet, 5), io = Body(SkyObjectType::Planet, 54);
    auto asteroids = objects_->SkyObjects<Morvane::Sky::SolarObject>(SkyObjectType::Asteroid);
    ASSERT_FALSE(asteroids.empty());
    auto asteroid = asteroids.front();
    ASSERT_TRUE(jupiter && io && asteroid);
    // The minimums are given in scaled pixels, so each expected size is multiplied by the
    // display's pixel scale.
    const float ps = Morvane::Utils::NotRoundedPixelScale(1);
    // 90 degrees: Jupiter is far below its minimum and drawn at it; a moon and a small body vanish.
    EXPECT_FLOAT_EQ(viewer_->PixelSize(jupiter, now), 10 * ps);
    EXPECT_FLOAT_EQ(viewer_->PixelSize(io, now), 0.0f);
    EXPECT_FLOAT_EQ(viewer_->PixelSize(asteroid, now), 0.0f);
    EXPECT_FALSE(viewer_->IsVisible(asteroid, now));
    // Zoomed past scale 0.1 they are drawn again, at least at their minimum.
    core_->LookAt(0, 30, 1.0);
    Frames(1);
    // Io may already be larger than its minimum at one degree, hence a lower bound; the asteroid
    // sits exactly on it.
    EXPECT_GE(viewer_->PixelSize(io, viewer_->NowJd()), 4 * ps);
    EXPECT_FLOAT_EQ(viewer_->PixelSize(asteroid, viewer_->NowJd()), 4 * ps);
}

TEST_F(SkyViewerMeasures, NowIsMeasuredOncePerFrameOtherDatesEveryTime) {
    auto jupiter = Body(SkyObjectType::Planet, 5);
    int asked = 0;
    // Counting the calls to the hook shows how often a size is really computed.
    SolarObjectExtensions::GetMinAllowablePixelSize = [&](const Morvane::Sky::SolarObject*) {
        ++asked;
        return 12.0f;
    };
    Frames(1);
    const double now = viewer_->NowJd();
    EXPECT_FLOAT_EQ(viewer_->PixelSize(jupiter, now), 12.0f);
    EXPECT_FLOAT_EQ(viewer_->PixelSize(jupiter, now), 12.0f);
    EXPECT_EQ(asked, 1);
    // A date other than the frame's is never kept: two equal requests add two calls, taking the
    // count from 1 to 3. The new frame then adds one more for its own moment.
    viewer_->PixelSize(jupiter, now + 1);
    viewer_->PixelSize(jupiter, now + 1);
    EXPECT_EQ(asked, 3);
    Frames(1);
    viewer_->PixelSize(jupiter, viewer_->NowJd());
    EXPECT_EQ(asked, 4);
}

TEST_F(SkyViewerMeasures, TheMoonIsAlwaysNeededAPlanetOnlyOnScreen) {
    auto moon = Body(SkyObjectType::Planet, 31), jupiter = Body(SkyObjectType::Planet, 5);
    // Looking north, away from Jupiter in the south-east.
    core_->LookAt(0, 30, 60);
    Frames(1);
    // The Moon counts as visible wherever the camera points, while Jupiter has to be in view.
    EXPECT_TRUE(viewer_->IsVisible(moon, viewer_->NowJd()));
    EXPECT_FALSE(viewer_->IsVisible(jupiter, viewer_->NowJd()));
    core_->LookAt(136.1, 54.7, 60);
    Frames(1);
    EXPECT_TRUE(viewer_->IsVisible(jupiter, viewer_->NowJd()));
    EXPECT_TRUE(viewer_->SolarFastVisibility(jupiter, viewer_->NowJd()));
    // A null body is a valid question: it is not visible and has size zero.
    EXPECT_FALSE(viewer_->IsVisible(nullptr, viewer_->NowJd()));
    EXPECT_FLOAT_EQ(viewer_->PixelSize(nullptr, viewer_->NowJd()), 0.0f);
}

} // namespace
