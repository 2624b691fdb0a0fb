#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Info/InfoMission.h"

namespace Morvane::Sky {

class SolarObject;

// An Earth satellite: NORAD number, international designator and launch year.
class InfoSatellite : public InfoMission {
public:
    // The kind a satellite's name tells: debris, rocket body, GPS, Starlink or payload.
    enum class BodyType { UNKNOWN = 0, PAYLOAD = 1, DEBRIS = 2, ROCKET_BODY = 3, STARLINK = 4, GPS = 5 };
    static BodyType SatelliteType(const std::string& name);
    static const char* BodyTypeName(BodyType type);

    explicit InfoSatellite(const Data::Satellite& record);

    std::string galleryTag() override { return "sat" + MainTag(); }
    InfoText Title() override { return Name(); }
    InfoText Comment() override;
    InfoText GetFiguresKind() override { return std::string("satellite"); }
    InfoText TypeIdentifier() const override { return std::string("Satellites"); }
    InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                            SkyObject* sun, INavigator* navigator) override;

    // The short name, from "shortname_" or the record.
    InfoText Name();
    InfoText FullName();
    // Four-digit year from the designator in TLE line 1; none when unreadable.
    static InfoText ParseLaunchDate(const std::optional<std::string>& line1);
    // LAT, LON, ELEV, ELEV_IMP and PERIOD of a satellite or group from its
    // segment at the date; none for other keys or without a satellite model.
    static InfoText GroundValue(const std::string& key, double jdUtc, SolarObject* body);

    std::int32_t NoradId = 0;
    std::string CosparId;
    InfoText LaunchDate;

protected:
    std::vector<std::string> BuildAlternativeNames() override;
    std::vector<std::string> BuildSpecialNames() override;
    InfoList LocalizeTypes(bool useDefault) override;
};

} // namespace Morvane::Sky
