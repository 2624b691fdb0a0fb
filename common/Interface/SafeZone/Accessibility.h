#pragma once
#include <optional>

#include "common/Utils/Event.h"
#include "platform/Scene/Component.h"

namespace Morvane {

// Follows the system font-size setting and tells listeners when it changes.
class Accessibility : public Engine::Component {
public:
    static Event<>& PreferredContentSizeChanged();
    static float PreferredContentSizeMultiplier();
    static void Reset(std::optional<float> value);
    static void RegisterCallbacks();
    static bool IsRegistered();
    static float AndroidAccessibilityPreferredContentSizeMultiplier();
    static void ResetForTests();

    void OnApplicationPause(bool paused) override;
};

} // namespace Morvane
