#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Morvane::Sky {

// The binary star index "catalogs/StarsIndex": which star id sits at which slot
// of the prepared star buffers. All integers 32-bit signed little-endian: N, then
// N counts (each at most 16384), then the ids of buffer 0, buffer 1, ... in
// drawing order; nothing follows. Reading checks N, every count and the file's
// length before it fills anything, so a damaged index gives empty maps and one
// log line, never a partial or out-of-range map.
class StarsIndex {
public:
    // More buffers than this is taken for damage (the slot keeps 8 bits of buffer).
    static constexpr int kMaxBuffers = 256;

    // Star id to slot; a repeated id keeps its last slot.
    std::unordered_map<int, int> bufferMap;
    // Star id by slot, buffers x 16384 long; unfilled places hold 0.
    std::vector<int> indexMap;
    int bufferCount = 0;

    // Empty maps (with the log line "StarsScript.LoadIndex: <reason>") when damaged.
    static StarsIndex Read(const std::vector<uint8_t>& bytes);
    // None (with a log line) when a buffer holds more than 16384 ids.
    static std::optional<std::vector<uint8_t>> Write(const std::vector<std::vector<int>>& idsByBuffer);
};

} // namespace Morvane::Sky
