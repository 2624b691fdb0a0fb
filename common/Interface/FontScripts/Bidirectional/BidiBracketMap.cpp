/*
 * Tells which characters are brackets and gives both halves of a pair a common code, using a table
 * read from a file or filled through add. getBracketTypes and getBracketValues return arrays
 * parallel to the text, in the form Bidi takes as pairTypes and pairValues.
 */
#include "common/Interface/FontScripts/Bidirectional/BidiBracketMap.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/Interface/FontScripts/Bidirectional/BidiPBAReference.h"

namespace Morvane {

namespace {

char16_t AsciiByte(unsigned char b) { return b > 0x7F ? u'?' : static_cast<char16_t>(b); }

} // namespace

BidiBracketMap::BidiBracketMap(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Could not open " + path + ": " + std::strerror(errno));
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bound drops an incomplete last record: 7 bytes give two records.
    for (size_t at = 0; at + 3 <= bytes.size(); at += 3)
        add(AsciiByte(bytes[at]), AsciiByte(bytes[at + 1]), static_cast<int8_t>(bytes[at + 2]));
}

void BidiBracketMap::add(char16_t bracket, char16_t paired, int8_t type) {
    // Adding a bracket again replaces its earlier entry.
    pairs[bracket] = paired;
    types[bracket] = type;
}

int8_t BidiBracketMap::getBracketType(char16_t ch) const {
    const auto it = types.find(ch);
    return it == types.end() ? BidiPBAReference::n : it->second;
}

char16_t BidiBracketMap::getPairedBracket(char16_t ch) const {
    const auto it = pairs.find(ch);
    return it == pairs.end() ? ch : it->second;
}

std::vector<int8_t> BidiBracketMap::getBracketTypes(const std::u16string& text) const {
    std::vector<int8_t> result(text.size());
    for (size_t i = 0; i < text.size(); ++i) result[i] = getBracketType(text[i]);
    return result;
}

std::vector<int> BidiBracketMap::getBracketValues(const std::u16string& text) const {
    // Both members of a pair carry the opener's code.
    std::vector<int> result(text.size());
    // With '(' and ')' entered as opener and closer of each other, both yield 40; a character
    // without an entry yields its own code.
    for (size_t i = 0; i < text.size(); ++i)
        result[i] = getBracketType(text[i]) == BidiPBAReference::c ? getPairedBracket(text[i]) : text[i];
    return result;
}

} // namespace Morvane
