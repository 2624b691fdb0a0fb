#pragma once
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace Morvane::Astronomy {
class IBodyMath;
class OrbitCache;
} // namespace Morvane::Astronomy

namespace Morvane::Sky {

class SolarObject;

// One segment of a body's motion: a body model about a parent over a span of
// dates, read through a position cache built for it. Dates are the model's
// time: TDB Julian dates, UTC for a satellite's element sets (see
// Satellite::CalculationTime). Positions are in Earth radii in the scene
// frame. Holds its parent alive, never its children. Belongs to one thread
// with its model.
class SolarOrbit {
public:
    enum class OrbitType { Orbiting = 0, Stationary = 1, Passing = 2 };

    SolarOrbit(std::string name, std::shared_ptr<SolarObject> parent, std::shared_ptr<Astronomy::IBodyMath> bodyMath,
               bool regularOrbit, double accuracy);
    SolarOrbit(std::string name, std::shared_ptr<SolarObject> parent, OrbitType orbitType,
               std::shared_ptr<Astronomy::IBodyMath> bodyMath, bool regularOrbit, double accuracy);
    // Another segment's type, parent, flag, model and cache under a new name.
    SolarOrbit(std::string name, const SolarOrbit& other);

    double startJD = -std::numeric_limits<double>::infinity(); // inclusive
    double finishJD = std::numeric_limits<double>::infinity(); // exclusive
    OrbitType orbitType = OrbitType::Orbiting;
    bool regularOrbit = false;
    std::shared_ptr<Astronomy::IBodyMath> bodyMath;
    std::shared_ptr<Astronomy::OrbitCache> orbit;
    std::shared_ptr<SolarObject> parent;
    std::string name;

    bool IsInside(double jdTdb) const { return startJD <= jdTdb && jdTdb < finishJD; }
    // The parent's position about its own parent at a TDB date; zero without a parent.
    MathLib::Vector3D GetRealParentPosition(double jdTdb) const;
    // The model's body rotation, left-handed; none when the model does not turn.
    std::optional<MathLib::QuaternionD> GetSelfRotation(double jdTdb) const;
    // Switches the segment to a new model: the cache follows and is attached to it.
    void SetBodyMath(std::shared_ptr<Astronomy::IBodyMath> model);
    std::string LogString() const;

    static const char* OrbitTypeName(OrbitType type);
};

} // namespace Morvane::Sky
