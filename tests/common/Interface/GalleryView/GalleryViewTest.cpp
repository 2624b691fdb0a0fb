/*
 * Checks how the gallery pages, follows removals and sizes its cells, using stub pictures that
 * just record the index they were filled with, so no media is loaded. The pager tests send drags
 * through OnMove, OnSlide and OnEnd, run frames, and read back the page offset, the shown index
 * and the changes raised. The grid tests build a list for a given screen and compare its cells
 * with sizes worked out by hand from the screen's shorter side. In both, the image source and the
 * pages or templates are set before Init, and results are read after frames have run.
 */
#include <gtest/gtest.h>

#include "common/Interface/GalleryView/FullscreenPicture.h"
#include "common/Interface/GalleryView/GalleryList.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Interface/Orientation.h"
#include "tests/common/Interface/InterfaceFixture.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;

// A cell that remembers which picture it was given.
class TestPicture : public GridPicture {
public:
    // Stays -1 until InitPicture fills the page, so an unfilled page has the id "p-1".
    int index = -1;
    std::string Id() const override { return "p" + std::to_string(index); }
};

// A list that is nothing but a count. Ids are made from positions, so they don't follow the items
// when one is removed: after Remove(0), "p3" still means index 3.
class TestImages : public ImagesManager {
public:
    // Valid indexes are 0 to 9 by default; the tests that move to 10 or to the end depend on it.
    int count = 10;
    int ImageCount() override { return count; }
    void InitPicture(GridPicture* picture, int i) override {
        // An index outside the list leaves the picture's old number in place, so a reused page can
        // still show its earlier index. The cast needs the pages to be TestPicture objects.
        if (i >= 0 && i < count) static_cast<TestPicture*>(picture)->index = i;
    }
    void Remove(int i) override {
        // The count drops before the event, so a listener that asks for ImageCount gets the new
        // value.
        --count;
        ItemRemoved.Raise(i);
    }
    std::optional<std::string> GetId(int i) override { return "p" + std::to_string(i); }
    int GetIndex(const std::string& id) override { return std::stoi(id.substr(1)); }
};

class PagerTest : public TestSupport::InterfaceTest {
protected:
    PagerTest() {
        // The page is 1080 wide, which puts the turning point of a drag at 540.
        Engine::Screen::SetSize(1080, 1920);
        Morvane::Interface::Orientation::ResetForTests();
        auto* root = Root();
        pager = Make<FullscreenPicture>("Pager", root->sceneObject());
        pager->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        images = pager->sceneObject()->AddComponent<TestImages>();
        pager->imagesManager = images;
        for (auto** slot : {&pager->previousPicture, &pager->currentPicture, &pager->nextPicture}) {
            auto* p = Make<TestPicture>("Picture", pager->sceneObject());
            p->Anchor = {Control::MIN_SIDE, Control::CENTER};
            *slot = p;
        }
        pager->PictureChanged.Subscribe([this](int i) { changes.push_back(i); });
        Frame();
    }
    ~PagerTest() override { Morvane::Interface::Orientation::ResetForTests(); }
    int Shown() const { return static_cast<TestPicture*>(pager->currentPicture)->index; }
    // Left edge of the current page: 0 at rest, negative when it is dragged to the left.
    float Offset() const { return pager->currentPicture->BorderMin.x; }
    // Forty frames are enough for the slide after a release to finish; the tests expect an offset
    // of exactly 0 afterwards.
    void Settle(int frames = 40) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // One move and one frame, with no release, so the offset can be read while the drag is still
    // held.
    void Drag(float dx) {
        pager->OnMove({540, 960}, {dx, 0});
        Frame();
    }
    void Release() {
        pager->OnEnd();
        Settle();
    }

    FullscreenPicture* pager = nullptr;
    TestImages* images = nullptr;
    std::vector<int> changes;
};

