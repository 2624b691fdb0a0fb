/*
 * Fills the catalogue with planets, dwarf planets, asteroids and periodic comets, and with orbital
 * elements for the small bodies. Planets join a hand table with sections of an ini file; small
 * bodies come from two JSON exports, are filtered and sorted, and get sizes from further sources
 * where the export has none. Both kinds of small body pass through Elements, which derives the
 * remaining orbital values from six elements and an epoch. The filters run first, because the
 * later steps read the optional numbers without testing them.
 */
#include "tools/catalogs/SolarSystemBuilder.h"

#include "tools/catalogs/InputError.h"
#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/TextLines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <regex>
#include <set>

namespace Noctilo::Catalogs {
namespace {

// Stored as objectType in the ephemeris rows, where they tell the kinds of body apart.
constexpr int kTypeAsteroid = 7, kTypeDwarf = 8, kTypeComet = 9;
// A periodic comet is kept when, at perihelion with the Earth as close as its orbit allows (but no
// closer than 0.1 AU), its total magnitude would reach this.
constexpr double kFaintestCometPeak = 13, kClosestEarthDistanceAu = 0.1;
constexpr double kGauss = 0.9856076686;                          // degrees per day at 1 AU
const std::set<int> kDwarfNumbers = {1, 136108, 136199, 136472}; // Ceres, Haumea, Eris, Makemake
const char* kJupiterConfig = R"({"GRSJd":2460919.5,"GRSLongitude":79.8881191061005,"GRSDrift":0.058333333333333334})";

// A missing section, a missing key and a value that is not a number all give none, so callers can
// fall back to another source.
std::optional<double> IniNumber(const IniSections& ini, const std::string& section, const std::string& key) {
    const auto s = ini.find(section);
    if (s == ini.end()) return std::nullopt;
    const auto k = s->second.find(key);
    double v = 0;
    if (k == s->second.end() || !ParseDouble(k->second, v)) return std::nullopt;
    return v;
}

// fmod keeps the sign, hence the second round: -30 becomes 330, and 750 becomes 30.
double Wrap360(double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); }

// Elements at the epoch from a, e, i, node, perihelion argument and mean anomaly.
EphemerisRow Elements(int type, int id, double jd, double e, double a, double inc, double om, double w, double ma) {
    EphemerisRow r;
    r.objectType = type;
    r.objectId = id;
    r.JD = jd;
    r.EC = e;
    r.A = a;
    // Nearest and farthest distance from the Sun: a = 2.5 with e = 0.2 gives 2 and 3. The formulas
    // here describe an ellipse, so callers must pass e below 1 and a positive a.
    r.QR = a * (1 - e);
    r.AD = a * (1 + e);
    r.INC = inc;
    r.OM = om;
    r.W = w;
    // Kepler's third law: at a = 4 AU the power is 8, so the body moves about 0.1232 degrees a day
    // and takes about 2922 days for one orbit.
    r.N = kGauss / std::pow(a, 1.5);
    r.PR = 360.0 / r.N;
    r.MA = Wrap360(ma);
    r.TA = Wrap360(TrueAnomaly(r.MA, e));
    // The perihelion passage nearest the epoch.
    const double sinceLast = r.MA > 180 ? r.MA - 360 : r.MA;
    // A mean anomaly of 350 counts as -10, which puts the passage 10 / N days after the epoch
    // rather than most of an orbit before it.
    r.Tp = jd - sinceLast / r.N;
    return r;
}

struct NumberedName {
    int number = 0;
    std::string name;
};

// "     1 Ceres (A801 AA)" -> 1, "Ceres"; unnamed ones keep their provisional designation.
std::optional<NumberedName> AsteroidName(const std::string& full) {
    // Group 1 is the number, group 2 the name up to a parenthesis and group 3 the text inside it.
    // For "12345 (1993 FT8)" group 2 is empty, so the name becomes "1993 FT8".
    static const std::regex re(R"(^\s*(\d+)\s+([^(]*?)\s*(?:\((.*)\))?\s*$)");
    std::smatch m;
    if (!std::regex_match(full, m, re)) return std::nullopt;
    NumberedName n;
    n.number = std::stoi(m[1]);
    n.name = m[2].length() > 0 ? m[2].str() : m[3].str();
    if (n.name.empty()) return std::nullopt;
    return n;
}

} // namespace

