#pragma once
#include <functional>
#include <string>

#include "starspotter/SpotterMode/SpotterError.h"

namespace Morvane::Noctilo::Alerts {

// The pressed button's name ("ButtonOk", "ButtonCancel", "ButtonBack") or "Refused".
using AlertReply = std::function<void(const std::string& button)>;
using SpotterAlertCompletionHandler = std::function<void(StarSpotter::SpotterError error, bool confirm)>;

} // namespace Morvane::Noctilo::Alerts
