#pragma once
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/Localization/IStringReader.h"

namespace Morvane {

enum class StringListToken {
    Invalid = 0,
    Eof = 1,
    String = 2,
    Semicolon = 3,
    Identity = 4,
    CommentLine = 5,
    CommentMultiline = 6,
};

// A malformed strings file; the message names what was wrong and where.
class StringListFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A translation table: tag to text, in insertion order (a replaced value keeps
// its place), read from and written to the strings format
// ("key" = "value"; with // and /* */ comments). Texts are UTF-8.
class StringList {
public:
    using Entry = std::pair<std::string, std::string>;

    StringList() = default;
    // A table over the given entries, in their order.
    explicit StringList(const std::vector<Entry>& items);

    int Count() const { return static_cast<int>(_items.size()); }
    const std::vector<Entry>& Items() const { return _items; }
    std::vector<std::string> GetKeys() const;
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    // A missing key throws std::out_of_range.
    const std::string& operator[](const std::string& key) const;
    bool Contains(const std::string& key) const;
    bool TryGetValue(const std::string& key, std::string& value) const;
    const std::string* Find(const std::string& key) const;
    std::string GetSecureStringValue(const std::string& key) const;

    // A new key is added; an existing key takes the value only when it is not empty.
    void Add(const std::string& key, const std::string& value);
    bool Remove(const std::string& key);
    void Clear();

    // Parse the format; throw StringListFormatException on any deviation.
    static StringList Read(const std::string& text);
    static StringList Read(std::istream* reader);
    static StringList Read(IStringReader* reader);

    void Write(std::string& builder) const;
    void Write(std::ostream& output) const;
    std::string ToString() const;

private:
    std::vector<Entry> _items;
    std::unordered_map<std::string, size_t> _index;
};

} // namespace Morvane
