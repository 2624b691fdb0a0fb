#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sky/Data/Data.h"
#include "sky/Objects/Satellites/ISatelliteValidInterval.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Sky {

class Satellite;

// Satellites flying together (a station with docked craft, a train) shown as
// one body. It follows its leading satellite, the first of its members:
// positions, orbits, magnitude and validity are that satellite's answers.
// Holds the leading satellite alive. Main thread.
class SatelliteGroup : public SolarObject, public ISatelliteValidInterval {
public:
    static constexpr double kRadiusKm = 10.0;

    // Keeps the previous leading satellite when given none.
    SatelliteGroup(std::int32_t id, std::string name, std::vector<std::int32_t> satelliteIds,
                   std::shared_ptr<Satellite> leading);

    // None when either argument is none.
    static std::shared_ptr<SatelliteGroup> Create(const std::shared_ptr<Data::SatelliteGroup>& record,
                                                  const std::shared_ptr<Satellite>& leading);
    void UpdateData(const std::shared_ptr<Data::SatelliteGroup>& record, const std::shared_ptr<Satellite>& leading);
    void SetLeadingSatellite(std::shared_ptr<Satellite> satellite);
    // The first id of the record's list, if there is one.
    static std::optional<std::int32_t> LeadingSatelliteId(const Data::SatelliteGroup* record);
    std::optional<std::int32_t> LeadingSatelliteId() const;

    const std::vector<std::int32_t>& SatelliteIds() const { return satelliteIds_; }
    const std::shared_ptr<Satellite>& Leading() const { return leadingSatellite_; }

    const std::vector<std::shared_ptr<SolarOrbit>>& Orbits() const;
    // A group has no orbits of its own: setting them does nothing.
    void Orbits(std::vector<std::shared_ptr<SolarOrbit>>) override {}
    std::shared_ptr<SolarOrbit> OrbitByJd(double jdUtc) override;

    double GetMagnitude(SolarObject* sun, double jdUtc, INavigator& navigator) override;
    Vector3D GetPosition(double jdUtc, const Vector3D& zeroPoint) override;
    Vector3D GetPosition(double jdUtc, INavigator& navigator) override;
    void UpdatePosition(double jdUtc, INavigator& navigator) override;
    void UpdateRealPosition(double jdUtc, INavigator& navigator) override;
    // The element sets run on UTC: the model's time is the clock's, and the
    // parent, a planet, is read at TDB.
    double CalculationTime(double jdUtc) const override { return jdUtc; }
    Vector3D HeliocentricEclipticParentPosition(const SolarOrbit& orbit, double jdUtc) override;

    double MinInterval(double nowJd) override;
    double MaxInterval(double nowJd) override;
    bool IsValidTimeInterval(double nowJd, double jdUtc) override;

private:
    std::vector<std::int32_t> satelliteIds_;
    std::shared_ptr<Satellite> leadingSatellite_;
    std::shared_ptr<SolarOrbit> remembered_;
};

} // namespace Morvane::Sky
