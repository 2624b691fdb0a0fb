#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace Morvane::Astronomy::Planets::Celestia {

// The term sums of ELP 2000-82B for several dates side by side, one date a
// vector lane. Every lane runs the products and additions of the one-date
// flat evaluation in the same order, so each date's sums equal that
// evaluation's to the last bit, whichever dates share the pass.
//
// Holds its work tables; one per thread.
class Elp82bLanes {
public:
    static constexpr std::size_t kLanes = 8;

    // tables: count cos/sin tables of the lambda multiples (tableSize values
    // each, as PrepareElp82bLambdaArray fills them); sums: count groups of
    // nine sums, started at the theory's constants and added to.
    void Accumulate(std::span<const double> tables, std::size_t tableSize, std::size_t count, std::span<double> sums);

private:
    std::vector<double> _table;
    std::vector<double> _work;
};

} // namespace Morvane::Astronomy::Planets::Celestia
