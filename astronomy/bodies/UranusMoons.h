#pragma once
#include <memory>

#include "astronomy/bodies/IBodyMath.h"

namespace Morvane::Astronomy {

// The five main moons of Uranus.
// Every model is built once, on first use, and shared by every reader.
class UranusMoons {
public:
    UranusMoons() = delete;

    static const std::shared_ptr<IBodyMath>& oberon();
    static const std::shared_ptr<IBodyMath>& titania();
    static const std::shared_ptr<IBodyMath>& umbriel();
    static const std::shared_ptr<IBodyMath>& ariel();
    static const std::shared_ptr<IBodyMath>& miranda();

    static std::shared_ptr<IBodyMath> CreateOberon(const std::shared_ptr<IBodyMath>& uranus);
    static std::shared_ptr<IBodyMath> CreateTitania(const std::shared_ptr<IBodyMath>& uranus);
    static std::shared_ptr<IBodyMath> CreateUmbriel(const std::shared_ptr<IBodyMath>& uranus);
    static std::shared_ptr<IBodyMath> CreateAriel(const std::shared_ptr<IBodyMath>& uranus);
    static std::shared_ptr<IBodyMath> CreateMiranda(const std::shared_ptr<IBodyMath>& uranus);

private:
    struct Models;
    static const Models& Instance();
};

} // namespace Morvane::Astronomy
