#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Date and time conventions of a culture, with patterns in the .NET custom
// date-and-time notation (d, MMM, yyyy, h, tt, ...).
struct DateTimeFormatInfo {
    std::string ShortDatePattern;
    std::string LongDatePattern;
    std::string YearMonthPattern;
    std::string MonthDayPattern;
    std::string ShortTimePattern;
    std::string LongTimePattern;
    std::array<std::string, 12> MonthNames;            // stand-alone
    std::array<std::string, 12> AbbreviatedMonthNames; // stand-alone
    std::array<std::string, 12> MonthGenitiveNames;    // inside a date with a day
    std::array<std::string, 12> AbbreviatedMonthGenitiveNames;
    std::array<std::string, 7> DayNames; // Sunday first
    std::array<std::string, 7> AbbreviatedDayNames;
    std::string AMDesignator = "AM";
    std::string PMDesignator = "PM";
    std::string DateSeparator = "/";
    std::string TimeSeparator = ":";
    int FirstDayOfWeek = 0; // 0 = Sunday

    // The general date and time pattern ("G"): short date and long time.
    std::string GeneralPattern() const { return ShortDatePattern + " " + LongTimePattern; }
    std::string FullDateTimePattern() const { return LongDatePattern + " " + LongTimePattern; }

    static const DateTimeFormatInfo& Invariant();
};

// A named culture with its date and time data, taken from ICU's locale data
// (CLDR) with the pattern letters converted to the .NET notation. Numbers are
// always formatted in the invariant culture (DotNetFormat), whatever the culture.
class CultureInfo {
public:
    // The culture of a name such as "de-DE" or "ja"; none when the name is not
    // a well-formed tag (underscores are refused) or ICU knows no such language.
    static std::optional<CultureInfo> CreateSpecificCulture(const std::string& name);
    static const CultureInfo& InvariantCulture();
    // The process culture from the environment (LC_ALL, LC_TIME, LANG), else invariant.
    static CultureInfo CurrentCulture();

    const std::string& Name() const { return name; }
    const DateTimeFormatInfo& DateTimeFormat() const { return dateTimeFormat; }
    DateTimeFormatInfo& DateTimeFormat() { return dateTimeFormat; }

    // Converts an ICU (CLDR) date pattern to the .NET custom notation.
    static std::string ConvertIcuPattern(const std::string& icuPattern);

    // Culture-aware order of two texts: negative, 0 or positive, by ICU's
    // collation of this culture (the root order for the invariant culture).
    // With ignoreCase, texts that differ only in case are equal; accents still count.
    // Safe from any thread: each thread keeps its own collators.
    int Compare(std::u16string_view a, std::u16string_view b, bool ignoreCase = false) const;
    static int CompareInvariantIgnoreCase(std::u16string_view a, std::u16string_view b);

    CultureInfo(std::string name, DateTimeFormatInfo info);

private:
    std::string name;
    DateTimeFormatInfo dateTimeFormat;
};

} // namespace Engine
