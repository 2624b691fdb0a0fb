/*
 * Turns typed text into query words and ranks the stored items against them.
 * PrepareSearchWordArray normalises the text, joins catalogue prefixes to their numbers, splits at
 * blanks, glues dates, drops stop words and separates numbers from script text, in that order.
 * FindPriorityItems takes such words, scores the items of itemsForSearch_ through
 * RelevanceCalculator and returns the kept ones from best to worst. AddItem keeps that list in
 * descending order, which decides between equal scores. The special words are process-wide and
 * unguarded, so AddSpecialWord affects every engine.
 */
#include "common/Interface/Search/SearchEngine.h"
#include "common/Interface/Search/HieroglyphDetector.h"
#include "common/Interface/Search/NgramProcessor.h"
#include "common/Interface/Search/RelevanceCalculator.h"
#include "common/Interface/Search/StopWordsProvider.h"
#include "common/Localization/Localization.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace Morvane::Interface {

namespace {

// words holds the recognised prefixes in lower case; fixes maps an alternative form to the main
// form that replaces it. A word without a fix stands for itself.
struct SpecialWords {
    std::vector<std::u16string> words{u"hr",    u"hd",        u"hip",    u"tyc", u"norad id",
                                      u"norad", u"cospar id", u"cospar", u"ngc", u"m"};
    std::map<std::u16string, std::u16string> fixes{{u"norad", u"norad id"}, {u"cospar", u"cospar id"}};
};

SpecialWords& Special() {
    static SpecialWords special;
    return special;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool IsDecimalDigit(char16_t c) { return u_charType(c) == U_DECIMAL_DIGIT_NUMBER; }
// Wider than IsDecimalDigit: signs such as "Ⅳ" and "½" count too.
bool IsNumberChar(char16_t c) { return (U_GET_GC_MASK(c) & U_GC_N_MASK) != 0; }

std::u16string FixOf(const std::u16string& word) {
    auto fix = Special().fixes.find(word);
    return fix == Special().fixes.end() ? word : fix->second;
}

// Lowers one code point at a time with ICU's locale-independent mapping, so "I" becomes "i" under
// a Turkish locale too. U16_NEXT moves i past one or two units, which is why the loop has no step
// of its own. An unpaired surrogate passes through unchanged.
std::u16string LowerInvariantImpl(const std::u16string& text) {
    std::u16string lower;
    lower.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] < 0x80) {
            const char16_t a = text[i++];
            lower.push_back(a >= u'A' && a <= u'Z' ? static_cast<char16_t>(a + 32) : a);
            continue;
        }
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        const UChar32 l = u_tolower(c);
        if (U_IS_BMP(l)) lower.push_back(static_cast<char16_t>(l));
        else {
            lower.push_back(static_cast<char16_t>(U16_LEAD(l)));
            lower.push_back(static_cast<char16_t>(U16_TRAIL(l)));
        }
    }
    return lower;
}

bool IsBlank(const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return u_isUWhiteSpace(c); });
}

// Value of a word of exactly `digits` decimal digits, or -1.
int NumberOf(const std::u16string& word, size_t digits) {
    if (word.size() != digits) return -1;
    int value = 0;
    for (char16_t c : word) {
        if (!IsDecimalDigit(c)) return -1;
        value = value * 10 + u_charDigitValue(c);
    }
    return value;
}

// Expects a month from 1 to 12, since it indexes the table; IsDay checks that first. February has
// 29 days in 2000 but 28 in 1900.
int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// "0000" is not a year, and neither is "969", which lacks a digit.
bool IsYear(const std::u16string& word) { return NumberOf(word, 4) > 0; }
bool IsMonth(const std::u16string& word) {
    const int month = NumberOf(word, 2);
    return month >= 1 && month <= 12;
}
bool IsDay(const std::u16string& word, const std::u16string& month, const std::u16string& year) {
    if (!IsMonth(month) || !IsYear(year)) return false;
    const int day = NumberOf(word, 2);
    return day >= 1 && day <= DaysInMonth(NumberOf(year, 4), NumberOf(month, 2));
}

