// Writes the truncated VSOP87 series (version B for the planets, version E for
// the Sun) as C++ tables: for each series the first N published terms in the
// file's own order, rounded to 12 significant digits.
//
// usage: VsopSeriesTables <vsop87 data folder> <output folder>
#include "TermTree.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

using NoctiloTools::Check;
using NoctiloTools::Fail;

namespace {

struct BodyTables {
    const char* className;              // VSOP87OrbitsMercury
    const char* prefix;                 // mercury_
    const char* file;                   // VSOP87B.mer
    const char* letters;                // "LBR" or "XYZ"
    std::vector<std::vector<int>> kept; // per coordinate, terms kept per power
};

// Terms kept per series; the length of each row is the number of powers the
// orbit sums for that coordinate.
const std::vector<BodyTables>& Bodies() {
    static const std::vector<BodyTables> bodies = {
        {"VSOP87OrbitsMercury",
         "mercury_",
         "VSOP87B.mer",
         "LBR",
         {{64, 47, 14, 9, 3, 0}, {20, 15, 10, 8, 0, 0}, {55, 12, 8, 6, 0}}},
        {"VSOP87OrbitsVenus",
         "venus_",
         "VSOP87B.ven",
         "LBR",
         {{38, 23, 10, 3, 0, 0}, {10, 5, 4, 3, 1, 0}, {34, 4, 3, 1, 1}}},
        {"VSOP87OrbitsEarth", "earth_", "VSOP87B.ear", "LBR", {{61, 41, 27, 5, 1, 0}, {1, 4, 4}, {72, 10, 6, 2, 1, 0}}},
        {"VSOP87OrbitsMars",
         "mars_",
         "VSOP87B.mar",
         "LBR",
         {{126, 152, 102, 26, 5, 3}, {24, 30, 12, 6, 2, 0}, {198, 119, 86, 8, 6, 2}}},
        {"VSOP87OrbitsJupiter",
         "jupiter_",
         "VSOP87B.jup",
         "LBR",
         {{105, 122, 130, 74, 25, 9}, {34, 46, 43, 14, 2, 2}, {297, 168, 186, 97, 45, 9}}},
        {"VSOP87OrbitsSaturn",
         "saturn_",
         "VSOP87B.sat",
         "LBR",
         {{179, 234, 201, 97, 34, 27}, {45, 60, 58, 35, 14, 6}, {777, 551, 338, 154, 65, 27}}},
        {"VSOP87OrbitsUranus",
         "uranus_",
         "VSOP87B.ura",
         "LBR",
         {{162, 163, 99, 30, 2}, {34, 27, 15, 1}, {1387, 625, 249, 69, 12}}},
        {"VSOP87OrbitsNeptune",
         "neptune_",
         "VSOP87B.nep",
         "LBR",
         {{56, 33, 20, 4}, {18, 11, 4, 1}, {596, 251, 71, 23, 7}}},
        {"VSOP87OrbitsSun", "sun_", "VSOP87E.sun", "XYZ", {{73, 40, 27, 17, 9}, {73, 40, 25, 17, 9}, {18, 11, 7}}},
    };
    return bodies;
}

struct Term {
    double a, b, c;
};

// (coordinate 1..3, power) -> published terms in file order.
using SeriesMap = std::map<std::pair<int, int>, std::vector<Term>>;

double Field(const std::string& line, std::size_t from, std::size_t width, const std::string& file) {
    if (line.size() < from + width) {
        Fail(("VsopSeriesTables: short term line in " + file).c_str());
    }
    const std::string text = line.substr(from, width);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    Check(end != text.c_str(), "VsopSeriesTables: unreadable number");
    return v;
}

SeriesMap ReadSeries(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Fail(("VsopSeriesTables: cannot read " + path).c_str());
    }
    SeriesMap series;
    std::string line;
    std::vector<Term>* current = nullptr;
    std::size_t expected = 0;
    auto closeSeries = [&]() {
        if (current && current->size() != expected) {
            Fail(("VsopSeriesTables: term count differs from its header in " + path).c_str());
        }
    };
    while (std::getline(in, line)) {
        if (line.rfind(" VSOP87", 0) == 0) {
            closeSeries();
            Check(line.size() >= 67, "VsopSeriesTables: short header line");
            // Fixed columns: coordinate at 42, power at 60, count at 61-67 (1-based).
            const int coordinate = line[41] - '0';
            const int power = line[59] - '0';
            expected = static_cast<std::size_t>(std::atol(line.substr(60, 7).c_str()));
            current = &series[{coordinate, power}];
            Check(current->empty(), "VsopSeriesTables: series given twice");
            continue;
        }
        if (line.find_first_not_of(' ') == std::string::npos) {
            continue;
        }
        Check(current != nullptr, "VsopSeriesTables: term before any header");
        current->push_back({Field(line, 79, 18, path), Field(line, 97, 14, path), Field(line, 111, 20, path)});
    }
    closeSeries();
    return series;
}

