#pragma once
#include <string>

namespace Morvane {

// Four edge widths in screen pixels.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;

    Insets() = default;
    Insets(float l, float r, float t, float b) : left(l), right(r), top(t), bottom(b) {}
    bool operator==(const Insets&) const = default;
    // "Insets: (left: {0}, right: {1}, top: {2}, bottom: {3})"
    std::string ToString() const;
};

} // namespace Morvane
