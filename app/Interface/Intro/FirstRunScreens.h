#pragma once

namespace Morvane::Noctilo {

// The main screen's first-run openers: the terms while they are not accepted,
// and once they are the intro. Installed by whoever runs the first run in
// order; until then the main screen opens neither. Main thread.
class FirstRunScreens {
public:
    static void Install();
    static void Uninstall();
};

} // namespace Morvane::Noctilo
