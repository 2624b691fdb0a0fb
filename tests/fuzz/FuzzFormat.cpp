// The date and number formatters: a Julian date, calendar fields and formats
// taken from the input.
#include "FuzzSupport.h"

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/FormatUtils.h"
#include "platform/Text/CultureInfo.h"
#include "platform/Text/DotNetFormat.h"

#include <stdexcept>

// Cuts the input into two doubles, raw date fields, a style and three texts, then drives the date,
// number and composite formatters with them. The order of the Take calls is the input's layout, so
// moving one changes what saved inputs mean. The AstroDate comes from the Julian date alone, while
// the raw fields go unchecked into DayOfWeek and FormatDateTime.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    using namespace Morvane;
    NoctiloFuzz::Input in(data, size);
    const double jd = in.Take<double>();
    const double value = in.Take<double>();
    Engine::DateTimeParts parts;
    parts.year = in.Take<int32_t>();
    parts.month = in.Take<int32_t>();
    parts.day = in.Take<int32_t>();
    parts.hour = in.Take<int8_t>();
    parts.minute = in.Take<int8_t>();
    parts.offsetMinutes = in.Take<int16_t>();
    // The remainder keeps the cast within 0 to 3: a byte of 203 gives 3.
    const auto style = static_cast<Sky::Formatters::AstroDateFormatter::Style>(in.Take<uint8_t>() % 4);
    const std::string numberFormat = in.TakeText();
    const std::string datePattern = in.TakeText();
    const std::string composite = in.TakeText();

    Astronomy::AstroDate date = Astronomy::AstroDate::FromJd(jd, &Astronomy::AstronomyTimeZoneInfo::Utc());
    // This must hold for whatever double was taken; a day of 31 in a shorter month still passes.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) __builtin_trap();
    (void)Sky::Formatters::AstroDateFormatter::Format(date, style, style);
    (void)Sky::Formatters::FormatUtils::DegreeToString(value, true);
    (void)Sky::Formatters::FormatUtils::HourToString(value);
    (void)Sky::Formatters::FormatUtils::FormatDistanceLY(value);
    (void)parts.DayOfWeek();
    const auto& info = Engine::CultureInfo::InvariantCulture().DateTimeFormat();
    // A format the rules reject throws invalid_argument by contract.
    try {
        (void)Engine::DotNetFormat::FormatDateTime(parts, datePattern, info);
    } catch (const std::invalid_argument&) {
    }
    // Each call has its own try, so a format refused by one does not keep the next from running.
    try {
        (void)Engine::DotNetFormat::ToString(value, numberFormat);
    } catch (const std::invalid_argument&) {
    }
    try {
        (void)Engine::DotNetFormat::ToString(static_cast<int64_t>(parts.year), numberFormat);
    } catch (const std::invalid_argument&) {
    }
    // Here numberFormat is only an argument, inserted as text, and composite is the format.
    try {
        (void)Engine::DotNetFormat::Format(composite, value, parts.day, numberFormat);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
