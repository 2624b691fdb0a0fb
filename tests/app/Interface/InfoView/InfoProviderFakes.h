/*
 * Stands in for the services behind the information card, so that a test fixes the answers, fires
 * the events itself and reads back what was asked. The doubles note calls in public vectors and
 * counters, and Media keeps its callbacks for the test to run later. InfoService finds an entry by
 * type and id, while the mission tags from Tags are the ids of the objects in Craft. Resources
 * swaps process-wide paths, locale and environment, so it is built before the code that reads its
 * tables and has to outlive it.
 */
#pragma once
// Doubles of the services the information provider reads, and crafted tables.
#include "app/InfoCamera/IInfoCamera.h"
#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Objects/Other/ISelection.h"
#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "common/Services/NewsFeed/INewsFeedProvider.h"
#include "common/Services/NewsFeed/NewsFeedItem.h"
#include "platform/Resources/Resources.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Base/SimpleObjects.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/Mission/IMissionsProvider.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "tests/common/TempDir.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace InfoFakes {

// The close-up camera as the card sees it: its events, the flights asked and the last turns.
class Camera : public Morvane::Noctilo::InfoView::IInfoCamera {
public:
    // Nothing in this class fires these events; an arrival happens when the test calls
    // zoomedIn.Raise().
    Morvane::Event<> zoomedIn, zoomedOut, userAction;
    std::vector<std::array<double, 3>> turns;
    std::vector<std::shared_ptr<Morvane::Sky::SkyObject>> shown;
    int hides = 0;
    bool Show(std::shared_ptr<Morvane::Sky::SkyObject> object) override {
        // Keeps a shared reference, so a shown object lives on in the record after its caller lets
        // go. The answer is true whatever object comes in.
        shown.push_back(std::move(object));
        return true;
    }
    void Hide() override { ++hides; }
    Morvane::Event<>& ZoomedIn() override { return zoomedIn; }
    Morvane::Event<>& ZoomedOut() override { return zoomedOut; }
    Morvane::Event<>& UserAction() override { return userAction; }
    // One row per call in the order lon, lat, tan, so a row compares directly with a literal such
    // as {-11.36, -43.31, 0.1}.
    void SetRotationAndZoom(double lon, double lat, double tan) override { turns.push_back({lon, lat, tan}); }
};

using Morvane::Sky::SkyObjectKey;
using Morvane::Sky::SkyObjectType;

// A sky object of any kind, for the provider's type questions.
class Plain : public Morvane::Sky::SkyObject {
public:
    // The parameter hides the inherited id accessor, so the setter has to be reached through
    // this->.
    Plain(SkyObjectType type, std::int32_t id) : type_(type) { this->id(id); }
    SkyObjectType type() const override { return type_; }
    double GetMagnitude(Morvane::Sky::SolarObject*, double, Morvane::Sky::INavigator&) override { return 0; }

private:
    SkyObjectType type_;
};

// Every body is a Planet named "Body", so tests tell bodies apart by id, and {Planet, id} is the
// key that finds the matching entry in InfoService.
inline std::shared_ptr<Morvane::Sky::SolarObject> Body(std::int32_t id, bool hasMissions) {
    auto body = std::make_shared<Morvane::Sky::SolarObject>(id, SkyObjectType::Planet, "Body", nullptr, 1000.0, false);
    body->HasMissions = hasMissions;
    return body;
}

// Answers of the information service for a few crafted addresses.
struct Entry {
    // The first tag also serves as the main, gallery and analytics tag, so the order matters.
    std::vector<std::string> tags;
    std::string title;
    // An empty optional here or in facts means the service has no answer, which differs from an
    // answer that happens to be empty.
    std::optional<std::string> figuresKind;
    std::optional<std::vector<std::string>> facts;
    bool atlas = false;
    std::map<std::string, std::string> values; // composite key -> value
};

// Answers from entries, keyed by type and id. A key without an entry gets a null list, an empty
// optional or false, depending on the question. A test may edit an entry between two preparations,
// and the next question sees the edit.
class InfoService : public Morvane::Sky::ISkyObjectsInfoProvider {
public:
    std::map<SkyObjectKey, Entry> entries;
    // Value keys in the order they were asked, misses included.
    std::vector<std::string> askedKeys;

