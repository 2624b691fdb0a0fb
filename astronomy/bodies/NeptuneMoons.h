#pragma once
#include <memory>

#include "astronomy/bodies/IBodyMath.h"

namespace Morvane::Astronomy {

// Triton, Larissa, Proteus and Nereid.
// Every model is built once, on first use, and shared by every reader.
class NeptuneMoons {
public:
    NeptuneMoons() = delete;

    static const std::shared_ptr<IBodyMath>& triton();
    static const std::shared_ptr<IBodyMath>& larissa();
    static const std::shared_ptr<IBodyMath>& proteus();
    static const std::shared_ptr<IBodyMath>& nereid();

    static std::shared_ptr<IBodyMath> CreateTriton(const std::shared_ptr<IBodyMath>& neptune);
    static std::shared_ptr<IBodyMath> CreateLarissa(const std::shared_ptr<IBodyMath>& neptune);
    static std::shared_ptr<IBodyMath> CreateProteus(const std::shared_ptr<IBodyMath>& neptune);
    static std::shared_ptr<IBodyMath> CreateNereid(const std::shared_ptr<IBodyMath>& neptune);

private:
    struct Models;
    static const Models& Instance();
};

} // namespace Morvane::Astronomy
