/*
 * Turns the finished catalogue and the hand tables into the text outputs: name tables, deep-sky
 * details, missions and credits. The functions return strings or lists and leave writing to the
 * caller. Names are merged in maps, where the order of assignment decides which source wins and
 * the sorted keys fix the order of the lines. LeaveToPictures is the one step that changes the
 * catalogue, so it has to run before DsoInfoText if the entries shown as pictures are to be absent
 * from that text. Malformed hand strings, unknown landing bodies and unreadable manifests stop the
 * run with an InputError.
 */
#include "tools/catalogs/TextOutputs.h"

#include "tools/catalogs/HandTables.h"
#include "tools/catalogs/InputError.h"
#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/SpacecraftSiteReader.h"
#include "tools/catalogs/TextLines.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>

namespace Noctilo::Catalogs {
namespace {

// Serves both the strings tables and the missions' JSON, which agree on these three escapes.
// Characters other than the quote, the backslash and the line break pass through unchanged.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

// Undoes Escape. A backslash before a character other than n yields just that character, and a
// lone backslash at the very end is kept.
std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            out += s[i] == 'n' ? '\n' : s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}

// Nine significant digits, with trailing zeros dropped: 0.5 is written as 0.5 and 1234.56789012 as
// 1234.56789. The longest result, with sign and exponent, fits well within the buffer.
std::string Num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

// The notes are quoted in full by CreditsText. An optional package needs at least one note,
// because its first one is tested to see whether the package is there.
struct Credit {
    const char* input;
    const char* licence;
    const char* used;
    std::vector<std::filesystem::path> notes; // copyright files, in order
};

} // namespace

namespace {

// The generated entries merged with the hand file, a hand entry winning.
// The entries of a hand table in the strings format; `file` names it in errors.
std::map<std::string, std::string> StringsEntries(const std::string& strings, const std::string& file) {
    std::map<std::string, std::string> entries;
    // Either side may hold escaped characters, so \" does not end the text. The whole line must
    // match, closing semicolon included; a comment after the semicolon is therefore an error.
    // Being static, the pattern is compiled only once.
    static const std::regex entry(R"re(^\s*"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*;\s*$)re");
    for (const TextLine& line : SplitLines(strings)) {
        const std::string text(Trim(line.text));
        if (text.empty() || text.rfind("//", 0) == 0) continue;
        std::smatch m;
        if (!std::regex_match(text, m, entry)) throw InputError(file, line.offset, "not a \"key\" = \"text\"; line");
        // When a key occurs twice in one file, the later line replaces the earlier.
        entries[Unescape(m[1])] = Unescape(m[2]);
    }
    return entries;
}

std::map<std::string, std::string> EnglishEntries(const Catalogue& catalogue, const std::string& handStrings) {
    std::map<std::string, std::string> entries = catalogue.names;
    // Assignment, not insertion, is what lets the hand text replace a generated one under the same
    // key.
    for (auto& [key, text] : StringsEntries(handStrings, "names_en.strings")) entries[key] = std::move(text);
    return entries;
}

// The map iterates in key order, so equal entries give identical text from run to run.
std::string Table(const std::string& header, const std::map<std::string, std::string>& entries) {
    std::string out = header;
    for (const auto& [key, value] : entries) out += "\"" + Escape(key) + "\" = \"" + Escape(value) + "\";\n";
    return out;
}

} // namespace

std::string NameTableText(const Catalogue& catalogue, const std::string& handStrings,
                          const std::map<std::string, std::string>& more) {
    // Start with the weakest source: a catalogue name replaces an entry of `more` under the same
    // key, and a hand entry replaces both.
    std::map<std::string, std::string> entries = more;
    for (auto& [key, text] : EnglishEntries(catalogue, handStrings)) entries[key] = std::move(text);
    return Table("// Generated from the catalogue inputs and tools/catalogs/data/names_en.strings.\n", entries);
}

