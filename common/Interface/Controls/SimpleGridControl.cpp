/*
 * Builds rows of tiles from a data source and reports which cell was chosen. OnLayout is the
 * centre: when the size changed or _needLayout is set, it sorts the cells, groups them into
 * _cellsContainers and has the base list start afresh; the list overrides then answer from those
 * containers. Clicks and selections made in code both end in ItemSelected, with a callback that
 * gives the tile's current placement. Cells are raw pointers from the data source and must stay
 * valid while the grid holds them.
 */
#include "common/Interface/Controls/SimpleGridControl.h"

#include <algorithm>

#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/BaseGridControl.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/GridCellControl.h"
#include "common/Interface/Orientation.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo::Grid {

using Engine::Vector2;
using Interface::Control;

void SimpleGridControl::Awake() {
    ListControl::Awake();
    // The handler only sets a flag, because the column count depends on orientation and must be
    // worked out again in OnLayout even if the size stays the same.
    if (Interface::Orientation::HasInstance())
        orientationSubscription_ =
            Interface::Orientation::Instance()->OrientationChanged.Subscribe([this] { _needLayout = true; });
}

void SimpleGridControl::OnDestroy() {
    // The handler captures this, so it has to be removed before the grid goes away.
    if (orientationSubscription_ >= 0 && Interface::Orientation::HasInstance())
        Interface::Orientation::Instance()->OrientationChanged.Unsubscribe(orientationSubscription_);
    orientationSubscription_ = -1;
}

void SimpleGridControl::Start() { SelectPending(); }

void SimpleGridControl::Init(IGridDataSource* dataSource) {
    _dataSource = dataSource;
    _needLayout = true;
}

void SimpleGridControl::Select(IGridCell* cell) {
    _cellToSelect = cell;
    SelectPending();
}

bool SimpleGridControl::IsSingleColumn() {
    // Only a limit of exactly 1 gives a single column; 2 and 5 both give two.
    int wanted = (Device::IsPortrait() && !Device::IsTablet()) ? maxColumnCount[0] : maxColumnCount[1];
    return std::min(wanted, 2) == 1;
}

int SimpleGridControl::ColumnCount() { return IsSingleColumn() ? 1 : 2; }

float SimpleGridControl::ButtonWidth() {
    float w = get_size(true).x;
    return IsSingleColumn() ? w : w / 2 - spaces;
}

const std::vector<IGridCell*>& SimpleGridControl::SortedCells() {
    // Cached until OnLayout resets it. The stable sort keeps the source's order within the big
    // cells and within the others.
    if (!_cells) {
        std::vector<IGridCell*> cells = _dataSource ? _dataSource->Cells() : std::vector<IGridCell*>{};
        std::stable_sort(cells.begin(), cells.end(), [](IGridCell* a, IGridCell* b) {
            return a->Type() == GridCellType::Big && b->Type() != GridCellType::Big;
        });
        _cells = std::move(cells);
    }
    return *_cells;
}

std::vector<CellsContainer> SimpleGridControl::Group(const std::vector<IGridCell*>& sorted, int columns) {
    // Tells when a row can take no more cells. With two columns, Big Big Big Small Small Small
    // becomes [Big, Big], [Big, Small, Small] and a last row [Small]. This relies on big cells
    // coming first: a group that began Small, Big would never be full and would swallow all the
    // cells after it.
    auto full = [columns](const std::vector<IGridCell*>& g) {
        if (columns == 1) return !g.empty();
        if (g.size() == 2) return g[0]->Type() == g[1]->Type();
        return g.size() == 3 && g[0]->Type() == GridCellType::Big && g[1]->Type() == GridCellType::Small &&
               g[2]->Type() == GridCellType::Small;
    };
    std::vector<CellsContainer> out;
    std::vector<IGridCell*> group;
    for (IGridCell* c : sorted) {
        group.push_back(c);
        if (full(group)) {
            out.emplace_back(std::move(group));
            // A moved-from vector has unspecified contents, so it is cleared before reuse.
            group.clear();
        }
    }
    if (!group.empty()) out.emplace_back(std::move(group));
    return out;
}

SimpleGridControl::Params SimpleGridControl::Placement(const CellsContainer& container, int index, bool singleColumn,
                                                       float w, float h, float s) {
    const auto& cells = container.Cells();
    if (index < 0 || index >= static_cast<int>(cells.size())) return {};
    // The gap is taken from the tile's own height. With h = 50 and s = 4 a big tile is 96 tall and
    // a small one 46; the second small tile starts at 50 and ends at 96, level with the big one.
    float hi = cells[static_cast<size_t>(index)]->Type() == GridCellType::Big ? 2 * h : h;
    Params p{{w, hi - s}, {}, {}};
    if (singleColumn || cells.size() == 1) return p;
    if (index >= 1) p.BorderMin = {w + s, 0};
    if (cells.size() == 3 && index == 2) p.BorderMax = {0, h};
    return p;
}

int SimpleGridControl::ItemCount(int) { return static_cast<int>(_cellsContainers.size()); }

float SimpleGridControl::GetItemSpace(int, int index) {
    return _cellsContainers[static_cast<size_t>(index)].Type() == GridCellType::Big ? height * 2 : height;
}

