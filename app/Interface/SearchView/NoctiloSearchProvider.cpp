/*
 * Turns sky objects into search rows, answers typed text from an index and acts on the row that is
 * chosen. Objects enter through GetOrCreateItem, which keeps one item per identity and passes a
 * new one on for indexing, to the loader at first and straight into index_ once the live set is
 * in. An index the loader has built arrives in OnIndexBuilt and takes the place of index_. Row
 * colours, altitudes, rises and sets follow NowJd, the real time, while Jd gives the time the sky
 * displays.
 */
#include "app/Interface/SearchView/NoctiloSearchProvider.h"

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/SearchView/ConstellationsSearchTab.h"
#include "app/Interface/SearchView/DSOSearchTab.h"
#include "app/Interface/SearchView/ListItemSearch.h"
#include "app/Interface/SearchView/NoctiloSearchResultsTab.h"
#include "app/Interface/SearchView/ProxySearchSource.h"
#include "app/Interface/SearchView/SatellitesSearchTab.h"
#include "app/Interface/SearchView/SearchPanelState.h"
#include "app/Interface/SearchView/SolarSystemSearchTab.h"
#include "app/Interface/SearchView/StarsSearchTab.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Analytics/Analytics.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"
#include "platform/Text/Utf16.h"
#include "platform/Time/Time.h"
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

#include <cstdio>
#include <exception>

