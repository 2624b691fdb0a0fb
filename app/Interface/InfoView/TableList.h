#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Interface/InfoView/InfoFigureData.h"
#include "common/Interface/Controls/ListControl.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Noctilo::InfoView {

class TableRow;

// The figures of one object as a scrolling two-column table, one row per
// figure. Rows are made once from their template and kept for the list's life.
class TableList : public Interface::ListControl {
public:
    static constexpr const char* RowTemplatePath = "Templates/Interface/Info/TableRow";
    static constexpr const char* OddRowColorTag = "tableInfoOddRowColor";
    static constexpr const char* EvenRowColorTag = "tableInfoEvenRowColor";

    InfoFigureData _data;
    bool needsReload = false;
    bool needsRefill = false;
    std::vector<std::string> localizedKeys;
    std::vector<Engine::Ref<TableRow>> tableRows;
    Engine::Vector2 prevSize;
    std::function<void()> OnItemClickAction;
    // Reference width of the column split; the info view sets it on each layout.
    float ScreenWidth = 0;

    static void RegisterComponentType();

    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;
    void OnLayout() override;
    int ItemCount(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Interface::Control* ctrl, int section, int index) override;
    float GetItemSpace(int section, int index) override;
    void OnItemClick(int section, int index) override;

    // New data: the next layout fills every row and scrolls to the top.
    void UpdateTable(const InfoFigureData& data);
    // Fresh values of the same object: the next layout refills the rows and keeps the scroll.
    void RefillTable(const InfoFigureData& data);

private:
    void TakeData(const InfoFigureData& data);
    void FillRows(bool widthFirst);
};

} // namespace Morvane::Noctilo::InfoView
