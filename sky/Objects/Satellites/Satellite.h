#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sky/Data/Data.h"
#include "sky/Objects/Satellites/ISatelliteValidInterval.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/SunAltitudeDelegate.h"

namespace Morvane::Astronomy {
class SatelliteBodyMath;
}

namespace Morvane::Sky {

class ITimeData;
class IViewer;

// The live sky object of one artificial Earth satellite: its identifiers,
// kind and brightness, its element set moved by the satellite body model
// inside a window of whole days around the moment the model was built, and
// the answers the sky asks of it (visibility against the Earth's shadow,
// magnitude, the dates and clock speeds it may be shown at). Positions are
// in Earth radii and work in UTC Julian dates, no TDB. A malformed element
// set never makes a satellite: Create logs and answers none. Main thread, or
// one thread per object set.
class Satellite : public MissionSolarObject, public ISatelliteValidInterval {
public:
    enum class BodyType : std::int32_t { UNKNOWN = 0, PAYLOAD = 1, DEBRIS = 2, ROCKET_BODY = 3, STARLINK = 4, GPS = 5 };
    enum class VisibilityType : std::int32_t {
        Sun = 0,
        Night = 1,
        Penumbral = 2,
        Annular = 3,
        BelowHorizon = 4,
        Visible = 5
    };

    // A stretch of dates (start, length in days) of one visibility.
    struct VisibilityPeriod {
        double start = 0;
        double length = 0;
        VisibilityType type = VisibilityType::Sun;
        double End() const { return start + length; }
    };

    static constexpr float DEFAULT_STD_MAGNITUDE = 7.0f;
    static constexpr double ValidTimeInterval = 10.0; // days
    static constexpr double VALID_TOP_SPEED = 0.02;
    static constexpr double VALID_SELECTED_TOP_SPEED = 0.5;
    static constexpr double DefaultRadius = 10.0; // km
    static constexpr bool UseOrbitTrajectory = true;
    static constexpr double kSurfaceRadius = 0.0001; // Earth radii
    static constexpr double kSunRadiusKm = 695500.0;
    static constexpr float kInvisibleMagnitude = 99.0f;

    // Throws std::invalid_argument on a malformed element set; Create is the guarded way in.
    Satellite(std::int32_t id, std::int32_t noradId, std::string name, std::string cosparId,
              std::shared_ptr<SolarObject> earth, std::string line1, std::string line2,
              std::optional<double> minJd = std::nullopt, std::optional<double> maxJd = std::nullopt);
    ~Satellite() override;

    // None when either argument is none or the record cannot be built (logged).
    static std::shared_ptr<Satellite> Create(const std::shared_ptr<Data::Satellite>& record,
                                             const std::shared_ptr<SolarObject>& earth);
    void AdditionalInit(const Data::Satellite& record);
    void AdditionalInit(std::optional<float> magnitude, std::string model, std::int32_t noradId, std::string cosparId,
                        std::vector<std::int32_t> groupIds);
    // Nothing when record or Earth is none or the record has no element set.
    void UpdateData(const std::shared_ptr<Data::Satellite>& record, const std::shared_ptr<SolarObject>& earth);
    // A failure keeps the previous model and lines (logged); the dates are stored either way.
    void UpdateData(const std::string& newName, const std::string& line1, const std::string& line2,
                    const std::shared_ptr<SolarObject>& earth, std::optional<double> minJd,
                    std::optional<double> maxJd);
    // Refreshes this satellite from a newly loaded one of the same id.
    void UpdateData(const Satellite& other, const std::shared_ptr<SolarObject>& earth);

    static BodyType SatelliteType(const std::string& name);
    static const char* BodyTypeName(BodyType type);
    // The whole number in characters 3 to 7 of an element-set line; 0 when there is none.
    static std::int32_t GetNoradID(const std::string& line);
    // Four digits from characters 10 and 11 of line 1; empty when they are not digits.
    static std::string ParseLaunchDate(const std::string& line1);

