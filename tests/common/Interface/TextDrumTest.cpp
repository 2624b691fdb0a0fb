/*
 * Turns a drum of numbered text cells and checks its rounding, damping, approach speed, event
 * reports, cell building and taps. The tests set the angle, speed or target directly, or go
 * through the touch handlers, and then call a query or run frames. Angles are in degrees and are
 * not wrapped: index i rests at i times the step, so indexes past a full turn keep counting. A
 * releaseTime other than 0 marks a drum that is still on its way, and RunToRest waits for it.
 */
#include "InterfaceFixture.h"

#include <cmath>

#include "common/Interface/Controls/TextDrum.h"
#include "platform/Rendering/Camera.h"
#include "platform/Text/Font.h"
#include "platform/Time/Time.h"

namespace {

using Engine::Vector2;
using Morvane::Interface::Alerts::TextDrum;

class TextDrumTest : public TestSupport::InterfaceTest {
protected:
    TextDrumTest() { Engine::Screen::SetSize(400, 400); }
    // Radius 100 and cells 40 points high: 16 cells of 22.5 degrees.
    TextDrum* MakeDrum(int minIndex = INT_MIN, int maxIndex = INT_MAX) {
        // The design height of 200 gives the radius of 100. The circumference is then about 628
        // points, or 15.7 cells of 40, and the drum has 16 whole cells of 360 / 16 = 22.5 degrees.
        // All angles in the tests below build on that step.
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Drum", root->sceneObject());
        node->SetActive(false);
        auto* d = node->AddComponent<TextDrum>();
        d->forcedScale = 1;
        d->DesignSize = {100, 200};
        d->fontSize = 30;
        d->itemHeight = 40;
        d->MinIndex = minIndex;
        d->MaxIndex = maxIndex;
        d->GetString = [this](int i) {
            ++labels;
            return std::to_string(i);
        };
        d->OnIndexChanged = [this](int i, int prev) { reports.push_back({i, prev}); };
        node->SetActive(true);
        Frame();
        return d;
    }
    void RunToRest(TextDrum* d) {
        // The limit of 600 frames turns a drum that never comes to rest into a failed expectation
        // instead of an endless loop.
        for (int i = 0; i < 600 && d->releaseTime != 0; ++i) Frame();
    }
    // `labels` counts calls for a cell's text and so shows how many cells were built; `reports`
    // holds each new index with the one before it.
    int labels = 0;
    std::vector<std::pair<int, int>> reports;
};

TEST_F(TextDrumTest, RadiusAndCellHeightGiveTheCellCountAndTheIndexInFront) {
    auto* d = MakeDrum();
    EXPECT_EQ(d->ItemCount(), 16);
    EXPECT_FLOAT_EQ(d->Step(), 22.5f);
    struct Case {
        float angle;
        int index;
    };
    // The index is the nearest cell, with a half going up: 56.25 / 22.5 = 2.5 gives 3, while 56.2
    // gives 2. -11.3 is just past half a cell below 0 and gives -1.
    for (const Case& c : {Case{50, 2}, Case{56.25f, 3}, Case{56.2f, 2}, Case{-11.3f, -1}, Case{360, 16}, Case{0, 0}}) {
        d->scrollPosition = c.angle;
        EXPECT_EQ(d->CurrentIndex(), c.index) << c.angle;
    }
}

TEST_F(TextDrumTest, TheRestingCellFollowsTheSpeedUnlessNearlyReached) {
    auto* d = MakeDrum();
    struct Case {
        float angle, speed, rest;
    };
    // Every result is a multiple of 22.5. At rest, 50 goes to the nearest cell, 45; with a slight
    // forward speed it goes on to 67.5, since 45 lies behind it. From 44 the cell at 45 is only
    // one degree ahead and is kept.
    for (const Case& c :
         {Case{50, 100, 112.5f}, Case{50, 0, 45}, Case{50, -100, 0}, Case{44, 4, 45}, Case{50, 2, 67.5f}}) {
        d->scrollPosition = c.angle;
        d->scrollSpeed = c.speed;
        EXPECT_FLOAT_EQ(d->TargetPos(), c.rest) << c.angle << " at " << c.speed;
    }
}

TEST_F(TextDrumTest, DraggingBeyondALimitIsDampedAndStopsAfterFifteenDegrees) {
    auto* d = MakeDrum(0, 10);
    // 10 pixels turn a 100-point drum by 10 / 100 radians.
    const float turn = 10 * 180 / (100 * 3.14159265f);
    struct Case {
        float start, share;
    };
    // Beyond a limit the share is 0.5 - excess / 30, which reaches 0 at 15 degrees. Index 10 rests
    // at 225, so 235 is 10 too far, like -10 at the other end: one sixth of the 5.73-degree turn
    // remains, about 0.95. The damping depends on the position and not on the direction, as the
    // same move leads back from -10 but further out from 235.
    for (const Case& c :
         {Case{-10, 0.5f - 10.0f / 30}, Case{-15, 0}, Case{-20, 0}, Case{235, 0.5f - 10.0f / 30}, Case{100, 1}}) {
        d->scrollPosition = c.start;
        d->OnMove({}, {0, 10});
        EXPECT_NEAR(d->scrollPosition - c.start, turn * c.share, 1e-3) << c.start;
        // The target follows the finger, so nothing pulls the drum elsewhere during the drag.
        EXPECT_EQ(d->targetPosition, d->scrollPosition);
    }
    EXPECT_NEAR(0.5f - 10.0f / 30, 0.17f, 0.005f);
}

TEST_F(TextDrumTest, AFlingBeyondTheLastIndexRestsOnIt) {
    auto* d = MakeDrum(0, 10);
    d->scrollPosition = 200;
    d->OnSlide({}, {0, 300}, 1.0f / 60);
    RunToRest(d);
    // Index 10 rests at 10 * 22.5 = 225; the fling must not end on a cell beyond it.
    EXPECT_FLOAT_EQ(d->scrollPosition, 225);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().first, 10);
}

