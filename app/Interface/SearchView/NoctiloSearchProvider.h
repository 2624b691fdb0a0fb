#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Interface/SearchView/NoctiloGroupSearchItem.h"
#include "app/Interface/SearchView/NoctiloSearchItem.h"
#include "app/Interface/SearchView/SkyObjectIdentity.h"
#include "common/Interface/Search/SearchIndexLoader.h"
#include "common/Interface/Search/SearchProvider.h"

namespace Morvane::Interface {
class SearchIndex;
}

namespace Morvane::Sky {
class ILocationProvider;
class INavigator;
class ISkyObjectsInfoProvider;
class ITimeProvider;
class Satellite;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::StarSpotter {
class SpotterSwitcher;
}

namespace Morvane::Noctilo {

class ISelection;
class SkyViewerScript;

// The sky's search: five browsing tabs (constellations, solar system, deep
// sky, stars, satellites), typed search over the shared index, and outside
// searches for satellites and catalogue stars. Keeps one item per object,
// colours rows by whether their object is up now and keeps their altitude,
// rise and set current. Choosing a row sends the sky to the object. The main
// screen makes one for the run and sets the hooks. Main thread only.
//
// Typed queries never wait for indexing: the items' texts are read a little
// each frame and indexed on a worker (SearchIndexLoader). The catalogue's
// stars, deep-sky objects and constellations come in first; the solar
// system, satellites, missions and showers (the live set) join them in a
// second index, and the shown results are filtered again whenever a new
// index comes in.
class NoctiloSearchProvider : public Interface::SearchProvider {
public:
    using SearchItemPtr = Interface::SearchItemPtr;
    using SearchItemList = Interface::SearchItemList;
    using ChangeSearchItemIconDelegate = std::function<void(const SearchItemPtr& item, Interface::Control* icon)>;
    using MissionSelector =
        std::function<void(const std::string& missionId, const std::string& source, std::function<void()> back)>;

    static constexpr const char* NO_MORE_SATELLITES = "NO_MORE_SATELLITES";
    static constexpr const char* LOAD_MORE_SATELLITES = "LOAD_MORE_SATELLITES";
    static constexpr float SearchInfoUpdateTime = 2.0f;

    // Null for the shared index.
    explicit NoctiloSearchProvider(std::shared_ptr<Interface::SearchIndex> index = nullptr);
    ~NoctiloSearchProvider() override;
    NoctiloSearchProvider(const NoctiloSearchProvider&) = delete;
    NoctiloSearchProvider& operator=(const NoctiloSearchProvider&) = delete;

    // The object's one item, pointed at this instance; made and indexed on first sight.
    std::shared_ptr<NoctiloSearchItem> GetOrCreateItem(const std::shared_ptr<Sky::SkyObject>& object);
    template <class T>
    SearchItemList GetOrCreateItems(const std::vector<std::shared_ptr<T>>& objects) {
        SearchItemList items;
        items.reserve(objects.size());
        for (const auto& o : objects)
            if (o) items.push_back(GetOrCreateItem(o));
        return items;
    }
    void ResetComments(Sky::SkyObjectType type);
    std::shared_ptr<NoctiloGroupSearchItem> CreateFakeSearchItem(const std::u16string& name,
                                                                 const std::u16string& displayName,
                                                                 const std::optional<std::u16string>& comment);
    size_t CachedItemCount() const { return itemsByIdentity_.size(); }
    std::vector<std::shared_ptr<NoctiloSearchItem>> CachedItems() const {
        std::vector<std::shared_ptr<NoctiloSearchItem>> out;
        out.reserve(itemsByIdentity_.size());
        for (const auto& entry : itemsByIdentity_) out.push_back(entry.second);
        return out;
    }
    // The index queries are answered from; a newer one replaces it as loading goes on.
    const std::shared_ptr<Interface::SearchIndex>& Index() const { return index_; }
    bool StaticCatalogueIn() const { return loader_.StaticCatalogueIn(); }
    // Indexes everything still waiting now, on the main thread: for the voice
    // search, which must see every item, and for tests and benches.
    // Once everything is in, only the index in use has the late items: it is drained instead.
    void FinishIndexing();
    bool LiveSetIn() const { return loader_.LiveSetIn(); }
    // Whether the object's row waits for the live set rather than the catalogue.
    static bool IsLiveSetKind(Sky::SkyObjectType type);

