/*
 * Decodes a byte stream into UTF-16 units on demand. Peek and Take serve from a queue and call
 * Fill when it is empty; the queue is needed because one UTF-8 sequence can yield two units.
 */
#include "common/Localization/TextReaderWrapper.h"

#include <string>

#include "platform/Text/Utf16.h"

namespace Morvane {

TextReaderWrapper::TextReaderWrapper(std::istream& reader) : _reader(reader) {
    // A UTF-8 byte-order mark is not part of the text.
    if (_reader.peek() == 0xEF) {
        char bom[3] = {};
        _reader.read(bom, 3);
        // The three bytes are already consumed, so if they are no mark they are queued as text.
        if (!(static_cast<unsigned char>(bom[1]) == 0xBB && static_cast<unsigned char>(bom[2]) == 0xBF)) {
            _pending = std::deque<char16_t>();
            const std::u16string units =
                Engine::Utf16::FromUtf8(std::string(bom, static_cast<size_t>(_reader.gcount())));
            _pending.insert(_pending.end(), units.begin(), units.end());
        }
        // Reading fewer than three bytes sets the fail bits, which would block later reads.
        _reader.clear();
    }
    _isEmpty = _pending.empty() && _reader.peek() == std::char_traits<char>::eof();
}

bool TextReaderWrapper::Fill() {
    // One UTF-8 sequence at a time keeps the stream position meaningful.
    const int first = _reader.get();
    if (first == std::char_traits<char>::eof()) return false;
    std::string bytes(1, static_cast<char>(first));
    const unsigned char lead = static_cast<unsigned char>(first);
    // The lead byte gives the number of bytes to follow: 0xD0 gives 1, 0xE2 gives 2.
    const int extra = lead >= 0xF0 ? 3 : (lead >= 0xE0 ? 2 : (lead >= 0xC0 ? 1 : 0));
    for (int i = 0; i < extra; ++i) {
        const int next = _reader.peek();
        // A byte that does not continue the sequence stays in the stream for the next Fill.
        if (next == std::char_traits<char>::eof() || (static_cast<unsigned char>(next) & 0xC0) != 0x80) break;
        bytes.push_back(static_cast<char>(_reader.get()));
    }
    const std::u16string units = Engine::Utf16::FromUtf8(bytes);
    _pending.insert(_pending.end(), units.begin(), units.end());
    return true;
}

bool TextReaderWrapper::Peek(char16_t& ch) {
    if (_pending.empty() && !Fill()) return false;
    ch = _pending.front();
    return true;
}

bool TextReaderWrapper::Take(char16_t& ch) {
    if (!Peek(ch)) return false;
    _pending.pop_front();
    return true;
}

} // namespace Morvane
