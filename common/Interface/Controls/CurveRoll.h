#pragma once
#include <map>

#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {

// Told where on the curve it sits (0..1).
class ICurveRollItem {
public:
    virtual ~ICurveRollItem() = default;
    virtual void VisualProgressDidChanged(float visualProgress) = 0;
};

// The data source and curve of a curve roll.
class ICurveRoll {
public:
    virtual ~ICurveRoll() = default;
    virtual Control* CreateItem(int index) = 0;
    virtual bool WillItemDestroy(Control* ctrl, int index) = 0;
    virtual void OnItemClick(int index) = 0;
    // The item centre in points from the roll's lower-left corner.
    virtual Engine::Vector2 CurveOffset(float progress) = 0;
    virtual Engine::Vector2 CurveSize(float progress) = 0;
};

// A scrolling row of items along a curve that a subclass defines; a drag moves
// the items along the curve and a release snaps to a whole item.
class CurveRoll : public Control, public ICurveRoll {
public:
    static constexpr float scrollFriction = 5;

    std::map<int, Control*> visibleItems;
    int VisibleCount = 5;
    float ColliderMargin = 20;
    float scrollPosition = 0;
    float scrollSpeed = 0;
    float releasePosition = 0, releaseSpeed = 0;
    float scrollTime = -1;

    Control* CreateItem(int) override { return nullptr; }
    bool WillItemDestroy(Control*, int) override { return true; }
    void OnItemClick(int) override {}
    Engine::Vector2 CurveOffset(float) override { return {}; }
    Engine::Vector2 CurveSize(float) override { return {}; }

    void OnDisable() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    bool IsScrollable() override { return true; }
    void OnLayout() override;
    bool HitTest(Engine::Vector2 pos) const override;
    void Update() override;

    Control* GetItem(int index) const;
    void ScrollToItem(int index, bool animated);
    void StopScrolling();
    void ResetContent();
    int TargetPos() const;
    void SaveReleaseState();
    float NearestProgress(Engine::Vector2 pos) const;
    float DistanceToCurve(Engine::Vector2 pos) const;

    // (k + 0.5 - scrollPosition) / VisibleCount.
    float Progress(int k) const;
    bool OnCurve(float progress) const;

private:
    Engine::Vector2 CurvePoint(float progress) const;
    void StartRelease(float target);
};

} // namespace Morvane::Interface
