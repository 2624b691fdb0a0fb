#include "app/Objects/Sky/SupportedScalesProvider.h"

#include "common/Utils.h"

namespace Morvane::Noctilo {

SupportedScalesProvider::SupportedScalesProvider() {
    Utils::SupportedScales.assign(Scales.begin(), Scales.end());
    // A scale rounded with the former table would outlive the change.
    Utils::ResetPixelScale();
}

} // namespace Morvane::Noctilo
