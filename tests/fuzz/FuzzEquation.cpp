// The stargazing equation, a text the static file server supplies.
#include "FuzzSupport.h"

#include <cmath>
#include <string_view>

#include "sky/SkyCalculator/StargazingIndex/EquationEvaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    const auto result = Morvane::Sky::SkyCalculator::EquationEvaluator::Evaluate(
        std::string_view(reinterpret_cast<const char*>(data), size));
    // A failure always says why.
    if (!result.value && result.error.empty()) __builtin_trap();
    return 0;
}
