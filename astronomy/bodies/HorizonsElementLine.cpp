/*
 * Reads one fixed-width element line into numbers and turns them into an orbit. Parse walks a
 * column table, storing each field through a member pointer, and checks ranges only after all
 * fields are read. A failure is logged and returns no partial result.
 */
#include "astronomy/bodies/HorizonsElementLine.h"

#include <charconv>
#include <cmath>
#include <string>

#include "astronomy/AstroConstants.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {

namespace {

// Ties a slice of the line to the member it fills; name serves the error message.
struct Column {
    std::size_t first;
    std::size_t length;
    const char* name;
    double HorizonsElementLine::*field;
};

// Offsets count from 0. A column added beyond the current end also needs a larger MinLength.
constexpr Column kColumns[] = {
    {0, 17, "JDTDB", &HorizonsElementLine::epoch},        {51, 22, "EC", &HorizonsElementLine::eccentricity},
    {99, 22, "IN", &HorizonsElementLine::inclination},    {123, 22, "OM", &HorizonsElementLine::ascendingNode},
    {147, 22, "W", &HorizonsElementLine::argOfPeriapsis}, {219, 22, "MA", &HorizonsElementLine::meanAnomaly},
    {267, 22, "A", &HorizonsElementLine::semiMajorAxis},  {315, 22, "PR", &HorizonsElementLine::period},
};

// The whole field, spaces around it aside, must be one number.
std::optional<double> ParseField(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars accepts a minus sign but not a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Parsing stops at the first character that does not fit, so "1.5x" must be caught by
    // comparing the end.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::optional<HorizonsElementLine> HorizonsElementLine::Parse(std::string_view line, std::string_view context) {
    auto fail = [&](const std::string& message) {
        Engine::Debug::LogError(std::string(context) + ": " + message);
        return std::nullopt;
    };
    // Checked first because substr throws for a start past the end and silently shortens a field
    // that is cut off.
    if (line.size() < MinLength)
        return fail("element line of " + std::to_string(line.size()) + " characters is shorter than " +
                    std::to_string(MinLength));
    HorizonsElementLine result;
    for (const Column& c : kColumns) {
        const std::optional<double> value = ParseField(line.substr(c.first, c.length));
        // from_chars also accepts text such as "inf" and "nan", so finiteness needs its own test.
        if (!value || !std::isfinite(*value))
            return fail(std::string("element line field ") + c.name + " is not a finite number: \"" +
                        std::string(line.substr(c.first, c.length)) + "\"");
        result.*c.field = *value;
    }
    if (result.eccentricity < 0) return fail("element line eccentricity is negative");
    if (!(result.period > 0)) return fail("element line period is not positive");
    return result;
}

Planets::Celestia::EllipticalOrbit HorizonsElementLine::ToOrbit() const {
    // The orbit is defined by pericentre distance, so the semi-major axis is converted here: a = 2
    // and e = 0.5 correspond to 1 astronomical unit.
    return Planets::Celestia::EllipticalOrbit(AstroConstants::Pericenter(semiMajorAxis, eccentricity), eccentricity,
                                              inclination, ascendingNode, argOfPeriapsis, meanAnomaly, period, epoch,
                                              false);
}

} // namespace Morvane::Astronomy
