/*
 * Resolves an embedding level for each character of one paragraph and turns levels into display
 * order. The constructor checks the input, then runAlgorithm pairs isolates, sets explicit levels
 * with a status stack, cuts the text into isolating run sequences and settles each one through the
 * weak, bracket, neutral and implicit rules. A sequence works on its own copy of the types, and
 * applyLevelsAndTypes writes the outcome back into resultTypes and resultLevels. getLevels and
 * getReordering read that finished state without changing it, so one object can serve several line
 * layouts.
 */
#include "common/Interface/FontScripts/Bidirectional/Bidi.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Morvane {

// Indexed by the class codes in Bidi.h, so the order here must follow their values.
const std::array<const char*, 23> Bidi::typenames = {"L",  "LRE", "LRO", "R",   "AL",  "RLE", "RLO", "PDF",
                                                     "EN", "ES",  "ET",  "AN",  "CS",  "NSM", "BN",  "B",
                                                     "S",  "WS",  "ON",  "LRI", "RLI", "FSI", "PDI"};

namespace {

bool IsIsolateInitiator(int8_t t) { return t == Bidi::LRI || t == Bidi::RLI || t == Bidi::FSI; }

// Neutral and isolate classes for rules N1 and N2.
bool IsNeutralOrIsolate(int8_t t) {
    return t == Bidi::B || t == Bidi::S || t == Bidi::WS || t == Bidi::ON || IsIsolateInitiator(t) || t == Bidi::PDI;
}

// The directional status stack of rules X1 to X8.
class DirectionalStatusStack {
public:
    void push(int8_t level, int8_t overrideStatus, bool isolate) {
        levels[count] = level;
        overrides[count] = overrideStatus;
        isolates[count] = isolate;
        ++count;
    }
    void pop() { --count; }
    void empty() { count = 0; }
    int depth() const { return count; }
    // The last* readers need at least one entry. The base entry is pushed before the first read
    // and stays: PDF pops only at depth 2 or more, and PDI only down through an isolate entry
    // above the base.
    int8_t lastLevel() const { return levels[count - 1]; }
    int8_t lastOverride() const { return overrides[count - 1]; }
    bool lastIsolate() const { return isolates[count - 1]; }

private:
    // Levels on the stack strictly increase from a base of 0 or 1 up to MAX_DEPTH, which makes at
    // most 126 entries, so push needs no bounds check.
    std::array<int8_t, Bidi::MAX_DEPTH + 2> levels{};
    std::array<int8_t, Bidi::MAX_DEPTH + 2> overrides{};
    std::array<bool, Bidi::MAX_DEPTH + 2> isolates{};
    int count = 0;
};

} // namespace

// Passes the sentinel level, which makes runAlgorithm derive the paragraph level from the text.
Bidi::Bidi(const std::vector<int8_t>& types, const std::vector<int8_t>& pairTypes_, const std::vector<int>& pairValues_)
    : Bidi(types, pairTypes_, pairValues_, implicitEmbeddingLevel) {}

Bidi::Bidi(const std::vector<int8_t>& types, const std::vector<int8_t>& pairTypes_, const std::vector<int>& pairValues_,
           int8_t level)
    : initialTypes(types), paragraphEmbeddingLevel(level), pairTypes(pairTypes_), pairValues(pairValues_) {
    // Has to come first: the later steps index by class code and by text position without checking
    // again.
    validateInput(level);
    runAlgorithm();
}

Bidi Bidi::analyzeInput(const std::vector<int8_t>& types, const std::vector<int8_t>& pairTypes_,
                        const std::vector<int>& pairValues_, int8_t level) {
    return Bidi(types, pairTypes_, pairValues_, level);
}

