#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Controls/Control.h"

namespace Engine {
class Template;
}

namespace Morvane::Interface {

// A row node of a Grid; nothing of its own.
class GridRow : public Control {};

// A fixed table: row heights and column widths in points, one cell control
// per slot placed from the grid's left and bottom edges, optional border lines.
class Grid : public Control {
public:
    std::vector<Control*> _rows;
    std::vector<std::vector<Control*>> _cells;
    Engine::SceneObject* _borders = nullptr;
    std::vector<float> _heights, _widths;
    std::vector<std::vector<Engine::Vector2>> _offsets; // (rows + 1) x (columns + 1), points
    std::shared_ptr<const Engine::Template> _borderTemplate;
    float _borderOffset = 0; // points

    void Init(const std::vector<float>& heights, const std::vector<float>& widths);
    int NumRows() const { return static_cast<int>(_heights.size()); }
    int NumColumns() const { return static_cast<int>(_widths.size()); }
    Engine::Vector2 GetCellSize(int row, int column) const;
    Engine::Vector2 GetCellOffset(int row, int column) const;
    // The cell's first child control, or none.
    Control* Get(int row, int column) const;
    // Moves the control under the cell; none is ignored.
    void Set(int row, int column, Control* control);
    // A line along `span` columns (horizontal) or rows from the cell's corner.
    Control* AddBorder(int row, int column, bool horizontal, int span);
    float BorderOffset() const { return _borderOffset; }
    void BorderOffset(float value) { _borderOffset = value; }

private:
    Control* CreateControl(const std::shared_ptr<const Engine::Template>& original, const std::string& name,
                           Engine::SceneObject* parent);
};

} // namespace Morvane::Interface
