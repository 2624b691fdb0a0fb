#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "common/LocationService/Location.h"
#include "math/Vector3D.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky {
class Constellation;
class PlanetNavigator;
class SolarObject;
namespace SkyCalculator {
class Calculator;
class SkyObjectCache;
} // namespace SkyCalculator
} // namespace Morvane::Sky

namespace Morvane::Noctilo::PlanetsPanel {

// Computes the planets panel's day with a navigator of its own at the current
// place: the night and its kind, how many planets are up in it, each body's
// rise, set, magnitude and zodiac constellation, and the scheme's positions.
// Initialised on the first UpdateData; results hold until the next one. Main
// thread only, no lock; DataUpdated runs inside UpdateData.
class PlanetsDataProvider : public IPlanetsDataProvider {
public:
    static constexpr float SchemeTimeShiftToNoon = 0.5f;
    static constexpr double ObjectsMinAltitude = 0;
    static constexpr int HalfEclipticPositionsCount = 91;
    static constexpr double CardinalPointShift = 90;
    static constexpr double FullAngle = 360;
    static constexpr double SchemeHorizontalOffset = 10;
    static constexpr double SchemeBottomBorder = 0;
    static constexpr double SchemeTopBorder = 90;
    static constexpr float SchemeZOrderStep = 0.1f;
    static constexpr float SchemeMaxOrder = 0.9f;

    // What the provider reads of the app: the place and its zone (the sky's
    // location provider), the sky clock's date, and the selection's lookup of
    // the constellation holding (right ascension hours, declination degrees).
    struct Sources {
        std::function<LocationService::LocationPtr()> Location;
        std::function<const Astronomy::AstronomyTimeZoneInfo&()> TimeZone;
        std::function<double()> SkyJd;
        std::function<std::shared_ptr<Sky::Constellation>(Engine::Vector2 raDec)> ConstellationAt;
    };
    // The app's sources by default.
    static Sources& AppSources();
    static void ResetForTests();

    static constexpr const char* ServiceClassName = "Morvane.Noctilo.PlanetsPanel.PlanetsDataProvider";
    // Lets the registry create the provider; it is found as IPlanetsDataProvider.
    static void RegisterServiceClass();

    PlanetsDataProvider();
    ~PlanetsDataProvider() override;

    Event<>& DataUpdated() override { return dataUpdated_; }
    Sky::SkyParams CurrentParam() const override;
    void UpdateData(double from) override;
    void Reset() override;
    NighttimeInfo Nighttime() const override { return nighttime_; }
    DoubleRange SchemeTime() const override { return schemeTime_; }
    int GetPlanetsVisibleAtNightCount(bool atOnce) const override {
        return atOnce ? planetsVisibleAtOnceAtNightCount_ : planetsVisibleAtNightCount_;
    }
    int GetObjectsCount(ObjectsDataType type) const override;
    std::int32_t GetObjectId(int index, ObjectsDataType type) const override;
    int GetObjectIndex(std::int32_t id, ObjectsDataType type) const override;
    double GetSunAltitude(double jdUtc) override;
    ObjectRiseSet GetObjectRiseSet(std::int32_t id) override;
    double GetObjectMagnitude(std::int32_t id) override;
    std::int32_t GetZodiacConstellationIdForObject(std::int32_t id) override;
    bool IsCorrectObjectForPlanetrail(const Sky::SkyObject* skyObject) const override;
    double GetObjectRa(std::int32_t id, double jdUtc) override;
    double GetObjectDec(std::int32_t id, double jdUtc) override;
    double GetObjectAzimuth(std::int32_t id, double jdUtc) override;
    double GetObjectAltitude(std::int32_t id, double jdUtc) override;
    std::vector<float> GetSchemeCardinalPointPositions() const override;
    std::vector<Engine::Vector2> GetSchemeEclipticSegmentPositions(double jdUtc) override;
    std::vector<Engine::Vector3> GetObjectPositionsOnScheme(double jdUtc) override;

    // The scheme's azimuth span (degrees; in the south past 360, through north).
    DoubleRange SchemeHorizontalBorders() const { return schemeHorizontalBorders_; }
    const std::vector<MathLib::Vector3D>& EclipticPositions() const { return eclipticPositions_; }
    double StartOfDay() const { return startOfDay_; }
    double EndOfDay() const { return endOfDay_; }
    // Crossings of the altitude threshold by the body within from..to.
    std::vector<ObjectAppearance> GetCrossings(Sky::SkyObject& body, double from, double to, double threshold);
    // The body's spans above the horizon within from..to.
    std::vector<DoubleRange> GetVisibility(Sky::SkyObject& body, double from, double to);
    // The span for a signed latitude, as Reset chooses it.
    static DoubleRange SchemeSpanForLatitude(double latitude);
    // The largest count of intervals open at once, touching ends counted by
    // the order the intervals come in.
    static int MostAtOnce(const std::vector<std::vector<DoubleRange>>& intervals);

private:
    void Initialize();
    void UpdateTimeData(double from);
    void UpdateVisiblePlanetsData();
    void UpdateSchemeData();
    Sky::SkyObject* Find(std::int32_t id) const;
    const Astronomy::AstronomyTimeZoneInfo& Zone() const;
    double SchemeX(double azimuth) const;

    std::shared_ptr<Sky::SkyCalculator::Calculator> skyCalculator_;
    std::shared_ptr<Sky::PlanetNavigator> navigator_;
    std::shared_ptr<Sky::SkyCalculator::SkyObjectCache> skyObjectCache_;
    std::shared_ptr<Sky::SolarObject> sun_;
    std::vector<Sky::SkyObjectPtr> planets_;
    std::vector<Sky::SkyObjectPtr> allObjects_;
    std::vector<MathLib::Vector3D> eclipticPositions_;
    DoubleRange schemeVerticalBorders_;
    DoubleRange schemeHorizontalBorders_;
    double startOfDay_ = 0;
    double endOfDay_ = 0;
    double todayNoonJd_ = 0;
    int planetsVisibleAtNightCount_ = 0;
    int planetsVisibleAtOnceAtNightCount_ = 0;
    bool init_ = false;
    NighttimeInfo nighttime_;
    DoubleRange schemeTime_;
    Event<> dataUpdated_;
};

} // namespace Morvane::Noctilo::PlanetsPanel
