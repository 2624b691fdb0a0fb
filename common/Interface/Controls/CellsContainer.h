#pragma once
#include <vector>

#include "common/Interface/Controls/IGrid.h"

namespace Morvane::Noctilo::Grid {

// One to three cells that share a row of a simple grid; big when any of them is.
class CellsContainer {
public:
    explicit CellsContainer(std::vector<IGridCell*> cells) : cells_(std::move(cells)) {
        for (auto* c : cells_)
            if (c && c->Type() == GridCellType::Big) type_ = GridCellType::Big;
    }
    const std::vector<IGridCell*>& Cells() const { return cells_; }
    GridCellType Type() const { return type_; }

private:
    std::vector<IGridCell*> cells_;
    GridCellType type_ = GridCellType::Small;
};

} // namespace Morvane::Noctilo::Grid
