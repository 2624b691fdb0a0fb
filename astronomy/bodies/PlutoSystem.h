#pragma once
#include <memory>

#include "astronomy/bodies/IBodyMath.h"

namespace Morvane::Astronomy {

// Pluto and Charon about their barycentre, in the J2000 equatorial frame.
// Every model is built once, on first use, and shared by every reader.
class PlutoSystem {
public:
    PlutoSystem() = delete;

    static const std::shared_ptr<IBodyMath>& pluto();
    static const std::shared_ptr<IBodyMath>& charon();

    static std::shared_ptr<IBodyMath> CreatePluto();
    static std::shared_ptr<IBodyMath> CreateCharon();

private:
    struct Models;
    static const Models& Instance();
};

} // namespace Morvane::Astronomy
