/*
 * Picks a per-unit script test by language prefix, so "zh-Hant" gets IsChineseChar and "en" gets
 * null, which a caller must check before calling.
 */
#include "common/Interface/Search/HieroglyphDetector.h"

namespace Morvane::Interface {

HieroglyphDetector::CharTest HieroglyphDetector::GetLangValidationFunc(const std::string& language) {
    if (language.starts_with("ja")) return &IsJapaneseChar;
    if (language.starts_with("zh")) return &IsChineseChar;
    return nullptr;
}

bool HieroglyphDetector::IsJapaneseChar(char16_t c) {
    // Kana, halfwidth katakana and the shared ideographs all count.
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x4E00 && c <= 0x9FAF) ||
           (c >= 0xFF66 && c <= 0xFF9D);
}

bool HieroglyphDetector::IsChineseChar(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
}

} // namespace Morvane::Interface
