#include "app/Interface/SearchView/DSOSearchTab.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "sky/Objects/Base/IObjects.h"
#include "sky/Objects/DSO/IDSOInfoProvider.h"

namespace Morvane::Noctilo {

bool DSOSearchTab::LoadImpl() {
    auto tomography = AddSection(Localization::Localize("SEARCH_SECTION_DSO_TOMOGRAPHY"));
    auto plain = AddSection(Localization::Localize("SEARCH_SECTION_DSO"));
    if (!Objects) return true;
    auto* models = ServiceInitializer::Instance<Sky::IDSOInfoProvider>();
    for (auto& o : Objects->SkyObjects(Sky::SkyObjectType::DeepSpace)) {
        const auto info = models ? models->TransformInfo(o->id()) : std::nullopt;
        const bool isTomography = info && info->infoType == Sky::InfoType::Tomography;
        (isTomography ? tomography : plain)->AddItem(Provider->GetOrCreateItem(o));
    }
    return true;
}

} // namespace Morvane::Noctilo
