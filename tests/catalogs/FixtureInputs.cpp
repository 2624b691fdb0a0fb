/*
 * Builds on disk a small version of the input tree that the catalogue generator otherwise reads
 * from fetched packages. WriteFixtureInputs lays out the tree under one root and passes each file
 * to a helper for plain text, gzip or SQLite. The helpers create parent folders themselves, so the
 * files can be written in any order. The files refer to one another by HIP and NGC numbers, so a
 * number changed in one must change in the others. Start from an empty root, because creating the
 * artwork table a second time throws.
 */
#include "tests/catalogs/FixtureInputs.h"

#include "tests/catalogs/ReaderFixtures.h"

#include <fstream>
#include <sqlite3.h>
#include <stdexcept>
#include <zlib.h>

using namespace CatalogFixtures;
namespace fs = std::filesystem;

namespace {

// An ofstream does not create folders, hence the first step. Binary mode keeps line breaks as
// given, and the temporary stream closes at the end of its statement, so the file is complete on
// return.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void WriteGzip(const fs::path& path, const std::string& data) {
    fs::create_directories(path.parent_path());
    gzFile f = gzopen(path.c_str(), "wb");
    gzwrite(f, data.data(), static_cast<unsigned>(data.size()));
    // Closing writes out the data zlib still holds and the gzip trailer; without it the file would
    // be cut short.
    gzclose(f);
}

void WriteArtworkDatabase(const fs::path& path) {
    fs::create_directories(path.parent_path());
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The Height value ends in a real line break after 36, so a reader of this column meets a
    // number with trailing white space.
    const char* sql = "CREATE TABLE Western (Abbreviation TEXT, Filename TEXT, MidpointRA TEXT, MidpointDEC TEXT, "
                      "\"Position Angle\" TEXT, "
                      "Width TEXT, Height TEXT);"
                      "INSERT INTO Western VALUES ('AND', 'andromeda', '01:09:03', '+38:07:29', '105', '35', '36\n');";
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_close(db);
}

std::string MajorIni() {
    std::string ini;
    for (const char* body :
         {"sun",      "mercury",  "venus",     "earth",   "moon",    "mars",     "phobos",  "deimos",  "jupiter",
          "callisto", "ganymede", "europa",    "io",      "saturn",  "hyperion", "iapetus", "titan",   "rhea",
          "dione",    "tethys",   "enceladus", "mimas",   "uranus",  "oberon",   "titania", "umbriel", "ariel",
          "miranda",  "neptune",  "triton",    "larissa", "proteus", "nereid",   "pluto",   "charon"})
        ini += std::string("[") + body + "]\nradius=1000\nalbedo=0.3\nname=" + body + "\n\n";
    return ini + "[jupiter_observer]\nname=x\n";
}

} // namespace

