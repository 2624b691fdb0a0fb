#pragma once

namespace Morvane::Interface {
class Control;
}

namespace Morvane::Noctilo::Navigation {

// Marks the first-run intro screen, which switches at once where other panels slide or fade.
class IIntroPanel {
public:
    virtual ~IIntroPanel() = default;

    static bool Is(const Interface::Control* control) { return dynamic_cast<const IIntroPanel*>(control) != nullptr; }
};

} // namespace Morvane::Noctilo::Navigation
