#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Utils/JsonHelper.h"
#include "sky/DB/SkyObjects/ISkyObjectsDB.h"
#include "sky/Data/Data.h"

namespace Morvane::Service::Core {
class IBaseServiceStates;
}

namespace Morvane::Sky {

// The five sky-object operations of the server: the paged changes feed and
// the element refresh, both saved into the catalogue store and throttled to
// once an hour, and the search and fetches, which only parse. Every operation
// returns at once; completions run later on the main thread. Main thread only.
class SkyObjectsDataDownloader {
public:
    struct SkyObjectsChangesFeed {
        std::int32_t TotalCount = 0;
        std::int32_t Offset = 0;
        std::optional<std::string> FeedCursor;
        // In server order, one entry per address; a null record is a removal.
        std::optional<Sky::SkyObjectsChanges> SkyObjectsChanges;
    };
    struct TleAndEphemerisUpdate {
        std::optional<SatelliteTleMap> Tle;
        std::optional<SkyObjectEphemerisMap> Ephemeris;
    };
    struct SearchSkyObjectsResult {
        std::optional<std::string> Bookmark;
        std::vector<Data::SkyObjectPtr> SkyObjects;
    };
    using FeedAndUpdate = std::pair<std::optional<SkyObjectsChangesFeed>, std::optional<TleAndEphemerisUpdate>>;
    template <class T>
    using DownloadAndSaveCallback = std::function<void(bool saved, bool notModified, const T& data)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct TlesKeys {
        static constexpr const char* Tle1 = "tle1";
        static constexpr const char* Tle2 = "tle2";
        static constexpr const char* Min = "min";
        static constexpr const char* Max = "max";
    };

    static constexpr int FeedPageSize = 500;
    static constexpr int OBJECTS_COUNT_SEARCH = 25;
    static constexpr std::size_t ObjectsPortionSize = 100;
    static constexpr const char* SkyObjectsChangesFeed_QueryRootObject = "skyObjectsChangesFeed";
    static constexpr const char* Satellites_QueryRootObject = "satellites";
    static constexpr const char* Dwarfs_QueryRootObject = "dwarfs";
    static constexpr const char* Asteroids_QueryRootObject = "asteroids";
    static constexpr const char* Comets_QueryRootObject = "comets";
    static constexpr const char* SearchSkyObjects_QueryRootObject = "searchSkyObjects";
    static constexpr const char* GetSkyObject_QueryRootObject = "skyObject";
    static constexpr const char* GetSkyObjects_QueryRootObject = "skyObjects";

    // ---- documents, built once on first use
    static const std::string& SkyObjectsChangesFeed_Query();
    static const std::string& TleAndEphemeris_Query();
    static const std::string& SearchSkyObjects_Query();
    static const std::string& GetSkyObject_Query();
    static const std::string& GetSkyObjects_Query();
    static const std::string& SatelliteFields_QueryPart();
    static void SatelliteFields_QueryPart(std::string value);

    // ---- answers; none of these throws or logs
    static Data::SkyObjectPtr ParseSkyObject(const Json* node);
    static std::optional<SkyObjectsChangesFeed> ParseSkyObjectsChangesFeed(const Json& root);
    static std::optional<TleAndEphemerisUpdate> ParseTleAndEphemeris(const Json& root);
    static std::optional<SatelliteTleMap> ParseTleList(const Json* node);
    static std::optional<Data::Tle> ParseTle(const Json* node);
    static std::optional<std::vector<std::pair<std::int32_t, Ephemeris>>> ParseEphemerisList(const Json* node);
    static std::optional<Ephemeris> ParseEphemeris(const Json* node);
    static std::optional<SearchSkyObjectsResult> ParseSearchSkyObjectsResult(const Json& root);
    static Data::SkyObjectPtr ParseGetSkyObjectResult(const Json& root);
    static std::optional<std::vector<Data::SkyObjectPtr>> ParseGetSkyObjectsResult(const Json& root);
    static bool CheckTleAndEphemeris(const Data::SkyObject* record);
    static SkyObjectsChangesFeed CombineConsequent(const SkyObjectsChangesFeed& previous,
                                                   const SkyObjectsChangesFeed& consequent);

