#pragma once

namespace Morvane::Noctilo::InfoView {

// Registers the information card's component types for templates and scenes.
class InfoViewTypes {
public:
    static void Register();
};

} // namespace Morvane::Noctilo::InfoView
