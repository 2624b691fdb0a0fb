// Writes the prepared star field from the generated sky-object catalogue:
//   GenerateStarMeshes --db <sky_objects.sqlite> --out <resources root>
// catalogs/StarsIndex.bytes, StarMeshes/Stars0..8.mesh, and the star textures
// Textures/Stars/Main/0..7.png (the colour atlas) and Textures/Stars/Second/0..6.png
// as mip images, smallest first; and StarMeshes/MilkyWayCentre.mesh, the stars
// about the galactic centre for the Vuv Oved picture.
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFile.h"
#include "sky/Objects/Stars/StarBufferPlan.h"
#include "sky/Objects/Stars/StarsIndex.h"
#include "tools/stars/StarTextures.h"

#include <sqlite3.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>

using namespace Morvane::Sky;

namespace {

// The prepared buffers hold the stars up to this id; the rest are appended at run time.
constexpr int kLastMeshStarId = 118055;

std::vector<StarEntry> ReadStars(const std::string& db) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string message = handle ? sqlite3_errmsg(handle) : "out of memory";
        sqlite3_close(handle);
        throw std::runtime_error("cannot open " + db + ": " + message);
    }
    sqlite3_stmt* query = nullptr;
    const char* sql = "SELECT id, ra, dec, magnitude, bv FROM star WHERE id <= ?1 ORDER BY id";
    if (sqlite3_prepare_v2(handle, sql, -1, &query, nullptr) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(handle);
        sqlite3_close(handle);
        throw std::runtime_error("cannot read the star table of " + db + ": " + message);
    }
    sqlite3_bind_int(query, 1, kLastMeshStarId);
    std::vector<StarEntry> stars;
    while (sqlite3_step(query) == SQLITE_ROW)
        stars.push_back({sqlite3_column_int(query, 0), sqlite3_column_double(query, 1), sqlite3_column_double(query, 2),
                         static_cast<float>(sqlite3_column_double(query, 3)),
                         static_cast<float>(sqlite3_column_double(query, 4))});
    sqlite3_finalize(query);
    sqlite3_close(handle);
    return stars;
}

// Written beside and renamed, so an interrupted run never leaves half a file.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path part = path.string() + ".part";
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + part.string());
    std::filesystem::rename(part, path);
}

// The stars within 25 degrees of the galactic centre as points on the plane
// tangent there: x along the galactic plane (east to the left as seen from the
// Earth), z to the galactic north pole, y = -1 at the centre, so that the
// picture's turn of -90 degrees about x shows them as the sky does, the band
// level. Normal: (size index, 0, magnitude).
std::shared_ptr<Engine::Mesh> MilkyWayCentre(const std::vector<StarEntry>& stars) {
    // J2000: the centre at 17h 45m 37.2s -28 56' 10"; the north pole at 12h 51m 26.3s +27 07' 42".
    const Engine::Vector3 centre = StarQuad::Direction(17.76033, -28.93617);
    Engine::Vector3 north = StarQuad::Direction(12.85731, 27.12825);
    north = (north - centre * Engine::Vector3::Dot(north, centre)).normalized();
    const Engine::Vector3 right = Engine::Vector3::Cross(north, centre);
    const float limit = std::cos(25.0f * 3.14159265f / 180.0f);
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<int> points;
    for (const StarEntry& star : stars) {
        const Engine::Vector3 d = StarQuad::Direction(star.ra, star.dec);
        const float along = Engine::Vector3::Dot(d, centre);
        if (along < limit) continue;
        vertices.emplace_back(Engine::Vector3::Dot(d, right) / along, -1.0f, Engine::Vector3::Dot(d, north) / along);
        normals.emplace_back(StarQuad::MagnitudeIndex(star.magnitude), 0.0f, star.magnitude);
        points.push_back(static_cast<int>(points.size()));
    }
    auto mesh = std::make_shared<Engine::Mesh>("MilkyWayCentre");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetIndices(points, Engine::MeshTopology::Points, 0);
    return mesh;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    if (!options.count("--db") || !options.count("--out")) {
        std::cerr << "usage: GenerateStarMeshes --db <sky_objects.sqlite> --out <resources root>\n";
        return 2;
    }
    try {
        const std::filesystem::path out = options["--out"];
        const std::vector<StarEntry> stars = ReadStars(options["--db"]);
        if (stars.empty()) throw std::runtime_error("the catalogue has no stars");
        const auto buffers = StarBufferPlan::Split(stars);
        if (!buffers) throw std::runtime_error("the stars do not fit the prepared buffers (logged above)");
        std::vector<std::vector<int>> ids;
        for (size_t b = 0; b < buffers->size(); ++b) {
            StarQuad::Streams streams;
            const bool coloured = b < size_t(StarBufferPlan::kColouredBuffers);
            ids.emplace_back();
            for (const StarEntry& s : (*buffers)[b]) {
                streams.Append(s, StarBufferPlan::Size(s), coloured);
                ids.back().push_back(s.id);
            }
            const std::string name = "Stars" + std::to_string(b);
            WriteFile(out / "StarMeshes" / (name + ".mesh"), Engine::MeshFile::Write(*streams.ToMesh(name)));
            std::cout << name << ": " << streams.starCount() << " stars\n";
        }
        const auto centre = MilkyWayCentre(stars);
        WriteFile(out / "StarMeshes" / "MilkyWayCentre.mesh", Engine::MeshFile::Write(*centre));
        std::cout << "MilkyWayCentre: " << centre->vertexCount() << " stars\n";
        const auto index = StarsIndex::Write(ids);
        if (!index) throw std::runtime_error("the star index cannot be written (logged above)");
        WriteFile(out / "catalogs" / "StarsIndex.bytes", *index);
        const auto main = StarTextures::MainAtlas();
        for (size_t i = 0; i < main.size(); ++i)
            WriteFile(out / "Textures/Stars/Main" / (std::to_string(i) + ".png"), main[i]);
        const auto second = StarTextures::SecondDisc();
        for (size_t i = 0; i < second.size(); ++i)
            WriteFile(out / "Textures/Stars/Second" / (std::to_string(i) + ".png"), second[i]);
    } catch (const std::exception& e) {
        std::cerr << "GenerateStarMeshes: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
