// Writes the stand-in spacecraft, landscape and UFO models into the
// "NXStore.PlanetsUpgrade" content pack among the generated streaming assets,
// in the layout a downloaded pack has (each an object template in a bundle of
// its own name):
//   <pack>/Missions/<Body>/Template/<Model>.bundle   a craft for each model tag of the body's missions
//   <pack>/FakeLand/<Body>/Template/FakeSurface.bundle  the ground the body's landers stand on
//   <pack>/Template/Default.bundle                     the craft of a satellite without a model
//   <pack>/UFOs/Template/Saucer.bundle                 a saucer
// The bodies with missions come from the body table; the model tags from the
// missions catalogue when one was generated ("-" when none), else the three kinds.
//   gen_placeholder_models PLANETS.csv MISSIONS.json|- PACK_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Bundles/AssetBundle.h"
#include "sky/Objects/Solar/Surface/PlaceholderModels.h"

namespace fs = std::filesystem;
using Morvane::Sky::PlaceholderModels;

namespace {

const char* const kStandardTags[] = {"MissionLander", "MissionOrbiter", "MissionImpactor"};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    return cells;
}

// The names of the table's bodies by id, and the ids of those with missions.
bool ReadBodies(const fs::path& csv, std::map<int, std::string>& names, std::set<int>& withMissions) {
    std::ifstream in(csv);
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> cells = Cells(line);
        if (header.empty()) {
            header = cells;
            continue;
        }
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
        const int id = std::atoi(row["id"].c_str());
        names[id] = row["name"];
        if (row["hasMissions"] == "1") withMissions.insert(id);
    }
    return !names.empty();
}

// A mission's own tag is its name with the path separators a tag cannot hold made '_'.
std::string MainTag(std::string name) {
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    return name;
}

bool Pack(const fs::path& folder, const std::string& name, const nlohmann::json& model, const fs::path& scratch) {
    std::error_code ec;
    fs::create_directories(folder / "Template", ec);
    const std::string file = name + ".json";
    {
        std::ofstream out(scratch / file, std::ios::binary);
        out << model.dump();
        if (!out) return false;
    }
    std::string error;
    const fs::path bundle = folder / "Template" / (name + "." + Engine::AssetBundleExtension);
    if (!Engine::AssetBundle::Pack(bundle.string(), {{name, "TextAsset", file}}, scratch.string(), &error)) {
        std::fprintf(stderr, "gen_placeholder_models: %s: %s\n", bundle.string().c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PLANETS.csv MISSIONS.json|- PACK_FOLDER\n", argv[0]);
        return 2;
    }
    std::map<int, std::string> names;
    std::set<int> withMissions;
    if (!ReadBodies(argv[1], names, withMissions)) {
        std::fprintf(stderr, "gen_placeholder_models: no bodies in %s\n", argv[1]);
        return 1;
    }
    std::map<int, std::set<std::string>> tags; // body id -> model names
    for (int id : withMissions) tags[id].insert(std::begin(kStandardTags), std::end(kStandardTags));
    if (std::string(argv[2]) != "-") {
        const auto missions = nlohmann::json::parse(ReadAll(argv[2]), nullptr, false);
        if (!missions.is_array()) {
            std::fprintf(stderr, "gen_placeholder_models: %s is not a list of missions\n", argv[2]);
            return 1;
        }
        for (const auto& m : missions) {
            if (!m.is_object() || !m.contains("parent") || !m["parent"].is_number_integer()) continue;
            auto text = [&m](const char* key) {
                return m.contains(key) && m[key].is_string() ? m[key].get<std::string>() : std::string();
            };
            const std::string tag = text("modelTag"), name = text("name");
            const std::string model = tag.empty() ? MainTag(name) : tag;
            // A model names one file inside its body's folder.
            if (model.empty() || model == "." || model == ".." || model.find_first_of("/\\") != std::string::npos)
                continue;
            tags[m["parent"].get<int>()].insert(model);
        }
    }
    const fs::path pack = argv[3], scratch = pack / ".placeholder-scratch";
    std::error_code ec;
    fs::create_directories(scratch, ec);
    bool ok = !ec;
    for (const auto& [id, models] : tags) {
        const auto body = names.find(id);
        if (body == names.end() || body->second.empty()) continue;
        for (const std::string& model : models)
            ok = Pack(pack / "Missions" / body->second, model, PlaceholderModels::ForModelTag(model), scratch) && ok;
        const auto ground = PlaceholderModels::GroundPatch("FakeSurface", PlaceholderModels::GroundColor(body->second));
        ok = Pack(pack / "FakeLand" / body->second, "FakeSurface", ground, scratch) && ok;
    }
    ok = Pack(pack, "Default", PlaceholderModels::Orbiter("Default"), scratch) && ok;
    ok = Pack(pack / "UFOs", "Saucer", PlaceholderModels::Saucer("Saucer"), scratch) && ok;
    fs::remove_all(scratch, ec);
    return ok ? 0 : 1;
}
