/*
 * Maps the flat cell list of a data source onto the sections, rows and columns that
 * BaseGridControl asks for, and makes the tiles. Select keeps a cell in _forceSelected until
 * CheckSelection can scroll to it and find its tile; that path and a click both end in Raise. The
 * insets are worked out from the values saved in Awake, which must therefore run before enabling
 * and layout.
 */
#include "common/Interface/Controls/GridControl.h"

#include <cmath>

#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/GridCellControl.h"
#include "common/Interface/Orientation.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo::Grid {

namespace {

void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

} // namespace

void GridControl::Awake() {
    BaseGridControl::Awake();
    // UpdateMaxInset and OnLayout start from these saved values; adding to the current inset
    // instead would make it grow with every orientation change.
    _initialMinInset = minInset;
    _initialMaxInset = maxInset;
}

// Gives a Select made before the tiles could be found another try.
void GridControl::Start() { CheckSelection(); }

void GridControl::UpdateMaxInset() {
    maxInset = _initialMaxInset + SafeZones::GetInterfaceSafeZoneInsets().bottom / PixelScale();
}

void GridControl::OnEnableImplMorvane() {
    BaseGridControl::OnEnableImplMorvane();
    UpdateMaxInset();
    if (Interface::Orientation::HasInstance())
        orientationSubscription_ =
            Interface::Orientation::Instance()->OrientationChanged.Subscribe([this] { UpdateMaxInset(); });
}

void GridControl::OnDisableImplMorvane() {
    BaseGridControl::OnDisableImplMorvane();
    // The handler captures this, so it must not outlive the enabled state; -1 marks that no
    // subscription is held.
    if (orientationSubscription_ >= 0 && Interface::Orientation::HasInstance())
        Interface::Orientation::Instance()->OrientationChanged.Unsubscribe(orientationSubscription_);
    orientationSubscription_ = -1;
}

std::vector<IGridCell*> GridControl::Cells() const {
    return _dataSource ? _dataSource->Cells() : std::vector<IGridCell*>{};
}

int GridControl::ColumnCount(int) { return Device::IsPortrait() ? maxColumnCount[0] : maxColumnCount[1]; }

int GridControl::RowCount(int section) {
    const int columns = ColumnCount(section);
    if (!_dataSource || columns <= 0) return 0;
    const int n = static_cast<int>(Cells().size());
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows. Those 9 slots outnumber the cells
    // by 2, and CreateItem returns null for a slot without one.
    return (n + columns - 1) / columns;
}

Interface::Control* GridControl::CreateItem(int section, int row, int column) {
    auto cells = Cells();
    const int i = Index(section, row, column);
    // Also covers a missing data source: Cells is then empty, and the dereference below is not
    // reached.
    if (i < 0 || i >= static_cast<int>(cells.size())) return nullptr;
    IGridCell* cell = cells[static_cast<size_t>(i)];
    auto* tile = Utils::CreateComponent<GridCellControl>(_dataSource->CellTemplatePath(cell));
    if (!tile) return nullptr;
    tile->Cell(cell);
    tile->sceneObject()->transform()->SetParent(transform(), true);
    return tile;
}

float GridControl::GetItemSpace(int, int, int) { return height; }

float GridControl::GetSpaces(int) { return spaces; }

std::optional<GridControl::Slot> GridControl::FindSlot(IGridCell* cell) {
    auto cells = Cells();
    const int sections = SectionCount();
    for (int s = 0; s < sections; ++s) {
        const int rows = RowCount(s), columns = ColumnCount(s);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Asks Index slot by slot instead of inverting it, so the result agrees with
                // CreateItem and OnItemClick.
                const int i = Index(s, r, c);
                if (i < static_cast<int>(cells.size()) && cells[static_cast<size_t>(i)] == cell) return Slot{s, r, c};
            }
    }
    return std::nullopt;
}

void GridControl::Raise(IGridCell* cell, Interface::Control* tile) {
    if (!ItemSelected.HasListeners()) return;
    // The callback keeps the cell, not its slot, so a later call finds the cell wherever it is by
    // then.
    ItemSelected.Raise(cell, dynamic_cast<GridCellControl*>(tile),
                       [this, cell](bool scroll) { return GetInitialParams(cell, scroll); });
}

void GridControl::OnItemClick(int section, int row, int column) {
    PlayClick();
    StopScrolling();
    auto cells = Cells();
    const int i = Index(section, row, column);
    if (i < 0 || i >= static_cast<int>(cells.size())) return;
    Raise(cells[static_cast<size_t>(i)], GetItem(section, row, column));
}

void GridControl::Select(IGridCell* cell) {
    _forceSelected = cell;
    CheckSelection();
}

// A cell that no slot holds is not reported as the first tile: it stays
// pending until the content holds it.
void GridControl::CheckSelection() {
    // Relayout below can reach OnLayout, which calls back here; the flag stops that recursion, and
    // Done clears it on every return.
    if (!_forceSelected || checking_) return;
    checking_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{checking_};
    auto slot = FindSlot(_forceSelected);
    if (!slot) return;
    auto [s, r, c] = *slot;
    // Scrolling and layout come first so that GetItem can find a tile for a slot that was out of
    // view. If there is still none, the selection stays pending.
    ScrollToItem(s, r, false);
    Relayout();
    Interface::Control* tile = GetItem(s, r, c);
    if (!tile) return;
    IGridCell* cell = _forceSelected;
    // Cleared before the listeners run, so that a Select made by one of them is not wiped. That
    // new cell waits for a later check, since checking_ is still set.
    _forceSelected = nullptr;
    Raise(cell, tile);
}

InitialParams GridControl::GetInitialParams(IGridCell* cell, bool scroll) {
    auto slot = FindSlot(cell);
    if (!slot) return {};
    auto [s, r, c] = *slot;
    if (scroll) {
        ScrollToItem(s, r, false);
        Relayout();
    }
    auto* tile = dynamic_cast<GridCellControl*>(GetItem(s, r, c));
    // A tile showing another cell would give a wrong size and place, so the result is left empty.
    if (!tile || tile->Cell() != cell) return {};
    Engine::Vector2 border = GetAbsoluteBorder(s, r, c);
    return {tile->get_size(true), {0, border.y}, {border.x, 0}};
}

void GridControl::OnLayout() {
    BaseGridControl::OnLayout();
    const float ownHeight = get_size(true).y;
    if (alignmentCenter && !Device::IsPortrait() && ownHeight > totalSpace) {
        // Half the free space becomes the inset: a height of 600 with 400 of content gives 100.
        // The base layout has to run first, as totalSpace is read after it.
        minInset = WholePixel((ownHeight - totalSpace) / 2);
        CheckSelection();
    } else {
        // Without this the centred inset would survive a turn to portrait or content that outgrows
        // the view.
        minInset = _initialMinInset;
    }
}

} // namespace Morvane::Noctilo::Grid