TEST_F(PagerTest, PastHalfAPageItSnapsForwardShortOfItBack) {
    struct Case {
        float drag;
        int index;
    };
    // One unit either side of 540: -541 turns from 2 to 3 and 541 to 1, while 539 either way falls
    // back to 2. Init(2) puts the same pager back at its start for the next case.
    for (Case c : {Case{-541, 3}, Case{-539, 2}, Case{541, 1}, Case{539, 2}}) {
        pager->Init(2);
        Frame();
        ASSERT_EQ(pager->currentPicture->DesignSize.x, 1080) << "the pages take the pager's size";
        Drag(c.drag);
        EXPECT_EQ(Offset(), c.drag);
        Release();
        EXPECT_EQ(pager->CurrentIndex(), c.index) << c.drag;
        EXPECT_EQ(Shown(), c.index) << c.drag;
        EXPECT_EQ(Offset(), 0) << c.drag;
        EXPECT_EQ(pager->CenterIndex(), c.index);
        EXPECT_EQ(changes.back(), c.index);
        EXPECT_TRUE(pager->MouseControl()) << "touch handling is back at rest";
    }
}

TEST_F(PagerTest, AFlickAgainstTheDragReturnsAndAFlickWithItTurns) {
    pager->Init(4);
    Drag(-300);
    // Both drags with a flick are shorter than 540, so distance alone would not turn the page.
    // This flick runs against the drag and the page returns to 4; the next, -200 in 0.1 along with
    // the drag, turns to 5.
    pager->OnSlide({}, {200, 0}, 0.1f);
    Release();
    EXPECT_EQ(pager->CurrentIndex(), 4);
    Drag(-100);
    pager->OnSlide({}, {-200, 0}, 0.1f);
    Release();
    EXPECT_EQ(pager->CurrentIndex(), 5);
    // Too slow to count as a flick.
    Drag(-100);
    // 100 over 20 is a speed of 5, against 2000 for the flicks above.
    pager->OnSlide({}, {-100, 0}, 20.0f);
    Release();
    EXPECT_EQ(pager->CurrentIndex(), 5);
}

TEST_F(PagerTest, AtTheFirstPictureTheDragIsDampedUpToHalfTheSide) {
    pager->Init(0);
    Drag(400);
    // With no page on that side a move counts for a quarter: 400 becomes 100.
    EXPECT_EQ(Offset(), 100);
    // The limit is checked before a move is added, so the offset can pass it: from 100, four moves
    // reach 500, still under 540, the fifth gives 600, and the last three are ignored.
    for (int i = 0; i < 8; ++i) pager->OnMove({}, {400, 0});
    EXPECT_EQ(Offset(), 600) << "moves stop once the offset reaches half of 1080";
    Release();
    EXPECT_EQ(pager->CurrentIndex(), 0);
    EXPECT_EQ(Offset(), 0);
}

TEST_F(PagerTest, MoveToIndexSlidesTheTargetInFromTheRightWithOneChange) {
    pager->Init(2);
    Frame();
    // Drops what Init reported, so the comparison below sees just the change made by the move.
    changes.clear();
    pager->MoveToIndex(7);
    // The target is loaded straight into the next page, in place of 3, so the pages between are
    // not passed through. After the slide the neighbours are filled again, with 6 and 8.
    EXPECT_EQ(static_cast<TestPicture*>(pager->nextPicture)->index, 7);
    EXPECT_TRUE(pager->nextPicture->sceneObject()->activeSelf());
    Frame();
    EXPECT_LT(Offset(), 0) << "moving left";
    EXPECT_FALSE(pager->MouseControl());
    Settle();
    EXPECT_EQ(pager->CurrentIndex(), 7);
    EXPECT_EQ(Shown(), 7);
    EXPECT_EQ(changes, std::vector<int>{7});
    EXPECT_EQ(static_cast<TestPicture*>(pager->previousPicture)->index, 6);
    EXPECT_EQ(static_cast<TestPicture*>(pager->nextPicture)->index, 8);
    // Past the end, to the same index, or locked: nothing.
    pager->MoveToIndex(10);
    pager->MoveToIndex(7);
    pager->IsLocked = true;
    pager->MoveToIndex(1);
    pager->MoveToTarget(1);
    Settle(5);
    EXPECT_EQ(pager->CurrentIndex(), 7);
    pager->IsLocked = false;
    pager->MoveToEnd();
    Settle();
    EXPECT_EQ(pager->CurrentIndex(), 9);
}

