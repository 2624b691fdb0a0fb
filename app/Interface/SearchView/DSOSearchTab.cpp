/*
 * Splits the live deep-sky objects in one pass into those with a tomography model and the rest,
 * then adds a section for each group. Both lists keep the live order, and an object lands in
 * exactly one of them.
 */
#include "app/Interface/SearchView/DSOSearchTab.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "sky/Objects/DSO/IDSOInfoProvider.h"
#include "sky/Objects/IObjects.h"

#include <vector>

namespace Morvane::Noctilo {

bool DSOSearchTab::LoadImpl() {
    std::vector<std::shared_ptr<Sky::SkyObject>> volumes, others;
    auto* models = ServiceInitializer::Instance<Sky::IDSOInfoProvider>();
    if (Objects)
        for (auto& o : Objects->SkyObjects(Sky::SkyObjectType::DeepSpace)) {
            // Without a model provider, or without transform info for this id, the object falls
            // into the plain list.
            const auto info = models ? models->TransformInfo(o->id()) : std::nullopt;
            (info && info->infoType == Sky::InfoType::Tomography ? volumes : others).push_back(o);
        }
    // No public source gives a nebula's volume: the tomography heading shows only above objects that have one.
    if (!volumes.empty()) {
        auto tomography = AddSection(Localization::Localize("SEARCH_SECTION_DSO_TOMOGRAPHY"));
        for (auto& o : volumes) tomography->AddItem(Provider->GetOrCreateItem(o));
    }
    // Added even when no object is left for it, unlike the tomography section.
    auto plain = AddSection(Localization::Localize("SEARCH_SECTION_DSO"));
    for (auto& o : others) plain->AddItem(Provider->GetOrCreateItem(o));
    return true;
}

} // namespace Morvane::Noctilo
