#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Morvane {

// Bidirectional classes of UTF-16 code units, read from the range file
// "unicodesym.txt" (5-byte records: int32 LE range start, class code).
class BidiCharmap {
public:
    // Throws std::runtime_error when the file cannot be read.
    explicit BidiCharmap(const std::string& path);
    // From records already in memory (range starts ascending).
    BidiCharmap(std::vector<int> starts, std::vector<int8_t> classes);

    std::vector<int8_t> getCodes(const std::u16string& text) const;
    std::vector<int8_t> getCodes(const char16_t* chars, int start, int count) const;
    void convert(const char16_t* chars, int start, int8_t* codes, int codeStart, int count) const;
    int8_t getMappedChar(char16_t ch) const;

    void dumpChar(std::ostream& out, char16_t ch) const;
    void dumpInfo(std::ostream& out) const;
    static void dumpCodes(std::ostream& out, const std::vector<int8_t>& codes);

private:
    std::vector<int> newind;
    std::vector<int8_t> newmap;
};

} // namespace Morvane
