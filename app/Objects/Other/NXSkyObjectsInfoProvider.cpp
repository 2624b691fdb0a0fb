/*
 * Creates info objects by key: UFO 0 and missions are built here from small records, other keys go
 * to the base. The missions provider is held as a plain pointer once found.
 */
#include "app/Objects/Other/NXSkyObjectsInfoProvider.h"

#include "common/Initializer/ServiceInitializer.h"
#include "sky/Objects/Info/InfoMission.h"
#include "sky/Objects/Solar/Mission/IMissionsProvider.h"

namespace Morvane::Noctilo {

NXSkyObjectsInfoProvider::InfoSanta::InfoSanta(const UFOData& record) : Sky::InfoSkyObject(record) {
    name_ = record.Name;
    id_ = record.Id;
}

std::optional<std::vector<std::string>> NXSkyObjectsInfoProvider::InfoSanta::GetFactsIdentifiers() {
    Sky::InfoList tags = Tags();
    // A missing tag list becomes an empty list, so the result always has a value.
    return tags ? *tags : std::vector<std::string>();
}

NXSkyObjectsInfoProvider::NXSkyObjectsInfoProvider(Sky::SkyObjectsDataProvider& dataProvider, MissionsSource missions)
    : Sky::SkyObjectsInfoProvider(dataProvider), missionsSource_(std::move(missions)) {}

Sky::IMissionsProvider* NXSkyObjectsInfoProvider::MissionProvider() {
    if (!missionProviderResolved_) {
        _missionProvider = missionsSource_ ? missionsSource_() : ServiceInitializer::Instance<Sky::IMissionsProvider>();
        // Marked as resolved only when a provider was found, so a null answer leads to another
        // lookup next time.
        missionProviderResolved_ = _missionProvider != nullptr;
    }
    return _missionProvider;
}

std::shared_ptr<Sky::IInfoObject> NXSkyObjectsInfoProvider::CreateInfoObject(const Key& key) {
    // Other UFO ids fall through to the base.
    if (key.first == Sky::SkyObjectType::UFO && key.second == 0) {
        UFOData santa;
        santa.Id = 0;
        santa.Name = "Santa";
        return std::make_shared<InfoSanta>(santa);
    }
    if (key.first == Sky::SkyObjectType::Mission) {
        Sky::IMissionsProvider* provider = MissionProvider();
        auto mission = provider ? provider->Mission(key.second) : nullptr;
        // No provider or an unknown id ends here with null; the base is not asked about missions.
        if (!mission) return nullptr;
        MissionData data(Sky::SkyObjectType::Mission);
        data.Id = mission->id;
        data.Name = mission->name;
        return std::make_shared<Sky::InfoMission>(data);
    }
    return Sky::SkyObjectsInfoProvider::CreateInfoObject(key);
}

} // namespace Morvane::Noctilo