TEST_F(TextDrumTest, ShortApproachesJumpAtTheStartAndLongOnesDecayFirst) {
    auto* d = MakeDrum();
    struct Case {
        float distance, firstShort;
    };
    for (const Case& c : {Case{5, 3.07f}, Case{3.6f, 0}, Case{2, 0}}) {
        // Writing the index ends the previous approach, so each case starts from rest at its own
        // distance before cell 1.
        d->CurrentIndex(0);
        d->scrollPosition = 22.5f - c.distance;
        d->ScrollToIndex(1);
        d->UpdateDrum(); // the same moment: no time has passed
        // With 5 degrees to go, the first update already covers 1.93 of them; from 3.6 or 2
        // degrees the cell is reached at once.
        EXPECT_NEAR(22.5f - d->scrollPosition, c.firstShort, 0.01) << c.distance;
    }
    // 20 degrees: exponential until 10 remain after ln 2 / 4 s, then 40 degrees per second.
    d->CurrentIndex(0);
    d->scrollPosition = 2.5f;
    d->ScrollToIndex(1);
    float start = d->releaseTime;
    for (int i = 0; i < 600 && Engine::Time::time() - start < std::log(2.0f) / 4; ++i) Frame();
    // One frame at 40 degrees per second covers 0.67 degrees, so the tolerance allows for the loop
    // stopping up to a frame late. The decay has rate 4, which at 10 degrees is also 40 per
    // second, so the speed does not jump at the change.
    EXPECT_NEAR(22.5f - d->scrollPosition, 10, 0.7);
    float before = d->scrollPosition;
    Frame();
    EXPECT_NEAR((d->scrollPosition - before) * 60, 40, 0.5);
}

