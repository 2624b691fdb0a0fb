/*
 * Gives access to shared models of Saturn's moons and to the factories that build them. The
 * accessors read a set held by Instance, while a factory called from outside returns a new model
 * that this set does not know about.
 */
#pragma once
#include <memory>

#include "astronomy/bodies/IBodyMath.h"

namespace Morvane::Astronomy {

// The eight classical moons of Saturn.
// Every model is built once, on first use, and shared by every reader.
class SaturnMoons {
public:
    // The class has only static functions and no state per object, so creating one is ruled out.
    SaturnMoons() = delete;

    static const std::shared_ptr<IBodyMath>& hyperion();
    static const std::shared_ptr<IBodyMath>& iapetus();
    static const std::shared_ptr<IBodyMath>& titan();
    static const std::shared_ptr<IBodyMath>& rhea();
    static const std::shared_ptr<IBodyMath>& dione();
    static const std::shared_ptr<IBodyMath>& tethys();
    static const std::shared_ptr<IBodyMath>& enceladus();
    static const std::shared_ptr<IBodyMath>& mimas();

    // The parent is a parameter, so a moon can be attached to another model than the shared
    // planet.
    static std::shared_ptr<IBodyMath> CreateHyperion(const std::shared_ptr<IBodyMath>& saturn);
    static std::shared_ptr<IBodyMath> CreateIapetus(const std::shared_ptr<IBodyMath>& saturn);
    static std::shared_ptr<IBodyMath> CreateTitan(const std::shared_ptr<IBodyMath>& saturn);
    static std::shared_ptr<IBodyMath> CreateRhea(const std::shared_ptr<IBodyMath>& saturn);
    static std::shared_ptr<IBodyMath> CreateDione(const std::shared_ptr<IBodyMath>& saturn);
    static std::shared_ptr<IBodyMath> CreateTethys(const std::shared_ptr<IBodyMath>& saturn);
    static std::shared_ptr<IBodyMath> CreateEnceladus(const std::shared_ptr<IBodyMath>& saturn);
    static std::shared_ptr<IBodyMath> CreateMimas(const std::shared_ptr<IBodyMath>& saturn);

private:
    struct Models;
    static const Models& Instance();
};

} // namespace Morvane::Astronomy
