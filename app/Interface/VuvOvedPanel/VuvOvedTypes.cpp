#include "app/Interface/VuvOvedPanel/VuvOvedTypes.h"

#include "app/Interface/VuvOvedPanel/VuvOvedAltAzmRaDecControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedAppearanceControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedAppearancesControl.h"

namespace Morvane::Noctilo::VuvOved {

void VuvOvedTypes::Register() {
    VuvOvedAltAzmRaDecControl::RegisterComponentType();
    VuvOvedAppearanceControl::RegisterComponentType();
    VuvOvedAppearancesControl::RegisterComponentType();
}

} // namespace Morvane::Noctilo::VuvOved