// Solves Kepler's equation E - e sin E = M for the eccentric anomaly by Newton's method, then
// converts that to the true anomaly in degrees. It holds for e below 1 only, since sqrt(1 - e) and
// the division need an ellipse.
double TrueAnomaly(double meanAnomalyDeg, double e) {
    const double M = meanAnomalyDeg * std::numbers::pi / 180.0;
    // For elongated orbits a start at M can throw the first steps far off; pi is a steady start
    // there.
    double E = e < 0.8 ? M : std::numbers::pi;
    // Usually a few rounds suffice; the limit ends the loop if rounding keeps the step above the
    // threshold.
    for (int i = 0; i < 50; ++i) {
        const double step = (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
        E -= step;
        if (std::fabs(step) < 1e-14) break;
    }
    // Halving the angle and using atan2 keeps the right half of the orbit: M from 0 to 360 gives a
    // result from 0 to 360, and with e = 0 the result equals M.
    const double nu = 2 * std::atan2(std::sqrt(1 + e) * std::sin(E / 2), std::sqrt(1 - e) * std::cos(E / 2));
    return nu * 180.0 / std::numbers::pi;
}

SolarSystemInputs ReadSolarSystemInputs(const InputLayout& layout) {
    SolarSystemInputs in{};
    in.bodies = ReadCsv(layout.handTables / "planets.csv");
    const auto major = layout.Stellarium() / "data/ssystem_major.ini";
    in.major = ReadIni(ReadInputFile(major), major.string());
    in.sizes = ReadCsv(layout.handTables / "small_body_sizes.csv");
    const auto minor = layout.Stellarium() / "data/ssystem_minor.ini";
    in.minor = ReadIni(ReadInputFile(minor), minor.string());
    const auto asteroids = layout.KStars() / "asteroids.dat";
    in.asteroids = ReadSbdb(ReadInputFile(asteroids), asteroids.string());
    const auto comets = layout.KStars() / "comets.dat";
    in.comets = ReadSbdb(ReadInputFile(comets), comets.string());
    return in;
}

void BuildSolarSystem(const SolarSystemInputs& in, Catalogue& catalogue) {
    const CsvTable& b = in.bodies;
    for (std::size_t r = 0; r < b.rows.size(); ++r) {
        PlanetRow p;
        p.id = b.Integer(r, "id");
        p.name = b.Text(r, "name");
        // An empty parent leaves parentId unset, which is written as NULL.
        if (!b.Text(r, "parent").empty()) p.parentId = b.Integer(r, "parent");
        const std::string& section = b.Text(r, "section");
        const auto radius = IniNumber(in.major, section, "radius");
        const auto albedo = IniNumber(in.major, section, "albedo");
        // Both values are required for a body of the hand table, so a section name without a match
        // stops the run.
        if (!radius || !albedo)
            throw InputError(in.major.empty() ? b.file : "ssystem_major.ini", "[" + section + "]",
                             "no radius or albedo");
        p.radius = *radius;
        // The package marks a self-luminous body with albedo -1; the sky's albedo is a reflectance.
        p.albedo = std::max(*albedo, 0.0);
        p.absoluteMagnitude = IniNumber(in.major, section, "absolute_magnitude");
        p.selectable = b.Integer(r, "selectable") != 0;
        p.hasMissions = b.Integer(r, "hasMissions") != 0;
        p.hasModel = b.Integer(r, "hasModel") != 0;
        p.l10nTag = b.Text(r, "tag");
        // Tags of the hand table are fixed, and are registered before the small bodies below get
        // theirs.
        catalogue.usedTags.insert(p.l10nTag);
        if (p.id == 5) p.config = kJupiterConfig;
        catalogue.names["name_" + p.l10nTag] = p.name;
        catalogue.planets.push_back(std::move(p));
    }
    // Parents first: the sky builds each body after the one it orbits.
    std::sort(catalogue.planets.begin(), catalogue.planets.end(),
              [](const PlanetRow& x, const PlanetRow& y) { return x.id < y.id; });

    const SbdbTable& a = in.asteroids;
    // Column throws for an absent field, so a changed export fails here and not halfway through
    // the rows.
    const std::size_t name = a.Column("full_name"), H = a.Column("H"), G = a.Column("G"),
                      diameter = a.Column("diameter"), albedo = a.Column("albedo"), epoch = a.Column("epoch_mjd"),
                      e = a.Column("e"), sma = a.Column("a"), inc = a.Column("i"), om = a.Column("om"),
                      w = a.Column("w"), ma = a.Column("ma");
    struct Candidate {
        std::size_t row;
        NumberedName id;
        double h;
    };
    std::vector<Candidate> dwarfs, asteroids;
    for (std::size_t r = 0; r < a.rows.size(); ++r) {
        const auto n = AsteroidName(a.Text(r, name));
        const auto h = a.Number(r, H);
        const auto ecc = a.Number(r, e);
        // Each number that add reads without a test is checked here; diameter, albedo and G may be
        // missing. Orbits with e of 1 or more are left out, as Elements cannot describe them.
        if (!n || !h || !ecc || *ecc >= 1 || !a.Number(r, sma) || !a.Number(r, epoch) || !a.Number(r, inc) ||
            !a.Number(r, om) || !a.Number(r, w) || !a.Number(r, ma))
            continue;
        if (n->number == 134340) continue; // Pluto is a body of the planet table
        (kDwarfNumbers.count(n->number) ? dwarfs : asteroids).push_back({r, *n, *h});
    }
    // A smaller H is brighter, so the cut below keeps the brightest. Equal values are ordered by
    // number, which makes the choice at the cut the same on each run.
    std::sort(asteroids.begin(), asteroids.end(), [](const Candidate& x, const Candidate& y) {
        return x.h != y.h ? x.h < y.h : x.id.number < y.id.number;
    });
    if (asteroids.size() > kAsteroidCount) asteroids.resize(kAsteroidCount);
    // Once the cut is made, the rows go back to number order for the output.
    std::sort(asteroids.begin(), asteroids.end(),
              [](const Candidate& x, const Candidate& y) { return x.id.number < y.id.number; });
    std::sort(dwarfs.begin(), dwarfs.end(),
              [](const Candidate& x, const Candidate& y) { return x.id.number < y.id.number; });
    auto add = [&](const Candidate& c, int type, std::vector<SmallBodyRow>& rows) {
        SmallBodyRow s;
        s.id = kNumberedBodyIdBase + c.id.number;
        s.name = c.id.name;
        if (const auto d = a.Number(c.row, diameter)) s.radius = *d / 2;
        s.albedo = a.Number(c.row, albedo);
        // The ini sections are looked up by number and lower-case name run together: 1 and "Ceres"
        // give "1ceres".
        std::string section = std::to_string(c.id.number) + c.id.name;
        for (char& ch : section) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // A row of the hand table replaces both values from the export. The ini file is asked
        // last, and only for what is still missing.
        for (std::size_t r = 0; r < in.sizes.rows.size(); ++r)
            if (in.sizes.Integer(r, "number") == c.id.number) {
                s.radius = in.sizes.Number(r, "radius");
                s.albedo = in.sizes.Number(r, "albedo");
            }
        if (!s.radius) s.radius = IniNumber(in.minor, section, "radius");
        if (!s.albedo) s.albedo = IniNumber(in.minor, section, "albedo");
        s.slope = a.Number(c.row, G);
        s.absoluteMagnitude = c.h;
        s.l10nTag = catalogue.NewTag(s.name, type == kTypeDwarf ? "dwarf" : "asteroid");
        catalogue.names["name_" + s.l10nTag] = s.name;
        // The epoch is a modified Julian date: 60000 becomes 2460000.5. The dereferences rely on
        // the filter that built the candidates.
        catalogue.ephemerides.push_back(Elements(type, s.id, *a.Number(c.row, epoch) + 2400000.5, *a.Number(c.row, e),
                                                 *a.Number(c.row, sma), *a.Number(c.row, inc), *a.Number(c.row, om),
                                                 *a.Number(c.row, w), *a.Number(c.row, ma)));
        rows.push_back(std::move(s));
    };
    for (const Candidate& c : dwarfs) add(c, kTypeDwarf, catalogue.dwarfs);
    // A dwarf row needs both radius and albedo.
    std::erase_if(catalogue.dwarfs, [&](const SmallBodyRow& d) {
        const bool incomplete = !d.radius || !d.albedo;
        // The orbit was already added along with the row, so it is removed too; otherwise it would
        // refer to a dwarf that does not exist.
        if (incomplete)
            std::erase_if(catalogue.ephemerides,
                          [&](const EphemerisRow& e) { return e.objectType == kTypeDwarf && e.objectId == d.id; });
        return incomplete;
    });
    for (const Candidate& c : asteroids) add(c, kTypeAsteroid, catalogue.asteroids);

    const SbdbTable& k = in.comets;
    // The comet export spells its epoch field with a dot, the asteroid export with an underscore.
    const std::size_t cname = k.Column("full_name"), cepoch = k.Column("epoch.mjd"), q = k.Column("q"),
                      ce = k.Column("e"), ci = k.Column("i"), cw = k.Column("w"), com = k.Column("om"),
                      tp = k.Column("tp"), m1 = k.Column("M1"), cdiam = k.Column("diameter"), calb = k.Column("albedo");
    // Accepts "1P/Halley" with number 1; names that start with "C/" have no number before the P
    // and are passed over.
    static const std::regex periodic(R"(^\s*(\d+)P/(.+?)\s*$)");
    std::set<int> seen;
    std::vector<std::pair<int, std::size_t>> picked;
    for (std::size_t r = 0; r < k.rows.size(); ++r) {
        std::smatch m;
        const std::string full = k.Text(r, cname);
        if (!std::regex_match(full, m, periodic)) continue;
        const auto ecc = k.Number(r, ce);
        if (!ecc || *ecc >= 1 || !k.Number(r, q) || !k.Number(r, cepoch) || !k.Number(r, ci) || !k.Number(r, cw) ||
            !k.Number(r, com) || !k.Number(r, tp))
            continue;
        // Comets that never come near naked-eye or binocular reach would only add captions of invisible
        // objects each time they pass within 2 AU of the Sun; the sky draws a comet by the same law.
        if (const auto absolute = k.Number(r, m1)) {
            const double perihelion = *k.Number(r, q);
            // The lower limit also keeps the logarithm finite for a perihelion at exactly 1 AU.
            // With q = 3 and M1 = 11 the distance is 2 and the sum 11 + 1.5 + 4.8 = 17.3, so that
            // comet is dropped. One without M1 skips this test and stays.
            const double closest = std::max(std::abs(perihelion - 1), kClosestEarthDistanceAu);
            if (*absolute + 5 * std::log10(closest) + 10 * std::log10(perihelion) > kFaintestCometPeak) continue;
        }
        const int number = std::stoi(m[1]);
        // The first row that passes the filters wins for each number; a rejected row does not
        // block a later one.
        if (seen.insert(number).second) picked.emplace_back(number, r);
    }
    std::sort(picked.begin(), picked.end());
    for (const auto& [number, r] : picked) {
        SmallBodyRow s;
        s.id = kCometIdBase + number;
        s.name = k.Text(r, cname);
        if (const auto d = k.Number(r, cdiam)) s.radius = *d / 2;
        s.albedo = k.Number(r, calb);
        s.absoluteMagnitude = k.Number(r, m1);
        s.l10nTag = catalogue.NewTag(s.name, "comet");
        catalogue.names["name_" + s.l10nTag] = s.name;
        const double e1 = *k.Number(r, ce);
        // The export gives the perihelion distance, not the semi-major axis: q = 0.6 with e = 0.97
        // gives 20 AU.
        const double a1 = *k.Number(r, q) / (1 - e1);
        const double jd = *k.Number(r, cepoch) + 2400000.5;
        const double n = kGauss / std::pow(a1, 1.5);
        // tp is used as a full Julian date, so only the epoch needed converting. An epoch 100 days
        // before perihelion at 0.2 degrees a day gives -20, which Elements wraps to 340 and turns
        // back into the same passage.
        const double meanAnomaly = n * (jd - *k.Number(r, tp));
        catalogue.ephemerides.push_back(
            Elements(kTypeComet, s.id, jd, e1, a1, *k.Number(r, ci), *k.Number(r, com), *k.Number(r, cw), meanAnomaly));
        catalogue.comets.push_back(std::move(s));
    }
}

} // namespace Noctilo::Catalogs