TEST_F(TextDrumTest, ArrivalsReportTheIndexButNotDuringADragOrAJump) {
    auto* d = MakeDrum();
    d->CurrentIndex(3);
    Frame();
    EXPECT_TRUE(reports.empty()) << "writing the index reports nothing";
    EXPECT_FLOAT_EQ(d->scrollPosition, 67.5f);
    d->ScrollToIndex(5);
    RunToRest(d);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{5, 3}}));
    // While the drum is marked as moving, the arrival at 6 goes unreported. The later report
    // therefore still names 5 as the previous index, although the drum already stood at 6.
    d->IsMoving(true);
    d->ScrollToIndex(6);
    RunToRest(d);
    EXPECT_EQ(reports.size(), 1u);
    d->IsMoving(false);
    d->ScrollToIndex(6);
    RunToRest(d);
    EXPECT_EQ(reports.back(), (std::pair<int, int>{6, 5})) << "every arrival reports, the index changed or not";
}

TEST_F(TextDrumTest, NineCellsAroundTheFrontAreBuiltOnceEach) {
    auto* d = MakeDrum();
    d->CurrentIndex(20);
    // Building the drum has already asked for labels, so the count restarts here. The window is
    // the front cell and four on either side, 20 - 4 to 20 + 4.
    labels = 0;
    Frame();
    EXPECT_EQ(d->PreparedCells(), (std::vector<int>{16, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(labels, 9);
    Frame();
    EXPECT_EQ(labels, 9) << "an unchanged slot is not rebuilt";
    // The window moves to 17 to 25, and only 25 is new. Invalidate then discards all nine, which
    // makes 10 + 9 = 19.
    d->CurrentIndex(21);
    Frame();
    EXPECT_EQ(labels, 10) << "only the slot that changed index";
    EXPECT_EQ(d->strings.at(25), "25");
    d->Invalidate();
    Frame();
    EXPECT_EQ(labels, 19);
}

TEST_F(TextDrumTest, AFontRebuildDropsTheCellMeshes) {
    auto* d = MakeDrum();
    d->font = Engine::Font::Default();
    ASSERT_NE(d->font, nullptr);
    d->ResetMesh();
    Frame(); // the atlas may grow while the first cells are built, which drops them again
    Frame();
    int built = 0;
    for (auto& m : d->poiMeshes) built += m != nullptr;
    ASSERT_EQ(built, 9);
    Engine::Font::textureRebuilt().Invoke(nullptr);
    built = 0;
    for (auto& m : d->poiMeshes) built += m != nullptr;
    EXPECT_EQ(built, 9) << "another font's rebuild changes nothing";
    Engine::Font::textureRebuilt().Invoke(d->font.get());
    // The drum's own font drops every mesh at once, since their texture coordinates refer to the
    // old atlas; the next frame builds the nine visible ones again.
    for (auto& m : d->poiMeshes) EXPECT_EQ(m, nullptr);
    Frame();
    built = 0;
    for (auto& m : d->poiMeshes) built += m != nullptr;
    EXPECT_EQ(built, 9);
}

TEST_F(TextDrumTest, ATapTurnsTheTappedCellToTheFrontOnlyOnAResting) {
    auto* d = MakeDrum();
    auto* camNode = Engine::SceneObject::Create("Camera");
    auto* cam = camNode->AddComponent<Engine::Camera>();
    cam->SetFieldOfView(60);
    d->seeingCamera = cam;
    d->CurrentIndex(4);
    // A tap at the drum's centre row keeps the cell; a tap well above it turns to a cell below the front.
    d->OnBegin({200, 200});
    d->OnClick({200, 200});
    EXPECT_FLOAT_EQ(d->targetPosition, 90);
    d->OnEnd();
    RunToRest(d);
    d->OnBegin({200, 260});
    d->OnClick({200, 260});
    EXPECT_LT(d->targetPosition, 90);
    // The exact comparison is sound because 22.5 and its small multiples have exact float values.
    EXPECT_EQ(std::fmod(d->targetPosition, 22.5f), 0);
    // A tap while turning only stops it.
    d->ScrollToIndex(12);
    Frame();
    // The touch itself stops the turning and settles the target, so the click that follows must
    // leave that target alone instead of choosing a cell.
    d->OnBegin({200, 260});
    float settled = d->targetPosition;
    d->OnClick({200, 260});
    EXPECT_EQ(d->targetPosition, settled);
    Engine::Object::DestroyImmediate(camNode);
}

} // namespace
