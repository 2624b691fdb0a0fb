/*
 * Keeps a key-to-text table and converts it to and from the strings format. The entries sit in a
 * vector that fixes their order, while a hash index maps each key to its position there, so a
 * method that adds or removes entries has to update both. Parsing pulls tokens from a reader and
 * passes each finished definition to Add, which makes the rule for repeated keys the same for
 * files and for direct calls. Writing escapes both halves of an entry through StringHelper.
 */
#include "common/Localization/StringList.h"

#include "common/Localization/StringHelper.h"
#include "common/Localization/StringReaderWrapper.h"
#include "common/Localization/TextReaderWrapper.h"
#include "platform/Text/Utf16.h"

namespace Morvane {

namespace {

std::string Position(const IStringReader& reader, int columnShift = 0) {
    return "(" + std::to_string(reader.Line()) + ":" + std::to_string(reader.LineOffset() + columnShift) + ")";
}

std::string Utf8(char16_t ch) { return Engine::Utf16::ToUtf8(std::u16string(1, ch)); }

// Skips whitespace, then classifies the current character. A quote is left as the current
// character, which is where ReadStringChars expects to start. A slash needs one more character to
// tell the two comment kinds apart, so the error position is shifted back by one to point at the
// slash.
StringListToken NextToken(IStringReader& reader) {
    if (StringHelper::ReadWhiteChars(reader)) return StringListToken::Eof;
    switch (reader.CurrentChar()) {
    case u'"': return StringListToken::String;
    case u'=': return StringListToken::Identity;
    case u';': return StringListToken::Semicolon;
    case u'/': {
        const char16_t next = reader.ReadNext();
        if (!reader.IsEof() && next == u'*') return StringListToken::CommentMultiline;
        if (!reader.IsEof() && next == u'/') return StringListToken::CommentLine;
        throw StringListFormatException("Invalid comment token at " + Position(reader, -1));
    }
    default: return StringListToken::Invalid;
    }
}

} // namespace

// Going through Add means a repeated key keeps its first position and takes a later value if that
// is not empty: a=1, b=2, a=3 gives a=3, b=2.
StringList::StringList(const std::vector<Entry>& items) {
    for (const Entry& e : items) Add(e.first, e.second);
}

std::vector<std::string> StringList::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(_items.size());
    for (const Entry& e : _items) keys.push_back(e.first);
    return keys;
}

const std::string& StringList::operator[](const std::string& key) const {
    const std::string* value = Find(key);
    if (!value) throw std::out_of_range("The given key '" + key + "' was not present in the table.");
    return *value;
}

// Returns null for a missing key. The pointer leads into the entry vector, so adding a new key,
// removing one or clearing the table can invalidate it.
const std::string* StringList::Find(const std::string& key) const {
    const auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_items[it->second].second;
}

bool StringList::Contains(const std::string& key) const { return _index.count(key) > 0; }

bool StringList::TryGetValue(const std::string& key, std::string& value) const {
    // On a miss the caller's value is left as it was.
    const std::string* found = Find(key);
    if (!found) return false;
    value = *found;
    return true;
}

std::string StringList::GetSecureStringValue(const std::string& key) const {
    return StringHelper::GetSecureString((*this)[key]);
}

void StringList::Add(const std::string& key, const std::string& value) {
    const auto it = _index.find(key);
    if (it == _index.end()) {
        // The size before the append is the new entry's position, so the index must be filled
        // first. With three entries stored, the new key is mapped to 3.
        _index.emplace(key, _items.size());
        _items.emplace_back(key, value);
    } else if (!value.empty()) {
        _items[it->second].second = value;
    }
}

// Costs time linear in the table size, because later entries move down in the vector and the index
// is walked in full. The key is read only by the lookup, so it may refer to the very entry being
// removed.
bool StringList::Remove(const std::string& key) {
    const auto it = _index.find(key);
    if (it == _index.end()) return false;
    const size_t at = it->second;
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(at));
    _index.erase(it);
    // Positions behind the gap drop by one to match the shifted vector. Removing b from a=0, b=1,
    // c=2 leaves a=0, c=1.
    for (auto& [k, i] : _index)
        if (i > at) --i;
    return true;
}

void StringList::Clear() {
    _items.clear();
    _index.clear();
}

StringList StringList::Read(const std::string& text) {
    StringReaderWrapper reader = StringReaderWrapper::FromUtf8(text);
    return Read(&reader);
}

StringList StringList::Read(std::istream* stream) {
    if (!stream) throw std::invalid_argument("reader");
    TextReaderWrapper reader(*stream);
    return Read(&reader);
}

