/*
 * Once per Update, the state of mouse, touches and axes is turned into calls on registered
 * controls: begin, move, click, slide and end. Pick finds the control under the pointer, HitTest
 * also notes which of its ancestors could scroll or respond along an axis, and RouteMove or
 * RouteSlide may later hand the touch over to one of those. One shared State carries the gesture
 * between frames, so the order of steps matters: a click is decided first, then the slide, and
 * EndGesture clears the receivers last. Callbacks may destroy controls, which is why receivers are
 * held weakly and read again after calls.
 */
#include "common/Interface/MouseManager.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/InputManagers/IInputManager.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/Control.h"
#include "common/Interface/Panel.h"
#include "platform/Input/InputDevices.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

using Engine::Ref;
using Engine::Vector2;
using Pair = std::array<Vector2, 2>;

namespace {

struct State {
    Event<Vector2, Control*> mouseBegin;
    std::vector<Ref<Control>> controls;
    std::vector<Ref<ClippingPanel>> panels;
    // Weak, so a control destroyed during a gesture reads as none and is never called.
    Ref<Control> current, scrolled, vertical, horizontal, focus;
    // Becomes true at the first move that an axis responder receives. Until then a move along one
    // axis drops the responder of the other.
    bool responderDefined = false;
    // Holds at most the last two samples, the older one first; mousePos2 does the same for pairs
    // of fingers.
    std::vector<Vector2> mousePos;
    std::vector<Pair> mousePos2;
    Vector2 beginPos;
    // The farthest reach of the gesture so far, so a press that wanders off and comes back does
    // not count as a click.
    float maxMoveDistance = 0;
    InputCapture::IInputManager* inputManager = nullptr;
    bool clickEnabled = true;
    // Zero between gestures, otherwise 1 or 2 for the kind of input last handled. A new gesture
    // begins just from zero.
    int previousTouchCount = 0;
    Vector2 previousDirection;
    float lastActivityTime = 0;
    bool active = true;
    // The frame whose wheel turn was routed.
    int64_t wheelFrame = -1;
};

// ResetForTests replaces the object held here, so a reference from S() must not be kept across
// that call.
std::unique_ptr<State>& Holder() {
    static auto s = std::make_unique<State>();
    return s;
}

State& S() { return *Holder(); }

bool Same(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

// The old receiver hears OnEnd before the new one hears OnBegin, so two controls do not hold the
// touch at once. A null next just ends the current hold.
void HandOver(Control* next, Vector2 pos) {
    auto& s = S();
    if (Control* c = s.current.get()) c->OnEnd();
    s.current = next;
    if (!next) return;
    next->OnBegin(pos);
    MouseManager::SetFocus(next);
}

// Focus, the stored samples and previousTouchCount stay as they are; MouseEnd resets the last two
// itself.
void EndGesture() {
    auto& s = S();
    if (Control* c = s.current.get()) c->OnEnd();
    s.current = nullptr;
    s.scrolled = nullptr;
    s.vertical = nullptr;
    s.horizontal = nullptr;
}

// The depth of the last camera that draws `layer`: what a later camera draws
// covers what an earlier one drew. Lowest of all when no camera draws it.
float DrawnDepth(int layer) {
    float depth = -std::numeric_limits<float>::infinity();
    for (Engine::Camera* c : Engine::Camera::allCameras())
        if (c && layer >= 0 && layer < 32 && (c->cullingMask() & (1 << layer))) depth = std::max(depth, c->depth());
    return depth;
}

// The control a touch at `pos` belongs to: the innermost touchable control under
// it, on top as drawn: first the one whose layer the latest camera draws, then
// the one nearest the camera; none when nothing takes it.
Control* Pick(Vector2 pos) {
    auto& s = S();
    // A layer with registered panels takes touches just where one of its active panels is hit, so
    // content scrolled out of view is not touchable. Layers without panels are not restricted.
    std::set<int> panelLayers, openLayers;
    for (auto& ref : s.panels) {
        ClippingPanel* panel = ref.get();
        if (!panel) continue;
        int layer = Engine::LayerMask::NameToLayer(panel->layerName);
        panelLayers.insert(layer);
        if (openLayers.count(layer)) continue;
        if (panel->sceneObject()->activeInHierarchy() && panel->HitTest(pos)) openLayers.insert(layer);
    }
    std::vector<Control*> candidates;
    for (auto& ref : s.controls) {
        Control* c = ref.get();
        if (!c || !c->mouseControl) continue;
        auto* node = c->sceneObject();
        if (!node->activeInHierarchy() || !c->HitTest(pos) || c->finalAlpha < 0.5f) continue;
        int layer = node->layer();
        if (panelLayers.count(layer) && !openLayers.count(layer)) continue;
        candidates.push_back(c);
    }
    // Innermost first: an ancestor of another candidate never takes the touch.
    Control* picked = nullptr;
    float bestDepth = -std::numeric_limits<float>::infinity();
    float bestZ = std::numeric_limits<float>::infinity();
    std::map<int, float> depths;
    for (Control* a : candidates) {
        // An ancestor drops out just when a descendant is a candidate too; a list is still picked
        // where none of its rows is hit.
        bool ancestor = std::any_of(candidates.begin(), candidates.end(), [&](Control* b) {
            return b != a && b->sceneObject()->IsChildOf(a->sceneObject());
        });
        if (ancestor) continue;
        const int layer = a->sceneObject()->layer();
        // Depths are remembered per layer for this pick, so the cameras are walked once per layer
        // rather than once per candidate.
        auto known = depths.find(layer);
        const float depth = known != depths.end() ? known->second : (depths[layer] = DrawnDepth(layer));
        float z = a->transform()->position().z;
        // The test for no pick yet is needed because a layer without a camera has depth minus
        // infinity, which is not greater than the starting value. On equal depth and z the control
        // registered earlier stays.
        if (!picked || depth > bestDepth || (depth == bestDepth && z < bestZ)) {
            bestDepth = depth;
            bestZ = z;
            picked = a;
        }
    }
    return picked;
}

// The nearest scrollable touchable control at or above `picked`, walking while
// the parents carry controls; `picked` itself when there is none.
Control* ScrolledFor(Control* picked) {
    if (picked->IsScrollable()) return picked;
    for (auto* node = picked->sceneObject()->parent(); node; node = node->parent()) {
        Control* c = node->GetComponent<Control>();
        // A parent without a control ends the search here, unlike in WheelTarget, which walks on
        // through such nodes.
        if (!c) break;
        if (c->mouseControl && c->IsScrollable()) return c;
    }
    return picked;
}

void HitTest(Vector2 pos) {
    auto& s = S();
    s.current = nullptr;
    s.scrolled = nullptr;
    Control* picked = Pick(pos);
    if (!picked) return;
    s.current = picked;
    s.scrolled = ScrolledFor(picked);
    s.vertical = nullptr;
    s.horizontal = nullptr;
    // The two axes are searched separately from the picked control upwards, and the nearest match
    // wins, so a row may answer sideways moves while the list around it answers vertical ones.
    for (auto* node = picked->sceneObject(); node; node = node->parent()) {
        Control* c = node->GetComponent<Control>();
        if (!c || !c->mouseControl) continue;
        if (!s.vertical && c->HasVerticalRespond()) s.vertical = c;
        if (!s.horizontal && c->HasHorizontalRespond()) s.horizontal = c;
    }
    s.responderDefined = false;
    if (Control* sc = s.scrolled.get(); sc && sc->ScrollMousePriority()) s.current = sc;
}

void Begin(Vector2 pos) {
    auto& s = S();
    s.beginPos = pos;
    s.maxMoveDistance = 0;
    HitTest(pos);
    // Listeners are told before the control gets OnBegin, and also when nothing was hit, in which
    // case the control is null.
    s.mouseBegin.Raise(pos, s.current.get());
    if (Control* c = s.current.get()) {
        MouseManager::SetFocus(c);
        // The focus callbacks may destroy or release the control, so current is read again instead
        // of reusing c.
        if (Control* still = s.current.get()) still->OnBegin(pos);
    }
}

void RouteMove(Vector2 pos, Vector2 delta, float moveDistance) {
    auto& s = S();
    // A tie counts as vertical. For a delta of (2, -5) the vertical responder gets (0, -5), and
    // the horizontal one is dropped if no axis was settled before.
    bool vertical = std::abs(delta.y) >= std::abs(delta.x);
    Control* responder = nullptr;
    Vector2 passed;
    if (vertical) {
        if (!s.responderDefined) s.horizontal = nullptr;
        if ((responder = s.vertical.get())) passed = Vector2(0, delta.y);
    } else {
        if (!s.responderDefined) s.vertical = nullptr;
        if ((responder = s.horizontal.get())) passed = Vector2(delta.x, 0);
    }
    auto handOverIfFar = [&](Control* receiver) {
        Control* current = s.current.get();
        // Until the move reaches the current control's ClickLimit, that control keeps the touch
        // and can still be clicked, even though the responder already receives the moves.
        if (receiver && current && receiver != current && moveDistance >= current->ClickLimit())
            HandOver(receiver, pos);
    };
    if (responder) {
        s.responderDefined = true;
        // The weak copy lets the handover notice that OnMove destroyed the receiver.
        Ref<Control> keep(responder);
        responder->OnMove(pos, passed);
        handOverIfFar(keep.get());
        // With the axis settled, the scrolled control must no longer get moves; otherwise a later
        // step across the axis would fall through to it.
        s.scrolled = nullptr;
    } else if (Control* sc = s.scrolled.get()) {
        Ref<Control> keep(sc);
        sc->OnMove(pos, delta);
        handOverIfFar(keep.get());
    }
}

// The receiver takes the touch before it gets the fling, so it sees begin, slide, end.
void RouteSlide(Vector2 pos, Vector2 delta, float deltaTime) {
    auto& s = S();
    auto deliver = [&](Control* receiver, bool needCurrent) {
        Ref<Control> keep(receiver);
        // An axis responder takes over just from a live current control, while the scrolled
        // control takes the touch even when there is none. OnSlide follows in both cases.
        if (receiver != s.current.get() && (!needCurrent || s.current)) HandOver(receiver, pos);
        if (Control* r = keep.get()) r->OnSlide(pos, delta, deltaTime);
    };
    Control* v = s.vertical.get();
    Control* h = s.horizontal.get();
    // A responder that already holds the touch gets the fling whatever its direction; otherwise
    // its own axis must be strictly the larger one.
    if (v && (std::abs(delta.y) > std::abs(delta.x) || v == s.current.get())) {
        deliver(v, true);
        s.horizontal = nullptr;
        s.scrolled = nullptr;
    } else if (h && (std::abs(delta.y) < std::abs(delta.x) || h == s.current.get())) {
        deliver(h, true);
        s.vertical = nullptr;
        s.scrolled = nullptr;
    } else if (Control* sc = s.scrolled.get()) {
        deliver(sc, false);
    }
}

void MouseEnd(int touchCount) {
    auto& s = S();
    // TwoFingers empties mousePos, so releasing straight from a two-finger gesture skips both
    // click and slide and goes on to the cleanup.
    if (touchCount <= 1 && !s.mousePos.empty()) {
        float d = 0;
        if (s.mousePos.size() == 2) {
            Vector2 newest = s.mousePos[1], older = s.mousePos[0];
            d = std::max((newest - s.beginPos).magnitude(), (newest - older).magnitude());
        }
        if (s.clickEnabled && s.previousTouchCount == 1) {
            Control* c = s.current.get();
            // The larger of the final distance and the farthest reach must stay below ClickLimit.
            // With a limit of 10, a drag of 30 that returns to its start gives no click. The click
            // is reported at the point of the press, not of the release.
            if (c && std::max(d, s.maxMoveDistance) < c->ClickLimit()) c->OnClick(s.beginPos);
        }
        if (s.mousePos.size() == 2) RouteSlide(s.mousePos[1], s.mousePos[1] - s.mousePos[0], Engine::Time::deltaTime());
    }
    EndGesture();
    s.previousTouchCount = 0;
    s.mousePos.clear();
    s.mousePos2.clear();
}

void SinglePointer(Vector2 pos, bool primary, bool secondary) {
    auto& s = S();
    s.mousePos2.clear();
    s.mousePos.push_back(pos);
    if (s.mousePos.size() == 3) s.mousePos.erase(s.mousePos.begin());
    if (s.mousePos.size() == 1) {
        // When one of two fingers lifts, the count is still 2, so the remaining finger just
        // supplies a first sample and the running gesture goes on without a second begin.
        // clickEnabled stays false, so its release is not a click.
        if (s.previousTouchCount != 0) return;
        Begin(pos);
        s.previousTouchCount = 1;
        s.clickEnabled = true;
        return;
    }
    Vector2 newest = s.mousePos[1], older = s.mousePos[0];
    if (Same(newest, older)) return;
    Vector2 step = newest - older;
    if (primary) {
        // Distance is measured from the press as well as from the last sample, so one long step
        // counts in full even if it ends near the start.
        float moveDistance = std::max((newest - s.beginPos).magnitude(), step.magnitude());
        s.maxMoveDistance = std::max(s.maxMoveDistance, moveDistance);
        RouteMove(newest, step, moveDistance);
    } else if (secondary) {
        if (Control* sc = s.scrolled.get()) sc->OnMoveRight(newest, step);
    }
    s.previousTouchCount = 1;
}

void TwoFingers(InputCapture::IInputManager& in) {
    auto& s = S();
    s.clickEnabled = false;
    // Dropping the single-pointer samples keeps the change from one finger to two from being read
    // as a long move.
    s.mousePos.clear();
    Touch t0 = in.GetTouch(0), t1 = in.GetTouch(1);
    Pair P{t0.position, t1.position};
    s.mousePos2.push_back(P);
    if (s.mousePos2.size() == 3) s.mousePos2.erase(s.mousePos2.begin());
    // A gesture begins at the midpoint when both fingers land together: (100, 200) and (300, 400)
    // give (200, 300). If one finger was down already, its control keeps the gesture.
    if (s.mousePos2.size() == 1 && s.previousTouchCount == 0) Begin((P[0] + P[1]) * 0.5f);
    Pair D{t0.deltaPosition, t1.deltaPosition};
    // From the second sample on, the deltas come from the stored positions; the touches' own
    // deltas serve just for the first.
    if (s.mousePos2.size() == 2) D = {s.mousePos2[1][0] - s.mousePos2[0][0], s.mousePos2[1][1] - s.mousePos2[0][1]};
    float dt = std::max(t0.deltaTime, t1.deltaTime);
    if (D[0].magnitude() > 0 || D[1].magnitude() > 0) {
        if (t0.phase == TouchPhase::Moved || t1.phase == TouchPhase::Moved)
            if (Control* c = s.current.get()) c->OnMove2(P, D);
        // The slide is given as speed, and a zero time is excluded because of the division: a
        // delta of 4 over 0.02 seconds becomes 200 per second.
        if (dt > 0 && (t0.phase == TouchPhase::Ended || t1.phase == TouchPhase::Ended))
            if (Control* c = s.current.get()) c->OnSlide2(P, {D[0] * (1 / dt), D[1] * (1 / dt)});
    }
    s.previousTouchCount = 2;
}

// Axis input is routed like a drag from the origin. Neutral axes lead to MouseEnd, and that is
// also how a released mouse button normally finishes its gesture, because Update comes here once
// no button, touch or key is reported.
void KeyboardAxes(InputCapture::IInputManager& in) {
    auto& s = S();
    Vector2 a(in.GetAxisRaw("Horizontal"), in.GetAxisRaw("Vertical"));
    if (!Same(a, Vector2())) {
        // The stored direction serves as a flag: one begin when the axes leave neutral, then a
        // move on each later pass until they return.
        if (Same(s.previousDirection, Vector2())) {
            Begin(Vector2());
            s.previousDirection = a;
        }
        Vector2 delta = a * 50.0f;
        RouteMove(Vector2(), delta, std::max(s.maxMoveDistance, delta.magnitude()));
    } else {
        s.previousDirection = Vector2();
        MouseEnd(0);
    }
}

// Registering the same item twice keeps one entry, so Pick does not test it twice.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    if (!item) return;
    for (auto& r : list)
        if (r.get() == item) return;
    list.emplace_back(item);
}

// Entries whose object is gone are swept out in the same pass, so unregistering null is a plain
// cleanup.
template <class T>
void RemoveWithDead(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}

} // namespace

