#pragma once
#include "common/Localization/IStringReader.h"

namespace Morvane {

// The line and column bookkeeping of the readers, kept in one place so that
// texts from memory and from streams report the same positions.
class LineCountingReader : public IStringReader {
public:
    char16_t ReadNext() override;
    std::optional<std::u16string> ReadLine() override;
    char16_t CurrentChar() const override { return _currentChar; }
    bool IsEof() const override { return _eof; }
    int Line() const override { return _line; }
    int LineOffset() const override { return _lineOffset; }

protected:
    // Consumes the next code unit; false once the input is exhausted.
    virtual bool Take(char16_t& ch) = 0;
    // The next code unit without consuming it; false at the end.
    virtual bool Peek(char16_t& ch) = 0;

private:
    int _line = 0;
    int _lineOffset = -1;
    char16_t _currentChar = u'\0';
    bool _detectedNextLine = false;
    bool _eof = false;
};

} // namespace Morvane
