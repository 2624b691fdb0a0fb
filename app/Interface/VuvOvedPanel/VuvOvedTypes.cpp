#include "app/Interface/VuvOvedPanel/VuvOvedTypes.h"

#include "app/Interface/VuvOvedPanel/VuvOvedAltAzmRaDecControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedAppearanceControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedAppearancesControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedList.h"
#include "app/Interface/VuvOvedPanel/VuvOvedListItem.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"

namespace Morvane::Noctilo::VuvOved {

void VuvOvedTypes::Register() {
    VuvOvedAltAzmRaDecControl::RegisterComponentType();
    VuvOvedAppearanceControl::RegisterComponentType();
    VuvOvedAppearancesControl::RegisterComponentType();
    VuvOvedControl::RegisterComponentType();
    VuvOvedListItem::RegisterComponentType();
    VuvOvedList::RegisterComponentType();
    VuvOvedPanel::RegisterComponentType();
}

} // namespace Morvane::Noctilo::VuvOved