Event<Vector2, Control*>& MouseManager::MouseBegin() { return S().mouseBegin; }

namespace {

// The nearest scrollable control at or above `picked`, through nodes without controls
// too (a list's rows sit in holders), but never past the panel it lies in: the wheel
// over a panel's bar belongs to the panel, not to the sky under it.
Control* WheelTarget(Control* picked) {
    for (auto* node = picked->sceneObject(); node; node = node->parent()) {
        Control* c = node == picked->sceneObject() ? picked : node->GetComponent<Control>();
        // The control is tested before the panel limit, so a panel that takes the wheel itself can
        // still be the target.
        if (c && c->mouseControl && c->TakesWheel()) return c;
        if (node->GetComponent<Panel>()) return nullptr;
    }
    return picked;
}

// The wheel goes to the control under the pointer (a list scrolls, the sky
// zooms), once a frame however many screen roots run the router.
void RouteWheel() {
    auto& s = S();
    const auto& mouse = Engine::InputDevices::Current().mouse;
    if (!mouse || mouse->scroll.y == 0.0f || s.wheelFrame == Engine::Time::frameCount()) return;
    // The frame is marked before picking, so a turn over empty space is used up as well and is not
    // tried again by another root.
    s.wheelFrame = Engine::Time::frameCount();
    Control* picked = Pick(mouse->position);
    if (!picked) return;
    s.lastActivityTime = Engine::Time::realtimeSinceStartup();
    if (Control* target = WheelTarget(picked)) target->OnWheel(mouse->scroll.y);
}

} // namespace

