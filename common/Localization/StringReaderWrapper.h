#pragma once
#include <string>

#include "common/Localization/LineCountingReader.h"

namespace Morvane {

// A reader over a text held in memory.
class StringReaderWrapper : public LineCountingReader {
public:
    explicit StringReaderWrapper(std::u16string text);
    // UTF-8 text is decoded to code units first.
    static StringReaderWrapper FromUtf8(const std::string& text);

    bool IsEmpty() const override { return _length == 0; }

protected:
    bool Take(char16_t& ch) override;
    bool Peek(char16_t& ch) override;

private:
    std::u16string _text;
    int _length = 0;
    int _readerOffset = -1;
};

} // namespace Morvane
