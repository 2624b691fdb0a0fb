#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Info/InfoSkyObject.h"

namespace Morvane::Sky {

class StaticObject;

// Stars, constellations, deep-sky objects and meteor showers: objects fixed on
// the sky, with a catalogue magnitude and distance (parsecs).
class InfoStaticObject : public InfoSkyObject {
public:
    using InfoSkyObject::InfoSkyObject;

    virtual float magnitude() const { return magnitude_; }
    virtual void magnitude(float value) { magnitude_ = value; }
    virtual float distance() const { return distance_; }
    virtual void distance(float value) { distance_ = value; }

    InfoText GetInfographicsKind() override { return std::nullopt; }
    bool AtlasAvailability() override { return false; }

protected:
    // TIME, RA, DEC, AZM and ALT, answered the same for every fixed object;
    // no value when the key is not one of them.
    static std::optional<InfoText> FixedSkyValue(const std::string& key, const Astronomy::AstroDate& date,
                                                 SkyObject* thisSkyObject, INavigator* navigator);
    // "pc / ly" of a distance in parsecs.
    static std::string DistanceText(double parsecs);
    // The tags followed by extra identifiers.
    std::vector<std::string> TagsAnd(std::initializer_list<std::string> extra);
    // The first catalogue name, or none; all of them joined with ", ".
    static InfoText FirstName(const std::vector<std::string>& names);
    static std::string JoinNames(const std::vector<std::string>& names);
    // The "name_" translation of a constellation record's name; none without one.
    static InfoText ConstellationName(const std::shared_ptr<Data::Constellation>& record);

    float magnitude_ = 0;
    float distance_ = 1;
};

} // namespace Morvane::Sky