// Rounds to 12 significant digits and gives the literal that holds it.
std::string Rounded(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.12g", v);
    std::string s(buf);
    if (s.find_first_of(".eEn") == std::string::npos) {
        s += ".0";
    }
    return s;
}

double RoundedValue(double v) { return std::strtod(Rounded(v).c_str(), nullptr); }

void CheckClose(double got, double want, double tolerance, const std::string& what) {
    if (!(std::fabs(got - want) <= tolerance)) {
        Fail(("VsopSeriesTables: version check failed: " + what).c_str());
    }
}

// The leading L1 term is the mean motion without precession, the rate of the
// planet's mean longitude in the theory's arguments.
void CheckVersion(const BodyTables& body, const SeriesMap& series) {
    static const std::map<std::string, double> meanMotion = {
        {"mercury_", 26087.9031415742}, {"venus_", 10213.2855462110}, {"earth_", 6283.0758499914},
        {"mars_", 3340.6124266998},     {"jupiter_", 529.6909650946}, {"saturn_", 213.2990954380},
        {"uranus_", 74.7815985673},     {"neptune_", 38.1330356378},
    };
    const std::string prefix = body.prefix;
    if (prefix == "sun_") {
        const Term& t = series.at({1, 0}).front();
        CheckClose(RoundedValue(t.a), 0.00495672739, 0, "Sun X0 amplitude");
        CheckClose(RoundedValue(t.c), 529.690965095, 0, "Sun X0 frequency");
        return;
    }
    const Term& l1 = series.at({1, 1}).front();
    CheckClose(l1.a, meanMotion.at(prefix), 1e-8 * meanMotion.at(prefix), prefix + "L1 leading term");
    CheckClose(l1.c, 0.0, 0.0, prefix + "L1 leading frequency");
    if (prefix == "earth_") {
        CheckClose(RoundedValue(l1.a), 6283.07584999, 0, "Earth L1 leading term");
        CheckClose(RoundedValue(series.at({2, 1}).front().a), 0.00227777722, 0, "Earth B1 leading term");
    }
}

