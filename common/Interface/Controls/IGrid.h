#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/Utils/Event.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Noctilo::Grid {

enum class GridCellType : int32_t { Small = 0, Big = 1 };

// One tile's data. Grids compare cells by identity; the data source owns them.
class IGridCell {
public:
    virtual ~IGridCell() = default;
    virtual GridCellType Type() const = 0;
};

class IGridDataSource {
public:
    virtual ~IGridDataSource() = default;
    // Resource path of the tile template for a cell.
    virtual std::string CellTemplatePath(IGridCell* cell) = 0;
    // The cells in data order.
    virtual std::vector<IGridCell*> Cells() = 0;
};

// Where a tile sits inside the list content, points: its size, its distance
// from the top of the content and from the left edge.
struct InitialParams {
    Engine::Vector2 DesignSize;
    Engine::Vector2 BorderMax;
    Engine::Vector2 BorderMin;
};

class GridCellControl;
// With the flag, the grid first scrolls the tile into view.
using InitialParamHandler = std::function<InitialParams(bool scroll)>;
using ItemSelectedEventHandler = Event<IGridCell*, GridCellControl*, InitialParamHandler>;
using LayoutUpdatedEventHandler = Event<>;
using ItemClickHandler = std::function<void()>;

// A grid of tiles fed by a data source, with selection by cell.
class IGrid {
public:
    virtual ~IGrid() = default;
    ItemSelectedEventHandler ItemSelected;
    LayoutUpdatedEventHandler LayoutUpdated;
    virtual void Init(IGridDataSource* dataSource) = 0;
    virtual void Select(IGridCell* cell) = 0;
};

} // namespace Morvane::Noctilo::Grid
