#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"

namespace Morvane::Sky {
class INavigator;
class ISkyObjectsInfoProvider;
class ITimeData;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo::InfoView {

// The figure rows of one object: the kind's authored key list ("Data/Info/<kind>",
// a JSON object {"keys": [...]}) turned into display keys and values, with the
// unit variant of each key chosen from the settings and rows without a value dropped.
class InfoFigureData {
public:
    static constexpr const char* AssetFolder = "Data/Info";

    std::vector<std::string> keys;
    std::vector<std::string> objectKeys;
    std::vector<std::string> objectValues;

    // The kind's list from the packaged resources; none when there is no such asset.
    static std::optional<InfoFigureData> Load(const std::string& figuresKind);

    const std::vector<std::string>& Keys() const { return objectKeys; }
    const std::vector<std::string>& Values() const { return objectValues; }
    bool IsEmpty() const { return objectKeys.empty(); }

    static std::string KeyTag(const std::string& key) { return key + "_TAG_NAME"; }
    static std::string ImperialPostfix(const std::string& key, const Sky::SkyObject& object, bool isImperial);
    static bool IsTemperature(const std::string& key);
    // The key asked of the information service for `key` under these settings.
    static std::string CompositeKey(const std::string& key, const Sky::SkyObject& object, bool isImperial,
                                    bool isFahrenheit);

    // timeSource 1 reads the values at the sky's displayed time, anything else at the present moment.
    void UpdateObjectData(const std::shared_ptr<Sky::SkyObject>& object, Sky::ISkyObjectsInfoProvider& info,
                          Sky::INavigator* navigator, const Sky::ITimeData& time, bool isImperial, bool isFahrenheit,
                          int timeSource, const Astronomy::AstronomyTimeZoneInfo& timeZone, Sky::SkyObject* sun);
};

} // namespace Morvane::Noctilo::InfoView
