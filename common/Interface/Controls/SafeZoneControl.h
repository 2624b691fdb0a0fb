#pragma once
#include <array>
#include <optional>

#include "common/Interface/Controls/Control.h"
#include "platform/Core/Screen.h"

namespace Morvane::Interface {

// A container that keeps its content out of the screen's unsafe areas: each
// edge takes the interface safe-area inset as its border, automatically when
// the parent reaches that screen edge and the anchor faces it, or when forced.
class SafeZoneControl : public Control {
public:
    enum ForcedState { NotForced = 0, ForcedEnabled = 1, ForcedDisabled = 2 };

    bool _automatic = true;
    int _forcedLeftSafeZone = NotForced, _forcedRightSafeZone = NotForced, _forcedTopSafeZone = NotForced,
        _forcedBottomSafeZone = NotForced;
    bool _leftSafeZoneEnabled = false, _rightSafeZoneEnabled = false, _topSafeZoneEnabled = false,
         _bottomSafeZoneEnabled = false;

    bool Automatic() const { return _automatic; }
    void Automatic(bool value);
    int ForcedLeftSafeZone() const { return _forcedLeftSafeZone; }
    void ForcedLeftSafeZone(int value) { SetForced(_forcedLeftSafeZone, value); }
    int ForcedRightSafeZone() const { return _forcedRightSafeZone; }
    void ForcedRightSafeZone(int value) { SetForced(_forcedRightSafeZone, value); }
    int ForcedTopSafeZone() const { return _forcedTopSafeZone; }
    void ForcedTopSafeZone(int value) { SetForced(_forcedTopSafeZone, value); }
    int ForcedBottomSafeZone() const { return _forcedBottomSafeZone; }
    void ForcedBottomSafeZone(int value) { SetForced(_forcedBottomSafeZone, value); }

    // Left, right, top, bottom: whether a rectangle (centre relative to the
    // screen centre, size in pixels) reaches each screen edge within 0.001 px.
    static std::array<bool, 4> CalcIsNearScreenEdge(Engine::Vector2 positionInPixels, Engine::Vector2 sizeInPixels);

    void Layout(Control* parent) override;

private:
    void SetForced(int& field, int value);
    void DecideEdges();
    void UpdateBorders();

    std::optional<int> _screenWidth, _screenHeight;
    std::optional<Engine::ScreenOrientation> _screenOrientation;
    std::optional<Engine::Vector2> _parentPosition, _parentSize;
};

} // namespace Morvane::Interface
