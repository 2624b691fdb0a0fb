#pragma once
#include <string>

namespace Engine {

// The user's POSIX locale for one category, as the C library picks it:
// LC_ALL, then the category's own variable (for example "LC_TIME"), then LANG.
class SystemLocale {
public:
    // The first set value without codeset or modifier ("de_DE.UTF-8@euro" gives
    // "de_DE"); empty when none is set or the locale is "C" or "POSIX".
    static std::string Tag(const char* categoryVariable);
};

} // namespace Engine