void WriteBody(const BodyTables& body, const SeriesMap& series, const std::string& outDir) {
    const std::string cls = body.className;
    const std::string hPath = outDir + "/" + cls + ".h";
    const std::string cppPath = outDir + "/" + cls + ".cpp";
    std::FILE* h = std::fopen(hPath.c_str(), "w");
    std::FILE* cpp = std::fopen(cppPath.c_str(), "w");
    if (!h || !cpp) {
        Fail(("VsopSeriesTables: cannot write into " + outDir).c_str());
    }
    std::fprintf(h,
                 "// Generated by VsopSeriesTables from %s; do not edit.\n#pragma once\n\n"
                 "#include <array>\n\n#include \"astronomy/Planets/Celestia/Orbit/VSOPSeries.h\"\n\n"
                 "namespace Morvane::Astronomy::Planets::Celestia {\n\n"
                 "class %s {\npublic:\n    %s() = delete;\n\n",
                 body.file, cls.c_str(), cls.c_str());
    std::fprintf(cpp,
                 "// Generated by VsopSeriesTables from %s; do not edit.\n"
                 "#include \"astronomy/Planets/Celestia/Orbit/%s.h\"\n\n"
                 "namespace Morvane::Astronomy::Planets::Celestia {\n\nnamespace {\n\n",
                 body.file, cls.c_str());

    for (std::size_t c = 0; c < body.kept.size(); ++c) {
        const char letter = body.letters[c];
        for (std::size_t p = 0; p < body.kept[c].size(); ++p) {
            const int keep = body.kept[c][p];
            std::vector<Term> terms;
            const auto it = series.find({static_cast<int>(c) + 1, static_cast<int>(p)});
            if (keep > 0) {
                if (it == series.end() || it->second.size() < static_cast<std::size_t>(keep)) {
                    Fail(("VsopSeriesTables: too few published terms for " + std::string(body.prefix) + letter +
                          std::to_string(p))
                             .c_str());
                }
                terms.assign(it->second.begin(), it->second.begin() + keep);
            }
            Check(static_cast<int>(terms.size()) == keep, "VsopSeriesTables: kept count");
            std::fprintf(cpp, "// %d of %zu published terms\nconstexpr double k%c%zu[] = {\n", keep,
                         it == series.end() ? std::size_t{0} : it->second.size(), letter, p);
            if (terms.empty()) {
                std::fprintf(cpp, "    0.0, 0.0, 0.0,\n"); // placeholder: contributes nothing
            }
            for (const Term& t : terms) {
                std::fprintf(cpp, "    %s, %s, %s,\n", Rounded(t.a).c_str(), Rounded(t.b).c_str(),
                             Rounded(t.c).c_str());
            }
            std::fprintf(cpp, "};\n\n");
            std::fprintf(h, "    static const VSOPSeries %s%c%zu;\n", body.prefix, letter, p);
        }
    }
    std::fprintf(cpp, "} // namespace\n\n");
    std::fprintf(h, "\n");
    for (std::size_t c = 0; c < body.kept.size(); ++c) {
        const char letter = body.letters[c];
        const std::size_t n = body.kept[c].size();
        std::fprintf(h, "    static const std::array<VSOPSeries, %zu> %s%c;\n", n, body.prefix, letter);
        for (std::size_t p = 0; p < n; ++p) {
            std::fprintf(cpp, "constinit const VSOPSeries %s::%s%c%zu{k%c%zu};\n", cls.c_str(), body.prefix, letter, p,
                         letter, p);
        }
        std::fprintf(cpp, "constinit const std::array<VSOPSeries, %zu> %s::%s%c{{\n", n, cls.c_str(), body.prefix,
                     letter);
        for (std::size_t p = 0; p < n; ++p) {
            std::fprintf(cpp, "    VSOPSeries{k%c%zu},\n", letter, p);
        }
        std::fprintf(cpp, "}};\n\n");
    }
    std::fprintf(h, "};\n\n} // namespace Morvane::Astronomy::Planets::Celestia\n");
    std::fprintf(cpp, "} // namespace Morvane::Astronomy::Planets::Celestia\n");
    Check(std::fclose(h) == 0 && std::fclose(cpp) == 0, "VsopSeriesTables: write failed");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        Fail("usage: VsopSeriesTables <vsop87 data folder> <output folder>");
    }
    const std::string dataDir = argv[1];
    const std::string outDir = argv[2];
    for (const BodyTables& body : Bodies()) {
        const SeriesMap series = ReadSeries(dataDir + "/" + body.file);
        CheckVersion(body, series);
        WriteBody(body, series, outDir);
    }
    return 0;
}
