/*
 * Gives both brackets of a pair one direction, taken from the strong types between them or,
 * failing that, from the text before them. locateBrackets first lists the pairs, then
 * resolvePairedBrackets walks them and writes into types. Two index spaces meet here: types and
 * Pair use positions in the sequence, while pairTypes and pairValues use text positions reached
 * through indexes.
 */
#include "common/Interface/FontScripts/Bidirectional/BidiPBAReference.h"

#include <algorithm>

#include "common/Interface/FontScripts/Bidirectional/Bidi.h"

namespace Morvane {

// Numbers and Arabic letters count as R for this rule. ON is the answer for everything that is not
// strong, and the callers test for it.
int8_t BidiPBAReference::strongTypeN0(int8_t type) {
    switch (type) {
    case Bidi::EN:
    case Bidi::AN:
    case Bidi::AL:
    case Bidi::R: return Bidi::R;
    case Bidi::L: return Bidi::L;
    default: return Bidi::ON;
    }
}

std::vector<BidiPBAReference::Pair> BidiPBAReference::locateBrackets(const std::vector<int>& indexes,
                                                                     const std::vector<int8_t>& types,
                                                                     const std::vector<int8_t>& pairTypes,
                                                                     const std::vector<int>& pairValues) const {
    // Openers most recent last; the list has no depth limit.
    std::vector<int> openers;
    std::vector<Pair> pairs;
    for (size_t i = 0; i < indexes.size(); ++i) {
        const int at = indexes[i];
        // A character whose class is no longer ON (an override) is not a bracket here.
        if (pairTypes[at] == n || types[i] != Bidi::ON) continue;
        if (pairTypes[at] == o) {
            openers.push_back(static_cast<int>(i));
            continue;
        }
        // The nearest matching opener wins, and the unmatched ones above it are dropped with it:
        // in "([)]" the parentheses pair up and the later "]" finds nothing. A closer without a
        // match leaves the list alone.
        for (size_t k = openers.size(); k-- > 0;) {
            if (pairValues[indexes[openers[k]]] == pairValues[at]) {
                pairs.push_back({openers[k], static_cast<int>(i)});
                openers.resize(k);
                break;
            }
        }
    }
    // Pairs are found in the order of their closers. For "(a[b]c)" that is {2,4} then {0,6};
    // sorting puts the outer pair first, so its result is in types when the inner pair looks back.
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.opener < b.opener; });
    return pairs;
}

int8_t BidiPBAReference::classBeforePair(const std::vector<int8_t>& types, int opener, int8_t sos) const {
    for (int i = opener - 1; i >= 0; --i) {
        const int8_t t = strongTypeN0(types[i]);
        if (t != Bidi::ON) return t;
    }
    // Nothing strong stands before the opener, so the type at the start of the sequence decides.
    return sos;
}

void BidiPBAReference::resolvePairedBrackets(const std::vector<int>& indexes, std::vector<int8_t>& types,
                                             const std::vector<int8_t>& pairTypes, const std::vector<int>& pairValues,
                                             int8_t sos, int8_t level) {
    const int8_t dirEmbed = Bidi::typeForLevel(level);
    const int8_t dirOpposite = dirEmbed == Bidi::L ? Bidi::R : Bidi::L;
    // The list is complete before the loop writes to types, so resolving one pair cannot change
    // which brackets match.
    for (const Pair& pair : locateBrackets(indexes, types, pairTypes, pairValues)) {
        bool foundEmbed = false;
        bool foundOpposite = false;
        for (int i = pair.opener + 1; i < pair.closer; ++i) {
            const int8_t t = strongTypeN0(types[i]);
            if (t == dirEmbed) {
                foundEmbed = true;
                break;
            }
            if (t == dirOpposite) foundOpposite = true;
        }
        // With an embedding direction of R, a pair holding only L becomes L after L text and R
        // after R text. A pair with no strong type inside keeps its classes.
        int8_t resolved = Bidi::ON;
        if (foundEmbed) resolved = dirEmbed;
        else if (foundOpposite)
            resolved = classBeforePair(types, pair.opener, sos) == dirOpposite ? dirOpposite : dirEmbed;
        if (resolved != Bidi::ON) {
            types[pair.opener] = resolved;
            types[pair.closer] = resolved;
        }
    }
}

} // namespace Morvane
