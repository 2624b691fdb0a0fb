#pragma once
#include <string>

namespace Morvane {

// The product name shown in texts.
class ProductNameIdentifier {
public:
    static constexpr const char* SPACE_SYMBOL = " ";
    static constexpr const char* NO_BREAK_SPACE_SYMBOL = "\xC2\xA0"; // U+00A0

    // The build's name, else the application settings' product name.
    static std::string ProductName();
    // The build's in-app name, else ProductName.
    static std::string ProductNameInApp();
    // Every "%{RT_APP_NAME}" replaced by ProductNameInApp with no-break spaces,
    // so the name never wraps.
    static std::string ReplaceAppName(const std::string& text);
};

} // namespace Morvane
