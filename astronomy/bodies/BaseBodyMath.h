/*
 * Holds the state that concrete body models fill in and the queries that read it. Derived classes
 * set the protected fields, usually while constructing, and must supply GetPosition. The infinite
 * defaults mean an unbounded date range and no known period or size.
 */
#pragma once
#include <limits>
#include <memory>

#include "astronomy/Planets/Celestia/Rotation/RotationModel.h"
#include "astronomy/ReferenceFrame.h"
#include "astronomy/bodies/IBodyMath.h"

namespace Morvane::Astronomy {

// What every body model shares: validity interval, period and size, the
// optional rotation model and the body and orbit frames. Belongs to one thread.
class BaseBodyMath : public IBodyMath {
public:
    BaseBodyMath() = default;

    double OrbitPeriod(double jdTdb) override;
    double OrbitSize(double jdTdb) override;
    double Curvature() const override { return curvature; }
    MathLib::Vector3D GetPosition(double jdTdb) override = 0;
    bool HasRotation() const override { return _rotation != nullptr; }
    MathLib::QuaternionD GetSpin(double jdTdb) override;
    MathLib::QuaternionD GetEquatorOrientation(double jdTdb) override;

    // Both ends count as valid, and a NaN date fails both comparisons.
    bool Validate(double jdTdb) const override { return minValidDate <= jdTdb && jdTdb <= maxValidDate; }
    OrbitCache* Cache() const override { return cache; }
    void Cache(OrbitCache* value) override { cache = value; }
    double RotationPeriod() const override;
    double MaxValidDate() const override { return maxValidDate; }
    // The new limit is not checked against minValidDate; if they cross, Validate rejects all
    // dates.
    void MaxValidDate(double value) { maxValidDate = value; }
    double MinValidDate() const override { return minValidDate; }
    void MinValidDate(double value) { minValidDate = value; }
    void InitConfig(std::string_view config) override;

    // The reference lasts as long as this object; copy the pointer to keep the model longer.
    const std::shared_ptr<Planets::Celestia::RotationModel>& Rotation() const { return _rotation; }

protected:
    // Held as a plain pointer and not deleted here, so its owner must outlive its use.
    OrbitCache* cache = nullptr;
    double orbitPeriod = std::numeric_limits<double>::infinity();
    double orbitSize = std::numeric_limits<double>::infinity();
    double minValidDate = -std::numeric_limits<double>::infinity();
    double maxValidDate = std::numeric_limits<double>::infinity();
    double curvature = 100;
    std::shared_ptr<Planets::Celestia::RotationModel> _rotation;
    // May be null, in which case the rotation model's orientation is used unchanged.
    std::shared_ptr<ReferenceFrame> _bodyFrame;
    std::shared_ptr<ReferenceFrame> _orbitFrame;
};

} // namespace Morvane::Astronomy
