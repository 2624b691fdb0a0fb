#pragma once

namespace Morvane::Noctilo {

// A page of the first-run intro by its index in the animator's pages.
enum class IntroPage : int { None = -1, Location = 0, Notification = 1 };

} // namespace Morvane::Noctilo
