// Writes the lunar theory's term tree from the 36 published series files:
// terms of equal argument are summed per accumulator, the constant parts of
// the arguments and the published phases are folded into (cos, sin)
// coefficient pairs, and terms with a zero argument become the accumulators'
// start values.
//
// usage: ElpTables <elp82b data folder> <output .cpp>
#include "TermTree.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using NoctiloTools::ArgumentFactor;
using NoctiloTools::Check;
using NoctiloTools::Fail;
using NoctiloTools::TermTree;
using NoctiloTools::TreeTerm;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;
constexpr double kArcsecPerRad = 648000.0 / kPi;
constexpr int kArguments = 17;

double Dms(double d, double m, double s) { return (d + m / 60.0 + s / 3600.0) * kDeg; }

// Constant parts (radians) of the 17 fundamental arguments, in the order of
// the evaluator: D, l', l, F with their full polynomials, zeta, D, l', l, F
// linear only, then the mean longitudes of Mercury ... Neptune.
std::array<double, kArguments> ArgumentConstants() {
    const double w1 = Dms(218, 18, 59.95571);
    const double w2 = Dms(83, 21, 11.67475);
    const double w3 = Dms(125, 2, 40.39816);
    const double earth = Dms(100, 27, 59.22059);
    const double perihelion = Dms(102, 56, 14.42753);
    const double d = w1 - earth + kPi;
    const double lp = earth - perihelion;
    const double l = w1 - w2;
    const double f = w1 - w3;
    return {d,
            lp,
            l,
            f,
            w1,
            d,
            lp,
            l,
            f,
            Dms(252, 15, 3.25986),
            Dms(181, 58, 47.28305),
            earth,
            Dms(355, 25, 59.78866),
            Dms(34, 21, 5.34212),
            Dms(50, 4, 38.89694),
            Dms(314, 3, 18.01841),
            Dms(304, 20, 55.19575)};
}

// Highest multiple of each argument; the evaluator sizes its table by it.
const std::vector<int> kMaxFactors = {10, 6, 8, 6, 2, 8, 4, 6, 5, 17, 61, 65, 71, 14, 12, 4, 4};

// Corrections of the main problem's amplitudes to the constants fitted to
// the numerical integration, applied through the published partial
// derivatives of each term.
double CorrectedMainAmplitude(const std::vector<double>& v, bool distance) {
    const double w1Rate = 1732559343.73604; // arcsec per century
    const double am = 0.074801329518;
    const double alpha = 0.002571881335;
    const double dtasm = 2.0 * alpha / (3.0 * am);
    const double delnu = 0.55604 / w1Rate;
    const double dele = 0.01789 / kArcsecPerRad;
    const double delg = -0.08066 / kArcsecPerRad;
    const double delnp = -0.06424 / w1Rate;
    const double delep = -0.12879 / kArcsecPerRad;
    double a = v[0];
    if (distance) {
        a -= 2.0 * a * delnu / 3.0;
    }
    const double tgv = v[1] + dtasm * v[5];
    return a + tgv * (delnp - am * delnu) + v[2] * delg + v[3] * dele + v[4] * delep;
}

// Order in which a term's factors descend the tree: the planetary arguments,
// which most terms combine, first; this needs fewer nodes than index order.
const std::vector<int> kTreeOrder = {11, 10, 12, 13, 14, 9, 15, 16, 5, 7, 8, 6, 0, 1, 2, 3, 4};

struct Row {
    std::vector<int> multipliers;
    std::vector<double> values;
};

std::vector<Row> ReadFile(const std::string& path, int integerCount) {
    std::ifstream in(path);
    if (!in) {
        Fail(("ElpTables: cannot read " + path).c_str());
    }
    std::string line;
    Check(static_cast<bool>(std::getline(in, line)), "ElpTables: empty file");
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(' ') == std::string::npos) {
            continue;
        }
        Row row;
        // The multipliers are fixed 3-character fields that may touch ("-3-13").
        Check(line.size() >= static_cast<std::size_t>(3 * integerCount), "ElpTables: short line");
        for (int i = 0; i < integerCount; ++i) {
            row.multipliers.push_back(std::atoi(line.substr(static_cast<std::size_t>(3 * i), 3).c_str()));
        }
        const char* p = line.c_str() + 3 * integerCount;
        for (;;) {
            char* end = nullptr;
            const double v = std::strtod(p, &end);
            if (end == p) {
                break;
            }
            row.values.push_back(v);
            p = end;
        }
        rows.push_back(row);
    }
    return rows;
}

