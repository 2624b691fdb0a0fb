#include "platform/Host/WindowHost.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Scene/SceneObject.h"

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

// Without a display the test runs itself again under a virtual X server.
bool RerunUnderXvfb(const std::string& filter) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Tests run in parallel: start the search for a free server number at one of our own.
    std::string server = std::to_string(100 + getpid() % 5000);
    std::string command = "xvfb-run -a -n " + server + " '" + self + "' --gtest_filter=" + filter + " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

class WindowHostTest : public ::testing::TestWithParam<SDL_EventType> {};

TEST_P(WindowHostTest, OpensDrawsAndQuits) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!std::getenv("DISPLAY")) {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no xvfb-run";
        EXPECT_TRUE(RerunUnderXvfb(std::string(info->test_suite_name()) + "." + info->name()));
        return;
    }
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
