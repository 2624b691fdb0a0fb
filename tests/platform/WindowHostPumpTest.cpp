#include "platform/Host/WindowHost.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/Core/Screen.h"
#include "platform/Input/InputDevices.h"
#include "platform/Input/SdlInput.h"
#include "tests/support/SdlMouseEvent.h"

using namespace Engine;
using Phase = InputDevices::TouchPhase;

namespace {

class WindowHostPump : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        InputDevices::Current().Reset();
        SdlInput::Attach();
        Screen::SetSize(200, 100);
    }
    void TearDown() override {
        InputDevices::Current().Reset();
        SDL_Quit();
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Button(Uint32 type, int x, int y) { Push(TestSupport::LeftButtonEvent(type, x, y)); }
    static void Key(Uint32 type, SDL_Scancode code, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        Push(e);
    }
};

} // namespace

TEST_F(WindowHostPump, QueuedEventsReachTheDevicesFrameByFrame) {
    Button(SDL_MOUSEBUTTONDOWN, 20, 10);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    Push(wheel);
    Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w);
    ASSERT_TRUE(WindowHost::PumpEvents({}));

    auto& d = InputDevices::Current();
    ASSERT_EQ(d.touchscreen->size(), 1u);
    EXPECT_EQ((*d.touchscreen)[0].phase, Phase::Began);
    EXPECT_EQ((*d.touchscreen)[0].position, Vector2(20, 89)); // rows counted from the bottom
    EXPECT_EQ(d.mouse->scroll, Vector2(0, 2));
    EXPECT_TRUE(d.keyboard->pressedThisFrame.count(InputDevices::Key::W));

    // The next frame ages what the last one left: the touch rests, the scroll
    // and the key press are spent while the key stays held.
    Button(SDL_MOUSEBUTTONUP, 30, 10);
    ASSERT_TRUE(WindowHost::PumpEvents({}));
    EXPECT_EQ((*d.touchscreen)[0].phase, Phase::Ended);
    EXPECT_EQ(d.mouse->scroll, Vector2(0, 0));
    EXPECT_FALSE(d.keyboard->pressedThisFrame.count(InputDevices::Key::W));
    EXPECT_TRUE(d.keyboard->held.count(InputDevices::Key::W));

    ASSERT_TRUE(WindowHost::PumpEvents({}));
    EXPECT_TRUE(d.touchscreen->empty());
}

TEST_F(WindowHostPump, CallbacksSeeTheFingerAndEscapeIsAnOrdinaryKey) {
    std::vector<WindowInput::Phase> phases;
    std::vector<std::pair<int, bool>> keys;
    WindowInput input;
    input.touch = [&](WindowInput::Phase p, Vector2) { phases.push_back(p); };
    input.key = [&](int key, bool down) { keys.emplace_back(key, down); };

    Button(SDL_MOUSEBUTTONDOWN, 5, 5);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 8;
    move.motion.y = 5;
    Push(move);
    Button(SDL_MOUSEBUTTONUP, 8, 5);
    Push(move); // a move with the button up is no finger
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_TRUE(WindowHost::PumpEvents(input));
    EXPECT_EQ(phases, (std::vector<WindowInput::Phase>{WindowInput::Phase::Began, WindowInput::Phase::Moved,
                                                       WindowInput::Phase::Ended}));
    // The window stays open; the release reaches the keyboard for the back-key reader.
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_TRUE(WindowHost::PumpEvents(input));
    EXPECT_TRUE(InputDevices::Current().keyboard->releasedThisFrame.count(InputDevices::Key::Escape));
    EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{SDLK_ESCAPE, true}, {SDLK_ESCAPE, false}}));
}

TEST_F(WindowHostPump, QuitAndWindowEventsAreReported) {
    std::vector<int> windowEvents;
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(w);
    EXPECT_TRUE(WindowHost::PumpEvents({}, [&](int e) { windowEvents.push_back(e); }));
    EXPECT_EQ(windowEvents, std::vector<int>{SDL_WINDOWEVENT_FOCUS_LOST});
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    EXPECT_FALSE(WindowHost::PumpEvents({}));
}

TEST_F(WindowHostPump, TheCloseButtonAsksWhoeverDecidesAndASignalStillQuits) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    int asked = 0;
    WindowInput input;
    input.close = [&] { ++asked; };
    // The button: a close and the quit of the last window; the window stays for the app to decide.
    Push(close);
    Push(quit);
    EXPECT_TRUE(WindowHost::PumpEvents(input));
    EXPECT_EQ(asked, 1);
    // A quit alone comes from outside (Ctrl+C, a signal): it closes.
    Push(quit);
    EXPECT_FALSE(WindowHost::PumpEvents(input));
    EXPECT_EQ(asked, 1);
    // Nobody to ask: the button closes at once.
    Push(close);
    Push(quit);
    EXPECT_FALSE(WindowHost::PumpEvents({}));
}