void Bidi::validateInput(int8_t level) const {
    for (size_t i = 0; i < initialTypes.size(); ++i) {
        const int8_t t = initialTypes[i];
        if (t < TYPE_MIN || t > TYPE_MAX)
            throw std::invalid_argument("illegal type value at " + std::to_string(i) + ": " + std::to_string(t));
        // A B is accepted at the last index only, so one object covers exactly one paragraph.
        if (t == B && i + 1 < initialTypes.size())
            throw std::invalid_argument("B type before end of paragraph at index: " + std::to_string(i));
    }
    for (size_t i = 0; i < pairTypes.size(); ++i) {
        if (pairTypes[i] < BidiPBAReference::n || pairTypes[i] > BidiPBAReference::c)
            throw std::invalid_argument("illegal pairType value at " + std::to_string(i) + ": " +
                                        std::to_string(pairTypes[i]));
    }
    if (pairTypes.size() != pairValues.size())
        throw std::invalid_argument("pairTypes is different length from pairValues");
    // The bracket arrays describe the same text as the classes.
    if (pairTypes.size() != initialTypes.size())
        throw std::invalid_argument("pairTypes is different length from types");
    if (level != implicitEmbeddingLevel && level != 0 && level != 1)
        throw std::invalid_argument("illegal paragraph embedding level: " + std::to_string(level));
}

// Embedding codes, isolate codes and BN count as well, so they do not interrupt a stretch of
// trailing spaces: in WS PDF WS at the end of a line, all three take the paragraph level.
bool Bidi::isWhitespace(int8_t type) {
    switch (type) {
    case LRE:
    case RLE:
    case LRO:
    case RLO:
    case PDF:
    case LRI:
    case RLI:
    case FSI:
    case PDI:
    case BN:
    case WS: return true;
    default: return false;
    }
}

// Isolate initiators and PDI are not in this set: they stay in the level runs and are resolved as
// neutrals.
bool Bidi::isRemovedByX9(int index) const {
    const int8_t t = initialTypes[index];
    return t == LRE || t == RLE || t == LRO || t == RLO || t == PDF || t == BN;
}

void Bidi::runAlgorithm() {
    textLength = static_cast<int>(initialTypes.size());
    resultTypes = initialTypes;
    // Must precede both the paragraph level and the explicit levels, since each of them skips or
    // bounds isolates through matchingPDI.
    determineMatchingIsolates();
    if (paragraphEmbeddingLevel == implicitEmbeddingLevel)
        paragraphEmbeddingLevel = determineParagraphEmbeddingLevel(0, textLength);
    resultLevels.assign(textLength, paragraphEmbeddingLevel);
    determineExplicitEmbeddingLevels();
    // The range expression is evaluated once, so all sequences are cut, and their sos and eos
    // fixed, from the explicit levels before applyLevelsAndTypes raises any of them. Building each
    // sequence inside the loop would let an earlier one's new levels shift a later one's borders.
    for (IsolatingRunSequence& seq : determineIsolatingRunSequences()) {
        resolveWeakTypes(seq);
        resolvePairedBrackets(seq);
        resolveNeutralTypes(seq);
        resolveImplicitLevels(seq);
        applyLevelsAndTypes(seq);
    }
    assignLevelsToCharactersRemovedByX9();
}

// Scans forward from each initiator, counting nested ones. For RLI LRI PDI PDI, index 0 matches 3
// and index 1 matches 2.
void Bidi::determineMatchingIsolates() {
    matchingPDI.assign(textLength, -1);
    matchingIsolateInitiator.assign(textLength, -1);
    for (int i = 0; i < textLength; ++i) {
        if (!IsIsolateInitiator(initialTypes[i])) continue;
        int depth = 1;
        for (int j = i + 1; j < textLength; ++j) {
            const int8_t t = initialTypes[j];
            if (IsIsolateInitiator(t)) {
                ++depth;
            } else if (t == PDI) {
                if (--depth == 0) {
                    matchingPDI[i] = j;
                    matchingIsolateInitiator[j] = i;
                    break;
                }
            } else if (t == B) {
                break;
            }
        }
        // An unmatched initiator gets textLength, which callers use directly as the end of the
        // isolate; -1 remains only for characters that are not initiators.
        if (matchingPDI[i] < 0) matchingPDI[i] = textLength;
    }
}

