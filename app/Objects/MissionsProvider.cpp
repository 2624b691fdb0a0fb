/*
 * Parses the missions catalogue into three lists, one per kind of mission, and answers queries
 * from them. Loading happens in the constructor; a missing or unreadable text is logged and leaves
 * the lists empty, so queries then simply find nothing. Queries return copies, so callers cannot
 * alter the catalogue. Those by body go through OfParent, and the one by mission id goes through
 * FirstWithId.
 */
#include "app/Objects/MissionsProvider.h"

#include "app/Objects/CatalogueJson.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"

#include <stdexcept>

namespace Morvane::Noctilo {

namespace {

template <class Mission>
std::vector<Mission> OfParent(const std::vector<Mission>& all, Sky::SkyObjectType type, std::int32_t id) {
    std::vector<Mission> out;
    // Ids are compared only for planets, so another kind of object that happens to have the same
    // number gets no missions.
    if (type != Sky::SkyObjectType::Planet) return out;
    for (const Mission& m : all)
        if (m.parent == id) out.push_back(m);
    return out;
}

template <class Mission>
std::shared_ptr<Sky::MissionObject> FirstWithId(const std::vector<Mission>& all, std::int32_t id) {
    for (const Mission& m : all)
        if (m.id == id) return std::make_shared<Mission>(m);
    return nullptr;
}

} // namespace

MissionsProvider::MissionsProvider() : MissionsProvider(Engine::Resources::LoadText(DataPath)) {}

MissionsProvider::MissionsProvider(const std::optional<std::string>& text) { LoadMissions(text); }

// An instance that is already registered always takes precedence. The second lookup returns what
// the registry now holds, and the caller does not own the pointer.
Sky::IMissionsProvider* MissionsProvider::Registered() {
    if (auto* found = ServiceInitializer::Instance<Sky::IMissionsProvider>()) return found;
    ServiceInitializer::RegisterInstance<MissionsProvider>(std::make_shared<MissionsProvider>());
    return ServiceInitializer::Instance<Sky::IMissionsProvider>();
}

// Appends to the lists, so a second call would add to what the first one read.
void MissionsProvider::LoadMissions(const std::optional<std::string>& text) {
    if (!text) {
        Engine::Debug::LogError(std::string("MissionsProvider.LoadMissions: no such file: ") + DataPath +
                                " in resources");
        return;
    }
    const auto root = CatalogueJson::ParseArray(*text);
    if (!root) {
        Engine::Debug::LogError("MissionsProvider.LoadMissions: can't parse json");
        return;
    }
    using J = CatalogueJson;
    for (const nlohmann::json& e : *root) {
        // Array items that are not objects are passed over without a log entry.
        if (!e.is_object()) continue;
        // The try block sits inside the loop so that a bad entry costs only itself and the rest
        // still load.
        try {
            Sky::MissionObject base;
            base.id = J::Int(e, "id");
            base.parent = J::Int(e, "parent");
            base.name = J::Text(e, "name");
            base.modelTag = J::Text(e, "modelTag");
            const std::string type = J::Text(e, "type");
            // Name, model tag and type are required. This check does not look at id, parent or the
            // numeric fields.
            if (base.name.empty() || base.modelTag.empty() || type.empty()) {
                Engine::Debug::LogError("MissionsProvider.ParseMission: empty data");
                continue;
            }
            if (type == "landing") {
                Sky::LandingMissionObject m;
                // Assigning through the base reference fills just the common part; the fields of
                // the kind follow. The push comes last, so an exception on the way leaves no
                // half-filled mission in the list.
                static_cast<Sky::MissionObject&>(m) = base;
                m.latitude = J::Number(e, "latitude");
                m.longitude = J::Number(e, "longitude");
                _landingMissions.push_back(std::move(m));
            } else if (type == "passing") {
                Sky::PassingMissionObject m;
                static_cast<Sky::MissionObject&>(m) = base;
                m.latitude = J::Number(e, "latitude");
                m.longitude = J::Number(e, "longitude");
                m.orbit = J::Number(e, "orbit");
                _passingMissions.push_back(std::move(m));
            } else if (type == "orbit") {
                Sky::OrbitMissionObject m;
                static_cast<Sky::MissionObject&>(m) = base;
                m.epoch = J::Number(e, "epoch");
                m.period = J::Number(e, "period");
                m.semiMajorAxis = J::Number(e, "semiMajorAxis");
                m.eccentricity = J::Number(e, "eccentricity");
                m.inclination = J::Number(e, "inclination");
                m.ascendingNode = J::Number(e, "ascendingNode");
                m.argOfPericenter = J::Number(e, "argOfPericenter");
                m.meanAnomaly = J::Number(e, "meanAnomaly");
                _orbitMissions.push_back(std::move(m));
            } else {
                // The type must match exactly: "Landing" with a capital ends up here and is
                // dropped.
                Engine::Debug::LogError("MissionsProvider.ParseMission: wrong type - " + type);
            }
        } catch (const std::exception& ex) {
            Engine::Debug::LogError(std::string("MissionsProvider.ParseMission: ") + ex.what());
        }
    }
}

std::vector<Sky::LandingMissionObject> MissionsProvider::LandingMissions(Sky::SkyObjectType type, std::int32_t id) {
    return OfParent(_landingMissions, type, id);
}

std::vector<Sky::OrbitMissionObject> MissionsProvider::OrbitMissions(Sky::SkyObjectType type, std::int32_t id) {
    return OfParent(_orbitMissions, type, id);
}

std::vector<Sky::PassingMissionObject> MissionsProvider::PassingMissions(Sky::SkyObjectType type, std::int32_t id) {
    return OfParent(_passingMissions, type, id);
}

std::vector<std::string> MissionsProvider::MissionsTag(Sky::SkyObjectType type, std::int32_t id) {
    std::vector<std::string> tags;
    auto add = [&](const auto& missions) {
        // The tags are mission ids as decimal text, not model tags. Landings 7 and 9 with orbiter
        // 3 give "7", "9", "3", and repeated ids are kept.
        for (const auto& m : missions) tags.push_back(std::to_string(m.id));
    };
    add(LandingMissions(type, id));
    add(OrbitMissions(type, id));
    add(PassingMissions(type, id));
    return tags;
}

std::shared_ptr<Sky::MissionObject> MissionsProvider::Mission(std::int32_t missionId) {
    // An id used in two lists resolves to the earlier one: if both an orbiter and a passing craft
    // have 12, the orbiter is returned. An unknown id gives null.
    if (auto m = FirstWithId(_landingMissions, missionId)) return m;
    if (auto m = FirstWithId(_orbitMissions, missionId)) return m;
    return FirstWithId(_passingMissions, missionId);
}

} // namespace Morvane::Noctilo
