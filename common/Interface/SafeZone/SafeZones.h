#pragma once
#include <functional>
#include <optional>

#include "common/Interface/SafeZone/Insets.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane {

// How many pixels each layout keeps free on each edge.
class SafeZones {
public:
    using CustomInsetsHandler = std::function<std::optional<Insets>()>;

    static Insets GetNativeSafeZoneInsets();
    static std::optional<Insets> SafeZoneInsetsForStrangeDevices();
    static Insets DesignInsets();
    static Insets IPhoneXInsets();
    static Insets DefaultInsetsFactor();
    static Insets InsetsFactor(const Insets& designInsets, const Insets& iphoneXInsets);
    static Insets GetInterfaceSafeZoneInsets();

    static CustomInsetsHandler& CustomInsets();
    static CustomInsetsHandler& CustomDesignInsetsFactor();

    // Handlers back to their start values, cache emptied; for tests.
    static void ResetForTests();
};

} // namespace Morvane