void MouseManager::Update() {
    auto& s = S();
    if (!s.active) return;
    InputCapture::IInputManager* in = InputManager();
    if (!in || !in->Prepare()) return;
    // The wheel is routed before the buttons are looked at, since the branches below return early
    // when none is held.
    RouteWheel();
    bool primary = in->GetMouseButton(0), secondary = in->GetMouseButton(1);
    int touchCount = in->TouchCount();
    Engine::Vector3 pointer = in->MousePosition();
    if (touchCount > 0 || primary || secondary || in->AnyKeyDown() || in->AnyKey()) {
        s.lastActivityTime = Engine::Time::realtimeSinceStartup();
    } else {
        KeyboardAxes(*in);
        return;
    }
    if (!primary && !secondary) {
        MouseEnd(touchCount);
        return;
    }
    // Three or more touches match neither branch, so the gesture pauses with its state kept.
    if (touchCount <= 1) SinglePointer(Vector2(pointer.x, pointer.y), primary, secondary);
    else if (touchCount == 2) TwoFingers(*in);
}

void MouseManager::Register(Control* control) { AddOnce(S().controls, control); }

void MouseManager::Unregister(Control* control) {
    auto& s = S();
    RemoveWithDead(s.controls, control);
    if (!control) return;
    // The touch is dropped without OnEnd, whereas focus goes through SetFocus, so a focused
    // control still hears OnLoseFocus.
    if (s.current.get() == control) s.current = nullptr;
    if (s.scrolled.get() == control) s.scrolled = nullptr;
    if (s.focus.get() == control) SetFocus(nullptr);
}