    // Set by the creator right after construction; each may stay unset.
    ISelection* SelectionScript = nullptr;
    StarSpotter::SpotterSwitcher* Spotter = nullptr;
    SkyViewerScript* SkyViewer = nullptr;
    // The main screen's way to a mission's card; back runs when the user leaves the card.
    MissionSelector SelectMission;
    // Puts a chosen satellite into the sky scene.
    std::function<void(const std::shared_ptr<Sky::Satellite>&)> AddSatellite;
    // Set by the search screen.
    ChangeSearchItemIconDelegate ChangeSearchItemInfo;
    // The real time now (Julian date); the clock's unless a test sets it.
    std::function<double()> NowJd;

    Sky::ISkyObjectsInfoProvider* InfoProvider() const { return infoProvider_; }
    Sky::ITimeProvider* TimeProvider() const { return timeProvider_; }
    // The sky's displayed time.
    double Jd() const;
    Sky::INavigator* Navigator() const;

    // The information line of one row: the altitude text (empty hides it) and
    // the rise and set dates (none keeps the shown one, 0 hides it).
    struct RowInfo {
        std::string altitude;
        std::optional<double> rise, set;
    };
    RowInfo ComputeRowInfo(const SearchItemPtr& item, double storedRise, double storedSet, bool isNew) const;
    // True when the object is below the horizon at the real time now.
    bool IsBelowHorizon(const Sky::SkyObject& object) const;
    // Runs the refresh timer by the frame step; true when the visible rows are due.
    bool AdvanceRefresh(float deltaTime, bool& force);

    bool SelectItem(const SearchItemPtr& item) override;
    Interface::SearchColorTags GetColorTags(const SearchItemPtr& item, const Interface::SearchTab* tab) const override;
    std::string GetItemTemplatePath(int, int, int) const override {
        return "Templates/Interface/ListItems/ListItemSearch";
    }
    int32_t GetItemDetailType(const SearchItemPtr& item, const Interface::SearchTab* tab) const override;
    float GetSectionSpace(const Interface::SearchSection& section, const Interface::SearchTab*) const override {
        return section.Title.empty() ? 0.0f : 28.0f;
    }
    float GetItemSpace(const SearchItemPtr&, const Interface::SearchTab*) const override { return 72.0f; }
    void AddToSearchableItems(const SearchItemPtr& item) override;
    void FilterItems(const std::u16string& text, SearchItemList& result,
                     Interface::FoundedTextMap& foundedText) override;
    void SetActiveNavigationBar(Interface::NavigationBar*, bool) override {}
    void LocalizeTitle(Interface::SpriteText* title, const std::string& key) override;
    void SetPlaceHolder(Interface::EditText* field) override;
    void SetSearchInfo(Interface::Control* row, const SearchItemPtr& item, const Interface::SearchColorTags& colorTag,
                       bool isCreate) override;
    void SetSearchInfo(const Interface::VisibleRows& visibleRows, const Interface::SearchTab* tab,
                       bool isCreate) override;

private:
    void SelectSkyObject(const std::shared_ptr<Sky::SkyObject>& object);
    void OpenMission(const Sky::SkyObject& mission);
    void OnIndexBuilt(const std::shared_ptr<Interface::SearchIndex>& index);

    std::shared_ptr<Interface::SearchIndex> index_;
    Interface::SearchIndexLoader loader_;
    std::unordered_map<SkyObjectIdentity, std::shared_ptr<NoctiloSearchItem>, SkyObjectIdentityHash> itemsByIdentity_;
    float elapsedTime_ = 0;
    bool updateTimeZone_ = false;
    Sky::ISkyObjectsInfoProvider* infoProvider_ = nullptr;
    Sky::ITimeProvider* timeProvider_ = nullptr;
    Sky::ILocationProvider* locationProvider_ = nullptr;
    int locationListener_ = 0;
};

} // namespace Morvane::Noctilo
