#pragma once
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Interface {

// Base of every interface element. Lays itself out from its parent's size and
// centre once per frame (one world unit = one screen pixel, origin at the screen
// centre, y up), multiplies its alpha down the tree and receives the touch hooks
// of the touch router.
class Control : public Engine::Component {
public:
    enum anchor { MIN_SIDE = 0, MAX_SIDE = 1, BOTH_SIDE = 2, CENTER = 3, RATIO = 4 };
    enum RelativeScale { as_parent = 0, small = -1, big = 1 };

    std::array<int, 2> Anchor{CENTER, CENTER};
    Engine::Vector2 DesignSize;
    Engine::Vector2 InitialSize;
    Engine::Vector2 BorderMin;
    Engine::Vector2 BorderMax;
    bool keepProportions = false;
    Engine::Vector2 size;
    Engine::Vector2 position;
    bool roundPixel = false;
    float alpha = 1;
    float finalAlpha = 1;
    int relativeScale = as_parent;
    int finalScaleType = -1;
    float forcedScale = 0;
    bool mouseControl = false;
    float _moveSensitivity = 20;

    // Creation, enable and disable hooks of the component.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnBegin(Engine::Vector2 pos) { (void)pos; }
    virtual void OnEnd() {}
    virtual void OnEnableImplMorvane() {}
    virtual void OnDisableImplMorvane() {}
    virtual void OnClick(Engine::Vector2 pos) { (void)pos; }
    virtual void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) { (void)pos, (void)deltaPos; }
    virtual void OnMoveRight(Engine::Vector2 pos, Engine::Vector2 deltaPos) { (void)pos, (void)deltaPos; }
    virtual void OnMove2(const std::array<Engine::Vector2, 2>& pos, const std::array<Engine::Vector2, 2>& deltaPos) {
        (void)pos, (void)deltaPos;
    }
    virtual void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) {
        (void)pos, (void)deltaPos, (void)deltaTime;
    }
    virtual void OnSlide2(const std::array<Engine::Vector2, 2>& pos, const std::array<Engine::Vector2, 2>& speed) {
        (void)pos, (void)speed;
    }
    virtual void OnWheel(float wheel) { (void)wheel; }
    virtual void OnGetFocus() {}
    virtual void OnLoseFocus() {}
    // True for a control that takes typed text while it has the focus, so the
    // screens' own keys stand aside for it.
    virtual bool TakesText() const { return false; }
    // Whether a wheel turn over the control is its own: scrolling controls take it.
    virtual bool TakesWheel() { return IsScrollable(); }
    virtual bool IsScrollable() { return false; }
    virtual bool HasVerticalRespond() const { return false; }
    virtual bool HasHorizontalRespond() const { return false; }
    virtual bool ScrollMousePriority() { return false; }
    // The largest movement in pixels that still counts as a tap.
    virtual float ClickLimit();
    virtual Engine::Vector2 get_size(bool in_points) const;
    virtual void Layout(Control* parent);
    virtual void OnLayout() {}
    virtual bool HitTest(Engine::Vector2 pos) const { return InRect(position, size, pos); }

    // Does nothing when the own active flag already matches; lays out at once when activating.
    void SetActive(bool active);
    bool MouseControl() const { return mouseControl; }
    void MouseControl(bool value);
    float MoveSensitivity() const { return _moveSensitivity; }
    void MoveSensitivity(float value) { _moveSensitivity = value; }
    float FinalAlpha() const { return finalAlpha; }
    int ScaleType();
    float PixelScale();
    void ForcedScaleRecursive(float scale);

    // The control on a node, looked up once and then served from the cache
    // (absent answers included).
    Control* GetComponent(Engine::SceneObject* tr);
    Control* get_parent();
    Engine::Vector2 get_position() const { return position; }
    Engine::Vector2 get_ratio();
    Engine::Vector2 get_expected_size(Control* parent, bool in_points);
    Engine::Vector2 get_expected_size(Engine::Vector2 parent_size, Engine::Vector2 parent_ratio, bool in_points);
    Engine::Vector2 get_sufficient_size(bool self_include, bool in_points);

    // screenPos in screen pixels from the bottom-left; closed at the minimum edge, open at the maximum.
    static bool InRect(Engine::Vector2 position, Engine::Vector2 size, Engine::Vector2 screenPos);
    float WholePixel(double x);
    float EvenSize(double x);
    Engine::Vector2 WholeVector(double x, double y);
    Engine::Vector2 WholeVector(Engine::Vector2 v) { return WholeVector(v.x, v.y); }

    void Register();
    void Unregister();

    // Looked-up controls of the parent and child nodes; for checks.
    std::size_t CachedComponentCount() const { return components.size(); }

protected:
    // Clamped parent scale type plus the relative scale.
    int ResolveScaleType(int parentScaleType) const;

private:
    // Keyed by address; the node's own handle tells a destroyed node from a new
    // one made at the same address, whose answer is looked up afresh.
    struct CachedControl {
        Engine::Ref<Engine::SceneObject> node;
        Engine::Ref<Control> control;
    };
    std::unordered_map<const Engine::SceneObject*, CachedControl> components;
    Engine::Vector3 local_position{INFINITY, INFINITY, INFINITY};
};

} // namespace Morvane::Interface
