/*
 * Turns the code units delivered by Take and Peek into lines and positions; ReadLine goes through
 * ReadNext, so the two can be mixed on one input.
 */
#include "common/Localization/LineCountingReader.h"

namespace Morvane {

char16_t LineCountingReader::ReadNext() {
    if (_detectedNextLine) {
        ++_line;
        _lineOffset = -1;
        _detectedNextLine = false;
    }
    char16_t ch = u'\0';
    if (!Take(ch)) {
        _eof = true;
        _currentChar = u'\0';
        return u'\0';
    }
    ++_lineOffset;
    _currentChar = ch;
    _detectedNextLine = ch == u'\n';
    return ch;
}

std::optional<std::u16string> LineCountingReader::ReadLine() {
    std::u16string line;
    char16_t ch = ReadNext();
    if (_eof) return std::nullopt;
    while (!_eof && ch != u'\n' && ch != u'\r') {
        line.push_back(ch);
        ch = ReadNext();
    }
    char16_t next = u'\0';
    // CR LF counts as one line end; without this the LF would come back as an extra empty line.
    if (ch == u'\r' && Peek(next) && next == u'\n') ReadNext();
    return line;
}

} // namespace Morvane
