#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/Interface/SafeZone/Insets.h"
#include "platform/Core/Geometry/Color.h"

namespace Morvane {

// Makes the status bar transparent and drawn over the app, and supplies
// insets for screens that report an unobstructed safe area.
class AndroidStatusBar {
public:
    AndroidStatusBar();

    static uint32_t ToARGB(const Engine::Color& color);
    static void SetupAndroidTheme(uint32_t primaryARGB, uint32_t darkARGB, const std::string& label);
    static std::optional<Insets> CustomInsets();
};

} // namespace Morvane