    // Looks up without inserting, which operator[] would do, so a question about an unknown object
    // leaves entries as it was. The pointer stays good as long as that entry is in the map; adding
    // others does not move it.
    const Entry* Find(const Key& k) const {
        auto it = entries.find(k);
        return it == entries.end() ? nullptr : &it->second;
    }
    Morvane::Sky::InfoList GetTags(const Key& k) override {
        const Entry* e = Find(k);
        // Copies the tags into a new list, so one already handed out does not follow later edits
        // of the entry. An entry without tags gives a list of length zero, not null.
        return e ? std::make_shared<const std::vector<std::string>>(e->tags) : nullptr;
    }
    Morvane::Sky::InfoText GetMainTag(const Key& k) override {
        const Entry* e = Find(k);
        // Calling front() on an empty vector is undefined, so an entry without tags answers like
        // an unknown key.
        if (!e || e->tags.empty()) return std::nullopt;
        return e->tags.front();
    }
    Morvane::Sky::InfoText GetGalleryTag(const Key& k) override { return GetMainTag(k); }
    Morvane::Sky::InfoText GetAnalyticsTag(const Key& k) override { return GetMainTag(k); }
    Morvane::Sky::InfoText GetName(const Key& k) override { return GetTitle(k); }
    Morvane::Sky::InfoText GetTitle(const Key& k) override {
        const Entry* e = Find(k);
        if (!e) return std::nullopt;
        return e->title;
    }
    Morvane::Sky::InfoText GetShortTitle(const Key& k) override { return GetTitle(k); }
    Morvane::Sky::InfoText GetComment(const Key&) override { return std::nullopt; }
    Morvane::Sky::InfoText GetEnglishTitle(const Key& k) override { return GetTitle(k); }
    Morvane::Sky::InfoList GetAlternativeNames(const Key&) override { return nullptr; }
    Morvane::Sky::InfoList GetSpecialNames(const Key&) override { return nullptr; }
    Morvane::Sky::InfoList GetLocalizedTypes(const Key&) override { return nullptr; }
    Morvane::Sky::InfoList GetEnglishTypes(const Key&) override { return nullptr; }
    Morvane::Sky::InfoText GetFiguresKind(const Key& k) override {
        const Entry* e = Find(k);
        return e ? e->figuresKind : std::nullopt;
    }
    Morvane::Sky::InfoText GetInfographicsKind(const Key&) override { return std::nullopt; }
    TextArray GetFactsIdentifiers(const Key& k) override {
        const Entry* e = Find(k);
        return e ? e->facts : std::nullopt;
    }
    bool GetAtlasAvailability(const Key& k) override {
        const Entry* e = Find(k);
        return e && e->atlas;
    }
    Morvane::Sky::InfoText GetValueForKey(const Key& k, const std::string& valueKey,
                                          const Morvane::Astronomy::AstroDate&, Morvane::Sky::SkyObject*,
                                          Morvane::Sky::SkyObject*, Morvane::Sky::INavigator*) override {
        // Noted before the lookup, so keys that turn out to have no value are recorded too. The
        // date, the objects and the navigator are ignored: a crafted value is the same at any
        // time.
        askedKeys.push_back(valueKey);
        const Entry* e = Find(k);
        if (!e) return std::nullopt;
        auto it = e->values.find(valueKey);
        if (it == e->values.end()) return std::nullopt;
        return it->second;
    }
    Morvane::Sky::InfoText GetCatalogName(const Key&) override { return std::nullopt; }
    TextArray GetCatalogNames(const Key&) override { return std::nullopt; }
    Morvane::Sky::InfoText GetOtherCatalog(const Key&) override { return std::nullopt; }
    const std::vector<std::string>* GetCatalogShortNames(SkyObjectType) override { return nullptr; }
    std::optional<Morvane::Sky::DeepSpaceObject::GlobalType> GetGlobalDeepSpaceObjectType(std::int32_t) override {
        return std::nullopt;
    }
    bool GetIsMoon(const Key&) override { return false; }
    Morvane::Sky::InfoText GetFullName(const Key& k) override { return GetTitle(k); }
};

