// Writes the periodic terms of the long-term precession angles as C++ tables:
// each period P (centuries) stored as its reciprocal, the coefficients as
// published (arcseconds).
//
// usage: PrecessionTables <periodic-terms.txt> <output .cpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "PrecessionTables: %s\n", message.c_str());
    std::exit(1);
}

// Rows of the table that starts after the line `name`, each with `columns` numbers.
std::vector<std::vector<double>> ReadTable(const std::vector<std::string>& lines, const std::string& name, size_t rows,
                                           size_t columns) {
    std::vector<std::vector<double>> table;
    size_t i = 0;
    while (i < lines.size() && lines[i] != name) ++i;
    if (i == lines.size()) Fail("table " + name + " not found");
    for (++i; i < lines.size() && table.size() < rows; ++i) {
        if (lines[i].empty() || lines[i][0] == '#') break;
        std::istringstream in(lines[i]);
        std::vector<double> row;
        double v;
        while (in >> v) row.push_back(v);
        if (row.size() != columns) Fail("bad row in " + name + ": " + lines[i]);
        table.push_back(row);
    }
    if (table.size() != rows) Fail("table " + name + " has " + std::to_string(table.size()) + " rows");
    return table;
}

void WriteTable(std::FILE* out, const char* name, const std::vector<std::vector<double>>& table) {
    std::fprintf(out, "const double Precession::%s[%zu][%zu] = {\n", name, table.size(), table[0].size());
    for (const auto& row : table) {
        std::fprintf(out, "    {%.17g", 1.0 / row[0]);
        for (size_t c = 1; c < row.size(); ++c) std::fprintf(out, ", %.17g", row[c]);
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) Fail("usage: PrecessionTables <periodic-terms.txt> <output .cpp>");
    std::ifstream in(argv[1]);
    if (!in) Fail(std::string("cannot read ") + argv[1]);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        lines.push_back(line);
    }
    auto prec = ReadTable(lines, "PSI_OMEGA_CHI", 18, 7);
    auto peps = ReadTable(lines, "P_EPSILON", 10, 5);

    std::string tmp = std::string(argv[2]) + ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "w");
    if (!out) Fail("cannot write " + tmp);
    std::fprintf(out, "// Generated from %s; do not edit.\n", argv[1]);
    std::fprintf(out, "#include \"astronomy/Precession.h\"\n\nnamespace Morvane::Astronomy {\n\n");
    WriteTable(out, "PrecVals", prec);
    WriteTable(out, "PEpsVals", peps);
    std::fprintf(out, "} // namespace Morvane::Astronomy\n");
    if (std::fclose(out) != 0 || std::rename(tmp.c_str(), argv[2]) != 0) Fail("cannot write " + std::string(argv[2]));
    return 0;
}