void MouseManager::RegisterPanel(ClippingPanel* panel) { AddOnce(S().panels, panel); }
void MouseManager::UnregisterPanel(ClippingPanel* panel) { RemoveWithDead(S().panels, panel); }

// Panels and focus stay registered. Clearing the input manager makes InputManager look the service
// up again on the next use.
void MouseManager::UnregisterAll() {
    auto& s = S();
    s.controls.clear();
    s.current = nullptr;
    s.inputManager = nullptr;
}

void MouseManager::SetFocus(Control* control) {
    auto& s = S();
    Control* focused = s.focus.get();
    if (focused) {
        bool inside = false;
        // Moving focus to a descendant does not count as losing it, so a container hears nothing
        // when a control inside it is touched.
        if (control)
            for (auto* node = control->sceneObject(); node && !inside; node = node->parent())
                inside = node == focused->sceneObject();
        if (!inside) focused->OnLoseFocus();
    }
    // The focus is read again rather than compared with focused, because OnLoseFocus may itself
    // have changed it.
    if (control != s.focus.get()) {
        s.focus = control;
        if (control) control->OnGetFocus();
    }
}

void MouseManager::ResetState() { EndGesture(); }

void MouseManager::ResetHorizontalResponder() {
    auto& s = S();
    // The gesture ends just when the horizontal responder holds the touch; one that is merely
    // noted for later is left alone.
    if (s.current && s.current.get() == s.horizontal.get()) EndGesture();
}

