/*
 * Turns the parent's place on the screen into borders that match the safe-area insets. Layout
 * compares the parent rectangle and the screen with the values stored last time and, on a change,
 * runs DecideEdges and then UpdateBorders before the base layout uses the borders. The setters
 * take the same route without waiting for a layout.
 */
#include "common/Interface/Controls/SafeZoneControl.h"

#include "common/Interface/SafeZone/SafeZones.h"

namespace Morvane::Interface {

using Engine::Vector2;

namespace {

bool Differs(const std::optional<Vector2>& stored, Vector2 now) {
    // The limit is on the squared distance, so moves under 0.00001 px are ignored. An empty value
    // counts as different, which makes the first layout decide the edges.
    return !stored || (*stored - now).sqrMagnitude() >= 1e-10f;
}

} // namespace

std::array<bool, 4> SafeZoneControl::CalcIsNearScreenEdge(Vector2 p, Vector2 s) {
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    // Half the screen is added to move the origin to the lower left corner. On a 1000 px wide
    // screen, a 400 px wide rectangle centred at -300 spans 0 to 400 and touches only the left
    // edge.
    return {p.x + w / 2 - s.x / 2 < 0.001f, p.x + w / 2 + s.x / 2 > w - 0.001f, p.y + h / 2 + s.y / 2 > h - 0.001f,
            p.y + h / 2 - s.y / 2 < 0.001f};
}

void SafeZoneControl::Automatic(bool value) {
    if (value == _automatic) return;
    _automatic = value;
    // When the value turns false, DecideEdges returns at once and the last decided flags stay in
    // force.
    DecideEdges();
    UpdateBorders();
}

void SafeZoneControl::SetForced(int& field, int value) {
    if (field == value) return;
    field = value;
    UpdateBorders();
}

void SafeZoneControl::Layout(Control* parent) {
    if (parent) {
        bool changed = false;
        Vector2 ps = parent->size, pp = parent->position;
        if (Differs(_parentPosition, pp) || Differs(_parentSize, ps)) {
            _parentPosition = pp;
            _parentSize = ps;
            changed = true;
        }
        int w = Engine::Screen::width(), h = Engine::Screen::height();
        auto o = Engine::Screen::orientation();
        if (_screenWidth != w || _screenHeight != h || _screenOrientation != o) {
            _screenWidth = w;
            _screenHeight = h;
            _screenOrientation = o;
            changed = true;
        }
        if (changed) {
            DecideEdges();
            UpdateBorders();
        }
    }
    Control::Layout(parent);
}

void SafeZoneControl::DecideEdges() {
    if (!_automatic || !_parentPosition || !_parentSize || !_screenWidth) return;
    auto near = CalcIsNearScreenEdge(*_parentPosition, *_parentSize);
    switch (Anchor[0]) {
    case BOTH_SIDE: _leftSafeZoneEnabled = near[0], _rightSafeZoneEnabled = near[1]; break;
    case MIN_SIDE: _leftSafeZoneEnabled = near[0], _rightSafeZoneEnabled = false; break;
    case MAX_SIDE: _leftSafeZoneEnabled = false, _rightSafeZoneEnabled = near[1]; break;
    default: _leftSafeZoneEnabled = _rightSafeZoneEnabled = false; break;
    }
    // Y grows upwards here, so MAX_SIDE faces the top edge and MIN_SIDE the bottom.
    switch (Anchor[1]) {
    case BOTH_SIDE: _topSafeZoneEnabled = near[2], _bottomSafeZoneEnabled = near[3]; break;
    case MAX_SIDE: _topSafeZoneEnabled = near[2], _bottomSafeZoneEnabled = false; break;
    case MIN_SIDE: _topSafeZoneEnabled = false, _bottomSafeZoneEnabled = near[3]; break;
    default: _topSafeZoneEnabled = _bottomSafeZoneEnabled = false; break;
    }
}

void SafeZoneControl::UpdateBorders() {
    Insets insets = SafeZones::GetInterfaceSafeZoneInsets();
    float p = PixelScale();
    // A forced state outranks the decided flag: ForcedDisabled gives a zero border even at a
    // screen edge. Insets are divided by the pixel scale, so 88 px at scale 2 becomes 44.
    auto applies = [](int forced, bool enabled) { return forced == ForcedEnabled || (forced == NotForced && enabled); };
    BorderMin.x = applies(_forcedLeftSafeZone, _leftSafeZoneEnabled) ? insets.left / p : 0;
    BorderMax.x = applies(_forcedRightSafeZone, _rightSafeZoneEnabled) ? insets.right / p : 0;
    BorderMax.y = applies(_forcedTopSafeZone, _topSafeZoneEnabled) ? insets.top / p : 0;
    BorderMin.y = applies(_forcedBottomSafeZone, _bottomSafeZoneEnabled) ? insets.bottom / p : 0;
}

} // namespace Morvane::Interface
