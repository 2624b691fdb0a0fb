/*
 * Checks UTF-8 decoding and encoding against byte sequences written out by hand, both valid and
 * malformed.
 */
#include "platform/Text/Utf8.h"

#include <gtest/gtest.h>

using Engine::Utf8;

// The four characters take one, two, three and four bytes, so each sequence length is covered in
// both directions.
TEST(Utf8, DecodesValidTextToCodePoints) {
    EXPECT_EQ(Utf8::Decode("A\xD0\x96\xE3\x81\x82\xF0\x9F\x98\x80"), std::u32string(U"A\u0416\u3042\U0001F600"));
    EXPECT_EQ(Utf8::Encode(U"A\u0416\u3042\U0001F600"), "A\xD0\x96\xE3\x81\x82\xF0\x9F\x98\x80");
}

TEST(Utf8, ReplacesEachBadSequence) {
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    // A valid beginning that is cut short gives one U+FFFD, as E3 81 does. Where the second byte
    // cannot follow the lead, as in E0 80 AF, each byte is replaced by itself, giving three.
    const Case cases[] = {
        {"a\xFF"
         "b",
         U"a\uFFFDb"},                                     // never a lead byte
        {"\x80", U"\uFFFD"},                               // lone continuation
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                     // overlong slash
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},           // overlong three-byte form
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},           // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\xE3\x81"
         "x",
         U"\uFFFDx"},            // truncated, then ASCII
        {"\xE3\x81", U"\uFFFD"}, // truncated at the end
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.bytes;
    EXPECT_EQ(Utf8::Encode(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
}