// Joins count words into the first and erases the others, so indexes and sizes taken before the
// call no longer hold.
void Glue(std::vector<std::u16string>& words, size_t first, size_t count) {
    std::u16string glued = words[first];
    for (size_t k = 1; k < count; ++k) glued += u' ' + words[first + k];
    words[first] = glued;
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(first + 1),
                words.begin() + static_cast<std::ptrdiff_t>(first + count));
}

} // namespace

std::u16string SearchEngine::ToLowerInvariant(const std::u16string& text) { return LowerInvariantImpl(text); }

// Only letters and numbers survive, and a run of anything else acts as one blank: " NGC-224! "
// becomes "ngc 224".
std::u16string SearchEngine::PrepareString(const std::u16string& text) {
    if (text.empty()) return text;
    const std::u16string lower = SearchEngine::ToLowerInvariant(text);
    std::u16string out;
    out.reserve(lower.size());
    bool pendingBlank = false;
    for (size_t i = 0; i < lower.size();) {
        const size_t start = i;
        UChar32 c;
        U16_NEXT(lower.data(), i, lower.size(), c);
        if ((U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK)) == 0) {
            pendingBlank = true;
            continue;
        }
        // The blank is written only once another letter or number follows, so none leads or
        // trails.
        if (pendingBlank && !out.empty()) out.push_back(u' ');
        pendingBlank = false;
        out.append(lower, start, i - start);
    }
    return out;
}

// Empty text yields one empty word, not an empty list, and two adjacent blanks yield an empty word
// between them.
std::vector<std::u16string> SearchEngine::SplitAtBlanks(const std::u16string& text) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(u' ', start);
        parts.push_back(text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    return parts;
}

// Joins a known prefix and its number into one piece: "ngc 224" becomes "ngc224", and "norad
// 25544" becomes "norad id25544" through the fix. An empty query is a prefix of any word and
// returns at once.
std::u16string SearchEngine::SpecialWordSearch(const std::u16string& query) {
    const auto& words = Special().words;
    // Still typing a prefix such as "hi" or "norad": leave it alone.
    if (std::any_of(words.begin(), words.end(), [&](const std::u16string& w) { return StartsWith(w, query); }))
        return query;
    for (const std::u16string& word : words) {
        if (query.size() <= word.size() || !StartsWith(query, word)) continue;
        size_t digit = word.size();
        // The size check above guarantees that a unit exists at this index.
        if (query[digit] == u' ') ++digit;
        if (digit < query.size() && IsDecimalDigit(query[digit])) return FixOf(word) + query.substr(digit);
    }
    return query;
}

// Handles the first year only, with the month and day on either side: "1969 07 20" and "20 07
// 1969" each become one word. A day the month does not have stays apart, so "2023 02 29" becomes
// "2023 02" and "29".
void SearchEngine::FindAndGluingDates(std::vector<std::u16string>& words) {
    const size_t count = words.size();
    for (size_t i = 0; i < count; ++i) {
        if (!IsYear(words[i])) continue;
        if (i + 2 < count && IsMonth(words[i + 1]) && IsDay(words[i + 2], words[i + 1], words[i])) {
            Glue(words, i, 3);
        } else if (i >= 2 && IsMonth(words[i - 1]) && IsDay(words[i - 2], words[i - 1], words[i])) {
            Glue(words, i - 2, 3);
        } else if (i + 1 < count) {
            if (IsMonth(words[i + 1])) Glue(words, i, 2);
        } else if (i >= 1) {
            if (IsMonth(words[i - 1])) Glue(words, i - 1, 2);
        }
        // Glue may have shortened the list, which makes count stale, so the loop must not go on.
        return;
    }
}

const std::unordered_set<std::u16string>& SearchEngine::StopWords() {
    return StopWordsProvider::Get(Localization::activeLanguage());
}

// A lone stop word stays searchable. A longer query made only of stop words ends up empty, which
// Score answers with not-a-number.
void SearchEngine::RemoveStopWords(std::vector<std::u16string>& words) {
    if (words.size() < 2) return;
    const auto& stopWords = StopWords();
    // Runs backwards so that erasing does not shift the words still to be checked.
    for (size_t i = words.size(); i-- > 0;)
        if (stopWords.count(words[i])) words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
}