// A small state machine: the first string becomes the key, the equals sign sets identity, the next
// string becomes the value, and the semicolon stores the pair and resets all three flags. An empty
// reader gives an empty table, not an error.
StringList StringList::Read(IStringReader* readerPtr) {
    if (!readerPtr) throw std::invalid_argument("reader");
    IStringReader& reader = *readerPtr;
    StringList table;
    if (reader.IsEmpty()) return table;

    std::u16string key;
    std::u16string value;
    bool keyPending = false;
    bool valuePending = false;
    bool identity = false;
    std::u16string text;
    std::u16string hex;
    while (true) {
        switch (NextToken(reader)) {
        case StringListToken::String: {
            // A third string before the semicolon ends up here, as in "a" = "b" "c".
            if (keyPending && valuePending)
                throw StringListFormatException("Invalid definition found at: " + Position(reader));
            // ReadStringChars appends, so the buffer must be emptied or the previous string would
            // be joined to this one.
            text.clear();
            int line = 0;
            int column = 0;
            switch (StringHelper::ReadStringChars(reader, text, hex, false, line, column)) {
            case StringHelperStatusCode::Success: break;
            case StringHelperStatusCode::UnexpectedEoF:
                throw StringListFormatException("Unexpected end of file while reading a string: \"" +
                                                Engine::Utf16::ToUtf8(text) + "\"");
            case StringHelperStatusCode::UnknownEscapedChar:
                throw StringListFormatException("Unknown escape combination: " + Utf8(reader.CurrentChar()) +
                                                " at line " + std::to_string(reader.Line() + 1));
            case StringHelperStatusCode::TooShortEscapedChar:
                throw StringListFormatException("Invalid escape definition of Unicode character: " +
                                                Utf8(reader.CurrentChar()));
            default: throw StringListFormatException("Invalid token found at " + Position(reader));
            }
            // The equals sign alone decides the role of a string. Without it, a second string in a
            // row is an error, as in "a" "b".
            if (identity) {
                value = text;
                valuePending = true;
            } else if (keyPending) {
                throw StringListFormatException("Missing identity operator");
            } else {
                key = text;
                keyPending = true;
            }
            break;
        }
        case StringListToken::Identity:
            if (identity) throw StringListFormatException("Double identity operator found");
            if (!keyPending || key.empty()) throw StringListFormatException("Empty assignment found");
            identity = true;
            break;
        case StringListToken::Semicolon:
            // Stray semicolons are tolerated: in "a" = "b";; the second finds no pending key and
            // is skipped.
            if (!keyPending || key.empty()) break;
            if (identity && valuePending) {
                table.Add(Engine::Utf16::ToUtf8(key), Engine::Utf16::ToUtf8(value));
                key.clear();
                value.clear();
                keyPending = valuePending = identity = false;
            } else if (!identity) {
                throw StringListFormatException("Single text without valid assignment found: \"" +
                                                Engine::Utf16::ToUtf8(key) + "\"");
            } else {
                throw StringListFormatException("Incomplete definition at: " + Position(reader));
            }
            break;
        case StringListToken::CommentLine: StringHelper::ReadCommentChars(reader, false); break;
        case StringListToken::CommentMultiline: StringHelper::ReadCommentChars(reader, true); break;
        case StringListToken::Eof:
            // The closing semicolon is required even for the last entry, since a pair is stored
            // only when one is read. Identity is tested first because a key is pending in that
            // case too.
            if (identity) throw StringListFormatException("Missing value for key at the end of the file");
            if (keyPending) throw StringListFormatException("Missing definition for key at the of the file");
            return table;
        case StringListToken::Invalid: throw StringListFormatException("Invalid token found at " + Position(reader));
        }
    }
}

void StringList::Write(std::string& builder) const {
    for (const Entry& e : _items) {
        builder += '"';
        builder += StringHelper::GetSecureString(e.first);
        builder += "\" = \"";
        builder += StringHelper::GetSecureString(e.second);
        builder += "\";\r\n";
    }
}

// Unlike the string form, this one adds a further line feed after each entry, so the two outputs
// differ in their bytes.
void StringList::Write(std::ostream& output) const {
    for (const Entry& e : _items) {
        output << '"';
        StringHelper::WriteSecureString(output, e.first);
        output << "\" = \"";
        StringHelper::WriteSecureString(output, e.second);
        output << "\";\r\n" << '\n';
    }
}

std::string StringList::ToString() const {
    std::string text;
    Write(text);
    return text;
}

} // namespace Morvane
