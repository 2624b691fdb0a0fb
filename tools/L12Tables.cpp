// Writes the series of the L1.2 theory of the Galilean moons as C++ tables:
// per moon the gravitational parameter, the mean longitude at the epoch and
// the mean motion, and the (amplitude, phase, frequency) terms of a, L, z and
// zeta in the published order. The Chebyshev corrections at the end of the
// file are not used.
//
// usage: L12Tables <GalileanL1.2.dat> <output .cpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "L12Tables: %s\n", message.c_str());
    std::exit(1);
}

struct Term {
    double ampl, phas, freq;
};

struct Moon {
    double mu = 0;
    double al[2] = {0, 0};
    std::array<std::vector<Term>, 4> series; // a, L, z, zeta
};

std::vector<double> Numbers(std::string line) {
    std::replace(line.begin(), line.end(), 'D', 'E');
    std::istringstream in(line);
    std::vector<double> values;
    double v;
    while (in >> v) values.push_back(v);
    return values;
}

int SeriesIndex(const std::string& var) {
    if (var == "a") return 0;
    if (var == "L") return 1;
    if (var == "z") return 2;
    if (var == "zeta") return 3;
    Fail("unknown variable " + var);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) Fail("usage: L12Tables <GalileanL1.2.dat> <output .cpp>");
    std::ifstream in(argv[1]);
    if (!in) Fail(std::string("cannot read ") + argv[1]);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    std::array<Moon, 4> moons;
    bool haveMasses = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.find("masses") != std::string::npos && i + 1 < lines.size()) {
            auto m = Numbers(lines[i + 1]);
            if (m.size() != 4) Fail("bad masses line");
            for (int k = 0; k < 4; ++k) moons[k].mu = m[k];
            haveMasses = true;
            continue;
        }
        if (line.find("Tchebycheff") != std::string::npos) break;
        std::istringstream head(line);
        std::string satWord, varWord, var;
        int sat = 0;
        if (!(head >> satWord >> sat >> varWord >> var) || satWord != "sat" || varWord != "var") continue;
        if (sat < 1 || sat > 4) Fail("bad moon number in: " + line);
        int s = SeriesIndex(var);
        if (i + 1 >= lines.size()) Fail("truncated file");
        auto count = Numbers(lines[++i]);
        if (count.empty()) Fail("missing term count after: " + line);
        size_t n = static_cast<size_t>(count[0]);
        Moon& moon = moons[sat - 1];
        if (s == 1) {
            // The mean longitude opens with its secular part, numbered 0.
            auto secular = Numbers(lines.at(++i));
            if (secular.size() != 3 || secular[0] != 0) Fail("bad secular mean longitude line");
            moon.al[0] = secular[1];
            moon.al[1] = secular[2];
        }
        for (size_t k = 0; k < n; ++k) {
            if (i + 1 >= lines.size()) Fail("truncated series");
            auto v = Numbers(lines[++i]);
            if (v.size() < 4 || v[0] != static_cast<double>(k + 1)) Fail("bad term line: " + lines[i]);
            moon.series[s].push_back({v[1], v[2], v[3]});
        }
    }
    if (!haveMasses) Fail("masses not found");
    static const char* names[4] = {"io", "europa", "ganymede", "callisto"};
    static const char* series[4] = {"a", "l", "z", "zeta"};
    size_t total = 0;
    for (auto& m : moons)
        for (auto& s : m.series) {
            if (s.empty()) Fail("empty series");
            total += s.size();
        }

    std::string tmp = std::string(argv[2]) + ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "w");
    if (!out) Fail("cannot write " + tmp);
    std::fprintf(out, "// Generated from %s (%zu terms); do not edit.\n", argv[1], total);
    std::fprintf(out, "#include \"astronomy/Planets/Celestia/Orbit/StelL12Orbit.h\"\n\n");
    std::fprintf(out, "namespace Morvane::Astronomy::Planets::Celestia {\n\nnamespace {\n\n");
    for (int m = 0; m < 4; ++m)
        for (int s = 0; s < 4; ++s) {
            std::fprintf(out, "const StelL12Orbit::term %s_%s[%zu] = {\n", names[m], series[s],
                         moons[m].series[s].size());
            for (const Term& t : moons[m].series[s])
                std::fprintf(out, "    {%.17g, %.17g, %.17g},\n", t.ampl, t.phas, t.freq);
            std::fprintf(out, "};\n\n");
        }
    std::fprintf(out, "} // namespace\n\nconst StelL12Orbit::sat StelL12Orbit::SATS[4] = {\n");
    for (int m = 0; m < 4; ++m) {
        const Moon& moon = moons[m];
        std::fprintf(out, "    {%.17g, {%.17g, %.17g}, %zu, %zu, %zu, %zu, %s_a, %s_l, %s_z, %s_zeta},\n", moon.mu,
                     moon.al[0], moon.al[1], moon.series[0].size(), moon.series[1].size(), moon.series[2].size(),
                     moon.series[3].size(), names[m], names[m], names[m], names[m]);
    }
    std::fprintf(out, "};\n\n} // namespace Morvane::Astronomy::Planets::Celestia\n");
    if (std::fclose(out) != 0 || std::rename(tmp.c_str(), argv[2]) != 0) Fail("cannot write " + std::string(argv[2]));
    return 0;
}
