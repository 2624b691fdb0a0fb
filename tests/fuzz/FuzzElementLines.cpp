// Two-line element sets as the satellite service sends them: the text is split
// into a name and two lines, parsed, and what parses is propagated, deep space
// and decaying orbits included.
#include "FuzzSupport.h"

#include "astronomy/norad/ElementSet.h"
#include "astronomy/norad/Sgp4Orbit.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t a = text.find('\n');
    const size_t b = a == std::string::npos ? std::string::npos : text.find('\n', a + 1);
    const std::string name = a == std::string::npos ? std::string() : text.substr(0, a);
    const std::string line1 =
        a == std::string::npos ? text : text.substr(a + 1, b == std::string::npos ? b : b - a - 1);
    const std::string line2 = b == std::string::npos ? std::string() : text.substr(b + 1);
    std::string error;
    const auto set = Morvane::Astronomy::Norad::ElementSet::Parse(name, line1, line2, &error);
    if (!set) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    const Morvane::Astronomy::Norad::Sgp4Orbit orbit(*set);
    for (double minutes : {0.0, 90.0, -1440.0, 14400.0}) (void)orbit.Propagate(minutes);
    return 0;
}