std::string TranslatedNameTableText(const std::string& language, const Catalogue& catalogue,
                                    const std::string& handStrings, const std::map<std::string, std::string>& messages,
                                    const std::map<std::string, std::string>& constellationNames,
                                    const std::string& ownStrings) {
    // Only translated entries are collected. A key with no translation is left out of this table
    // instead of being filled with the English text.
    std::map<std::string, std::string> out;
    for (const auto& [key, english] : EnglishEntries(catalogue, handStrings)) {
        if (key.rfind("name_", 0) == 0) {
            // Constellations are looked up by the key without its "name_" prefix, not by their
            // English text, and this source comes before the general messages. The `continue`
            // keeps a message for the same English word from overwriting the result.
            if (auto c = constellationNames.find(key.substr(5)); c != constellationNames.end()) {
                out[key] = c->second;
                continue;
            }
        }
        // Lists of other names are translated name by name; untranslated ones drop out.
        if (key.rfind("syn_", 0) == 0) {
            std::string list;
            std::size_t start = 0;
            // Walks the commas of the list, with the end of the text standing in for a last comma.
            // For "A,B" the parts start at 0 and 2; the next start is 4, past the size of 3, which
            // ends the loop.
            while (start <= english.size()) {
                const std::size_t comma = std::min(english.find(',', start), english.size());
                const std::string part(Trim(english.substr(start, comma - start)));
                if (auto t = messages.find(part); t != messages.end())
                    list += (list.empty() ? "" : ",") + std::string(Trim(t->second));
                start = comma + 1;
            }
            // A list in which no name had a translation gets no entry at all, so no empty synonym
            // line is written.
            if (!list.empty()) out[key] = list;
            continue;
        }
        // Some translations carry stray spaces ("Vênus ").
        if (auto t = messages.find(english); t != messages.end()) out[key] = std::string(Trim(t->second));
    }
    // Applied last, so the language's own hand file overrides the constellation names and
    // messages, and can also add keys that had no translation.
    for (auto& [key, text] : StringsEntries(ownStrings, "names_" + language + ".strings")) out[key] = std::move(text);
    return Table(
        "// Generated from stellarium-data's and d3-celestial's " + language + " names for the English table.\n", out);
}

// Writes the JSON by hand, in the order of the catalogue's lists.
std::string DsoInfoText(const Catalogue& c) {
    std::string out = "{\n\"clusters\": [";
    for (std::size_t i = 0; i < c.globulars.size(); ++i) {
        const GlobularModel& g = c.globulars[i];
        // The separator goes before each item except the first, so there is no trailing comma and
        // an empty list still gives valid JSON.
        out += std::string(i ? ",\n" : "\n") + "{\"id\": " + std::to_string(g.id) +
               ", \"concentration\": " + Num(g.concentration) +
               ", \"concentrationIndex\": " + std::to_string(g.concentrationIndex) + "}";
    }
    out += "\n],\n\"nebulae\": [],\n\"galaxies\": [";
    for (std::size_t i = 0; i < c.galaxies.size(); ++i)
        out += std::string(i ? ",\n" : "\n") + "{\"id\": " + std::to_string(c.galaxies[i].id) + ", \"type\": \"" +
               c.galaxies[i].type + "\"}";
    out += "\n],\n\"transforms\": [";
    for (std::size_t i = 0; i < c.transforms.size(); ++i) {
        const ModelTransform& t = c.transforms[i];
        out += std::string(i ? ",\n" : "\n") + "{\"id\": " + std::to_string(t.id) +
               ", \"infoType\": " + std::to_string(t.infoType) + ", \"angle\": " + Num(t.angle) +
               ", \"axisX\": " + Num(t.axisX) + ", \"axisY\": " + Num(t.axisY) + ", \"axisZ\": " + Num(t.axisZ) + "}";
    }
    return out + "\n]\n}\n";
}

