#include "sky/Objects/Stars/StarBufferPlan.h"

#include "platform/Core/Debug.h"

#include <algorithm>
#include <string>

namespace Morvane::Sky {

namespace {

// Cuts a sorted run into `count` buffers; the first ones are filled to capacity
// (the coloured pair is halved instead, so both buffers share the load).
bool Fill(const std::vector<StarEntry>& run, int first, int count, bool halve,
          std::vector<std::vector<StarEntry>>& buffers) {
    const size_t capacity = StarQuad::kBufferCapacity;
    if (run.size() > capacity * size_t(count)) {
        Engine::Debug::LogError("StarBufferPlan.Split: " + std::to_string(run.size()) + " stars do not fit buffers " +
                                std::to_string(first) + ".." + std::to_string(first + count - 1) + " of " +
                                std::to_string(capacity) + " stars each");
        return false;
    }
    const size_t per = halve ? (run.size() + size_t(count) - 1) / size_t(count) : capacity;
    for (size_t i = 0; i < run.size(); ++i) buffers[size_t(first) + i / per].push_back(run[i]);
    return true;
}

} // namespace

std::optional<std::vector<std::vector<StarEntry>>> StarBufferPlan::Split(std::vector<StarEntry> stars) {
    std::stable_sort(stars.begin(), stars.end(), [](const StarEntry& a, const StarEntry& b) {
        const float sa = Size(a), sb = Size(b);
        if (sa != sb) return sa > sb;
        // Within the clamped ends of the size the brighter star still comes first.
        if (a.magnitude != b.magnitude) return a.magnitude < b.magnitude;
        return a.id < b.id;
    });
    std::vector<StarEntry> coloured, small;
    for (const StarEntry& s : stars) (StarQuad::IsInSmallChain(s.magnitude) ? small : coloured).push_back(s);
    std::vector<std::vector<StarEntry>> buffers(kPreparedBuffers);
    if (!Fill(coloured, 0, kColouredBuffers, true, buffers)) return std::nullopt;
    if (!Fill(small, kColouredBuffers, kPreparedBuffers - kColouredBuffers, false, buffers)) return std::nullopt;
    return buffers;
}

} // namespace Morvane::Sky
