/*
 * Ties a body model, its position cache and a parent body into one segment. The cache asks for the
 * parent's position through a callback, which reads the parent's own cache, so a lookup can climb
 * from body to parent. The model and the cache must always be switched together, which is the work
 * of SetBodyMath.
 */
#include "sky/Objects/Solar/SolarOrbit.h"

#include "astronomy/OrbitCache.h"
#include "astronomy/bodies/IBodyMath.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <typeinfo>

namespace Morvane::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

// The parent's real position for the cache. It holds the parent, not the
// segment, so a segment copied under another name shares the cache safely.
Astronomy::OrbitCache::ParentPositionDelegate ParentPositionOf(std::shared_ptr<SolarObject> parent) {
    // The parent's segment is looked up on each call, so a later change of the parent's segments
    // is followed. A date that none of them covers gives zero.
    return [parent = std::move(parent)](double jdTdb) -> Vector3D {
        if (!parent) return Vector3D::zero();
        const std::shared_ptr<SolarOrbit> own = parent->OrbitByJd(jdTdb);
        if (!own || !own->orbit) return Vector3D::zero();
        return own->orbit->GetRealPositionFromCache(jdTdb);
    };
}

} // namespace

SolarOrbit::SolarOrbit(std::string name_, std::shared_ptr<SolarObject> parent_,
                       std::shared_ptr<Astronomy::IBodyMath> bodyMath_, bool regularOrbit_, double accuracy)
    : SolarOrbit(std::move(name_), std::move(parent_), OrbitType::Orbiting, std::move(bodyMath_), regularOrbit_,
                 accuracy) {}

SolarOrbit::SolarOrbit(std::string name_, std::shared_ptr<SolarObject> parent_, OrbitType orbitType_,
                       std::shared_ptr<Astronomy::IBodyMath> bodyMath_, bool regularOrbit_, double accuracy)
    : orbitType(orbitType_), regularOrbit(regularOrbit_), bodyMath(std::move(bodyMath_)), parent(std::move(parent_)),
      name(std::move(name_)) {
    // The members are read here, not the parameters, which were moved from in the initializer
    // list.
    orbit = std::make_shared<Astronomy::OrbitCache>(name, bodyMath, ParentPositionOf(parent), regularOrbit, accuracy);
    if (bodyMath) bodyMath->Cache(orbit.get());
}

// The span is not copied: startJD and finishJD start at their infinite defaults, whatever the
// source segment had.
SolarOrbit::SolarOrbit(std::string name_, const SolarOrbit& other)
    : orbitType(other.orbitType), regularOrbit(other.regularOrbit), bodyMath(other.bodyMath), orbit(other.orbit),
      parent(other.parent), name(std::move(name_)) {}

Vector3D SolarOrbit::GetRealParentPosition(double jdTdb) const { return ParentPositionOf(parent)(jdTdb); }

std::optional<QuaternionD> SolarOrbit::GetSelfRotation(double jdTdb) const {
    if (!bodyMath || !bodyMath->HasRotation()) return std::nullopt;
    // The conjugate is taken of the whole product. Conjugating the factors one by one would need
    // their order swapped, as conj(a * b) = conj(b) * conj(a).
    return QuaternionD::Rh2Lh2(
        QuaternionD::Conjugate(bodyMath->GetSpin(jdTdb) * bodyMath->GetEquatorOrientation(jdTdb)));
}

void SolarOrbit::SetBodyMath(std::shared_ptr<Astronomy::IBodyMath> model) {
    bodyMath = std::move(model);
    orbit->SetBodyMath(bodyMath);
    // The cache's memo of the last date still holds the old model's answer.
    orbit->ResetCache();
    if (bodyMath) bodyMath->Cache(orbit.get());
}

const char* SolarOrbit::OrbitTypeName(OrbitType type) {
    switch (type) {
    case OrbitType::Orbiting: return "Orbiting";
    case OrbitType::Stationary: return "Stationary";
    case OrbitType::Passing: return "Passing";
    }
    // Reached only by a value outside the enum's names, such as a cast integer.
    return "Unknown";
}

std::string SolarOrbit::LogString() const {
    std::string model = "null";
    if (bodyMath) {
        // Applied to the object itself, typeid gives the concrete model's class; the spelling of
        // the name depends on the compiler.
        const Astronomy::IBodyMath& m = *bodyMath;
        model = typeid(m).name();
    }
    const std::string parentName = parent ? parent->name : "";
    return model + "(" + parentName + "), type = " + OrbitTypeName(orbitType);
}

} // namespace Morvane::Sky
