/*
 * Builds a fixed table as a tree of nodes: rows under the grid, cells under their row, and border
 * lines under a node of their own. Init computes the offset table and creates the cells, so it
 * must run before the lookups and AddBorder, which index those arrays without a range check.
 */
#include "common/Interface/Controls/Grid.h"

#include "common/Utils.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface {

using Engine::Vector2;

// Falls back to a bare node when there is no template or it yields no Control. Anchoring both axes
// to the minimum side makes BorderMin the distance from that corner, which cells and borders rely
// on.
Control* Grid::CreateControl(const std::shared_ptr<const Engine::Template>& original, const std::string& name,
                             Engine::SceneObject* parent) {
    Control* c = original ? Utils::CreateComponent<Control>(original) : nullptr;
    if (!c) {
        auto* node = Engine::SceneObject::Create(name, nullptr);
        c = node->AddComponent<Control>();
    }
    c->sceneObject()->SetName(name);
    c->sceneObject()->transform()->SetParent(parent->transform(), true);
    c->forcedScale = forcedScale;
    c->Anchor = {MIN_SIDE, MIN_SIDE};
    return c;
}

void Grid::Init(const std::vector<float>& heights, const std::vector<float>& widths) {
    _heights = heights;
    _widths = widths;
    const size_t rows = heights.size(), columns = widths.size();
    // One extra row and column hold the far edges. Heights {40, 60} and widths {100, 50} put cell
    // 1, 1 at {100, 40}, and the last entry, {150, 100}, becomes the size of the table.
    _offsets.assign(rows + 1, std::vector<Vector2>(columns + 1));
    float y = 0;
    for (size_t i = 0; i <= rows; ++i) {
        float x = 0;
        for (size_t j = 0; j <= columns; ++j) {
            _offsets[i][j] = {x, y};
            if (j < columns) x += widths[j];
        }
        if (i < rows) y += heights[i];
    }
    DesignSize = _offsets[rows][columns];
    _rows.clear();
    _cells.assign(rows, std::vector<Control*>(columns, nullptr));
    for (size_t i = 0; i < rows; ++i) {
        Control* row = CreateControl(nullptr, "Row " + std::to_string(i), sceneObject());
        _rows.push_back(row);
        for (size_t j = 0; j < columns; ++j) {
            Control* cell =
                CreateControl(nullptr, "Cell " + std::to_string(i) + ", " + std::to_string(j), row->sceneObject());
            cell->DesignSize = {widths[j], heights[i]};
            // The offset is counted from the grid's corner, not the row's; the row is given no
            // border of its own here.
            cell->BorderMin = _offsets[i][j];
            _cells[i][j] = cell;
        }
    }
    _borders = CreateControl(nullptr, "Borders", sceneObject())->sceneObject();
}

Vector2 Grid::GetCellSize(int row, int column) const {
    return {_widths[static_cast<size_t>(column)], _heights[static_cast<size_t>(row)]};
}

Vector2 Grid::GetCellOffset(int row, int column) const {
    return _offsets[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

Control* Grid::Get(int row, int column) const {
    auto* node = _cells[static_cast<size_t>(row)][static_cast<size_t>(column)]->sceneObject();
    for (int i = 0; i < node->childCount(); ++i)
        if (auto* c = node->GetChild(i)->GetComponent<Control>()) return c;
    return nullptr;
}

// Only changes the parent: a control already in the cell stays there.
void Grid::Set(int row, int column, Control* control) {
    if (!control) return;
    control->sceneObject()->transform()->SetParent(
        _cells[static_cast<size_t>(row)][static_cast<size_t>(column)]->transform(), true);
}

Control* Grid::AddBorder(int row, int column, bool horizontal, int span) {
    Vector2 at = GetCellOffset(row, column);
    const float o = _borderOffset;
    // The line is cut by the offset at both ends: columns of 100 and 50 with an offset of 5 give a
    // length of 140. A horizontal line may use row NumRows, the outer edge, since only widths are
    // summed.
    float length = -2 * o;
    for (int k = 0; k < span; ++k)
        length += horizontal ? _widths[static_cast<size_t>(column + k)] : _heights[static_cast<size_t>(row + k)];
    Control* line =
        CreateControl(_borderTemplate, "Border " + std::to_string(row) + ", " + std::to_string(column), _borders);
    line->DesignSize = horizontal ? Vector2(length, 1) : Vector2(1, length);
    line->BorderMin = horizontal ? Vector2(at.x + o, at.y) : Vector2(at.x, at.y + o);
    return line;
}

} // namespace Morvane::Interface
