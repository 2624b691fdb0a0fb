#pragma once
#include "sky/Objects/Solar/Mission/IMissionsProvider.h"

#include <optional>
#include <string>

namespace Morvane::Noctilo {

// The shipped missions catalogue, read once when made and never changed. Only
// bodies of the planet kind (moons included) have missions. Main thread.
class MissionsProvider : public Sky::IMissionsProvider {
public:
    static constexpr const char* DataPath = "catalogs/Missions.json";

    // Reads DataPath from the packaged resources.
    MissionsProvider();
    // The registry's missions source; a provider over the shipped file is
    // made and registered on first need (the file lives in the generated
    // resources, which the start scene may not have yet).
    static Sky::IMissionsProvider* Registered();
    // Reads the given text; none stands for a missing file.
    explicit MissionsProvider(const std::optional<std::string>& text);

    std::vector<Sky::LandingMissionObject> LandingMissions(Sky::SkyObjectType type, std::int32_t id) override;
    std::vector<Sky::OrbitMissionObject> OrbitMissions(Sky::SkyObjectType type, std::int32_t id) override;
    std::vector<Sky::PassingMissionObject> PassingMissions(Sky::SkyObjectType type, std::int32_t id) override;
    // Landings, then orbiters, then passing craft, each in file order.
    std::vector<std::string> MissionsTag(Sky::SkyObjectType type, std::int32_t id) override;
    // Looked for among the landings, then the orbiters, then the passing craft.
    std::shared_ptr<Sky::MissionObject> Mission(std::int32_t missionId) override;

private:
    void LoadMissions(const std::optional<std::string>& text);

    std::vector<Sky::LandingMissionObject> _landingMissions;
    std::vector<Sky::OrbitMissionObject> _orbitMissions;
    std::vector<Sky::PassingMissionObject> _passingMissions;
};

} // namespace Morvane::Noctilo