void MouseManager::ResetVerticalResponder() {
    auto& s = S();
    if (s.current && s.current.get() == s.vertical.get()) EndGesture();
}

Control* MouseManager::CurrentControl() { return S().current.get(); }
Control* MouseManager::ScrolledControl() { return S().scrolled.get(); }
Control* MouseManager::FocusControl() { return S().focus.get(); }

bool MouseManager::TextFocus() {
    Control* c = S().focus.get();
    // A hidden control may still hold the focus, so being active in the scene is checked as well.
    return c && c->TakesText() && c->sceneObject()->activeInHierarchy();
}

Control* MouseManager::ControlAt(Vector2 pos) { return Pick(pos); }
Control* MouseManager::VerticalResponder() { return S().vertical.get(); }
Control* MouseManager::HorizontalResponder() { return S().horizontal.get(); }

Vector2 MouseManager::Track() {
    auto& s = S();
    auto* in = InputManager();
    // The offset from the press is reported for a single touch with two samples; otherwise it is
    // zero.
    if (s.mousePos.size() == 2 && in && in->TouchCount() == 1) return s.mousePos[1] - s.beginPos;
    return {};
}

bool MouseManager::Active() { return S().active; }

void MouseManager::Active(bool value) {
    auto& s = S();
    // Ending the gesture first gives the current control its OnEnd, which Update would not deliver
    // later, as it returns at once while inactive.
    if (!value && s.active) EndGesture();
    s.active = value;
}

InputCapture::IInputManager* MouseManager::InputManager() {
    auto& s = S();
    // The service is cached once found; while there is none, the next call asks again.
    if (!s.inputManager) s.inputManager = ServiceInitializer::Instance<InputCapture::IInputManager>();
    return s.inputManager;
}

float MouseManager::LastActivityTime() { return S().lastActivityTime; }

// Destroyed controls still count until the next Unregister sweeps them out.
std::size_t MouseManager::ControlCount() { return S().controls.size(); }

void MouseManager::ResetForTests() { Holder() = std::make_unique<State>(); }

} // namespace Morvane::Interface