Control* SimpleGridControl::CreateItem(int, int j) {
    const CellsContainer& container = _cellsContainers[static_cast<size_t>(j)];
    const bool single = IsSingleColumn();
    const float w = ButtonWidth();
    std::vector<Interface::Button*> buttons;
    for (size_t i = 0; i < container.Cells().size(); ++i) {
        IGridCell* cell = container.Cells()[i];
        auto* tile =
            _dataSource ? Utils::CreateComponent<GridCellControl>(_dataSource->CellTemplatePath(cell)) : nullptr;
        // Without a data source or a usable template the row ends here, keeping the tiles made so
        // far; a row with none becomes null below.
        if (!tile) break;
        tile->Cell(cell);
        tile->sceneObject()->transform()->SetParent(transform(), true);
        tile->ItemClick = [this, tile] { TileClicked(tile); };
        auto* b = Interface::BaseGridControl::WrapInButton(
            tile, "Item_" + std::to_string(j) + "_" + std::to_string(i), [this, tile] { TileClicked(tile); },
            forcedScale);
        // Anchored left and top, so BorderMin.x and BorderMax.y from Placement act as the column
        // and row offsets.
        b->Anchor = {MIN_SIDE, MAX_SIDE};
        Params p = Placement(container, static_cast<int>(i), single, w, height, spaces);
        b->DesignSize = p.DesignSize;
        b->BorderMax = p.BorderMax;
        b->BorderMin = p.BorderMin;
        buttons.push_back(b);
    }
    if (buttons.empty()) return nullptr;
    return Interface::BaseGridControl::MakeRow("Item_" + std::to_string(j), buttons, forcedScale);
}

void SimpleGridControl::TileClicked(GridCellControl* tile) {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    StopScrolling();
    IGridCell* cell = tile->Cell();
    // The callback captures the cell and not the tile, since rows may be destroyed when they leave
    // the view. It works the placement out anew on each call and must not outlive the grid.
    ItemSelected.Raise(cell, tile, [this, cell](bool scroll) { return GetInitialParams(cell, scroll); });
}

std::optional<int> SimpleGridControl::ContainerOf(IGridCell* cell) const {
    for (size_t j = 0; j < _cellsContainers.size(); ++j) {
        const auto& cells = _cellsContainers[j].Cells();
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) return static_cast<int>(j);
    }
    return std::nullopt;
}

InitialParams SimpleGridControl::GetInitialParams(IGridCell* cell, bool scroll) {
    auto j = ContainerOf(cell);
    if (!j) return {};
    // Scrolling comes first, because the row's offset read below depends on the scroll position.
    if (scroll) ScrollToItem(0, *j, false);
    const CellsContainer& container = _cellsContainers[static_cast<size_t>(*j)];
    const auto& cells = container.Cells();
    int i = static_cast<int>(std::find(cells.begin(), cells.end(), cell) - cells.begin());
    Params p = Placement(container, i, IsSingleColumn(), ButtonWidth(), height, spaces);
    Control* row = ListControl::GetItem(0, *j);
    // A row that does not exist at the moment counts as offset 0.
    return {p.DesignSize, p.BorderMax + Vector2(0, row ? row->BorderMax.y : 0), p.BorderMin};
}

void SimpleGridControl::SelectPending() {
    if (!_cellToSelect) return;
    auto j = ContainerOf(_cellToSelect);
    if (!j) return;
    ScrollToItem(0, *j, true);
    double wait = std::abs(scrollSpeed) >= 1e-5f ? 1.0 : 0.0;
    IGridCell* cell = _cellToSelect;
    // Cleared before the routine starts, so a layout during the wait does not report the same
    // selection again.
    _cellToSelect = nullptr;
    StartRoutine(ReportLater(*j, cell, wait));
}

// Waits, then looks for the cell's tile as the first child of each button in the row. The row
// number dates from before the wait, so the cell is compared again; if the row is gone or holds
// other cells, nothing is raised.
Engine::Routine SimpleGridControl::ReportLater(int row, IGridCell* cell, double wait) {
    co_await Engine::WaitForSeconds(wait);
    Control* item = ListControl::GetItem(0, row);
    if (!item) co_return;
    auto* node = item->sceneObject();
    for (int b = 0; b < node->childCount(); ++b) {
        auto* button = node->GetChild(b);
        if (button->childCount() == 0) continue;
        auto* tile = button->GetChild(0)->GetComponent<GridCellControl>();
        if (!tile || tile->Cell() != cell) continue;
        if (ItemSelected.HasListeners())
            ItemSelected.Raise(cell, tile, [this, cell](bool scroll) { return GetInitialParams(cell, scroll); });
        co_return;
    }
}

void SimpleGridControl::UpdateMinInset() {
    const float ownHeight = get_size(true).y;
    // Short content is centred outside portrait: a height of 400 with 300 of content gives an
    // inset of 50. It reads totalSpace, so OnLayout calls it after CalculateOffsets.
    if (alignmentCenter && !Device::IsPortrait() && ownHeight > totalSpace && totalSpace > 0)
        minInset = WholePixel((ownHeight - totalSpace) / 2);
    else minInset = _initialMinInset;
}

void SimpleGridControl::OnLayout() {
    Vector2 now = get_size(true);
    if (!_needLayout && (now - _prevSize).sqrMagnitude() < 1e-10f) {
        ListControl::OnLayout();
        return;
    }
    _prevSize = now;
    // Cleared before the work, so a request made by a LayoutUpdated listener survives until the
    // next layout.
    _needLayout = false;
    _cells.reset();
    // Regrouped before the base list recalculates, because ItemCount and GetItemSpace answer from
    // these containers.
    _cellsContainers = Group(SortedCells(), ColumnCount());
    ResetContent();
    CalculateOffsets();
    UpdateMinInset();
    SelectPending();
    // The inset is in pixels and the list in points: 68 px at scale 2 adds 34 below the last row.
    maxInset = _initialMaxInset + SafeZones::GetInterfaceSafeZoneInsets().bottom / PixelScale();
    ListControl::OnLayout();
    LayoutUpdated.Raise();
}

} // namespace Morvane::Noctilo::Grid
