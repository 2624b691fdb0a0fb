/*
 * Plays finger, wheel and click input into a list filling a small screen and checks where it
 * scrolls, what it snaps to and which rows exist. MakeList runs one frame before returning, so a
 * test starts from laid-out content; Swipe and Tap then feed the shared input object frame by
 * frame, and RunToRest plays a glide out. scrollPosition is where the list is now and
 * targetPosition where it is heading, so a test that places the list by hand sets both when the
 * next frame must not move it away. Loops that build a list per case destroy its root at the end
 * of the round.
 */
#include "ListTestSupport.h"

#include <cmath>

#include "platform/Scene/LayerMask.h"

namespace {

using Engine::Vector2;
using Morvane::Interface::Control;
using TestSupport::TableList;

// A 200 x 400 pixel screen, pixel scale 1, with a list filling it.
class ListControlTest : public TestSupport::InterfaceTest {
protected:
    ListControlTest() {
        Engine::Screen::SetSize(200, 400);
        Engine::LayerMask::SetLayerName(9, "List");
    }
    ~ListControlTest() override { Engine::LayerMask::ResetNames(); }

    TableList* MakeList(std::vector<TableList::Section> sections) {
        auto* root = Root();
        auto* list = Make<TableList>("List", root->sceneObject());
        list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        list->sections = std::move(sections);
        list->MouseControl(true);
        Frame();
        return list;
    }
    // A releaseTime of 0 means the list is at rest. The frame limit makes a glide that never
    // settles fail the caller's next check instead of hanging the run.
    void RunToRest(TableList* list, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && list->releaseTime != 0; ++i) Frame();
    }
    // A finger down, moved by `step` pixels per frame for `moves` frames, held
    // still for `hold` frames, then lifted.
    void Swipe(Vector2 from, Vector2 step, int moves, int hold) {
        Vector2 p = from;
        input.Finger(p.x, p.y);
        Frame();
        for (int i = 0; i < moves; ++i) {
            p = p + step;
            input.Finger(p.x, p.y);
            Frame();
        }
        for (int i = 0; i < hold; ++i) {
            input.Finger(p.x, p.y);
            Frame();
        }
        input.Lift();
        Frame();
    }
    // Two frames at the same point give the press no movement, so the lift counts as a click and
    // not as a drag.
    void Tap(Vector2 at) {
        for (int i = 0; i < 2; ++i) {
            input.Finger(at.x, at.y);
            Frame();
        }
        input.Lift();
        Frame();
    }
};

TEST_F(ListControlTest, ContentShorterThanTheViewStaysAtZero) {
    // Three rows of 50 points fill 150 of the 400-point view, so there is nothing to scroll. The
    // 30 frames after the swipe would let any leftover glide show.
    auto* list = MakeList(TableList::Uniform(1, 3, 50, 0));
    Swipe({100, 100}, {0, 40}, 4, 0);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(list->scrollPosition, 0);
    EXPECT_EQ(list->targetPosition, 0);
    list->scrollPosition = 30;
    Frame();
    EXPECT_EQ(list->scrollPosition, 0) << "the inertia step holds a short list at 0";
}

// Past an edge the expected share of the finger's movement is half of (1 - d / 200), with d the
// distance beyond the edge and 200 half the view. At d = 40 it is 0.4, so -10 gives -4; at 100 it
// is a quarter, so -8 gives -2; from 200 on nothing moves. Start 700 is 100 past the far end, and
// 300 is inside the range, where the list follows the finger one to one.
TEST_F(ListControlTest, DraggingBeyondAnEdgeResistsMoreTheFurtherItGoes) {
    struct Case {
        float start, finger, moved;
    };
    // 400-point view over 1000 points: the range ends at 600.
    for (const Case& c : {Case{-100, -8, -2}, Case{-200, -8, 0}, Case{-300, -8, 0}, Case{700, 8, 2}, Case{300, -8, -8},
                          Case{-40, -10, -4}}) {
        auto* list = MakeList(TableList::Uniform(1, 20, 50, 0));
        list->scrollPosition = c.start;
        list->OnMove({100, 200}, {0, c.finger});
        EXPECT_NEAR(list->scrollPosition - c.start, c.moved, 1e-4) << c.start;
        EXPECT_EQ(list->targetPosition, list->scrollPosition);
        Engine::Object::DestroyImmediate(list->get_parent()->sceneObject());
    }
}

