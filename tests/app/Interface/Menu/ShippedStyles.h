#pragma once
#include <fstream>
#include <iterator>
#include <string>

#include "common/Interface/Styles.h"

namespace TestSupport {

// Leaves the style table loaded from the shipped styles, as the app has it,
// for the tests that run after one whose screens first read it elsewhere.
inline void RestoreShippedStyles() {
    std::ifstream in(std::string(NOCTILO_SOURCE_DIR) + "/resources/StreamingAssets/styles.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Morvane::Interface::Styles::ResetForTests();
    Morvane::Interface::Styles::Instance().LoadText(text);
    Morvane::Interface::Styles::Instance().CurrentModeTag("normal");
}

} // namespace TestSupport
