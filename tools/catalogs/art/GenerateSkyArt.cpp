// The sky's pictures from the fetched culture and nebula packages:
//   GenerateSkyArt --inputs CACHE --data HAND_TABLES --catalogue sky_objects.sqlite
//                  --resources GENERATED_RESOURCES --pack DSO_PACK --manifest FILE
// writes, for every artwork the constellation rows name, "Constellations/<model>.mesh"
// and its mip images "Textures/Constellations/<model>/<level>.png" (smallest first);
// for every nebula picture whose credit may be shipped, the deep-sky pack's
// "DSO/Main/<tag>" and "DSO/Alpha/<tag>" bundles and "Data/DSO/<tag>.json" (the
// picture's size against the object's); and the manifest (catalogs/SkyArt.json)
// that names each artwork's anchors and each picture's object and credit.
#include "common/SQLite/SQLiteFactory.h"
#include "platform/Bundles/AssetBundle.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFile.h"
#include "sky/Utils/SkyUtils.h"
#include "tools/catalogs/InputError.h"
#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/art/SkyArt.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <numbers>
#include <regex>
#include <thread>

namespace fs = std::filesystem;
using namespace Noctilo::Catalogs;
using namespace Noctilo::Catalogs::Art;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// The largest side a deep-sky picture is shipped at.
constexpr int kPictureSize = 512;

// The right ascension is in hours, as RaDecToWorld takes it, and the declination in degrees. The
// id is the catalogue's own star id; the HIP number is the key of the map in main.
struct StarRow {
    double ra = 0, dec = 0;
    int id = 0;
};
struct ConstellationRow {
    std::string name, model;
    double imageRa = 0, imageDec = 0, angle = 0, scale = 0;
};
struct DsoRow {
    int id = 0;
    std::string name, tag, catalogs;
    double ra = 0, dec = 0, major = 0, minor = 0;
    // The mean of the two axes in arcminutes, or the one that is known: 90 by 60 gives (1.5 + 1) /
    // 2 = 1.25 degrees, and 30 by 0 gives 0.5. With neither axis it returns 0, which main rules
    // out in its query because it divides by this value.
    double Diameter() const { // degrees, as the sky sizes the object
        const double a = major > 0 ? major / 60 : 0, b = minor > 0 ? minor / 60 : 0;
        return a > 0 && b > 0 ? (a + b) / 2 : a > 0 ? a : b;
    }
};

void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}
void WriteText(const fs::path& file, const std::string& text) {
    Write(file, std::vector<uint8_t>(text.begin(), text.end()));
}

// Rows come back as text in the order of the SELECT list, and callers pick fields by position.
// `columns` must equal the number of selected columns, so change the two together.
std::vector<std::vector<std::string>> Query(const fs::path& db, const std::string& sql, int columns) {
    auto connection = Morvane::SQLite::SQLiteFactory::Instance().CreateConnection(db.string());
    std::vector<std::vector<std::string>> rows;
    connection->InternalObj()->ForEachRow(sql, {}, [&](const Morvane::SQLite::Orm::Statement& s) {
        auto& row = rows.emplace_back();
        for (int c = 0; c < columns; ++c) row.push_back(Morvane::SQLite::Orm::detail::ToText(s.Column(c)));
        return true;
    });
    connection->Close();
    return rows;
}
double Number(const std::string& s) { return s.empty() ? 0.0 : std::stod(s); }

// The object's main content tag, as the object information names it: its
// localization tag, else its Messier or NGC number, else its name.
std::string MainTag(const DsoRow& row) {
    if (!row.tag.empty()) return row.tag;
    // Parsing with exceptions off gives a discarded value for bad or empty text, which is not an
    // object, so the loop finds nothing and the name is used. M is tried before NGC:
    // {"M":42,"NGC":1976} gives "M42".
    const auto cat = nlohmann::json::parse(row.catalogs, nullptr, false);
    for (const char* key : {"M", "NGC"})
        if (cat.is_object() && cat.contains(key) && cat[key].is_number_integer())
            return std::string(key) + std::to_string(cat[key].get<int>());
    std::string out;
    // The tag becomes a file name in the pack and under Data/DSO, where a slash would start a
    // subfolder.
    for (char c : row.name) out.push_back(c == '/' ? '_' : c);
    return out;
}

// "m42.png" is M 42, "n253.png" NGC 253, "ic434.png" IC 434, "pleiades.png" M 45.
std::optional<std::pair<std::string, int>> DesignationOf(const std::string& image) {
    static const std::regex pattern(R"(^(m|n|ngc|ic)(\d+)[^0-9].*)", std::regex::icase);
    std::smatch m;
    if (image.rfind("pleiades", 0) == 0) return std::make_pair(std::string("M"), 45);
    if (!std::regex_match(image, m, pattern)) return std::nullopt;
    std::string prefix = m[1].str();
    std::transform(prefix.begin(), prefix.end(), prefix.begin(), ::toupper);
    if (prefix == "N") prefix = "NGC";
    return std::make_pair(prefix, std::stoi(m[2].str()));
}