TEST_F(PagerTest, ASinglePictureOnlyMovesDampedAndAlwaysReturns) {
    // The count is lowered before Init, so there is no neighbour on either side: the drag is
    // damped and even a fast flick has no page to turn to.
    images->count = 1;
    pager->Init(0);
    Drag(-400);
    EXPECT_EQ(Offset(), -100);
    pager->OnSlide({}, {-400, 0}, 0.1f);
    Release();
    EXPECT_EQ(Offset(), 0);
    pager->MoveToTarget(1);
    pager->MoveToTarget(-1);
    Settle(5);
    EXPECT_EQ(pager->CurrentIndex(), 0);
    // An index outside the list hides the pages.
    pager->Init(3);
    EXPECT_FALSE(pager->currentPicture->sceneObject()->activeSelf());
}

TEST_F(PagerTest, RemovingAnEarlierItemKeepsThePictureAndATapGivesItsIndex) {
    pager->Init(3);
    // The current index drops from 3 to 2 to follow the same picture, but the page is not filled
    // again. Its id is still "p3", which the stub's GetIndex turns into 3 for the click below.
    images->Remove(0);
    EXPECT_EQ(pager->CurrentIndex(), 2);
    EXPECT_EQ(pager->CenterIndex(), 2);
    int clicked = -1;
    pager->PictureClick.Subscribe([&](int i) { clicked = i; });
    pager->currentPicture->OnClick({});
    EXPECT_EQ(clicked, 3) << "the shown picture keeps the id it was filled with";
}

TEST(ImagesManagerTest, TheManagerKeepsItsOwnCopyOfTheList) {
    using Morvane::Service::Media::ImageMediaItem;
    auto item = [](const char* id) { return std::make_shared<const ImageMediaItem>(id, std::nullopt, nullptr); };
    std::vector<ImagesManager_MediaItem::Item> list{item("a"), item("b"), item("c")};
    ImagesManager_MediaItem manager;
    // Without a list the answer is 0, not the -1 that an unknown id gets after Init, so 0 alone
    // doesn't prove that an item was found.
    EXPECT_EQ(manager.GetIndex("a"), 0) << "no list yet";
    manager.Init(list);
    EXPECT_EQ(manager.ImageCount(), 3);
    EXPECT_EQ(manager.GetIndex("c"), 2);
    EXPECT_EQ(manager.GetIndex("x"), -1);
    EXPECT_EQ(manager.GetId(1).value_or(""), "b");
    EXPECT_FALSE(manager.GetId(3));
    std::vector<int> removed;
    manager.ItemRemoved.Subscribe([&](int i) { removed.push_back(i); });
    manager.Remove(0);
    // Two items are left, so 5 is out of range: nothing is removed and no event is raised.
    manager.Remove(5);
    EXPECT_EQ(removed, std::vector<int>{0});
    EXPECT_EQ(manager.GetIndex("b"), 0);
    manager.Reset();
    EXPECT_EQ(manager.ImageCount(), 0);
    EXPECT_EQ(list.size(), 3u) << "the caller's list is untouched";
}

TEST(GalleryGridTest, TheCellSideAndCountFollowTheMinimumWidth) {
    struct Case {
        int minimum;
        float side;
        int count;
    };
    // 1080 pixels at scale 3 are 360 points, and n cells with a spacing of 2 get (360 + 2 - 8) / n
    // - 2: 116 for three, 175 for two, 352 for one. The count falls until the side reaches the
    // minimum, but stops at one even when 352 is still under 1000.
    for (Case c : {Case{100, 116, 3}, Case{120, 175, 2}, Case{176, 352, 1}, Case{1000, 352, 1}}) {
        int count = 0;
        EXPECT_FLOAT_EQ(GalleryList_OptimalPicsCount::CellWidth(1080, 3, 2, 3, c.minimum, count), c.side);
        EXPECT_EQ(count, c.count) << c.minimum;
    }
}

