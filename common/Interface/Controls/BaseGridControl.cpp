/*
 * Presents each list item as a row of buttons, one per column. The list asks for items by section
 * and index, and the overrides here spread each request over the columns, calling the per-cell
 * overloads a subclass supplies. Nodes nest as row, button, cell, and the lookups depend on that
 * nesting. Button widths are fixed when a row is made, so OnLayout drops the content and lays it
 * out again when the size changes.
 */
#include "common/Interface/Controls/BaseGridControl.h"

#include <algorithm>
#include <cmath>

#include "common/Interface/Controls/Button.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface {

float BaseGridControl::ButtonWidth(int section, float spaces) {
    int columns = ColumnCount(section);
    if (columns <= 0) return 0;
    // Gaps lie only between columns: 325 points with 3 columns and gaps of 10 leave 305, which
    // gives 101 each and 2 points unused at the end.
    return std::trunc((get_size(true).x - static_cast<float>(columns - 1) * spaces) / static_cast<float>(columns));
}

// The cell must not be null, and onClick must hold a function, since the click calls it without a
// test.
Button* BaseGridControl::WrapInButton(Control* cell, const std::string& name, std::function<void()> onClick,
                                      float forcedScale) {
    auto* node = Engine::SceneObject::Create(name, nullptr);
    auto* button = node->AddComponent<Button>();
    button->forcedScale = forcedScale;
    cell->sceneObject()->transform()->SetParent(node->transform(), false);
    button->MouseControl(true);
    button->OnButtonClick.Subscribe([click = std::move(onClick)](Button*) { click(); });
    return button;
}

Control* BaseGridControl::MakeRow(const std::string& name, const std::vector<Button*>& buttons, float forcedScale) {
    auto* node = Engine::SceneObject::Create(name, nullptr);
    node->SetActive(false);
    auto* row = node->AddComponent<Control>();
    row->forcedScale = forcedScale;
    row->Anchor = {BOTH_SIDE, MAX_SIDE};
    // The order of the buttons becomes the order of the children, which GetItem reads as the
    // column.
    for (auto* b : buttons) b->sceneObject()->transform()->SetParent(node->transform(), false);
    return row;
}

Control* BaseGridControl::CreateItem(int section, int index) {
    const int columns = ColumnCount(section);
    const float s = GetSpaces(section);
    const float w = ButtonWidth(section, s);
    std::vector<Button*> buttons;
    for (int c = 0; c < columns; ++c) {
        Control* cell = CreateItem(section, index, c);
        // The first missing cell ends the row, so a short last row has no holes and a child's
        // place still equals its column.
        if (!cell) break;
        auto* b = WrapInButton(
            cell, "Item_" + std::to_string(index) + "_" + std::to_string(c),
            [this, section, index, c] { OnItemClick(section, index, c); }, forcedScale);
        b->Anchor = {MIN_SIDE, BOTH_SIDE};
        b->DesignSize = {w, 0};
        // With a width of 100 and gaps of 10, the columns start at 0, 110 and 220.
        b->BorderMin = {static_cast<float>(c) * (w + s), s};
        buttons.push_back(b);
    }
    if (buttons.empty()) return nullptr;
    return MakeRow("Item_" + std::to_string(index), buttons, forcedScale);
}

float BaseGridControl::GetItemSpace(int section, int index) {
    // The row takes the largest space any of its cells asks for, and never less than 0.
    float best = 0;
    const int columns = ColumnCount(section);
    for (int c = 0; c < columns; ++c) best = std::max(best, GetItemSpace(section, index, c));
    return best;
}

bool BaseGridControl::WillItemDestroy(Control* ctrl, int section, int index) {
    (void)ctrl;
    const int columns = ColumnCount(section);
    bool all = true;
    // The call stands left of && so that every column's hook runs even after one has returned
    // false; the other way round, the rest would be skipped. In a short row the hook gets null for
    // the missing cells.
    for (int c = 0; c < columns; ++c) all = WillItemDestroy(GetItem(section, index, c), section, index, c) && all;
    return all;
}

Control* BaseGridControl::GetItem(int section, int row, int column) {
    Control* item = ListControl::GetItem(section, row);
    if (!item || column < 0) return nullptr;
    auto* node = item->sceneObject();
    if (column >= node->childCount()) return nullptr;
    auto* button = node->GetChild(column);
    if (button->childCount() == 0) return nullptr;
    // The cell is the button's first child, as WrapInButton places it.
    return button->GetChild(0)->GetComponent<Control>();
}

Engine::Vector2 BaseGridControl::GetAbsoluteBorder(int section, int row, int column) {
    Control* item = ListControl::GetItem(section, row);
    if (!item || column < 0 || column >= item->sceneObject()->childCount()) return {};
    auto* button = item->sceneObject()->GetChild(column)->GetComponent<Control>();
    return {button ? button->BorderMin.x : 0, item->BorderMax.y};
}

void BaseGridControl::Relayout() {
    Control* parent = get_parent();
    Layout(parent);
}

void BaseGridControl::OnLayout() {
    ListControl::OnLayout();
    Engine::Vector2 now = get_size(true);
    // The limit applies to the squared length, so changes under 0.00001 points count as none.
    if ((now - _previousSize).sqrMagnitude() < 1e-10f) return;
    // Stored before the new layout, so that if Layout leads back here, the nested call finds no
    // change and stops.
    _previousSize = now;
    ResetContent();
    Relayout();
    UpdateItemLayout();
}

} // namespace Morvane::Interface