TEST_F(ListControlTest, ATapOnAFastGlideClicksNothingThenSnapsNearby) {
    auto* list = MakeList(TableList::Uniform(1, 200, 50, 0));
    // Finger positions count from the bottom of the screen, so y = 375 is 25 pixels below the top,
    // in the middle of the first row.
    Tap({100, 375});
    EXPECT_EQ(list->clicks, (std::vector<std::string>{"item 0,0"})) << "a tap at rest reaches the item";
    list->clicks.clear();

    Swipe({100, 100}, {0, 60}, 4, 0);
    Frame();
    // These two guards prove the list is still gliding when the next tap lands; at rest that tap
    // would click a row and the test would show nothing.
    ASSERT_GT(std::abs(list->scrollSpeed), 50);
    ASSERT_GT(std::abs(list->targetPosition - list->scrollPosition), 1);
    Tap({100, 200});
    EXPECT_TRUE(list->clicks.empty());
    float pos = list->scrollPosition;
    EXPECT_EQ(std::fmod(list->targetPosition, 50.0f), 0) << list->targetPosition;
    // Half a row is the furthest the nearest row start can be.
    EXPECT_LE(std::abs(list->targetPosition - pos), 25);
    RunToRest(list);
    EXPECT_EQ(list->scrollPosition, list->targetPosition);
}

TEST_F(ListControlTest, HoldingStillBeforeLiftingGivesNoFling) {
    struct Case {
        int holdFrames;
        bool flings;
    };
    for (const Case& c : {Case{0, true}, Case{3, true}, Case{8, false}, Case{30, false}}) {
        auto* list = MakeList(TableList::Uniform(1, 200, 50, 0));
        Swipe({100, 100}, {0, 30}, 4, c.holdFrames);
        float pos = list->scrollPosition;
        // Snapping to the nearest row start moves at most 25 points, so a target more than 50 away
        // can only come from a fling.
        EXPECT_EQ(std::abs(list->targetPosition - pos) > 50, c.flings) << c.holdFrames << " frames held";
        Engine::Object::DestroyImmediate(list->get_parent()->sceneObject());
        Frame();
    }
}

TEST_F(ListControlTest, AFlingEndsOnAnItemBoundaryOrAtAnEnd) {
    // The range is 40 * 50 - 400 = 1600 points. The extreme speeds project well past it on either
    // side and must stop at 0 or 1600; the start of 310 lies between two row starts, so even the
    // slow flings have to travel to a boundary.
    for (float speed : {-3000.f, -90.f, 130.f, 700.f, 2600.f, 40000.f}) {
        auto* list = MakeList(TableList::Uniform(1, 40, 50, 0));
        list->scrollPosition = list->targetPosition = 310;
        list->scrollSpeed = 0;
        // The finger's movement is given per frame, so dividing by 60 and passing 1/60 s hands
        // over exactly `speed` points a second.
        list->OnSlide({100, 200}, {0, speed / 60}, 1.0f / 60);
        RunToRest(list);
        float p = list->scrollPosition;
        EXPECT_TRUE(std::fmod(p, 50.0f) == 0 || p == 0 || p == 1600) << speed << " ends at " << p;
        EXPECT_EQ(p > 310, speed > 0) << speed;
        Engine::Object::DestroyImmediate(list->get_parent()->sceneObject());
    }
}

TEST_F(ListControlTest, TargetPositionBracketsTheProjectionAndPrefersTheUpperOnATie) {
    auto* list = MakeList(TableList::Uniform(1, 20, 50, 0));
    struct Case {
        // Speed 48 projects to 124 and falls back to 100; 50 projects to 125, halfway, and goes up
        // to 150. Speed -1000 projects to -400 and is held at 0, and 500 + 200 = 700 is held at
        // 600, the end of the range.
        float pos, speed, target;
    };
    // friction 2: the projection is pos + speed / 2
    for (const Case& c : {Case{100, 48, 100}, Case{100, 50, 150}, Case{100, 52, 150}, Case{100, -1000, 0},
                          Case{500, 400, 600}, Case{100, 0, 100}}) {
        list->scrollPosition = c.pos;
        list->scrollSpeed = c.speed;
        EXPECT_EQ(list->TargetPos(true), c.target) << c.pos << " " << c.speed;
    }
    list->scrollPosition = 100;
    list->scrollSpeed = 30;
    // Without snapping the bare projection comes back: 100 + 30 / 2.
    EXPECT_EQ(list->TargetPos(false), 115);
}