class GalleryGridLayoutTest : public TestSupport::InterfaceTest {
protected:
    void Build(int width, int height, Vector2 gridSize, int pictures) {
        Engine::Screen::SetSize(width, height);
        auto* root = Root();
        grid = Make<GalleryList_OptimalPicsCount>("Grid", root->sceneObject(), gridSize);
        // At scale 3 a screen side of 1080 is 360 points. Spacing and preferred count are left at
        // their defaults, and the sizes expected below rest on those being 2 and 3.
        grid->forcedScale = 3;
        grid->minPictureWidth = grid->minTabletPictureWidth = 100; // the screen may count as a tablet
        images = grid->sceneObject()->AddComponent<TestImages>();
        images->count = pictures;
        grid->imagesManager = images;
        grid->rowTemplate = [this](Engine::SceneObject* parent) { return Make<Control>("row", parent); };
        grid->pictureTemplate = [this](Engine::SceneObject* parent) { return Make<TestPicture>("cell", parent); };
        grid->Init();
        Frame();
        Frame();
    }
    GalleryList_OptimalPicsCount* grid = nullptr;
    TestImages* images = nullptr;
};

TEST_F(GalleryGridLayoutTest, SevenPicturesThreeARowMakeThreeRowsTheLastWithOneCell) {
    Build(1080, 1920, {360, 640}, 7);
    EXPECT_EQ(grid->PicsInRow(), 3);
    EXPECT_EQ(grid->ItemCount(0), 3);
    EXPECT_EQ(grid->GetItemSpace(0, 0), 118);
    ASSERT_EQ(grid->Pictures().size(), 7u) << "all rows are in view";
    // Index 6 is row 2, column 0, as rows are filled with three cells at a time.
    auto* last = grid->Pictures().at(6);
    EXPECT_EQ(last->sceneObject()->parent()->name(), "row_2");
    EXPECT_EQ(last->DesignSize, Vector2(116, 116));
    // margin (360 - 118 * 3) / 2 = 3, then the spacing's half.
    EXPECT_EQ(grid->Pictures().at(4)->BorderMin.x, 3 + 118 + 1);
    int clicked = -1;
    grid->PictureClick.Subscribe([&](int i) { clicked = i; });
    last->OnClick({});
    EXPECT_EQ(clicked, 6);
}

TEST_F(GalleryGridLayoutTest, ALandscapeGridEightHundredWideHoldsSixARow) {
    Build(1920, 1080, {800, 300}, 20);
    EXPECT_EQ(grid->PictureSize(), Vector2(116, 116)) << "the side is the screen's height in landscape";
    // floor((800 + 2) / 118) = 6, and 20 pictures at six a row need four rows, the last with two.
    EXPECT_EQ(grid->PicsInRow(), 6);
    EXPECT_EQ(grid->ItemCount(0), 4);
}

} // namespace

namespace {

TEST_F(GalleryGridLayoutTest, ManyPicturesMakeOnlyTheRowsInViewAndSurviveATurn) {
    Build(1080, 1920, {360, 640}, 300);
    const auto before = grid->Pictures();
    // 300 pictures make 100 rows of 118, of which a view of 640 shows about five and a half.
    EXPECT_GT(before.size(), 9u);
    EXPECT_LT(before.size(), 40u) << "rows are made only as they come into view";
    int changes = 0;
    grid->PictureSizeChanged.Subscribe([&] { ++changes; });
    Engine::Screen::SetSize(1920, 1080);
    // The new size is set before the next frame, together with the screen's, so the turn is
    // handled as one change. The event is raised although the side stays 116, because the shorter
    // side is still 1080.
    grid->DesignSize = {640, 360};
    Frame();
    Frame();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid->PicsInRow(), 5) << "floor((640 + 2) / 118)";
    for (auto& [index, cell] : grid->Pictures()) EXPECT_EQ(cell->DesignSize, Vector2(116, 116)) << index;
    // Where a cell lies for a viewer zooming out of it: from the view's centre, in its points.
    auto* view = Make<Control>("View", grid->sceneObject()->parent());
    view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    Frame();
    auto cells = grid->Pictures();
    ASSERT_TRUE(cells.count(7));
    GridPicture* cell = cells.at(7);
    // Centre to centre, plus half the view and less half the cell, is the cell's bottom-left
    // corner measured from the view's; the division turns pixels into points.
    const Vector2 expected = (view->size / 2 + (cell->position - view->position) - cell->size / 2) / view->PixelScale();
    EXPECT_EQ(grid->GetPicturePos(7, view), expected);
    // An index with no cell falls back to the last cell that has been made, the highest key in the
    // map, not to picture 299.
    EXPECT_EQ(grid->GetPicturePos(5000, view), grid->GetPicturePos(cells.rbegin()->first, view)) << "clamped";
}

} // namespace
