// The camera image hook: a camera whose object carries an IRenderImage draws
// into a picture of its own pixel size, and the hook's blit lands in the
// camera's part of the shared target only.
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#include "platform/Rendering/CameraImageHooks.h"
#include "platform/Rendering/Graphics.h"

using namespace Engine;

namespace {

// Copies the picture through, or keeps it to itself, and notes what it saw.
class PictureHook : public Component, public IRenderImage {
public:
    bool copy = true;
    int calls = 0;
    int width = 0, height = 0;
    bool destinationIsTarget = false;
    std::shared_ptr<RenderTexture> expected;
    void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<RenderTexture>& destination) override {
        ++calls;
        width = source->width();
        height = source->height();
        destinationIsTarget = destination == expected;
        if (copy) Graphics::Blit(source, destination);
    }
};

class CameraImageHookTest : public GLScene {
protected:
    // A blue full-target camera under a red one covering the middle quarter.
    PictureHook* Build() {
        MakeCamera(true, Color(0, 0, 1, 1));
        Camera* inner = MakeCamera(true, Color(1, 0, 0, 1));
        inner->SetDepth(1);
        inner->SetRect(Rect(0.25f, 0.25f, 0.5f, 0.5f));
        auto* hook = inner->sceneObject()->AddComponent<PictureHook>();
        hook->expected = target;
        return hook;
    }
};

TEST_F(CameraImageHookTest, TheHookGetsAPictureOfThePixelRectAndWritesBackInsideIt) {
    PictureHook* hook = Build();
    player.Step();
    EXPECT_EQ(hook->calls, 1);
    EXPECT_EQ(hook->width, kSize / 2);
    EXPECT_EQ(hook->height, kSize / 2);
    EXPECT_TRUE(hook->destinationIsTarget);
    EXPECT_TRUE(Near(Pixel(kSize / 2, kSize / 2), Color32(255, 0, 0, 255))) << "inside";
    EXPECT_TRUE(Near(Pixel(kSize / 4 + 1, kSize / 4 + 1), Color32(255, 0, 0, 255))) << "inner corner";
    EXPECT_TRUE(Near(Pixel(kSize / 4 - 2, kSize / 2), Color32(0, 0, 255, 255))) << "left of it";
    EXPECT_TRUE(Near(Pixel(kSize / 2, 3 * kSize / 4 + 2), Color32(0, 0, 255, 255))) << "above it";
}

TEST_F(CameraImageHookTest, AHookThatDoesNotBlitLeavesTheTargetAsItWas) {
    PictureHook* hook = Build();
    hook->copy = false;
    player.Step();
    EXPECT_EQ(hook->calls, 1);
    // The red camera drew into its picture only.
    EXPECT_TRUE(Near(Pixel(kSize / 2, kSize / 2), Color32(0, 0, 255, 255)));
}

TEST_F(CameraImageHookTest, ADisabledHookIsSkippedAndTheCameraDrawsDirectly) {
    PictureHook* hook = Build();
    hook->SetEnabled(false);
    player.Step();
    EXPECT_EQ(hook->calls, 0);
    EXPECT_TRUE(Near(Pixel(kSize / 2, kSize / 2), Color32(255, 0, 0, 255)));
}

} // namespace
