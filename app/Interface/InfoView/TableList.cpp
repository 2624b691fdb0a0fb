/*
 * Shows a set of figures as table rows in two stages. UpdateTable or RefillTable copies the data,
 * localizes the labels, makes the rows still lacking and raises a flag; the next OnLayout fills
 * the rows and rebuilds the list. Label, value and row are matched by index throughout, so the
 * three sequences must stay in the same order. The item count follows the labels, which leaves
 * surplus rows from a longer table unused.
 */
#include "app/Interface/InfoView/TableList.h"

#include "app/Interface/InfoView/TableRow.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo::InfoView {

namespace {
constexpr const char* kLabelTable = "infotags";
} // namespace

void TableList::RegisterComponentType() {
    Engine::ComponentRegistry::Register<TableList>("Morvane.Noctilo.InfoView.TableList")
        .Inherit<Interface::ListControl>();
}

void TableList::OnEnableImplMorvane() {
    if (clippingPanel) clippingPanel->sceneObject()->SetActive(true);
}

void TableList::OnDisableImplMorvane() {
    ListControl::OnDisableImplMorvane();
    if (clippingPanel) clippingPanel->sceneObject()->SetActive(false);
}

void TableList::TakeData(const InfoFigureData& data) {
    _data = data;
    localizedKeys.clear();
    for (const auto& key : _data.Keys())
        localizedKeys.push_back(Localization::Localize(InfoFigureData::KeyTag(key), kLabelTable));
    // The pool of rows grows and does not shrink: after a table of 8, one of 5 leaves all 8 in
    // place, and one of 10 makes just 2 more. If the template fails, the rows made so far stay and
    // the next call tries again.
    if (tableRows.size() >= localizedKeys.size()) return;
    auto original = Engine::Template::Load(RowTemplatePath);
    if (!original) {
        Engine::Debug::LogError(std::string("TableList.UpdateTable: no row template ") + RowTemplatePath);
        return;
    }
    while (tableRows.size() < localizedKeys.size()) {
        Engine::SceneObject* node = Engine::Instantiate(original, sceneObject()->transform());
        auto* row = node ? node->GetComponent<TableRow>() : nullptr;
        if (!row) {
            Engine::Debug::LogError(std::string("TableList.UpdateTable: ") + RowTemplatePath + " holds no TableRow");
            if (node) Engine::Object::Destroy(node);
            return;
        }
        node->SetActive(false);
        tableRows.emplace_back(row);
    }
}

void TableList::UpdateTable(const InfoFigureData& data) {
    TakeData(data);
    needsReload = true;
}

void TableList::RefillTable(const InfoFigureData& data) {
    TakeData(data);
    needsRefill = true;
}

// The flag chooses whether a row gets its wrap width before or after its texts. A label without a
// matching value gets an empty value cell, and the loop ends at the shorter of rows and labels.
void TableList::FillRows(bool widthFirst) {
    for (std::size_t i = 0; i < tableRows.size() && i < localizedKeys.size(); ++i) {
        TableRow* row = tableRows[i].get();
        if (!row) continue;
        const std::string& value = i < _data.Values().size() ? _data.Values()[i] : std::string();
        if (widthFirst) row->SetExpectedWidth(size.x, ScreenWidth, BorderMin.x);
        row->SetTexts(localizedKeys[i], value);
        if (!widthFirst) row->SetExpectedWidth(size.x, ScreenWidth, BorderMin.x);
    }
}

void TableList::OnLayout() {
    // Comparing the squared change with a tiny threshold keeps float noise from counting as a new
    // size, which would send the reader back to the top.
    const Engine::Vector2 d = size - prevSize;
    if (d.x * d.x + d.y * d.y >= 1e-10f || needsReload) {
        prevSize = size;
        needsReload = false;
        FillRows(false);
        ResetContent();
        ScrollToPos(0, false, false);
    }
    // Tested separately from the reload, so a layout with both flags raised serves both.
    if (needsRefill) {
        needsRefill = false;
        FillRows(true);
        // Offsets are measured again from the rows' new heights and count; the
        // list keeps its place on the first row shown.
        SimpleResetContent();
    }
    ListControl::OnLayout();
}

int TableList::ItemCount(int) { return static_cast<int>(localizedKeys.size()); }

Interface::Control* TableList::CreateItem(int, int index) {
    // The item count comes from the labels, so an index can lie beyond the rows when the template
    // could not supply them all.
    if (index < 0 || static_cast<std::size_t>(index) >= tableRows.size()) return nullptr;
    TableRow* row = tableRows[static_cast<std::size_t>(index)].get();
    if (!row) return nullptr;
    // Index 0 takes the even colour and index 1 the odd one.
    row->Colorize(Interface::Styles::Instance().ColorByKey(index % 2 == 1 ? OddRowColorTag : EvenRowColorTag));
    return row;
}

// CreateItem hands out the same row again for the same index, so a row that scrolls away must
// survive.
bool TableList::WillItemDestroy(Interface::Control*, int, int) { return false; }

float TableList::GetItemSpace(int, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= tableRows.size()) return 0;
    TableRow* row = tableRows[static_cast<std::size_t>(index)].get();
    return row ? row->Height() : 0;
}

void TableList::OnItemClick(int, int) {
    if (OnItemClickAction) OnItemClickAction();
}

} // namespace Morvane::Noctilo::InfoView
