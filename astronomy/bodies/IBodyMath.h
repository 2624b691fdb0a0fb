#pragma once
#include <cstddef>
#include <span>
#include <string_view>

#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Morvane::Astronomy {

class OrbitCache;

// A body model: where a body is relative to its parent (Earth radii, the
// engine's left-handed y-up frame) and how it is turned, at a TDB Julian date.
//
// A model and its caches belong to one thread: orbit caches, the spline
// cache and rotation memos are written on reads. Code on a pool thread builds
// its own models from the factories.
class IBodyMath {
public:
    virtual ~IBodyMath() = default;

    virtual bool HasRotation() const = 0;
    virtual MathLib::QuaternionD GetSpin(double jdTdb) = 0;
    virtual MathLib::QuaternionD GetEquatorOrientation(double jdTdb) = 0;
    virtual MathLib::Vector3D GetPosition(double jdTdb) = 0;
    // out[i] at jdTdb[i], each as a first request at that date gives it
    // (a model that interpolates between nearby requests answers exactly
    // here); a model may evaluate the dates side by side.
    virtual void GetPositions(std::span<const double> jdTdb, std::span<MathLib::Vector3D> out) {
        for (std::size_t i = 0; i < jdTdb.size(); ++i) {
            out[i] = GetPosition(jdTdb[i]);
        }
    }
    // Days and Earth radii; they change slowly, so callers may pass the sky
    // clock's UTC-based date here.
    virtual double OrbitPeriod(double jdTdb) = 0;
    virtual double OrbitSize(double jdTdb) = 0;
    virtual double Curvature() const = 0;
    virtual bool Validate(double jdTdb) const = 0;
    // The position cache attached to this model; not owned.
    virtual OrbitCache* Cache() const = 0;
    virtual void Cache(OrbitCache* cache) = 0;
    virtual double RotationPeriod() const = 0;
    virtual double MaxValidDate() const = 0;
    virtual double MinValidDate() const = 0;
    virtual void InitConfig(std::string_view config) = 0;
};

} // namespace Morvane::Astronomy
