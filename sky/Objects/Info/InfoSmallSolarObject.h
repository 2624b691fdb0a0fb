/*
 * Declares the info objects for small bodies, built on a common class that takes the albedo from
 * the record and adds the computed magnitude. The asteroid and comet classes replace a zero albedo
 * with their own default and keep the record's figures in separate fields, which their lookups
 * consult before passing a key on.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Info/InfoSolarObject.h"

namespace Morvane::Sky {

// Asteroids, dwarf planets and comets: a computed absolute magnitude when the
// record has none. The small subclasses differ in their defaults only.
class InfoSmallSolarObject : public InfoSolarObject {
public:
    // For records whose albedo may be missing; none is stored as 0.
    explicit InfoSmallSolarObject(const Data::OptionalSizeBody& record);
    // Dwarf records carry a plain albedo, so no fallback is applied.
    explicit InfoSmallSolarObject(const Data::Dwarf& record);

    InfoText GetFiguresKind() override { return std::string("sso"); }
    InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                            SkyObject* sun, INavigator* navigator) override;

protected:
    InfoList LocalizeTypes(bool useDefault) override;
    // The observer's distance (Earth radii) of the live body.
    static double ObserverDistance(SolarObject& body, double jdUtc, INavigator& navigator);
};

class InfoAsteroid : public InfoSmallSolarObject {
public:
    static constexpr double kDefaultAlbedo = 0.25;
    explicit InfoAsteroid(const Data::Asteroid& record);
    InfoText TypeIdentifier() const override { return std::string("Asteroids"); }
    InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                            SkyObject* sun, INavigator* navigator) override;

    // The record's albedo, 0 when missing. Albedo itself may hold the default.
    double trueAlbedo = 0;
};

class InfoDwarf : public InfoSmallSolarObject {
public:
    explicit InfoDwarf(const Data::Dwarf& record) : InfoSmallSolarObject(record) {}
    InfoText TypeIdentifier() const override { return std::string("Dwarfs"); }
};

class InfoComet : public InfoSmallSolarObject {
public:
    static constexpr double kDefaultAlbedo = 0.04;
    explicit InfoComet(const Data::Comet& record);
    InfoText TypeIdentifier() const override { return std::string("Comets"); }
    InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                            SkyObject* sun, INavigator* navigator) override;

    // The record's own values, with 0 for missing, so a default albedo can be told from a known
    // one.
    double trueRadius = 0, trueAlbedo = 0;
};

} // namespace Morvane::Sky
