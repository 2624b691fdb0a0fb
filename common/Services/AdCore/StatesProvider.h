#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/AdCore/IStatesProvider.h"

namespace Morvane::Service::AdCore {

// The client facts the house ads and the push subscription send: the base
// states of the installation (delegated to a BaseServiceStates unless others
// are given), the device zone's offset and name, and the ad-core identifiers of
// the maker's installed apps. Each fact is computed at its first read and kept;
// only Update refreshes what was read before. The zone is the platform
// clock's device zone, so tests inject it there. Main thread only.
class StatesProvider : public IStatesProvider {
public:
    using AdUnitIdsCallback = std::function<std::vector<std::string>()>;

    // Without base states it asks a BaseServiceStates of its own.
    explicit StatesProvider(std::shared_ptr<Core::IBaseServiceStates> base = nullptr);

    std::string ServerUrl(Core::RequestType type) override;
    std::string ViewerId() override;
    std::string ChannelId() override;
    VersionNumber AppVersion() override;
    std::string Language() override;

    // Minutes east of UTC as decimal text ("-210").
    std::string TimeZoneOffset() override;
    // The same as a number: hours × 60 + minutes, both with the offset's sign.
    int TimeZoneOffsetMinutes();
    std::string TimeZoneName() override;
    std::vector<std::string> InstalledApps() override;
    Event<>& StatesUpdated() override { return statesUpdated_; }
    void Update() override;

    std::vector<std::string> AdUnitIds() override;
    AdUnitIdsCallback GetAdUnitIds;

private:
    struct Zone {
        int offsetMinutes = 0;
        std::string name;
    };
    static Zone ReadZone();
    void StoreZone();
    static std::vector<std::string> ReadInstalledApps();
    Core::IBaseServiceStates& Base();

    Event<> statesUpdated_;
    std::optional<int> timeZoneOffset_;
    std::string timeZoneName_;
    std::optional<std::vector<std::string>> installedAppAdCoreIdentifiers_;
    std::shared_ptr<Core::IBaseServiceStates> base_;
};

} // namespace Morvane::Service::AdCore
