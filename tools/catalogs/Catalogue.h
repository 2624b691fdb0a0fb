#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Noctilo::Catalogs {

// The rows of the sky database and the texts that go with them, in the
// order they are written. Absent optional values become NULL.
struct StarRow {
    int id = 0;
    std::string name; // Bayer letter or Flamsteed number, empty when none
    double ra = 0, dec = 0, magnitude = 0, bv = 0;
    std::optional<double> distance;
    std::string spectralType, hr, hd, hip, l10nTag;
    std::string designationConstellation; // abbreviation from the designation, empty when none
};

struct ConstellationRow {
    int id = 0;
    std::string name; // abbreviation
    double ra = 0, dec = 0, magnitude = 0;
    std::string latinName;
    int numberOfStars = 0;
    int constellationType = 0;
    std::optional<double> imageScale, imageRa, imageDec, imageAngle;
    std::string model, l10nTag;
};

struct MeteorRow {
    int id = 0;
    std::string name;
    double ra = 0, dec = 0;
    std::optional<int> constellationId;
    double speed = 0;
    int rating = 0;
    double solarLongitude = 0;
    int zhr = 0;
    double populationIndex = 0;
    int startDay = 0, finishDay = 0, peakDay = 0;
    std::string l10nTag;
};

struct PlanetRow {
    int id = 0;
    std::string name;
    std::optional<int> parentId;
    double radius = 0, albedo = 0;
    bool selectable = false, hasMissions = false;
    std::optional<bool> hasModel;
    std::optional<double> absoluteMagnitude;
    std::string l10nTag, config;
};

// Dwarf planets, asteroids and comets share one shape; each table writes the
// columns it has.
struct SmallBodyRow {
    int id = 0;
    std::string name;
    std::optional<double> radius, albedo, slope, absoluteMagnitude;
    std::string l10nTag;
};

struct EphemerisRow {
    int objectType = 0;
    int objectId = 0;
    double JD = 0, EC = 0, QR = 0, INC = 0, OM = 0, W = 0, Tp = 0, N = 0, MA = 0, TA = 0, A = 0, AD = 0, PR = 0;
};

struct DeepSpaceRow {
    int id = 0;
    std::string name;
    double ra = 0, dec = 0, magnitude = 99;
    std::optional<double> distance;
    std::optional<int> constellationId;
    int deepSpaceType = 36;
    std::optional<double> majorSize, minorSize, orientationAngle;
    std::string catalogs; // designation collection as JSON text
    std::string l10nTag;
};

// DSOInfo.json entries.
struct GalaxyModel {
    int id = 0;
    std::string type;
};
struct GlobularModel {
    int id = 0;
    double concentration = 0;
    int concentrationIndex = 0;
};
struct ModelTransform {
    int id = 0;
    int infoType = 0;
    double angle = 0, axisX = 0, axisY = 0, axisZ = 1;
};

struct Catalogue {
    std::vector<StarRow> stars;
    std::vector<ConstellationRow> constellations;
    std::set<std::pair<int, int>> starsInConstellation;         // (starId, constellationId)
    std::vector<std::pair<int, std::pair<int, int>>> starPairs; // constellationId, (star1, star2)
    std::vector<MeteorRow> meteors;
    std::vector<PlanetRow> planets;
    std::vector<SmallBodyRow> dwarfs, asteroids, comets;
    std::vector<EphemerisRow> ephemerides;
    std::vector<DeepSpaceRow> deepSpace;
    std::vector<GalaxyModel> galaxies;
    std::vector<GlobularModel> globulars;
    std::vector<ModelTransform> transforms;

    // English "name" table: key -> text.
    std::map<std::string, std::string> names;
    // Stars whose boundary constellation differs from their designation's.
    std::vector<std::string> designationMismatches;

    // A tag for `text` not yet used by another object ("Sirius", "AndromedaGalaxy").
    std::string NewTag(const std::string& text, const std::string& kindSuffix);
    std::set<std::string> usedTags;
};

} // namespace Noctilo::Catalogs
