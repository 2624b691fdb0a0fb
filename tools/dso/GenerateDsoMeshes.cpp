// Builds the deep-sky content pack's model meshes as procedural point clouds:
//   GenerateDsoMeshes --out <pack folder>
// writes "DSO/Mesh/Mesh/Galaxy_<class>.bundle" for the sixteen galaxy classes and
// "DSO/Mesh/Mesh/Globular_<n>.bundle" for concentration classes 0 to 3, each a
// bundle with one "Mesh" asset named after its file. A point is four vertices
// sharing its position (inside the unit disc or ball) with its corner in uv,
// its size factor in normal.x and its brightness and tint in the colour.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/Bundles/AssetBundle.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFile.h"

namespace {

namespace fs = std::filesystem;
constexpr float kPi = 3.14159265f;

struct Cloud {
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Color> colors;
    std::vector<Engine::Vector2> uv;
    std::vector<int> indices;
    void Add(Engine::Vector3 p, float size, Engine::Color c) {
        const int base = static_cast<int>(vertices.size());
        const Engine::Vector2 corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (const auto& corner : corners) {
            vertices.push_back(p);
            normals.emplace_back(size, 0.0f, 0.0f);
            colors.push_back(c);
            uv.push_back(corner);
        }
        for (int i : {0, 2, 1, 2, 3, 1}) indices.push_back(base + i);
    }
    std::shared_ptr<Engine::Mesh> Mesh(const std::string& name) const {
        auto m = std::make_shared<Engine::Mesh>();
        m->SetName(name);
        m->SetIndexFormat(Engine::IndexFormat::UInt32);
        m->SetVertices(vertices);
        m->SetNormals(normals);
        m->SetColors(colors);
        m->SetUV(uv);
        m->SetTriangles(indices);
        return m;
    }
};

Engine::Color Tint(float warm, float brightness) {
    return {brightness * (0.75f + 0.25f * warm), brightness * (0.8f + 0.1f * warm), brightness * (1.0f - 0.35f * warm),
            brightness};
}

// A disc galaxy in its xz plane (y is the model's up axis): an exponential disc,
// a bulge, two logarithmic arms and, for barred classes, a bar along x.
Cloud Spiral(float bulgeShare, float armTightness, bool barred, std::mt19937& rng) {
    std::uniform_real_distribution<float> u(0, 1);
    std::normal_distribution<float> n(0, 1);
    Cloud c;
    const int count = 6000;
    for (int i = 0; i < count; ++i) {
        const float pick = u(rng);
        Engine::Vector3 p;
        float warm = 0.2f, size = 1.0f;
        if (pick < bulgeShare) {
            const float r = 0.12f * std::fabs(n(rng));
            const float t = u(rng) * 2 * kPi, z = n(rng) * 0.6f;
            p = {r * std::cos(t), r * z, r * std::sin(t)};
            warm = 1.0f, size = 1.3f;
        } else if (barred && pick < bulgeShare + 0.12f) {
            p = {n(rng) * 0.22f, n(rng) * 0.02f, n(rng) * 0.05f};
            warm = 0.8f;
        } else {
            const float r = std::min(0.05f - 0.28f * std::log(1 - u(rng) * 0.97f), 1.0f);
            const int arm = u(rng) < 0.5f ? 0 : 1;
            const float theta = std::log(r / 0.05f + 1) / armTightness + arm * kPi + n(rng) * 0.35f;
            p = {r * std::cos(theta), n(rng) * 0.015f, r * std::sin(theta)};
            warm = 0.1f;
        }
        c.Add(p, size, Tint(warm, 0.35f + 0.65f * u(rng)));
    }
    return c;
}

// An elliptical galaxy of class En: an ellipsoid flattened along y by 1 - n/10.
Cloud Elliptical(int n, std::mt19937& rng) {
    std::normal_distribution<float> g(0, 1);
    std::uniform_real_distribution<float> u(0, 1);
    Cloud c;
    const float flat = 1.0f - n / 10.0f;
    for (int i = 0; i < 4000; ++i) {
        const float r = 0.3f * std::pow(u(rng), 1.6f);
        Engine::Vector3 d(g(rng), g(rng), g(rng));
        d = d.normalized() * r;
        c.Add({d.x * 1.6f, d.y * flat, d.z}, 1.0f, Tint(0.9f, 0.3f + 0.6f * u(rng)));
    }
    return c;
}

Cloud Irregular(std::mt19937& rng) {
    std::normal_distribution<float> g(0, 1);
    std::uniform_real_distribution<float> u(0, 1);
    Cloud c;
    Engine::Vector3 knots[5];
    for (auto& k : knots) k = Engine::Vector3(g(rng) * 0.25f, g(rng) * 0.08f, g(rng) * 0.25f);
    for (int i = 0; i < 3000; ++i) {
        const auto& k = knots[i % 5];
        c.Add(k + Engine::Vector3(g(rng), g(rng) * 0.4f, g(rng)) * 0.12f, 1.0f, Tint(0.1f, 0.3f + 0.7f * u(rng)));
    }
    return c;
}

// A globular cluster: a King-like ball, denser at the core the higher its class.
Cloud Globular(int concentration, std::mt19937& rng) {
    std::normal_distribution<float> g(0, 1);
    std::uniform_real_distribution<float> u(0, 1);
    Cloud c;
    const float core = 0.25f / (1.0f + 1.5f * concentration);
    for (int i = 0; i < 5000; ++i) {
        Engine::Vector3 d(g(rng), g(rng), g(rng));
        const float r = std::min(core * std::tan(u(rng) * 1.45f), 1.0f);
        c.Add(d.normalized() * r, 0.8f, Tint(0.7f, 0.3f + 0.7f * u(rng)));
    }
    return c;
}

bool Pack(const fs::path& folder, const std::string& name, const Cloud& cloud) {
    fs::create_directories(folder);
    const fs::path meshFile = folder / (name + ".mesh");
    const auto bytes = Engine::MeshFile::Write(*cloud.Mesh(name));
    std::ofstream(meshFile, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string error;
    const std::string bundle = (folder / (name + "." + Engine::AssetBundleExtension)).string();
    const bool ok = Engine::AssetBundle::Pack(bundle, {{name, "Mesh", name + ".mesh"}}, folder.string(), &error);
    fs::remove(meshFile);
    if (!ok) std::fprintf(stderr, "GenerateDsoMeshes: %s: %s\n", name.c_str(), error.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::fprintf(stderr, "usage: %s --out PACK_FOLDER\n", argv[0]);
        return 2;
    }
    // The loader keeps mesh bundles in a "Mesh" folder beside the asset name's own.
    const fs::path folder = fs::path(argv[2]) / "DSO" / "Mesh" / "Mesh";
    std::mt19937 rng(20260812);
    struct GalaxyShape {
        const char* name;
        float bulge, tightness;
        bool barred;
    };
    const GalaxyShape spirals[] = {{"S0", 0.55f, 0.9f, false},  {"Sa", 0.4f, 0.45f, false},
                                   {"Sb", 0.25f, 0.35f, false}, {"Sc", 0.12f, 0.28f, false},
                                   {"SBa", 0.35f, 0.45f, true}, {"SBb", 0.22f, 0.35f, true},
                                   {"SBc", 0.1f, 0.28f, true}};
    bool ok = true;
    for (const auto& s : spirals)
        ok &= Pack(folder, std::string("Galaxy_") + s.name, Spiral(s.bulge, s.tightness, s.barred, rng));
    for (int n = 0; n <= 7; ++n) ok &= Pack(folder, "Galaxy_E" + std::to_string(n), Elliptical(n, rng));
    ok &= Pack(folder, "Galaxy_Irr", Irregular(rng));
    for (int n = 0; n <= 3; ++n) ok &= Pack(folder, "Globular_" + std::to_string(n), Globular(n, rng));
    return ok ? 0 : 1;
}
