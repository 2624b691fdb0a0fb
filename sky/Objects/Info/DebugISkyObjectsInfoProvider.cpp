/*
 * Logs what an information service answers for a fixed set of sample objects, one line per
 * question. PrintDebugLogs walks the samples and hands each to PrintObject, which first asks the
 * questions that need only an address. Then, if the live lookup finds both the object and the Sun,
 * it takes the object's figures kind, gets that kind's keys from FiguresKeys and asks for each
 * value. Answers are written through Line, with ListLine and ArrayLine first turning lists into
 * one text. A missing answer is logged as NULL instead of being skipped, so gaps show in the log.
 */
#include "sky/Objects/Info/DebugISkyObjectsInfoProvider.h"

#include "platform/Core/Debug.h"

#include <map>

namespace Morvane::Sky {

namespace {

const char* kPrefix = "SkyObjectsInfoProvider.PrintObject: ";

// The separator depends on the text so far, not on the index: "a", "b" gives "a, b", while a blank
// entry at the front leaves no trace, so "", "a" gives just "a".
std::string Join(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& s : list) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// An absent value prints NULL and an empty one prints nothing after the colon, which keeps the two
// apart in the log.
void Line(const std::string& label, const std::optional<std::string>& value) {
    Engine::Debug::Log(kPrefix + label + ": " + value.value_or("NULL"));
}

// A null list must not reach Join, which takes a real list; it becomes NULL, while an empty list
// becomes an empty text.
void ListLine(const std::string& label, const InfoList& list) {
    Line(label, list ? std::optional<std::string>(Join(*list)) : std::nullopt);
}

void ArrayLine(const std::string& label, const std::optional<std::vector<std::string>>& list) {
    Line(label, list ? std::optional<std::string>(Join(*list)) : std::nullopt);
}

const char* GlobalTypeName(DeepSpaceObject::GlobalType type) {
    switch (type) {
    case DeepSpaceObject::GlobalType::Galaxy: return "Galaxy";
    case DeepSpaceObject::GlobalType::Cluster: return "Cluster";
    case DeepSpaceObject::GlobalType::Nebula: return "Nebula";
    // A type without a case of its own is logged as Other, so a new enum value needs a case here
    // to be told apart.
    default: return "Other";
    }
}

void PrintObject(ISkyObjectsInfoProvider& p, const SkyObjectKey& key, const Astronomy::AstroDate& date,
                 INavigator* navigator, const DebugISkyObjectsInfoProvider::LiveObjectLookup& live) {
    const std::string address = ToString(key.first) + "-" + std::to_string(key.second);
    // The address stands only in the BEGIN and END lines. The lines between them belong to the
    // object by position alone, so output of two objects must not interleave.
    Engine::Debug::Log(kPrefix + address + " BEGIN");
    ListLine("tags", p.GetTags(key));
    Line("mainTag", p.GetMainTag(key));
    Line("galleryTag", p.GetGalleryTag(key));
    Line("analyticsTag", p.GetAnalyticsTag(key));
    Line("name", p.GetName(key));
    Line("title", p.GetTitle(key));
    Line("shortTitle", p.GetShortTitle(key));
    Line("comment", p.GetComment(key));
    Line("englishTitle", p.GetEnglishTitle(key));
    Line("figuresKind", p.GetFiguresKind(key));
    Line("infographicsKind", p.GetInfographicsKind(key));
    ArrayLine("factIdentifiers", p.GetFactsIdentifiers(key));
    Line("atlasAvailability", p.GetAtlasAvailability(key) ? "True" : "False");
    Line("catalogName", p.GetCatalogName(key));
    ArrayLine("catalogNames", p.GetCatalogNames(key));
    Line("otherCatalog", p.GetOtherCatalog(key));
    // This question takes an id without its kind, so it is asked for deep space addresses only;
    // for other kinds the line is left out, not logged as NULL.
    if (key.first == SkyObjectType::DeepSpace) {
        auto global = p.GetGlobalDeepSpaceObjectType(key.second);
        Line("globalDeepSpaceObjectType", global ? std::optional<std::string>(GlobalTypeName(*global)) : std::nullopt);
    }
    Line("isMoon", p.GetIsMoon(key) ? "True" : "False");
    Line("fullName", p.GetFullName(key));
    SkyObject* object = live ? live(key) : nullptr;
    // The Sun is looked up under the address Planet 0, which is also one of the samples.
    SkyObject* sun = live ? live({SkyObjectType::Planet, 0}) : nullptr;
    // With no lookup, or with either object unknown, the dump stops at the texts. An absent
    // figures kind becomes an empty one, which has no keys, so the loop does not run. The loop may
    // walk the returned reference although the kind's temporary string is gone, because the list
    // is static.
    if (object && sun)
        for (const auto& valueKey : DebugISkyObjectsInfoProvider::FiguresKeys(p.GetFiguresKind(key).value_or("")))
            Line("GetValueForKey: " + valueKey, p.GetValueForKey(key, valueKey, date, object, sun, navigator));
    Engine::Debug::Log(kPrefix + address + " END");
}

} // namespace

// The table is built on the first call and never changes, so the returned reference stays valid
// after the call. Each list's order is the order of the value lines in the log: "asterism" gives
// six, from CONSTELLATION_STAR_COUNT to VISUAL_MAGNITUDE.
const std::vector<std::string>& DebugISkyObjectsInfoProvider::FiguresKeys(const std::string& figuresKind) {
    // clang-format off
    static const std::map<std::string, std::vector<std::string>> kKeys{
        {"star", {"CONSTELLATION", "ABSOLUTE_MAGNITUDE", "OTHER_CATALOG", "SPECTRAL_CLASS", "DISTANCE_FROM_SUN", "RA",
                  "DEC", "AZM", "ALT", "VISUAL_MAGNITUDE"}},
        {"sun", {"RADIUS", "RADIUS_RELATIVE", "VOLUME", "MASS", "MASS_RELATIVE", "DENSITY", "SURFACE", "GRAVITY",
                 "LDAY", "TEMPERATURE_AVG", "SPECTRAL", "LUMINOSITY", "AGE", "RA", "DEC", "AZM", "ALT", "SET",
                 "VISUAL_MAGNITUDE", "APPARENT_DIAMETER", "DISTANCE_FROM_EARTH"}},
        {"moon", {"AVG_DISTANCE_FROM_EARTH", "RADIUS", "RADIUS_RELATIVE", "VOLUME", "MASS", "DENSITY", "SURFACE",
                  "GRAVITY", "LDAY", "LYEAR", "ORBIT", "TEMPERATURE_HIGH", "TEMPERATURE_LOW", "RA", "DEC", "AZM",
                  "ALT", "VISUAL_MAGNITUDE", "APPARENT_DIAMETER", "DISTANCE_FROM_EARTH", "ILLUMINATION",
                  "PHASE_ANGLE", "PHASE_NAME", "MOON_AGE"}},
        {"planet", {"RADIUS", "RADIUS_RELATIVE", "VOLUME", "MASS", "DENSITY", "SURFACE", "GRAVITY", "LDAY", "LYEAR",
                    "ORBIT", "ORBIT_RELATIVE", "TEMPERATURE_AVG", "SATELLITES", "RA", "DEC", "AZM", "ALT",
                    "VISUAL_MAGNITUDE", "APPARENT_DIAMETER", "DISTANCE_FROM_EARTH", "DISTANCE_FROM_SUN",
                    "ILLUMINATION"}},
        {"planet_moons", {"AVERAGE_DISTANCE_FROM_PARENT", "RADIUS", "VOLUME", "MASS", "DENSITY", "GRAVITY", "RA",
                          "DEC", "AZM", "ALT", "VISUAL_MAGNITUDE", "APPARENT_DIAMETER"}},
        {"constellation", {"CONSTELLATION_LATIN_NAME", "CONSTELLATION_STAR_COUNT", "RA", "DEC", "AZM", "ALT",
                           "VISUAL_MAGNITUDE"}},
        {"asterism", {"CONSTELLATION_STAR_COUNT", "RA", "DEC", "AZM", "ALT", "VISUAL_MAGNITUDE"}},
        {"dso", {"CONSTELLATION", "DISTANCE_FROM_SUN", "DSO_TYPE", "OTHER_CATALOG", "RA", "DEC", "AZM", "ALT",
                 "DIMENSION", "VISUAL_MAGNITUDE"}},
        {"meteor", {"CONSTELLATION", "METEOR_BEGIN", "METEOR_END", "METEOR_PEAK", "METEOR_SPEED", "METEOR_RATING",
                    "METEOR_ZHR", "RA", "DEC", "AZM", "ALT"}},
        {"satellite", {"NORAD_ID", "COSPAR_ID", "MISSION_TYPE", "MISSION_OBJECTIVE", "MISSION_COST", "MISSION_SIZE",
                       "MISSION_RELATIVE_SIZE", "MISSION_MASS", "MISSION_OPERATOR", "MISSION_CREW",
                       "MISSION_LAUNCH_DATE", "MISSION_LAUNCH_SITE", "MISSION_LIFETIME", "MISSION_CURRENT_STATE",
                       "RA", "DEC", "AZM", "ALT", "LAT", "LON", "ELEV", "PERIOD", "VISUAL_MAGNITUDE"}},
        {"sso", {"PERIOD", "RADIUS", "ALBEDO", "RA", "DEC", "AZM", "ALT", "VISUAL_MAGNITUDE", "APPARENT_DIAMETER",
                 "DISTANCE_FROM_EARTH", "DISTANCE_FROM_SUN"}},
    };
    // clang-format on
    static const std::vector<std::string> kNone;
    // An unknown kind gets the shared empty list, so callers can loop over the result without a
    // check.
    auto it = kKeys.find(figuresKind);
    return it == kKeys.end() ? kNone : it->second;
}

void DebugISkyObjectsInfoProvider::PrintDebugLogs(ISkyObjectsInfoProvider* provider, const Astronomy::AstroDate& date,
                                                  INavigator* navigator, const LiveObjectLookup& liveObjects) {
    // The navigator is required even when no lookup is given; without it nothing is logged, not
    // even the BEGIN line.
    if (!provider || !navigator) return;
    Engine::Debug::Log("SkyObjectsInfoProvider.PrintDebugLogs: BEGIN");
    // An id has meaning only together with its kind: Planet 0 and MeteorShower 0 are different
    // addresses.
    const SkyObjectKey samples[] = {
        {SkyObjectType::Star, 32262},       {SkyObjectType::Star, 32192},        {SkyObjectType::Planet, 0},
        {SkyObjectType::Planet, 31},        {SkyObjectType::Planet, 5},          {SkyObjectType::Planet, 67},
        {SkyObjectType::Constellation, 4},  {SkyObjectType::Constellation, 121}, {SkyObjectType::DeepSpace, 1},
        {SkyObjectType::MeteorShower, 0},   {SkyObjectType::Satellite, 25544},   {SkyObjectType::Satellite, 20580},
        {SkyObjectType::Asteroid, 2000004}, {SkyObjectType::Dwarf, 2000001},     {SkyObjectType::Comet, 1000036},
        {SkyObjectType::Comet, 1000012}};
    for (const auto& key : samples) PrintObject(*provider, key, date, navigator, liveObjects);
    Engine::Debug::Log("SkyObjectsInfoProvider.PrintDebugLogs: END");
}

} // namespace Morvane::Sky
