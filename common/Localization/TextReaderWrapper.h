#pragma once
#include <deque>
#include <istream>

#include "common/Localization/LineCountingReader.h"

namespace Morvane {

// A reader over a UTF-8 text stream, decoded as it is read.
class TextReaderWrapper : public LineCountingReader {
public:
    explicit TextReaderWrapper(std::istream& reader);

    bool IsEmpty() const override { return _isEmpty; }

protected:
    bool Take(char16_t& ch) override;
    bool Peek(char16_t& ch) override;

private:
    bool Fill();

    std::istream& _reader;
    std::deque<char16_t> _pending;
    bool _isEmpty = false;
};

} // namespace Morvane
