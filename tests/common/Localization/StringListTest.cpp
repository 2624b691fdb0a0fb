/*
 * Pins down the .strings reader and writer, the character reader that counts lines and columns,
 * and a few string helpers. Malformed fixtures must fail with an exact message through both the
 * string and the stream overload. Well-formed text is checked for key order, escapes and repeated
 * keys. Tables built in code are written out and read back to show that nothing is lost on the
 * way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/Localization/StringExtensions.h"
#include "common/Localization/StringHelper.h"
#include "common/Localization/StringList.h"
#include "common/Localization/StringReaderWrapper.h"

using namespace Morvane;

namespace {

// Returns the raw bytes, with line ends untouched. A file that can't be opened marks the test as
// failed but does not stop it: the caller goes on with an empty text.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(NOCTILO_FIXTURES_DIR) + "/strings/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only a format exception is turned into its message; another exception type leaves the function
// and fails the test. A text that reads well gives "(no error)", which then shows up in the failed
// comparison.
std::string ErrorOf(const std::string& text) {
    try {
        StringList::Read(text);
    } catch (const StringListFormatException& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(StringList, EveryReaderErrorHasItsMessage) {
    struct Case {
        const char* fixture;
        const char* message;
    };
    // Messages are matched character by character, so rewording one in the reader means changing
    // it here. The positions in brackets count from zero.
    const Case cases[] = {
        {"bad_comment.strings", "Invalid comment token at (0:0)"},
        {"bad_definition.strings", "Invalid definition found at: (0:10)"},
        {"bad_eof_in_string.strings", "Unexpected end of file while reading a string: \"abc\""},
        {"bad_escape.strings", "Unknown escape combination: q at line 3"},
        {"bad_unicode_escape.strings", "Invalid escape definition of Unicode character: \""},
        {"bad_missing_identity.strings", "Missing identity operator"},
        {"bad_double_identity.strings", "Double identity operator found"},
        {"bad_empty_assignment.strings", "Empty assignment found"},
        {"bad_single_text.strings", "Single text without valid assignment found: \"a\""},
        {"bad_incomplete.strings", "Incomplete definition at: (1:1)"},
        {"bad_missing_value.strings", "Missing value for key at the end of the file"},
        {"bad_missing_definition.strings", "Missing definition for key at the of the file"},
        {"bad_token.strings", "Invalid token found at (1:2)"},
    };
    for (const Case& c : cases) {
        const std::string text = Fixture(c.fixture);
        EXPECT_EQ(ErrorOf(text), c.message) << c.fixture;
        // The stream reader reports the same.
        std::istringstream stream(text);
        try {
            // Reaching the next line means nothing was thrown, which is a failure as well.
            StringList::Read(&stream);
            ADD_FAILURE() << c.fixture;
        } catch (const StringListFormatException& e) {
            EXPECT_STREQ(e.what(), c.message) << c.fixture << " (stream)";
        }
    }
    // The casts pick the overload, as a bare nullptr would fit more than one. A null source is a
    // caller's mistake, hence a different exception than for bad text.
    EXPECT_THROW(StringList::Read(static_cast<std::istream*>(nullptr)), std::invalid_argument);
    EXPECT_THROW(StringList::Read(static_cast<IStringReader*>(nullptr)), std::invalid_argument);
}

TEST(StringList, ReadsEscapesCommentsAndRepeatedKeys) {
    const std::string text = Fixture("good.strings");
    std::istringstream stream(text);
    // The string overload gets the text without its first three bytes, the stream overload gets
    // all of it. Both must give the same table, so the stream reader has to step over those bytes
    // itself.
    for (const StringList& table : {StringList::Read(text.substr(3)), StringList::Read(&stream)}) {
        ASSERT_EQ(table.Count(), 7);
        EXPECT_EQ(table.GetKeys(),
                  (std::vector<std::string>{"GREETING", "ACCENT", "MULTI", "ESCAPES", "EMPTY", "SURROGATE", "ALONE"}));
        EXPECT_EQ(table["GREETING"], "Hello"); // the empty repeat leaves the first value
        // The literal is split because a hex escape takes as many hex digits as follow, and the b
        // would be read as part of it.
        EXPECT_EQ(table["ACCENT"], "a\xC3\xA9"
                                   "b");
        EXPECT_EQ(table["MULTI"], "one\ntwo");
        EXPECT_EQ(table["ESCAPES"], "\"q\" \\ / ' \t\b\f\n\r");
        EXPECT_EQ(table["EMPTY"], "");
        // These four bytes are U+1F600 in UTF-8. UTF-16 writes it as the pair D83D DE00, which
        // must be joined into one code point before encoding.
        EXPECT_EQ(table["SURROGATE"], "\xF0\x9F\x98\x80");
        EXPECT_EQ(table["ALONE"], "ok");
    }
    EXPECT_EQ(StringList::Read("").Count(), 0);
    // U+2028 is skipped like other white space, and a comment may end with the text instead of a
    // line end.
    EXPECT_EQ(StringList::Read(" \t\r\n\u2028 // only a comment").Count(), 0);
    // A block comment left open is no error; it runs to the end of the text.
    EXPECT_EQ(StringList::Read("/* open comment").Count(), 0);
    // A repeated key takes the later value but keeps its first place: a, b, a gives the keys a, b
    // with "3" for a. An empty repeat, as with GREETING above, changes nothing.
    const StringList repeated = StringList::Read("\"a\" = \"1\";\"b\" = \"2\";\"a\" = \"3\";");
    EXPECT_EQ(repeated.GetKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(repeated["a"], "3");
    EXPECT_THROW(repeated["missing"], std::out_of_range);
}

TEST(StringList, WritesTheFormatAndReadsItBack) {
    StringList table(
        {{"TAB", "a\tb\"c\\d"}, {"CONTROL", "\b\f\n\r"}, {"PLAIN", "caf\xC3\xA9 \xE2\x98\x85"}, {"EMPTY", ""}});
    // Quotes, backslashes and control characters are escaped, while other UTF-8 text is written as
    // it is. Each entry ends with CR LF.
    EXPECT_EQ(table.ToString(), "\"TAB\" = \"a\\tb\\\"c\\\\d\";\r\n\"CONTROL\" = \"\\b\\f\\n\\r\";\r\n\"PLAIN\" = "
                                "\"caf\xC3\xA9 \xE2\x98\x85\";\r\n"
                                "\"EMPTY\" = \"\";\r\n");
    // The escaped form of the value, as it stands between the quotes in the written file.
    EXPECT_EQ(table.GetSecureStringValue("TAB"), "a\\tb\\\"c\\\\d");
    const StringList back = StringList::Read(table.ToString());
    EXPECT_EQ(back.Items(), table.Items());
    std::ostringstream stream;
    table.Write(stream);
    // The first entry is 21 characters long: 5 for the quoted key, 3 for the equals sign and its
    // spaces, 12 for the quoted value and 1 for the semicolon.
    EXPECT_EQ(stream.str().substr(0, 21), "\"TAB\" = \"a\\tb\\\"c\\\\d\";");
    // Write puts one more line feed after each CR LF than ToString does, so the two outputs differ
    // but must read back alike.
    EXPECT_EQ(stream.str().substr(21, 3), "\r\n\n");
    std::istringstream in(stream.str());
    EXPECT_EQ(StringList::Read(&in).Items(), table.Items());

    table.Remove("TAB");
    EXPECT_FALSE(table.Contains("TAB"));
    EXPECT_EQ(table.GetKeys().front(), "CONTROL");
    // Adding a key that exists replaces its value and leaves its place alone.
    table.Add("CONTROL", "x");
    EXPECT_EQ(table.GetKeys().front(), "CONTROL");
    std::string value;
    EXPECT_TRUE(table.TryGetValue("CONTROL", value));
    EXPECT_EQ(value, "x");
}

TEST(StringReaderWrapper, CountsLinesAndColumns) {
    StringReaderWrapper reader(u"ab\r\ncd\nx");
    // Before the first read the reader stands in front of the text, so column 0 is the first
    // character read.
    EXPECT_EQ(reader.LineOffset(), -1);
    reader.ReadNext();
    reader.ReadNext();
    EXPECT_EQ(reader.CurrentChar(), u'b');
    EXPECT_EQ(reader.LineOffset(), 1);
    reader.ReadNext(); // CR is a column
    EXPECT_EQ(reader.LineOffset(), 2);
    reader.ReadNext(); // LF
    // A line feed still belongs to the line it ends; the count does not rise on reading it.
    EXPECT_EQ(reader.Line(), 0);
    EXPECT_EQ(reader.ReadLine(), std::u16string(u"cd"));
    // The last line needs no line feed. After it ReadLine gives nullopt, which keeps the end apart
    // from an empty line.
    EXPECT_EQ(reader.ReadLine(), std::u16string(u"x"));
    EXPECT_EQ(reader.ReadLine(), std::nullopt);
    EXPECT_TRUE(reader.IsEof());
    EXPECT_TRUE(StringReaderWrapper(u"").IsEmpty());
}

TEST(StringExtensions, HashNumbersAndCapitals) {
    EXPECT_EQ(StringExtensions::Sha256Hash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(StringExtensions::Sha256Hash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Accepts what fits a signed 32-bit integer, both limits included, with spaces around it or a
    // plus sign. The rejected list below starts one step past each limit.
    for (const char* yes : {"0", "-2147483648", "2147483647", " 42 ", "+7"})
        EXPECT_TRUE(StringExtensions::IsNumeric(yes)) << yes;
    for (const char* no : {"", "2147483648", "-2147483649", "1.5", "12a", "-"})
        EXPECT_FALSE(StringExtensions::IsNumeric(no)) << no;
    EXPECT_EQ(StringExtensions::FirstLetterToUpper("hello"), "Hello");
    // The first letter is two bytes, C3 A9, and becomes C3 89, so the change works on characters,
    // not bytes. The last letter stays small.
    EXPECT_EQ(StringExtensions::FirstLetterToUpper("\xC3\xA9t\xC3\xA9"), "\xC3\x89t\xC3\xA9");
    EXPECT_THROW(StringExtensions::FirstLetterToUpper(""), std::invalid_argument);
}
