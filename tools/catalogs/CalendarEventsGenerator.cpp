// Writes the packaged calendar-events seed: the committed schema, the feed's
// cursor row and the events our own tables reach, for the years 2020 to 2045.
// The same inputs give the same bytes; the file appears only when complete.
//
// CalendarEventsGenerator --schema SQL --meteors CSV [--catalogue SQLITE] --out FILE [--report FILE]
// Without the sky catalogue only the table-made events are written. The report
// lists what the rows cannot hold, one line per computed approach or eclipse:
// "id greatestJd value", the value being the least separation in degrees of an
// approach, or at greatest eclipse the Moon's distance from the shadow axis in
// degrees (lunar) or the axis's distance from the Earth's centre in Earth radii
// (solar).
#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "astronomy/AstroConstants.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "sky/Calendar/ComputedEventTags.h"
#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "tools/catalogs/HandTables.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Sky::CalendarEventsChanges;
using Morvane::Sky::SkyObjectType;
using Morvane::Sky::SkyCalculator::CalendarEvent;
using Morvane::Sky::SkyCalculator::CalendarEventObject;
using Morvane::Sky::SkyCalculator::CalendarEventType;
using Morvane::Sky::SkyCalculator::CalendarEventTypeExtensions;

constexpr int kFirstYear = 2020;
constexpr int kLastYear = 2045;

// What the search measured at an event's greatest moment.
struct Measure {
    std::string id;
    double greatest = 0, value = 0;
};
using Measures = std::vector<Measure>;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void CreateSchema(const fs::path& file, const std::string& schema) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + file.string());
    char* error = nullptr;
    const int rc = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("schema: " + message);
}

// Ids name the shower in lower case with hyphens: "meteor-shower-peak-quadrantids-2026".
std::string Slug(const std::string& name) {
    std::string slug;
    for (unsigned char c : name) {
        if (std::isalnum(c)) slug += static_cast<char>(std::tolower(c));
        else if (!slug.empty() && slug.back() != '-') slug += '-';
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}

// Midnight of a month-day ("12-28"), read as UTC: the calendar shifts these
// local clock times into the user's zone.
double Midnight(int year, const std::string& monthDay) {
    int month = 0, day = 0;
    if (std::sscanf(monthDay.c_str(), "%d-%d", &month, &day) != 2) throw std::runtime_error("bad date " + monthDay);
    return Morvane::Astronomy::AstroDate::CalculateJd(year, month, day, 0, 0, 0, 0,
                                                      &Morvane::Astronomy::AstronomyTimeZoneInfo::Utc());
}

int Month(const std::string& monthDay) { return std::stoi(monthDay.substr(0, 2)); }

// Each shower of the hand table, in the year of its peak: its activity and its peak.
void AddMeteorShowers(const Noctilo::Catalogs::CsvTable& table, CalendarEventsChanges& changes) {
    for (int year = kFirstYear; year <= kLastYear; ++year)
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const std::string &start = table.Text(r, "start"), &peak = table.Text(r, "peak"),
                              &finish = table.Text(r, "finish");
            const std::vector<CalendarEventObject> objects{{SkyObjectType::MeteorShower, static_cast<int>(r) + 1}};
            const std::string slug = Slug(table.Text(r, "name")) + "-" + std::to_string(year);
            const int startYear = Month(start) > Month(peak) ? year - 1 : year;
            const int finishYear = Month(finish) < Month(peak) ? year + 1 : year;
            CalendarEvent shower("meteor-shower-" + slug, CalendarEventType::MeteorShower, Midnight(startYear, start),
                                 Midnight(finishYear, finish), objects);
            const double peakJd = Midnight(year, peak);
            CalendarEvent top("meteor-shower-peak-" + slug, CalendarEventType::MeteorShowerPeak, peakJd, peakJd,
                              objects);
            for (auto* e : {&shower, &top}) {
                Morvane::Sky::Calendar::FillComputedEventTags(*e);
                changes.emplace_back(*e->Id(), *e);
            }
        }
}

// ---- Moon phases

using Morvane::MathLib::Vector3D;

constexpr double kSunAberrationDeg = 20.4898 / 3600; // the apparent Sun trails its true place by this

