#pragma once
#include <cstdint>
#include <vector>

namespace Morvane {

// Paired-bracket resolution (rule N0) over one isolating run sequence.
class BidiPBAReference {
public:
    static constexpr int8_t n = 0; // not a bracket
    static constexpr int8_t o = 1; // opening
    static constexpr int8_t c = 2; // closing

    // types: the sequence's classes after the weak rules, changed in place.
    // indexes: text positions of the sequence; pairTypes/pairValues are per text position.
    void resolvePairedBrackets(const std::vector<int>& indexes, std::vector<int8_t>& types,
                               const std::vector<int8_t>& pairTypes, const std::vector<int>& pairValues, int8_t sos,
                               int8_t level);

private:
    struct Pair {
        int opener;
        int closer;
    };
    std::vector<Pair> locateBrackets(const std::vector<int>& indexes, const std::vector<int8_t>& types,
                                     const std::vector<int8_t>& pairTypes, const std::vector<int>& pairValues) const;
    static int8_t strongTypeN0(int8_t type);
    int8_t classBeforePair(const std::vector<int8_t>& types, int opener, int8_t sos) const;
};

} // namespace Morvane