// The first L, R or AL in [start, end) outside nested isolates decides; without one the answer is
// 0. Also called for the content of an FSI, whose types are still unchanged then because overrides
// are applied from left to right.
int8_t Bidi::determineParagraphEmbeddingLevel(int start, int end) const {
    for (int i = start; i < end; ++i) {
        const int8_t t = resultTypes[i];
        if (t == L) return 0;
        if (t == R || t == AL) return 1;
        // The loop increment then steps past the PDI; an unmatched initiator moves i to textLength
        // and ends the search.
        if (IsIsolateInitiator(t)) i = matchingPDI[i]; // skip to the matching PDI (or the end)
    }
    return 0;
}

// Rules X1 to X8 in one pass. Initiators beyond the depth limit are counted instead of pushed, so
// that their PDF or PDI can be told apart from one that closes a real stack entry.
void Bidi::determineExplicitEmbeddingLevels() {
    DirectionalStatusStack stack;
    stack.push(paragraphEmbeddingLevel, ON, false);
    int overflowIsolateCount = 0;
    int overflowEmbeddingCount = 0;
    int validIsolateCount = 0;

    for (int i = 0; i < textLength; ++i) {
        const int8_t t = resultTypes[i];
        switch (t) {
        case RLI:
        case LRI:
        case FSI:
        case RLE:
        case LRE:
        case RLO:
        case LRO: {
            const bool isIsolate = IsIsolateInitiator(t);
            bool isRtl = t == RLE || t == RLO || t == RLI;
            // An FSI takes its direction from its own content, up to but excluding its PDI.
            if (t == FSI) isRtl = determineParagraphEmbeddingLevel(i + 1, matchingPDI[i]) == 1;
            if (isIsolate) {
                // The initiator itself belongs to the surrounding text, so it takes the outer
                // level and override before the new entry is pushed.
                resultLevels[i] = stack.lastLevel();
                if (stack.lastOverride() != ON) resultTypes[i] = stack.lastOverride();
            }
            const int last = stack.lastLevel();
            // Next higher odd level for right-to-left, next higher even level for left-to-right.
            // From level 1 these are 3 and 2; from level 0 they are 1 and 2.
            const int newLevel = isRtl ? ((last + 1) | 1) : ((last + 2) & ~1);
            // After one overflow, further initiators count as overflow even if their level would
            // fit: at level 124 an LRE needs 126 and fails, and an RLE inside it is refused
            // although 125 is allowed. This keeps the nesting of terminators right.
            if (newLevel <= MAX_DEPTH && overflowIsolateCount == 0 && overflowEmbeddingCount == 0) {
                if (isIsolate) ++validIsolateCount;
                const int8_t overrideStatus = t == LRO ? L : (t == RLO ? R : ON);
                stack.push(static_cast<int8_t>(newLevel), overrideStatus, isIsolate);
                if (!isIsolate) resultLevels[i] = static_cast<int8_t>(newLevel);
            } else if (isIsolate) {
                ++overflowIsolateCount;
            } else if (overflowIsolateCount == 0) {
                // Embeddings inside an overflow isolate are not counted, because the PDI of that
                // isolate ends them all.
                ++overflowEmbeddingCount;
            }
            break;
        }
        case PDI:
            if (overflowIsolateCount > 0) {
                --overflowIsolateCount;
            } else if (validIsolateCount > 0) {
                // Closing an isolate also closes the embeddings left open inside it, both counted
                // and pushed. The positive validIsolateCount guarantees that the loop finds an
                // isolate entry to stop at.
                overflowEmbeddingCount = 0;
                while (!stack.lastIsolate()) stack.pop();
                stack.pop();
                --validIsolateCount;
            }
            // Read after the pop, so a matched PDI gets the same level as its initiator.
            resultLevels[i] = stack.lastLevel();
            if (stack.lastOverride() != ON) resultTypes[i] = stack.lastOverride();
            break;
        case PDF:
            resultLevels[i] = stack.lastLevel();
            // Left empty on purpose of the counts: inside an overflow isolate no embedding was
            // recorded, so a PDF there has nothing to close.
            if (overflowIsolateCount > 0) {
            } else if (overflowEmbeddingCount > 0) {
                --overflowEmbeddingCount;
            } else if (!stack.lastIsolate() && stack.depth() >= 2) {
                stack.pop();
            }
            break;
        case B:
            // Only at the end of the paragraph: the stack starts afresh.
            resultLevels[i] = paragraphEmbeddingLevel;
            stack.empty();
            stack.push(paragraphEmbeddingLevel, ON, false);
            overflowIsolateCount = 0;
            overflowEmbeddingCount = 0;
            validIsolateCount = 0;
            break;
        case BN: resultLevels[i] = stack.lastLevel(); break;
        default:
            resultLevels[i] = stack.lastLevel();
            if (stack.lastOverride() != ON) resultTypes[i] = stack.lastOverride();
            break;
        }
    }
}

