#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Morvane {

// ASCII bracket pairs read from "unicodebra.txt" (3-byte records: bracket,
// paired bracket, type 0 none / 1 opening / 2 closing).
class BidiBracketMap {
public:
    // Throws std::runtime_error when the file cannot be read.
    explicit BidiBracketMap(const std::string& path);
    BidiBracketMap() = default;

    void add(char16_t bracket, char16_t paired, int8_t type);
    int8_t getBracketType(char16_t ch) const;
    char16_t getPairedBracket(char16_t ch) const;
    std::vector<int8_t> getBracketTypes(const std::u16string& text) const;
    std::vector<int> getBracketValues(const std::u16string& text) const;

private:
    std::map<char16_t, char16_t> pairs;
    std::map<char16_t, int8_t> types;
};

} // namespace Morvane
