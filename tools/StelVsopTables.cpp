// Writes the term tree of the compact planetary evaluator from the main
// version of VSOP87 (elliptic elements a, lambda, k, h, q, p of the eight
// bodies): one tree over the 12 fundamental arguments for all 253 series,
// the zero-argument terms as the series' constant parts, and the table that
// maps (element, power of time) to a series slot.
//
// usage: StelVsopTables <vsop87 data folder> <output .cpp>
#include "TermTree.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using NoctiloTools::ArgumentFactor;
using NoctiloTools::Check;
using NoctiloTools::Fail;
using NoctiloTools::TermTree;
using NoctiloTools::TreeTerm;

namespace {

constexpr int kArguments = 12;
constexpr int kElements = 48;
constexpr int kPowers = 6;

const char* const kFiles[8] = {"VSOP87.mer", "VSOP87.ven", "VSOP87.emb", "VSOP87.mar",
                               "VSOP87.jup", "VSOP87.sat", "VSOP87.ura", "VSOP87.nep"};

// The secular rate of each mean longitude is added by the evaluator after
// the series (so that it survives the fade beyond the theory's range); it is
// taken out of the series here.
const double kSecularRate[8] = {26087.9031415742, 10213.285546211, 6283.0758499914, 3340.61242669981,
                                529.6909650946,   213.299095438,   74.7815985673,   38.1330356378};

const std::vector<int> kMaxFactors = {16, 27, 27, 32, 22, 26, 24, 23, 2, 1, 2, 1};

// Factors descend the tree in argument order (Mercury first): of the orders
// tried, this one needs the fewest nodes.
const std::vector<int> kTreeOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

double Number(const std::string& line, std::size_t from, std::size_t width) {
    Check(line.size() >= from + width, "StelVsopTables: short term line");
    const std::string text = line.substr(from, width);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    Check(end != text.c_str(), "StelVsopTables: unreadable number");
    return v;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        Fail("usage: StelVsopTables <vsop87 data folder> <output .cpp>");
    }
    const std::string dataDir = argv[1];

    std::array<int, kElements * kPowers> translation;
    translation.fill(-1);
    std::vector<double> constants;
    TermTree tree;
    std::array<int, kArguments> seenMax{};
    int published = 0;

    for (int body = 0; body < 8; ++body) {
        const std::string path = dataDir + "/" + kFiles[body];
        std::ifstream in(path);
        if (!in) {
            Fail(("StelVsopTables: cannot read " + path).c_str());
        }
        std::string line;
        int slot = -1;
        int element = -1;
        int power = -1;
        long expected = 0;
        long got = 0;
        auto closeSeries = [&]() {
            Check(slot < 0 || got == expected, "StelVsopTables: term count differs from its header");
        };
        while (std::getline(in, line)) {
            if (line.rfind(" VSOP87", 0) == 0) {
                closeSeries();
                Check(line.size() >= 67 && line.substr(1, 17) == "VSOP87 VERSION  0",
                      "StelVsopTables: not a main-version header");
                const int coordinate = line[41] - '0';
                power = line[59] - '0';
                Check(coordinate >= 1 && coordinate <= 6 && power >= 0 && power < kPowers,
                      "StelVsopTables: bad header");
                expected = std::atol(line.substr(60, 7).c_str());
                got = 0;
                element = body * 6 + coordinate - 1;
                int& entry = translation[static_cast<std::size_t>(element * kPowers + power)];
                Check(entry < 0, "StelVsopTables: series given twice");
                slot = static_cast<int>(constants.size());
                entry = slot;
                constants.push_back(coordinate == 2 && power == 1 ? -kSecularRate[body] : 0.0);
                continue;
            }
            if (line.find_first_not_of(' ') == std::string::npos) {
                continue;
            }
            Check(slot >= 0, "StelVsopTables: term before any header");
            ++got;
            ++published;
            std::vector<ArgumentFactor> factors;
            std::array<int, kArguments> k{};
            for (int i = 0; i < kArguments; ++i) {
                k[static_cast<std::size_t>(i)] =
                    std::atoi(line.substr(static_cast<std::size_t>(10 + 3 * i), 3).c_str());
                seenMax[static_cast<std::size_t>(i)] =
                    std::max(seenMax[static_cast<std::size_t>(i)], std::abs(k[static_cast<std::size_t>(i)]));
            }
            for (int i : kTreeOrder) {
                if (k[static_cast<std::size_t>(i)] != 0) {
                    factors.push_back({i, k[static_cast<std::size_t>(i)]});
                }
            }
            const double sinAmplitude = Number(line, 46, 15);
            const double cosAmplitude = Number(line, 61, 18);
            if (factors.empty()) {
                constants[static_cast<std::size_t>(slot)] += cosAmplitude;
                continue;
            }
            tree.Add(factors, {slot, cosAmplitude, sinAmplitude});
        }
        closeSeries();
    }
    for (int i = 0; i < kArguments; ++i) {
        Check(seenMax[static_cast<std::size_t>(i)] == kMaxFactors[static_cast<std::size_t>(i)],
              "StelVsopTables: highest multiples differ from the evaluator's table");
    }
    Check(constants.size() == 253, "StelVsopTables: expected 253 series");
    Check(tree.MaxDepth() < 12, "StelVsopTables: tree deeper than the evaluator's stack");
    for (int body = 0; body < 8; ++body) {
        const int slot = translation[static_cast<std::size_t>((body * 6 + 1) * kPowers + 1)];
        Check(slot >= 0 && std::fabs(constants[static_cast<std::size_t>(slot)]) < 1e-9,
              "StelVsopTables: the secular rate is not the series' constant rate");
    }

