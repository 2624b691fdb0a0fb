#pragma once
#include <string>

#include "common/Localization/IStringReader.h"

namespace Morvane {

// A reader over a text held in memory.
class StringReaderWrapper : public IStringReader {
public:
    explicit StringReaderWrapper(std::u16string text);
    // UTF-8 text is decoded to code units first.
    static StringReaderWrapper FromUtf8(const std::string& text);

    char16_t ReadNext() override;
    std::optional<std::u16string> ReadLine() override;
    char16_t CurrentChar() const override;
    bool IsEmpty() const override { return _length == 0; }
    bool IsEof() const override { return _eof; }
    int Line() const override { return _line; }
    int LineOffset() const override { return _lineOffset; }

private:
    std::u16string _text;
    int _length = 0;
    int _readerOffset = -1;
    int _line = 0;
    int _lineOffset = -1;
    bool _detectedNextLine = false;
    bool _eof = false;
};

} // namespace Morvane