class Selection : public Morvane::Noctilo::ISelection {
public:
    // Tests set this directly. No event is raised on a change, so a reader learns of it when it
    // next calls SelectedObject().
    std::shared_ptr<Morvane::Sky::SkyObject> selected;
    std::shared_ptr<Morvane::Sky::SkyObject> SelectedObject() const override { return selected; }
    void SelectedObject(std::shared_ptr<Morvane::Sky::SkyObject> object) override { selected = std::move(object); }
};

class Time : public Morvane::Sky::ITimeData {
public:
    // Two clocks, the present moment and the one the sky displays. They start equal, and a test
    // parts them by moving one, as in sky = now + 0.125.
    double now = 2461056.4166667, sky = 2461056.4166667; // 2026-01-15 22:00 UTC
    double NowJd() const override { return now; }
    double Jd() const override { return sky; }
    double JdStep() const override { return 0; }
    // Exact comparison works because both clocks start from the same literal; a shift of 0.125 day
    // ends now mode.
    bool NowMode() const override { return now == sky; }
};

class Quiz : public Morvane::Noctilo::InfoView::IQuizFeedProvider {
public:
    std::map<std::string, Morvane::Noctilo::InfoView::QuizFeedItem> cache;
    std::vector<std::string> loads;
    // Returns a copy, so the caller's item does not change with the cache. A miss is an empty
    // optional and starts no load.
    std::optional<Morvane::Noctilo::InfoView::QuizFeedItem> CachedItem(const std::string& id) const override {
        auto it = cache.find(id);
        if (it == cache.end()) return std::nullopt;
        return it->second;
    }
    // Notes the id and goes no further: the cache stays as it is and no event is raised. A test
    // that wants the quiz to arrive fills the cache and raises SingleItemLoaded itself.
    void Load(const std::string& id) override { loads.push_back(id); }
};

// The news service holding the articles a test puts in.
class News : public Morvane::Service::NewsFeed::INewsFeedProvider {
public:
    using ItemPtr = Morvane::Service::NewsFeed::NewsFeedItemPtr;
    std::vector<ItemPtr> items;
    // The handler is dropped without being called, so this request never gets an answer.
    void RequestNewsServerSkyObjects(
        Morvane::Service::NewsFeed::INewsFeedDataProvider::RequestNewsServerSkyObjectsHandler) override {}
    // The optional is filled even while there are no items.
    std::optional<std::vector<ItemPtr>> NewsFeedItems() override { return items; }
    ItemPtr NewsFeedItem(const std::string& id) override {
        // Null items are passed over, and of two with the same id the first one added wins.
        for (const auto& item : items)
            if (item && item->ID == id) return item;
        return nullptr;
    }
    bool IsUpdating() const override { return false; }
    int NewItemCount() const override { return 0; }
    bool IsAnyUnread() const override { return false; }
    bool IsItemRead(const std::string&) const override { return true; }
    void MarkAsRead(const std::string&) override {}
    void MarkAllAsRead() override {}
    std::optional<std::vector<Morvane::Service::NewsFeed::NewsFeedAction>>
    GetNewsFeedActions(Morvane::Service::NewsFeed::NewsFeedItem&) override {
        return std::nullopt;
    }
    // Raises no event, so a provider is not told of the article; the test follows up with
    // NewsFeedItemsUpdated.Raise. Duplicate ids are not refused.
    ItemPtr Add(const std::string& id, const std::string& title, const std::string& text) {
        auto item = std::make_shared<Morvane::Service::NewsFeed::NewsFeedItem>(id);
        item->Title = title;
        item->SetDescription(text);
        items.push_back(item);
        return item;
    }
};

class Media : public Morvane::Noctilo::InfoView::ISkyMediaProvider {
public:
    // Each callback is kept beside its object, so the test decides when it runs, and can run it
    // twice or after the provider is gone. The media type asked for is not recorded.
    std::vector<std::pair<std::shared_ptr<Morvane::Sky::SkyObject>, Delivery>> requests;
    void RequestMedia(const std::shared_ptr<Morvane::Sky::SkyObject>& object, Morvane::Noctilo::InfoView::SkyMediaType,
                      Delivery delivered) override {
        requests.emplace_back(object, std::move(delivered));
    }
};

