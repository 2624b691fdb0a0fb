#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "astronomy/OrbitCache.h"
#include "astronomy/bodies/BaseBodyMath.h"
#include "math/QuaternionD.h"

namespace TrajectoryTest {

using Morvane::Astronomy::BaseBodyMath;
using Morvane::Astronomy::IBodyMath;
using Morvane::Astronomy::OrbitCache;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;

// A body model driven by a function, with an optional uniform spin about y.
class FakeBody : public BaseBodyMath {
public:
    explicit FakeBody(std::function<Vector3D(double)> position, double period = INFINITY, double size = 1)
        : position_(std::move(position)) {
        orbitPeriod = period;
        orbitSize = size;
    }
    Vector3D GetPosition(double jd) override { return position_(jd); }
    bool HasRotation() const override { return spinRate != 0; }
    QuaternionD GetSpin(double jd) override {
        return QuaternionD::AngleAxis(spinRate * (jd - 2451545.0), Vector3D(0, 1, 0));
    }
    void SetValidity(double min, double max) {
        minValidDate = min;
        maxValidDate = max;
    }

    double spinRate = 0;

private:
    std::function<Vector3D(double)> position_;
};

// Circular orbit of radius r in the plane with normal n (right-handed sense
// about n), angular speed w rad/day, phase 0 at jd0 along u (projected into
// the plane).
inline std::function<Vector3D(double)> Circle(double r, double w, double jd0, Vector3D u, Vector3D n) {
    n = n.normalized();
    u = (u - n * Vector3D::Dot(n, u)).normalized();
    const Vector3D v = Vector3D::Cross(n, u);
    return [=](double jd) {
        const double a = w * (jd - jd0);
        return (u * std::cos(a) + v * std::sin(a)) * r;
    };
}

// Keeps models and their exact caches (accuracy 0) alive for a test.
class Mission {
public:
    // Attaches an exact cache whose parent position is that of parentOf (or the origin).
    template <class Model>
    std::shared_ptr<Model> Add(std::shared_ptr<Model> model, std::shared_ptr<IBodyMath> parentOf = nullptr) {
        std::function<Vector3D(double)> parentPosition;
        if (parentOf) {
            std::shared_ptr<IBodyMath> p = parentOf;
            parentPosition = [p](double jd) { return p->Cache()->GetRealPositionFromCache(jd); };
        }
        auto cache = std::make_shared<OrbitCache>("test", model, parentPosition, false, 0.0);
        model->Cache(cache.get());
        caches_.push_back(cache);
        return model;
    }

private:
    std::vector<std::shared_ptr<OrbitCache>> caches_;
};

} // namespace TrajectoryTest
