#include "app/Interface/InfoView/InfoViewTypes.h"

#include "app/Interface/InfoView/FiguresTableList.h"
#include "app/Interface/InfoView/InfoView.h"
#include "app/Interface/InfoView/TableList.h"
#include "app/Interface/InfoView/TableRow.h"
#include "app/Interface/InfoView/TextList.h"

namespace Morvane::Noctilo::InfoView {

void InfoViewTypes::Register() {
    TableRow::RegisterComponentType();
    TableList::RegisterComponentType();
    FiguresTableList::RegisterComponentType();
    TextList::RegisterComponentType();
    InfoView::RegisterComponentType();
}

} // namespace Morvane::Noctilo::InfoView
