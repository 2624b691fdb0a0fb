#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace CalendarTestSupport {

// The system's date tool as the independent reading of a zone's clock.
inline std::string RunDate(const std::string& zone, const std::string& arguments) {
    const std::string command = "TZ='" + zone + "' date " + arguments;
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[128];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// The UTC Julian date at which the zone's clock shows "YYYY-MM-DD HH:MM:SS".
inline double JdOfClock(const std::string& zone, const std::string& clock) {
    const std::string seconds = RunDate(zone, "-d '" + clock + "' +%s");
    return seconds.empty() ? 0 : std::stoll(seconds) / 86400.0 + 2440587.5;
}

// What the zone's clock shows at a UTC Julian date, as the format asks (date's "+%H:%M:%S").
inline std::string ClockOfJd(const std::string& zone, double jd, const std::string& format = "%H:%M:%S") {
    const auto ms = static_cast<std::int64_t>((jd - 2440587.5) * 86400000.0 + 0.5);
    return RunDate(zone, "-d @" + std::to_string(ms / 1000) + " +'" + format + "'");
}

} // namespace CalendarTestSupport
