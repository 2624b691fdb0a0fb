/*
 * Takes the first locale variable that is set and not empty; "C.UTF-8" is cut to "C" before the
 * comparison, and a "C" in LC_ALL hides LANG.
 */
#include "platform/Text/SystemLocale.h"

#include <cstdlib>

namespace Engine {

std::string SystemLocale::Tag(const char* categoryVariable) {
    for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string tag(value);
        tag = tag.substr(0, tag.find_first_of(".@"));
        if (tag == "C" || tag == "POSIX") return {};
        return tag;
    }
    return {};
}

} // namespace Engine
