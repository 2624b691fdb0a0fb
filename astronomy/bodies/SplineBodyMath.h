#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/SplineSegments.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// Piecewise cubic trajectory from recorded data, with optional corrections
// that pin its start and end to the neighbouring phases of a mission.
class SplineBodyMath : public BaseBodyMath {
public:
    // Reads the packed little-endian format; nullptr (and a logged error) for
    // a malformed array.
    static std::shared_ptr<SplineBodyMath> Create(std::span<const std::uint8_t> byteArray);
    // Hermite cubics through sampled states (the arrays are taken over);
    // nullptr (and a logged error) for empty, unequal or non-ascending samples.
    static std::shared_ptr<SplineBodyMath> Create(std::vector<Vector3D> positions, std::vector<Vector3D> speeds,
                                                  std::vector<double> JDs);

    explicit SplineBodyMath(SplineSegments segments);

    Vector3D GetPosition(double jdTdb) override;
    double OrbitPeriod(double jdTdb) override;
    std::size_t FindJDInList(double jdTdb) const { return segments_.FindJDInList(jdTdb); }

    // Start exactly at realPos (a real position, parent included) at JD and
    // fade the difference out over the following duration days.
    void StartCorrection(const Vector3D& realPos, double jdTdb, double duration);
    void StartCorrection(IBodyMath& from, double jdTdb, double duration);
    // Arrive exactly at realPos at JD, fading the difference in over the
    // preceding duration days.
    void FinishCorrection(const Vector3D& realPos, double jdTdb, double duration);
    void FinishCorrection(IBodyMath& next, double jdTdb, double duration);

    double FirstJD() const { return segments_.JD.front(); }
    double LastJD() const { return segments_.JD.back(); }
    const SplineSegments& Segments() const { return segments_; }

private:
    Vector3D StartContribution(double jdTdb) const;
    Vector3D FinishContribution(double jdTdb) const;
    // The offset that moves the trajectory without `own` onto realPos at JD;
    // false (and a logged error) without a cache or with a bad duration.
    bool Offset(const Vector3D& realPos, double jdTdb, double duration, const Vector3D& own, const char* operation,
                Vector3D& offset);

    SplineSegments segments_;
    Vector3D finishCorrection;
    double finishCorrectionStartJD;
    double finishCorrectionDuration = 0;
    Vector3D startCorrection;
    double startCorrectionFinishJD;
    double startCorrectionDuration = 0;
};

} // namespace Morvane::Astronomy
