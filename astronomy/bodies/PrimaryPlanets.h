/*
 * Offers two ways to a body model: accessors that return the shared set, and factories that build
 * a fresh one. The accessors depend on Instance(), which creates the whole set on first use,
 * whereas the factories leave that set alone.
 */
#pragma once
#include <memory>

#include "astronomy/bodies/IBodyMath.h"

namespace Morvane::Astronomy {

// The Sun, the planets, the Moon and the Pluto-Charon system about the Sun.
// Every model is built once, on first use, and shared by every reader.
class PrimaryPlanets {
public:
    PrimaryPlanets() = delete;

    // The accessors return references into a static, valid until program exit; copy the pointer to
    // keep a model alive longer.
    static const std::shared_ptr<IBodyMath>& sun();
    static const std::shared_ptr<IBodyMath>& earth();
    static const std::shared_ptr<IBodyMath>& moon();
    static const std::shared_ptr<IBodyMath>& mercury();
    static const std::shared_ptr<IBodyMath>& venus();
    static const std::shared_ptr<IBodyMath>& mars();
    static const std::shared_ptr<IBodyMath>& jupiter();
    static const std::shared_ptr<IBodyMath>& saturn();
    static const std::shared_ptr<IBodyMath>& uranus();
    static const std::shared_ptr<IBodyMath>& neptune();
    static const std::shared_ptr<IBodyMath>& pluto();

    // Each call makes a new, independent model. The planets take the Sun explicitly, so a caller
    // may supply its own instead of the shared one.
    static std::shared_ptr<IBodyMath> CreateSun();
    static std::shared_ptr<IBodyMath> CreateEarth(const std::shared_ptr<IBodyMath>& sun);
    static std::shared_ptr<IBodyMath> CreateMoon();
    static std::shared_ptr<IBodyMath> CreateMercury(const std::shared_ptr<IBodyMath>& sun);
    static std::shared_ptr<IBodyMath> CreateVenus(const std::shared_ptr<IBodyMath>& sun);
    static std::shared_ptr<IBodyMath> CreateMars(const std::shared_ptr<IBodyMath>& sun);
    static std::shared_ptr<IBodyMath> CreateJupiter(const std::shared_ptr<IBodyMath>& sun);
    static std::shared_ptr<IBodyMath> CreateSaturn(const std::shared_ptr<IBodyMath>& sun);
    static std::shared_ptr<IBodyMath> CreateUranus(const std::shared_ptr<IBodyMath>& sun);
    static std::shared_ptr<IBodyMath> CreateNeptune(const std::shared_ptr<IBodyMath>& sun);
    static std::shared_ptr<IBodyMath> CreatePluto(const std::shared_ptr<IBodyMath>& sun);

private:
    // Incomplete here on purpose of the reference return below: callers never need its layout.
    struct Models;
    static const Models& Instance();
};

} // namespace Morvane::Astronomy
