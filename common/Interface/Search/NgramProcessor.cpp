/*
 * Builds the short script-only substrings that let a query match inside a word. TryAddNgrams
 * serves one text and asks CanAddNgrams first; the overload for a word list calls the cutter
 * directly. Both read the active language at the time of the call, so lists built earlier do not
 * follow a language change.
 */
#include "common/Interface/Search/NgramProcessor.h"
#include "common/Localization/Localization.h"

#include <algorithm>

namespace Morvane::Interface {

void NgramProcessor::TryAddNgrams(const std::u16string& word, std::vector<std::u16string>& nGrams) {
    nGrams.clear();
    HieroglyphDetector::CharTest isValid = nullptr;
    if (CanAddNgrams(word, Localization::activeLanguage(), isValid)) nGrams = GetNgrams(word, isValid);
}

bool NgramProcessor::CanAddNgrams(const std::u16string& text, const std::string& language,
                                  HieroglyphDetector::CharTest& isValid) {
    isValid = HieroglyphDetector::GetLangValidationFunc(language);
    if (text.find(u' ') != std::u16string::npos || !isValid) return false;
    // One script unit is enough here; GetNgrams later drops each gram that holds a foreign unit.
    return std::any_of(text.begin(), text.end(), isValid);
}

std::vector<std::u16string> NgramProcessor::GetNgrams(const std::u16string& text,
                                                      HieroglyphDetector::CharTest isValid) {
    std::vector<std::u16string> grams;
    if (!isValid) return grams;
    // The length stays below the word's own, so in Chinese "火星人" gives 火, 星, 人, 火星 and 星人 but not
    // itself, and a one-unit word gives none.
    for (size_t length = MinNgrams; length <= static_cast<size_t>(MaxNgrams) && length < text.size(); ++length)
        for (size_t start = 0; start + length <= text.size(); ++start) {
            const auto begin = text.begin() + static_cast<std::ptrdiff_t>(start);
            if (std::all_of(begin, begin + static_cast<std::ptrdiff_t>(length), isValid))
                grams.emplace_back(text.substr(start, length));
        }
    return grams;
}

std::map<std::u16string, std::vector<std::u16string>>
NgramProcessor::GetNgrams(const std::vector<std::u16string>& words) {
    std::map<std::u16string, std::vector<std::u16string>> byWord;
    const std::string language = Localization::activeLanguage();
    for (const std::u16string& word : words) {
        if (byWord.count(word)) continue;
        // A word without grams still gets an entry, with an empty list.
        byWord[word] = GetNgrams(word, HieroglyphDetector::GetLangValidationFunc(language));
    }
    return byWord;
}

} // namespace Morvane::Interface
