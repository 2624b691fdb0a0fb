#pragma once
#include <optional>
#include <string>

#include "sky/Objects/Info/InfoSolarObject.h"

namespace Morvane::Sky {

// A group of satellites flying together, shown as one object.
class InfoSatelliteGroup : public InfoSolarObject {
public:
    explicit InfoSatelliteGroup(const Data::SatelliteGroup& record) : InfoSolarObject(record) {}

    InfoText GetFiguresKind() override { return std::string("satellitegroup"); }
    InfoText TypeIdentifier() const override { return std::string("SatelliteGroups"); }
    // The member count and the ground values when the live object is a group.
    InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                            SkyObject* sun, INavigator* navigator) override;

protected:
    InfoList LocalizeTypes(bool useDefault) override {
        return TypesFromKeys({"OBJECT_SATELLITEGROUP", "OBJECT_SATELLITEGROUP_PLURAL"}, useDefault);
    }
};

} // namespace Morvane::Sky
