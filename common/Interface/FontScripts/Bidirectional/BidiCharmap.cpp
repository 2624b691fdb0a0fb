/*
 * Maps UTF-16 code units to the class codes of Bidi through a table of ranges. newind holds the
 * start of each range and newmap the class at the same index; a range runs up to the next start.
 * The table comes from a file of 5-byte records or from the caller's vectors, getMappedChar
 * searches it, and the conversion and dump methods build on that lookup or on the table itself.
 */
#include "common/Interface/FontScripts/Bidirectional/BidiCharmap.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <stdexcept>

#include "common/Interface/FontScripts/Bidirectional/Bidi.h"

namespace Morvane {

BidiCharmap::BidiCharmap(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Could not open " + path + ": " + std::strerror(errno));
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Integer division drops an incomplete last record: 12 bytes give two.
    const size_t records = bytes.size() / 5;
    newind.reserve(records);
    newmap.reserve(records);
    for (size_t r = 0; r < records; ++r) {
        const unsigned char* p = bytes.data() + r * 5;
        // The start is stored low byte first; widening each byte to uint32_t keeps the shift by 24
        // out of signed arithmetic.
        const uint32_t start = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
        newind.push_back(static_cast<int32_t>(start));
        newmap.push_back(static_cast<int8_t>(p[4]));
    }
}

BidiCharmap::BidiCharmap(std::vector<int> starts, std::vector<int8_t> classes)
    : newind(std::move(starts)), newmap(std::move(classes)) {
    if (newind.size() != newmap.size()) throw std::invalid_argument("BidiCharmap: starts and classes differ in length");
}

// A binary search, so the starts must ascend. With starts 0, 65 and 91, code unit 70 makes
// upper_bound stop at 91, and the entry before it, index 1, supplies the class.
int8_t BidiCharmap::getMappedChar(char16_t ch) const {
    // The last range whose start is not above the code unit.
    const auto it = std::upper_bound(newind.begin(), newind.end(), static_cast<int>(ch));
    // Reached below the first start and also with an empty table, where begin equals end.
    if (it == newind.begin()) return Bidi::L;
    return newmap[static_cast<size_t>(it - newind.begin()) - 1];
}

void BidiCharmap::convert(const char16_t* chars, int start, int8_t* codes, int codeStart, int count) const {
    for (int i = 0; i < count; ++i) codes[codeStart + i] = getMappedChar(chars[start + i]);
}

std::vector<int8_t> BidiCharmap::getCodes(const char16_t* chars, int start, int count) const {
    std::vector<int8_t> codes(static_cast<size_t>(count));
    convert(chars, start, codes.data(), 0, count);
    return codes;
}

std::vector<int8_t> BidiCharmap::getCodes(const std::u16string& text) const {
    return getCodes(text.data(), 0, static_cast<int>(text.size()));
}

void BidiCharmap::dumpChar(std::ostream& out, char16_t ch) const {
    const int8_t code = getMappedChar(ch);
    // Classes are stored as given, so the range test guards the index into typenames.
    out << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << static_cast<int>(ch) << std::dec
        << ' ' << (code >= Bidi::TYPE_MIN && code <= Bidi::TYPE_MAX ? Bidi::typenames[code] : "?") << '\n';
}

void BidiCharmap::dumpInfo(std::ostream& out) const {
    out << newind.size() << " ranges\n";
    for (size_t i = 0; i < newind.size(); ++i) {
        const int8_t code = newmap[i];
        out << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << newind[i] << std::dec << ' '
            << (code >= Bidi::TYPE_MIN && code <= Bidi::TYPE_MAX ? Bidi::typenames[code] : "?") << '\n';
    }
}

void BidiCharmap::dumpCodes(std::ostream& out, const std::vector<int8_t>& codes) {
    for (size_t i = 0; i < codes.size(); ++i) {
        if (i > 0) out << ' ';
        const int8_t code = codes[i];
        out << (code >= Bidi::TYPE_MIN && code <= Bidi::TYPE_MAX ? Bidi::typenames[code] : "?");
    }
    out << '\n';
}

} // namespace Morvane
