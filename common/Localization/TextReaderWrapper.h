#pragma once
#include <deque>
#include <istream>

#include "common/Localization/IStringReader.h"

namespace Morvane {

// A reader over a UTF-8 text stream, decoded as it is read.
class TextReaderWrapper : public IStringReader {
public:
    explicit TextReaderWrapper(std::istream& reader);

    char16_t ReadNext() override;
    std::optional<std::u16string> ReadLine() override;
    char16_t CurrentChar() const override { return _currentChar; }
    bool IsEmpty() const override { return _isEmpty; }
    bool IsEof() const override { return _eof; }
    int Line() const override { return _line; }
    int LineOffset() const override { return _lineOffset; }

private:
    bool Fill();
    bool Peek(char16_t& ch);

    std::istream& _reader;
    std::deque<char16_t> _pending;
    int _line = 0;
    int _lineOffset = -1;
    char16_t _currentChar = u'\0';
    bool _eof = false;
    bool _isEmpty = false;
    bool _detectedNextLine = false;
};

} // namespace Morvane
