#pragma once
#include <map>
#include <string>
#include <vector>

#include "common/Interface/Search/HieroglyphDetector.h"

namespace Morvane::Interface {

// Cuts Chinese and Japanese words into n-grams of 1 to 4 units, so that a
// query can match inside a word of a script without blanks.
class NgramProcessor {
public:
    static constexpr int MinNgrams = 1;
    static constexpr int MaxNgrams = 4;

    // nGrams becomes a new list, with the word's n-grams when the active language allows.
    static void TryAddNgrams(const std::u16string& word, std::vector<std::u16string>& nGrams);
    static bool CanAddNgrams(const std::u16string& text, const std::string& language,
                             HieroglyphDetector::CharTest& isValid);
    static std::vector<std::u16string> GetNgrams(const std::u16string& text, HieroglyphDetector::CharTest isValid);
    // The n-grams of each distinct word, for the active language.
    static std::map<std::u16string, std::vector<std::u16string>> GetNgrams(const std::vector<std::u16string>& words);
};

} // namespace Morvane::Interface
