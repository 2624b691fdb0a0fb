/*
 * Converts the star index between its byte form and the two lookup maps. Read works in two passes:
 * it first checks the buffer number, each count and the total length, and only then fills the
 * maps. Write puts out the same layout, with all counts ahead of all ids. Both stop at the first
 * error with a log line and give no partial result.
 */
#include "sky/Objects/Stars/StarsIndex.h"

#include "platform/Core/Debug.h"
#include "sky/Objects/Stars/StarQuad.h"

#include <cstring>
#include <string>

namespace Morvane::Sky {

namespace {

// Building the value byte by byte makes it independent of the machine's byte order. The caller
// must have checked that four bytes exist at the offset.
int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t v = uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
                 uint32_t(bytes[offset + 3]) << 24;
    int32_t s;
    std::memcpy(&s, &v, 4);
    return s;
}

// The inverse of IntAt, low byte first: 258 becomes 2, 1, 0, 0.
void PutInt(std::vector<uint8_t>& out, int32_t value) {
    uint32_t v;
    std::memcpy(&v, &value, 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

StarsIndex Damaged(const std::string& reason) {
    Engine::Debug::LogError("StarsScript.LoadIndex: " + reason);
    return {};
}

} // namespace

StarsIndex StarsIndex::Read(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) return Damaged("the index is " + std::to_string(bytes.size()) + " bytes, too short for N");
    const int32_t n = IntAt(bytes, 0);
    if (n < 0 || n > kMaxBuffers) return Damaged("N = " + std::to_string(n) + " buffers is not possible");
    // Zero buffers is a valid empty index: no log line, and bytes after N are not looked at.
    if (n == 0) return {};
    // N itself plus one count per buffer: 40 bytes for nine buffers.
    const size_t header = 4 + 4 * size_t(n);
    if (bytes.size() < header) return Damaged("the index ends inside its " + std::to_string(n) + " counts");
    size_t total = 0;
    std::vector<int> counts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        counts[size_t(i)] = IntAt(bytes, 4 + 4 * size_t(i));
        if (counts[size_t(i)] < 0 || counts[size_t(i)] > StarQuad::kBufferCapacity)
            return Damaged("buffer " + std::to_string(i) + " counts " + std::to_string(counts[size_t(i)]) +
                           " stars, not 0.." + std::to_string(StarQuad::kBufferCapacity));
        // With at most 256 buffers of 16384 stars the total stays within 4194304, so neither it
        // nor the byte length below can overflow.
        total += size_t(counts[size_t(i)]);
    }
    // An exact match is required. Two buffers counting 3 and 1 stars need 12 + 16 = 28 bytes; this
    // check is what lets the loop below read without bounds tests.
    if (bytes.size() != header + 4 * total)
        return Damaged("the index is " + std::to_string(bytes.size()) + " bytes where its counts need " +
                       std::to_string(header + 4 * total));
    StarsIndex index;
    index.bufferCount = n;
    // As many as the file holds: a small file naming many empty buffers asks for little.
    index.bufferMap.reserve(total);
    index.indexMap.assign(size_t(n) * StarQuad::kBufferCapacity, 0);
    // The position runs on across buffers, as their ids follow each other without gaps.
    size_t at = header;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < counts[size_t(i)]; ++j, at += 4) {
            // The slot puts the buffer above the 14 index bits: buffer 2, place 5 is 2 x 16384 + 5
            // = 32773.
            const int id = IntAt(bytes, at), slot = StarQuad::Slot(i, j);
            index.bufferMap[id] = slot;
            index.indexMap[size_t(slot)] = id;
        }
    return index;
}

std::optional<std::vector<uint8_t>> StarsIndex::Write(const std::vector<std::vector<int>>& idsByBuffer) {
    if (idsByBuffer.size() > size_t(kMaxBuffers)) {
        Engine::Debug::LogError("StarsIndex.Write: " + std::to_string(idsByBuffer.size()) + " buffers, at most " +
                                std::to_string(kMaxBuffers));
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    PutInt(out, static_cast<int32_t>(idsByBuffer.size()));
    for (size_t i = 0; i < idsByBuffer.size(); ++i) {
        if (idsByBuffer[i].size() > size_t(StarQuad::kBufferCapacity)) {
            Engine::Debug::LogError("StarsIndex.Write: buffer " + std::to_string(i) + " would hold " +
                                    std::to_string(idsByBuffer[i].size()) + " stars, at most " +
                                    std::to_string(StarQuad::kBufferCapacity));
            return std::nullopt;
        }
        // A buffer without ids still writes its count of 0, so later buffers keep their numbers.
        PutInt(out, static_cast<int32_t>(idsByBuffer[i].size()));
    }
    for (const auto& ids : idsByBuffer)
        for (int id : ids) PutInt(out, id);
    return out;
}

} // namespace Morvane::Sky