struct Accumulated {
    double c = 0;
    double s = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        Fail("usage: ElpTables <elp82b data folder> <output .cpp>");
    }
    const std::string dataDir = argv[1];
    const auto constants = ArgumentConstants();

    // (accumulator, argument vector) -> summed pair; std::map keeps the order stable.
    std::map<std::pair<int, std::array<int, kArguments>>, Accumulated> sums;
    std::array<double, 9> start{};
    std::array<int, kArguments> seenMax{};
    int rowsRead = 0;

    for (int file = 1; file <= 36; ++file) {
        const bool main = file <= 3;
        const bool planetary = file >= 10 && file <= 21;
        const int integerCount = main ? 4 : (planetary ? 11 : 5);
        const std::vector<Row> rows = ReadFile(dataDir + "/ELP" + std::to_string(file), integerCount);
        const int coordinate = (file - 1) % 3;
        int power = 0;
        if ((file >= 7 && file <= 9) || (file >= 13 && file <= 15) || (file >= 19 && file <= 21) ||
            (file >= 25 && file <= 27)) {
            power = 1;
        } else if (file >= 34) {
            power = 2;
        }
        const int accumulator = 3 * power + coordinate;

        for (const Row& row : rows) {
            ++rowsRead;
            std::array<int, kArguments> arg{};
            const std::vector<int>& k = row.multipliers;
            double amplitude = 0;
            double phase = 0;
            if (main) {
                Check(row.values.size() == 7, "ElpTables: main problem rows hold 7 numbers");
                for (int i = 0; i < 4; ++i) {
                    arg[static_cast<std::size_t>(i)] = k[static_cast<std::size_t>(i)];
                }
                amplitude = CorrectedMainAmplitude(row.values, coordinate == 2);
            } else {
                Check(row.values.size() == 3, "ElpTables: perturbation rows hold phase, amplitude, period");
                phase = row.values[0] * kDeg;
                amplitude = row.values[1];
                if (file >= 10 && file <= 15) {
                    // Mercury ... Neptune, then D, l, F (linear arguments).
                    for (int i = 0; i < 8; ++i) {
                        arg[static_cast<std::size_t>(9 + i)] = k[static_cast<std::size_t>(i)];
                    }
                    arg[5] = k[8];
                    arg[7] = k[9];
                    arg[8] = k[10];
                } else if (planetary) {
                    // Mercury ... Uranus, then D, l', l, F (linear arguments).
                    for (int i = 0; i < 7; ++i) {
                        arg[static_cast<std::size_t>(9 + i)] = k[static_cast<std::size_t>(i)];
                    }
                    for (int i = 0; i < 4; ++i) {
                        arg[static_cast<std::size_t>(5 + i)] = k[static_cast<std::size_t>(7 + i)];
                    }
                } else {
                    // zeta, then D, l', l, F (linear arguments).
                    arg[4] = k[0];
                    for (int i = 0; i < 4; ++i) {
                        arg[static_cast<std::size_t>(5 + i)] = k[static_cast<std::size_t>(1 + i)];
                    }
                }
            }
            double phi0 = phase;
            bool zero = true;
            for (int i = 0; i < kArguments; ++i) {
                const int m = arg[static_cast<std::size_t>(i)];
                phi0 += m * constants[static_cast<std::size_t>(i)];
                zero = zero && m == 0;
                seenMax[static_cast<std::size_t>(i)] = std::max(seenMax[static_cast<std::size_t>(i)], std::abs(m));
            }
            phi0 = std::fmod(phi0, 2.0 * kPi);
            // The main problem's distance is a cosine series; every other series is in sines.
            const bool cosine = main && coordinate == 2;
            const double c = cosine ? amplitude * std::cos(phi0) : amplitude * std::sin(phi0);
            const double s = cosine ? -amplitude * std::sin(phi0) : amplitude * std::cos(phi0);
            if (zero) {
                start[static_cast<std::size_t>(accumulator)] += c;
                continue;
            }
            Accumulated& a = sums[{accumulator, arg}];
            a.c += c;
            a.s += s;
        }
    }
    for (int i = 0; i < kArguments; ++i) {
        Check(seenMax[static_cast<std::size_t>(i)] == kMaxFactors[static_cast<std::size_t>(i)],
              "ElpTables: highest multiples differ from the evaluator's table");
    }

    TermTree tree;
    std::array<int, 9> perAccumulator{};
    for (const auto& [key, value] : sums) {
        std::vector<ArgumentFactor> factors;
        for (int i : kTreeOrder) {
            if (key.second[static_cast<std::size_t>(i)] != 0) {
                factors.push_back({i, key.second[static_cast<std::size_t>(i)]});
            }
        }
        tree.Add(factors, {key.first, value.c, value.s});
        ++perAccumulator[static_cast<std::size_t>(key.first)];
    }
    Check(tree.MaxDepth() < 17, "ElpTables: tree deeper than the evaluator's stack");

    std::vector<std::uint8_t> bytes;
    std::vector<double> coefficients;
    tree.Encode(
        [](const ArgumentFactor& f, const std::vector<TreeTerm>& terms, std::vector<std::uint8_t>& out) {
            const int pair = NoctiloTools::PairIndex(kMaxFactors, f.argument, f.multiple);
            Check(pair < 4096 && terms.size() < 16, "ElpTables: node does not fit its two bytes");
            const int b0 = static_cast<int>(terms.size()) * 16 + pair / 256;
            Check(b0 < 254, "ElpTables: node byte collides with a control byte");
            out.push_back(static_cast<std::uint8_t>(b0));
            out.push_back(static_cast<std::uint8_t>(pair % 256));
            for (const TreeTerm& t : terms) {
                out.push_back(static_cast<std::uint8_t>(t.accumulator));
            }
        },
        bytes, coefficients);

    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        Fail("ElpTables: cannot write the output file");
    }
    std::fprintf(out,
                 "// Generated by ElpTables from the ELP 2000-82B series; do not edit.\n"
                 "// %d published terms, %d summed terms in %d nodes, depth %d;\n"
                 "// terms per accumulator: %d %d %d %d %d %d %d %d %d.\n"
                 "#include \"astronomy/Planets/Celestia/Orbit/LunarElp82Orbit.h\"\n\n"
                 "namespace Morvane::Astronomy::Planets::Celestia {\n\nnamespace {\n\n"
                 "constexpr double kCoefficients[] = {\n",
                 rowsRead, tree.TermCount(), tree.NodeCount(), tree.MaxDepth(), perAccumulator[0], perAccumulator[1],
                 perAccumulator[2], perAccumulator[3], perAccumulator[4], perAccumulator[5], perAccumulator[6],
                 perAccumulator[7], perAccumulator[8]);
    NoctiloTools::WriteTreeArrays(out, coefficients, bytes);

    const TermTree::Flat flat = tree.Flatten(
        9, [](const ArgumentFactor& f) { return NoctiloTools::PairIndex(kMaxFactors, f.argument, f.multiple); });
    Check(flat.parents.size() < 65536, "ElpTables: node numbers do not fit 16 bits");
    std::vector<std::uint16_t> nodeWords;
    for (std::size_t i = 0; i < flat.parents.size(); ++i) {
        nodeWords.push_back(static_cast<std::uint16_t>(flat.parents[i]));
        nodeWords.push_back(static_cast<std::uint16_t>(flat.pairs[i]));
    }
    std::vector<std::uint16_t> termNodes;
    std::vector<double> termCoefficients;
    std::vector<int> groupEnds;
    for (const auto& group : flat.groups) {
        for (const auto& [node, term] : group) {
            termNodes.push_back(static_cast<std::uint16_t>(node));
            termCoefficients.push_back(term.cosCoefficient);
            termCoefficients.push_back(term.sinCoefficient);
        }
        groupEnds.push_back(static_cast<int>(termNodes.size()));
    }
    std::fprintf(out, "namespace {\n\nconstexpr std::uint16_t kFlatNodes[] = {\n");
    NoctiloTools::WriteIntegers(out, nodeWords);
    std::fprintf(out, "};\n\nconstexpr std::uint16_t kFlatTermNodes[] = {\n");
    NoctiloTools::WriteIntegers(out, termNodes);
    std::fprintf(out, "};\n\nconstexpr double kFlatTermCoefficients[] = {\n");
    NoctiloTools::WriteDoubles(out, termCoefficients);
    std::fprintf(out, "};\n\n} // namespace\n\n");
    std::fprintf(out, "constinit const LunarElp82Orbit::FlatTerms LunarElp82Orbit::elp82b_flat{\n"
                      "    kFlatNodes, kFlatTermNodes, kFlatTermCoefficients, {{");
    for (int end : groupEnds) {
        std::fprintf(out, "%d,", end);
    }
    std::fprintf(out, "}}};\n\n");
    std::fprintf(out, "constinit const std::array<double, 9> LunarElp82Orbit::elp82b_constants{{\n");
    for (double v : start) {
        std::fprintf(out, "    %.17g,\n", v);
    }
    std::fprintf(
        out, "}};\nconstinit const std::span<const double> LunarElp82Orbit::elp82b_coefficients{kCoefficients};\n"
             "constinit const std::span<const std::uint8_t> LunarElp82Orbit::elp82b_instructions{kInstructions};\n\n"
             "} // namespace Morvane::Astronomy::Planets::Celestia\n");
    Check(std::fclose(out) == 0, "ElpTables: write failed");
    std::printf("ElpTables: %d terms, %d nodes, %zu coefficients, %zu bytes\n", tree.TermCount(), tree.NodeCount(),
                coefficients.size(), bytes.size());
    return 0;
}