// Groups neighbouring characters of equal level, passing over removed ones so that they neither
// join nor split a run. Levels 0 0 1 1 0 give {0,1}, {2,3} and {4}.
std::vector<std::vector<int>> Bidi::determineLevelRuns() const {
    std::vector<std::vector<int>> runs;
    std::vector<int> current;
    int currentLevel = -1;
    for (int i = 0; i < textLength; ++i) {
        if (isRemovedByX9(i)) continue;
        if (resultLevels[i] != currentLevel) {
            if (!current.empty()) runs.push_back(std::move(current));
            // A moved-from vector has an unspecified content, so it is cleared before reuse.
            current.clear();
            currentLevel = resultLevels[i];
        }
        current.push_back(i);
    }
    if (!current.empty()) runs.push_back(std::move(current));
    return runs;
}

// Joins level runs that are separated only by an isolate. For L RLI R PDI L with levels 0 0 1 0 0,
// the runs {0,1}, {2}, {3,4} become the sequences {0,1,3,4} and {2}.
std::vector<Bidi::IsolatingRunSequence> Bidi::determineIsolatingRunSequences() const {
    const std::vector<std::vector<int>> runs = determineLevelRuns();
    std::vector<int> runForCharacter(textLength, -1);
    for (size_t r = 0; r < runs.size(); ++r)
        for (int i : runs[r]) runForCharacter[i] = static_cast<int>(r);

    std::vector<IsolatingRunSequence> sequences;
    for (const std::vector<int>& run : runs) {
        const int first = run.front();
        // The initial classes are tested, since an override may have replaced the PDI or the
        // initiator in resultTypes.
        if (initialTypes[first] == PDI && matchingIsolateInitiator[first] >= 0)
            continue; // continues the sequence of its initiator
        std::vector<int> indexes;
        const std::vector<int>* current = &run;
        while (true) {
            indexes.insert(indexes.end(), current->begin(), current->end());
            const int last = current->back();
            if (!IsIsolateInitiator(initialTypes[last]) || matchingPDI[last] >= textLength) break;
            // The lookup cannot yield -1, because a PDI is never removed by X9 and so belongs to a
            // run.
            current = &runs[runForCharacter[matchingPDI[last]]];
        }
        sequences.push_back(makeSequence(std::move(indexes)));
    }
    return sequences;
}

