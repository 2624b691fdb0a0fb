#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Morvane::LocationService {

// A place: the observer's position, a city of the cities database, a position
// typed by the user or a device fix. Never changed after construction; holders
// replace the whole object.
class Location {
public:
    enum class Type : int { Default = 0, User = 1, GPS = 2 };

    static constexpr double equatorRadius = 6378137.0;
    static constexpr double verticalRadius = 6356752.3141;
    static constexpr double metersInEquatorGradus = 111319.49079327358;
    static constexpr double metersInMeridianGradus = 110946.25761481376;
    // pi/180 in single precision, as the distances and cells are defined with it.
    static constexpr double kDegToRadF = static_cast<double>(static_cast<float>(3.14159265358979323846 / 180.0));

    // The built-in default place, 55 N 83 E at 150 m; not a determined place.
    Location();
    Location(double latitude, double longitude, double altitude, Type locationType = Type::User);
    Location(double latitude, double longitude, double altitude, std::optional<std::string> timezone,
             Type locationType);
    Location(Type type, const Location& other);
    Location(int id, std::optional<std::string> name, std::optional<std::string> search,
             std::optional<std::string> timeZone, std::optional<std::string> country, double latitude, double longitude,
             double altitude, int population = 0, int airportType = 0);

    int id = -1;
    // Strings may be absent (null), which differs from empty for equality.
    std::optional<std::string> Name;
    std::optional<std::string> Search;
    std::optional<std::string> TimeZone;
    std::optional<std::string> Country;
    int Population = 0;
    int AirportType = 0;
    double Latitude = 0;
    double Longitude = 0;
    double Altitude = 0;
    Type type = Type::User;

    bool Equals(const Location& other) const;
    // Same object, or closer than precisionDistance metres.
    bool Equals(const Location* other, double precisionDistance) const;
    int32_t GetHashCode() const;

    static double Distance(const Location& a, const Location& b);
    double Distance(const Location& that) const { return Distance(*this, that); }

    static double DegToDec(int deg, int min, int sec);
    struct DegMinSec {
        int deg = 0, min = 0, sec = 0, signIndex = 0;
    };
    static DegMinSec DecToDeg(double dec);

    std::string ToStringLatitude(bool isLong = false) const;
    std::string ToStringLongitude(bool isLong = false) const;
    std::string ToString(bool isLong = false) const;
};

using LocationPtr = std::shared_ptr<const Location>;

// Value equality of two possibly absent places (two nulls are equal).
bool SameLocation(const Location* a, const Location* b);
inline bool SameLocation(const LocationPtr& a, const LocationPtr& b) { return SameLocation(a.get(), b.get()); }

bool operator==(const Location& a, const Location& b);

// The hash of a double as the .NET runtime gives it: both zeros and all NaNs
// alike, the two halves of the bit pattern XORed.
int32_t DoubleHash(double value);

} // namespace Morvane::LocationService
