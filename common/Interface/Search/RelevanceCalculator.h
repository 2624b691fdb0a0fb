#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Interface/Search/SearchItem.h"

namespace Morvane::Interface {

// Fuzzy relevance of an item to query words: windowed edit-distance
// similarity against each search text (and its n-grams), bent by a curve and
// weighted by the text's kind. Coefficients follow the language set last.
// Main thread only (the coefficients are process-wide and unguarded).
class RelevanceCalculator {
public:
    using NgramsByWord = std::map<std::u16string, std::vector<std::u16string>>;

    static float Score(const SearchItem& item, const std::vector<std::u16string>& words,
                       const NgramsByWord& ngramsByWord, SearchTextPtr& foundText);
    static float WeightedScore(std::u16string_view requestWord, std::u16string_view keyword, int32_t keywordPriority);
    static float Measure(std::u16string_view request, std::u16string_view text, float minMeasure, float minSubRequest,
                         int extraSubLength);
    // 1 - distance / longer length; 1 when both are empty, 0 when one is.
    static float LevenshteinDistance(std::u16string_view a, std::u16string_view b);
    static float AdjustSimilarity(float measure, float slopeCoef);
    static float AdjustPriority(float priority);
    static void SetCurrentLanguage(const std::string& language);
    static float MinMeasure();
    static float SimilarityCoef();
    static void ResetForTests();
};

} // namespace Morvane::Interface
