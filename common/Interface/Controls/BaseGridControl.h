#pragma once
#include <string>
#include <vector>

#include "common/Interface/Controls/ListControl.h"

namespace Morvane::Interface {

class Button;

// A list whose items are rows of equally wide buttons, one per column, each
// wrapping a cell control a subclass makes. Rows are rebuilt when the grid's
// size changes, since the button width follows it. Main thread only.
class BaseGridControl : public ListControl {
public:
    Engine::Vector2 _previousSize; // points

    virtual int RowCount(int section) {
        (void)section;
        return 0;
    }
    virtual int ColumnCount(int section) {
        (void)section;
        return 0;
    }
    virtual Control* CreateItem(int section, int row, int column) {
        (void)section, (void)row, (void)column;
        return nullptr;
    }
    virtual bool WillItemDestroy(Control* control, int section, int row, int column) {
        (void)control, (void)section, (void)row, (void)column;
        return true;
    }
    virtual float GetItemSpace(int section, int row, int column) {
        (void)section, (void)row, (void)column;
        return 0;
    }
    virtual float GetSpaces(int section) {
        (void)section;
        return 0;
    }
    virtual void OnItemClick(int section, int row, int column) { (void)section, (void)row, (void)column; }
    // The cell control in a slot, or none.
    virtual Control* GetItem(int section, int row, int column);
    // (the slot button's BorderMin.x, the row's BorderMax.y), points.
    virtual Engine::Vector2 GetAbsoluteBorder(int section, int row, int column);
    virtual void UpdateItemLayout() {}

    int ItemCount(int section) override { return RowCount(section); }
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control* ctrl, int section, int index) override;
    float GetItemSpace(int section, int index) override;
    void OnLayout() override;
    using ListControl::GetItem;
    using ListControl::OnItemClick;

    int Index(int section, int row, int column) { return column + row * ColumnCount(section); }
    // Width of one column in points, whole.
    virtual float ButtonWidth(int section, float spaces);

    // A new button node `name` holding the cell (its local placement kept), taking touches; clicks go to `onClick`.
    static Button* WrapInButton(Control* cell, const std::string& name, std::function<void()> onClick,
                                float forcedScale);
    // A new inactive row node `name` (x across the list, y placed by the list) holding the buttons.
    static Control* MakeRow(const std::string& name, const std::vector<Button*>& buttons, float forcedScale);

protected:
    // The grid laid out again against its parent.
    void Relayout();
};

} // namespace Morvane::Interface
