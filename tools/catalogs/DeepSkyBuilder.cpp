/*
 * Builds the deep-sky rows, their names, and the galaxy and globular models. BuildDeepSky first
 * indexes the objects by id and by designation, then uses those maps to attach the hand-made
 * magnitudes and the names. A second pass writes a row for each object Kept accepts, placing it
 * through the constellation index. Models are added in that same pass when the morphology text
 * maps to a known class, each with a transform of the same id.
 */
#include "tools/catalogs/DeepSkyBuilder.h"

#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/TextLines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace Noctilo::Catalogs {
namespace {

// names.dat prefixes by catalogue; "" is the stream's own id.
const std::map<std::string, DsoCatalog>& Prefixes() {
    static const std::map<std::string, DsoCatalog> m = {
        {"NGC", DsoCatalog::NGC},    {"IC", DsoCatalog::IC},   {"M", DsoCatalog::M},     {"C", DsoCatalog::C},
        {"B", DsoCatalog::B},        {"SH2", DsoCatalog::Sh2}, {"VDB", DsoCatalog::VdB}, {"RCW", DsoCatalog::RCW},
        {"LDN", DsoCatalog::LDN},    {"LBN", DsoCatalog::LBN}, {"CR", DsoCatalog::Cr},   {"MEL", DsoCatalog::Mel},
        {"PGC", DsoCatalog::PGC},    {"UGC", DsoCatalog::UGC}, {"CED", DsoCatalog::Ced}, {"ARP", DsoCatalog::Arp},
        {"VV", DsoCatalog::VV},      {"PK", DsoCatalog::PK},   {"PNG", DsoCatalog::PN},  {"SNRG", DsoCatalog::SNR},
        {"ACO", DsoCatalog::ACO},    {"HCG", DsoCatalog::HCG}, {"ESO", DsoCatalog::ESO}, {"VDBH", DsoCatalog::VdBH},
        {"DWB", DsoCatalog::DWB},    {"TR", DsoCatalog::Tr},   {"ST", DsoCatalog::St},   {"RU", DsoCatalog::Ru},
        {"VDBHA", DsoCatalog::VdBHa}};
    return m;
}

// An object known only by PGC, UGC, ESO or ACO numbers gets no row; one designation from another
// catalogue is enough to keep it.
bool Kept(const DsoRecord& d) {
    for (std::size_t c = 0; c < kDsoCatalogCount; ++c) {
        const auto cat = static_cast<DsoCatalog>(c);
        if (cat == DsoCatalog::PGC || cat == DsoCatalog::UGC || cat == DsoCatalog::ESO || cat == DsoCatalog::ACO)
            continue;
        if (!d.designations[c].empty()) return true;
    }
    return false;
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // JSON forbids raw control characters inside strings, so they are dropped rather than
        // escaped.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

// Model orientation: the disc tilted by its inclination (cos i = minor/major)
// about the x axis, then turned by the position angle about the view axis z.
ModelTransform Orientation(int id, int infoType, double major, double minor, double pa) {
    ModelTransform t{id, infoType, 0, 0, 0, 1};
    // Only the ratio matters, so the unit of the axes cancels. A missing axis counts as face-on,
    // and the cap at 1 keeps acos in its domain. Axes 10 and 5 give 0.5, a tilt of 60 degrees.
    const double ratio = major > 0 && minor > 0 ? std::min(1.0, minor / major) : 1.0;
    const double tilt = std::acos(ratio);
    const double turn = pa * std::numbers::pi / 180.0;
    // q = qz(turn) * qx(tilt)
    const double cz = std::cos(turn / 2), sz = std::sin(turn / 2), cx = std::cos(tilt / 2), sx = std::sin(tilt / 2);
    // The order matters: the tilt applies first, then the turn. With a tilt of 60 degrees and no
    // turn, w is 0.866 and x is 0.5, which comes out as 60 degrees about the x axis.
    const double w = cz * cx, x = cz * sx, y = sz * sx, z = sz * cx;
    const double s = std::sqrt(x * x + y * y + z * z);
    // No rotation leaves no axis to normalise, so the default of angle 0 about z is returned
    // before the divisions by s.
    if (s < 1e-12) return t;
    t.angle = 2 * std::atan2(s, w) * 180.0 / std::numbers::pi;
    t.axisX = x / s;
    t.axisY = y / s;
    t.axisZ = z / s;
    return t;
}

bool HasPrimaryDesignation(const DsoRecord& d) {
    return !d.Designation(DsoCatalog::M).empty() || !d.Designation(DsoCatalog::NGC).empty() ||
           !d.Designation(DsoCatalog::IC).empty();
}

} // namespace

DeepSkyInputs ReadDeepSkyInputs(const InputLayout& layout) {
    DeepSkyInputs in{};
    const auto dso = layout.Stellarium() / "nebulae/default";
    in.objects = ReadDsoCatalog(ReadGzipFile(dso / "catalog.dat"), (dso / "catalog.dat").string());
    in.names = ReadDsoNames(ReadInputFile(dso / "names.dat"), (dso / "names.dat").string());
    in.galaxyClasses = ReadCsv(layout.handTables / "galaxy_classes.csv");
    in.shapleySawyer = ReadCsv(layout.handTables / "shapley_sawyer.csv");
    in.magnitudes = ReadCsv(layout.handTables / "deep_sky_magnitudes.csv");
    return in;
}

std::string CatalogsJson(const DsoRecord& d) {
    std::string out = "{";
    bool first = true;
    for (std::size_t c = 0; c < kDsoCatalogCount; ++c) {
        const std::string& v = d.designations[c];
        if (v.empty()) continue;
        const auto cat = static_cast<DsoCatalog>(c);
        // Numeric catalogues are written without quotes, so their designations must already read
        // as JSON numbers. An object with no designations yields "{}".
        out += (first ? "\"" : ",\"") + std::string(DsoCatalogKey(cat)) +
               "\":" + (DsoCatalogIsText(cat) ? JsonString(v) : v);
        first = false;
    }
    return out + "}";
}

// Reduces a morphology text to a model class. Bracketed parts and uncertainty marks are dropped
// first, so "SB(rs)bc:" becomes "SBbc", family "SB" with stage "bc". Elliptical, irregular and S0
// types are settled in code, and the table is asked for the other stages.
std::optional<std::string> GalaxyClass(const std::string& morphology, const CsvTable& classes) {
    std::string m;
    int depth = 0;
    for (char c : morphology) {
        if (c == '(') ++depth;
        else if (c == ')') depth = std::max(0, depth - 1);
        else if (depth == 0 && c != ':' && c != '?' && c != ' ') m += c;
    }
    if (m.empty()) return std::nullopt;
    if (m[0] == 'E') {
        // Digits above 7 are capped, so "E8" gives "E7"; an E without a digit right after it
        // becomes "E0".
        if (m.size() > 1 && m[1] >= '0' && m[1] <= '9') return "E" + std::string(1, std::min(m[1], '7'));
        return std::string("E0");
    }
    if (m[0] == 'I') return std::string("Irr");
    std::string family;
    std::size_t at = 0;
    // Longer prefixes are tested before shorter ones, or "SABc" would match "SA" and leave "Bc" as
    // its stage. The test is case-sensitive: "Sab" is family "S" with stage "ab".
    if (m.rfind("SAB", 0) == 0) family = "S", at = 3;
    else if (m.rfind("SB", 0) == 0) family = "SB", at = 2;
    else if (m.rfind("SA", 0) == 0) family = "S", at = 2;
    else if (m.rfind("S", 0) == 0) family = "S", at = 1;
    else return std::nullopt;
    // at may equal the length, as for a bare "S". compare accepts that position, and the loop
    // below then skips both lengths.
    if (m.compare(at, 1, "0") == 0) return std::string("S0");
    // Two letters are tried before one, so "bc" is matched whole if the table has it and falls
    // back to "b" otherwise.
    for (std::size_t len : {2u, 1u}) {
        if (at + len > m.size()) continue;
        const std::string stage = m.substr(at, len);
        for (std::size_t r = 0; r < classes.rows.size(); ++r)
            if (classes.Text(r, "family") == family && classes.Text(r, "stage") == stage)
                return classes.Text(r, "class");
    }
    return std::nullopt;
}

std::optional<std::size_t> ShapleySawyerRow(const std::string& morphology, const CsvTable& classes) {
    // The words' order in the text decides, not the table's: the first word that names a class
    // wins.
    for (std::string_view word : SplitBlanks(morphology))
        for (std::size_t r = 0; r < classes.rows.size(); ++r)
            if (classes.Text(r, "class") == word) return r;
    return std::nullopt;
}

void BuildDeepSky(const DeepSkyInputs& in, const ConstellationIndex& index, Catalogue& catalogue) {
    std::map<std::pair<std::size_t, std::string>, const DsoRecord*> byDesignation;
    std::map<std::string, const DsoRecord*> byId;
    for (const DsoRecord& d : in.objects) {
        byId[std::to_string(d.id)] = &d;
        // emplace keeps the first object listed under a designation. Objects without a row are
        // indexed too, so names and magnitudes may resolve to them without effect.
        for (std::size_t c = 0; c < kDsoCatalogCount; ++c)
            if (!d.designations[c].empty()) byDesignation.emplace(std::make_pair(c, d.designations[c]), &d);
    }
    std::map<std::uint32_t, double> magnitudes;
    for (std::size_t r = 0; r < in.magnitudes.rows.size(); ++r) {
        const auto p = Prefixes().find(in.magnitudes.Text(r, "catalog"));
        const auto it =
            p == Prefixes().end()
                ? byDesignation.end()
                : byDesignation.find({static_cast<std::size_t>(p->second), in.magnitudes.Text(r, "number")});
        if (it == byDesignation.end()) continue; // not in this catalogue (a fixture)
        magnitudes[it->second->id] = in.magnitudes.Number(r, "magnitude");
    }
    std::map<std::uint32_t, std::vector<std::string>> names;
    for (const DsoName& n : in.names) {
        const DsoRecord* d = nullptr;
        if (n.prefix.empty()) {
            const auto it = byId.find(n.id);
            if (it != byId.end()) d = it->second;
        } else if (const auto p = Prefixes().find(n.prefix); p != Prefixes().end()) {
            const auto it = byDesignation.find({static_cast<std::size_t>(p->second), n.id});
            if (it != byDesignation.end()) d = it->second;
        }
        if (!d) continue; // a name for an object outside the catalogue
        // The list is created only when a name is about to be stored, so any list found later has
        // a front().
        std::vector<std::string>& list = names[d->id];
        if (std::find(list.begin(), list.end(), n.name) == list.end()) list.push_back(n.name);
    }

    for (const DsoRecord& d : in.objects) {
        if (!Kept(d)) continue;
        DeepSpaceRow row;
        row.id = static_cast<int>(d.id);
        // Radians become hours, and the added 24 brings a small negative angle into range: -pi/2
        // is -6, which becomes 18.
        row.ra = std::fmod(d.ra * 12.0 / std::numbers::pi + 24.0, 24.0);
        row.dec = d.dec * 180.0 / std::numbers::pi;
        // 99 stands for an unknown magnitude: the V value is preferred, then B. A hand-table entry
        // replaces either on the next line.
        row.magnitude = d.vMag < 99 ? d.vMag : d.bMag < 99 ? d.bMag : 99;
        if (const auto m = magnitudes.find(d.id); m != magnitudes.end()) row.magnitude = m->second;
        if (d.distance > 0) row.distance = d.distance * 1000.0;
        row.constellationId = index.Locate(row.ra, row.dec);
        row.deepSpaceType = d.type;
        if (d.majorAxis > 0) {
            row.majorSize = d.majorAxis * 60.0;
            row.orientationAngle = d.orientation;
        }
        if (d.minorAxis > 0) row.minorSize = d.minorAxis * 60.0;
        row.catalogs = CatalogsJson(d);
        if (const auto n = names.find(d.id); n != names.end()) {
            row.name = n->second.front();
            // Tags depend on object order: the first "Ring Nebula" gets "RingNebula" if that is
            // free, and a second one "RingNebula_dso". Unnamed objects keep an empty tag.
            row.l10nTag = catalogue.NewTag(row.name, "dso");
            catalogue.names["name_" + row.l10nTag] = row.name;
            std::string synonyms;
            // The first name is the row's own, so synonyms start at the second: A, B, C gives
            // "B,C".
            for (std::size_t i = 1; i < n->second.size(); ++i) synonyms += (i > 1 ? "," : "") + n->second[i];
            if (!synonyms.empty()) catalogue.names["syn_" + row.l10nTag] = synonyms;
        }
        // Without an M, NGC or IC number no galaxy model is made, though the row itself is still
        // written. The same holds when the morphology yields no class.
        if (d.type <= 3 && HasPrimaryDesignation(d)) {
            if (const auto cls = GalaxyClass(d.morphology, in.galaxyClasses)) {
                catalogue.galaxies.push_back({row.id, *cls});
                catalogue.transforms.push_back(Orientation(row.id, 3, d.majorAxis, d.minorAxis, d.orientation));
            }
        } else if (d.type == 7) {
            if (const auto r = ShapleySawyerRow(d.morphology, in.shapleySawyer)) {
                catalogue.globulars.push_back(
                    {row.id, in.shapleySawyer.Number(*r, "concentration"), in.shapleySawyer.Integer(*r, "index")});
                // Zero axes and angle make Orientation return the unrotated default, so the
                // globular has a transform entry like the galaxies.
                catalogue.transforms.push_back(Orientation(row.id, 2, 0, 0, 0));
            }
        }
        catalogue.deepSpace.push_back(std::move(row));
    }
}

} // namespace Noctilo::Catalogs
