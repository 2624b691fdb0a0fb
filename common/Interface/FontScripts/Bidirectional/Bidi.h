/*
 * Defines the class codes and the per-character state of one analysed paragraph. The vectors
 * initialTypes, resultTypes, resultLevels, pairTypes and the isolate matches are all indexed by
 * text position, whereas an IsolatingRunSequence has its own positions and maps them back through
 * indexes. The private steps fill this state during construction; the public getters only read it
 * afterwards.
 */
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "common/Interface/FontScripts/Bidirectional/BidiPBAReference.h"

namespace Morvane {

// The Unicode Bidirectional Algorithm (UAX #9, 6.3 revision: embeddings,
// overrides, isolates and paired brackets) for one paragraph of classes.
// The whole analysis runs in the constructor; invalid input throws
// std::invalid_argument, which is a programming error of the caller.
class Bidi {
public:
    // The values index typenames and are the codes that BidiCharmap yields, so renumbering them
    // affects both.
    static constexpr int8_t L = 0, LRE = 1, LRO = 2, R = 3, AL = 4, RLE = 5, RLO = 6, PDF = 7, EN = 8, ES = 9, ET = 10,
                            AN = 11, CS = 12, NSM = 13, BN = 14, B = 15, S = 16, WS = 17, ON = 18, LRI = 19, RLI = 20,
                            FSI = 21, PDI = 22;
    static constexpr int8_t TYPE_MIN = 0;
    static constexpr int8_t TYPE_MAX = 22;
    static const std::array<const char*, 23> typenames;

    // Means "derive the level from the text"; it lies outside the real paragraph levels 0 and 1.
    static constexpr int8_t implicitEmbeddingLevel = 2;
    // Limits explicit levels only; the implicit rules can still raise a character to 126.
    static constexpr int MAX_DEPTH = 125;

    Bidi(const std::vector<int8_t>& types, const std::vector<int8_t>& pairTypes, const std::vector<int>& pairValues);
    Bidi(const std::vector<int8_t>& types, const std::vector<int8_t>& pairTypes, const std::vector<int>& pairValues,
         int8_t paragraphEmbeddingLevel);
    static Bidi analyzeInput(const std::vector<int8_t>& types, const std::vector<int8_t>& pairTypes,
                             const std::vector<int>& pairValues, int8_t paragraphEmbeddingLevel);

    std::vector<int8_t> getLevels(const std::vector<int>& linebreaks) const;
    // Entry i is the paragraph index of the character shown at position i, counted line by line.
    std::vector<int> getReordering(const std::vector<int>& linebreaks) const;
    // Types after all rules; characters removed by X9 show their initial class.
    const std::vector<int8_t>& getResultTypes() const { return resultTypes; }
    // Either 0 or 1 once constructed, even if the implicit level was requested.
    int8_t getBaseLevel() const { return paragraphEmbeddingLevel; }

    static std::vector<int> computeReordering(const std::vector<int8_t>& levels);
    static std::vector<int> computeMultilineReordering(const std::vector<int8_t>& levels,
                                                       const std::vector<int>& linebreaks);
    static int8_t typeForLevel(int level) { return (level & 1) == 0 ? L : R; }
    static bool isWhitespace(int8_t type);

private:
    struct IsolatingRunSequence {
        std::vector<int> indexes;
        std::vector<int8_t> types;
        std::vector<int8_t> resolvedLevels;
        int length = 0;
        int8_t level = 0;
        // Direction assumed just before the first and just after the last character, so the rules
        // have a neighbour at the borders.
        int8_t sos = L;
        int8_t eos = L;
    };

    void validateInput(int8_t level) const;
    void runAlgorithm();
    bool isRemovedByX9(int index) const;
    void determineMatchingIsolates();
    int8_t determineParagraphEmbeddingLevel(int start, int end) const;
    void determineExplicitEmbeddingLevels();
    std::vector<std::vector<int>> determineLevelRuns() const;
    std::vector<IsolatingRunSequence> determineIsolatingRunSequences() const;
    IsolatingRunSequence makeSequence(std::vector<int> indexes) const;
    void resolveWeakTypes(IsolatingRunSequence& seq) const;
    void resolvePairedBrackets(IsolatingRunSequence& seq);
    void resolveNeutralTypes(IsolatingRunSequence& seq) const;
    void resolveImplicitLevels(IsolatingRunSequence& seq) const;
    void applyLevelsAndTypes(const IsolatingRunSequence& seq);
    void assignLevelsToCharactersRemovedByX9();
    void assertOnly(const IsolatingRunSequence& seq, std::initializer_list<int8_t> allowed) const;

    std::vector<int8_t> initialTypes;
    int8_t paragraphEmbeddingLevel = implicitEmbeddingLevel;
    int textLength = 0;
    std::vector<int8_t> resultTypes;
    std::vector<int8_t> resultLevels;
    // For an initiator, the index of its PDI or textLength if unmatched; -1 for other characters.
    std::vector<int> matchingPDI;
    // For a matched PDI, the index of its initiator; otherwise -1.
    std::vector<int> matchingIsolateInitiator;
    std::vector<int8_t> pairTypes;
    std::vector<int> pairValues;
    BidiPBAReference pba;
};

} // namespace Morvane
