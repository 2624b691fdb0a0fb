#pragma once
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "common/Localization/IStringReader.h"

namespace Morvane {

enum class StringHelperStatusCode {
    Success = 0,
    UnexpectedEoF = 1,
    UnexpectedNewLine = 2,
    UnknownEscapedChar = 3,
    TooShortEscapedChar = 4,
    TooLongEscapedChar = 5,
};

// Character-level scanning and escaping of the strings format.
class StringHelper {
public:
    static constexpr const char16_t* HexDigits = u"0123456789abcdefABCDEF";
    // Backspace, tab, line feed, form feed, carriage return, double quote, backslash.
    static constexpr const char16_t* UnsecureChars = u"\b\t\n\f\r\"\\";

    static std::unique_ptr<IStringReader> CreateReader(const std::string& text);
    // The stream must outlive the reader; a null stream is the argument error "reader".
    static std::unique_ptr<IStringReader> CreateReader(std::istream* reader);

    static std::string GetSecureString(const std::string& text);
    static void WriteSecureString(std::ostream& output, const std::string& text);

    static bool IsWhiteSpace(char16_t ch);
    // Skips whitespace: true when the input ended, false when a non-white
    // character was read (it is then the current character).
    static bool ReadWhiteChars(IStringReader& reader);
    // Called after the opening quote; appends decoded code units to output.
    static StringHelperStatusCode ReadStringChars(IStringReader& reader, std::u16string& output, std::u16string& hex,
                                                  bool errorOnNewLine, int& line, int& column);
    // Consumes a comment body; true when the input ended first.
    static bool ReadCommentChars(IStringReader& reader, bool multiline);
    static void Trim(std::u16string& text);
    static void ReadKeywordChars(IStringReader& reader, std::u16string& output);
    static void ReadIntegerNumberChars(IStringReader& reader, std::u16string& output);
    static void ReadDecimalNumberChars(IStringReader& reader, std::u16string& output);
};

} // namespace Morvane
