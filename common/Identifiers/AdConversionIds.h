#pragma once
#include <string>

namespace Morvane {

// The install-conversion tag of an advertising service, settings of the
// build; empty in this configuration.
class AdConversionIds {
public:
    static std::string installConversionID();
    static std::string installLabel();
    static std::string installValue();
};

} // namespace Morvane