// Runs work(i) for i from 0 to count - 1 on up to eight threads and returns when they are done.
// The calls overlap in no fixed order, so work may write only to things of its own, such as slot i
// of a vector sized beforehand. A failing item does not stop the others; the first error caught is
// thrown again at the end.
template <class F>
void Parallel(std::size_t count, F work) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    // hardware_concurrency may answer 0 when the count is unknown; the outer max then still starts
    // one thread.
    const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::mutex errorMutex;
    std::string error;
    for (unsigned t = 0; t < n; ++t)
        threads.emplace_back([&] {
            // The atomic increment hands each index to one thread. The try sits inside the loop,
            // so a thread goes on with the next index after a failure.
            for (std::size_t i; (i = next++) < count;) try {
                    work(i);
                } catch (const std::exception& e) {
                    std::lock_guard lock(errorMutex);
                    if (error.empty()) error = e.what();
                }
        });
    for (auto& t : threads) t.join();
    if (!error.empty()) throw std::runtime_error(error);
}

// Pack is given the picture as a file name, so the PNG is written beside the bundle for a moment.
// The name serves for both files and for the asset, so calls running at once need different names
// or folders.
void Bundle(const fs::path& folder, const std::string& name, const std::vector<uint8_t>& png) {
    const fs::path file = folder / (name + ".png");
    Write(file, png);
    std::string error;
    const bool ok = Engine::AssetBundle::Pack((folder / (name + "." + Engine::AssetBundleExtension)).string(),
                                              {{name, "Texture2D", name + ".png"}}, folder.string(), &error);
    fs::remove(file);
    if (!ok) throw std::runtime_error("cannot pack " + name + ": " + error);
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    for (const char* key : {"--inputs", "--data", "--catalogue", "--resources", "--pack", "--manifest"})
        if (!options.count(key)) {
            std::cerr << "usage: GenerateSkyArt --inputs CACHE --data HAND_TABLES --catalogue SQLITE --resources DIR "
                         "--pack DIR --manifest FILE\n";
            return 2;
        }
    try {
        const fs::path cache = options["--inputs"], db = options["--catalogue"], out = options["--resources"],
                       pack = options["--pack"];
        const fs::path stellarium = cache / "stellarium-data-0.22.2-1/usr/share/stellarium";
        const fs::path kstars = cache / "kstars-data-3.6.2-2/usr/share/kstars";
        const fs::path copyright = cache / "stellarium-data-0.22.2-1/usr/share/doc/stellarium-data/copyright";
        if (!fs::is_regular_file(db)) throw InputError(db.string(), 0, "missing (the sky catalogue is made first)");

        std::map<int, StarRow> stars;
        for (const auto& r : Query(db, "SELECT hip, ra, dec, id FROM star WHERE hip IS NOT NULL AND hip != ''", 4))
            stars[std::stoi(r[0])] = {Number(r[1]), Number(r[2]), std::stoi(r[3])};
        std::vector<ConstellationRow> rows;
        for (const auto& r : Query(db,
                                   "SELECT name, model, imageRa, imageDec, imageAngle, imageScale FROM constellation "
                                   "WHERE model IS NOT NULL AND model != '' ORDER BY name",
                                   6))
            rows.push_back({r[0], r[1], Number(r[2]), Number(r[3]), Number(r[4]), Number(r[5])});

        // Constellation artwork.
        const fs::path index = stellarium / "skycultures/western/constellationsart.fab";
        const auto entries = ReadArtworkIndex(ReadInputFile(index), index.string());
        // The map points into `entries`, which is const and outlives the workers. They only look
        // things up in it and in `stars`, so no lock is needed.
        std::map<std::string, const ArtworkEntry*> byName;
        for (const ArtworkEntry& e : entries) byName[e.abbreviation] = &e;
        nlohmann::json artworks = nlohmann::json::array();
        // One slot per row, sized before the threads start: a worker fills its own slot, and the
        // manifest keeps the query's order by name whichever thread finishes first.
        std::vector<nlohmann::json> artworkRows(rows.size());
        Parallel(rows.size(), [&](std::size_t i) {
            const ConstellationRow& row = rows[i];
            const auto e = byName.find(row.name);
            if (e == byName.end()) throw InputError(index.string(), row.name, "no drawing for this constellation");
            fs::path picture = stellarium / "skycultures/western" / (e->second->image + ".png");
            if (!fs::exists(picture)) picture = kstars / "skycultures/western" / (e->second->image + ".png");
            const Picture image = ReadPicture(picture);
            std::array<Vector3D, 3> directions;
            // An anchor is stored as a share of the picture, so it holds at any mip level. Pixel
            // (128, 128) in a 512 by 512 picture becomes u = 0.25 and v = 1 - 0.25 = 0.75.
            nlohmann::json anchors = nlohmann::json::array();
            for (int k = 0; k < 3; ++k) {
                const ArtworkAnchor& a = e->second->anchors[k];
                const auto s = stars.find(a.hip);
                if (s == stars.end())
                    throw InputError(index.string(), row.name,
                                     "anchor HIP " + std::to_string(a.hip) + " not in the catalogue");
                directions[k] = Morvane::Sky::SkyUtils::RaDecToWorld(s->second.ra, s->second.dec).normalized();
                // The anchor's pixel in uv (v up) and its star.
                anchors.push_back(
                    {{"hip", a.hip}, {"star", s->second.id}, {"u", a.x / image.width}, {"v", 1 - a.y / image.height}});
            }
            const auto map = PixelToSky::Solve(e->second->anchors, directions);
            if (!map) throw InputError(index.string(), row.name, "the three anchors lie on one line");
            const ArtworkFrame frame = ArtworkFrame::ForRow(row.imageRa, row.imageDec, row.angle, row.scale);
            const auto mesh = ArtworkMesh(row.model, *map, frame, image.width, image.height);
            Write(out / "Constellations" / (row.model + ".mesh"), Engine::MeshFile::Write(*mesh));
            // Drawn as light: the grey drawing in colour, fully opaque.
            Picture lit = image;
            for (auto& c : lit.pixels) c = Engine::Color32(c.r, c.r, c.r, 255);
            const auto levels = MipChain(lit);
            // Level 0 is the single pixel: a 512 by 512 picture gives ten files, and "9.png" is
            // the full size.
            for (std::size_t l = 0; l < levels.size(); ++l)
                Write(out / "Textures/Constellations" / row.model / (std::to_string(l) + ".png"), levels[l]);
            artworkRows[i] = {{"constellation", row.name},
                              {"model", row.model},
                              {"image", picture.filename().string()},
                              {"anchors", anchors}};
        });
        for (auto& a : artworkRows) artworks.push_back(std::move(a));

        // Deep-sky pictures.
        const auto rules = ReadLicenceRules(fs::path(options["--data"]) / "dso_picture_licences.csv");
        const std::string notes = ReadInputFile(copyright);
        for (const LicenceRule& r : rules)
            if (notes.find(r.evidence) == std::string::npos)
                throw InputError(copyright.string(), 0,
                                 "no longer says \"" + r.evidence + "\" (licence rule \"" + r.match + "\")");
        // Objects without a size are left out: their diameter would be 0, and the picture's scale
        // divides by it. Column 7 is read before column 6 because DsoRow holds the tag before the
        // catalogue text.
        std::vector<DsoRow> dsos;
        for (const auto& r : Query(db,
                                   "SELECT id, name, ra, dec, majorSize, minorSize, deepSpaceCatalogs, l10nTag FROM "
                                   "deepSpace WHERE majorSize > 0 OR minorSize > 0",
                                   8))
            dsos.push_back({std::stoi(r[0]), r[1], r[7], r[6], Number(r[2]), Number(r[3]), Number(r[4]), Number(r[5])});
        // A key pairs a catalogue name with a number, so {"M":42,"NGC":1976} gives its object two
        // entries. emplace keeps the first object when two claim one designation. The pointers go
        // into `dsos`, which must not grow from here on.
        std::map<std::pair<std::string, int>, const DsoRow*> byDesignation;
        for (const DsoRow& d : dsos) {
            const auto cat = nlohmann::json::parse(d.catalogs, nullptr, false);
            if (!cat.is_object()) continue;
            for (auto it = cat.begin(); it != cat.end(); ++it)
                if (it->is_number_integer()) byDesignation.emplace(std::make_pair(it.key(), it->get<int>()), &d);
        }
        const fs::path textures = stellarium / "nebulae/default";
        const auto pictures =
            ReadNebulaIndex(ReadInputFile(textures / "textures.json"), (textures / "textures.json").string());
        struct Plan {
            const NebulaPicture* picture;
            const DsoRow* object;
            const LicenceRule* rule;
            std::string tag;
        };
        std::vector<Plan> plans;
        std::map<int, std::size_t> taken;
        int withheld = 0, unmatched = 0;
        // Matching runs on one thread, before the costly image work, because the first picture in
        // the index to claim an object gets it.
        for (const NebulaPicture& p : pictures) {
            const LicenceRule& rule = RuleFor(rules, p.credit);
            if (!rule.ship) {
                ++withheld;
                continue;
            }
            const Vector3D centre = p.Centre();
            const double radius = p.Radius();
            // The angle between the object and the picture's middle, in degrees. Rounding can push
            // the dot product of two unit vectors slightly past 1, where acos gives NaN, hence the
            // clamp.
            auto within = [&](const DsoRow& d, double limit) {
                const Vector3D v = Morvane::Sky::SkyUtils::RaDecToWorld(d.ra, d.dec).normalized();
                return std::acos(std::clamp(Vector3D::Dot(v, centre), -1.0, 1.0)) / kDeg <= limit;
            };
            // A designation in the file name counts only if that object lies within the picture's
            // radius. The fallback is stricter about place, at 0.35 of the radius: for 2 degrees
            // the object must lie within 0.7. Of equally large objects the first is kept.
            const DsoRow* object = nullptr;
            if (const auto des = DesignationOf(p.image)) {
                const auto it = byDesignation.find(*des);
                if (it != byDesignation.end() && within(*it->second, radius)) object = it->second;
            }
            // Otherwise the largest object near the picture's middle.
            if (!object)
                for (const DsoRow& d : dsos)
                    if (within(d, radius * 0.35) && (!object || d.Diameter() > object->Diameter())) object = &d;
            const std::string tag = object ? MainTag(*object) : "";
            // An object gets one picture, and its bundles are named by the tag. A picture whose
            // object is taken or has no tag is counted and passed over; the next best object is
            // not tried.
            if (!object || tag.empty() || taken.count(object->id)) {
                ++unmatched;
                continue;
            }
            taken[object->id] = plans.size();
            plans.push_back({&p, object, &rule, tag});
        }
        std::vector<nlohmann::json> pictureRows(plans.size());
        Parallel(plans.size(), [&](std::size_t i) {
            const Plan& plan = plans[i];
            const Picture source = ReadPicture(textures / plan.picture->image);
            // The quad reaches the picture's corners from the object's place.
            const Vector3D at = Morvane::Sky::SkyUtils::RaDecToWorld(plan.object->ra, plan.object->dec).normalized();
            // The quad is centred on the object, which need not be the picture's middle, so the
            // farthest corner is measured from there, in radians.
            double reach = 0;
            for (const auto& c : plan.picture->corners)
                reach = std::max(
                    reach, std::acos(std::clamp(
                               Vector3D::Dot(at, Morvane::Sky::SkyUtils::RaDecToWorld(c[0] / 15.0, c[1]).normalized()),
                               -1.0, 1.0)));
            // The frame takes tan(size) as the quad's full side at distance 1, so half a side is
            // tan(reach), enough for the farthest corner. Tangents do not double with the angle: a
            // reach of 10 degrees gives about 19.4, not 20.
            const double size = std::atan(2 * std::tan(reach)) / kDeg;
            const QuadFrame frame = QuadFrame::For(plan.object->ra, plan.object->dec, size);
            // The longer side, kept between 64 and 512: 300 by 200 gives 300, 2000 by 1000 gives
            // 512, and 40 by 30 gives 64.
            const int texels = std::min(kPictureSize, std::max(64, std::max(source.width, source.height)));
            const QuadPictures quad = Reproject(source, *plan.picture, frame, texels);
            Bundle(pack / "DSO/Main", plan.tag, EncodePng(quad.main));
            Bundle(pack / "DSO/Alpha", plan.tag, EncodePng(quad.alpha));
            // How many times wider the quad is than the object: a size of 2 degrees over a
            // diameter of 1.25 gives 1.6.
            const double scale = size / plan.object->Diameter();
            WriteText(out / "Data/DSO" / (plan.tag + ".json"), nlohmann::json({{"scale", scale}}).dump() + "\n");
            pictureRows[i] = {{"id", plan.object->id},
                              {"tag", plan.tag},
                              {"image", plan.picture->image},
                              {"credit", plan.picture->credit},
                              {"infoUrl", plan.picture->infoUrl},
                              {"licence", plan.rule->licence},
                              {"ra", plan.object->ra},
                              {"dec", plan.object->dec},
                              {"size", size}};
        });
        nlohmann::json manifest = {{"artworks", artworks},
                                   {"artist", "Johan Meuris"},
                                   {"artworkLicence", "Free Art License"},
                                   {"pictures", pictureRows}};
        WriteText(options["--manifest"], manifest.dump(1) + "\n");
        std::cout << "GenerateSkyArt: " << artworks.size() << " artworks, " << plans.size() << " deep-sky pictures ("
                  << withheld << " withheld by their licence, " << unmatched << " without an object of their own)\n";
    } catch (const std::exception& e) {
        std::cerr << "GenerateSkyArt: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
