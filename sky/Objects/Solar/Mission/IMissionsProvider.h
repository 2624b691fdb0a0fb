#pragma once
#include "sky/Data/SkyObjectType.h"
#include "sky/Objects/Solar/Mission/LandingMissionObject.h"
#include "sky/Objects/Solar/Mission/OrbitMissionObject.h"
#include "sky/Objects/Solar/Mission/PassingMissionObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Sky {

// The source of mission records, implemented by the application layer. A
// parent body is named by its kind and id.
class IMissionsProvider {
public:
    virtual ~IMissionsProvider() = default;
    virtual std::vector<LandingMissionObject> LandingMissions(SkyObjectType type, std::int32_t id) = 0;
    virtual std::vector<OrbitMissionObject> OrbitMissions(SkyObjectType type, std::int32_t id) = 0;
    virtual std::vector<PassingMissionObject> PassingMissions(SkyObjectType type, std::int32_t id) = 0;
    virtual std::vector<std::string> MissionsTag(SkyObjectType type, std::int32_t id) = 0;
    // None for an unknown mission id.
    virtual std::shared_ptr<MissionObject> Mission(std::int32_t missionId) = 0;
};

} // namespace Morvane::Sky
