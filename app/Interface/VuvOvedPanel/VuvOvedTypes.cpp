/*
 * Makes the panel's fonts and component types available before templates use them: one static call
 * extends the font catalogue's search list, then lets each component class register itself. It
 * keeps no state of its own, since the catalogue and the component registry hold the results.
 */
#include "app/Interface/VuvOvedPanel/VuvOvedTypes.h"

#include "app/Interface/VuvOvedPanel/VuvOvedAltAzmRaDecControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedAppearanceControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedAppearancesControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedList.h"
#include "app/Interface/VuvOvedPanel/VuvOvedListItem.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "app/Interface/VuvOvedPanel/VuvOvedSharing.h"
#include "app/Interface/VuvOvedPanel/VuvOvedSharingService.h"
#include "common/AssetLocations.h"
#include "platform/Text/FontCatalog.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Morvane::Noctilo::VuvOved {

void VuvOvedTypes::Register() {
    // The symbol font is drawn at build time among the generated resources; the
    // marks' texts name its family.
    const std::string fonts = AssetLocations::GeneratedResourcesPath() + "/Fonts";
    std::vector<std::string> folders = Engine::FontCatalog::searchFolders();
    // The list is a copy, so it is changed here and set back whole. The check keeps a repeated
    // call from adding the folder twice, and appending leaves the folders already listed ahead of
    // it.
    if (std::find(folders.begin(), folders.end(), fonts) == folders.end()) {
        folders.push_back(fonts);
        Engine::FontCatalog::SetSearchFolders(std::move(folders));
    }
    VuvOvedAltAzmRaDecControl::RegisterComponentType();
    VuvOvedAppearanceControl::RegisterComponentType();
    VuvOvedAppearancesControl::RegisterComponentType();
    VuvOvedControl::RegisterComponentType();
    VuvOvedSharing::RegisterComponentType();
    // Besides the type, this names layer 26 "Sharing" unless a layer already has that name.
    VuvOvedSharingService::RegisterComponentType();
    VuvOvedListItem::RegisterComponentType();
    VuvOvedList::RegisterComponentType();
    VuvOvedPanel::RegisterComponentType();
}

} // namespace Morvane::Noctilo::VuvOved