namespace Morvane::Noctilo {

using Interface::SearchColorTags;
using Sky::SkyObjectType;

namespace {

// The sky object a row acts on, unless it is a space mission.
std::shared_ptr<Sky::SkyObject> RowObject(const Interface::SearchItemPtr& item) {
    // A null item or a row of another class fails the cast and gives null. Callers then have
    // nothing to measure, so the row keeps its normal colours and shows no altitude.
    auto sky = std::dynamic_pointer_cast<NoctiloSearchItem>(item);
    if (!sky) return nullptr;
    auto object = sky->OptionalParam();
    return object && object->type() != SkyObjectType::Mission ? object : nullptr;
}

} // namespace

// The tabs load last, when the services, the tab list and the results are in place, so whatever a
// tab asks of the provider while loading finds them set.
NoctiloSearchProvider::NoctiloSearchProvider(std::shared_ptr<Interface::SearchIndex> index)
    : index_(index ? std::move(index) : Interface::SearchIndex::Instance()),
      loader_([this](const std::shared_ptr<Interface::SearchIndex>& built) { OnIndexBuilt(built); }) {
    // Jd and the row code call this without testing it, so it must hold a function from here on; a
    // replacement must not be empty.
    NowJd = [] { return Astronomy::TimeUtils::GetNowJD(); };
    infoProvider_ = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    timeProvider_ = ServiceInitializer::Instance<Sky::ITimeProvider>();
    locationProvider_ = ServiceInitializer::Instance<Sky::ILocationProvider>();
    // The listener only raises a flag; the next AdvanceRefresh turns it into a forced update of
    // the visible rows.
    if (locationProvider_)
        locationListener_ =
            locationProvider_->CurrentLocationChanged().Subscribe([this](const auto&) { updateTimeZone_ = true; });
    // The order matters: GetItemDetailType knows the constellations as Tabs[0] and the solar
    // system as Tabs[1].
    Tabs.push_back(std::make_shared<ConstellationsSearchTab>(this));
    Tabs.push_back(std::make_shared<SolarSystemSearchTab>(this));
    Tabs.push_back(std::make_shared<DSOSearchTab>(this));
    Tabs.push_back(std::make_shared<StarsSearchTab>(this));
    Tabs.push_back(std::make_shared<SatellitesSearchTab>(this));
    auto results = std::make_shared<NoctiloSearchResultsTab>(this);
    // SelectItem recognises this row and NoMoreItem by pointer, so these very instances must be
    // the ones shown.
    results->FindMoreItem =
        CreateFakeSearchItem(Engine::Utf16::FromUtf8(LOAD_MORE_SATELLITES),
                             Engine::Utf16::FromUtf8(Localization::Localize(LOAD_MORE_SATELLITES)), std::nullopt);
    results->NoMoreItem =
        CreateFakeSearchItem(Engine::Utf16::FromUtf8(NO_MORE_SATELLITES),
                             Engine::Utf16::FromUtf8(Localization::Localize(NO_MORE_SATELLITES)), std::nullopt);
    results->ExternalSearchSource(std::make_shared<ProxySearchSource>(this));
    SearchResults(std::move(results));
    for (const auto& tab : Tabs) tab->Load();
}

NoctiloSearchProvider::~NoctiloSearchProvider() {
    // The tabs and sources stop listening before the cache goes.
    SearchResults(nullptr);
    // Tabs belongs to the base class, which is destroyed after this class's own members. Without
    // clearing it here, tabs holding a raw pointer to the provider could outlive the item cache.
    Tabs.clear();
    // The service is looked up again and compared, so the stored pointer is used only while it is
    // still the registered one.
    if (locationProvider_ && ServiceInitializer::Instance<Sky::ILocationProvider>() == locationProvider_)
        locationProvider_->CurrentLocationChanged().Unsubscribe(locationListener_);
}

// Without a time service the displayed time is taken to be the real time.
double NoctiloSearchProvider::Jd() const { return timeProvider_ ? timeProvider_->Jd() : NowJd(); }

// Borrowed from the global at each call instead of being kept, so a changed navigator is picked
// up. It may be null, and the row code checks for that.
Sky::INavigator* NoctiloSearchProvider::Navigator() const { return DezOdir::navigator.get(); }

// Two instances with equal identities share one row. The second call finds the item made for the
// first and only moves OptionalParam, so a choice acts on the newer instance while SkyObject stays
// the first. A null object gives a null item.
std::shared_ptr<NoctiloSearchItem>
NoctiloSearchProvider::GetOrCreateItem(const std::shared_ptr<Sky::SkyObject>& object) {
    if (!object) return nullptr;
    const SkyObjectIdentity identity(*object);
    if (auto found = itemsByIdentity_.find(identity); found != itemsByIdentity_.end()) {
        found->second->OptionalParam(object);
        return found->second;
    }
    // Only a new item is handed over for indexing, so asking for the same object again does not
    // index it twice.
    auto item = std::make_shared<NoctiloSearchItem>(object, infoProvider_, true, true, true);
    AddToSearchableItems(item);
    itemsByIdentity_.emplace(identity, item);
    return item;
}

// Walks the whole cache, so the cost grows with all cached items and not just with those of the
// given kind. Nothing is composed here; that waits for the next read of each comment.
void NoctiloSearchProvider::ResetComments(SkyObjectType type) {
    for (auto& [identity, item] : itemsByIdentity_)
        if (identity.Type == type) item->ResetComment();
}

// The item is neither cached nor handed over for indexing here, so the caller must keep it. A
// missing comment is stored as an empty text.
std::shared_ptr<NoctiloGroupSearchItem>
NoctiloSearchProvider::CreateFakeSearchItem(const std::u16string& name, const std::u16string& displayName,
                                            const std::optional<std::u16string>& comment) {
    auto item = std::make_shared<NoctiloGroupSearchItem>(name, true, true);
    item->displayName(displayName);
    item->comment(comment.value_or(std::u16string()));
    return item;
}

// Kinds are live unless named here: a star gives false, a mission true, and a newly added kind
// would wait for the live set.
bool NoctiloSearchProvider::IsLiveSetKind(SkyObjectType type) {
    return type != SkyObjectType::Star && type != SkyObjectType::DeepSpace && type != SkyObjectType::Constellation;
}

void NoctiloSearchProvider::AddToSearchableItems(const SearchItemPtr& item) {
    if (!item) return;
    auto sky = std::dynamic_pointer_cast<NoctiloSearchItem>(item);
    // Once everything is in, the few items that still come (stars fetched by
    // their number, new satellites) join the index in use, found by the next
    // lookup: a rebuild would leave them unfound until it is done.
    if (loader_.LiveSetIn() && index_) {
        index_->AddItem(item);
        return;
    }
    // A row without a sky object has no kind to test, so it waits with the live set.
    const bool live = !sky || !sky->SkyObject() || IsLiveSetKind(sky->SkyObject()->type());
    loader_.Add(item, live ? Interface::SearchIndexLoader::Stage::Live : Interface::SearchIndexLoader::Stage::Static);
}

// index_ is read only after Finish, so if OnIndexBuilt swaps in a new index during that call, the
// new one is brought up to date.
void NoctiloSearchProvider::FinishIndexing() {
    if (!loader_.LiveSetIn()) loader_.Finish();
    if (index_) index_->UpdateIndex();
}

// The results can be null, as the destructor drops them first. With no typed text there is nothing
// to filter again.
void NoctiloSearchProvider::OnIndexBuilt(const std::shared_ptr<Interface::SearchIndex>& index) {
    index_ = index;
    // The rows shown for the typed text gain what the new index adds.
    if (const auto& results = SearchResults(); results && !results->SearchText().empty()) results->UpdateResults();
}

void NoctiloSearchProvider::FilterItems(const std::u16string& text, SearchItemList& result,
                                        Interface::FoundedTextMap&) {
    // Cleared before anything can return, so a missing index gives an empty list and not the rows
    // of the previous query.
    result.clear();
    // Typed in the first moments, before even the catalogue is in: this one
    // query waits for everything, as it then finds every item given so far.
    if (!loader_.StaticCatalogueIn()) loader_.Finish();
    if (!index_) return;
    // Takes in the items that AddToSearchableItems put straight into this index since the last
    // query; without it they would not be found.
    index_->UpdateIndex();
    index_->FindExactSubsting(text, result, true);
}

void NoctiloSearchProvider::LocalizeTitle(Interface::SpriteText* title, const std::string& key) {
    if (!title) return;
    // These six keys share one title: "STARS" shows the translation of "Search", while a key
    // outside the list is translated as itself.
    static const char* const own[] = {"STARS", "CONSTELLATIONS", "DSO", "SATELLITES", "SOLAR", "SEARCH"};
    for (const char* tag : own)
        if (key == tag) return title->Text(Localization::Localize("Search"));
    title->Text(Localization::Localize(key));
}

void NoctiloSearchProvider::SetPlaceHolder(Interface::EditText* field) {
    if (field) field->SetPlaceHolderText(Localization::Localize("Search"));
}

// Rows without children, and all rows of the results tab, give None. Of those with children, a
// constellation row gives 2 unless it is named ondrikConstellations, which falls through to the
// last line and gives 1. A solar system row with a comment gives 2; one without gives 1, unless it
// is Pluto.
int32_t NoctiloSearchProvider::GetItemDetailType(const SearchItemPtr& item, const Interface::SearchTab* tab) const {
    constexpr int32_t None = 0, Group = 1, SelectableGroup = 2;
    if (!item || !item->HasChildren() || tab == SearchResults().get()) return None;
    if (!Tabs.empty() && tab == Tabs[0].get() && item->name() != u"ondrikConstellations") return SelectableGroup;
    if (Tabs.size() > 1 && tab == Tabs[1].get() && !item->comment().empty()) return SelectableGroup;
    return item->name() == u"Pluto" ? SelectableGroup : Group;
}

// Uses the real time, so moving the displayed time does not recolour rows. Without a navigator
// nothing counts as below, and an altitude of exactly 0 counts as up.
bool NoctiloSearchProvider::IsBelowHorizon(const Sky::SkyObject& object) const {
    auto* navigator = Navigator();
    return navigator && const_cast<Sky::SkyObject&>(object).GetAltitude(NowJd(), *navigator) < 0;
}

// Missions and rows without an object take the "On" tags, since RowObject gives null for them.
SearchColorTags NoctiloSearchProvider::GetColorTags(const SearchItemPtr& item, const Interface::SearchTab*) const {
    SearchColorTags tags;
    const auto object = RowObject(item);
    const bool off = object && IsBelowHorizon(*object);
    tags.TitleColorTag = off ? "SearchItemTextOff" : "SearchItemTextOn";
    tags.CommentColorTag = off ? "SearchItemCommentOff" : "SearchItemCommentOn";
    tags.InfoColorTag = tags.CommentColorTag;
    return tags;
}

// Without an object or navigator a new row gets 0 for both dates, which hides what its control
// showed before, while a refreshed row gets none and stays as it is.
NoctiloSearchProvider::RowInfo NoctiloSearchProvider::ComputeRowInfo(const SearchItemPtr& item, double storedRise,
                                                                     double storedSet, bool isNew) const {
    RowInfo info;
    if (isNew) info.rise = info.set = 0.0;
    const auto object = RowObject(item);
    auto* navigator = Navigator();
    if (!object || !navigator) return info;
    const double now = NowJd();
    // Dates are searched for only when the row is new or a stored one has passed. With now at
    // 100.5, a rise at 100.9 and a set at 101.2 are kept, but a rise at 100.3 starts a new search.
    // A stored 0 also counts as passed.
    if (isNew || storedRise < now || storedSet < now) {
        try {
            const auto today = Sky::SkyObjectCalculator::GetNextAppearance(*object, *navigator, now, now + 1);
            info.set = today.set;
            info.rise = today.rise;
            // The rise found may already be over. With now at 100.5 and a rise at 100.3, the
            // search is repeated from 101.5 to 102.5 and only its rise is taken; the set stays
            // from the first search.
            if (today.rise < now)
                info.rise = Sky::SkyObjectCalculator::GetNextAppearance(*object, *navigator, now + 1, now + 2).rise;
        } catch (const std::exception& e) {
            char line[160];
            std::snprintf(line, sizeof line, "GetNextAppearance: %s|%d jd: %.6f", Sky::ToString(object->type()).c_str(),
                          object->id(), now);
            Metrics::CrashReportHelper::Log(line);
            Metrics::CrashReportHelper::LogException(e);
            Engine::Debug::LogError(line);
            // The second search can fail after the first has filled both dates, so both are
            // replaced: a new row hides them, an older one keeps what it shows.
            info.rise = info.set = isNew ? std::optional<double>(0.0) : std::nullopt;
        }
    }
    char altitude[32];
    // Worked out at every call, even when the dates are kept; 12.34 becomes "12.3".
    std::snprintf(altitude, sizeof altitude, "%.1f", object->GetAltitude(now, *navigator));
    info.altitude = altitude;
    return info;
}

// The time must exceed the limit, and the overshoot is dropped: steps of 0.75 make the third call
// due at 2.25, and counting restarts from 0. A location change makes the next call due at once and
// sets force for that call alone.
bool NoctiloSearchProvider::AdvanceRefresh(float deltaTime, bool& force) {
    elapsedTime_ += deltaTime;
    force = false;
    if (!(elapsedTime_ > SearchInfoUpdateTime) && !updateTimeZone_) return false;
    elapsedTime_ = 0;
    force = updateTimeZone_;
    updateTimeZone_ = false;
    return true;
}

void NoctiloSearchProvider::SetSearchInfo(Interface::Control* row, const SearchItemPtr& item,
                                          const SearchColorTags& colorTag, bool isCreate) {
    auto* search = dynamic_cast<ListItemSearch*>(row);
    if (!search) return;
    // The stored dates are read back from the control, not the item. A control given to another
    // item therefore needs isCreate, or it could go on showing the earlier item's dates.
    const RowInfo info = ComputeRowInfo(item, search->RiseJD(), search->SetJD(), isCreate);
    search->SetInfoText(info.altitude, info.rise, info.set,
                        timeProvider_ ? timeProvider_->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc());
    search->SetInfoColor(colorTag.CommentColorTag.value_or(std::string()));
}

void NoctiloSearchProvider::SetSearchInfo(const Interface::VisibleRows& visibleRows, const Interface::SearchTab* tab,
                                          bool isCreate) {
    bool force = false;
    if (!AdvanceRefresh(Engine::Time::deltaTime(), force) || !tab) return;
    const Interface::Styles& styles = Interface::Styles::Instance();
    for (const auto& [place, control] : visibleRows) {
        const auto [section, index] = place;
        // Places are checked against what the tab holds now, so a visible row whose section or
        // item is no longer there is skipped and not read out of range.
        if (!control || section < 0 || index < 0 || static_cast<size_t>(section) >= tab->NumSections()) continue;
        const auto& rows = *tab->Item(static_cast<size_t>(section));
        if (static_cast<size_t>(index) >= rows.NumItems()) continue;
        const auto& item = rows.Item(static_cast<size_t>(index));
        const SearchColorTags tags = GetColorTags(item, tab);
        if (auto* row = dynamic_cast<Interface::ListItem*>(control)) {
            row->TextColorTag(tags.TitleColorTag.value_or(std::string()));
            row->CommentColorTag(tags.CommentColorTag.value_or(std::string()));
        }
        // A forced refresh treats the row as new, because dates worked out for the old location
        // may still lie ahead and would otherwise be kept.
        SetSearchInfo(control, item, tags, isCreate || force);
        // Comes last so that the recolouring sees the tags just set on the row.
        Interface::UIUtils::ColorizeRecursively(control->sceneObject(),
                                                [&](const std::string& key) { return styles.ColorByKey(key); });
    }
}

// The two fixed rows are tested first, then groups, then sky objects. True means the base class
// accepted the choice, even if no branch had anything to do.
bool NoctiloSearchProvider::SelectItem(const SearchItemPtr& item) {
    if (!SearchProvider::SelectItem(item)) return false;
    const auto& results = SearchResults();
    if (results && item == results->NoMoreItem) return true;
    if (results && item == results->FindMoreItem) {
        Metrics::Analytics::LogEvent("LoadMore", "Click");
        results->FindMore();
        if (ChangeSearchItemInfo) ChangeSearchItemInfo(item, GetCustomIcon(item));
        return true;
    }
    // A group without OptionalParam has no category to load and passes on to the sky object test.
    if (auto group = std::dynamic_pointer_cast<NoctiloGroupSearchItem>(item); group && group->OptionalParam) {
        Metrics::Analytics::LogEvent("LoadMore", "Click");
        auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
        if (auto* loader = objects ? objects->SatellitesLoader() : nullptr)
            loader->LoadCategory(group->OptionalParam, nullptr);
        return true;
    }
    if (auto sky = std::dynamic_pointer_cast<NoctiloSearchItem>(item)) {
        if (const auto object = sky->OptionalParam()) {
            if (object->type() == SkyObjectType::Mission) OpenMission(*object);
            else SelectSkyObject(object);
        }
    }
    return true;
}

void NoctiloSearchProvider::OpenMission(const Sky::SkyObject& mission) {
    auto* navigation = ServiceInitializer::Instance<Navigation::NavigationManager>();
    std::optional<SearchTabIndex> openedTab;
    // The opened tab stays unset when the top panel is not the search panel.
    if (navigation && !navigation->OpenedStack().empty())
        if (auto top = std::dynamic_pointer_cast<SearchPanelState>(navigation->OpenedStack().back()))
            openedTab = top->OpenedTab;
    // Text and tab are recorded before the panels are left, so that back can reopen the search as
    // it was.
    auto back = std::make_shared<SearchPanelState>(SearchResults()->SearchText(), openedTab);
    const std::string id = std::to_string(mission.id());
    // The id is held as a copy because the mission is only a reference and the call may come
    // later. The flag is ignored, and without SelectMission the user just ends up on the main
    // screen.
    auto open = [this, id, back](bool) {
        if (!SelectMission) return;
        SelectMission(id, "Search", [back] {
            if (auto* nav = ServiceInitializer::Instance<Navigation::NavigationManager>()) nav->Open(back);
        });
    };
    if (navigation) navigation->BackToMainScreen(std::nullopt, open);
    else open(true);
}

// A satellite is put into the scene, and the time corrected if need be, before the selection is
// made.
void NoctiloSearchProvider::SelectSkyObject(const std::shared_ptr<Sky::SkyObject>& object) {
    if (auto satellite = std::dynamic_pointer_cast<Sky::Satellite>(object)) {
        if (AddSatellite) AddSatellite(satellite);
        // Its elements do not reach the sky's date: back to now, the view held as the sky core holds it.
        if (timeProvider_ && !satellite->IsValidTimeInterval(timeProvider_->NowJd(), timeProvider_->Jd()) &&
            !DezOdir::SetTimeIsNow())
            timeProvider_->Now(true);
    }
    // Holds the object by shared pointer, so it lives until the panel has been minimised. If that
    // reports false, neither selection nor camera changes.
    auto select = [this, object](bool done) {
        if (!done) return;
        if (SelectionScript) {
            // Clearing first means the object is always set on an empty selection, even when it
            // was already the selected one.
            SelectionScript->SelectedObject(nullptr);
            SelectionScript->SelectedObject(object);
        }
        // While the spotter is on, the camera is not sent to the object.
        if (SkyViewer && !(Spotter && Spotter->On())) SkyViewer->SetObserverCamera(object, 0, [] {});
    };
    // Without a panel stack there is nothing to minimise first.
    if (auto* navigation = ServiceInitializer::Instance<Navigation::NavigationManager>())
        navigation->MinimizeTopPanel(select);
    else select(true);
}

} // namespace Morvane::Noctilo
