#pragma once
#include <array>

namespace Morvane::Noctilo {

// The interface pixel scales this app draws for: every half step from 1 to 4.
// Made from the start-up list before any screen lays out, so the first rounded
// scale already uses this table.
class SupportedScalesProvider {
public:
    static constexpr std::array<float, 7> Scales{1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f};
    SupportedScalesProvider();
};

} // namespace Morvane::Noctilo
