#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "astronomy/CalendarTime.h"

namespace Morvane::Astronomy {

class AstronomyTimeZoneInfo;

// TAI minus UTC in whole seconds from a UTC-based Julian date (0h UTC) on.
struct LeapSecondRecord {
    int32_t seconds;
    double t;
};

// The calendar date of the system: a local calendar reading (year to
// milliseconds) in a time zone together with the UTC-based Julian date of the
// same instant, and the time scales UTC, TAI, TT and TDB.
//
// The calendar is Julian up to 1582-10-04 and Gregorian from 1582-10-15;
// years are astronomical (year 0 exists).
struct AstroDate {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t seconds = 0;
    int32_t milliseconds = 0;
    double jd = 0.0; // UTC-based Julian date of the instant
    // Shared and never owned; zones of AstronomyTimeZoneInfo live for the whole process.
    const AstronomyTimeZoneInfo* timeZone = nullptr;

    static constexpr double Millisecond = 1.1574074074074074e-08;
    static constexpr double dTA = 32.184;
    static constexpr double K = 0.001657;
    static constexpr double EB = 0.01671;
    static constexpr double M0 = 6.239996;
    static constexpr double M1 = 1.99096871e-07;
    static constexpr int DaysInLeapYear = 366;
    static constexpr int DaysInNormalYear = 365;
    static constexpr std::array<int, 13> DaysToMonth365{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    static constexpr std::array<int, 13> DaysToMonth366{0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
    static const std::array<LeapSecondRecord, 28> LeapSeconds;

    AstroDate() = default;
    // From a UTC-based Julian date, the fields read in the zone.
    AstroDate(double jdUtc, const AstronomyTimeZoneInfo& timeZone);
    // Local midnight of the day.
    AstroDate(int year, int month, int day, const AstronomyTimeZoneInfo& timeZone);
    AstroDate(int year, int month, int day, int hour, int minute, int seconds, const AstronomyTimeZoneInfo& timeZone);
    // The fields are stored as given, unchecked; jd follows from them.
    AstroDate(int year, int month, int day, int hour, int minute, int seconds, int milliseconds,
              const AstronomyTimeZoneInfo& timeZone);

    // A UTC calendar time as a date in the shared UTC zone; no value for other kinds.
    static std::optional<AstroDate> Convert(const CalendarTime& utcDateTime);
    // The date as a UTC calendar time; no value before year 1 or outside the range.
    static std::optional<CalendarTime> Convert(const AstroDate& date);

    AstroDate Date() const;
    int DayOfYear() const;
    // 0 Sunday to 6 Saturday.
    int DayOfWeek() const;
    AstroDate AddSeconds(double value) const;
    AstroDate AddMinutes(double value) const;
    AstroDate AddHours(double value) const;
    // Keeps the local clock time across changes of the zone's offset.
    AstroDate AddDays(int value) const;
    AstroDate AddMonths(int value) const;
    AstroDate AddYears(int value) const;

    // Dates are equal within one millisecond; zones take no part.
    bool Equals(const AstroDate& other) const;
    friend bool operator==(const AstroDate& a, const AstroDate& b) { return a.Equals(b); }
    friend bool operator!=(const AstroDate& a, const AstroDate& b) { return !a.Equals(b); }
    friend bool operator<(const AstroDate& a, const AstroDate& b) { return b.jd - a.jd >= Millisecond; }
    friend bool operator>(const AstroDate& a, const AstroDate& b) { return a.jd - b.jd >= Millisecond; }
    friend bool operator<=(const AstroDate& a, const AstroDate& b) { return a == b || a < b; }
    friend bool operator>=(const AstroDate& a, const AstroDate& b) { return a == b || a > b; }
    explicit operator double() const { return jd; }

    // "2000.01.01 12:00:00:000 UTC".
    std::string ToString() const;

    static double CalculateJd(int year, int month, int day, int hour, int minute, int seconds, int milliseconds,
                              const AstronomyTimeZoneInfo* timeZone);
    static bool IsLeapYear(int year);
    static int DaysInYear(int year);
    // Throws ArgumentOutOfRangeException for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    // From 1972 TAI - UTC follows the leap-second table (the last value holds on);
    // before it the clock reads UT and TT - UT follows the ΔT model of DeltaT.
    static double UTCtoTAI(const CalendarTime& utc);
    static double JDtoTAI(double jdUtc);
    static double TAItoTT(double tai);
    static double TTtoTDB(double tt);
    static double UTCtoTDB(const CalendarTime& utc);
    // The entry every body-model caller uses: UTC-based Julian date to TDB.
    static double JDtoTDB(double jdUtc);
    // The periodic TDB - TT term, seconds.
    static double TDBcorrection(double jdTt);
    static double TDBtoTT(double tdb);
    static double TTtoTAI(double tt);
    static AstroDate TAItoUTC(double tai);
    static AstroDate TDBtoUTC(double tdb);
    // TDBtoUTC(tdb).jd without the calendar fields, which an Earth-rotation
    // step evaluated thousands of times per rise and set search never reads.
    static double TDBtoUTCJd(double tdb);
    static double secsToDays(double seconds) { return seconds * (1.0 / 86400.0); }
    static double daysToSecs(double days) { return days * 86400.0; }

    // The same constructors for a zone given by pointer (nullptr reads as offset 0).
    static AstroDate FromJd(double jdUtc, const AstronomyTimeZoneInfo* timeZone);
    static AstroDate FromFields(int year, int month, int day, int hour, int minute, int seconds, int milliseconds,
                                const AstronomyTimeZoneInfo* timeZone);

private:
    // Fills the calendar fields from the local Julian date plus 0.5; returns the
    // millisecond value before truncation.
    double FillFields(double a);
    // TAI - UTC at a UTC-based Julian date, seconds: the leap-second table from
    // 1972, before it TT - UT of the ΔT model less dTA.
    static double TaiMinusUtcSeconds(double jdUtc);
    // TAI to the UTC Julian date TAItoUTC dresses in calendar fields.
    static double TaiToUtcJd(double tai);
};

} // namespace Morvane::Astronomy