// English tables and data assets of the test's own, written under a temporary
// resources root; restores the defaults when done.
class Resources {
public:
    // tables: table name -> file text; assets: path under the root -> text.
    Resources(const std::map<std::string, std::string>& tables, const std::map<std::string, std::string>& assets = {}) {
        namespace fs = std::filesystem;
        const fs::path root = dir_.Path() / "Resources";
        fs::create_directories(root / "Localization");
        // The table "info" becomes Localization/en_info.strings, the prefix being the language set
        // further down. The stream is a temporary that closes at the end of its statement, so the
        // text is written out before anything reads it.
        for (const auto& [table, text] : tables)
            std::ofstream(root / "Localization" / ("en_" + table + ".strings")) << text;
        for (const auto& [path, text] : assets) {
            fs::create_directories((root / path).parent_path());
            std::ofstream(root / path) << text;
        }
        Morvane::AssetLocations::SetResourcesPath(root.string());
        // The folder "none" is not created here, so lookups through these three paths find nothing
        // and the test sees just its own files.
        Morvane::AssetLocations::SetGeneratedResourcesPath((dir_.Path() / "none").string());
        Morvane::AssetLocations::SetStreamingAssetsPath((dir_.Path() / "none").string());
        Morvane::AssetLocations::SetPersistentDataPath((dir_.Path() / "none").string());
        Morvane::Localization::ResetForTests();
        // Pins the language to en and the region to US, so the machine's own settings do not
        // decide which tables are read.
        Morvane::Localization::SetSystemLocaleSource(
            [] { return std::make_pair(std::string("en"), std::string("US")); });
        // Copied into a string before the setenv below, which may invalidate the pointer getenv
        // returned. If the variable was not set, oldRoot_ stays empty and the destructor unsets it
        // again.
        if (const char* old = std::getenv("NOCTILO_RESOURCES")) oldRoot_ = old;
        // This variable names the folder one level above the Resources folder that AssetLocations
        // was given.
        setenv("NOCTILO_RESOURCES", dir_.Path().c_str(), 1);
        Engine::Resources::Reset();
    }
    // The body runs before the member dir_ is destroyed, so the process is pointed elsewhere while
    // the folder still exists.
    ~Resources() {
        // Programs the later tests start must not inherit a folder that is gone.
        if (oldRoot_) setenv("NOCTILO_RESOURCES", oldRoot_->c_str(), 1);
        else unsetenv("NOCTILO_RESOURCES");
        Morvane::Localization::ResetForTests();
        Morvane::AssetLocations::Reset();
        Engine::Resources::Reset();
    }
    // A copy would put the environment back a second time, possibly in the middle of another test.
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

private:
    TestSupport::TempDir dir_;
    std::optional<std::string> oldRoot_;
};

// Two craft of kind Mission, by id, and nothing else.
class Craft : public Morvane::Sky::SimpleObjects {
public:
    Craft() {
        IdMap map;
        // These ids match the strings in Tags, so both tags lead to a craft, while a tag such as
        // "99" leads to none.
        for (int id : {7, 12})
            map.emplace(id, std::make_shared<Morvane::Sky::SolarObject>(id, SkyObjectType::Mission, "Craft", nullptr,
                                                                        0.001, false));
        ReplaceMap(SkyObjectType::Mission, std::move(map));
    }
};

// Mission tags for every body, none of the other answers.
class Tags : public Morvane::Sky::IMissionsProvider {
public:
    // The list is the same for any type and id, so tests make a body with or without missions
    // through its HasMissions flag.
    std::vector<std::string> tags{"7", "12"};
    std::vector<Morvane::Sky::LandingMissionObject> LandingMissions(SkyObjectType, std::int32_t) override { return {}; }
    std::vector<Morvane::Sky::OrbitMissionObject> OrbitMissions(SkyObjectType, std::int32_t) override { return {}; }
    std::vector<Morvane::Sky::PassingMissionObject> PassingMissions(SkyObjectType, std::int32_t) override { return {}; }
    std::vector<std::string> MissionsTag(SkyObjectType, std::int32_t) override { return tags; }
    std::shared_ptr<Morvane::Sky::MissionObject> Mission(std::int32_t) override { return nullptr; }
};

} // namespace InfoFakes