    // --- validity and clock speed
    double MinInterval(double nowJd) override;
    double MaxInterval(double nowJd) override;
    bool IsValidTimeInterval(double nowJd, double jdUtc) override;
    // Days the clock may move per frame.
    double TopSpeed(const ITimeData& timeData, const SkyObject* tracked);
    bool IsValidTime(const ITimeData& timeData, const IViewer& viewer);
    bool IsValidTime(const ITimeData& timeData, const IViewer& viewer, const SkyObject* tracked);

    // --- visibility and brightness
    // The sun may be none when SunAltitude is set; without either the Sun counts as down.
    VisibilityType Visibility(double jdUtc, INavigator& navigator, SkyObject* sun);
    std::vector<VisibilityPeriod> VisibilityPeriods(double fromJd, double toJd, INavigator& navigator, SkyObject* sun);
    // The Earth-shadow test of a geocentric satellite (km) and its vector to the Sun (km).
    static VisibilityType ShadowType(const Vector3D& satelliteKm, const Vector3D& toSunKm);
    // Magnitude of a lit satellite at rangeKm whose Sun-satellite-observer angle is phaseRad.
    static float Magnitude(BodyType type, float stdMagnitude, float rangeKm, double phaseRad);
    bool CheckInEarthShadow(double jdUtc, INavigator& navigator, SkyObject* sun) override;
    bool CheckIntervalInEarthShadow(double fromJd, double toJd, INavigator& navigator, SkyObject* sun) override;
    double GetMagnitude(SolarObject* sun, double jdUtc, INavigator& navigator) override;

    // --- positions
    // The sky stands its observer on a sphere; element sets, and the eye, on the
    // WGS-84 ellipsoid some 20 km away, which moves a low satellite by degrees.
    // Positions asked with a navigator are geocentric plus this shift (Earth
    // radii), so the vector from the sky's observer is the true topocentric one.
    static Vector3D ObserverShift(double jdUtc, INavigator& navigator);
    Vector3D GetPosition(double jdUtc, const Vector3D& zeroPoint) override;
    Vector3D GetPosition(double jdUtc, INavigator& navigator) override;
    void UpdatePosition(double jdUtc, INavigator& navigator) override;
    void UpdateRealPosition(double jdUtc, INavigator& navigator) override;
    // The element sets run on UTC: the model's time is the clock's, and the
    // parent, a planet, is read at TDB.
    double CalculationTime(double jdUtc) const override { return jdUtc; }
    Vector3D HeliocentricEclipticParentPosition(const SolarOrbit& orbit, double jdUtc) override;

    // --- display
    double TargetFov(const Vector3D& from, double jdUtc, INavigator& navigator) override;
    double GetRiseSetCorrection(double, INavigator&) override { return 0; }
    const char* TypeIdentifier() const override { return "Satellites"; }
    double SurfaceRadius() const { return kSurfaceRadius; }

    // The body model of the current element set; none when its window is empty.
    const std::shared_ptr<Astronomy::SatelliteBodyMath>& BodyMath() const { return bodyMath_; }
    std::shared_ptr<SolarObject> Earth() const;
    void ValidateOrbit();

    float StdMagnitude = DEFAULT_STD_MAGNITUDE;
    std::string ModelId;
    std::int32_t NoradId = 0;
    std::string CosparId;
    BodyType Type = BodyType::UNKNOWN;
    std::optional<double> MinJd;
    std::optional<double> MaxJd;
    std::string Tle1, Tle2;
    std::vector<std::int32_t> SatelliteGroupIds;
    bool IsValid = true;
    SunAltitudeDelegate SunAltitude;
    float pixelSize = 10;
    std::string LaunchDate;

private:
    // The model and its orbit for an element set; no orbit for an empty window.
    std::pair<std::shared_ptr<Astronomy::SatelliteBodyMath>, std::shared_ptr<SolarOrbit>>
    CreateBodyMath(const std::string& line1, const std::string& line2, const std::shared_ptr<SolarObject>& earth);
    void TakeOrbit(std::shared_ptr<Astronomy::SatelliteBodyMath> model, std::shared_ptr<SolarOrbit> orbit);

    std::shared_ptr<Astronomy::SatelliteBodyMath> bodyMath_;
    std::weak_ptr<SolarObject> earth_;
};

using SatellitePtr = std::shared_ptr<Satellite>;

} // namespace Morvane::Sky
