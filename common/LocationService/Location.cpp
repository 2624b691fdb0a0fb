/*
 * Builds places and gives them value equality, a matching hash, an approximate distance in metres
 * and degree text. Equality and hash both treat the two zeros alike and NaN as equal to NaN, so
 * they must change together. ToString joins the latitude and longitude texts; each splits its
 * value with DecToDeg and shows the hemisphere as a localized letter instead of a sign.
 */
#include "common/LocationService/Location.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include "common/Localization/Localization.h"

namespace Morvane::LocationService {

Location::Location() : Latitude(55), Longitude(83), Altitude(150), type(Type::Default) {}

// id keeps its default of -1 here, and LocationFormatter shows a User place with a negative id by
// its coordinates.
Location::Location(double latitude, double longitude, double altitude, Type locationType)
    : Latitude(latitude), Longitude(longitude), Altitude(altitude), type(locationType) {}

Location::Location(double latitude, double longitude, double altitude, std::optional<std::string> timezone,
                   Type locationType)
    : TimeZone(std::move(timezone)), Latitude(latitude), Longitude(longitude), Altitude(altitude), type(locationType) {}

Location::Location(Type t, const Location& other) : Location(other) { type = t; }

Location::Location(int id_, std::optional<std::string> name, std::optional<std::string> search,
                   std::optional<std::string> timeZone, std::optional<std::string> country, double latitude,
                   double longitude, double altitude, int population, int airportType)
    : id(id_), Name(std::move(name)), Search(std::move(search)), TimeZone(std::move(timeZone)),
      Country(std::move(country)), Population(population), AirportType(airportType), Latitude(latitude),
      Longitude(longitude), Altitude(altitude), type(Type::User) {}

namespace {
// Exact equality in which a NaN equals a NaN.
bool SameDouble(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
} // namespace

bool Location::Equals(const Location& o) const {
    if (this == &o) return true;
    // Name, Search, Country, Population and AirportType take no part, so places that differ only
    // in these are equal.
    return id == o.id && SameDouble(Latitude, o.Latitude) && SameDouble(Longitude, o.Longitude) &&
           SameDouble(Altitude, o.Altitude) && type == o.type && TimeZone == o.TimeZone;
}

bool Location::Equals(const Location* other, double precisionDistance) const {
    // The comparison is strict and a NaN distance fails it, so at a precision of 0 only the same
    // object matches.
    return other && (other == this || Distance(*other) < precisionDistance);
}

bool SameLocation(const Location* a, const Location* b) {
    if (!a || !b) return a == b;
    return a->Equals(*b);
}

bool operator==(const Location& a, const Location& b) { return a.Equals(b); }

int32_t DoubleHash(double value) {
    uint64_t bits = std::bit_cast<uint64_t>(value);
    if (value == 0) bits = 0;
    else if (std::isnan(value)) bits = 0x7FF0000000000000ull;
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

// Leaves out TimeZone, which Equals compares: equal places still hash alike, and places differing
// only in zone collide. Unsigned arithmetic lets the products wrap without undefined behaviour.
int32_t Location::GetHashCode() const {
    uint32_t h = static_cast<uint32_t>(id) * 397u ^ static_cast<uint32_t>(DoubleHash(Latitude));
    h = h * 397u ^ static_cast<uint32_t>(DoubleHash(Longitude));
    h = h * 397u ^ static_cast<uint32_t>(DoubleHash(Altitude));
    h = h * 397u ^ static_cast<uint32_t>(type);
    return static_cast<int32_t>(h);
}

double Location::Distance(const Location& a, const Location& b) {
    double d = b.Longitude - a.Longitude;
    // Together with the next step this measures the shorter way round: from 179 to -179 d starts
    // as -358 and ends as 2.
    d = d > 0 ? std::fmod(d, 360.0) : -std::fmod(-d, 360.0);
    if (d > 180) d -= 360;
    else if (d < -180) d += 360;
    double latA = std::clamp(a.Latitude, -90.0, 90.0);
    double latB = std::clamp(b.Latitude, -90.0, 90.0);
    // The latitude farther from the equator sets the east-west scale, so swapping a and b gives
    // the same distance. Between latitudes 0 and 60 a degree of longitude counts for about half
    // its equatorial length.
    double polar = std::abs(latA) > std::abs(latB) ? latA : latB;
    double c = std::cos(polar * kDegToRadF);
    double dy = (latB - latA) * metersInMeridianGradus;
    double dx = d * c * metersInEquatorGradus;
    return std::sqrt(dx * dx + dy * dy);
}

double Location::DegToDec(int deg, int min, int sec) {
    // Minutes and seconds add to the magnitude before the sign of deg is applied: -55, 30, 0 gives
    // -55.5, not -54.5.
    double v = std::abs(deg) + min / 60.0 + sec / 3600.0;
    return deg < 0 ? -v : v;
}

Location::DegMinSec Location::DecToDeg(double dec) {
    DegMinSec r;
    double a = std::abs(dec);
    r.signIndex = dec < 0 ? 1 : 0;
    // 270 E is 90 W: a folded value lies in the other hemisphere.
    if (a > 180) {
        a = 360 - a;
        r.signIndex = dec > 0 ? 1 : 0;
    }
    // The cast truncates, so the small addend keeps a value just under a whole number from
    // dropping a degree: 54.99999999999 comes out as 55 0 0, not 54 59 59.
    r.deg = static_cast<int>(a + 1e-10);
    a = (a - r.deg) * 60;
    r.min = static_cast<int>(a + 1e-10);
    r.sec = static_cast<int>((a - r.min) * 60 + 1e-10);
    return r;
}

namespace {
std::string CoordinateText(double value, bool isLong, const char* positive, const char* negative) {
    auto p = Location::DecToDeg(value);
    std::string letter = Localization::Localize(p.signIndex ? negative : positive, "common");
    char buf[64];
    if (isLong) std::snprintf(buf, sizeof buf, "%d\xC2\xB0 %02d' %02d''", p.deg, p.min, p.sec);
    else std::snprintf(buf, sizeof buf, "%d\xC2\xB0 %02d'", p.deg, p.min);
    return buf + letter;
}
} // namespace

std::string Location::ToStringLatitude(bool isLong) const {
    return CoordinateText(Latitude, isLong, "COMMON_NORTH_LETTER", "COMMON_SOUTH_LETTER");
}

std::string Location::ToStringLongitude(bool isLong) const {
    return CoordinateText(Longitude, isLong, "COMMON_EAST_LETTER", "COMMON_WEST_LETTER");
}

std::string Location::ToString(bool isLong) const { return ToStringLatitude(isLong) + " " + ToStringLongitude(isLong); }

} // namespace Morvane::LocationService
