/*
 * Builds a culture's date patterns, names and designators from ICU data, and orders texts by ICU
 * collation. A tag is checked for form and for a language ICU lists before any data is read;
 * patterns then pass through a converter that rewrites ICU's letters in .NET notation, while names
 * are copied out of ICU's symbol tables. The invariant culture is written out by hand and stands
 * in when the process locale cannot be used. Comparison needs nothing but the culture's name,
 * which selects a collator cached per thread. Creating a culture holds a lock; comparing does not.
 */
#include "platform/Text/CultureInfo.h"
#include "platform/Text/SystemLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <unicode/calendar.h>
#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uloc.h>

namespace Engine {

namespace {

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Indexed by month minus 1, the same order in which the ICU names are stored.
const std::array<std::string, 12> kEnglishMonths = {"January",   "February", "March",    "April",
                                                    "May",       "June",     "July",     "August",
                                                    "September", "October",  "November", "December"};
const std::array<std::string, 12> kEnglishMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday is index 0, matching the result of DayOfWeek, which the formatter uses as an index here.
const std::array<std::string, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> kEnglishDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Both notations reserve just the ASCII letters for fields, so é or 年 counts as plain text. The
// test does not depend on the C locale.
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Appends one literal character in .NET notation.
void AppendLiteral(std::string& out, char32_t c) {
    if (c == 0x202F || c == 0x00A0) {
        out.push_back(' '); // CLDR's narrow spaces would defeat the " tt" rules
        return;
    }
    // A bare letter would be read as a date field when the pattern is used, so literal letters
    // must be quoted.
    if (IsAsciiLetter(c)) {
        // Letters in a row share one quoted run ('de', not 'd''e').
        if (out.size() >= 2 && out.back() == '\'' && IsAsciiLetter(static_cast<unsigned char>(out[out.size() - 2]))) {
            // The new letter overwrites the closing quote and a fresh quote follows: 'd' plus e
            // becomes 'de'. An escaped apostrophe also ends in a quote, but the character before
            // it is a backslash, so it is not taken for a closing one.
            out.back() = static_cast<char>(c);
            out.push_back('\'');
            return;
        }
        out.push_back('\'');
        out.push_back(static_cast<char>(c));
        out.push_back('\'');
        return;
    }
    // These characters have a meaning of their own in .NET patterns and need a backslash to be
    // printed.
    if (c == '\'' || c == '"' || c == '%' || c == '\\') {
        out.push_back('\\');
        out.push_back(static_cast<char>(c));
        return;
    }
    // Other characters go out as UTF-8. A slash or colon stays bare, so the formatter later prints
    // the culture's DateSeparator or TimeSeparator for it.
    std::string utf8;
    icu::UnicodeString(static_cast<UChar32>(c)).toUTF8String(utf8);
    out += utf8;
}

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// Turns a run of n equal ICU letters into the .NET field nearest to it. An empty result drops the
// field from the pattern.
std::string ConvertField(char32_t letter, int n) {
    switch (letter) {
    case 'G': return "g";
    // A single y is the full year in ICU but a year without its century in .NET, so every length
    // except 2 becomes yyyy.
    case 'y': return n == 2 ? "yy" : "yyyy";
    case 'u':
    case 'U':
    case 'r':
    case 'Y': return "yyyy";
    case 'M':
    // L is ICU's stand-alone month. .NET has no letter for it, since the formatter chooses the
    // name form by whether a day is shown. Five letters mean a one-letter name in ICU, and the
    // short name replaces it.
    case 'L': return n >= 5 ? "MMM" : Repeat('M', n);
    // Capped at two, because three or more d's would print the weekday name instead of the day
    // number.
    case 'd': return Repeat('d', std::min(n, 2));
    case 'E': return n == 4 ? "dddd" : "ddd";
    case 'c':
    // One or two letters ask for the weekday as a number, which .NET patterns cannot express, so
    // they are dropped.
    case 'e': return n == 4 ? "dddd" : (n == 3 || n >= 5 ? "ddd" : "");
    case 'a':
    case 'b':
    case 'B': return "tt";
    case 'h':
    case 'H':
    case 'm':
    case 's': return Repeat(static_cast<char>(letter), std::min(n, 2));
    // K counts hours 0 to 11 and k 1 to 24. .NET has neither, so the 12-hour h and the 24-hour H
    // take their place.
    case 'K': return Repeat('h', std::min(n, 2));
    case 'k': return Repeat('H', std::min(n, 2));
    // FormatDateTime throws on more than seven fraction letters, hence the cap.
    case 'S': return Repeat('f', std::min(n, 7));
    default: return ""; // zones, weeks, quarters and the like have no place here
    }
}

// Shrinks runs of spaces to one and trims both ends. It can ignore quotes because AppendLiteral
// puts nothing but letters inside them.
std::string TidySpaces(std::string s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The languages ICU has data for, collected once on first use; the set folds the many locales that
// share a language. It is needed because a well-formed tag with an unknown language still parses
// into a Locale.
const std::set<std::string>& IcuLanguages() {
    static const std::set<std::string> languages = [] {
        std::set<std::string> set;
        const int32_t count = uloc_countAvailable();
        for (int32_t i = 0; i < count; ++i) {
            char language[ULOC_LANG_CAPACITY] = {};
            UErrorCode status = U_ZERO_ERROR;
            uloc_getLanguage(uloc_getAvailable(i), language, sizeof language, &status);
            if (U_SUCCESS(status)) set.insert(language);
        }
        return set;
    }();
    return languages;
}

// A language of two or three letters, then subtags of 2 to 8 letters or digits after "-".
bool IsWellFormedTag(const std::string& name) {
    // For "de-DE" the parts are 0 to 2 and 3 to 5, then start becomes 6 and the loop ends. With a
    // trailing hyphen, as in "de-", start equals the size, so one more part of length 0 is seen
    // and refused. An empty name fails the same way.
    size_t start = 0;
    for (size_t part = 0; start <= name.size(); ++part) {
        const size_t end = std::min(name.find('-', start), name.size());
        const size_t length = end - start;
        if (part == 0 ? (length < 2 || length > 3) : (length < 2 || length > 8)) return false;
        for (size_t i = start; i < end; ++i) {
            // isalpha and isalnum are undefined for negative values, which bytes above 127 would
            // be as plain char.
            const unsigned char c = static_cast<unsigned char>(name[i]);
            if (part == 0 ? !std::isalpha(c) : !std::isalnum(c)) return false;
        }
        start = end + 1;
    }
    return true;
}

// Takes ownership of the format and deletes it once the pattern has been copied out. A null
// pointer, or a format that is not a SimpleDateFormat, yields an empty pattern.
std::string PatternOf(icu::DateFormat* format) {
    if (!format) return {};
    icu::UnicodeString pattern;
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format);
    if (simple) simple->toPattern(pattern);
    delete format;
    return CultureInfo::ConvertIcuPattern(ToUtf8(pattern));
}

} // namespace

// Needs no ICU. Designators, separators and the first weekday are not set here and keep the
// defaults of the struct.
const DateTimeFormatInfo& DateTimeFormatInfo::Invariant() {
    static const DateTimeFormatInfo info = [] {
        DateTimeFormatInfo i;
        i.ShortDatePattern = "MM/dd/yyyy";
        i.LongDatePattern = "dddd, dd MMMM yyyy";
        i.YearMonthPattern = "yyyy MMMM";
        i.MonthDayPattern = "MMMM dd";
        i.ShortTimePattern = "HH:mm";
        i.LongTimePattern = "HH:mm:ss";
        i.MonthNames = kEnglishMonths;
        i.MonthGenitiveNames = kEnglishMonths;
        i.AbbreviatedMonthNames = kEnglishMonthsShort;
        i.AbbreviatedMonthGenitiveNames = kEnglishMonthsShort;
        i.DayNames = kEnglishDays;
        i.AbbreviatedDayNames = kEnglishDaysShort;
        return i;
    }();
    return info;
}

// Walks the pattern by code point: quoted text and punctuation become literals, and each run of
// one letter becomes one field. "EEE, MMM d, y" turns into "ddd, MMM d, yyyy".
std::string CultureInfo::ConvertIcuPattern(const std::string& icuPattern) {
    const icu::UnicodeString pattern = icu::UnicodeString::fromUTF8(icuPattern);
    std::string out;
    const int32_t n = pattern.length();
    for (int32_t i = 0; i < n;) {
        const UChar32 c = pattern.char32At(i);
        if (c == '\'') {
            if (i + 1 < n && pattern.charAt(i + 1) == '\'') { // '' is an apostrophe
                AppendLiteral(out, '\'');
                i += 2;
                continue;
            }
            ++i;
            // Quoted text is quoted anew, character by character, in .NET's way: 'o''clock'
            // becomes 'o'\''clock'. A quote that is not closed runs to the end of the pattern.
            while (i < n) {
                const UChar32 q = pattern.char32At(i);
                if (q == '\'') {
                    if (i + 1 < n && pattern.charAt(i + 1) == '\'') {
                        AppendLiteral(out, '\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                AppendLiteral(out, static_cast<char32_t>(q));
                // A character outside the basic plane takes two UTF-16 units, so the step is not
                // always 1.
                i += U16_LENGTH(q);
            }
            continue;
        }
        if (IsAsciiLetter(static_cast<char32_t>(c))) {
            int run = 0;
            while (i < n && pattern.char32At(i) == c) {
                ++run;
                ++i;
            }
            out += ConvertField(static_cast<char32_t>(c), run);
            continue;
        }
        AppendLiteral(out, static_cast<char32_t>(c));
        i += U16_LENGTH(c);
    }
    // Removing zone fields can leave separators behind.
    out = TidySpaces(out);
    while (!out.empty() && (out.front() == ' ' || out.front() == ',')) out.erase(out.begin());
    return out;
}

// The name is stored unchecked. Compare later gives it to ICU as a language tag, and an empty name
// selects the root order.
CultureInfo::CultureInfo(std::string name_, DateTimeFormatInfo info)
    : name(std::move(name_)), dateTimeFormat(std::move(info)) {}

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant("", DateTimeFormatInfo::Invariant());
    return invariant;
}

// Fills the data in stages that share one ICU status; a failure up to the symbols gives up the
// whole culture. The result keeps the name as the caller spelled it.
std::optional<CultureInfo> CultureInfo::CreateSpecificCulture(const std::string& name) {
    if (!IsWellFormedTag(name)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(name, status);
    if (U_FAILURE(status) || IcuLanguages().count(locale.getLanguage()) == 0) return std::nullopt;

    // ICU data is looked up under a lock: the formatters are not meant for
    // concurrent creation of the same cached data, and this runs rarely.
    static std::mutex icuLock;
    // Held until the function returns, so the symbols and the calendar below are read under it
    // too.
    std::lock_guard<std::mutex> lock(icuLock);
    DateTimeFormatInfo info;
    // The full style is used for the long date because it includes the weekday. The medium style
    // is used for the long time because it has seconds but no zone.
    info.ShortDatePattern = PatternOf(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    info.LongDatePattern = PatternOf(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale));
    info.ShortTimePattern = PatternOf(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    info.LongTimePattern = PatternOf(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // The generator orders the requested fields as the locale does: yMMMM may come back with the
    // month first.
    if (U_SUCCESS(status) && generator) {
        info.YearMonthPattern =
            ConvertIcuPattern(ToUtf8(generator->getBestPattern(icu::UnicodeString("yMMMM"), status)));
        info.MonthDayPattern =
            ConvertIcuPattern(ToUtf8(generator->getBestPattern(icu::UnicodeString("MMMMd"), status)));
    }
    // ICU calls do nothing once the status holds an error, so this one check covers the
    // generator's creation and both patterns.
    if (U_FAILURE(status)) return std::nullopt;

    icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return std::nullopt;
    // ICU owns the array of names, so each is copied while symbols is alive. Entries beyond the
    // count stay empty.
    const auto months = [&](icu::DateFormatSymbols::DtContextType context, icu::DateFormatSymbols::DtWidthType width,
                            std::array<std::string, 12>& target) {
        int32_t count = 0;
        const icu::UnicodeString* names = symbols.getMonths(count, context, width);
        for (int32_t m = 0; m < 12 && m < count; ++m) target[static_cast<size_t>(m)] = ToUtf8(names[m]);
    };
    // Stand-alone names are for a month by itself, format names for a month beside a day. They
    // differ in languages with cases: Polish has "styczeń" but "stycznia".
    months(icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE, info.MonthNames);
    months(icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED, info.AbbreviatedMonthNames);
    months(icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE, info.MonthGenitiveNames);
    months(icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED, info.AbbreviatedMonthGenitiveNames);
    // Slot 0 of ICU's array is unused, which is why the loop starts at 1 and stores one place
    // lower.
    const auto days = [&](icu::DateFormatSymbols::DtWidthType width, std::array<std::string, 7>& target) {
        int32_t count = 0;
        const icu::UnicodeString* names = symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT, width);
        for (int32_t d = 1; d <= 7 && d < count; ++d) // ICU counts from 1 = Sunday
            target[static_cast<size_t>(d - 1)] = ToUtf8(names[d]);
    };
    days(icu::DateFormatSymbols::WIDE, info.DayNames);
    days(icu::DateFormatSymbols::ABBREVIATED, info.AbbreviatedDayNames);
    int32_t ampmCount = 0;
    const icu::UnicodeString* ampm = symbols.getAmPmStrings(ampmCount);
    // With fewer than two strings the defaults "AM" and "PM" remain.
    if (ampmCount >= 2) {
        info.AMDesignator = ToUtf8(ampm[0]);
        info.PMDesignator = ToUtf8(ampm[1]);
    }
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
    // ICU numbers Sunday as 1, so Monday's 2 is stored as 1. Without a calendar the field stays 0,
    // Sunday, and the culture is still returned.
    if (U_SUCCESS(status) && calendar) info.FirstDayOfWeek = static_cast<int>(calendar->getFirstDayOfWeek(status)) - 1;
    return CultureInfo(name, std::move(info));
}

// Underscores are replaced because the tag check refuses them: "de_DE" becomes "de-DE". A
// one-letter tag such as "C" fails that check and leads to the invariant culture. The caller gets
// its own copy.
CultureInfo CultureInfo::CurrentCulture() {
    std::string tag = SystemLocale::Tag("LC_TIME");
    if (tag.empty()) return InvariantCulture();
    for (char& c : tag)
        if (c == '_') c = '-';
    if (auto culture = CreateSpecificCulture(tag)) return *culture;
    return InvariantCulture();
}

namespace {

// Collators are not meant to be shared between threads, so every thread opens
// its own, once per culture and strength.
icu::Collator* CollatorFor(const std::string& cultureName, bool ignoreCase) {
    thread_local std::map<std::pair<std::string, bool>, std::unique_ptr<icu::Collator>> collators;
    // The first lookup inserts a null slot, filled below. The returned pointer still belongs to
    // this map, so it must not be deleted or passed to another thread.
    std::unique_ptr<icu::Collator>& slot = collators[{cultureName, ignoreCase}];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale =
            cultureName.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(cultureName, status);
        if (U_FAILURE(status)) status = U_ZERO_ERROR;
        slot.reset(icu::Collator::createInstance(U_FAILURE(status) ? icu::Locale::getRoot() : locale, status));
        // If the culture's collator cannot be opened, the root collator goes into the same slot
        // and later calls reuse it.
        if (!slot || U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            slot.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        // Secondary strength sees accents but not case, so "a" equals "A" and differs from "á".
        // Tertiary strength tells case apart as well.
        if (slot) slot->setStrength(ignoreCase ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
    }
    return slot.get();
}

int CollatorCompare(const std::string& cultureName, std::u16string_view a, std::u16string_view b, bool ignoreCase) {
    icu::Collator* collator = CollatorFor(cultureName, ignoreCase);
    // With no collator at all, plain UTF-16 code unit order still gives a consistent answer.
    if (!collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    // Lengths are passed explicitly, so the views need no terminating null.
    const UCollationResult result =
        collator->compare(reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
                          reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()), status);
    return result == UCOL_LESS ? -1 : (result == UCOL_EQUAL ? 0 : 1);
}

} // namespace

int CultureInfo::Compare(std::u16string_view a, std::u16string_view b, bool ignoreCase) const {
    return CollatorCompare(name, a, b, ignoreCase);
}

// The empty name selects the root collation, as the invariant culture's own name does.
int CultureInfo::CompareInvariantIgnoreCase(std::u16string_view a, std::u16string_view b) {
    return CollatorCompare(std::string(), a, b, true);
}

} // namespace Engine
