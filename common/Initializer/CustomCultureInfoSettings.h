#pragma once
#include <string>

namespace Morvane::Initializer {

// A language, a region and a clock convention chosen together.
struct CustomCultureInfoSettings {
    CustomCultureInfoSettings(std::string language, std::string region, bool is12HourFormat)
        : Language(std::move(language)), Region(std::move(region)), Is12HourFormat(is12HourFormat) {}
    std::string Language;
    std::string Region;
    bool Is12HourFormat;
};

} // namespace Morvane::Initializer
