/*
 * Pins the text that number, date and composite formatting produce, and the date patterns that
 * cultures take from ICU. Most tests walk a table of inputs and expected texts, and name the
 * failing row in the message. Numbers are formatted without naming a culture, while dates are
 * handed their format info, either the invariant one or that of a created culture. Malformed
 * formats throw std::invalid_argument, but an unusable culture name gives an empty result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "platform/Text/CultureInfo.h"
#include "platform/Text/DotNetFormat.h"

using Engine::DotNetFormat;

TEST(DotNetFormat, CustomNumericFormats) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // A 0 always prints its digit and a # only a significant one, so 2.0 under 0.## gives 2. A
    // comma between digit places groups thousands; right before the point it divides by a
    // thousand, so 1500 under 0,.0 gives 1.5. Sections after a semicolon serve negative and zero
    // values, and the rounded value decides: 0.004 at two decimals takes the zero section.
    const Case cases[] = {
        {1.5, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        {999.99, "0.##", "999.99"},
        {36.6626, "0.00", "36.66"},
        {42.5, "0.00", "42.50"},
        {0.125, "0.00", "0.13"}, // an exact half goes away from zero
        {-0.125, "0.00", "-0.13"},
        {2.675, "0.00", "2.67"}, // the double is just below the half
        {0.5, "0", "1"},
        {2.5, "0", "3"},
        {-0.5, "0", "-1"},
        {-0.001, "0.00", "0.00"}, // no sign on a zero result
        {5.5, "00.0", "05.5"},
        {59.99964, "00.0", "60.0"},
        {0.5, "#.##", ".5"},
        {0.0, "#", ""},
        {123.0, "#", "123"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567.0, "#,#", "1,234,567"},
        {1500.0, "0,.0", "1.5"},
        {0.256, "0.0%", "25.6%"},
        {12345.678, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0e0", "1.2e-4"},
        {5.0, "0;(0)", "5"},
        {-5.0, "0;(0)", "(5)"},
        {0.0, "0;(0);zero", "zero"},
        {0.004, "0.00;(0.00);zero", "zero"},
        {5.0, "0'°'", "5°"},
        {3.0, "0\\\"", "3\""},
        {1.0 / 48 * 1440, "0.###", "30"},
        {9.0, "0", "9"},
        {123456.0, "00", "123456"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DotNetFormat::ToString(c.value, c.format), c.text) << c.value << " with " << c.format;
}

TEST(DotNetFormat, StandardNumericFormats) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // Without a precision F gives two decimals and E six. G3 turns to scientific form for 1234.5
    // because three digits cannot hold its integer part. The last rows show where plain form ends:
    // 0.0001 stays plain and 1e-5 becomes 1E-05, while 1e15 is already scientific.
    const Case cases[] = {
        {1234567.891, "N2", "1,234,567.89"},
        {1234567.891, "F", "1234567.89"},
        {1234567.891, "F0", "1234568"},
        {0.125, "F2", "0.13"},
        {1234567.891, "E", "1.234568E+006"},
        {1234567.891, "e2", "1.23e+006"},
        {0.1234, "P1", "12.3 %"},
        {1234.5, "G3", "1.23E+03"},
        {0.00001234, "G", "1.234E-05"},
        {1e-5, "", "1E-05"},
        {0.0001, "", "0.0001"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {0.1, "", "0.1"},
        {1.0 / 3, "R", "0.3333333333333333"},
        {-2.5, "", "-2.5"},
        {3.0, "", "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DotNetFormat::ToString(c.value, c.format), c.text) << c.value << " with " << c.format;
    // A float has to be printed by its own precision; widened to double first, 0.1f would read
    // 0.10000000149011612.
    EXPECT_EQ(DotNetFormat::ToString(0.1f), "0.1");
    EXPECT_EQ(DotNetFormat::ToString(36.66f, "0.00"), "36.66");
    // D and X pad with zeros up to the digit count, and the minus sign is not counted: -42 under
    // D5 takes six characters.
    EXPECT_EQ(DotNetFormat::ToString(int64_t{42}, "D5"), "00042");
    EXPECT_EQ(DotNetFormat::ToString(int64_t{-42}, "D5"), "-00042");
    EXPECT_EQ(DotNetFormat::ToString(int64_t{255}, "X4"), "00FF");
    EXPECT_EQ(DotNetFormat::ToString(int64_t{1234567}, "N0"), "1,234,567");
    EXPECT_EQ(DotNetFormat::ToString(int64_t{5}, "00"), "05");
    EXPECT_THROW(DotNetFormat::ToString(1.5, "D2"), std::invalid_argument);
}

TEST(DotNetFormat, CompositeFormats) {
    // A positive width pads on the left and a negative one on the right: 3.1 in five places gets
    // two leading spaces, ab in four gets two trailing ones.
    EXPECT_EQ(DotNetFormat::Format("{0,5:F1}|{1,-4}|{2}", 3.14159, "ab", 7), "  3.1|ab  |7");
    EXPECT_EQ(DotNetFormat::Format("{{0}} {0}", 1), "{0} 1");
    EXPECT_EQ(DotNetFormat::Format("{0}{1} {2:00}{3}", 5, "h", 30, "m"), "5h 30m");
    EXPECT_EQ(DotNetFormat::Format("{0:0.##} {1}", 1.5, "kpc"), "1.5 kpc");
    EXPECT_EQ(DotNetFormat::Format("{0}", true), "True");
    EXPECT_EQ(DotNetFormat::Format("{1}{0}", "a", "b"), "ba");
    EXPECT_THROW(DotNetFormat::Format("{1}", 1), std::invalid_argument);
    EXPECT_THROW(DotNetFormat::Format("{0", 1), std::invalid_argument);
}

TEST(DotNetFormat, SameTextOnEveryThread) {
    std::string fromThread;
    std::thread worker([&] { fromThread = DotNetFormat::Format("{0:0.00}", 1234.5); });
    worker.join();
    EXPECT_EQ(fromThread, "1234.50");
}

TEST(DotNetFormat, DateAndTimePatterns) {
    const Engine::DateTimeFormatInfo& inv = Engine::DateTimeFormatInfo::Invariant();
    // The last field is the millisecond, so 45 has to print as 045 under fff, not as 450.
    const Engine::DateTimeParts afternoon{2024, 3, 5, 14, 7, 9, 45};
    const Engine::DateTimeParts night{1999, 12, 31, 0, 30, 0};
    struct Case {
        Engine::DateTimeParts value;
        const char* pattern;
        const char* text;
    };
    // A single letter stands for a whole standard pattern, as d does for the short date. A percent
    // sign turns it into a custom specifier, so %H gives the bare hour. Quotes and a backslash
    // keep letters literal, and hour 0 reads as 12 on the twelve-hour clock.
    const Case cases[] = {
        {afternoon, "yyyy-MM-dd HH:mm:ss.fff", "2024-03-05 14:07:09.045"},
        {afternoon, "dddd, MMMM d, yyyy", "Tuesday, March 5, 2024"},
        {afternoon, "ddd MMM d yy", "Tue Mar 5 24"},
        {afternoon, "%h tt", "2 PM"},
        {afternoon, "%H", "14"},
        {night, "h:mm tt", "12:30 AM"},
        {night, "hh:mm t", "12:30 A"},
        {afternoon, "'yy'yy \\d", "yy24 d"},
        {afternoon, "M", "March 05"}, // one letter: the month-day pattern
        {afternoon, "d", "03/05/2024"},
        {Engine::DateTimeParts{4, 2, 29}, "yyyy-MM-dd ddd", "0004-02-29 Sun"},
    };
    for (const Case& c : cases) EXPECT_EQ(DotNetFormat::FormatDateTime(c.value, c.pattern, inv), c.text) << c.pattern;
}

TEST(CultureInfo, TakesPatternsAndNamesFromIcu) {
    const Engine::DateTimeParts date{2024, 1, 5, 14, 7, 9};
    struct Case {
        const char* culture;
        const char* shortDate;
        const char* shortTime;
        const char* longDateText;
    };
    // These texts follow the locale data that ICU carries, so an ICU with other data can change
    // them.
    const Case cases[] = {
        {"en", "M/d/yy", "h:mm tt", "Friday, January 5, 2024"},
        {"de", "dd.MM.yy", "HH:mm", "Freitag, 5. Januar 2024"},
        {"ja", "yyyy/MM/dd", "H:mm", "2024年1月5日金曜日"},
        {"ru", "dd.MM.yyyy", "HH:mm", "пятница, 5 января 2024 г."},
    };
    for (const Case& c : cases) {
        const auto culture = Engine::CultureInfo::CreateSpecificCulture(c.culture);
        ASSERT_TRUE(culture) << c.culture;
        const Engine::DateTimeFormatInfo& info = culture->DateTimeFormat();
        EXPECT_EQ(info.ShortDatePattern, c.shortDate) << c.culture;
        EXPECT_EQ(info.ShortTimePattern, c.shortTime) << c.culture;
        EXPECT_EQ(Engine::DotNetFormat::FormatDateTime(date, info.LongDatePattern, info), c.longDateText) << c.culture;
    }
    // Stand-alone month names where the day is not shown.
    const auto ru = Engine::CultureInfo::CreateSpecificCulture("ru-RU");
    ASSERT_TRUE(ru);
    // The same month reads января in the table above, where the pattern shows a day, and январь
    // here, where it does not.
    EXPECT_EQ(Engine::DotNetFormat::FormatDateTime(date, "MMMM yyyy", ru->DateTimeFormat()), "январь 2024");
    const auto es = Engine::CultureInfo::CreateSpecificCulture("es");
    ASSERT_TRUE(es);
    EXPECT_EQ(es->DateTimeFormat().MonthDayPattern, "d 'de' MMMM");
    for (const char* bad : {"zh_CN", "CN", "xx", "", "de-"})
        EXPECT_FALSE(Engine::CultureInfo::CreateSpecificCulture(bad)) << bad;
}

TEST(CultureInfo, ConvertsIcuPatternLetters) {
    struct Case {
        const char* icu;
        const char* net;
    };
    // The two pattern languages use different letters: E becomes d for day names, L becomes M, a
    // becomes tt, S becomes f, and a lone y becomes yyyy. Zone letters are dropped together with
    // the space before them. A doubled quote inside a literal is written by closing the literal,
    // escaping the quote with a backslash and opening the literal again.
    const Case cases[] = {
        {"y-MM-dd", "yyyy-MM-dd"},
        {"d.M.yy", "d.M.yy"},
        {"EEEE, MMMM d, y", "dddd, MMMM d, yyyy"},
        {"EEE LLL d", "ddd MMM d"},
        {"h:mm a", "h:mm tt"},
        {"h:mm\u202Fa", "h:mm tt"},
        {"K:mm a", "h:mm tt"},
        {"HH:mm:ss zzzz", "HH:mm:ss"},
        {"d 'de' MMMM", "d 'de' MMMM"},
        {"h 'o''clock' a", "h 'o'\\''clock' tt"},
        {"HH:mm:ss.SSS", "HH:mm:ss.fff"},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::CultureInfo::ConvertIcuPattern(c.icu), c.net) << c.icu;
}

// Months outside 1..12 read as the nearest month, as the month names do; no field
// value reaches outside the table or overflows.
TEST(DateTimeParts, DayOfWeekValidatesTheMonth) {
    using Engine::DateTimeParts;
    auto dow = [](int y, int m, int d) { return DateTimeParts{y, m, d}.DayOfWeek(); };
    EXPECT_EQ(dow(2024, 1, 1), 1); // a Monday
    EXPECT_EQ(dow(2024, 12, 25), 3);
    EXPECT_EQ(dow(2024, 0, 1), dow(2024, 1, 1));
    EXPECT_EQ(dow(2024, -11, 1), dow(2024, 1, 1));
    EXPECT_EQ(dow(2024, 13, 25), dow(2024, 12, 25));
    // Extreme fields are checked for range only: which weekday they give does not matter, as long
    // as it can index seven names.
    for (auto [y, m, d] :
         {std::tuple{2024, std::numeric_limits<int>::min(), 1}, std::tuple{std::numeric_limits<int>::max(), 2, 1},
          std::tuple{std::numeric_limits<int>::min(), 1, std::numeric_limits<int>::min()}}) {
        int r = dow(y, m, d);
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 6);
    }
    Engine::DateTimeParts odd{std::numeric_limits<int>::min(), 0, 1};
    EXPECT_FALSE(Engine::DotNetFormat::FormatDateTime(odd, "dddd yyyy MMM",
                                                      Engine::CultureInfo::InvariantCulture().DateTimeFormat())
                     .empty());
}

TEST(DotNetFormat, AlignmentIsCapped) {
    // 1000 is the widest alignment in either direction; without a cap a short format could ask for
    // two billion characters. The row with -2147483648 matters because its magnitude does not fit
    // an int.
    EXPECT_EQ(DotNetFormat::Format("{0,1000}", 7).size(), 1000u);
    EXPECT_EQ(DotNetFormat::Format("{0,-1000}|", 7).size(), 1001u);
    for (const char* f : {"{0,1001}", "{0,2000000000}", "{0,-2147483648}", "{0,-1001}"}) {
        SCOPED_TRACE(f);
        EXPECT_THROW((void)DotNetFormat::Format(f, 7), std::invalid_argument);
    }
}