// In Chinese, "第12号34" becomes 号, 第, 12, 34: the script pieces come in reverse order, and the
// numbers of all words are gathered at the end. A word without both kinds passes through
// unchanged, glued dates of plain digits included.
void SearchEngine::ProcessNumbersInHieroglyphicString(std::vector<std::u16string>& words) {
    const HieroglyphDetector::CharTest isScript =
        HieroglyphDetector::GetLangValidationFunc(Localization::activeLanguage());
    if (!isScript) return;
    std::vector<std::u16string> result;
    std::vector<std::u16string> numbers;
    for (const std::u16string& word : words) {
        if (!std::any_of(word.begin(), word.end(), isScript) || !std::any_of(word.begin(), word.end(), IsNumberChar)) {
            result.push_back(word);
            continue;
        }
        std::u16string rest = word;
        // rest keeps the length of word, so the same index blanks a digit there and reads it here.
        for (size_t i = 0; i < word.size();) {
            if (!IsNumberChar(word[i])) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < word.size() && IsNumberChar(word[end])) rest[end++] = u' ';
            numbers.push_back(word.substr(i, end - i));
            i = end;
        }
        std::u16string single;
        // Drops every second blank of a run, so four become two; the empty pieces this leaves are
        // skipped after the split.
        for (size_t i = 0; i < rest.size(); ++i) {
            single.push_back(rest[i]);
            if (rest[i] == u' ' && i + 1 < rest.size() && rest[i + 1] == u' ') ++i;
        }
        const size_t first = single.find_first_not_of(u' ');
        const size_t last = single.find_last_not_of(u' ');
        rest = first == std::u16string::npos ? std::u16string() : single.substr(first, last - first + 1);
        if (rest.find(u' ') == std::u16string::npos) {
            result.push_back(rest);
            continue;
        }
        std::vector<std::u16string> pieces = SplitAtBlanks(rest);
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
            if (!piece->empty()) result.push_back(*piece);
    }
    result.insert(result.end(), numbers.begin(), numbers.end());
    words = std::move(result);
}

// Prefixes are joined before the split, because afterwards "ngc" and "224" would be separate
// words. Dates are glued before the stop words go, so that removing one cannot bring together a
// year and a month typed apart.
std::vector<std::u16string> SearchEngine::PrepareSearchWordArray(const std::u16string& text) {
    const std::u16string query = SpecialWordSearch(PrepareString(text));
    std::vector<std::u16string> words = SplitAtBlanks(query);
    FindAndGluingDates(words);
    RemoveStopWords(words);
    ProcessNumbersInHieroglyphicString(words);
    return words;
}

// Returns the first text that starts with the word, compared unit by unit, so both sides need the
// same preparation. An empty word matches the first text.
SearchTextPtr SearchEngine::IsRelevant(const SearchItem& item, const std::u16string& word) {
    for (const SearchTextPtr& text : item.searchTexts())
        if (StartsWith(text->text, word)) return text;
    return nullptr;
}

// Each word must match some text, or the result is null. Among the matches the highest
// orderedPriority wins, and the earlier word wins a tie; an empty list gives null.
SearchTextPtr SearchEngine::IsRelevant(const SearchItem& item, const std::vector<std::u16string>& words) {
    SearchTextPtr best;
    for (const std::u16string& word : words) {
        SearchTextPtr found = IsRelevant(item, word);
        if (!found) return nullptr;
        if (!best || found->orderedPriority > best->orderedPriority) best = found;
    }
    return best;
}

// Registering "messier" with the alternative "m" makes "m 31" come out of SpecialWordSearch as
// "messier31". Words are stored in lower case because queries are lowered before the lookup.
// Registering an alternative again redirects it to the newer main word.
void SearchEngine::AddSpecialWord(const std::u16string& word, const std::vector<std::u16string>& alternatives) {
    if (word.empty() || IsBlank(word)) return;
    auto& special = Special();
    const std::u16string lower = SearchEngine::ToLowerInvariant(word);
    const auto addMissing = [&](const std::u16string& w) {
        if (std::find(special.words.begin(), special.words.end(), w) == special.words.end()) special.words.push_back(w);
    };
    addMissing(lower);
    for (const std::u16string& alternative : alternatives) {
        if (alternative.empty() || IsBlank(alternative)) continue;
        const std::u16string lowerAlternative = SearchEngine::ToLowerInvariant(alternative);
        addMissing(lowerAlternative);
        if (lowerAlternative != lower) special.fixes[lowerAlternative] = lower;
    }
}

