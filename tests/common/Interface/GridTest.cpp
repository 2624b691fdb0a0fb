/*
 * Checks three kinds of grid: a scrolling one with equal tiles, a scrolling one that groups big
 * cells with small ones, and a fixed table with given row heights and column widths. For the
 * scrolling grids a test fills a source with typed cells, passes it to Init and runs frames so
 * that rows are made, then reads tile places or the selection reported. The source owns the cells
 * and the grids work with raw pointers to them, so it has to outlive their use. Tiles are built in
 * code by a builder registered under a template path.
 */
#include "InterfaceFixture.h"

#include <memory>

#include "common/Interface/Controls/Grid.h"
#include "common/Interface/Controls/GridCellControl.h"
#include "common/Interface/Controls/GridControl.h"
#include "common/Interface/Controls/SimpleGridControl.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Template.h"

namespace {

using Engine::Vector2;
using Morvane::Interface::Control;
using namespace Morvane::Noctilo::Grid;

// The fixture registers its builder under this path and the source returns it for its cells; the
// two must agree for tiles to be made.
constexpr const char* kTile = "Tests/GridTile";

struct Cell : IGridCell {
    explicit Cell(GridCellType t) : type(t) {}
    GridCellType type;
    GridCellType Type() const override { return type; }
};

struct Source : IGridDataSource {
    // Cells are held by pointer so their addresses stay the same when Add makes the vector grow;
    // tests keep those addresses for selection.
    std::vector<std::unique_ptr<Cell>> owned;
    // Builds a new list on each call, so a cell added later is missing from lists handed out
    // before.
    std::vector<IGridCell*> Cells() override {
        std::vector<IGridCell*> out;
        for (auto& c : owned) out.push_back(c.get());
        return out;
    }
    std::string CellTemplatePath(IGridCell*) override { return kTile; }
    IGridCell* Add(GridCellType t) {
        owned.push_back(std::make_unique<Cell>(t));
        return owned.back().get();
    }
};

// Tiles fill their slot; the screen is 300 x 600 points (portrait) at pixel scale 1.
class GridTest : public TestSupport::InterfaceTest {
protected:
    GridTest() {
        Engine::Screen::SetSize(300, 600);
        Engine::LayerMask::SetLayerName(9, "List");
        Engine::Template::RegisterBuilder(kTile, [](Engine::SceneObject& root) {
            auto* c = root.AddComponent<GridCellControl>();
            c->forcedScale = 1;
            c->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        });
    }
    ~GridTest() override {
        // Templates and layer names are shared by the whole process, so both are cleared to keep
        // them out of other tests.
        Engine::Template::ClearCache();
        Engine::LayerMask::ResetNames();
    }
    template <class G>
    G* MakeGrid() {
        auto* root = Root();
        auto* g = Make<G>("Grid", root->sceneObject());
        // The grid fills the root, so its width is 300 upright and 600 after a turn.
        g->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        return g;
    }
    struct Report {
        IGridCell* cell = nullptr;
        GridCellControl* tile = nullptr;
        InitialParams params;
        int count = 0;
    };
    void Listen(IGrid* g, Report& r) {
        g->ItemSelected.Subscribe([&r](IGridCell* c, GridCellControl* t, InitialParamHandler h) {
            r.cell = c;
            r.tile = t;
            // The handler is called while the event is being raised, so the stored place is the
            // tile's place at the moment of selection. The report is captured by reference and
            // must live as long as selections can arrive.
            r.params = h(false);
            ++r.count;
        });
    }
    Source source;
};

TEST_F(GridTest, SevenCellsInThreeColumnsMakeThreeRowsOfEqualTiles) {
    for (int i = 0; i < 7; ++i) source.Add(GridCellType::Small);
    auto* g = MakeGrid<GridControl>();
    // The first number is the limit upright, the second in landscape.
    g->maxColumnCount = {3, 4};
    g->spaces = 10;
    g->Init(&source);
    Frame();
    Frame();
    ASSERT_EQ(g->RowCount(0), 3);
    // Two gaps between three tiles: (300 - 2 * 10) / 3 = 93.3, cut to 93. The columns then start
    // 103 apart.
    EXPECT_EQ(g->ButtonWidth(0, 10), 93);
    const float xs[] = {0, 103, 206};
    for (int r = 0; r < 3; ++r) {
        // The qualified call asks the list for a whole row; the grid's own GetItem with three
        // indexes gives one tile.
        auto* row = g->ListControl::GetItem(0, r);
        ASSERT_NE(row, nullptr) << r;
        EXPECT_EQ(row->sceneObject()->name(), "Item_" + std::to_string(r));
        EXPECT_EQ(row->sceneObject()->childCount(), r < 2 ? 3 : 1);
        for (int c = 0; c < row->sceneObject()->childCount(); ++c) {
            auto* tile = g->GetItem(0, r, c);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(g->GetAbsoluteBorder(0, r, c), Vector2(xs[c], 50.0f * r));
            // 93 wide, the row's 50 less the 10-point gap at its bottom
            EXPECT_FLOAT_EQ(tile->size.x, 93);
            EXPECT_FLOAT_EQ(tile->size.y, 40);
            // Positions are centres measured from the middle of the screen with y upwards, so the
            // left edge is -150 and the top 300.
            EXPECT_FLOAT_EQ(tile->position.x - tile->size.x / 2, -150 + xs[c]);
            EXPECT_FLOAT_EQ(tile->position.y + tile->size.y / 2, 300 - 50.0f * r);
        }
    }
    // Row 2 exists but holds one tile, and an empty slot in it gives null.
    EXPECT_EQ(g->GetItem(0, 2, 1), nullptr);
}

TEST_F(GridTest, TurningToLandscapeRebuildsTheRowsAtTheNewWidth) {
    for (int i = 0; i < 7; ++i) source.Add(GridCellType::Small);
    auto* g = MakeGrid<GridControl>();
    g->maxColumnCount = {3, 4};
    g->Init(&source);
    int updates = 0;
    g->LayoutUpdated.Subscribe([&] { ++updates; });
    Frame();
    // A Ref turns false once its object is destroyed, which is how the test sees that the tile was
    // made anew and not just resized.
    Engine::Ref<Control> before(g->GetItem(0, 0, 0));
    ASSERT_TRUE(before);
    Engine::Screen::SetSize(600, 300);
    Frame();
    // Seven cells at four a row need two rows, and with no gap set a tile is 600 / 4 = 150 wide.
    EXPECT_EQ(g->RowCount(0), 2);
    ASSERT_NE(g->GetItem(0, 0, 3), nullptr);
    EXPECT_FLOAT_EQ(g->GetItem(0, 0, 3)->size.x, 150);
    EXPECT_FALSE(before) << "the old rows are gone";
    // One for the first layout, which comes with the first frame and so after the subscription,
    // and one for the turn.
    EXPECT_EQ(updates, 2);
}

TEST_F(GridTest, SelectingAMissingCellReportsNothingAndStaysPending) {
    for (int i = 0; i < 40; ++i) source.Add(GridCellType::Small);
    auto* g = MakeGrid<GridControl>();
    g->maxColumnCount = {3, 3};
    g->Init(&source);
    Report report;
    Listen(g, report);
    Frame();
    Cell stranger(GridCellType::Small);
    g->Select(&stranger);
    EXPECT_EQ(report.count, 0) << "the first tile is not reported for a cell no slot holds";
    // The pending cell is kept as a raw pointer, so it must stay alive until it is found or
    // another selection replaces it.
    EXPECT_EQ(g->_forceSelected, &stranger);

    // 31 = 10 * 3 + 1. Row 10 starts 500 points down, which is where the 500 less the scroll
    // position below comes from.
    IGridCell* wanted = source.owned[31].get(); // row 10, column 1
    g->Select(wanted);
    ASSERT_EQ(report.count, 1);
    EXPECT_EQ(report.cell, wanted);
    ASSERT_NE(report.tile, nullptr);
    EXPECT_EQ(report.tile->Cell(), wanted);
    EXPECT_EQ(g->_forceSelected, nullptr);
    EXPECT_EQ(report.params.DesignSize, Vector2(100, 50));
    EXPECT_EQ(report.params.BorderMax, Vector2(0, 500 - g->scrollPosition));
    EXPECT_EQ(report.params.BorderMin, Vector2(100, 0));
}

TEST_F(GridTest, SimpleGridGroupsBigCellsWithSmallOnes) {
    using T = GridCellType;
    struct Case {
        std::vector<T> cells;
        int columns;
        std::vector<std::vector<T>> rows;
    };
    const T B = T::Big, S = T::Small;
    // Big cells pair up first. A big one left over takes up to two small ones beside it, so B S S
    // S gives B S S and then S; with one column nothing is grouped.
    for (const Case& c : {Case{{B, S, S, B, S}, 2, {{B, B}, {S, S}, {S}}}, Case{{B, S, S}, 2, {{B, S, S}}},
                          Case{{S, B, S}, 2, {{B, S, S}}}, Case{{B, S, S, S}, 2, {{B, S, S}, {S}}},
                          Case{{B, B, S}, 1, {{B}, {B}, {S}}}, Case{{B, B, B}, 2, {{B, B}, {B}}}}) {
        Source src;
        for (T t : c.cells) src.Add(t);
        std::vector<IGridCell*> sorted = src.Cells();
        // Group is given the big cells first. The sort is stable, so cells of the same type keep
        // the source's order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](IGridCell* a, IGridCell* b) { return a->Type() == B && b->Type() != B; });
        auto groups = SimpleGridControl::Group(sorted, c.columns);
        std::vector<std::vector<T>> got;
        for (auto& g : groups) {
            auto& row = got.emplace_back();
            for (auto* cell : g.Cells()) row.push_back(cell->Type());
        }
        EXPECT_EQ(got, c.rows) << c.cells.size() << " cells, " << c.columns << " columns";
    }
}

TEST_F(GridTest, SimpleGridRowsAreOneOrTwoUnitsAndPlaceTheirTiles) {
    using T = GridCellType;
    for (T t : {T::Big, T::Small, T::Small, T::Big, T::Small}) source.Add(t);
    auto* g = MakeGrid<SimpleGridControl>();
    g->maxColumnCount = {2, 2};
    g->spaces = 10;
    g->Init(&source);
    Frame();
    ASSERT_EQ(g->_cellsContainers.size(), 3u);
    // A row with big cells is two units of 50 high, a row of small ones is one unit.
    EXPECT_EQ(g->GetItemSpace(0, 0), 100);
    EXPECT_EQ(g->GetItemSpace(0, 1), 50);
    EXPECT_EQ(g->GetItemSpace(0, 2), 50);
    auto* last = g->ListControl::GetItem(0, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->sceneObject()->childCount(), 1) << "a short last row holds one tile at the left";
    auto* lone = last->sceneObject()->GetChild(0)->GetComponent<Control>();
    EXPECT_EQ(lone->BorderMin, Vector2(0, 0));
    // 300 / 2 less the gap of 10 is 140, and the unit of 50 less the gap is 40. A lone tile is not
    // widened to fill its row.
    EXPECT_EQ(lone->DesignSize, Vector2(140, 40));

    // Three cells: the big one over two units at the left, the small ones stacked at the right.
    Source three;
    for (T t : {T::Big, T::Small, T::Small}) three.Add(t);
    CellsContainer box(three.Cells());
    struct Case {
        int index;
        Vector2 size, max, min;
    };
    // The big tile is 2 * 50 - 10 = 90 high. The small ones start at 140 + 10 = 150, the second
    // one unit lower. Index 3 is past the last cell and gives zeros.
    for (const Case& c : {Case{0, {140, 90}, {0, 0}, {0, 0}}, Case{1, {140, 40}, {0, 0}, {150, 0}},
                          Case{2, {140, 40}, {0, 50}, {150, 0}}, Case{3, {0, 0}, {0, 0}, {0, 0}}}) {
        auto p = SimpleGridControl::Placement(box, c.index, false, 140, 50, 10);
        EXPECT_EQ(p.DesignSize, c.size) << c.index;
        EXPECT_EQ(p.BorderMax, c.max) << c.index;
        EXPECT_EQ(p.BorderMin, c.min) << c.index;
    }
    // With the single-column flag the offsets stay 0, even for index 2, which sits at 150 and 50
    // in two columns.
    auto single = SimpleGridControl::Placement(box, 2, true, 300, 50, 10);
    EXPECT_EQ(single.BorderMin, Vector2(0, 0));
    EXPECT_EQ(single.BorderMax, Vector2(0, 0));
}

TEST_F(GridTest, SimpleGridKeepsAMissingSelectionUntilARowHoldsIt) {
    source.Add(GridCellType::Small);
    auto* g = MakeGrid<SimpleGridControl>();
    g->maxColumnCount = {2, 2};
    g->Init(&source);
    Report report;
    Listen(g, report);
    Frame();
    // Added after Init, so the groups already made don't contain it and Select can just remember
    // it.
    IGridCell* later = source.Add(GridCellType::Big);
    g->Select(later);
    Frame();
    EXPECT_EQ(report.count, 0);
    EXPECT_EQ(g->_cellToSelect, later);
    g->Init(&source); // a new layout regroups and finds it
    for (int i = 0; i < 3; ++i) Frame();
    // Exactly one report after three frames: the selection is made once and not repeated while the
    // row stays in view.
    ASSERT_EQ(report.count, 1);
    EXPECT_EQ(report.cell, later);
    EXPECT_EQ(report.tile->Cell(), later);
    EXPECT_EQ(report.params.DesignSize, Vector2(150, 100));
}

TEST_F(GridTest, AFixedTableOffsetsItsCellsFromTheLeftAndBottom) {
    auto* root = Root();
    auto* grid = Make<Morvane::Interface::Grid>("Table", root->sceneObject());
    // Row heights come first, then column widths: 40 + 50 + 60 = 150 wide and 20 + 30 = 50 high.
    grid->Init({20, 30}, {40, 50, 60});
    EXPECT_EQ(grid->DesignSize, Vector2(150, 50));
    EXPECT_EQ(grid->NumRows(), 2);
    EXPECT_EQ(grid->NumColumns(), 3);
    EXPECT_EQ(grid->GetCellSize(1, 2), Vector2(60, 30));
    // Column 2 starts after 40 + 50 = 90. Row 0 is at the bottom, so row 1 starts 20 above it.
    EXPECT_EQ(grid->GetCellOffset(1, 2), Vector2(90, 20));
    auto* cell = grid->_cells[1][2];
    EXPECT_EQ(cell->sceneObject()->name(), "Cell 1, 2");
    Frame();
    // The grid is centred on the screen: its bottom-left corner is at (-75, -25).
    EXPECT_FLOAT_EQ(cell->position.x - cell->size.x / 2, -75 + 90);
    EXPECT_FLOAT_EQ(cell->position.y - cell->size.y / 2, -25 + 20);
    EXPECT_EQ(cell->size, Vector2(60, 30));

    // The slot has its own control in _cells, but Get returns the content put into it, which is
    // null so far.
    EXPECT_EQ(grid->Get(1, 2), nullptr);
    auto* label = Make("Label", nullptr);
    grid->Set(1, 2, label);
    // Setting null leaves the content in place, so it can't be used to empty a slot.
    grid->Set(1, 2, nullptr);
    EXPECT_EQ(grid->Get(1, 2), label);

    // Shortens borders by 5 at both ends. The horizontal one spans two columns, 40 + 50 - 10 = 80,
    // at the bottom of row 1; the vertical one spans two rows, 20 + 30 - 10 = 40, at the left of
    // column 1.
    grid->BorderOffset(5);
    auto* h = grid->AddBorder(1, 0, true, 2);
    EXPECT_EQ(h->DesignSize, Vector2(80, 1));
    EXPECT_EQ(h->BorderMin, Vector2(5, 20));
    auto* v = grid->AddBorder(0, 1, false, 2);
    EXPECT_EQ(v->DesignSize, Vector2(1, 40));
    EXPECT_EQ(v->BorderMin, Vector2(40, 5));
    EXPECT_EQ(v->sceneObject()->name(), "Border 0, 1");
}

} // namespace
