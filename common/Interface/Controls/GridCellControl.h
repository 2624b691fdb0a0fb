#pragma once
#include "common/Interface/Controls/Control.h"
#include "common/Interface/Controls/IGrid.h"

namespace Morvane::Noctilo::Grid {

// A tile of a grid: shows one cell. A tile may report its own click through
// ItemClick, which the grid sets.
class GridCellControl : public Interface::Control {
public:
    ItemClickHandler ItemClick;

    virtual IGridCell* Cell() const { return cell_; }
    virtual void Cell(IGridCell* value) { cell_ = value; }

private:
    IGridCell* cell_ = nullptr;
};

} // namespace Morvane::Noctilo::Grid