Bidi::IsolatingRunSequence Bidi::makeSequence(std::vector<int> indexes) const {
    IsolatingRunSequence seq;
    seq.indexes = std::move(indexes);
    seq.length = static_cast<int>(seq.indexes.size());
    seq.types.resize(seq.length);
    for (int i = 0; i < seq.length; ++i) seq.types[i] = resultTypes[seq.indexes[i]];
    seq.level = resultLevels[seq.indexes.front()];

    int prevChar = seq.indexes.front() - 1;
    while (prevChar >= 0 && isRemovedByX9(prevChar)) --prevChar;
    const int prevLevel = prevChar >= 0 ? resultLevels[prevChar] : paragraphEmbeddingLevel;
    // The border takes the direction of the higher of the two levels: a level 0 sequence after
    // level 1 text starts with R, and so does a level 1 sequence after level 0 text.
    seq.sos = typeForLevel(std::max<int>(prevLevel, seq.level));

    const int lastChar = seq.indexes.back();
    int succLevel = paragraphEmbeddingLevel;
    // An initiator that ends a sequence has no matching PDI, so the end border is compared with
    // the paragraph level and not with the isolate's content.
    if (!IsIsolateInitiator(initialTypes[lastChar])) {
        int nextChar = lastChar + 1;
        while (nextChar < textLength && isRemovedByX9(nextChar)) ++nextChar;
        if (nextChar < textLength) succLevel = resultLevels[nextChar];
    }
    seq.eos = typeForLevel(std::max<int>(succLevel, seq.level));
    return seq;
}

// Rules W1 to W7, each a full pass, because a later rule relies on what the earlier ones changed.
// Neighbours are neighbours in the sequence, so an initiator is followed directly by its PDI even
// if text lies between them.
void Bidi::resolveWeakTypes(IsolatingRunSequence& seq) const {
    assertOnly(seq, {L, R, AL, EN, ES, ET, AN, CS, B, S, WS, ON, NSM, LRI, RLI, FSI, PDI});
    std::vector<int8_t>& types = seq.types;
    const int n = seq.length;

    // W1
    for (int i = 0; i < n; ++i) {
        if (types[i] != NSM) continue;
        // Working left to right lets a series of marks inherit one type: R NSM NSM becomes R R R.
        if (i == 0) types[i] = seq.sos;
        else if (IsIsolateInitiator(types[i - 1]) || types[i - 1] == PDI) types[i] = ON;
        else types[i] = types[i - 1];
    }
    // W2
    for (int i = 0; i < n; ++i) {
        if (types[i] != EN) continue;
        // Index -1 stands for sos, which is L or R, so the search always ends on a strong type. It
        // must run before W3 turns AL into R: AL EN gives AL AN, while R EN stays as it is.
        for (int j = i - 1; j >= -1; --j) {
            const int8_t t = j >= 0 ? types[j] : seq.sos;
            if (t == L || t == R || t == AL) {
                if (t == AL) types[i] = AN;
                break;
            }
        }
    }
    // W3
    for (int i = 0; i < n; ++i)
        if (types[i] == AL) types[i] = R;
    // W4
    for (int i = 1; i < n - 1; ++i) {
        // Only a single separator between two equal number types changes: EN CS EN becomes EN EN
        // EN, but EN CS CS EN is left for W6. ES never joins two AN.
        if (types[i] == ES || types[i] == CS) {
            const int8_t prev = types[i - 1];
            const int8_t succ = types[i + 1];
            if (prev == EN && succ == EN) types[i] = EN;
            else if (types[i] == CS && prev == AN && succ == AN) types[i] = AN;
        }
    }
    // W5
    for (int i = 0; i < n; ++i) {
        if (types[i] != ET) continue;
        int end = i;
        while (end < n && types[end] == ET) ++end;
        const int8_t before = i == 0 ? seq.sos : types[i - 1];
        const int8_t after = end == n ? seq.eos : types[end];
        // One EN on either side converts the whole stretch: ET ET EN becomes EN EN EN. At the
        // sequence borders sos and eos are L or R and convert nothing.
        if (before == EN || after == EN) std::fill(types.begin() + i, types.begin() + end, EN);
        i = end - 1;
    }
    // W6
    for (int i = 0; i < n; ++i)
        if (types[i] == ES || types[i] == ET || types[i] == CS) types[i] = ON;
    // W7
    for (int i = 0; i < n; ++i) {
        // AL is gone after W3, so L and R are the only strong types to look for. L WS EN becomes L
        // WS L, whereas R WS EN keeps its EN.
        if (types[i] != EN) continue;
        int8_t prevStrong = seq.sos;
        for (int j = i - 1; j >= 0; --j) {
            if (types[j] == L || types[j] == R) {
                prevStrong = types[j];
                break;
            }
        }
        if (prevStrong == L) types[i] = L;
    }
}

