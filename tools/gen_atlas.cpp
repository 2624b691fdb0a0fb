// Writes the surface-feature atlases ("<body>_features.bin" and
// "<body>_categories.bin" under the generated streaming assets' "Atlas") from
// the fetched planetary nomenclature: each body's features go into a builder
// table (with our descriptor terms for the category names and every row
// approved), which the atlas builder then converts. Prints the feature count
// per body.
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sky/Objects/Solar/Atlas/LocationConverter.h"

namespace {

namespace fs = std::filesystem;

// Appends the unpacked text to `out`. gzread returns 0 at the end and a negative number on an
// error, so a damaged file gives false, though `out` may already hold part of the text.
bool ReadGzip(const fs::path& file, std::string& out) {
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in) return false;
    char buffer[65536];
    int n = 0;
    while ((n = gzread(in, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    const bool ok = n == 0;
    gzclose(in);
    return ok;
}

// Empty parts in the middle are kept, but one after a final separator is not: "a,b," gives two
// parts. The size checks in main count on this.
std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// Changes ASCII letters only, so the result doesn't depend on the locale and UTF-8 bytes pass
// through intact.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: gen_atlas <nomenclature.dat> <descriptor terms> <work folder> <atlas folder> <stamp>\n");
        return 2;
    }
    std::string text;
    if (!ReadGzip(argv[1], text)) {
        std::fprintf(stderr, "gen_atlas: cannot read %s\n", argv[1]);
        return 1;
    }
    std::map<std::string, std::string> terms; // code -> "singular, plural"
    {
        std::ifstream in(argv[2]);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const auto p = Split(line, ',');
            // A line with another number of fields adds no term, and features with that code are
            // then skipped below.
            if (p.size() == 3) terms[p[0]] = p[1] + ", " + p[2];
        }
    }
    // body -> table lines; the builder's size floor is 0: "SF" rows go by their code.
    std::map<std::string, std::string> tables;
    std::istringstream lines(text);
    std::string line;
    int skipped = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto p = Split(line, '\t');
        if (p.size() < 7) {
            ++skipped;
            continue;
        }
        // _("Name","type")
        const std::string& field = p[2];
        // For _("Copernicus","x") the name starts at 3, after the opening mark, and mid is 13, so
        // ten characters are taken.
        const size_t open = field.find("_(\""), mid = field.find("\",\"");
        if (open != 0 || mid == std::string::npos) {
            ++skipped;
            continue;
        }
        const std::string name = field.substr(3, mid - 3);
        const auto term = terms.find(p[3]);
        // The name goes between quotes in the table without escaping, so a quote inside it would
        // end the column early.
        if (name.find('"') != std::string::npos || term == terms.end()) {
            ++skipped;
            continue;
        }
        // The lowercase body name is both the key that gathers its rows and the stem of its file
        // names.
        std::string& table = tables[Lower(p[0])];
        if (table.empty()) table = "0\n";
        // The columns follow the order of the builder table, not of the source: field 6 comes
        // before 4 and 5, and the code in field 3 follows its descriptor term.
        table += "\"" + name + "\"," + p[6] + "," + p[4] + "," + p[5] + ",\"" + term->second + "\"," + p[3] +
                 ",\"Approved\",\"\",\"\",\n";
    }
    const fs::path work = argv[3], atlas = argv[4];
    fs::create_directories(work);
    fs::create_directories(atlas);
    int failures = 0;
    for (const auto& [body, table] : tables) {
        const fs::path base = work / body;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the converter is called on it.
        std::ofstream(base.string() + ".csv", std::ios::trunc) << table;
        // Takes the path without a suffix; an empty string means success. A failing body is
        // reported and counted, and the loop goes on with the others.
        const std::string error = Morvane::Sky::LocationConverter::ConvertDataTextToBinary(base.string());
        if (!error.empty()) {
            std::fprintf(stderr, "gen_atlas: %s: %s\n", body.c_str(), error.c_str());
            ++failures;
            continue;
        }
        std::error_code ec;
        for (const char* suffix : {"_features.bin", "_categories.bin"})
            fs::copy_file(base.string() + suffix, atlas / (body + suffix), fs::copy_options::overwrite_existing, ec);
        if (ec) ++failures;
        std::vector<Morvane::Sky::FeatureData> features;
        std::vector<Morvane::Sky::Category> categories;
        // The features are read back from the work folder only to count them for the printed line.
        std::ifstream in(base.string() + "_features.bin", std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Morvane::Sky::LocationConverter::LoadFeaturesBinary(bytes, features);
        std::printf("gen_atlas: %s %zu features\n", body.c_str(), features.size());
    }
    // Skipped rows are reported but don't make the run fail.
    if (skipped) std::printf("gen_atlas: %d rows skipped\n", skipped);
    if (failures) return 1;
    // The stamp is written only when no failure was counted, and the exit code also depends on the
    // stamp stream's state.
    std::ofstream stamp(argv[5]);
    stamp << "ok\n";
    return stamp ? 0 : 1;
}