TEST_F(ListControlTest, FloatingHeadersStayPinnedUntilTheNextOnePushes) {
    // Sections of a 40-point header and five 60-point items: headers at 0, 340, 680.
    auto* list = MakeList(TableList::Uniform(3, 5, 60, 40));
    struct Case {
        float scroll;
        float h0, h1;
    };
    // The next header pushes by its unpinned place. At scroll 320 header 1 is at 340 - 320 = 20,
    // so header 0, 40 tall, sits at -20. At 360 header 1 would be at -20 and is pinned at 0, yet
    // header 0 is still placed from the -20 and ends at -60.
    for (const Case& c :
         {Case{0, 0, 340}, Case{100, 0, 240}, Case{290, 0, 50}, Case{320, -20, 20}, Case{360, -60, 0}}) {
        list->scrollPosition = list->targetPosition = c.scroll;
        // Marks the list as at rest, so the frame lays it out at the given scroll without gliding.
        list->releaseTime = 0;
        Frame();
        EXPECT_FLOAT_EQ(list->HeaderPos(0), c.h0) << c.scroll;
        EXPECT_FLOAT_EQ(list->HeaderPos(1), c.h1) << c.scroll;
        // The header control sits where HeaderPos says, in pixels from the top of the screen.
        if (c.h0 > -40) {
            auto* h = list->visibleHeaders.at(0).get();
            ASSERT_NE(h, nullptr);
            EXPECT_FLOAT_EQ(200 - (h->position.y + h->size.y / 2), c.h0) << c.scroll;
        } else {
            EXPECT_EQ(list->visibleHeaders.count(0), 0u) << "a header pushed out of view is removed";
        }
    }
    list->floatingHeader = false;
    list->scrollPosition = 100;
    EXPECT_FLOAT_EQ(list->HeaderPos(0), -100);
    EXPECT_FLOAT_EQ(list->HeaderPos(1), 240);
}

TEST_F(ListControlTest, SnapPointsWithAndWithoutFloatingHeaders) {
    auto* list = MakeList({{40, {60, 60}}, {30, {50}}, {0, {400}}});
    // With pinned headers a row start counts less its header's height, because the header covers
    // that strip: 40 - 40 = 0, then 100 - 40 = 60. Each section also adds its end less its header,
    // here 160 - 40 = 120.
    EXPECT_EQ(list->listOffsets(), (std::vector<float>{0, 60, 120, 160, 210, 240, 640}));
    list->floatingHeader = false;
    // With loose headers the points are the plain starts of headers and rows. The last section's
    // header has no height, so it and its row both give 240.
    EXPECT_EQ(list->listOffsets(), (std::vector<float>{0, 40, 100, 160, 190, 240, 240}));
}

TEST_F(ListControlTest, ResettingKeepsTheFirstVisibleItemThenGlidesBack) {
    auto* list = MakeList(TableList::Uniform(1, 40, 50, 0));
    list->ScrollToPos(500, false, false);
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_EQ(list->scrollPosition, 500);
    ASSERT_EQ(list->FirstVisibleItem(), (TableList::Key{0, 10}));

    list->SimpleResetContent();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(list->scrollPosition, 500) << "unchanged content does not move";

    list->sections[0].items[0] = 80; // 30 points more before the first visible item
    list->SimpleResetContent();
    Frame();
    EXPECT_NEAR(list->scrollPosition, 530, 0.5);
    EXPECT_NEAR(list->GetItem(0, 10)->BorderMax.y, 0, 0.5) << "the item keeps its place on screen";
    // Only the position is corrected for the taller row; the target stays, and that difference
    // makes the list glide back.
    EXPECT_EQ(list->targetPosition, 500);
    RunToRest(list);
    EXPECT_EQ(list->scrollPosition, 500);
}

TEST_F(ListControlTest, ScrollToItemRestsItJustBelowItsHeader) {
    auto* list = MakeList(TableList::Uniform(4, 5, 60, 40));
    list->ScrollToItem(2, 0, false);
    // Section 2 starts at 2 * 340 = 680. Stopping there, not at the row's own start of 720, leaves
    // room for the pinned 40-point header above the row.
    EXPECT_EQ(list->scrollPosition, 680);
    Frame();
    EXPECT_FLOAT_EQ(list->GetItem(2, 0)->BorderMax.y, 40);
    EXPECT_FLOAT_EQ(list->HeaderPos(2), 0);

    list->ScrollToItem(0, 1, true);
    // Row (0, 1) starts at 100, less the header's 40.
    EXPECT_EQ(list->targetPosition, 60);
    RunToRest(list);
    EXPECT_EQ(list->scrollPosition, 60);
    list->ScrollToItem(7, 0, false);
    EXPECT_EQ(list->scrollPosition, 0) << "a missing item goes to the start";
}