void Bidi::resolvePairedBrackets(IsolatingRunSequence& seq) {
    // Rule N0, which has to run before the neutral rules absorb the brackets. The pair arrays
    // cover the whole paragraph, while seq.types is indexed by sequence position; seq.indexes
    // links the two.
    pba.resolvePairedBrackets(seq.indexes, seq.types, pairTypes, pairValues, seq.sos, seq.level);
}

void Bidi::resolveNeutralTypes(IsolatingRunSequence& seq) const {
    assertOnly(seq, {L, R, EN, AN, B, S, WS, ON, RLI, LRI, FSI, PDI});
    std::vector<int8_t>& types = seq.types;
    const int n = seq.length;
    const auto strongOf = [](int8_t t) { return t == L ? L : R; }; // EN and AN count as R
    for (int i = 0; i < n; ++i) {
        if (!IsNeutralOrIsolate(types[i])) continue;
        int end = i;
        while (end < n && IsNeutralOrIsolate(types[end])) ++end;
        const int8_t leading = i == 0 ? seq.sos : strongOf(types[i - 1]);
        const int8_t trailing = end == n ? seq.eos : strongOf(types[end]);
        // Rules N1 and N2: equal sides pass on their direction, otherwise the sequence level
        // decides. R WS EN gives R for the space; L WS R at level 0 gives L.
        const int8_t resolved = leading == trailing ? leading : typeForLevel(seq.level);
        std::fill(types.begin() + i, types.begin() + end, resolved);
        i = end - 1;
    }
}

// Rules I1 and I2. At level 0, L stays at 0, R goes to 1 and EN or AN to 2; at level 1, R stays at
// 1 and the others go to 2.
void Bidi::resolveImplicitLevels(IsolatingRunSequence& seq) const {
    assertOnly(seq, {L, R, EN, AN});
    seq.resolvedLevels.assign(seq.length, seq.level);
    for (int i = 0; i < seq.length; ++i) {
        const int8_t t = seq.types[i];
        if ((seq.level & 1) == 0) {
            if (t == R) seq.resolvedLevels[i] = static_cast<int8_t>(seq.level + 1);
            else if (t == AN || t == EN) seq.resolvedLevels[i] = static_cast<int8_t>(seq.level + 2);
        } else if (t == L || t == EN || t == AN) {
            seq.resolvedLevels[i] = static_cast<int8_t>(seq.level + 1);
        }
    }
}

void Bidi::applyLevelsAndTypes(const IsolatingRunSequence& seq) {
    for (int i = 0; i < seq.length; ++i) {
        resultTypes[seq.indexes[i]] = seq.types[i];
        resultLevels[seq.indexes[i]] = seq.resolvedLevels[i];
    }
}

// Removed characters were in no sequence, so each takes the level before it, and left-to-right
// order carries that level through several in a row. They then do not break up a run when levels
// are reordered.
void Bidi::assignLevelsToCharactersRemovedByX9() {
    for (int i = 0; i < textLength; ++i) {
        if (!isRemovedByX9(i)) continue;
        resultTypes[i] = initialTypes[i];
        resultLevels[i] = i == 0 ? paragraphEmbeddingLevel : resultLevels[i - 1];
    }
}

// A hit means an earlier rule left a type that should be gone, hence logic_error and not the
// invalid_argument used for bad input.
void Bidi::assertOnly(const IsolatingRunSequence& seq, std::initializer_list<int8_t> allowed) const {
    for (int i = 0; i < seq.length; ++i) {
        if (std::find(allowed.begin(), allowed.end(), seq.types[i]) == allowed.end())
            throw std::logic_error("invalid bidi code " + std::string(typenames[seq.types[i]]) +
                                   " present in assertOnly at position " + std::to_string(seq.indexes[i]));
    }
}

