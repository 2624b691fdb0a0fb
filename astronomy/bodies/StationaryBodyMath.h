#pragma once
#include "astronomy/bodies/BaseBodyMath.h"

namespace Morvane::Astronomy {

// A point fixed on the surface of a rotating parent (a landing site).
// Used from the thread of its parent, whose rotation memo it reads.
class StationaryBodyMath : public BaseBodyMath {
public:
    // Degrees; altitude in Earth radii from the parent's centre.
    StationaryBodyMath(std::shared_ptr<IBodyMath> parent, double latitude, double longitude, double altitude);

    bool HasRotation() const override { return true; }
    MathLib::QuaternionD GetEquatorOrientation(double jdTdb) override;
    MathLib::Vector3D GetPosition(double jdTdb) override;

    const MathLib::Vector3D& OriginalPosition() const { return originalPosition; }
    // Degrees on the parent body.
    double Latitude() const { return latitude; }
    double Longitude() const { return longitude; }

private:
    std::shared_ptr<IBodyMath> parent;
    MathLib::Vector3D originalPosition;
    double latitude;
    double longitude;
    double altitude;
};

} // namespace Morvane::Astronomy
