#include "app/CamerasEffects/AnimatedQuad.h"

#include "platform/Host/Player.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace Morvane::Noctilo;

namespace {

// A 3 x 2 sheet of 10-pixel cells holding 5 frames, played over 0.5 s.
class SpriteSheet : public ::testing::Test {
protected:
    SpriteSheet() {
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        auto* node = Engine::SceneObject::Create("Spinner");
        node->SetActive(false);
        quad = node->AddComponent<AnimatedQuad>();
        quad->optionalTexture = std::make_shared<Engine::Texture2D>(30, 20, Engine::TextureFormat::RGBA32, false);
        quad->uv_width = quad->uv_height = 10;
        quad->_frames = 5;
        quad->_animationTime = 0.5f;
        quad->_loopDelay = 0.3f;
        quad->AnimationFinished = [this] { ++finished; };
        node->SetActive(true);
    }
    ~SpriteSheet() override { player.Quit(); }
    // The frames shown at each 0.1 s step.
    std::vector<int> Run(int steps) {
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            player.Step(0.1);
            shown.push_back(static_cast<int>(quad->uv_left / 10 + 3 * (quad->uv_top / 10)));
        }
        return shown;
    }
    Engine::HeadlessPlayer player;
    AnimatedQuad* quad = nullptr;
    int finished = 0;
};

TEST_F(SpriteSheet, CellsGoRowByRowUpToTheFrameCount) {
    quad->Init();
    const std::vector<Engine::Vector2> expected = {{0, 0}, {10, 0}, {20, 0}, {0, 10}, {10, 10}};
    EXPECT_EQ(quad->FrameOffsets(), expected);
    quad->Frame(9);
    EXPECT_EQ(quad->Frame(), 4);
    EXPECT_EQ(quad->uv_left, 10);
    EXPECT_EQ(quad->uv_top, 10);
}

TEST_F(SpriteSheet, AForwardRunShowsEachFrameThenFinishesOnce) {
    quad->Play(true, false, false);
    EXPECT_TRUE(quad->IsPlaying());
    // A frame takes 0.5 / 5 s; the last stays.
    EXPECT_EQ(Run(6), std::vector<int>({0, 1, 2, 3, 4, 4}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(quad->IsPlaying());
}

TEST_F(SpriteSheet, ABackwardLoopWaitsItsDelayBetweenRunsAndAPauseHolds) {
    quad->Play(false, true, false);
    EXPECT_EQ(Run(5), std::vector<int>({4, 3, 2, 1, 0}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(quad->IsPlaying());
    // The delay ends and the run starts again from the last frame.
    EXPECT_EQ(Run(4), std::vector<int>({0, 0, 0, 4}));
    quad->Pause();
    EXPECT_EQ(Run(3), std::vector<int>({4, 4, 4}));
    // Resuming shows the frame that was due next, then runs on in the new direction.
    quad->Resume(true);
    EXPECT_EQ(Run(1), std::vector<int>({3}));
    EXPECT_TRUE(quad->IsPlaying());
}

} // namespace