// Builds the landings first and the orbiters after them, each as an id, a name and a ready JSON
// object. Landing ids run from 1001 in sorted order and orbiter ids from 2001 in row order. Adding
// a site or inserting a row therefore shifts the ids behind it, and more than 1000 landings would
// run into the orbiters' range.
std::vector<Mission> ReadMissions(const InputLayout& layout) {
    const CsvTable bodies = ReadCsv(layout.handTables / "planets.csv");
    std::map<std::string, int> bodyIds, bodyOrder;
    for (std::size_t r = 0; r < bodies.rows.size(); ++r) {
        bodyIds[bodies.Text(r, "name")] = bodies.Integer(r, "id");
        // The row number is kept apart from the id because landings are sorted by the table's
        // order of bodies, which need not be the order of their ids.
        bodyOrder[bodies.Text(r, "name")] = static_cast<int>(r);
    }
    const std::filesystem::path sitesFile = layout.Stellarium() / "data/base_locations.bin.gz";
    std::vector<SpacecraftSite> sites = ReadSpacecraftSites(ReadGzipFile(sitesFile), sitesFile.string());
    // This has to come before the sort and the output: operator[] on the two maps would add an
    // unknown body with the value 0 and so place the craft on a wrong parent.
    for (const SpacecraftSite& s : sites)
        if (!bodyIds.count(s.planet))
            throw InputError(sitesFile.string(), s.name, "body \"" + s.planet + "\" is not in planets.csv");
    // Sorts by body row, then by name. Sites with equal body and name keep the order of the
    // location list, so their ids stay settled too.
    std::stable_sort(sites.begin(), sites.end(), [&](const SpacecraftSite& a, const SpacecraftSite& b) {
        return std::make_pair(bodyOrder[a.planet], a.name) < std::make_pair(bodyOrder[b.planet], b.name);
    });
    std::vector<Mission> missions;
    int id = 1000;
    for (const SpacecraftSite& s : sites) {
        // Raised before use, so the first landing is 1001.
        ++id;
        // A craft that touched down gets a lander; a crash or deliberate impact leaves debris.
        const char* model = s.role == 'L' ? "MissionLander" : "MissionImpactor";
        missions.push_back({id, s.name,
                            "{\"id\": " + std::to_string(id) + ", \"parent\": " + std::to_string(bodyIds[s.planet]) +
                                ", \"name\": \"" + Escape(s.name) + "\", \"modelTag\": \"" + model +
                                "\", \"type\": \"landing\", \"latitude\": " + Num(s.latitude) +
                                ", \"longitude\": " + Num(s.longitude) + "}"});
    }
    const std::filesystem::path orbitersFile = layout.handTables / "orbiters.csv";
    const CsvTable orbiters = ReadCsv(orbitersFile);
    constexpr double kKmPerAu = 149597870.7;
    for (std::size_t r = 0; r < orbiters.rows.size(); ++r) {
        // The two apsis columns are heights above the surface; adding the radius makes them
        // distances from the centre. With radius 3400, periapsis 300 and apoapsis 500 km, peri is
        // 3700 and apo 3900. That gives a semi-major axis of 3800 km, written in AU, and an
        // eccentricity of 200 / 7600, about 0.0263.
        const double radius = orbiters.Number(r, "radiusKm");
        const double peri = radius + orbiters.Number(r, "periapsisKm");
        const double apo = radius + orbiters.Number(r, "apoapsisKm");
        // Written as a negated condition so that a NaN distance fails it too. With peri positive
        // and apo no smaller, the eccentricity below lies from 0 up to but not including 1.
        if (!(peri > 0 && apo >= peri))
            throw InputError(orbitersFile.string(), "row " + std::to_string(r + 1), "apoapsis below periapsis");
        const int orbiterId = 2001 + static_cast<int>(r);
        // The period is converted from hours to Julian years of 365.25 days: 12 hours become 0.5 /
        // 365.25, about 0.00137.
        missions.push_back(
            {orbiterId, orbiters.Text(r, "name"),
             "{\"id\": " + std::to_string(orbiterId) +
                 ", \"parent\": " + std::to_string(orbiters.Integer(r, "parent")) + ", \"name\": \"" +
                 Escape(orbiters.Text(r, "name")) + "\", \"modelTag\": \"" + Escape(orbiters.Text(r, "modelTag")) +
                 "\", \"type\": \"orbit\", \"epoch\": " + Num(orbiters.Number(r, "epoch")) +
                 ", \"period\": " + Num(orbiters.Number(r, "periodHours") / 24.0 / 365.25) + ", \"semiMajorAxis\": " +
                 Num((peri + apo) / 2 / kKmPerAu) + ", \"eccentricity\": " + Num((apo - peri) / (apo + peri)) +
                 ", \"inclination\": " + Num(orbiters.Number(r, "inclination")) +
                 ", \"ascendingNode\": " + Num(orbiters.Number(r, "ascendingNode")) +
                 ", \"argOfPericenter\": " + Num(orbiters.Number(r, "argOfPericenter")) +
                 ", \"meanAnomaly\": " + Num(orbiters.Number(r, "meanAnomaly")) + "}"});
    }
    return missions;
}

