/*
 * Fetches satellite categories, single satellites, visible lists and search pages through Request
 * objects, and folds the answers into one shared set of satellites. That set is reached through
 * the GetSatellite and StoreSatellite hooks; MergeSatellite keeps one object per id, so what
 * callers already hold is refreshed in place. The loader itself keeps the category tree, the
 * visible ids per map cell and the state of one running search. Answers arrive in callbacks that
 * first check that the loader still exists, then update this state and notify the caller and the
 * event listeners.
 */
#include "sky/Objects/Satellites/SatelliteLoader.h"

#include <algorithm>
#include <functional>

#include "common/LocationService/LocationH3Extension.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/Satellites/Request.h"
#include "sky/Objects/Satellites/Satellite.h"

namespace Morvane::Sky {

using Satellites::Category;
using Satellites::Request;

SatelliteLoader::SatelliteLoader(Service::Core::IBaseServiceStates* states, SkyObjectsDataProvider* provider)
    : States(states), provider_(provider) {}

namespace {

// Tests a category before its children, and its whole subtree before the next sibling, so the
// first match in that order wins when an identifier occurs twice. Null entries are skipped.
ISatellitesLoader::CategoryPtr FindDepthFirst(const std::vector<ISatellitesLoader::CategoryPtr>& list,
                                              const std::string& identifier) {
    for (const auto& c : list) {
        if (!c) continue;
        if (c->Identifier == identifier) return c;
        if (auto found = FindDepthFirst(c->SubCategories, identifier)) return found;
    }
    return nullptr;
}

} // namespace

ISatellitesLoader::CategoryPtr SatelliteLoader::Category(const std::string& identifier) const {
    return FindDepthFirst(categories_, identifier);
}

// Places in the same H3 cell give the same key and so share one visible list. No place gives an
// empty key, which the callers treat as nothing to look up.
std::string SatelliteLoader::CellOf(const LocationService::Location* place) {
    return place ? LocationService::LocationH3Extension::H3Hash(*place, H3Resolution) : std::string();
}

std::vector<ISatellitesLoader::SatellitePtr>
SatelliteLoader::VisibleSatellites(const LocationService::Location* place) const {
    std::vector<SatellitePtr> out;
    const std::string cell = CellOf(place);
    if (cell.empty() || !GetSatellite) return out;
    auto it = visibleSatellitesIds_.find(cell);
    if (it == visibleSatellitesIds_.end()) return out;
    // Only ids are kept per cell, so the satellites are looked up afresh each time; an id the hook
    // no longer knows is left out.
    for (auto id : it->second)
        if (auto s = GetSatellite(id)) out.push_back(std::move(s));
    return out;
}

void SatelliteLoader::LoadCategories() {
    // The callbacks capture a plain this, which does not keep the loader alive. The weak token
    // tells them whether it is still there, and must be checked before any member is touched.
    std::weak_ptr<bool> alive = alive_;
    auto onLoaded = [this, alive](std::vector<CategoryPtr> categories) {
        if (alive.lock()) OnCategoriesLoaded(std::move(categories));
    };
    // Both requests share one callback, and each answer replaces the whole category list, so the
    // later one to arrive stands.
    std::make_shared<Request>(States, ParentObject, provider_)->Categories(onLoaded).Local();
    auto request = std::make_shared<Request>(States, ParentObject, provider_);
    request->Categories(onLoaded).Post(true);
}

void SatelliteLoader::LoadCategory(const CategoryPtr& category, CategoryCallback callback) {
    if (!category) return;
    // A loaded category is answered at once, before this method returns; callers must be ready for
    // a callback inside the call.
    if (category->IsLoaded()) {
        if (callback) callback(category);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    auto request = std::make_shared<Request>(States, ParentObject, provider_);
    request
        ->CategorySatellites(
            category->Identifier, category->Cursor,
            [this, alive, category, callback](Category::CategoryPtr page, std::vector<SatellitePtr> satellites) {
                if (!alive.lock()) return;
                if (!satellites.empty() && page) {
                    // The page is merged into the caller's own category object, so pointers to it
                    // stay good.
                    MergeCategories(*page, *category);
                    if (callback) callback(category);
                    OnCategoryUpdated(category);
                    return;
                }
                // A missing or empty page leaves the category unchanged: the caller is still
                // answered, but no update event is raised.
                if (callback) callback(category);
            })
        .Post(false);
}

void SatelliteLoader::LoadSatellite(std::int32_t id, SatelliteCallback callback) {
    if (GetSatellite)
        if (auto held = GetSatellite(id)) {
            if (callback) callback(held);
            return;
        }
    std::weak_ptr<bool> alive = alive_;
    auto request = std::make_shared<Request>(States, ParentObject, provider_);
    request
        ->Satellite(id,
                    [this, alive, callback](SatellitePtr satellite) {
                        if (!alive.lock()) return;
                        // An answer without a satellite merges to none, so the callback has to
                        // accept a null pointer.
                        auto merged = MergeSatellite(satellite);
                        if (callback) callback(merged);
                    })
        .Post(false);
}

void SatelliteLoader::LoadVisible(const LocationService::Location* place, std::int32_t maxMagnitude,
                                  std::int32_t maxCount, SatellitesCallback callback) {
    const std::string cell = CellOf(place);
    if (cell.empty()) {
        if (callback) callback(std::nullopt);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    auto request = std::make_shared<Request>(States, ParentObject, provider_);
    request
        ->VisibleSatellites(cell, maxMagnitude, maxCount,
                            [this, alive, cell, callback](std::optional<std::vector<SatellitePtr>> satellites) {
                                if (!alive.lock()) return;
                                // None means failure and keeps the ids stored earlier for this
                                // cell. An empty list is a real answer and replaces them.
                                if (!satellites) {
                                    if (callback) callback(std::nullopt);
                                    return;
                                }
                                std::vector<SatellitePtr> merged;
                                std::vector<std::int32_t> ids;
                                for (const auto& s : *satellites)
                                    if (auto m = MergeSatellite(s)) {
                                        ids.push_back(m->id());
                                        merged.push_back(std::move(m));
                                    }
                                // Stored before the callback and the event, so a listener that
                                // asks VisibleSatellites already gets the new list.
                                visibleSatellitesIds_[cell] = std::move(ids);
                                if (callback) callback(merged);
                                OnVisibleSatellitesUpdated(merged);
                            })
        .Post(true);
}

void SatelliteLoader::Search(const std::string& key, SearchCallback callback) {
    // A new key starts from the first page. The same key keeps its bookmark, so calling Search
    // again asks for the following page. After CancelSearch the key is unset, which differs from
    // any text, and the search starts over.
    if (currentSearchKey_ != key) {
        currentSearchKey_ = key;
        currentSearchBookmark_.reset();
        seenBookmarks_.clear();
    }
    isSearchEnded_ = false;
    PostSearch(std::move(callback));
}

void SatelliteLoader::PostSearch(SearchCallback callback) {
    std::weak_ptr<bool> alive = alive_;
    const std::string key = currentSearchKey_.value_or("");
    const auto askedBookmark = currentSearchBookmark_;
    auto request = std::make_shared<Request>(States, ParentObject, provider_);
    request
        ->Search(key, askedBookmark,
                 [this, alive, callback, askedBookmark](std::optional<std::string> answeredKey,
                                                        std::optional<std::string> bookmark,
                                                        std::optional<std::vector<SatellitePtr>> satellites) {
                     // A late answer to a cancelled or replaced search is dropped without calling
                     // back.
                     if (!alive.lock() || !currentSearchKey_ || answeredKey != currentSearchKey_) return;
                     // A failure leaves the bookmark as it was, so searching the same key again
                     // repeats the failed page.
                     if (!satellites) {
                         isSearchEnded_ = true;
                         if (callback) callback(answeredKey, std::nullopt, {});
                         return;
                     }
                     currentSearchBookmark_ = bookmark;
                     isSearchEnded_ = satellites->empty();
                     std::vector<SatellitePtr> collected;
                     for (const auto& s : *satellites) {
                         // Only satellites not yet held are reported. If 5 and 7 are held and a
                         // page brings 5, 7 and 9, the caller gets 9 alone.
                         if (!s || (GetSatellite && GetSatellite(s->id()))) continue;
                         if (auto m = MergeSatellite(s)) collected.push_back(std::move(m));
                     }
                     if (isSearchEnded_ || !collected.empty()) {
                         if (callback) callback(answeredKey, bookmark, std::move(collected));
                         return;
                     }
                     // A page of known satellites: the next page, next frame. A bookmark that
                     // does not move on would ask for the same page every frame.
                     const bool stuck =
                         !bookmark || bookmark == askedBookmark ||
                         std::find(seenBookmarks_.begin(), seenBookmarks_.end(), *bookmark) != seenBookmarks_.end();
                     if (stuck) {
                         Engine::Debug::LogWarning("SatelliteLoader.Search: the bookmark does not move on: " +
                                                   bookmark.value_or("none"));
                         isSearchEnded_ = true;
                         if (callback) callback(answeredKey, bookmark, {});
                         return;
                     }
                     seenBookmarks_.push_back(*bookmark);
                     Dispatcher::Add([this, alive, answeredKey, callback] {
                         // The search may have been cancelled, replaced or ended between queuing
                         // and running, so everything is checked again.
                         if (!alive.lock() || currentSearchKey_ != answeredKey || isSearchEnded_) return;
                         PostSearch(callback);
                     });
                 })
        .Post(false);
}

void SatelliteLoader::CancelSearch() {
    currentSearchKey_.reset();
    currentSearchBookmark_.reset();
    seenBookmarks_.clear();
    isSearchEnded_ = true;
}

ISatellitesLoader::SatellitePtr SatelliteLoader::MergeSatellite(const SatellitePtr& satellite) {
    if (!satellite) return nullptr;
    if (GetSatellite)
        if (auto existing = GetSatellite(satellite->id())) {
            // The held object is updated, not replaced, so pointers given out earlier see the new
            // data. Callers must go on with the returned pointer, which may not be the one passed
            // in.
            if (existing != satellite) existing->UpdateData(*satellite, ParentObject);
            return existing;
        }
    if (StoreSatellite) StoreSatellite(satellite);
    return satellite;
}

void SatelliteLoader::MergeCategories(const Satellites::Category& source, Satellites::Category& destination) {
    // A loaded source replaces the destination's satellites; otherwise its page is added to those
    // already there. The clearing has to come before the merge loop, or it would remove what was
    // just added.
    if (source.IsLoaded()) destination.RemoveAll();
    destination.Fill(source);
    for (const auto& s : source.Satellites()) {
        auto merged = MergeSatellite(s);
        if (merged && !destination.Contains(merged->id())) destination.AddOrReplace(merged);
    }
}

void SatelliteLoader::OnCategoriesLoaded(std::vector<CategoryPtr> categories) {
    categories_ = std::move(categories);
    CategoriesUpdated.Raise(categories_);
}

void SatelliteLoader::OnCategoryUpdated(const CategoryPtr& category) { CategoryUpdated.Raise(category); }

void SatelliteLoader::OnVisibleSatellitesUpdated(const std::vector<SatellitePtr>& satellites) {
    VisibleSatellitesUpdated.Raise(satellites);
}

} // namespace Morvane::Sky
