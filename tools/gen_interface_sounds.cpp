// Writes the interface sounds into the generated resources at build time: a short
// click for buttons and one brief cue per kind of object the sky selects, each
// synthesized from a few sine partials under an envelope (16-bit mono WAV), and
// their catalogue "Sounds/sounds".
// Usage: gen_interface_sounds <Sounds folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Partial {
    double hz, gain;
};

// One note: partials, a quick attack and an exponential decay; `glide` bends the pitch over the note.
std::vector<double> Note(const std::vector<Partial>& partials, double seconds, double decay, double glide = 1.0) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<double> out(static_cast<size_t>(n));
    std::vector<double> phase(partials.size(), 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double attack = std::min(1.0, t / 0.004);
        const double env = attack * std::exp(-t / decay);
        const double bend = std::pow(glide, t / seconds);
        double v = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            phase[k] += 2 * kPi * partials[k].hz * bend / kRate;
            v += partials[k].gain * std::sin(phase[k]);
        }
        out[static_cast<size_t>(i)] = v * env;
    }
    return out;
}

std::vector<double> Then(std::vector<double> a, const std::vector<double>& b, double gapSeconds) {
    a.resize(a.size() + static_cast<size_t>(gapSeconds * kRate), 0.0);
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool WriteWav(const std::filesystem::path& path, std::vector<double> samples) {
    double peak = 1e-9;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    // A short fade at the end, so no clip ends on a step.
    const size_t tail = std::min<size_t>(samples.size(), kRate / 200);
    for (size_t i = 0; i < tail; ++i) samples[samples.size() - 1 - i] *= double(i) / tail;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (double s : samples) {
        const auto v = static_cast<int16_t>(std::lround(s / peak * 0.8 * 32767));
        u16(static_cast<uint16_t>(v));
    }
    return static_cast<bool>(f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_interface_sounds <Sounds folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    struct Clip {
        const char* path;
        std::vector<double> samples;
    };
    const std::vector<Clip> clips = {
        {"Buttons/click.wav", Note({{2400, 1}, {5200, 0.3}}, 0.035, 0.008)},
        {"Stars/star.wav", Note({{1320, 1}, {2640, 0.35}, {3960, 0.15}}, 0.35, 0.12)},
        {"Planets/planet.wav", Note({{440, 1}, {880, 0.4}, {1320, 0.15}}, 0.45, 0.18)},
        {"Constellations/constellation.wav",
         Then(Note({{523.25, 1}, {659.25, 0.7}}, 0.25, 0.12), Note({{783.99, 1}, {1046.5, 0.4}}, 0.35, 0.15), 0.02)},
        {"DSO/deepsky.wav", Note({{330, 1}, {495, 0.5}, {660, 0.25}}, 0.6, 0.3, 0.75)},
        {"Satellites/satellite.wav", Then(Note({{1760, 1}}, 0.06, 0.03), Note({{1760, 1}}, 0.06, 0.03), 0.05)},
        {"ISS/iss.wav",
         Then(Note({{1568, 1}, {2349, 0.3}}, 0.08, 0.04), Note({{2093, 1}, {3136, 0.3}}, 0.1, 0.05), 0.03)},
        {"Tiangong/tiangong.wav",
         Then(Note({{1318.5, 1}, {1975.5, 0.3}}, 0.08, 0.04), Note({{1760, 1}, {2637, 0.3}}, 0.1, 0.05), 0.03)},
    };
    // The catalogue "Sounds/sounds": each category with the names of its clips; no music track.
    std::string catalogue = "{\"Background\": []";
    for (const Clip& c : clips) {
        if (!WriteWav(root / c.path, c.samples)) {
            std::fprintf(stderr, "gen_interface_sounds: cannot write %s\n", (root / c.path).c_str());
            return 1;
        }
        const std::filesystem::path p = c.path;
        catalogue += ", \"" + p.parent_path().string() + "\": [\"" + p.stem().string() + "\"]";
    }
    catalogue += "}\n";
    std::ofstream json(root / "sounds.json");
    json << catalogue;
    if (!json) {
        std::fprintf(stderr, "gen_interface_sounds: cannot write the catalogue\n");
        return 1;
    }
    return 0;
}
