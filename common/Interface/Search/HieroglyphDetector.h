#pragma once
#include <string>

namespace Morvane::Interface {

// Tells whether a UTF-16 unit belongs to the Chinese or Japanese script, and
// which test a language uses (none for other languages).
class HieroglyphDetector {
public:
    using CharTest = bool (*)(char16_t);
    static CharTest GetLangValidationFunc(const std::string& language);
    static bool IsJapaneseChar(char16_t c);
    static bool IsChineseChar(char16_t c);
};

} // namespace Morvane::Interface
