#pragma once
#include <optional>
#include <string>

namespace Morvane {

// Feeds UTF-16 code units with line and column positions to the strings reader.
class IStringReader {
public:
    virtual ~IStringReader() = default;
    // The next code unit; the zero character once the input is exhausted.
    virtual char16_t ReadNext() = 0;
    // The rest of the current line without its line end; none at the end of the input.
    virtual std::optional<std::u16string> ReadLine() = 0;
    virtual char16_t CurrentChar() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool IsEof() const = 0;
    // 0 for the first line; only the line feed advances lines.
    virtual int Line() const = 0;
    // Column of the last code unit read, 0 for the first; -1 before it.
    virtual int LineOffset() const = 0;
};

} // namespace Morvane
