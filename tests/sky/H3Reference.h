/*
 * Runs h3-js scripts with node and turns their output into cells or points. Cells passes its
 * queries and results through files in a temporary folder, while HardPoints reads a pipe. Neither
 * throws when a script fails, so callers have to check how many results came back.
 */
#pragma once
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/TempDir.h"

namespace TestSupport {

// Runs the h3-js scripts installed into the build tree.
class H3Reference {
public:
    struct Query {
        bool radians; // lat/lng in radians (within an ulp for h3-js); else degrees
        double lat, lng;
        int res;
    };

    static std::string Node() { return NOCTILO_NODE; }
    static std::string Dir() { return NOCTILO_H3JS_DIR; }

    // One cell per query, as h3-js writes it (no leading zeros).
    static std::vector<std::string> Cells(const std::vector<Query>& queries) {
        TempDir dir;
        std::ofstream in(dir.Path() / "in.txt");
        // Seventeen significant digits bring a double back from text unchanged.
        in.precision(17);
        for (auto& q : queries) in << (q.radians ? "rad " : "deg ") << q.lat << ' ' << q.lng << ' ' << q.res << '\n';
        // Closing flushes the file, so the script finds all the queries in it.
        in.close();
        std::string cmd =
            Command("cells.js") + " " + (dir.Path() / "in.txt").string() + " " + (dir.Path() / "out.txt").string();
        if (std::system(cmd.c_str()) != 0) return {};
        return Lines(TempDir::Read(dir.Path() / "out.txt"));
    }

    static std::vector<std::pair<double, double>> HardPoints() {
        std::vector<std::pair<double, double>> out;
        FILE* p = popen(Command("points.js").c_str(), "r");
        if (!p) return out;
        std::string text;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
        pclose(p);
        for (auto& line : Lines(text)) {
            std::istringstream s(line);
            double a, b;
            // Lines that do not begin with two numbers are skipped.
            if (s >> a >> b) out.emplace_back(a, b);
        }
        return out;
    }

private:
    // The script is named relative to the install folder, so the shell has to change there first.
    static std::string Command(const std::string& script) { return "cd '" + Dir() + "' && '" + Node() + "' " + script; }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream s(text);
        for (std::string line; std::getline(s, line);)
            if (!line.empty()) out.push_back(line);
        return out;
    }
};

} // namespace TestSupport
