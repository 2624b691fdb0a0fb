/*
 * Turns a chain of Keplerian orbits into one trajectory by steering each orbit onto its successor
 * before the hand-over. Both Create overloads check their input and pass the orbits to the
 * constructor, whose FinishInit prepares one turn for each neighbouring pair. GetPosition finds
 * the orbit through OrbitIndex, blends direction and length in the orbits' own axes, and then
 * converts to the model frame. The other per-date queries use the same lookup, take the selected
 * orbit unblended and, like it, need at least one orbit.
 */
#include "astronomy/bodies/MultiEllipseBodyMath.h"

#include <algorithm>

#include "astronomy/AstroConstants.h"
#include "astronomy/BodyMeanEquatorFrame.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/HorizonsElementLine.h"
#include "astronomy/bodies/TrajectoryMath.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {

// One malformed line rejects the whole chain, so no epoch is silently skipped and bridged by a
// longer blend. The nominal size comes from the first line alone.
std::shared_ptr<MultiEllipseBodyMath> MultiEllipseBodyMath::Create(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        Engine::Debug::LogError("MultiEllipseBodyMath.ctor: no element lines");
        return nullptr;
    }
    std::vector<EllipticalOrbit> orbits;
    orbits.reserve(lines.size());
    double size = 0;
    for (const std::string& line : lines) {
        auto elements = HorizonsElementLine::Parse(line, "MultiEllipseBodyMath.ctor");
        if (!elements) return nullptr;
        if (orbits.empty()) size = elements->semiMajorAxis * AstroConstants::AU;
        orbits.push_back(elements->ToOrbit());
    }
    return std::make_shared<MultiEllipseBodyMath>(std::move(orbits), size, nullptr, BodyMath::EclipticFrame(),
                                                  BodyMath::EclipticFrame());
}

std::shared_ptr<MultiEllipseBodyMath>
MultiEllipseBodyMath::Create(std::vector<EllipticalOrbit> ellipses,
                             std::shared_ptr<Planets::Celestia::RotationModel> rotation,
                             std::shared_ptr<ReferenceFrame> bodyFrame, std::shared_ptr<IBodyMath> parentOfOrbitFrame) {
    if (ellipses.empty()) {
        Engine::Debug::LogError("MultiEllipseBodyMath.ctor: no orbits");
        return nullptr;
    }
    // Taken before ellipses is moved from, as an emptied vector has no front().
    const double size = ellipses.front().getBoundingRadius() * AstroConstants::EarthRadiusKMInverse;
    return std::make_shared<MultiEllipseBodyMath>(std::move(ellipses), size, std::move(rotation), std::move(bodyFrame),
                                                  std::make_shared<BodyMeanEquatorFrame>(parentOfOrbitFrame));
}

MultiEllipseBodyMath::MultiEllipseBodyMath(std::vector<EllipticalOrbit> orbits, double size,
                                           std::shared_ptr<Planets::Celestia::RotationModel> rotation,
                                           std::shared_ptr<ReferenceFrame> bodyFrame,
                                           std::shared_ptr<ReferenceFrame> orbitFrame)
    : _orbits(std::move(orbits)) {
    orbitSize = size;
    _rotation = std::move(rotation);
    _bodyFrame = std::move(bodyFrame);
    _orbitFrame = std::move(orbitFrame);
    FinishInit();
}

void MultiEllipseBodyMath::FinishInit() {
    maxEccentricity = 0;
    for (const EllipticalOrbit& o : _orbits) maxEccentricity = std::max(maxEccentricity, o.eccentricity);
    _corrections.clear();
    // Entry i turns orbit i onto orbit i + 1 at the later epoch, so three orbits give two entries.
    // The bound i + 1 < size() also avoids the unsigned wrap of size() - 1 on an empty vector.
    for (std::size_t i = 0; i + 1 < _orbits.size(); ++i) {
        const double handOver = _orbits[i + 1].epoch;
        const Vector3D a = _orbits[i].positionAtTime(handOver);
        const Vector3D b = _orbits[i + 1].positionAtTime(handOver);
        _corrections.push_back(QuaternionD::FromToRotation(a.normalized(), b.normalized()));
    }
}

std::size_t MultiEllipseBodyMath::OrbitIndex(double jd) const {
    return TrajectoryMath::EpochIndex(
        _orbits.size(), [&](std::size_t i) { return _orbits[i].epoch; }, jd);
}

Vector3D MultiEllipseBodyMath::GetPosition(double jd) {
    const std::size_t i = OrbitIndex(jd);
    Vector3D p = _orbits[i].positionAtTime(jd);
    // The last orbit has no successor and no stored turn, so it is used unblended.
    if (i + 1 < _orbits.size()) {
        const double f = (jd - _orbits[i].epoch) / (_orbits[i + 1].epoch - _orbits[i].epoch);
        // At or before the orbit's own epoch the plain orbit is kept. Between epochs 100 and 110,
        // date 105 gives f = 0.5.
        if (f > 0) {
            const double w = TrajectoryMath::BlendWeight(f);
            // Weight 0 leaves the point alone; weight 1 applies the whole stored turn, which lines
            // it up with the next orbit at the hand-over date.
            p = QuaternionD::Slerp(QuaternionD::identity(), _corrections[i], w) * p;
            const double m1 = p.magnitude();
            const double m2 = _orbits[i + 1].positionAtTime(jd).magnitude();
            // The turn fixes direction only, so length is blended apart: m1 = 10, m2 = 12 and w =
            // 0.25 aim at 10.5, a factor of 1.05. A zero length cannot be scaled and is skipped.
            if (m1 > 0) p *= ((1 - w) * m1 + w * m2) / m1;
        }
    }
    Vector3D result = TrajectoryMath::OrbitToModel(p, *_orbitFrame, jd);
    // An unset std::function throws when called, hence the test.
    if (GetCorrection) result += GetCorrection(jd);
    return result;
}

double MultiEllipseBodyMath::OrbitPeriod(double jd) { return _orbits[OrbitIndex(jd)].getPeriod(); }

double MultiEllipseBodyMath::OrbitSize(double jd) {
    return _orbits[OrbitIndex(jd)].getBoundingRadius() * AstroConstants::EarthRadiusKMInverse;
}

double MultiEllipseBodyMath::Eccentricity(double jd) const { return _orbits[OrbitIndex(jd)].eccentricity; }

} // namespace Morvane::Astronomy
