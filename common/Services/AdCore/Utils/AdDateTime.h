#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Service::AdCore::Utils {

// Dates of the ad server: ISO 8601 texts, read in their own zone when they
// name one and in the device's zone (the platform clock's) when they do not.
class AdDateTime {
public:
    static constexpr const char* kNotADate = "String was not recognized as a valid DateTime.";

    // Milliseconds since 1970 (UTC); none, with kNotADate in *error, for a text
    // that is no date.
    static std::optional<int64_t> Parse(const std::string& text, std::string* error);
    // The instant as the device's wall clock reads it: "2027-01-15 17:30:00".
    static std::string LocalText(int64_t utcMs);
    static const Astronomy::AstronomyTimeZoneInfo& DeviceZone();
};

} // namespace Morvane::Service::AdCore::Utils
