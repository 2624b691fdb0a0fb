#pragma once
#include <memory>

#include "astronomy/bodies/IBodyMath.h"

namespace Morvane::Astronomy {

// Phobos and Deimos.
// Every model is built once, on first use, and shared by every reader.
class MarsMoons {
public:
    MarsMoons() = delete;

    static const std::shared_ptr<IBodyMath>& phobos();
    static const std::shared_ptr<IBodyMath>& deimos();

    static std::shared_ptr<IBodyMath> CreatePhobos(const std::shared_ptr<IBodyMath>& mars);
    static std::shared_ptr<IBodyMath> CreateDeimos(const std::shared_ptr<IBodyMath>& mars);

private:
    struct Models;
    static const Models& Instance();
};

} // namespace Morvane::Astronomy
