/*
 * Parses the JSON catalogue into four maps keyed by object id and answers lookups from them.
 * LoadInfo checks the root, then ReadArray walks one array at a time, building each record through
 * the small field readers. Those readers signal a bad field by throwing, and the single catch in
 * LoadInfo turns that into a log line, so nothing thrown for a bad field leaves the constructor.
 * The lookups go through Find and hand out copies, with nullopt for an unknown id.
 */
#include "sky/Objects/DSO/DSOInfoProvider.h"
#include "platform/Core/JsonReader.h"

#include "math/Vector3D.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Morvane::Sky {

namespace {

// clang-format off
constexpr std::pair<const char*, GalaxyType> kGalaxyTypes[] = {
    {"S0", GalaxyType::S0}, {"Sa", GalaxyType::Sa}, {"Sb", GalaxyType::Sb}, {"Sc", GalaxyType::Sc},
    {"SBa", GalaxyType::SBa}, {"SBb", GalaxyType::SBb}, {"SBc", GalaxyType::SBc},
    {"E0", GalaxyType::E0}, {"E1", GalaxyType::E1}, {"E2", GalaxyType::E2}, {"E3", GalaxyType::E3},
    {"E4", GalaxyType::E4}, {"E5", GalaxyType::E5}, {"E6", GalaxyType::E6}, {"E7", GalaxyType::E7},
    {"Irr", GalaxyType::Irr}};
// clang-format on

MathLib::QuaternionD AngleAxisDegrees(double angle, double x, double y, double z) {
    // AngleAxis takes radians while the catalogue stores degrees, so 90 becomes pi / 2 here.
    return MathLib::QuaternionD::AngleAxis(angle * std::numbers::pi / 180.0, MathLib::Vector3D(x, y, z));
}

// The result refers into the parsed document, so it must not outlive the root held by LoadInfo. A
// missing key throws, and since ReadArray does not catch, one incomplete record ends the whole
// load.
const nlohmann::json& Field(const nlohmann::json& element, const char* key) {
    auto it = element.find(key);
    if (it == element.end()) throw std::runtime_error(std::string("no field '") + key + "'");
    return *it;
}

// A number written as a string, such as "12", is refused rather than converted.
double Number(const nlohmann::json& element, const char* key) {
    const auto& v = Field(element, key);
    if (!v.is_number()) throw std::runtime_error(std::string("field '") + key + "' is not a number");
    return v.get<double>();
}

// Whole-number fields take the nearest integer of whatever number is written.
std::int32_t Integer(const nlohmann::json& element, const char* key) {
    // With the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4. The range is tested before the cast because converting an out-of-range double to an
    // integer is undefined; the negated form of the test also rejects NaN.
    const double v = std::nearbyint(Number(element, key));
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        throw std::runtime_error(std::string("field '") + key + "' is out of range");
    return static_cast<std::int32_t>(v);
}

float Single(const nlohmann::json& element, const char* key) { return static_cast<float>(Number(element, key)); }

// An empty array is accepted and adds nothing, while an absent key throws like any other missing
// field.
const nlohmann::json& Array(const nlohmann::json& root, const char* key) {
    const auto& v = Field(root, key);
    if (!v.is_array()) throw std::runtime_error(std::string("'") + key + "' is not an array");
    return v;
}

// Elements that are not objects are skipped; a later id replaces an earlier one.
template <class Record, class Read>
void ReadArray(const nlohmann::json& root, const char* key, std::map<std::int32_t, Record>& into, Read read) {
    for (const auto& element : Array(root, key)) {
        if (!element.is_object()) continue;
        // The record is complete before the map is touched, so a throw while reading it leaves no
        // half-filled entry. Elements stored earlier from the same array stay.
        Record record = read(element);
        into[record.id] = std::move(record);
    }
}

// Returns a copy, so callers hold nothing that points into the map.
template <class Record>
std::optional<Record> Find(const std::map<std::int32_t, Record>& map, std::int32_t id) {
    auto it = map.find(id);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

} // namespace

MathLib::QuaternionD DSOMainInfo::BaseRotation() const { return AngleAxisDegrees(angle, axis[0], axis[1], axis[2]); }
MathLib::QuaternionD DSONebulaInfo::BaseRotation() const { return AngleAxisDegrees(angle, axisX, axisY, axisZ); }

// The match is exact and case-sensitive: "SBc" is found, "sbc" gives nullopt.
std::optional<GalaxyType> DSOGalaxyInfo::TypeByName(const std::string& name) {
    for (const auto& [text, value] : kGalaxyTypes)
        if (name == text) return value;
    return std::nullopt;
}

// The text is interpreted at each call and not while loading, so an unknown type name does not
// stop the catalogue from being read.
std::optional<GalaxyType> DSOGalaxyInfo::Type() const { return TypeByName(type); }

DSOInfoProvider::DSOInfoProvider() {
    // With no file the four maps stay empty, and each lookup then answers nullopt.
    const auto text = Engine::Resources::LoadText(DataPath);
    if (!text) {
        Engine::Debug::LogError(std::string("DSOInfoProvider.LoadInfo: no such file: ") + DataPath + " in resources");
        return;
    }
    LoadInfo(*text);
}

DSOInfoProvider DSOInfoProvider::FromText(std::string_view text) {
    // The Empty tag picks the constructor that reads nothing; the default one would load the
    // packaged file first.
    DSOInfoProvider provider{Empty{}};
    provider.LoadInfo(text);
    return provider;
}

void DSOInfoProvider::LoadInfo(std::string_view text) {
    nlohmann::json root = Engine::JsonReader::ParseOrDiscarded(text, "the deep-sky information");
    if (root.is_discarded() || !root.is_object()) {
        Engine::Debug::LogError("DSOInfoProvider.LoadInfo: can't parse json");
        return;
    }
    // One try covers all four arrays. If the third nebula is bad, the clusters and two nebulae are
    // kept, and galaxies and transforms stay empty.
    try {
        ReadArray(root, "clusters", clusters_, [](const nlohmann::json& e) {
            return DSOGlobularInfo{Integer(e, "id"), Single(e, "concentration"), Integer(e, "concentrationIndex")};
        });
        ReadArray(root, "nebulae", nebulae_, [](const nlohmann::json& e) {
            return DSONebulaInfo{Integer(e, "id"),   Single(e, "fade"),  Single(e, "scale"), Single(e, "angle"),
                                 Single(e, "axisX"), Single(e, "axisY"), Single(e, "axisZ")};
        });
        ReadArray(root, "galaxies", galaxies_, [](const nlohmann::json& e) {
            const auto& type = Field(e, "type");
            // A type that is not a string is kept as its JSON text, so the number 5 becomes "5",
            // which TypeByName answers with nullopt.
            return DSOGalaxyInfo{Integer(e, "id"), type.is_string() ? type.get<std::string>() : type.dump()};
        });
        ReadArray(root, "transforms", transforms_, [](const nlohmann::json& e) {
            DSOMainInfo info;
            info.id = Integer(e, "id");
            // The cast does not check the value. DSOScript::ModelKind tests it against its
            // template range before using it.
            info.infoType = static_cast<InfoType>(Integer(e, "infoType"));
            info.angle = Single(e, "angle");
            info.axis = {Single(e, "axisX"), Single(e, "axisY"), Single(e, "axisZ")};
            return info;
        });
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("DSOInfoProvider.LoadInfo: ") + e.what());
    }
}

std::optional<DSOGlobularInfo> DSOInfoProvider::GlobularInfo(std::int32_t id) const { return Find(clusters_, id); }
std::optional<DSONebulaInfo> DSOInfoProvider::NebulaInfo(std::int32_t id) const { return Find(nebulae_, id); }
std::optional<DSOGalaxyInfo> DSOInfoProvider::GalaxyInfo(std::int32_t id) const { return Find(galaxies_, id); }
std::optional<DSOMainInfo> DSOInfoProvider::TransformInfo(std::int32_t id) const { return Find(transforms_, id); }

} // namespace Morvane::Sky
