/*
 * Turns an authored list of figure keys into matching rows of keys and values for one sky object.
 * Load fills the key list from a JSON resource, and UpdateObjectData walks that list, asking the
 * information provider for each value. Unit settings shape only the key sent to the provider,
 * through CompositeKey, so the rows keep keys without a unit postfix. Each update replaces the
 * rows of the previous one.
 */
#include "app/Interface/InfoView/InfoFigureData.h"

#include "astronomy/AstroDate.h"
#include "platform/Resources/Resources.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace Morvane::Noctilo::InfoView {

namespace {

// Keys match whole, so a longer key that merely starts with one of these is not covered. The array
// size must follow the entries: a count too large would leave empty views at the end, which match
// an empty key.
constexpr std::array<std::string_view, 12> kValueCanBeInImperialUnits = {"METEOR_SPEED",
                                                                         "DISTANCE_FROM_EARTH",
                                                                         "AVG_DISTANCE_FROM_EARTH",
                                                                         "RADIUS",
                                                                         "VOLUME",
                                                                         "DENSITY",
                                                                         "SURFACE",
                                                                         "GRAVITY",
                                                                         "DISTANCE_FROM_SUN",
                                                                         "ORBIT",
                                                                         "MASS",
                                                                         "ELEV"};
constexpr std::array<std::string_view, 2> kMissionValueCanBeInImperialUnits = {"MISSION_SIZE", "MISSION_MASS"};
constexpr std::array<std::string_view, 4> kValueTemperatureUnits = {"TEMPERATURE", "TEMPERATURE_HIGH",
                                                                    "TEMPERATURE_LOW", "TEMPERATURE_AVG"};
constexpr std::string_view kParentKey = "AVERAGE_DISTANCE_FROM_PARENT";

template <std::size_t N>
bool In(const std::array<std::string_view, N>& set, const std::string& key) {
    return std::find(set.begin(), set.end(), key) != set.end();
}

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // Conversion goes byte by byte, so multi-byte letters are not converted as characters.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::optional<InfoFigureData> InfoFigureData::Load(const std::string& figuresKind) {
    if (figuresKind.empty()) return std::nullopt;
    if (Engine::Resources::Find(std::string(AssetFolder) + "/" + figuresKind).empty()) return std::nullopt;
    const auto json = Engine::Resources::LoadJson(std::string(AssetFolder) + "/" + figuresKind);
    // The order of the tests matters: "keys" is indexed only once the value is known to be an
    // object that has it. An empty array still loads, giving data with no keys.
    if (!json || !json->is_object() || !json->contains("keys") || !(*json)["keys"].is_array()) return std::nullopt;
    InfoFigureData data;
    for (const auto& key : (*json)["keys"])
        if (key.is_string()) data.keys.push_back(key.get<std::string>());
    return data;
}

// On a mission or satellite, MISSION_MASS always gets a postfix, _IMPERIAL or _METRIC, while MASS
// falls through to the general rule and becomes MASS_IMP or stays MASS. On other types
// MISSION_MASS stays bare.
std::string InfoFigureData::ImperialPostfix(const std::string& key, const Sky::SkyObject& object, bool isImperial) {
    const Sky::SkyObjectType type = object.type();
    if ((type == Sky::SkyObjectType::Mission || type == Sky::SkyObjectType::Satellite) &&
        In(kMissionValueCanBeInImperialUnits, key))
        return isImperial ? "_IMPERIAL" : "_METRIC";
    return isImperial && In(kValueCanBeInImperialUnits, key) ? "_IMP" : "";
}

bool InfoFigureData::IsTemperature(const std::string& key) { return In(kValueTemperatureUnits, key); }

std::string InfoFigureData::CompositeKey(const std::string& key, const Sky::SkyObject& object, bool isImperial,
                                         bool isFahrenheit) {
    std::string composite = key + ImperialPostfix(key, object, isImperial);
    // Temperature keys are in neither imperial list, so isFahrenheit alone decides:
    // TEMPERATURE_LOW becomes TEMPERATURE_LOW_F or TEMPERATURE_LOW_C.
    if (IsTemperature(key)) composite += isFahrenheit ? "_F" : "_C";
    return composite;
}

void InfoFigureData::UpdateObjectData(const std::shared_ptr<Sky::SkyObject>& object, Sky::ISkyObjectsInfoProvider& info,
                                      Sky::INavigator* navigator, const Sky::ITimeData& time, bool isImperial,
                                      bool isFahrenheit, int timeSource,
                                      const Astronomy::AstronomyTimeZoneInfo& timeZone, Sky::SkyObject* sun) {
    // Rows are gathered locally and moved in at the end, so a null object clears both lists.
    std::vector<std::string> displayKeys, values;
    if (object) {
        const Sky::SkyObjectKey address{object->type(), object->id()};
        const Astronomy::AstroDate date(timeSource == 1 ? time.Jd() : time.NowJd(), timeZone);
        auto* solar = dynamic_cast<Sky::SolarObject*>(object.get());
        for (const std::string& key : keys) {
            const auto value = info.GetValueForKey(address, CompositeKey(key, *object, isImperial, isFahrenheit), date,
                                                   object.get(), sun, navigator);
            // Skipping before either push keeps the two lists equal in length and matched by
            // index.
            if (!value || value->empty()) continue;
            // With a parent named Jupiter, AVERAGE_DISTANCE_FROM_PARENT is displayed as
            // AVERAGE_DISTANCE_FROM_JUPITER, and anything after the prefix is kept. The value was
            // already fetched under the authored key. Objects that are not solar keep that key
            // unchanged.
            std::string display = key;
            // The parent is the one at the sky time, whichever time the values follow.
            if (solar && key.rfind(kParentKey, 0) == 0)
                display =
                    "AVERAGE_DISTANCE_FROM_" + Upper(solar->ParentName(time.Jd())) + key.substr(kParentKey.size());
            displayKeys.push_back(std::move(display));
            values.push_back(*value);
        }
    }
    objectKeys = std::move(displayKeys);
    objectValues = std::move(values);
}

} // namespace Morvane::Noctilo::InfoView
