/*
 * Pins down the binary star index and the two maps read from it: bufferMap leads from a star id to
 * its slot, indexMap from a slot back to the id. Write and Read are checked against literal
 * integers, so a layout change made to both alike still fails. Damaged input must give empty maps
 * and a single log line, while an index of zero buffers is valid and silent.
 */
#include "sky/Objects/Stars/StarsIndex.h"

#include "sky/Objects/Stars/StarQuad.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

using namespace Morvane::Sky;

namespace {

// Packs each value as four bytes, lowest first. The cast to unsigned comes before the shift so
// that negative values such as -1 give their plain two's complement bytes.
std::vector<uint8_t> Ints(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> out;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return out;
}

TEST(StarsIndex, RoundTripPutsEveryIdAtItsSlot) {
    const std::vector<std::vector<int>> ids = {{10, 11, 12}, {}, {7}};
    const auto bytes = StarsIndex::Write(ids);
    ASSERT_TRUE(bytes);
    // The layout is the buffer count, one star count per buffer, then the ids in buffer order; the
    // empty buffer leaves just its 0 count.
    EXPECT_EQ(*bytes, Ints({3, 3, 0, 1, 10, 11, 12, 7}));
    const StarsIndex index = StarsIndex::Read(*bytes);
    EXPECT_EQ(index.bufferCount, 3);
    ASSERT_EQ(index.indexMap.size(), 3u * 16384);
    EXPECT_EQ(index.bufferMap.size(), 4u);
    EXPECT_EQ(index.bufferMap.at(11), 1);
    // A slot is buffer * 16384 + place, so the first star of buffer 2 has slot 32768 however few
    // stars come before it.
    EXPECT_EQ(index.bufferMap.at(7), 2 * 16384);
    EXPECT_EQ(index.indexMap[2], 12);
    EXPECT_EQ(index.indexMap[2 * 16384], 7);
    EXPECT_EQ(index.indexMap[3], 0); // unfilled places read as 0
    EXPECT_EQ(StarQuad::BufferOf(index.bufferMap.at(7)), 2);
    EXPECT_EQ(StarQuad::IndexOf(index.bufferMap.at(12)), 2);
}

TEST(StarsIndex, NoBuffersGiveEmptyMapsQuietly) {
    TestSupport::LogCapture logs;
    const StarsIndex index = StarsIndex::Read(Ints({0}));
    EXPECT_TRUE(index.bufferMap.empty());
    EXPECT_TRUE(index.indexMap.empty());
    EXPECT_TRUE(logs.Lines().empty());
}

TEST(StarsIndex, ARepeatedIdKeepsItsLastSlotAndBothPlaces) {
    // Two buffers with counts 2 and 1: ids 5 and 6 fill buffer 0, and 5 comes again as the first
    // star of buffer 1.
    const StarsIndex index = StarsIndex::Read(Ints({2, 2, 1, 5, 6, 5}));
    EXPECT_EQ(index.bufferMap.size(), 2u);
    EXPECT_EQ(index.bufferMap.at(5), 16384);
    EXPECT_EQ(index.indexMap[0], 5);
    EXPECT_EQ(index.indexMap[16384], 5);
}

TEST(StarsIndex, DamagedFilesGiveEmptyMapsAndOneLine) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // One past the limit and with no ids behind it: the message about the count shows that counts
    // are checked before the total length.
    std::vector<uint8_t> huge = Ints({1, 16385});
    // The needed size is 4 * (1 + N + sum of counts): one buffer of 3 stars needs 20 bytes, one of
    // 1 star needs 12.
    const Case cases[] = {
        {"too short for N", {1, 0}, "StarsScript.LoadIndex: the index is 2 bytes, too short for N"},
        {"negative N", Ints({-1}), "StarsScript.LoadIndex: N = -1 buffers is not possible"},
        {"absurd N", Ints({100000}), "StarsScript.LoadIndex: N = 100000 buffers is not possible"},
        {"counts cut", Ints({3, 1}), "StarsScript.LoadIndex: the index ends inside its 3 counts"},
        {"count past a buffer", huge, "StarsScript.LoadIndex: buffer 0 counts 16385 stars, not 0..16384"},
        {"negative count", Ints({1, -2}), "StarsScript.LoadIndex: buffer 0 counts -2 stars, not 0..16384"},
        {"ids missing", Ints({1, 3, 1, 2}), "StarsScript.LoadIndex: the index is 16 bytes where its counts need 20"},
        {"bytes left over", Ints({1, 1, 1, 2}),
         "StarsScript.LoadIndex: the index is 16 bytes where its counts need 12"},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture logs;
        const StarsIndex index = StarsIndex::Read(c.bytes);
        EXPECT_TRUE(index.bufferMap.empty()) << c.what;
        EXPECT_TRUE(index.indexMap.empty()) << c.what;
        EXPECT_EQ(logs.Messages(), std::vector<std::string>{c.message}) << c.what;
    }
}

TEST(StarsIndex, WritingRefusesABufferPastItsPlaces) {
    TestSupport::LogCapture logs;
    std::vector<std::vector<int>> ids(2);
    ids[1].assign(16385, 3);
    EXPECT_FALSE(StarsIndex::Write(ids));
    EXPECT_EQ(logs.Messages(),
              std::vector<std::string>{"StarsIndex.Write: buffer 1 would hold 16385 stars, at most 16384"});
    // Exactly 16384 stars still fit.
    ids[1].pop_back();
    EXPECT_TRUE(StarsIndex::Write(ids));
}

} // namespace
