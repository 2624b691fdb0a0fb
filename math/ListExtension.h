#pragma once
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace Morvane::MathLib {

// In-place shuffles. The forms without a generator seed a fresh one from the clock.
class ListExtension {
public:
    static std::mt19937 TimeSeeded() {
        return std::mt19937(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }

    // Fisher-Yates from the front.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        auto random = TimeSeeded();
        Shuffle(list, random);
    }
    template <typename T, typename Random>
    static void Shuffle(std::vector<T>& list, Random& random) {
        for (size_t index = 0; index != list.size(); ++index) Step(list, index, random);
    }

    // Each position is drawn among the remaining items with probability in
    // proportion to their weights; once every remaining weight is 0 the rest is
    // shuffled uniformly. weightList holds one non-negative weight per item and
    // is reordered along with the list.
    template <typename T>
    static void WeightedShuffle(std::vector<T>& list, std::vector<int32_t>& weightList) {
        auto random = TimeSeeded();
        WeightedShuffle(list, weightList, random);
    }
    template <typename T, typename Random>
    static void WeightedShuffle(std::vector<T>& list, std::vector<int32_t>& weightList, Random& random) {
        size_t count = std::min(list.size(), weightList.size());
        int64_t total = 0;
        for (size_t i = 0; i < count; ++i) total += weightList[i];
        for (size_t index = 0; index < count && total >= 0; ++index) {
            if (total == 0) {
                Step(list, index, random, count);
                continue;
            }
            int64_t a = std::uniform_int_distribution<int64_t>(0, total - 1)(random);
            bool chose = false;
            for (size_t k = index; k < count; ++k) {
                int32_t w = weightList[k];
                if (a < w) {
                    std::swap(list[index], list[k]);
                    // The chosen weight is taken before its slot receives the displaced one.
                    weightList[k] = weightList[index];
                    weightList[index] = w;
                    total -= w;
                    chose = true;
                    break;
                }
                a -= w;
            }
            // Only reachable with negative weights: keep the result a permutation.
            if (!chose) Step(list, index, random, count);
        }
    }

private:
    template <typename T, typename Random>
    static void Step(std::vector<T>& list, size_t index, Random& random, size_t count = SIZE_MAX) {
        if (count == SIZE_MAX) count = list.size();
        size_t k = index + std::uniform_int_distribution<size_t>(0, count - index - 1)(random);
        std::swap(list[index], list[k]);
    }
};

} // namespace Morvane::MathLib
