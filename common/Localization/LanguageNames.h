#pragma once
#include <string>

namespace Morvane {

// Names of the app's languages, each in the language itself ("Deutsch", "日本語"), as a
// language list shows them so that everyone finds their own whatever language is active.
class LanguageNames {
public:
    // The name from the locale data; Chinese by its script ("中文（简体）", "中文（繁體）").
    static std::string Native(const std::string& language);
};

} // namespace Morvane