    std::vector<std::uint8_t> bytes;
    std::vector<double> coefficients;
    tree.Encode(
        [](const ArgumentFactor& f, const std::vector<TreeTerm>& terms, std::vector<std::uint8_t>& out) {
            const int pair = NoctiloTools::PairIndex(kMaxFactors, f.argument, f.multiple);
            Check(pair / 256 < 254 && terms.size() < 256, "StelVsopTables: node does not fit its bytes");
            out.push_back(static_cast<std::uint8_t>(pair / 256));
            out.push_back(static_cast<std::uint8_t>(pair % 256));
            out.push_back(static_cast<std::uint8_t>(terms.size()));
            for (const TreeTerm& t : terms) {
                out.push_back(static_cast<std::uint8_t>(t.accumulator));
            }
        },
        bytes, coefficients);

    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        Fail("StelVsopTables: cannot write the output file");
    }
    std::fprintf(out,
                 "// Generated by StelVsopTables from the main version of VSOP87; do not edit.\n"
                 "// %d published terms, %d in the tree, %d nodes, depth %d.\n"
                 "#include \"astronomy/Planets/Celestia/Orbit/StelVsop87Orbit.h\"\n\n"
                 "namespace Morvane::Astronomy::Planets::Celestia {\n\nnamespace {\n\n"
                 "constexpr double kCoefficients[] = {\n",
                 published, tree.TermCount(), tree.NodeCount(), tree.MaxDepth());
    NoctiloTools::WriteTreeArrays(out, coefficients, bytes);
    std::fprintf(out, "constinit const std::array<double, 253> StelVsop87Orbit::vsop87_constants{{\n");
    NoctiloTools::WriteDoubles(out, constants);
    std::fprintf(out,
                 "}};\n\nconstinit const std::array<int, 288> StelVsop87Orbit::vsop87_index_translation_table{{\n");
    for (std::size_t i = 0; i < translation.size(); ++i) {
        std::fprintf(out, "%d,%s", translation[i], i % 6 == 5 ? "\n" : " ");
    }
    std::fprintf(
        out, "}};\n\nconstinit const std::span<const double> StelVsop87Orbit::vsop87_coefficients{kCoefficients};\n"
             "constinit const std::span<const std::uint8_t> StelVsop87Orbit::vsop87_instructions{kInstructions};\n\n"
             "} // namespace Morvane::Astronomy::Planets::Celestia\n");
    Check(std::fclose(out) == 0, "StelVsopTables: write failed");
    std::printf("StelVsopTables: %d terms, %d nodes, %zu coefficients, %zu bytes\n", tree.TermCount(), tree.NodeCount(),
                coefficients.size(), bytes.size());
    return 0;
}
