#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/Core/Geometry/Color.h"

namespace Morvane::Sky {

// The hooks through which the sky library asks the app for style colours and
// device feature flags. Empty until the sky core binds them when the sky
// scene starts; the scene calls them unchecked after that, earlier callers
// test them first. Main thread only.
class VisualState {
public:
    using GetBool = std::function<bool()>;

    // (colour key, default key or none) -> colour of the current style.
    static inline std::function<Engine::Color(const std::string&, const std::optional<std::string>&)> GetColorByKey;
    static inline std::function<void()> OnStyleChanged;
    static inline GetBool SupportStarTwinkle;
    static inline GetBool SupportStarTrails;
    static inline GetBool SupportSunEffect;
    static inline GetBool SupportPreloadSelectedObject;

    // Raises OnStyleChanged when it is bound.
    static void StyleChanged() {
        if (OnStyleChanged) OnStyleChanged();
    }
};

} // namespace Morvane::Sky