    // ---- the shared instance
    // Created once on first use from the registry's states and the shared
    // store; none while the states are not registered.
    static SkyObjectsDataDownloader* Instance();
    // Forgets the shared one (it holds the store and the service states of the run that made it).
    static void ResetForTests();
    static std::unique_ptr<SkyObjectsDataDownloader> Create(Service::Core::IBaseServiceStates* states,
                                                            ISkyObjectsDB* skyObjectsDb);
    SkyObjectsDataDownloader(Service::Core::IBaseServiceStates& states, ISkyObjectsDB& skyObjectsDb);

    void DownloadAndSaveSkyObjectsChangesFeed(DownloadAndSaveCallback<std::optional<SkyObjectsChangesFeed>> completion,
                                              bool needDataInCompletion);
    void DownloadSkyObjectsChangesFeed(const std::optional<std::string>& feedCursor,
                                       std::function<void(std::optional<SkyObjectsChangesFeed>)> completion);
    void DownloadAndSaveTleAndEphemeris(DownloadAndSaveCallback<std::optional<TleAndEphemerisUpdate>> completion);
    void DownloadTleAndEphemeris(std::function<void(std::optional<TleAndEphemerisUpdate>)> completion);
    void DownloadAndSaveAll(DownloadAndSaveCallback<FeedAndUpdate> completion, bool needDataInCompletion);
    void SearchSkyObjects(const std::optional<std::string>& key, const std::optional<std::string>& bookmark,
                          std::function<void(std::optional<SearchSkyObjectsResult>)> completion);
    void GetSkyObject(SkyObjectType type, std::int32_t id, std::function<void(Data::SkyObjectPtr)> completion);
    void GetSkyObjects(const std::vector<SkyObjectKey>& addresses,
                       std::function<void(std::optional<std::vector<Data::SkyObjectPtr>>)> completion);

    bool DebugLog = false;
    // Minimum time between two downloads of one kind, measured from the
    // start of the last complete one, so an hourly caller is never skipped.
    std::chrono::system_clock::duration NextDownloadDelay = std::chrono::hours(1);
    // The clock of the throttle (tests replace it).
    Clock Now = [] { return std::chrono::system_clock::now(); };

private:
    // Server answers that arrive after this downloader went find it expired and are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::weak_ptr<bool> Alive() const { return alive_; }
    struct FeedRun;
    void DownloadFeedPage(const std::optional<std::string>& cursor);
    void OnFeedPage(std::optional<SkyObjectsChangesFeed> page, const std::optional<std::string>& requestedCursor);
    void FinishFeed(bool saved, bool notModified);
    void FinishTleAndEphemeris(std::optional<TleAndEphemerisUpdate> update);
    void GetSkyObjects_Implementation(const std::vector<SkyObjectKey>& addresses,
                                      std::function<void(std::optional<std::vector<Data::SkyObjectPtr>>)> completion);
    struct Portions;
    void NextPortion(std::shared_ptr<Portions> portions);

    Service::Core::IBaseServiceStates& states_;
    ISkyObjectsDB& skyObjectsDb_;
    std::optional<std::vector<DownloadAndSaveCallback<std::optional<SkyObjectsChangesFeed>>>>
        skyObjectsChangesFeedDownloadComplete_;
    std::optional<std::vector<DownloadAndSaveCallback<std::optional<TleAndEphemerisUpdate>>>>
        tleAndEphemerisDownloadComplete_;
    std::optional<std::chrono::system_clock::time_point> skyObjectsChangesFeedDownloadTime_;
    std::optional<std::chrono::system_clock::time_point> tleAndEphemerisDownloadTime_;
    std::shared_ptr<FeedRun> feedRun_;
};

} // namespace Morvane::Sky
