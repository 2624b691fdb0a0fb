/*
 * Serves code units from a string in memory, with the offset marking the last unit taken, so it
 * starts at -1 and Peek looks one past it.
 */
#include "common/Localization/StringReaderWrapper.h"

#include "platform/Text/Utf16.h"

namespace Morvane {

// The length is read from the member, as the parameter has been moved from.
StringReaderWrapper::StringReaderWrapper(std::u16string text)
    : _text(std::move(text)), _length(static_cast<int>(_text.size())) {}

StringReaderWrapper StringReaderWrapper::FromUtf8(const std::string& text) {
    return StringReaderWrapper(Engine::Utf16::FromUtf8(text));
}

bool StringReaderWrapper::Take(char16_t& ch) {
    if (_readerOffset + 1 >= _length) return false;
    ch = _text[static_cast<size_t>(++_readerOffset)];
    return true;
}

bool StringReaderWrapper::Peek(char16_t& ch) {
    if (_readerOffset + 1 >= _length) return false;
    ch = _text[static_cast<size_t>(_readerOffset + 1)];
    return true;
}

} // namespace Morvane
