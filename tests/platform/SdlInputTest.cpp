/*
 * Feeds hand-built SDL events to SdlInput::Handle and checks the touch, mouse and keyboard state
 * they leave in the shared InputDevices, with BeginFrame marking where one frame ends and the next
 * begins.
 */
#include "platform/Input/SdlInput.h"

#include <gtest/gtest.h>

#include "platform/Input/InputDevices.h"

using namespace Engine;
using Phase = InputDevices::TouchPhase;

TEST(SdlInputFeed, LeftButtonIsTouchZeroWithPhasesAndFlippedRows) {
    InputDevices::Current().Reset();
    SdlInput::Attach();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 0;
    e.button.clicks = 1;
    SdlInput::Handle(e, 100);
    auto& d = InputDevices::Current();
    ASSERT_EQ(d.touchscreen->size(), 1u);
    EXPECT_EQ((*d.touchscreen)[0].phase, Phase::Began);
    // Rows are flipped against the height passed to Handle: 100 - 1 - 0 = 99.
    EXPECT_EQ((*d.touchscreen)[0].position, Vector2(10, 99));
    EXPECT_TRUE(d.mouse->left);
    SdlInput::BeginFrame();
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 15;
    e.motion.y = 10;
    SdlInput::Handle(e, 100);
    EXPECT_EQ((*d.touchscreen)[0].phase, Phase::Moved);
    // SDL's y of 10 is row 89, ten below row 99, hence the negative step.
    EXPECT_EQ((*d.touchscreen)[0].delta, Vector2(5, -10));
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 15;
    e.button.y = 10;
    SdlInput::Handle(e, 100);
    EXPECT_EQ((*d.touchscreen)[0].phase, Phase::Ended);
    // An ended touch can still be read for the rest of its frame; the next frame drops it.
    SdlInput::BeginFrame();
    EXPECT_TRUE(d.touchscreen->empty());
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_W;
    SdlInput::Handle(e, 100);
    EXPECT_EQ(d.keyboard->pressedThisFrame.count(InputDevices::Key::W), 1u);
    InputDevices::Current().Reset();
}
