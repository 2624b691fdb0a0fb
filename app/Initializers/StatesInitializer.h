#pragma once

namespace Morvane::Noctilo::Initializer {

// Loads the stored view settings the menu, the main screen and the scenes read.
class StatesInitializer {
public:
    StatesInitializer();
};

} // namespace Morvane::Noctilo::Initializer
