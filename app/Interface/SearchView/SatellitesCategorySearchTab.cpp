/*
 * Shows the satellites of one category and a row for loading more. LoadImpl fills the tab from
 * what the category already holds, or asks the loader when it is empty. The loader's
 * CategoryUpdated event then brings in new satellites through Fill.
 */
#include "app/Interface/SearchView/SatellitesCategorySearchTab.h"

#include "common/Localization/Localization.h"
#include "platform/Text/Utf16.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Satellites/Category.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"
#include "sky/Objects/Satellites/Satellite.h"

namespace Morvane::Noctilo {

SatellitesCategorySearchTab::SatellitesCategorySearchTab(NoctiloSearchProvider* provider, std::string title,
                                                         std::shared_ptr<Sky::Satellites::Category> category)
    : NoctiloSearchTab(provider, std::move(title), false), loader_(Objects ? Objects->SatellitesLoader() : nullptr),
      category_(std::move(category)) {
    mainSection_ = AddSection();
    loadMoreSection_ = AddSection();
    auto more =
        Provider->CreateFakeSearchItem(Engine::Utf16::FromUtf8(LOAD_MORE_ITEMS),
                                       Engine::Utf16::FromUtf8(Localization::Localize(LOAD_MORE_ITEMS)), std::nullopt);
    // The row carries the category, so whoever handles a tap on it can tell which one to continue.
    more->OptionalParam = category_;
    loadMoreItem_ = more;
    if (!loader_) return;
    categoryListener_ = loader_->CategoryUpdated.Listen([this](const auto& updated) {
        // The event is raised for other categories too, and those must not refill this tab.
        if (!IsMine(updated)) return;
        if (category_->Count() > 0) NeedReload(true);
        Fill();
        HasLoaded(true);
    });
}

// Tells a pending LoadCategory answer that the tab is going away, since that callback holds a
// plain this.
SatellitesCategorySearchTab::~SatellitesCategorySearchTab() { *alive_ = false; }

bool SatellitesCategorySearchTab::IsMine(const std::shared_ptr<Sky::Satellites::Category>& category) const {
    return category && category_ && category_->Equals(category.get());
}

void SatellitesCategorySearchTab::Fill() {
    // Both sections are emptied first because Fill runs again for each update and would otherwise
    // repeat the rows. The load-more row is one item used again, and it stays out once the
    // category is loaded.
    mainSection_->Clear();
    if (category_) AddItems(*mainSection_, category_->Satellites());
    loadMoreSection_->Clear();
    if (category_ && !category_->IsLoaded()) loadMoreSection_->AddItem(loadMoreItem_);
    OnLoaded();
}

bool SatellitesCategorySearchTab::LoadImpl() {
    if (!category_) return false;
    if (category_->Count() < 1) {
        if (loader_)
            loader_->LoadCategory(category_, [this, alive = std::weak_ptr<bool>(alive_)](const auto& answered) {
                auto token = alive.lock();
                if (token && *token && IsMine(answered)) HasLoaded(true);
            });
    } else {
        Fill();
    }
    // False in each case: Fill reports through OnLoaded, and a request to the loader is answered
    // later.
    return false;
}

} // namespace Morvane::Noctilo
