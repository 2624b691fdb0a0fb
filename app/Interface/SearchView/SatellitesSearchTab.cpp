/*
 * Builds the satellites tab from the categories the loader holds at that moment. LoadImpl lays out
 * a main section, then a section for each category with a group row per subcategory, each with a
 * child tab of its own. The two loader events reset a loaded tab so that it is built anew.
 */
#include "app/Interface/SearchView/SatellitesSearchTab.h"

#include "app/Interface/SearchView/GroupSearchItem.h"
#include "app/Interface/SearchView/SatellitesCategorySearchTab.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "platform/Text/Utf16.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"
#include "sky/Objects/Satellites/Satellite.h"

#include <algorithm>

namespace Morvane::Noctilo {

SatellitesSearchTab::SatellitesSearchTab(NoctiloSearchProvider* provider)
    : NoctiloSearchTab(provider, "SATELLITES", true), loader_(Objects ? Objects->SatellitesLoader() : nullptr) {
    if (!loader_) return;
    categoriesListener_ = loader_->CategoriesUpdated.Listen([this](const auto&) {
        // A tab that has not loaded yet has nothing outdated to reset, as LoadImpl will read the
        // current categories.
        if (HasLoaded()) Reset();
    });
    categoryListener_ = loader_->CategoryUpdated.Listen([this](const auto& category) {
        // Other categories are left to their own child tabs, so one more page there does not
        // rebuild this whole tab.
        if (category && category->Identifier == MainCategoryId && HasLoaded()) Reset();
    });
}

SatellitesSearchTab::~SatellitesSearchTab() = default;

bool SatellitesSearchTab::LoadImpl() {
    auto main = AddSection(Localization::Localize("Main Satellites", "name"));
    if (!loader_) return true;
    if (auto category = loader_->Category(MainCategoryId)) {
        auto satellites = category->Satellites();
        // Sorts a copy, so the category keeps its own order. Ids 5, 9 and 7 come out as 9, 7, 5,
        // and equal ids stay as they were.
        std::stable_sort(satellites.begin(), satellites.end(),
                         [](const auto& a, const auto& b) { return a->id() > b->id(); });
        AddItems(*main, satellites);
    }
    for (const auto& category : loader_->Categories()) {
        if (!category) continue;
        auto section = AddSection(category->Name.value_or(std::string()));
        for (const auto& sub : category->SubCategories) {
            if (!sub) continue;
            auto group = std::make_shared<GroupSearchItem>(Sky::SkyObjectType::Satellite,
                                                           Engine::Utf16::FromUtf8(sub->Name.value_or(sub->Identifier)),
                                                           true, false);
            Provider->AddToSearchableItems(group);
            section->AddItem(group);
            // The child tab gets its sections here, but its satellites are not requested until its
            // own LoadImpl runs.
            group->AddChildren(std::make_shared<SatellitesCategorySearchTab>(
                                   Provider, Engine::Utf16::ToUtf8(group->displayName()), sub),
                               this);
        }
    }
    return true;
}

} // namespace Morvane::Noctilo
