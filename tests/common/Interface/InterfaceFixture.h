/*
 * Runs interface tests without a window or real input devices. A test writes fingers, buttons and
 * axes into ScriptedInput, Frame steps the headless player, and the controls under the root read
 * that input through the service registry. Probe controls turn the hooks they receive into lines
 * of one shared log, so a test can check who got what and in which order. Screen, pixel scale,
 * mouse manager, hardware input and services are global state, so InterfaceTest resets them before
 * and after each test. A test that needs routing or layout has to make a Root first.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/InputManagers/IInputManager.h"
#include "common/Interface/Controls/BaseInterfaceScript.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/Control.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "common/Utils.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Transform.h"

namespace TestSupport {

// Input the test scripts frame by frame, as the input-capture service.
class ScriptedInput : public Morvane::InputCapture::IInputManager {
public:
    // Returned by Prepare, so a test can play a frame in which input is not ready.
    bool ready = true;
    bool buttons[2] = {false, false};
    std::vector<Morvane::Touch> touches;
    Engine::Vector2 pointer;
    Engine::Vector2 axes;
    bool anyKey = false;

    // One finger (and button 0) down at a position.
    void Finger(float x, float y) {
        buttons[0] = true;
        pointer = {x, y};
        // assign drops earlier touches, so exactly one finger with default values remains, at the
        // same position as the pointer.
        touches.assign(1, Morvane::Touch{});
        touches[0].position = pointer;
    }
    void Lift() {
        // The pointer keeps its last position; only the buttons and touches end.
        buttons[0] = buttons[1] = false;
        touches.clear();
    }

    bool Prepare() override { return ready; }
    bool HideInterface() override { return false; }
    std::optional<std::string> EditTextString() override { return std::nullopt; }
    int TouchCount() override { return static_cast<int>(touches.size()); }
    bool AnyKeyDown() override { return false; }
    bool AnyKey() override { return anyKey; }
    Engine::Vector3 MousePosition() override { return {pointer.x, pointer.y, 0}; }
    // Only buttons 0 and 1 exist; another number, negative ones included, reads as not pressed
    // instead of reaching outside the array.
    bool GetMouseButton(int b) override { return b >= 0 && b < 2 && buttons[b]; }
    float GetAxis(const std::string& n) override { return GetAxisRaw(n); }
    float GetAxisRaw(const std::string& n) override {
        return n == "Horizontal" ? axes.x : n == "Vertical" ? axes.y : 0.0f;
    }
    bool GetKey(Engine::KeyCode) override { return false; }
    Morvane::Touch GetTouch(int i) override {
        // An index outside the list gives a default Touch, so asking for a finger that has just
        // been lifted does no harm.
        return i >= 0 && i < TouchCount() ? touches[static_cast<size_t>(i)] : Morvane::Touch{};
    }
};

// A control that writes every hook it receives into a shared log.
class Probe : public Morvane::Interface::Control {
public:
    // Not owned. While it is null, Say writes nothing; once set, it must outlive the probe.
    std::vector<std::string>* log = nullptr;
    bool scrollable = false, vertical = false, horizontal = false, priority = false, takesText = false;
    std::vector<Engine::Vector2> moves;

    void Say(const std::string& what) {
        // A probe on a node called "A" writes "A.Begin", so one log can hold several probes.
        if (log) log->push_back(sceneObject()->name() + "." + what);
    }
    void OnBegin(Engine::Vector2) override { Say("Begin"); }
    void OnEnd() override { Say("End"); }
    void OnClick(Engine::Vector2) override { Say("Click"); }
    void OnMove(Engine::Vector2, Engine::Vector2 d) override {
        // Keeps the displacement, not the position; the log line alone has no numbers.
        moves.push_back(d);
        Say("Move");
    }
    void OnMoveRight(Engine::Vector2, Engine::Vector2) override { Say("MoveRight"); }
    void OnMove2(const std::array<Engine::Vector2, 2>&, const std::array<Engine::Vector2, 2>&) override {
        Say("Move2");
    }
    void OnSlide(Engine::Vector2, Engine::Vector2 d, float) override {
        // A slide with no displacement gets its own word, so a test can tell it from one that
        // still moves.
        Say(d.sqrMagnitude() == 0 ? "Slide0" : "Slide");
    }
    void OnSlide2(const std::array<Engine::Vector2, 2>&, const std::array<Engine::Vector2, 2>&) override {
        Say("Slide2");
    }
    void OnWheel(float) override { Say("Wheel"); }
    void OnGetFocus() override { Say("GetFocus"); }
    void OnLoseFocus() override { Say("LoseFocus"); }
    bool TakesText() const override { return takesText; }
    bool IsScrollable() override { return scrollable; }
    bool HasVerticalRespond() const override { return vertical; }
    bool HasHorizontalRespond() const override { return horizontal; }
    bool ScrollMousePriority() override { return priority; }
};

// A headless player over a 100 x 100 pixel screen at 100 dpi (click limit 20
// pixels), with scripted input registered as the input-capture service and a
// screen root that runs the router, the keys and the layout every frame.
class InterfaceTest : public ::testing::Test {
protected:
    // The screen gets its size and dpi before the pixel scale is reset, and the input service is
    // registered before the player exists, so the first frame already finds both.
    InterfaceTest() {
        Engine::Screen::ResetForTests();
        Engine::Screen::SetSize(100, 100);
        Engine::Screen::SetDpi(100);
        Morvane::Utils::ResetPixelScale();
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::Interface::HardwareInputManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        // The registry gets a pointer to a member of this fixture, which is why the destructor
        // clears the services before input goes away.
        Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&input);
        player = std::make_unique<Engine::HeadlessPlayer>();
    }
    ~InterfaceTest() override {
        // The player goes first, by hand. Left to the member order, log would be destroyed before
        // it, while probes in the scene still point at that log.
        player.reset();
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::Interface::HardwareInputManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Engine::Screen::ResetForTests();
        Morvane::Utils::ResetPixelScale();
    }

    // A node with a control of type T at pixel scale 1.
    template <class T = Morvane::Interface::Control>
    T* Make(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 design = {}, bool inactive = false) {
        auto* o = Engine::SceneObject::Create(name, parent);
        // Switched off before the component is added, so the control does not start out active
        // with its scale and size still unset.
        if (inactive) o->SetActive(false);
        auto* c = o->AddComponent<T>();
        c->forcedScale = 1;
        c->DesignSize = design;
        return c;
    }
    // A screen-filling root control that drives the frame.
    Morvane::Noctilo::BaseInterfaceScript* Root() {
        auto* r = Make<Morvane::Noctilo::BaseInterfaceScript>("Root", nullptr);
        r->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        return r;
    }
    // A touchable probe at a centre (interface frame) and size.
    Probe* MakeProbe(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 centre, Engine::Vector2 sz) {
        auto* p = Make<Probe>(name, parent, sz);
        p->log = &log;
        // For example, a centre of (10, -5) gives BorderMin (20, -10), and half of that is the
        // wanted offset again, as BorderMax is left alone.
        p->BorderMin = centre * 2.0f; // CENTER anchor: offset (min - max) / 2
        p->MouseControl(true);
        return p;
    }
    void Frame(double dt = 1.0 / 60.0) { player->Step(dt); }

    ScriptedInput input;
    std::unique_ptr<Engine::HeadlessPlayer> player;
    std::vector<std::string> log;
};

} // namespace TestSupport
