#include "common/Localization/LanguageNames.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "common/Localization/Localization.h"

namespace Morvane {

std::string LanguageNames::Native(const std::string& language) {
    const std::string code = Localization::FixLanguage(language);
    // Chinese readers tell the two apart by script, not by country.
    const std::string locale = code == "zh_CN" ? "zh_Hans" : code == "zh_TW" ? "zh_Hant" : code;
    const icu::Locale own(locale.c_str());
    icu::UnicodeString name;
    own.getDisplayName(own, name);
    std::string out;
    name.toUTF8String(out);
    if (out.empty()) return language;
    // A list entry starts with a capital, also where the language writes its name in lower case.
    icu::UnicodeString first(name, 0, U16_LENGTH(name.char32At(0)));
    first.toUpper(own);
    icu::UnicodeString capital = first;
    capital.append(name, U16_LENGTH(name.char32At(0)), name.length());
    out.clear();
    capital.toUTF8String(out);
    return out;
}

} // namespace Morvane
