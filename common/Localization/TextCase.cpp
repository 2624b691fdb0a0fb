/*
 * Upper-cases UTF-8 text through ICU, using the given language's locale or the active language
 * when none is given; one letter may become several.
 */
#include "common/Localization/TextCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "common/Localization/Localization.h"

namespace Morvane {

std::string TextCase::Upper(const std::string& text, const std::string& language) {
    const std::string code = language.empty() ? Localization::activeLanguage() : language;
    std::string out;
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale(code.c_str())).toUTF8String(out);
    return out;
}

} // namespace Morvane
