#include "common/Localization/StringReaderWrapper.h"

#include "platform/Utf16.h"

namespace Morvane {

StringReaderWrapper::StringReaderWrapper(std::u16string text)
    : _text(std::move(text))
    , _length(static_cast<int>(_text.size()))
{
}

StringReaderWrapper StringReaderWrapper::FromUtf8(const std::string& text)
{
    return StringReaderWrapper(Engine::Utf16::FromUtf8(text));
}

char16_t StringReaderWrapper::ReadNext()
{
    if (_detectedNextLine) {
        ++_line;
        _lineOffset = -1;
        _detectedNextLine = false;
    }
    if (_readerOffset + 1 >= _length) {
        _readerOffset = _length;
        _eof = true;
        return u'\0';
    }
    ++_readerOffset;
    ++_lineOffset;
    const char16_t ch = _text[static_cast<size_t>(_readerOffset)];
    _detectedNextLine = ch == u'\n';
    return ch;
}

char16_t StringReaderWrapper::CurrentChar() const
{
    if (_readerOffset < 0 || _readerOffset >= _length)
        return u'\0';
    return _text[static_cast<size_t>(_readerOffset)];
}

std::optional<std::u16string> StringReaderWrapper::ReadLine()
{
    std::u16string line;
    char16_t ch = ReadNext();
    if (_eof)
        return std::nullopt;
    while (!_eof && ch != u'\n' && ch != u'\r') {
        line.push_back(ch);
        ch = ReadNext();
    }
    if (ch == u'\r' && _readerOffset + 1 < _length && _text[static_cast<size_t>(_readerOffset + 1)] == u'\n')
        ReadNext();
    return line;
}

} // namespace Morvane
