#pragma once
#include "common/Utils/Event.h"

#include <memory>
#include <optional>
#include <string>

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo::InfoView {

// What the information card announces: the section it shows, the object it is
// about and a mission chosen in its list. The card raises them; the close-up
// camera, which sits below the card, and the card's own parts follow them.
// Main thread only.
struct InfoCardEvents {
    // The section name without "Menu" (absent stays absent).
    static inline Event<const std::optional<std::string>&> OnInfoModeChanged;
    static inline Event<const std::shared_ptr<Sky::SkyObject>&> OnChangeInfoObject;
    // A mission chosen in the card's list (none: nothing chosen).
    static inline Event<const std::shared_ptr<Sky::SkyObject>&> OnSelectObject;
};

} // namespace Morvane::Noctilo::InfoView
