/*
 * Supplies the character-level steps of a text parser: making readers, skipping white space and
 * comments, and collecting strings, keywords and numbers, plus escaping for output. The reading
 * methods share one IStringReader and move it forward; each tests IsEof after ReadNext, before
 * using the character. They also consume the character that stops them, so a caller must not
 * expect to read it next. Collected characters are appended to the output, which is not cleared
 * first.
 */
#include "common/Localization/StringHelper.h"

#include <stdexcept>

#include "common/Localization/StringReaderWrapper.h"
#include "common/Localization/TextReaderWrapper.h"

namespace Morvane {

std::unique_ptr<IStringReader> StringHelper::CreateReader(const std::string& text) {
    return std::make_unique<StringReaderWrapper>(StringReaderWrapper::FromUtf8(text));
}

std::unique_ptr<IStringReader> StringHelper::CreateReader(std::istream* reader) {
    if (!reader) throw std::invalid_argument("reader");
    return std::make_unique<TextReaderWrapper>(*reader);
}

// Works byte by byte, which suits UTF-8, since the bytes of multi-byte characters never equal the
// ASCII ones tested here. The two characters a" become the three characters a\".
std::string StringHelper::GetSecureString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out.push_back(c); break;
        }
    }
    return out;
}

void StringHelper::WriteSecureString(std::ostream& output, const std::string& text) {
    if (!text.empty()) output << GetSecureString(text);
}

bool StringHelper::IsWhiteSpace(char16_t ch) {
    if ((ch >= 0x0009 && ch <= 0x000D) || ch == 0x0020 || ch == 0x0085 || ch == 0x00A0) return true;
    // Space separators, line and paragraph separators.
    return ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 || ch == 0x202F ||
           ch == 0x205F || ch == 0x3000;
}

// True means the input ended; false means a character other than white space was found, and it has
// been consumed.
bool StringHelper::ReadWhiteChars(IStringReader& reader) {
    while (true) {
        const char16_t ch = reader.ReadNext();
        if (reader.IsEof()) return true;
        if (!IsWhiteSpace(ch)) return false;
    }
}

namespace {

// Gives -1 for anything but a hexadecimal digit, which ReadStringChars uses to detect a bad
// escape.
int HexValue(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') return ch - u'0';
    if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
    return -1;
}

} // namespace

// Expects the opening quote to have been read already, as the first unescaped quote ends the
// string. On failure, output keeps what was collected before the error.
StringHelperStatusCode StringHelper::ReadStringChars(IStringReader& reader, std::u16string& output, std::u16string& hex,
                                                     bool errorOnNewLine, int& line, int& column) {
    // line and column move on only after a complete character or escape, so on an error they still
    // hold the position before the part that failed.
    line = reader.Line();
    column = reader.LineOffset();
    while (true) {
        const char16_t ch = reader.ReadNext();
        if (reader.IsEof()) return StringHelperStatusCode::UnexpectedEoF;
        if (ch == u'"') return StringHelperStatusCode::Success;
        // Applies to raw line breaks only; the escapes \n and \r are accepted either way. Without
        // errorOnNewLine the break becomes part of the string.
        if (errorOnNewLine && (ch == u'\r' || ch == u'\n')) return StringHelperStatusCode::UnexpectedNewLine;
        if (ch != u'\\') {
            output.push_back(ch);
            line = reader.Line();
            column = reader.LineOffset();
            continue;
        }
        const char16_t escaped = reader.ReadNext();
        if (reader.IsEof()) return StringHelperStatusCode::UnexpectedEoF;
        switch (escaped) {
        case u'"':
        case u'\'':
        case u'/':
        case u'\\': output.push_back(escaped); break;
        case u'b': output.push_back(u'\b'); break;
        case u'f': output.push_back(u'\f'); break;
        case u'n': output.push_back(u'\n'); break;
        case u'r': output.push_back(u'\r'); break;
        case u't': output.push_back(u'\t'); break;
        case u'u':
        case u'U': {
            // hex holds the digits of the latest escape only.
            hex.clear();
            int value = 0;
            for (int k = 0; k < 4; ++k) {
                const char16_t digit = reader.ReadNext();
                if (reader.IsEof()) return StringHelperStatusCode::UnexpectedEoF;
                const int v = HexValue(digit);
                if (v < 0) return StringHelperStatusCode::TooShortEscapedChar;
                hex.push_back(digit);
                value = value * 16 + v;
            }
            output.push_back(static_cast<char16_t>(value));
            break;
        }
        default: return StringHelperStatusCode::UnknownEscapedChar;
        }
        line = reader.Line();
        column = reader.LineOffset();
    }
}

// Returns true if the input ended first and false if the comment was closed. A line comment closes
// at the first CR or LF, so in a CR LF pair the LF is still unread.
bool StringHelper::ReadCommentChars(IStringReader& reader, bool multiline) {
    char16_t previous = u'\0';
    while (true) {
        const char16_t ch = reader.ReadNext();
        if (reader.IsEof()) return true;
        if (!multiline && (ch == u'\r' || ch == u'\n')) return false;
        if (multiline && previous == u'*' && ch == u'/') return false;
        previous = ch;
    }
}

void StringHelper::Trim(std::u16string& text) {
    size_t start = 0;
    while (start < text.size() && IsWhiteSpace(text[start])) ++start;
    size_t end = text.size();
    while (end > start && IsWhiteSpace(text[end - 1])) --end;
    // For text that is all white space both ends meet at the size, and substr gives an empty
    // string.
    text = text.substr(start, end - start);
}

namespace {

// Common loop of the three readers below: it appends while match accepts and stops at the first
// other character or the end of input.
template <typename Match>
void ReadWhile(IStringReader& reader, std::u16string& output, Match match) {
    while (true) {
        const char16_t ch = reader.ReadNext();
        if (reader.IsEof() || !match(ch)) return;
        output.push_back(ch);
    }
}

} // namespace

// ASCII letters only: from "true1" it collects "true" and consumes the 1.
void StringHelper::ReadKeywordChars(IStringReader& reader, std::u16string& output) {
    ReadWhile(reader, output, [](char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); });
}

// Selects by character and does not check the order, so "1-2" is collected whole.
void StringHelper::ReadIntegerNumberChars(IStringReader& reader, std::u16string& output) {
    ReadWhile(reader, output, [](char16_t ch) { return (ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-'; });
}

// Adds the point and the exponent letter, so "-1.5e+3" is collected in one go.
void StringHelper::ReadDecimalNumberChars(IStringReader& reader, std::u16string& output) {
    ReadWhile(reader, output, [](char16_t ch) {
        return (ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-' || ch == u'.' || ch == u'e' || ch == u'E';
    });
}

} // namespace Morvane
