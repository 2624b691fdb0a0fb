/*
 * Runs a player in a small SDL window and checks the drawn colour, the screen size and the number
 * of frames. A component on the camera reads the centre pixel after each draw and, on its third
 * frame, pushes the SDL event that the test parameter names. That event decides how long the run
 * lasts.
 */
#include "platform/Host/WindowHost.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Scene/SceneObject.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

using namespace Engine;

namespace {

// Reads the window's pixels after the camera drew, then presses Escape or closes.
struct Presser : Component {
    int frames = 0;
    Color32 seen;
    SDL_EventType sendType = SDL_KEYDOWN;
    void OnPostRender() override {
        auto px = GraphicsDevice::current()->ReadPixels(nullptr, Screen::width() / 2, Screen::height() / 2, 1, 1);
        if (!px.empty()) seen = px[0];
        // Sends the event once; an Escape run passes through here for three more frames.
        if (++frames != 3) return;
        SDL_Event e{};
        e.type = sendType;
        if (sendType == SDL_KEYDOWN) {
            e.key.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = SDLK_ESCAPE;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        }
        SDL_PushEvent(&e);
    }
};

class WindowHostTest : public ::testing::TestWithParam<SDL_EventType> {};

TEST_P(WindowHostTest, OpensDrawsAndQuits) {
    // Has to come first: without a display it returns from the test before a window is opened.
    NOCTILO_NEEDS_DISPLAY();
    Player player;
    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    auto* presser = cam->sceneObject()->AddComponent<Presser>();
    presser->sendType = GetParam();
    WindowHost::Options o;
    o.width = 160;
    o.height = 120;
    o.maxFrames = 6;
    int frames = WindowHost::Run(player, o);
    // Closing the window quits; Escape is left to the app's back-key reader.
    EXPECT_EQ(frames, GetParam() == SDL_QUIT ? 3 : 6);
    EXPECT_EQ(presser->seen.g, 255);
    EXPECT_EQ(presser->seen.r, 0);
    EXPECT_EQ(Screen::width(), 160);
    player.Quit();
}

INSTANTIATE_TEST_SUITE_P(EscapeAndClose, WindowHostTest, ::testing::Values(SDL_KEYDOWN, SDL_QUIT));

} // namespace
