#pragma once
#include "astronomy/Planets/Celestia/Orbit/Orbit.h"
#include "astronomy/bodies/BaseBodyMath.h"

namespace Morvane::Astronomy {

// A body model from an orbit theory, a rotation model and two frames: the
// orbit's kilometres are scaled to Earth radii, rotated out of the orbit
// frame and x-negated into the engine's left-handed frame.
//
// Belongs to one thread with its orbit and rotation (both keep memos written
// on reads); a pool thread builds its own models from the factories.
class BodyMath : public BaseBodyMath {
public:
    static const std::shared_ptr<ReferenceFrame>& EquatorFrame();
    static const std::shared_ptr<ReferenceFrame>& EclipticFrame();

    BodyMath(std::shared_ptr<Planets::Celestia::Orbit> orbit,
             std::shared_ptr<Planets::Celestia::RotationModel> rotation, std::shared_ptr<ReferenceFrame> bodyFrame,
             std::shared_ptr<ReferenceFrame> orbitFrame);
    // The orbit frame follows the parent's equator.
    BodyMath(std::shared_ptr<Planets::Celestia::Orbit> orbit,
             std::shared_ptr<Planets::Celestia::RotationModel> rotation, std::shared_ptr<ReferenceFrame> bodyFrame,
             std::shared_ptr<IBodyMath> parent);
    // Body and orbit frames both follow the parent's equator (two separate frames).
    BodyMath(std::shared_ptr<Planets::Celestia::Orbit> orbit,
             std::shared_ptr<Planets::Celestia::RotationModel> rotation, std::shared_ptr<IBodyMath> parent);

    MathLib::Vector3D GetPosition(double jdTdb) override;
    void GetPositions(std::span<const double> jdTdb, std::span<MathLib::Vector3D> out) override;

    const std::shared_ptr<Planets::Celestia::Orbit>& GetOrbit() const { return _orbit; }
    const std::shared_ptr<ReferenceFrame>& BodyFrame() const { return _bodyFrame; }
    const std::shared_ptr<ReferenceFrame>& OrbitFrame() const { return _orbitFrame; }

private:
    MathLib::Vector3D ToModel(const MathLib::Vector3D& km, double jdTdb) const;

    std::shared_ptr<Planets::Celestia::Orbit> _orbit;
};

} // namespace Morvane::Astronomy