void WriteFixtureInputs(const fs::path& cache) {
    const fs::path d3 = cache / "d3-celestial-0.7.35/package";
    Write(d3 / "LICENSE", "BSD 3-Clause fixture licence\n");
    // Longitudes are in degrees and may be negative: -90 is 270 degrees or 18 h, which puts star
    // 200 in Peg. Stars 677 (0.14 h) and 100 (6 h) fall in And, and 300, at +85, in UMi.
    Write(d3 / "data/stars.14.json", R"({"type":"FeatureCollection","features":[
{"type":"Feature","id":677,"properties":{"mag":2.07,"bv":"-0.038"},"geometry":{"type":"Point","coordinates":[2.097,29.09]}},
{"type":"Feature","id":100,"properties":{"mag":7.5,"bv":""},"geometry":{"type":"Point","coordinates":[90,10]}},
{"type":"Feature","id":200,"properties":{"mag":5.0,"bv":"1.1"},"geometry":{"type":"Point","coordinates":[-90,20]}},
{"type":"Feature","id":300,"properties":{"mag":4.0,"bv":"0.5"},"geometry":{"type":"Point","coordinates":[-170,85]}}]})");
    Write(d3 / "data/constellations.json", R"({"type":"FeatureCollection","features":[
{"type":"Feature","id":"And","properties":{"name":"Andromeda","gen":"Andromedae","en":"Andromeda"},"geometry":{"type":"Point","coordinates":[10,40]}},
{"type":"Feature","id":"Peg","properties":{"name":"Pegasus","gen":"Pegasi","en":"Winged Horse"},"geometry":{"type":"Point","coordinates":[-30,20]}},
{"type":"Feature","id":"UMi","properties":{"name":"Ursa Minor","gen":"Ursae Minoris","en":"Little Bear"},"geometry":{"type":"Point","coordinates":[-120,80]}}]})");

    const fs::path st = cache / "stellarium-data-0.22.2-1/usr/share/stellarium";
    // HIP 677 has a parallax of 33.6 mas; HIP 100 a negative one; HIP 200 none at all.
    Write(st / "stars/default/stars_0_0v0_8.cat", Star1File({{677, 0, 15, 2, 3360}}, 0));
    // The last number of a record is the parallax in hundredths of a mas: 3360 above is 33.6, -120
    // is -1.2, and the 5 below is 0.05, or 20000 parsecs.
    Write(st / "stars/default/stars_1_0v0_8.cat", Star1File({{100, 0, 40, 1, -120}}, 1));
    Write(st / "stars/default/stars_2_0v0_8.cat", Star1File({{300, 0, 20, 1, 5}}, 2));
    // Counted from zero, the empty first line is entry 0, K0III entry 1 and B8IV-VHgMn entry 2, so
    // the leading line break is part of the numbering.
    Write(st / "stars/default/stars_hip_sp_0v0_4.cat", "\nK0III\nB8IV-VHgMn\n");
    Write(st / "stars/default/cross-id.dat", "# HIP\t\tSAO\tHD\tHR\n677\t\t73765\t358\t15\n");
    Write(st / "stars/default/name.fab", "   677|α_And\n   200|22_Peg\n");
    Write(st / "skycultures/western/star_names.fab", "677|_(\"Alpheratz\") 1\n677|_(\"Sirrah\") 2\n");
    // Star 677 is in both figures although its position lies inside And. UMi has no figure.
    Write(st / "skycultures/western/constellationship.fab", "And 1 677 100\nPeg 1 677 200\n");
    Write(st / "skycultures/western/info.ini", "[info]\nlicense = CC BY-SA 4.0\n");
    // A path is a point count, the points in hours and degrees, then a count and the names of the
    // neighbours: 3 points at 0, 6 and 12 h on +80, between 2 constellations, UMI and AND.
    Write(st / "data/constellation_boundaries.dat", "3 0 80 6 80 12 80 2 UMI AND\n3 12 80 18 80 24 80 2 UMI PEG\n2 0 "
                                                    "-90 0 80 2 AND PEG\n2 12 -90 12 80 2 AND PEG\n");
    Write(st / "data/ssystem_major.ini", MajorIni());
    Write(st / "data/ssystem_minor.ini", "[136199eris]\nradius=1163\nalbedo=0.96\nname=Eris\n");
    // Positions are in radians, sizes in degrees and the distance in thousands of parsecs: 0.18648
    // is 10.68 degrees, and 3.15 is 189 arcminutes.
    const Dso galaxy{1, 0.18648, 0.72028, 4.36, 3.44, 0, "SA(s)b", 3.15, 1.03, 35, 778, 224, 31, ""};
    const Dso nebula{2, 4.0, 0.3, 99, 99, 11, "", 0.01, 0.005, 10, 0, 7009, 0, ""};
    // The third object has only a PGC number: the catalogue leaves it out.
    const Dso pgcOnly{3, 1.0, 0.1, 15, 99, 0, "E2", 0.01, 0.01, 0, 0, 0, 0, "", 12345};
    const std::string stream = DsoStream({galaxy, nebula, pgcOnly});
    WriteGzip(st / "nebulae/default/catalog.dat", stream);
    // The galaxy gets two names, through NGC 224 and M 31. The line without a catalogue prefix
    // uses the object's own number, 2, and NGC 9999 matches no object.
    Write(st / "nebulae/default/names.dat",
          "# names\nNGC  224             _(\"Andromeda Galaxy\") # WK\nM    31              _(\"Great Nebula\")\n"
          "     2              _(\"Saturn Nebula\")\nNGC  9999            _(\"Nowhere\")\n");
    Write(cache / "stellarium-data-0.22.2-1/usr/share/doc/stellarium-data/copyright", "GPL-2+ fixture\n");
    WriteGzip(cache / "stellarium-data-0.22.2-1/usr/share/doc/stellarium-data/CREDITS.md.gz", "## Credits fixture\n");
    // The place list's cities are credited from their package's copyright file.
    Write(cache / "geonames/root/usr/share/doc/libgeonames0/copyright", "CC-BY-4.0 fixture\n");

    const fs::path ks = cache / "kstars-data-3.6.2-2/usr/share/kstars";
    WriteArtworkDatabase(ks / "skycultures.sqlite");
    // Most numbers come as strings, some without a leading zero, and unknown ones as null. The
    // columns agree with each other: for Ceres q = 2.7666 x (1 - 0.0786) = 2.549. Pluto is also a
    // section of MajorIni.
    Write(
        ks / "asteroids.dat",
        R"j({"fields":["full_name","neo","H","G","diameter","extent","albedo","rot_per","orbit_id","epoch_mjd","e","a","q","i","om","w","ma","per_y","moid","class"],"data":[
["     1 Ceres (A801 AA)","N","3.33","0.12","939.4",null,"0.090",null,"48","59800",".0786","2.7666","2.549","10.58","80.26","73.53","334.3","4.60","1.58","MBA"],
["     4 Vesta (A807 FA)","N","3.20","0.32","525.4",null,"0.4228",null,"36","59800",".0884","2.3620","2.153","7.14","103.8","151.2","61.19","3.63","1.14","MBA"],
["136199 Eris (2003 UB313)","N","-1.21",null,null,null,null,null,"1","59800",".436","67.86","38.28","44.04","35.95","151.6","205.9","559","37.8","TNO"],
["134340 Pluto (1930 BM)","N","-0.5",null,null,null,null,null,"1","59800",".25","39.5","29.6","17.1","110.3","113.8","14.8","248","28","TNO"]]})j");
    // There is no semi-major axis column; it follows as q / (1 - e), for Halley 0.5859 / 0.0329 =
    // 17.8.
    Write(
        ks / "comets.dat",
        R"j({"fields":["full_name","epoch.mjd","q","e","i","w","om","tp","orbit_id","neo","M1","M2","diameter","extent","albedo","rot_per","per.y","moid","H","G","class"],"data":[
["    1P/Halley",49400,"0.5859","0.9671","162.26","111.33","58.42","2446467.39","J863/77","Y","5.5","13.6","11.0",null,"0.04",null,75.3,".06",null,null,"HTC"],
["  406P/Gibbs",55500,"1.3","0.3","12.0","10.0","20.0","2455500.5","J","N","16.0",null,null,null,null,null,6.0,".3",null,null,"JFc"],
["    C/1995 O1 (Hale-Bopp)",50500,"0.914","0.995","89.4","130.6","282.5","2450539.6","J","N","-2.0",null,"60",null,null,null,2500,".1",null,null,"HTC"]]})j");
    Write(cache / "kstars-data-3.6.2-2/usr/share/doc/kstars-data/copyright", "GPL-2+ kstars fixture\n");
}