// Joins the objects ReadMissions prepared into one JSON array, keeping their order.
std::string MissionsText(const std::vector<Mission>& missions) {
    std::string out = "[";
    for (std::size_t i = 0; i < missions.size(); ++i) out += std::string(i ? ",\n" : "\n") + missions[i].json;
    return out + "\n]\n";
}

// The result has the form NameTableText takes as `more`. The keys use the mission's number, so
// they must be made from the same list as the JSON for names and missions to agree.
std::map<std::string, std::string> MissionNames(const std::vector<Mission>& missions) {
    std::map<std::string, std::string> names;
    for (const Mission& m : missions) names["name_" + std::to_string(m.id)] = m.name;
    return names;
}

// Removes from the three model lists each entry whose id the pictures' manifest also names, so
// that an object is not described both as a picture and as a model.
void LeaveToPictures(Catalogue& catalogue, const std::string& picturesManifest) {
    // The last argument turns off parse exceptions; bad JSON comes back as a discarded value and
    // is reported below as an InputError. An empty string is bad JSON as well, so this function
    // needs a real manifest, unlike CreditsText.
    const auto manifest = nlohmann::json::parse(picturesManifest, nullptr, false);
    if (manifest.is_discarded() || !manifest.contains("pictures"))
        throw InputError("SkyArt.json", 0, "not the sky pictures' manifest");
    std::set<int> ids;
    for (const auto& p : manifest["pictures"]) ids.insert(p.at("id").get<int>());
    // Generic because the three lists hold different types; all it needs is an `id` member. The
    // entries that stay keep their order.
    auto drop = [&](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return ids.count(r.id) > 0; }),
                   list.end());
    };
    drop(catalogue.transforms);
    drop(catalogue.galaxies);
    drop(catalogue.globulars);
}

