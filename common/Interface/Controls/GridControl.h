#pragma once
#include <array>
#include <optional>
#include <tuple>

#include "common/Interface/Controls/BaseGridControl.h"
#include "common/Interface/Controls/IGrid.h"

namespace Morvane::Noctilo::Grid {

// A grid of equal rows fed by a data source of cells, with a column count per
// orientation. A selection of a cell no slot holds stays pending until one
// does. Main thread only.
class GridControl : public Interface::BaseGridControl, public IGrid {
public:
    std::array<int, 2> maxColumnCount{1, 1}; // portrait, landscape
    float height = 50;                       // points
    float spaces = 0;                        // points
    bool alignmentCenter = false;
    float _initialMinInset = 0, _initialMaxInset = 0;
    IGridDataSource* _dataSource = nullptr;
    IGridCell* _forceSelected = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;

    void Init(IGridDataSource* dataSource) override { _dataSource = dataSource; }
    void Select(IGridCell* cell) override;

    int RowCount(int section) override;
    int ColumnCount(int section) override;
    Interface::Control* CreateItem(int section, int row, int column) override;
    float GetItemSpace(int section, int row, int column) override;
    float GetSpaces(int section) override;
    void OnItemClick(int section, int row, int column) override;
    void UpdateItemLayout() override { LayoutUpdated.Raise(); }
    void OnLayout() override;
    using BaseGridControl::CreateItem;
    using BaseGridControl::GetItemSpace;
    using BaseGridControl::OnItemClick;

    InitialParams GetInitialParams(IGridCell* cell, bool scroll);

private:
    using Slot = std::tuple<int, int, int>;
    std::vector<IGridCell*> Cells() const;
    // The first slot holding the cell, by identity.
    std::optional<Slot> FindSlot(IGridCell* cell);
    void CheckSelection();
    void UpdateMaxInset();
    void Raise(IGridCell* cell, Interface::Control* tile);
    int orientationSubscription_ = -1;
    bool checking_ = false; // the check lays the grid out, whose layout may check again
};

} // namespace Morvane::Noctilo::Grid