// The Moon's apparent longitude from the Sun's, degrees in [0, 360): new 0,
// first quarter 90, full 180, last quarter 270. Measured about the pole of
// the Earth's own orbit, so no axis convention of the theories enters.
class MoonSunElongation {
public:
    MoonSunElongation(std::shared_ptr<Morvane::Sky::PlanetSolarObject> earth,
                      std::shared_ptr<Morvane::Sky::PlanetSolarObject> moon)
        : earth_(std::move(earth)), moon_(std::move(moon)) {}

    double operator()(double jd) {
        const Vector3D e = earth_->GetPosition(jd, Vector3D::zero());
        const Vector3D pole = Vector3D::Cross(e, earth_->GetPosition(jd + 1, Vector3D::zero())).normalized();
        const Vector3D sun = -e, moon = moon_->GetPosition(jd, Vector3D::zero()) - e;
        const Vector3D a = (sun - pole * Vector3D::Dot(sun, pole)).normalized();
        const Vector3D b = (moon - pole * Vector3D::Dot(moon, pole)).normalized();
        double angle = std::atan2(Vector3D::Dot(Vector3D::Cross(a, b), pole), Vector3D::Dot(a, b)) * 180 / M_PI;
        angle += kSunAberrationDeg;
        return angle < 0 ? angle + 360 : angle;
    }

private:
    std::shared_ptr<Morvane::Sky::PlanetSolarObject> earth_, moon_;
};

// Apparent geocentric directions of the Sun and the planets: the body where
// its light left it, turned by the Earth's velocity (annual aberration).
class ApparentSky {
public:
    explicit ApparentSky(std::shared_ptr<Morvane::Sky::PlanetSolarObject> earth) : earth_(std::move(earth)) {}

    // The unit direction; none for the Sun.
    Vector3D Direction(Morvane::Sky::PlanetSolarObject* body, double jd) {
        const Vector3D e = earth_->GetPosition(jd, Vector3D::zero());
        const double c = Morvane::Astronomy::AstroConstants::AU / Morvane::Sky::SolarObject::LightTimePerAu;
        Vector3D p = Vector3D::zero();
        if (body) {
            const double tau = (body->GetPosition(jd, Vector3D::zero()) - e).magnitude() / c;
            p = body->GetPosition(jd - tau, Vector3D::zero());
        }
        constexpr double kDt = 0.01;
        const Vector3D velocity =
            (earth_->GetPosition(jd + kDt, Vector3D::zero()) - earth_->GetPosition(jd - kDt, Vector3D::zero())) /
            (2 * kDt);
        return ((p - e).normalized() + velocity / c).normalized();
    }
    // The pole of the Earth's orbit, which the longitudes turn about.
    Vector3D Pole(double jd) {
        return Vector3D::Cross(earth_->GetPosition(jd, Vector3D::zero()), earth_->GetPosition(jd + 1, Vector3D::zero()))
            .normalized();
    }
    // The body's longitude from the Sun's, degrees in [0, 360).
    double LongitudeFromSun(Morvane::Sky::PlanetSolarObject& body, double jd) {
        const Vector3D pole = Pole(jd), sun = Direction(nullptr, jd), planet = Direction(&body, jd);
        const Vector3D a = (sun - pole * Vector3D::Dot(sun, pole)).normalized();
        const Vector3D b = (planet - pole * Vector3D::Dot(planet, pole)).normalized();
        const double angle = std::atan2(Vector3D::Dot(Vector3D::Cross(a, b), pole), Vector3D::Dot(a, b)) * 180 / M_PI;
        return angle < 0 ? angle + 360 : angle;
    }
    // The angle between the body and the Sun, degrees.
    double Elongation(Morvane::Sky::PlanetSolarObject& body, double jd) {
        return Vector3D::Angle(Direction(nullptr, jd), Direction(&body, jd)) * 180 / M_PI;
    }

private:
    std::shared_ptr<Morvane::Sky::PlanetSolarObject> earth_;
};

// The Sun's apparent geocentric longitude of date, degrees in [0, 360). The
// theories' frame is the ecliptic of J2000 with the equinox along -x and the
// pole along y; precession in longitude, the main nutation terms and the
// aberration bring it to the equinox of date.
class SunLongitude {
public:
    explicit SunLongitude(std::shared_ptr<Morvane::Sky::PlanetSolarObject> earth) : earth_(std::move(earth)) {}

