#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/DoubleRange.h"
#include "common/Utils/Event.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "sky/SkyParams.h"

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo::PlanetsPanel {

// Which list of bodies an index or a count refers to.
enum class ObjectsDataType { Scheme = 0, PlanetList = 1, Planetrail = 2 };
enum class DayType { Normal = 0, PolarDay = 1, PolarNight = 2 };

// A crossing of the altitude threshold: IsRise when the body is above it a second later.
struct ObjectAppearance {
    double Jd = 0;
    bool IsRise = false;
};

// A day's rise and set as the list shows them: whether the rise comes first,
// then the rise and the set, each missing when the body does not cross.
struct ObjectRiseSet {
    bool RiseFirst = false;
    std::optional<double> Rise;
    std::optional<double> Set;
};

// The night and its kind: evening to morning, UTC Julian dates.
struct NighttimeInfo {
    DayType Type = DayType::Normal;
    DoubleRange Interval;
};

// Everything the planets panel shows for one local day at the current place,
// and where the panel's bodies stand at any date. Julian dates are UTC days,
// angles degrees, right ascension hours. Main thread only.
class IPlanetsDataProvider {
public:
    virtual ~IPlanetsDataProvider() = default;

    // Raised on the caller's thread at the end of every UpdateData.
    virtual Event<>& DataUpdated() = 0;
    // The start of the computed day at the current place and in its zone.
    virtual Sky::SkyParams CurrentParam() const = 0;
    // Computes the local day that holds the date.
    virtual void UpdateData(double from) = 0;
    // Follows the current place: a new observer and the scheme's azimuth span.
    virtual void Reset() = 0;
    virtual NighttimeInfo Nighttime() const = 0;
    // From yesterday's noon to tomorrow's noon.
    virtual DoubleRange SchemeTime() const = 0;
    virtual int GetPlanetsVisibleAtNightCount(bool atOnce) const = 0;
    virtual int GetObjectsCount(ObjectsDataType type) const = 0;
    // The planet number at the index; 0 (the Sun's) past the end.
    virtual std::int32_t GetObjectId(int index, ObjectsDataType type) const = 0;
    // −1 when the number is not in the list.
    virtual int GetObjectIndex(std::int32_t id, ObjectsDataType type) const = 0;
    virtual double GetSunAltitude(double jdUtc) = 0;
    virtual ObjectRiseSet GetObjectRiseSet(std::int32_t id) = 0;
    virtual double GetObjectMagnitude(std::int32_t id) = 0;
    // The zodiac constellation's catalogue number at noon, 0 for none.
    virtual std::int32_t GetZodiacConstellationIdForObject(std::int32_t id) = 0;
    virtual bool IsCorrectObjectForPlanetrail(const Sky::SkyObject* skyObject) const = 0;
    virtual double GetObjectRa(std::int32_t id, double jdUtc) = 0;
    virtual double GetObjectDec(std::int32_t id, double jdUtc) = 0;
    virtual double GetObjectAzimuth(std::int32_t id, double jdUtc) = 0;
    virtual double GetObjectAltitude(std::int32_t id, double jdUtc) = 0;
    // Fractions of the scheme's width for north, east, south and west; −1 outside it.
    virtual std::vector<float> GetSchemeCardinalPointPositions() const = 0;
    // The year's ecliptic projected on the scheme at the date, as (x, y) fractions.
    virtual std::vector<Engine::Vector2> GetSchemeEclipticSegmentPositions(double jdUtc) = 0;
    // (x, y, depth) of every scheme body in list order.
    virtual std::vector<Engine::Vector3> GetObjectPositionsOnScheme(double jdUtc) = 0;
};

} // namespace Morvane::Noctilo::PlanetsPanel
