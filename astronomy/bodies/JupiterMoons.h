#pragma once
#include <memory>

#include "astronomy/bodies/IBodyMath.h"

namespace Morvane::Astronomy {

// The Galilean moons on the L1.2 theory.
// Every model is built once, on first use, and shared by every reader.
class JupiterMoons {
public:
    JupiterMoons() = delete;

    static const std::shared_ptr<IBodyMath>& callisto();
    static const std::shared_ptr<IBodyMath>& ganymede();
    static const std::shared_ptr<IBodyMath>& europa();
    static const std::shared_ptr<IBodyMath>& io();

    static std::shared_ptr<IBodyMath> CreateCallisto();
    static std::shared_ptr<IBodyMath> CreateGanymede();
    static std::shared_ptr<IBodyMath> CreateEuropa();
    static std::shared_ptr<IBodyMath> CreateIo();

private:
    struct Models;
    static const Models& Instance();
};

} // namespace Morvane::Astronomy
