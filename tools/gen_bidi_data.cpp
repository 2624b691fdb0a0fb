// Writes the bidirectional class file "unicodesym.txt" and the bracket file
// "unicodebra.txt" from the Unicode Character Database.
// Usage: gen_bidi_data <ucd folder> <output folder>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Class codes in the order the text layer numbers them.
const std::map<std::string, int> kClasses = {{"L", 0},
                                             {"LRE", 1},
                                             {"LRO", 2},
                                             {"R", 3},
                                             {"AL", 4},
                                             {"RLE", 5},
                                             {"RLO", 6},
                                             {"PDF", 7},
                                             {"EN", 8},
                                             {"ES", 9},
                                             {"ET", 10},
                                             {"AN", 11},
                                             {"CS", 12},
                                             {"NSM", 13},
                                             {"BN", 14},
                                             {"B", 15},
                                             {"S", 16},
                                             {"WS", 17},
                                             {"ON", 18},
                                             {"LRI", 19},
                                             {"RLI", 20},
                                             {"FSI", 21},
                                             {"PDI", 22},
                                             {"Left_To_Right", 0},
                                             {"Right_To_Left", 3},
                                             {"Arabic_Letter", 4},
                                             {"European_Terminator", 10},
                                             {"Boundary_Neutral", 14},
                                             {"European_Number", 8},
                                             {"Other_Neutral", 18}};

// The carriage return is stripped at the end only, which lets files with Windows line ends give
// the same names.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Reads "0600..0605" as 0x600 to 0x605, and a lone "0028" as a range of one. Without the dots,
// substr(0, npos) takes the whole field. std::stoul throws when there are no hex digits or the
// number is too large, and that becomes false; `first` may have been set by then.
bool ParseRange(const std::string& field, uint32_t& first, uint32_t& last) {
    const std::string f = Trim(field);
    const size_t dots = f.find("..");
    try {
        first = static_cast<uint32_t>(std::stoul(f.substr(0, dots), nullptr, 16));
        last = dots == std::string::npos ? first : static_cast<uint32_t>(std::stoul(f.substr(dots + 2), nullptr, 16));
    } catch (...) {
        return false;
    }
    return true;
}

// Handles both the listed lines and the text after the "@missing" marker, since both read "range ;
// class", with an optional comment. A line without a semicolon is passed over as a success; false
// makes main stop with an error.
bool ApplyLine(const std::string& body, std::vector<int>& classes) {
    const size_t semi = body.find(';');
    if (semi == std::string::npos) return true;
    uint32_t first = 0;
    uint32_t last = 0;
    if (!ParseRange(body.substr(0, semi), first, last)) return false;
    // With no '#', the length comes out huge and substr cuts it at the end of the line.
    const std::string name = Trim(body.substr(semi + 1, body.find('#', semi) - semi - 1));
    const auto it = kClasses.find(name);
    // The table holds short and long names because listed lines use "L" where the defaults use
    // "Left_To_Right". A name in neither form stops the run, so the range can't silently keep its
    // default class.
    if (it == kClasses.end()) {
        std::cerr << "gen_bidi_data: unknown class " << name << "\n";
        return false;
    }
    // Clips ranges to the table: one that starts above 0xFFFF changes nothing, and one that
    // crosses the limit is filled up to it.
    for (uint32_t cp = first; cp <= last && cp < classes.size(); ++cp) classes[cp] = it->second;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gen_bidi_data <ucd folder> <output folder>\n";
        return 2;
    }
    const std::string ucd = argv[1];
    const std::string out = argv[2];

    // The text layer classifies UTF-16 code units, so only the basic plane is kept.
    std::vector<int> classes(0x10000, 0);
    std::ifstream derived(ucd + "/extracted/DerivedBidiClass.txt");
    if (!derived) {
        std::cerr << "gen_bidi_data: cannot read " << ucd << "/extracted/DerivedBidiClass.txt\n";
        return 1;
    }
    // The lines are kept in memory because they are gone through twice.
    std::vector<std::string> lines;
    for (std::string line; std::getline(derived, line);) lines.push_back(line);
    // Defaults for unlisted code points first, then the listed ones.
    for (const std::string& line : lines) {
        const std::string marker = "# @missing:";
        // Where default ranges overlap, the later line wins, so file order matters here.
        if (line.rfind(marker, 0) == 0 && !ApplyLine(line.substr(marker.size()), classes)) return 1;
    }
    for (const std::string& line : lines) {
        // The "@missing" lines begin with '#' too, so this pass skips them and can't apply a
        // default over a listed class.
        if (line.empty() || line[0] == '#') continue;
        if (!ApplyLine(line, classes)) return 1;
    }

    std::ofstream sym(out + "/unicodesym.txt", std::ios::binary | std::ios::trunc);
    // No class has the code -1, so code point 0 always starts a record.
    int previous = -1;
    size_t records = 0;
    for (uint32_t cp = 0; cp < classes.size(); ++cp) {
        // Only the start of each run of equal classes is written; the run lasts until the next
        // record's code point, or to 0xFFFF for the last one.
        if (classes[cp] == previous) continue;
        previous = classes[cp];
        // Four bytes of code point, lowest first, then the class: a run of class 3 starting at
        // 0x05BE becomes BE 05 00 00 03. Shifting keeps this layout the same on every host.
        const char record[5] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                                static_cast<char>((cp >> 16) & 0xFF), static_cast<char>((cp >> 24) & 0xFF),
                                static_cast<char>(previous)};
        sym.write(record, 5);
        ++records;
    }

    std::ifstream brackets(ucd + "/BidiBrackets.txt");
    if (!brackets) {
        std::cerr << "gen_bidi_data: cannot read " << ucd << "/BidiBrackets.txt\n";
        return 1;
    }
    std::ofstream bra(out + "/unicodebra.txt", std::ios::binary | std::ios::trunc);
    for (std::string line; std::getline(brackets, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Cuts off the comment first, so the third field holds only the type once trimmed.
        std::stringstream fields(line.substr(0, line.find('#')));
        std::string a, b, t;
        std::getline(fields, a, ';');
        std::getline(fields, b, ';');
        std::getline(fields, t, ';');
        uint32_t ch = 0, pair = 0, unused = 0;
        // Each of these fields holds a single code point, so the range end is of no interest and
        // goes to `unused`.
        if (!ParseRange(a, ch, unused) || !ParseRange(b, pair, unused)) return 1;
        // The bracket file holds single ASCII bytes.
        if (ch > 0x7F || pair > 0x7F) continue;
        const std::string type = Trim(t);
        // The line "0028; 0029; o" becomes the bytes 28 29 01: the bracket, its partner, and 1 for
        // opening. A closing bracket gets 2, any other type 0.
        const char record[3] = {static_cast<char>(ch), static_cast<char>(pair),
                                static_cast<char>(type == "o" ? 1 : (type == "c" ? 2 : 0))};
        bra.write(record, 3);
    }
    // A stream stays failed once an open or write goes wrong, so this one test covers the earlier
    // steps on both files.
    if (!sym || !bra) {
        std::cerr << "gen_bidi_data: write failed in " << out << "\n";
        return 1;
    }
    // Counts the runs written, not the lines read: neighbouring ranges of one class merge into a
    // single record.
    std::cout << "gen_bidi_data: " << records << " class ranges\n";
    return 0;
}
