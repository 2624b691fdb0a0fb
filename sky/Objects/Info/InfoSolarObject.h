#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Info/InfoSkyObject.h"

namespace Morvane::Sky {

class SolarObject;

// The solar-system family: planets, the Sun, moons, small bodies, missions,
// satellites and satellite groups. Values of keys are looked up first in the
// "info" table under key + "_TAG_VALUE_" + tag, then computed.
class InfoSolarObject : public InfoSkyObject {
public:
    explicit InfoSolarObject(const Data::SkyObject& record);

    SkyObjectType type() const override { return type_; }
    InfoText Title() override;
    InfoText GetFiguresKind() override { return std::nullopt; }
    InfoText GetInfographicsKind() override { return MainTag(); }
    std::optional<std::vector<std::string>> GetFactsIdentifiers() override;
    bool AtlasAvailability() override { return false; }
    InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                            SkyObject* sun, INavigator* navigator) override;

    // The word appended to the facts identifiers; none for the base.
    virtual InfoText TypeIdentifier() const { return std::nullopt; }

    bool HasMissions = false;
    double Albedo = 0;
    bool IsMoon = false;
    std::optional<double> absoluteMagnitude;

protected:
    // The localized value of key for the first tag that has one; none when none has.
    InfoText OverrideValue(const std::string& key);
    // The computed answer of the family, without the override.
    InfoText ComputedValue(const std::string& key, const Astronomy::AstroDate& date, SolarObject* body, SkyObject* sun,
                           INavigator* navigator);
    // AU at and above 0.01 AU, else km or, for "_IMP" keys, miles.
    static std::string DistanceText(double au, const std::string& key);
    static std::string ClockText(const Astronomy::AstroDate& date, double jdUtc);

    SkyObjectType type_;
};

} // namespace Morvane::Sky