    double operator()(double jd) {
        const Vector3D e = earth_->GetPosition(jd, Vector3D::zero());
        const double j2000 = std::atan2(e.z, e.x) * 180 / M_PI; // the Sun is opposite the Earth
        const double t = (jd - 2451545.0) / 36525;
        const double precession = (5028.796195 * t + 1.1054348 * t * t) / 3600;
        const double omega = (125.04452 - 1934.136261 * t) * M_PI / 180;
        const double sun = (280.4665 + 36000.7698 * t) * M_PI / 180;
        const double moon = (218.3165 + 481267.8813 * t) * M_PI / 180;
        const double nutation = (-17.20 * std::sin(omega) - 1.32 * std::sin(2 * sun) - 0.23 * std::sin(2 * moon) +
                                 0.21 * std::sin(2 * omega)) /
                                3600;
        const double distanceAu = e.magnitude() / Morvane::Astronomy::AstroConstants::AU;
        double angle = j2000 + precession + nutation - kSunAberrationDeg / distanceAu;
        angle = std::fmod(angle, 360.0);
        return angle < 0 ? angle + 360 : angle;
    }

private:
    std::shared_ptr<Morvane::Sky::PlanetSolarObject> earth_;
};

std::string DateText(double jd) {
    const Morvane::Astronomy::AstroDate d(jd, Morvane::Astronomy::AstronomyTimeZoneInfo::Utc());
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

struct Crossing {
    double angle;
    CalendarEventType type;
    std::string prefix; // of the id, before the date or the year
    bool byYear;        // "march-equinox-2026" rather than "full-moon-2026-03-03"
};

// Each time an angle that moves by at most a few degrees a step passes one of
// the crossings' values, 2020 to 2045; halving to a tenth of a second.
template <class Angle>
void AddCrossings(Angle& angle, double step, const std::vector<Crossing>& crossings,
                  const std::vector<CalendarEventObject>& objects, CalendarEventsChanges& changes) {
    const double from = Midnight(kFirstYear, "01-01"), to = Midnight(kLastYear + 1, "01-01");
    double before = angle(from);
    for (double jd = from; jd < to; jd += step) {
        const double after = angle(jd + step);
        for (const auto& c : crossings) {
            double lo = jd, hi = jd + step;
            const double a = std::remainder(before - c.angle, 360.0), b = std::remainder(after - c.angle, 360.0);
            // A crossing either way, not the wrap on the far side.
            if ((a < 0) == (b < 0) || std::fabs(b - a) > 90) continue;
            while (hi - lo > 0.1 / 86400) {
                const double mid = (lo + hi) / 2;
                ((std::remainder(angle(mid) - c.angle, 360.0) < 0) == (a < 0) ? lo : hi) = mid;
            }
            const double at = (lo + hi) / 2;
            if (at < from || at >= to) continue;
            const std::string when = c.byYear ? DateText(at).substr(0, 4) : DateText(at);
            CalendarEvent e(c.prefix + when, c.type, at, at, objects);
            Morvane::Sky::Calendar::FillComputedEventTags(e);
            changes.emplace_back(*e.Id(), e);
        }
        before = after;
    }
}

void AddMoonPhases(MoonSunElongation& elongation, CalendarEventsChanges& changes) {
    AddCrossings(elongation, 0.5,
                 {{0, CalendarEventType::NewMoon, "new-moon-", false},
                  {90, CalendarEventType::FirstQuarterMoon, "first-quarter-moon-", false},
                  {180, CalendarEventType::FullMoon, "full-moon-", false},
                  {270, CalendarEventType::LastQuarterMoon, "last-quarter-moon-", false}},
                 {CalendarEventObject::Moon}, changes);
}

// Perigees and apogees: the turns of the Moon's distance from the Earth's
// centre, by quarter-day steps of its slope and halving to a tenth of a second.
void AddMoonApsides(Morvane::Sky::PlanetSolarObject& earth, Morvane::Sky::PlanetSolarObject& moon,
                    CalendarEventsChanges& changes) {
    const auto distance = [&](double jd) {
        return (moon.GetPosition(jd, Vector3D::zero()) - earth.GetPosition(jd, Vector3D::zero())).magnitude();
    };
    constexpr double kHalf = 0.001; // days either side for the slope
    const auto slope = [&](double jd) { return distance(jd + kHalf) - distance(jd - kHalf); };
    const double from = Midnight(kFirstYear, "01-01"), to = Midnight(kLastYear + 1, "01-01");
    constexpr double kStep = 0.25;
    double before = slope(from);
    for (double jd = from; jd < to; jd += kStep) {
        const double after = slope(jd + kStep);
        if ((before < 0) != (after < 0)) {
            const bool perigee = before < 0;
            double lo = jd, hi = jd + kStep;
            while (hi - lo > 0.1 / 86400) {
                const double mid = (lo + hi) / 2;
                ((slope(mid) < 0) == perigee ? lo : hi) = mid;
            }
            const double at = (lo + hi) / 2;
            CalendarEvent e(std::string(perigee ? "moon-at-perigee-" : "moon-at-apogee-") + DateText(at),
                            perigee ? CalendarEventType::MoonAtPerigee : CalendarEventType::MoonAtApogee, at, at,
                            std::vector<CalendarEventObject>{CalendarEventObject::Moon});
            Morvane::Sky::Calendar::FillComputedEventTags(e);
            changes.emplace_back(*e.Id(), e);
        }
        before = after;
    }
}

struct Planet {
    std::int32_t id;
    const char* name;
};

// Oppositions of Mars to Neptune: the planet's longitude 180° from the Sun's.
void AddOppositions(ApparentSky& sky, const std::vector<std::shared_ptr<Morvane::Sky::PlanetSolarObject>>& bodies,
                    CalendarEventsChanges& changes) {
    for (const Planet p :
         {Planet{4, "mars"}, Planet{5, "jupiter"}, Planet{6, "saturn"}, Planet{7, "uranus"}, Planet{8, "neptune"}}) {
        auto body = bodies[p.id];
        auto longitude = [&](double jd) { return sky.LongitudeFromSun(*body, jd); };
        AddCrossings(longitude, 1,
                     {{180, CalendarEventType::Opposition, std::string("opposition-") + p.name + "-", false}},
                     {CalendarEventObject(SkyObjectType::Planet, p.id)}, changes);
    }
}

// Greatest elongations of Mercury and Venus, east and west: the turns of the
// angle from the Sun where it stops growing.
void AddGreatestElongations(ApparentSky& sky,
                            const std::vector<std::shared_ptr<Morvane::Sky::PlanetSolarObject>>& bodies,
                            CalendarEventsChanges& changes) {
    const double from = Midnight(kFirstYear, "01-01"), to = Midnight(kLastYear + 1, "01-01");
    constexpr double kHalf = 0.001, kStep = 0.5;
    for (const Planet p : {Planet{1, "mercury"}, Planet{2, "venus"}}) {
        auto& body = *bodies[p.id];
        const auto slope = [&](double jd) {
            return sky.Elongation(body, jd + kHalf) - sky.Elongation(body, jd - kHalf);
        };
        double before = slope(from);
        for (double jd = from; jd < to; jd += kStep) {
            const double after = slope(jd + kStep);
            if (before > 0 && after <= 0) {
                double lo = jd, hi = jd + kStep;
                while (hi - lo > 0.1 / 86400) {
                    const double mid = (lo + hi) / 2;
                    (slope(mid) > 0 ? lo : hi) = mid;
                }
                const double at = (lo + hi) / 2;
                CalendarEvent e(std::string("greatest-elongation-") + p.name + "-" + DateText(at),
                                CalendarEventType::Elongation, at, at,
                                std::vector<CalendarEventObject>{CalendarEventObject(SkyObjectType::Planet, p.id)});
                Morvane::Sky::Calendar::FillComputedEventTags(e);
                changes.emplace_back(*e.Id(), e);
            }
            before = after;
        }
    }
}

// The closest approaches of two directions that come within 3 degrees: the
// turns of their angle from shrinking to growing, by steps and halving.
template <class Directions>
void AddCloseApproaches(Directions& directions, double step, CalendarEventType type, const std::string& prefix,
                        const std::vector<CalendarEventObject>& objects, CalendarEventsChanges& changes,
                        Measures& measures) {
    constexpr double kLimitDeg = 3, kHalf = 0.001;
    const auto separation = [&](double jd) {
        const auto [a, b] = directions(jd);
        return Vector3D::Angle(a, b) * 180 / M_PI;
    };
    const auto slope = [&](double jd) { return separation(jd + kHalf) - separation(jd - kHalf); };
    const double from = Midnight(kFirstYear, "01-01"), to = Midnight(kLastYear + 1, "01-01");
    double before = slope(from);
    for (double jd = from; jd < to; jd += step) {
        const double after = slope(jd + step);
        if (before < 0 && after >= 0) {
            double lo = jd, hi = jd + step;
            while (hi - lo > 0.1 / 86400) {
                const double mid = (lo + hi) / 2;
                (slope(mid) < 0 ? lo : hi) = mid;
            }
            const double at = (lo + hi) / 2;
            if (const double least = separation(at); least < kLimitDeg) {
                CalendarEvent e(prefix + DateText(at), type, at, at, objects);
                Morvane::Sky::Calendar::FillComputedEventTags(e);
                measures.push_back({*e.Id(), at, least});
                changes.emplace_back(*e.Id(), e);
            }
        }
        before = after;
    }
}

const Planet kNearPlanets[] = {{1, "mercury"}, {2, "venus"}, {4, "mars"}, {5, "jupiter"}, {6, "saturn"}};

// Two planets of Mercury to Saturn within 3 degrees.
void AddConjunctions(ApparentSky& sky, const std::vector<std::shared_ptr<Morvane::Sky::PlanetSolarObject>>& bodies,
                     CalendarEventsChanges& changes, Measures& measures) {
    for (std::size_t i = 0; i < std::size(kNearPlanets); ++i)
        for (std::size_t j = i + 1; j < std::size(kNearPlanets); ++j) {
            const Planet p = kNearPlanets[i], q = kNearPlanets[j];
            auto directions = [&](double jd) {
                return std::pair{sky.Direction(bodies[p.id].get(), jd), sky.Direction(bodies[q.id].get(), jd)};
            };
            AddCloseApproaches(
                directions, 0.5, CalendarEventType::Conjunction,
                std::string("conjunction-") + p.name + "-" + q.name + "-",
                {CalendarEventObject(SkyObjectType::Planet, p.id), CalendarEventObject(SkyObjectType::Planet, q.id)},
                changes, measures);
        }
}

// The Moon within 3 degrees of a planet of Mercury to Saturn, seen from the Earth's centre.
void AddMoonNearPlanet(ApparentSky& sky, Morvane::Sky::PlanetSolarObject& earth, Morvane::Sky::PlanetSolarObject& moon,
                       Morvane::Sky::PlanetSolarObject& planet, const Planet p, CalendarEventsChanges& changes,
                       Measures& measures) {
    auto directions = [&](double jd) {
        const Vector3D m = moon.GetPosition(jd, Vector3D::zero()) - earth.GetPosition(jd, Vector3D::zero());
        return std::pair{m.normalized(), sky.Direction(&planet, jd)};
    };
    AddCloseApproaches(
        directions, 0.25, CalendarEventType::MoonCloseToPlanet, std::string("moon-close-to-") + p.name + "-",
        {CalendarEventObject::Moon, CalendarEventObject(SkyObjectType::Planet, p.id)}, changes, measures);
}

// The way sunlight runs past a moving body, as the body meets it: the
// direction from the Sun turned by the body's velocity over c (aberration).
// Its shadow lies along this, where the light that passed the body a moment
// ago has got to, not straight behind it.
Vector3D SunlightAxis(Morvane::Sky::PlanetSolarObject& body, double jd) {
    constexpr double kDt = 0.01;
    const double c = Morvane::Astronomy::AstroConstants::AU / Morvane::Sky::SolarObject::LightTimePerAu;
    const Vector3D velocity =
        (body.GetPosition(jd + kDt, Vector3D::zero()) - body.GetPosition(jd - kDt, Vector3D::zero())) / (2 * kDt);
    return (body.GetPosition(jd, Vector3D::zero()).normalized() - velocity / c).normalized();
}

// Lunar eclipses at the full moons found before: the Moon's centre against the
// Earth's shadow axis (the sunlight axis above, which puts the peak some 40
// seconds before the straight line would), seen from the Earth's centre. The shadow's radii come
// from the parallaxes and the Sun's semidiameter, the Earth's radius taken as
// 6459 km for the atmosphere's share of the shadow; the event runs over the
// penumbral contacts.
void AddLunarEclipses(Morvane::Sky::PlanetSolarObject& earth, Morvane::Sky::PlanetSolarObject& moon,
                      Morvane::Sky::PlanetSolarObject& sun, const CalendarEventsChanges& phases,
                      CalendarEventsChanges& changes, Measures& measures) {
    constexpr double kAtmosphere = 6459.0 / 6371.0;
    struct Shadow {
        double distance, penumbra, umbra, moonRadius; // radians
    };
    const auto at = [&](double jd) {
        const Vector3D e = earth.GetPosition(jd, Vector3D::zero());
        const Vector3D m = moon.GetPosition(jd, Vector3D::zero()) - e;
        const double dm = m.magnitude(), ds = e.magnitude();
        const double pm = std::asin(1 / dm), ps = std::asin(1 / ds), ss = std::asin(sun.Radius / ds);
        return Shadow{Vector3D::Angle(m, SunlightAxis(earth, jd)), kAtmosphere * pm + ps + ss,
                      kAtmosphere * pm + ps - ss, std::asin(moon.Radius / dm)};
    };
    const auto halve = [](double lo, double hi, const std::function<bool(double)>& before) {
        while (hi - lo > 0.1 / 86400) {
            const double mid = (lo + hi) / 2;
            (before(mid) ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    };
    std::vector<double> fullMoons;
    for (const auto& [id, e] : phases)
        if (e && e->Type == CalendarEventType::FullMoon) fullMoons.push_back(e->StartDate);
    constexpr double kWindow = 0.3, kHalf = 0.0005;
    for (const double full : fullMoons) {
        const double peak = halve(full - kWindow, full + kWindow,
                                  [&](double jd) { return at(jd + kHalf).distance < at(jd - kHalf).distance; });
        const Shadow s = at(peak);
        if (s.distance >= s.penumbra + s.moonRadius) continue;
        const auto outside = [&](double jd) {
            const Shadow x = at(jd);
            return x.distance >= x.penumbra + x.moonRadius;
        };
        const double start = halve(peak - kWindow, peak, outside);
        const double end = halve(peak, peak + kWindow, [&](double jd) { return !outside(jd); });
        CalendarEventType type = CalendarEventType::PenumbralLunarEclipse;
        std::string prefix = "penumbral-lunar-eclipse-";
        if (s.distance <= s.umbra - s.moonRadius)
            type = CalendarEventType::TotalLunarEclipse, prefix = "total-lunar-eclipse-";
        else if (s.distance < s.umbra + s.moonRadius)
            type = CalendarEventType::PartialLunarEclipse, prefix = "partial-lunar-eclipse-";
        CalendarEvent e(prefix + DateText(peak), type, start, end,
                        std::vector<CalendarEventObject>{CalendarEventObject::Moon});
        Morvane::Sky::Calendar::FillComputedEventTags(e);
        measures.push_back({*e.Id(), peak, s.distance * 180 / M_PI});
        changes.emplace_back(*e.Id(), e);
    }
}

// Solar eclipses at the new moons found before: the Moon's shadow cones
// against the Earth's sphere. The event runs from the penumbra's first touch
// of the Earth to its last; its kind is the one at greatest eclipse, where the
// axis passes closest to the Earth's centre (so a hybrid one takes that kind).
void AddSolarEclipses(Morvane::Sky::PlanetSolarObject& earth, Morvane::Sky::PlanetSolarObject& moon,
                      Morvane::Sky::PlanetSolarObject& sun, const CalendarEventsChanges& phases,
                      CalendarEventsChanges& changes, Measures& measures) {
    struct Cones {
        double axisDistance; // of the Earth's centre from the shadow axis, Earth radii
        double penumbra;     // radius in the plane through the Earth's centre
        double along;        // distance behind the Moon of that plane
        double umbraSlope;   // tan of the umbra's half angle
    };
    const auto at = [&](double jd) {
        const Vector3D m = moon.GetPosition(jd, Vector3D::zero()), e = earth.GetPosition(jd, Vector3D::zero());
        const Vector3D axis = SunlightAxis(moon, jd), me = e - m;
        const double along = Vector3D::Dot(me, axis);
        const double distance = (me - axis * along).magnitude(), sunMoon = m.magnitude();
        const double f1 = std::asin((sun.Radius + moon.Radius) / sunMoon);
        const double f2 = std::asin((sun.Radius - moon.Radius) / sunMoon);
        return Cones{distance, moon.Radius + along * std::tan(f1), along, std::tan(f2)};
    };
    const auto halve = [](double lo, double hi, const std::function<bool(double)>& before) {
        while (hi - lo > 0.1 / 86400) {
            const double mid = (lo + hi) / 2;
            (before(mid) ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    };
    std::vector<double> newMoons;
    for (const auto& [id, e] : phases)
        if (e && e->Type == CalendarEventType::NewMoon) newMoons.push_back(e->StartDate);
    constexpr double kWindow = 0.3, kHalf = 0.0005;
    for (const double fresh : newMoons) {
        const double peak = halve(fresh - kWindow, fresh + kWindow,
                                  [&](double jd) { return at(jd + kHalf).axisDistance < at(jd - kHalf).axisDistance; });
        const Cones c = at(peak);
        const auto apart = [&](double jd) {
            const Cones x = at(jd);
            return x.axisDistance >= x.penumbra + 1;
        };
        if (apart(peak)) continue;
        const double start = halve(peak - kWindow, peak, apart);
        const double end = halve(peak, peak + kWindow, [&](double jd) { return !apart(jd); });
        // The umbra's radius where the axis meets the Earth: above zero a total eclipse.
        const double inside = std::sqrt(std::max(0.0, 1 - c.axisDistance * c.axisDistance));
        const double umbra = moon.Radius - (c.along - inside) * c.umbraSlope;
        // Only an axis that meets the Earth makes a total or annular eclipse here;
        // one whose umbra only grazes the Earth counts as partial, as the
        // reference search has it.
        const bool umbraTouches = c.axisDistance < 1;
        CalendarEventType type = CalendarEventType::PartialSolarEclipse;
        std::string prefix = "partial-solar-eclipse-";
        if (umbraTouches && umbra > 0) type = CalendarEventType::TotalSolarEclipse, prefix = "total-solar-eclipse-";
        else if (umbraTouches) type = CalendarEventType::AnnularSolarEclipse, prefix = "annular-solar-eclipse-";
        CalendarEvent e(prefix + DateText(peak), type, start, end,
                        std::vector<CalendarEventObject>{CalendarEventObject::Sun, CalendarEventObject::Moon});
        Morvane::Sky::Calendar::FillComputedEventTags(e);
        measures.push_back({*e.Id(), peak, c.axisDistance});
        changes.emplace_back(*e.Id(), e);
    }
}

void AddSeasons(SunLongitude& longitude, CalendarEventsChanges& changes) {
    AddCrossings(longitude, 1,
                 {{0, CalendarEventType::Equinox, "march-equinox-", true},
                  {90, CalendarEventType::Solstice, "june-solstice-", true},
                  {180, CalendarEventType::Equinox, "september-equinox-", true},
                  {270, CalendarEventType::Solstice, "december-solstice-", true}},
                 {CalendarEventObject::Sun}, changes);
}

// Every body a task reads, its own detached copies: the tasks run side by side.
struct Bodies {
    std::shared_ptr<Morvane::Sky::PlanetSolarObject> sun, earth, moon;
    std::vector<std::shared_ptr<Morvane::Sky::PlanetSolarObject>> planets =
        std::vector<std::shared_ptr<Morvane::Sky::PlanetSolarObject>>(9);

    explicit Bodies(const fs::path& catalogue) {
        using Morvane::Sky::SolarConstructor;
        sun = SolarConstructor::Detached::CreatePlanetObject(0);
        earth = SolarConstructor::Detached::CreatePlanetObject(3);
        moon = SolarConstructor::Detached::CreatePlanetObject(31);
        if (!sun || !earth || !moon) throw std::runtime_error("no Sun, Earth or Moon in " + catalogue.string());
        for (std::int32_t id = 1; id <= 8; ++id) {
            planets[id] = SolarConstructor::Detached::CreatePlanetObject(id);
            if (!planets[id]) throw std::runtime_error("no planet " + std::to_string(id) + " in " + catalogue.string());
        }
    }
};

// The searches of the catalogue's bodies. Each chain runs on a thread of its
// own and fills its own lists; they join in one fixed order, so the file is
// the same bytes however the threads were scheduled.
void AddComputedEvents(const fs::path& catalogue, CalendarEventsChanges& changes, Measures& measures) {
    Morvane::Sky::SQLiteSkyObjectsDB skyDb(catalogue.string());
    Morvane::Sky::SkyObjectsDataProvider records(skyDb);
    Morvane::Sky::SolarConstructor::SetDataProvider(&records);
    // The Moon's five planets take the longest: a chain each.
    constexpr std::size_t kNear = std::size(kNearPlanets);
    enum Part : std::size_t { Phases, Seasons, Apsides, Oppositions, Elongations, Conjunctions, MoonNear };
    const std::size_t lunar = MoonNear + kNear, solar = lunar + 1;
    std::vector<CalendarEventsChanges> parts(solar + 1);
    std::vector<Measures> measured(solar + 1);
    std::vector<std::function<void(Bodies&)>> chains = {
        [&](Bodies& b) {
            MoonSunElongation elongation(b.earth, b.moon);
            AddMoonPhases(elongation, parts[Phases]);
            // The eclipses look at the full and new moons just found.
            AddLunarEclipses(*b.earth, *b.moon, *b.sun, parts[Phases], parts[lunar], measured[lunar]);
            AddSolarEclipses(*b.earth, *b.moon, *b.sun, parts[Phases], parts[solar], measured[solar]);
        },
        [&](Bodies& b) {
            SunLongitude sun(b.earth);
            AddSeasons(sun, parts[Seasons]);
        },
        [&](Bodies& b) { AddMoonApsides(*b.earth, *b.moon, parts[Apsides]); },
        [&](Bodies& b) {
            ApparentSky sky(b.earth);
            AddOppositions(sky, b.planets, parts[Oppositions]);
            AddGreatestElongations(sky, b.planets, parts[Elongations]);
            AddConjunctions(sky, b.planets, parts[Conjunctions], measured[Conjunctions]);
        },
    };
    for (std::size_t k = 0; k < kNear; ++k)
        chains.push_back([&, k](Bodies& b) {
            ApparentSky sky(b.earth);
            const Planet p = kNearPlanets[k];
            AddMoonNearPlanet(sky, *b.earth, *b.moon, *b.planets[p.id], p, parts[MoonNear + k], measured[MoonNear + k]);
        });
    // The catalogue is read on this thread only.
    std::vector<std::unique_ptr<Bodies>> bodies;
    for (std::size_t i = 0; i < chains.size(); ++i) bodies.push_back(std::make_unique<Bodies>(catalogue));
    std::vector<std::exception_ptr> failures(chains.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < chains.size(); ++i)
        threads.emplace_back([&, i] {
            try {
                chains[i](*bodies[i]);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        });
    for (auto& t : threads) t.join();
    bodies.clear();
    Morvane::Sky::SolarConstructor::SetDataProvider(nullptr);
    for (const auto& failure : failures)
        if (failure) std::rethrow_exception(failure);
    for (auto& part : parts)
        for (auto& change : part) changes.push_back(std::move(change));
    for (auto& part : measured)
        for (auto& m : part) measures.push_back(std::move(m));
}

// Written through a temporary name, like the seed, so a stale report never
// sits beside a fresh seed.
void WriteReport(const fs::path& report, const Measures& measures) {
    const fs::path temporary = report.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
        char line[160];
        for (const auto& m : measures) {
            std::snprintf(line, sizeof line, " %.9f %.9f\n", m.greatest, m.value);
            out << m.id << line;
        }
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, report);
}

} // namespace

int main(int argc, char** argv) {
    fs::path schema, meteors, catalogue, out, report;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--schema") schema = argv[i + 1];
        else if (key == "--meteors") meteors = argv[i + 1];
        else if (key == "--catalogue") catalogue = argv[i + 1];
        else if (key == "--out") out = argv[i + 1];
        else if (key == "--report") report = argv[i + 1];
    }
    if (schema.empty() || meteors.empty() || out.empty()) {
        std::cerr << "usage: CalendarEventsGenerator --schema SQL --meteors CSV [--catalogue SQLITE] --out FILE "
                     "[--report FILE]\n";
        return 2;
    }
    const fs::path temporary = out.string() + ".part";
    try {
        fs::create_directories(out.parent_path());
        fs::remove(temporary);
        CreateSchema(temporary, ReadText(schema));
        CalendarEventsChanges changes;
        Measures measures;
        AddMeteorShowers(Noctilo::Catalogs::ReadCsv(meteors), changes);
        if (!catalogue.empty() && fs::exists(catalogue)) AddComputedEvents(catalogue, changes, measures);
        {
            Morvane::Sky::SQLiteCalendarEventsDB db(temporary.string());
            if (!db.ApplyEventsChangesFeed(&changes, std::nullopt)) throw std::runtime_error("events not written");
            db.Connection()->Execute("VACUUM;");
        }
        fs::rename(temporary, out);
        if (!report.empty()) WriteReport(report, measures);
        std::map<std::string, int> kinds;
        for (const auto& [id, e] : changes) ++kinds[CalendarEventTypeExtensions::Name(e->Type)];
        std::cout << "CalendarEventsGenerator: " << changes.size() << " events written to " << out.string() << ":";
        for (const auto& [kind, count] : kinds) std::cout << " " << kind << " " << count;
        std::cout << "\n";
    } catch (const std::exception& e) {
        std::error_code ec;
        fs::remove(temporary, ec);
        std::cerr << "CalendarEventsGenerator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
