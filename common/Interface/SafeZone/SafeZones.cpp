/*
 * Computes how many pixels the interface leaves free at each edge. Native insets come from a fixed
 * value for certain models, then from the custom handler, then from the reported safe area; they
 * are multiplied by a factor per edge and rounded down. The result is cached together with the
 * screen size and safe area it was made from. Both handlers share that state, and replacing one
 * does not empty the cache, so set them before the first request.
 */
#include "common/Interface/SafeZone/SafeZones.h"

#include <cmath>

#include "common/Device.h"
#include "platform/Core/Screen.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane {
namespace {

const Insets kPortraitDesign{0, 0, 36, 28};
const Insets kLandscapeDesign{36, 36, 0, 21};
const Insets kPortraitReference{0, 0, 44, 34};
const Insets kLandscapeReference{44, 44, 0, 21};

bool Portrait() { return Engine::Screen::width() < Engine::Screen::height(); }

struct Cache {
    // Empty until the first result is stored, which is how a fresh cache is told from a valid one.
    std::optional<Engine::Vector2> screenSize;
    Insets interfaceInsets;
    std::optional<Engine::Rect> safeArea;
};

struct State {
    SafeZones::CustomInsetsHandler custom;
    SafeZones::CustomInsetsHandler factor = [] { return std::optional<Insets>(SafeZones::DefaultInsetsFactor()); };
    Cache cache;
};

State& S() {
    static State s;
    return s;
}

// A zero reference gives 0 instead of dividing by zero, so such an edge ends up without an inset,
// as the sides do in portrait. Otherwise 36 against 44 gives about 0.82.
float Ratio(float design, float reference) { return reference == 0 ? 0.0f : design / reference; }

} // namespace

std::string Insets::ToString() const {
    return Engine::DotNetFormat::Format("Insets: (left: {0}, right: {1}, top: {2}, bottom: {3})", left, right, top,
                                        bottom);
}

// Returned by reference, so callers install a handler by assigning to the result.
SafeZones::CustomInsetsHandler& SafeZones::CustomInsets() { return S().custom; }
SafeZones::CustomInsetsHandler& SafeZones::CustomDesignInsetsFactor() { return S().factor; }

std::optional<Insets> SafeZones::SafeZoneInsetsForStrangeDevices() {
    std::string model = Device::Model();
    bool portrait = Portrait();
    // The fixed entries replace only the sides and the top; the bottom still comes from the
    // reported safe area.
    float bottom = Engine::Screen::safeArea().y;
    auto fixed = [&](float side, float top) { return Insets(side, side, top, bottom); };
    if (model == "Xiaomi Redmi Note 6 Pro") return portrait ? fixed(0, 79) : fixed(79, 0);
    if (model == "HUAWEI JSN-L21") return portrait ? fixed(0, 85) : fixed(85, 0);
    if (model == "Xiaomi 21121210G") return portrait ? fixed(0, 84) : fixed(84, 84);
    // Listed models never reach the handler, and an empty answer from it passes through to the
    // native calculation.
    if (S().custom) return S().custom();
    return std::nullopt;
}

Insets SafeZones::GetNativeSafeZoneInsets() {
    if (auto strange = SafeZoneInsetsForStrangeDevices()) return *strange;
    Engine::Rect a = Engine::Screen::safeArea();
    float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    // The area's origin is at the bottom left, so y is the bottom inset. On a 1080 by 2340 screen,
    // an area at y 100 with height 2100 leaves 2340 - 2200 = 140 at the top.
    return Insets(a.x, w - (a.width + a.x), h - (a.height + a.y), a.y);
}

Insets SafeZones::DesignInsets() { return Portrait() ? kPortraitDesign : kLandscapeDesign; }
Insets SafeZones::IPhoneXInsets() { return Portrait() ? kPortraitReference : kLandscapeReference; }
Insets SafeZones::DefaultInsetsFactor() { return InsetsFactor(DesignInsets(), IPhoneXInsets()); }

Insets SafeZones::InsetsFactor(const Insets& d, const Insets& r) {
    return Insets(Ratio(d.left, r.left), Ratio(d.right, r.right), Ratio(d.top, r.top), Ratio(d.bottom, r.bottom));
}

Insets SafeZones::GetInterfaceSafeZoneInsets() {
    auto& c = S().cache;
    Engine::Vector2 size(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    Engine::Rect area = Engine::Screen::safeArea();
    if (c.screenSize && c.safeArea) {
        float dx = size.x - c.screenSize->x, dy = size.y - c.screenSize->y;
        // The size may differ by a tiny rounding error, but the safe area must match exactly for
        // the cached result to be used.
        if (dx * dx + dy * dy < 1e-10f && area.x == c.safeArea->x && area.y == c.safeArea->y &&
            area.width == c.safeArea->width && area.height == c.safeArea->height)
            return c.interfaceInsets;
    }
    // Without a factor handler, or when it returns nothing, the native insets pass unscaled.
    Insets factor(1, 1, 1, 1);
    if (S().factor)
        if (auto f = S().factor()) factor = *f;
    Insets n = GetNativeSafeZoneInsets();
    // With the default portrait factors, 100 pixels at the top become 81.8 and then 81, and 100 at
    // the bottom become 82.
    Insets result(std::floor(n.left * factor.left), std::floor(n.right * factor.right), std::floor(n.top * factor.top),
                  std::floor(n.bottom * factor.bottom));
    c.screenSize = size;
    c.safeArea = area;
    c.interfaceInsets = result;
    return result;
}

void SafeZones::ResetForTests() { S() = State(); }

} // namespace Morvane