// Each line break is the exclusive end of a line; they must rise strictly and finish at
// textLength. Ten characters in two lines could be {4, 10}; an empty list is valid only for empty
// text.
std::vector<int8_t> Bidi::getLevels(const std::vector<int>& linebreaks) const {
    int prev = 0;
    for (size_t i = 0; i < linebreaks.size(); ++i) {
        if (linebreaks[i] <= prev)
            throw std::invalid_argument("bad linebreak: " + std::to_string(linebreaks[i]) +
                                        " at index: " + std::to_string(i));
        prev = linebreaks[i];
    }
    if (linebreaks.empty() ? textLength != 0 : prev != textLength)
        throw std::invalid_argument("last linebreak must be at " + std::to_string(textLength));

    std::vector<int8_t> result = resultLevels;
    // L1: separators, and whitespace before them, take the paragraph level.
    for (int i = 0; i < textLength; ++i) {
        // The initial class is needed here, because the neutral rules have already turned spaces
        // and separators into L or R.
        const int8_t t = initialTypes[i];
        if (t == B || t == S) {
            result[i] = paragraphEmbeddingLevel;
            for (int j = i - 1; j >= 0 && isWhitespace(initialTypes[j]); --j) result[j] = paragraphEmbeddingLevel;
        }
    }
    // ... and so does whitespace at the end of every line.
    int start = 0;
    for (int limit : linebreaks) {
        for (int j = limit - 1; j >= start && isWhitespace(initialTypes[j]); --j) result[j] = paragraphEmbeddingLevel;
        start = limit;
    }
    return result;
}

std::vector<int> Bidi::getReordering(const std::vector<int>& linebreaks) const {
    return computeMultilineReordering(getLevels(linebreaks), linebreaks);
}

// Lines are reordered independently, so characters never cross a break; adding start turns line
// positions back into paragraph positions.
std::vector<int> Bidi::computeMultilineReordering(const std::vector<int8_t>& levels,
                                                  const std::vector<int>& linebreaks) {
    std::vector<int> result(levels.size());
    int start = 0;
    for (int limit : linebreaks) {
        const std::vector<int8_t> line(levels.begin() + start, levels.begin() + limit);
        const std::vector<int> order = computeReordering(line);
        for (size_t j = 0; j < order.size(); ++j) result[start + j] = order[j] + start;
        start = limit;
    }
    return result;
}

// Rule L2: from the highest level down to the lowest odd one, reverse each stretch at or above
// that level. Levels 1 2 2 give 0 2 1 after level 2 and 1 2 0 after level 1, where result[visual]
// is the logical index.
std::vector<int> Bidi::computeReordering(const std::vector<int8_t>& levels) {
    const int n = static_cast<int>(levels.size());
    std::vector<int> result(n);
    for (int i = 0; i < n; ++i) result[i] = i;
    int highest = 0;
    // Lies above the highest level the analysis can produce, 126, so without an odd level the loop
    // is skipped and the order stays unchanged.
    int lowestOdd = MAX_DEPTH + 2;
    for (int8_t level : levels) {
        highest = std::max<int>(highest, level);
        if ((level & 1) != 0) lowestOdd = std::min<int>(lowestOdd, level);
    }
    for (int level = highest; level >= lowestOdd; --level) {
        for (int i = 0; i < n; ++i) {
            // Levels stay in logical order while result is permuted. That works because earlier
            // reversals only moved entries within stretches that lie wholly inside the present
            // one.
            if (levels[i] < level) continue;
            int end = i + 1;
            while (end < n && levels[end] >= level) ++end;
            std::reverse(result.begin() + i, result.begin() + end);
            i = end;
        }
    }
    return result;
}

} // namespace Morvane