TEST_F(ListControlTest, OnlyVisibleItemsExistAndRecycledOnesComeBack) {
    for (bool recycle : {false, true}) {
        // The list starts empty so that no row is made before `recycle` is set.
        auto* list = MakeList({});
        list->sections = TableList::Uniform(1, 10000, 50, 0);
        list->recycle = recycle;
        list->ResetContent();
        Frame();
        size_t objectsBefore = Engine::SceneObject::All(true).size();
        size_t most = 0;
        for (int i = 1; i <= 400; ++i) {
            // Steps of 37 points do not divide the 50-point rows, so the view's edges cut rows at
            // changing places over the 14800 points covered.
            list->ScrollToPos(i * 37.0f, false, false);
            Frame();
            most = std::max(most, list->VisibleItems().size());
            for (auto& [k, ref] : list->VisibleItems()) {
                float top = list->itemOffsets[0][static_cast<size_t>(k.second)] - list->scrollPosition;
                ASSERT_TRUE(top < 400 && top + 50 > 0) << k.second << " at " << top;
                ASSERT_NE(ref.get(), nullptr);
                // A reused row must also take the name of its new index.
                EXPECT_EQ(ref->sceneObject()->name(), "I0_" + std::to_string(k.second));
                // Laid out in the pass that made it, also where a destroyed row's memory came back.
                ASSERT_EQ(ref->size.y, 50) << k.second;
                ASSERT_FLOAT_EQ(200 - (ref->position.y + 25), top) << k.second;
            }
        }
        // The view holds 8 whole rows, or 9 when the edges cut the first and last.
        EXPECT_LE(most, 9u);
        EXPECT_LE(Engine::SceneObject::All(true).size(), objectsBefore + 2) << "left items are destroyed or pooled";
        if (recycle) {
            EXPECT_LE(list->made, 10);
            EXPECT_GT(list->reused, 100);
        } else {
            EXPECT_GT(list->made, 100);
        }
        Engine::Object::DestroyImmediate(list->get_parent()->sceneObject());
    }
}

TEST_F(ListControlTest, TheWheelStepsThreePointsPerUnitAndProjectsATarget) {
    auto* list = MakeList(TableList::Uniform(1, 20, 50, 0));
    list->OnWheel(-1);
    EXPECT_FLOAT_EQ(list->scrollPosition, 3);
    // speed 3 * 2 * 60 = 360: projected to 183, nearest item start 200
    EXPECT_FLOAT_EQ(list->targetPosition, 200);
    RunToRest(list);
    EXPECT_EQ(list->scrollPosition, 200);
    list->OnWheel(500);
    // 500 units back would be 1500 points, far beyond the 200 available.
    EXPECT_EQ(list->scrollPosition, 0) << "bounded at the start";

    auto* shortList = MakeList(TableList::Uniform(1, 3, 50, 0));
    shortList->OnWheel(-5);
    EXPECT_EQ(shortList->scrollPosition, 0);
}

TEST_F(ListControlTest, ATapReachesAPinnedHeaderBeforeTheItemUnderIt) {
    auto* list = MakeList(TableList::Uniform(2, 10, 60, 40));
    list->scrollPosition = list->targetPosition = 130;
    Frame();
    // The content under this point is 130 + 20 = 150, inside row (0, 1), so the result shows that
    // the header wins over the row it covers.
    list->OnClick({100, 380}); // 20 px below the top: the pinned header
    list->OnClick({100, 300}); // 100 px below: content point 230: item (0, 3) spans 220 .. 280
    list->scrollPosition = list->targetPosition = 0;
    Frame();
    // Content point 1040 belongs to a row of section 1, but that is far below the 400-point view,
    // so the click lands beside everything.
    list->OnClick({100, 400 - 1040}); // nothing there
    EXPECT_EQ(list->clicks, (std::vector<std::string>{"header 0", "item 0,3", "beside"}));
}

TEST_F(ListControlTest, AShortGlideStartsWithAJumpAndEndsOnTheTarget) {
    // Under 10 points the constant-speed part starts at once; the first step jumps part of the way.
    auto* list = MakeList(TableList::Uniform(1, 20, 50, 0));
    list->scrollPosition = 100;
    list->ScrollToPos(105, true, false);
    Frame();
    float first = list->scrollPosition;
    float e = 0.25f * std::log(0.5f);
    float t = static_cast<float>(1.0 / 60);
    // Here exp(-4 * e) is 2 and t - e about 0.19, so 5 * 2 * 0.24 = 2.4 points remain and the
    // first frame lands near 102.6. The formula gives about 101.9 even at t = 0, which is the
    // jump.
    EXPECT_NEAR(first, 105 - 5 * std::exp(-4 * e) * (1 - 4 * (t - e)), 0.05);
    RunToRest(list);
    EXPECT_EQ(list->scrollPosition, 105);
}

} // namespace
