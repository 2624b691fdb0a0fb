/*
 * Scores an item by comparing each query word with each search text and its n-grams. WeightedScore
 * is the unit of work: Measure finds the best window, AdjustSimilarity bends the result so that
 * weak matches count little, and AdjustPriority scales it by the text's priority. Score keeps the
 * best text per word and averages over the words. The threshold and slope live in one shared
 * state, read from the active language on first use; a later language change needs a call to
 * SetCurrentLanguage.
 */
#include "common/Interface/Search/RelevanceCalculator.h"
#include "common/Localization/Localization.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvane::Interface {

namespace {

struct Coefficients {
    std::string currentLanguage;
    std::optional<float> minMeasure;
    std::optional<float> similarityCoef;
};

Coefficients& State() {
    static Coefficients state;
    return state;
}

// Keeps a single row of the Levenshtein table; diagonal saves the value from the row above that
// row[j] is about to overwrite. "mars" against "mark" gives 1.
int EditDistance(std::u16string_view a, std::u16string_view b) {
    std::vector<int> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

void RelevanceCalculator::SetCurrentLanguage(const std::string& language) {
    Coefficients& state = State();
    state.currentLanguage = language;
    const bool hieroglyphic = language.starts_with("ja") || language.starts_with("zh");
    state.minMeasure = hieroglyphic ? 0.5f : 0.7f;
    state.similarityCoef = hieroglyphic ? 2.0f : 5.0f;
}

float RelevanceCalculator::MinMeasure() {
    if (!State().minMeasure) SetCurrentLanguage(Localization::activeLanguage());
    return *State().minMeasure;
}

float RelevanceCalculator::SimilarityCoef() {
    if (!State().similarityCoef) SetCurrentLanguage(Localization::activeLanguage());
    return *State().similarityCoef;
}

void RelevanceCalculator::ResetForTests() { State() = Coefficients{}; }

float RelevanceCalculator::LevenshteinDistance(std::u16string_view a, std::u16string_view b) {
    if (a.empty() || b.empty()) return a.empty() && b.empty() ? 1.0f : 0.0f;
    const float distance = static_cast<float>(EditDistance(a, b));
    return 1.0f - distance / static_cast<float>(std::max(a.size(), b.size()));
}

// Slides windows of w units over the text, from n + extraSubLength down to just above n *
// minSubRequest, against parts of p units of the request. The score multiplies the share of the
// request used, the window's length against the request, closeness to the text's start, and
// similarity. "mars" in "a mars" gives 1 * 1 * (4 - 2) / 4 * 1 = 0.5. minSubRequest must not be
// negative, or w would reach 0 and divide by zero.
float RelevanceCalculator::Measure(std::u16string_view request, std::u16string_view text, float minMeasure,
                                   float minSubRequest, int extraSubLength) {
    const int n = static_cast<int>(request.size());
    const int length = static_cast<int>(text.size());
    if (n == 0 || length == 0) return 0.0f;
    float best = 0.0f;
    for (int w = std::min(n + extraSubLength, length); static_cast<float>(w) > static_cast<float>(n) * minSubRequest;
         --w) {
        const int p = std::min(w, n);
        for (int i = 0; i <= n - p; ++i) {
            const std::u16string_view part = request.substr(static_cast<size_t>(i), static_cast<size_t>(p));
            // Windows are tried only where the part's first unit occurs, which spares many edit
            // distances.
            for (size_t c = text.find(request[static_cast<size_t>(i)]);
                 c != std::u16string_view::npos && static_cast<int>(c) <= length - w;
                 c = text.find(request[static_cast<size_t>(i)], c + 1)) {
                const float similarity = LevenshteinDistance(part, text.substr(c, static_cast<size_t>(w)));
                if (similarity <= minMeasure) continue;
                const float fw = static_cast<float>(w);
                const float candidate = (static_cast<float>(p) / static_cast<float>(n)) *
                                        std::min(fw / static_cast<float>(n), 1.0f) *
                                        std::max((fw - static_cast<float>(c)) / fw, 0.0f) * similarity;
                best = std::max(best, candidate);
                // No factor exceeds 1, so nothing later can beat this.
                if (best == 1.0f) return 1.0f;
            }
        }
    }
    return best;
}

// Maps 0 to 0 and 1 to 1 along a convex curve: 0.5 becomes about 0.08 at slope 5 and 0.27 at slope
// 2. A slope of 0 would divide by zero.
float RelevanceCalculator::AdjustSimilarity(float measure, float slopeCoef) {
    const float m = std::clamp(measure, 0.0f, 1.0f);
    return (std::exp(slopeCoef * m) - 1.0f) / (std::exp(slopeCoef) - 1.0f);
}

// Priority 1 weighs 1, priority 4 about 0.68, and large values approach 0.5, so a lower number
// counts more.
float RelevanceCalculator::AdjustPriority(float priority) {
    return 0.5f * std::exp(-5.0f * (priority - 1.0f) / 15.0f) + 0.5f;
}

float RelevanceCalculator::WeightedScore(std::u16string_view requestWord, std::u16string_view keyword,
                                         int32_t keywordPriority) {
    return AdjustSimilarity(Measure(requestWord, keyword, MinMeasure(), 0.7f, 3), SimilarityCoef()) *
           AdjustPriority(static_cast<float>(keywordPriority));
}

// A word that matches nothing adds 0 to the average, so words scoring 0.8 and 0 give 0.4.
// foundText is the text with the highest score for a single word, and stays null when nothing
// scores above 0.
float RelevanceCalculator::Score(const SearchItem& item, const std::vector<std::u16string>& words,
                                 const NgramsByWord& ngramsByWord, SearchTextPtr& foundText) {
    foundText = nullptr;
    float best = 0.0f;
    float total = 0.0f;
    static const std::vector<std::u16string> kNone;
    for (const std::u16string& word : words) {
        auto found = ngramsByWord.find(word);
        const std::vector<std::u16string>& requestGrams = found == ngramsByWord.end() ? kNone : found->second;
        float wordBest = 0.0f;
        for (const SearchTextPtr& text : item.searchTexts()) {
            const int32_t p = text->priority;
            const std::vector<std::u16string>& grams = text->nGrams;
            float gramSum = 0.0f;
            for (const std::u16string& gram : grams) {
                float requestSum = 0.0f;
                for (const std::u16string& requestGram : requestGrams)
                    requestSum += WeightedScore(requestGram, gram, p);
                // Sums over grams are averaged, so a text does not gain from merely having many;
                // the lower bound of 1 avoids dividing by zero.
                gramSum += WeightedScore(word, gram, p) +
                           requestSum / static_cast<float>(std::max<size_t>(requestGrams.size(), 1));
            }
            const float score =
                WeightedScore(word, text->text, p) + gramSum / static_cast<float>(std::max<size_t>(grams.size(), 1));
            if (score > wordBest) {
                if (score > best) {
                    best = score;
                    foundText = text;
                }
                wordBest = score;
            }
        }
        total += wordBest;
    }
    // No words at all (only stop words were typed) is 0/0: not a number, which the ranking keeps.
    if (words.empty()) return std::numeric_limits<float>::quiet_NaN();
    return total / static_cast<float>(words.size());
}

} // namespace Morvane::Interface
