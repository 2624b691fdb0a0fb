#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Info/InfoSolarObject.h"

namespace Morvane::Sky {

// The least record a mission's info object needs: id and name.
class MissionRecord : public Data::SkyObject {
public:
    MissionRecord(std::int32_t id, std::string name) {
        Id = id;
        Name = std::move(name);
    }
    SkyObjectType Type() const override { return SkyObjectType::Mission; }
};

// A space mission: comment from its "info" type, landing coordinates while it
// stands on a body, height above its parent while it flies.
class InfoMission : public InfoSolarObject {
public:
    explicit InfoMission(const Data::SkyObject& record) : InfoSolarObject(record) {}

    InfoText Comment() override;
    InfoText GetFiguresKind() override { return std::string("mission"); }
    InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                            SkyObject* sun, INavigator* navigator) override;

protected:
    std::vector<std::string> PrepareTags() override;
    std::vector<std::string> BuildAlternativeNames() override;
    std::vector<std::string> BuildSpecialNames() override;
    bool HasSpecialNames() const override { return true; }
    InfoList LocalizeTypes(bool useDefault) override;
};

} // namespace Morvane::Sky
