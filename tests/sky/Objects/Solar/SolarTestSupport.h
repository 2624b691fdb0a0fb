#pragma once
#include "astronomy/bodies/BaseBodyMath.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"

#include <functional>
#include <memory>
#include <string>

namespace SolarTestSupport {

using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;

// A body model whose position (Earth radii, about its parent) is any function
// of the TDB date; no rotation and no period, so the cache asks it every date.
class ScriptedBodyMath : public Morvane::Astronomy::BaseBodyMath {
public:
    explicit ScriptedBodyMath(std::function<Vector3D(double)> position) : position_(std::move(position)) {}
    Vector3D GetPosition(double jdTdb) override { return position_(jdTdb); }
    // The period the position cache spaces its nodes by; infinite unless set.
    void Period(double days) { orbitPeriod = days; }

private:
    std::function<Vector3D(double)> position_;
};

inline std::shared_ptr<ScriptedBodyMath> At(const Vector3D& fixed) {
    return std::make_shared<ScriptedBodyMath>([fixed](double) { return fixed; });
}

// A body of any kind on one segment of a scripted or real model.
inline std::shared_ptr<Morvane::Sky::SolarObject> Body(std::int32_t id, Morvane::Sky::SkyObjectType type,
                                                       std::shared_ptr<Morvane::Astronomy::IBodyMath> model,
                                                       double radiusKm = 1000,
                                                       std::shared_ptr<Morvane::Sky::SolarObject> parent = nullptr) {
    auto orbit = std::make_shared<Morvane::Sky::SolarOrbit>("body" + std::to_string(id), std::move(parent),
                                                            std::move(model), false, 1.0);
    return std::make_shared<Morvane::Sky::SolarObject>(id, type, "body" + std::to_string(id), std::move(orbit),
                                                       radiusKm, false);
}

// An observer on a home body whose centre is any function of the date; the
// observer stands at `position` from that centre, the zenith along it.
class ScriptedNavigator : public Morvane::Sky::INavigator {
public:
    std::function<Vector3D(double)> center = [](double) { return Vector3D::zero(); };
    Vector3D position{0, 1, 0};
    Vector3D forward{0, 0, 1};
    QuaternionD planetRotation = QuaternionD::identity();

    Vector3D Position(double) override { return position; }
    Vector3D Center(double jd) override { return center(jd); }
    Vector3D Forward(double) override { return forward; }
    Vector3D Up(double) override { return position.normalized(); }
    QuaternionD LookRotation(double) override { return QuaternionD::LookRotation(forward, position.normalized()); }
    QuaternionD PlanetLocalRotation(double) override { return planetRotation; }
};

} // namespace SolarTestSupport
