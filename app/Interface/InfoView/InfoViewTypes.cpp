/*
 * Announces the information card's components to the engine in one call, leaving each class to
 * describe itself through its own static method.
 */
#include "app/Interface/InfoView/InfoViewTypes.h"

#include "app/Interface/InfoView/AtlasView/AtlasList.h"
#include "app/Interface/InfoView/AtlasView/AtlasView.h"
#include "app/Interface/InfoView/FiguresTableList.h"
#include "app/Interface/InfoView/InfoCaptions.h"
#include "app/Interface/InfoView/InfoLinksControl.h"
#include "app/Interface/InfoView/InfoQuizControl.h"
#include "app/Interface/InfoView/InfoView.h"
#include "app/Interface/InfoView/InteriorView.h"
#include "app/Interface/InfoView/MissionsView/MissionList.h"
#include "app/Interface/InfoView/MissionsView/MissionView.h"
#include "app/Interface/InfoView/SideBySideControl.h"
#include "app/Interface/InfoView/TableList.h"
#include "app/Interface/InfoView/TableRow.h"
#include "app/Interface/InfoView/TextList.h"

namespace Morvane::Noctilo::InfoView {

// Holds no names itself: a class passes its own name and base to the component registry, as
// InteriorView does with "Morvane.Noctilo.InfoView.InteriorView" and Interface::Control. A new
// card component therefore needs both its own RegisterComponentType and a line here; without the
// line, this call leaves it unregistered.
void InfoViewTypes::Register() {
    TableRow::RegisterComponentType();
    TableList::RegisterComponentType();
    FiguresTableList::RegisterComponentType();
    TextList::RegisterComponentType();
    AtlasList::RegisterComponentType();
    AtlasView::RegisterComponentType();
    MissionList::RegisterComponentType();
    MissionView::RegisterComponentType();
    SideBySideControl::RegisterComponentType();
    InfoCaptions::RegisterComponentType();
    InteriorView::RegisterComponentType();
    InfoLinksControl::RegisterComponentType();
    InfoQuizControl::RegisterComponentType();
    InfoView::RegisterComponentType();
}

} // namespace Morvane::Noctilo::InfoView