// Accepts only a single word that ends in a digit: "m31" gives "m". The longest matching prefix
// wins, and its main form is returned.
std::optional<std::u16string> SearchEngine::TryFindSpecialWord(const std::vector<std::u16string>& words) {
    if (words.size() != 1) return std::nullopt;
    const std::u16string& query = words[0];
    if (query.size() < 2 || !IsDecimalDigit(query.back())) return std::nullopt;
    const std::u16string* longest = nullptr;
    for (const std::u16string& word : Special().words)
        if (StartsWith(query, word) && (!longest || word.size() > longest->size())) longest = &word;
    if (!longest) return std::nullopt;
    return FixOf(*longest);
}

// Rebuilds its three outputs from scratch. Both maps are keyed by raw item address, so they do not
// keep the items alive.
SearchItemList SearchEngine::FindPriorityItems(const std::vector<std::u16string>& words, SearchItemList& result,
                                               FoundedTextMap& foundedText,
                                               std::map<const SearchItem*, float>& scoresDict) {
    scoresDict.clear();
    result.clear();
    foundedText.clear();
    // Must come before the scoring, since Score reads a threshold and slope that otherwise stay
    // with the language set last.
    RelevanceCalculator::SetCurrentLanguage(Localization::activeLanguage());
    const RelevanceCalculator::NgramsByWord ngramsByWord = NgramProcessor::GetNgrams(words);
    const std::optional<std::u16string> special = TryFindSpecialWord(words);

    struct Ranked {
        SearchItemPtr item;
        float score;
    };
    std::vector<Ranked> kept;
    for (const SearchItemPtr& item : itemsForSearch_) {
        // "m31" must not rank every item that merely has a text starting with "m".
        if (special && !IsRelevant(*item, words[0]) && IsRelevant(*item, *special)) continue;
        SearchTextPtr text;
        const float score = RelevanceCalculator::Score(*item, words, ngramsByWord, text);
        if (score <= MinScore) continue; // false for not-a-number, which is kept
        foundedText[item.get()] = text;
        kept.push_back({item, score});
    }
    // Not-a-number sorts as the lowest score, so the order stays strict and weak.
    const auto key = [](float s) { return std::isnan(s) ? -std::numeric_limits<float>::infinity() : s; };
    // A stable sort leaves items of equal score in the order of itemsForSearch_.
    std::stable_sort(kept.begin(), kept.end(),
                     [&](const Ranked& a, const Ranked& b) { return key(a.score) > key(b.score); });
    for (const Ranked& r : kept) {
        scoresDict[r.item.get()] = r.score;
        result.push_back(r.item);
    }
    return result;
}

void SearchEngine::AddItem(const SearchItemPtr& item) {
    if (!item) return;
    auto& list = itemsForSearch_;
    const size_t count = list.size();
    size_t index;
    if (count == 0 || list.front()->IsLowerThan(*item)) index = 0;
    else if (item->IsLowerThan(*list.back())) index = count;
    else {
        // Throughout the search list[lo] is not lower than the item and list[hi] is not higher, so
        // hi is a valid place to insert. This holds only while the list is sorted.
        size_t lo = 0;
        size_t hi = count - 1;
        while (hi - lo > 1) {
            const size_t mid = (lo + hi) / 2;
            if (list[mid]->IsLowerThan(*item)) hi = mid;
            else lo = mid;
        }
        index = hi;
    }
    // The same object already sits at its place, so a repeated add changes nothing.
    if ((index < count && list[index] == item) || (index + 1 < count && list[index + 1] == item)) return;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), item);
    // The set remembers items by address, so a failed insert reveals an older entry without
    // scanning the list for each new item.
    if (!itemsSet_.insert(item.get()).second) {
        // Added again after its priority or name changed: drop the old place.
        for (size_t i = 0; i < list.size(); ++i)
            if (i != index && list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    }
}

} // namespace Morvane::Interface