std::string CreditsText(const InputLayout& layout, const std::string& picturesManifest) {
    const std::vector<Credit> credits = {
        {"d3-celestial 0.7.35 (npm)",
         "BSD-3-Clause",
         "star positions, magnitudes and colours (stars.14.json); constellation names and genitives "
         "(constellations.json)",
         {layout.D3() / "LICENSE"}},
        {"stellarium-data 0.22.2-1 (Debian)",
         "GPL-2+ (packaging and data); western sky culture CC BY-SA 4.0 + Free Art License",
         "HD/HR cross-identifications, spectral types, parallaxes, Bayer/Flamsteed designations, proper star names, "
         "constellation figures, constellation boundaries, the deep-sky catalogue and its names, planet and moon radii "
         "and albedos, spacecraft landing and impact sites",
         {layout.StellariumDoc() / "copyright", layout.Stellarium() / "skycultures/western/info.ini",
          layout.StellariumDoc() / "CREDITS.md.gz"}},
        {"kstars-data 5:3.6.2-2 (Debian)",
         "GPL-2+ (packaging); small-body elements are JPL SBDB data (US Government)",
         "constellation artwork placement (skycultures.sqlite); asteroid and comet elements (asteroids.dat, "
         "comets.dat, "
         "JPL Small-Body Database exports)",
         {layout.KStarsDoc() / "copyright"}},
    };
    // The picture packages of the planet maps, when they were fetched.
    const std::vector<Credit> pictures = {
        {"xplanet-images 1.3.1-3 (Debian)",
         "see copyright below (NASA public-domain imagery)",
         "the Earth's day and night maps",
         {layout.cache / "xplanet-images-1.3.1-3/usr/share/doc/xplanet-images/copyright"}},
        {"openuniverse-common 1.0beta3.1+dfsg-7.1 (Debian)",
         "see copyright below",
         "the maps of Mercury, Venus, Mars, Jupiter, the Galilean moons and the Earth's clouds",
         {layout.cache / "openuniverse-common-1.0beta3.1+dfsg-7.1/usr/share/doc/openuniverse-common/copyright"}},
        {"healpy-data 1.16.1-1 (Debian)",
         "GPL-2+ (packaging and data); the WMAP sky map is NASA public-domain data",
         "the Milky Way's microwave view (the WMAP 7-year V-band map)",
         {layout.cache / "healpy-data-1.16.1-1/usr/share/doc/healpy-data/copyright"}},
    };
    std::vector<Credit> all = credits;
    // A package that was not fetched is left out quietly, so the credits name only picture
    // packages present in the cache.
    for (const Credit& c : pictures)
        if (std::filesystem::exists(c.notes.front())) all.push_back(c);
    // The place list's cities.
    all.push_back({"GeoNames (geonames.org), from Debian libgeonames0 and libgeonames-common",
                   "Creative Commons Attribution 4.0 (CC-BY-4.0)",
                   "the cities of the place list, their time zones and translated names",
                   {layout.cache / "geonames/root/usr/share/doc/libgeonames0/copyright"}});
    std::string out = "Credits for the generated sky catalogues\n========================================\n\n";
    for (const Credit& c : all) {
        out += "## " + std::string(c.input) + "\nLicence: " + c.licence + "\nUsed for: " + c.used + "\n";
        for (const std::filesystem::path& note : c.notes) {
            const bool gz = note.extension() == ".gz";
            out += "\n--- " + note.filename().string() + " ---\n";
            // The choice goes by the file name's extension: the gzipped credits are unpacked, the
            // other notes are read as they are.
            out += gz ? ReadGzipFile(note) : ReadInputFile(note);
            // `out` already holds the heading, so back() is valid even when the note itself is
            // empty.
            if (out.back() != '\n') out += '\n';
            // Quoted texts have headings of their own; the end line tells a reader where ours go on.
            out += "--- end of " + note.filename().string() + " ---\n";
        }
        out += "\n";
    }
    // An empty manifest means no sky pictures, and both picture sections are left out. Text that
    // is present but unusable is still an error.
    if (!picturesManifest.empty()) {
        const auto manifest = nlohmann::json::parse(picturesManifest, nullptr, false);
        if (manifest.is_discarded() || !manifest.contains("pictures"))
            throw InputError("SkyArt.json", 0, "not the sky pictures' manifest");
        // A manifest without an artist or artwork licence gives an empty value on that line
        // instead of stopping the run.
        out += "## Constellation artwork\nArtist: " + manifest.value("artist", std::string()) +
               "\nLicence: " + manifest.value("artworkLicence", std::string()) +
               " (stellarium-data, skycultures/western)\nUsed for: the drawings of " +
               std::to_string(manifest["artworks"].size()) + " constellations\n\n";
        out += "## Deep-sky pictures (stellarium-data, nebulae/default)\n";
        // Tag, image, credit and licence are required, and at() throws if one is missing, so no
        // picture is listed without its licence. Only infoUrl may be absent or empty; its
        // separator is then dropped with it.
        for (const auto& p : manifest["pictures"])
            out += p.at("tag").get<std::string>() + " (" + p.at("image").get<std::string>() +
                   "): " + p.at("credit").get<std::string>() + "; licence: " + p.at("licence").get<std::string>() +
                   (p.value("infoUrl", std::string()).empty() ? "" : "; " + p.at("infoUrl").get<std::string>()) + "\n";
        out += "\n";
    }
    out += "## Meteor showers\nLicence: published facts, tabulated by us\n"
           "Source: Working List of Visual Meteor Showers (Table 5), IMO Meteor Shower Calendar 2022, "
           "ed. J. Rendtel, International Meteor Organization.\n\n"
           "## Hand tables (ours)\nConstellation ids, planet flags, galaxy-class and Shapley-Sawyer maps, "
           "English templates and deep-sky kind names (tools/catalogs/data).\n";
    return out;
}

} // namespace Noctilo::Catalogs
