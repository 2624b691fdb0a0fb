/*
 * Holds the app's single hook set, built on the first call.
 */
#include "app/Interface/Navigation/PanelHooks.h"

namespace Morvane::Noctilo {

PanelHooks& PanelHooks::Instance() {
    static PanelHooks hooks;
    return hooks;
}

} // namespace Morvane::Noctilo
