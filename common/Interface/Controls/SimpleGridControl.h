#pragma once
#include <array>
#include <optional>
#include <vector>

#include "common/Interface/Controls/CellsContainer.h"
#include "common/Interface/Controls/IGrid.h"
#include "common/Interface/Controls/ListControl.h"
#include "platform/Scene/Routine.h"

namespace Morvane::Noctilo::Grid {

class GridCellControl;

// A grid of big and small tiles: the cells, big ones first, are grouped into
// rows of up to three (one big beside two stacked small ones) and each row is
// one or two height units tall. A selection of a cell no row holds stays
// pending until a layout whose rows hold it. Main thread only.
class SimpleGridControl : public Interface::ListControl, public IGrid {
public:
    // Where one cell of a container sits inside its row, points.
    struct Params {
        Engine::Vector2 DesignSize, BorderMax, BorderMin;
    };

    std::array<int, 2> maxColumnCount{1, 1}; // phone in portrait; landscape or tablet. Above 2 counts as 2.
    IGridDataSource* _dataSource = nullptr;
    std::optional<std::vector<IGridCell*>> _cells;
    IGridCell* _cellToSelect = nullptr;
    std::vector<CellsContainer> _cellsContainers;
    float height = 50; // points, one height unit
    float spaces = 0;  // points
    bool alignmentCenter = false;
    float _initialMinInset = 0, _initialMaxInset = 0;
    bool _needLayout = false;
    Engine::Vector2 _prevSize;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init(IGridDataSource* dataSource) override;
    void Select(IGridCell* cell) override;

    int ItemCount(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    float GetItemSpace(int section, int index) override;
    bool WillItemDestroy(Interface::Control*, int, int) override { return true; }
    void OnLayout() override;

    int ColumnCount();
    bool IsSingleColumn();
    float ButtonWidth();
    const std::vector<IGridCell*>& SortedCells();
    // Groups sorted cells into rows for k columns.
    static std::vector<CellsContainer> Group(const std::vector<IGridCell*>& sorted, int columns);
    static Params Placement(const CellsContainer& container, int index, bool singleColumn, float width, float unit,
                            float gap);
    InitialParams GetInitialParams(IGridCell* cell, bool scroll);

private:
    std::optional<int> ContainerOf(IGridCell* cell) const;
    void TileClicked(GridCellControl* tile);
    void SelectPending();
    Engine::Routine ReportLater(int row, IGridCell* cell, double wait);
    void UpdateMinInset();
    int orientationSubscription_ = -1;
};

} // namespace Morvane::Noctilo::Grid
