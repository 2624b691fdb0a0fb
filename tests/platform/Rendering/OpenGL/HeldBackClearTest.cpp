#include "GLTestScene.h"

#include "platform/Rendering/GL.h"
#include "platform/Rendering/Graphics.h"

#include <functional>
#include <vector>

using namespace Engine;

namespace {

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

// A whole-target clear waits for the target's next use; whatever that use is, it
// must find the target cleared, and a later clear of part of it must still win there.
class HeldBackClear : public GLScene {
protected:
    void ClearWhole(const std::shared_ptr<RenderTexture>& t, Color c) {
        device->SetRenderTarget(t);
        device->Clear(true, true, c);
    }
    // Draws a green quad over the left half of `t` with the depth test on.
    void DrawLeftHalf(const std::shared_ptr<RenderTexture>& t) {
        auto green = MakeMaterial("Unlit/Color", Color::green());
        device->SetRenderTarget(t);
        const Matrix4x4 pixels = Matrix4x4::Ortho(0, kSize, 0, kSize, -1, 1);
        device->DrawMesh(Quad(0, 0, kSize / 2.0f, kSize), 0, *green, -1, Matrix4x4::identity(), Matrix4x4::identity(),
                         pixels);
    }
};

TEST_F(HeldBackClear, TheClearIsThereWhenTheTargetIsReadOrSampled) {
    auto other = std::make_shared<RenderTexture>(kSize, kSize, 24);
    struct Case {
        const char* use;
        std::function<Color32()> read;
    };
    const std::vector<Case> cases = {
        {"read back", [&] { return Pixel(5, 5); }},
        {"sampled by a drawn blit",
         [&] {
             auto half = std::make_shared<RenderTexture>(kSize / 2, kSize / 2, 0);
             device->Blit(target, half);
             return device->ReadPixels(half, 3, 3, 1, 1)[0];
         }},
        {"copied whole",
         [&] {
             device->Blit(target, other);
             return device->ReadPixels(other, 5, 5, 1, 1)[0];
         }},
    };
    for (const Case& c : cases) {
        // Green for certain first, so a lost clear shows.
        ClearWhole(target, Color::green());
        ASSERT_EQ(Pixel(5, 5), kGreen);
        ClearWhole(target, Color::red());
        // Work on another target in between, as the sky's cameras do.
        ClearWhole(other, Color::blue());
        DrawLeftHalf(other);
        EXPECT_EQ(c.read(), kRed) << c.use;
    }
}

TEST_F(HeldBackClear, ALaterClearOfPartOfTheTargetStaysOnTop) {
    ClearWhole(target, Color::red());
    device->SetClipRect(Rect(8, 8, 8, 8));
    device->Clear(false, true, Color::blue());
    device->SetClipRect(std::nullopt);
    EXPECT_EQ(Pixel(10, 10), kBlue);
    EXPECT_EQ(Pixel(20, 20), kRed);
}

TEST_F(HeldBackClear, ACopyOverAClearedTargetKeepsItsDepthClear) {
    auto source = std::make_shared<RenderTexture>(kSize, kSize, 24);
    ClearWhole(source, Color::blue());
    DrawLeftHalf(source);
    // Depth left at the quad's depth, then cleared: the copy must not skip that clear.
    DrawLeftHalf(target);
    ClearWhole(target, Color::red());
    device->Blit(source, target);
    const auto copied = device->ReadPixels(target, 0, 0, kSize, kSize);
    EXPECT_EQ(copied, device->ReadPixels(source, 0, 0, kSize, kSize));
    ASSERT_EQ(copied.size(), static_cast<size_t>(kSize * kSize));
    EXPECT_EQ(copied[5], kGreen);
    EXPECT_EQ(copied[kSize - 5], kBlue);
    // A quad behind the old one's depth passes only when the depth was cleared.
    auto red = MakeMaterial("Unlit/Color", Color::red());
    device->SetRenderTarget(target);
    device->DrawMesh(Quad(0, 0, kSize, kSize), 0, *red, -1, Matrix4x4::Translate({0, 0, 0.5f}), Matrix4x4::identity(),
                     Matrix4x4::Ortho(0, kSize, 0, kSize, -1, 1));
    EXPECT_EQ(Pixel(5, 5), kRed);
}

TEST_F(HeldBackClear, ADepthClearHeldBackPastOtherWorkHoldsForTheNextDepthTest) {
    auto other = std::make_shared<RenderTexture>(kSize, kSize, 24);
    const Matrix4x4 pixels = Matrix4x4::Ortho(0, kSize, 0, kSize, -1, 1);
    // A quad over the whole target moved `z` towards the viewer; "Unlit/Transparent"
    // tests depth without writing it, "Unlit/Color" writes it.
    const auto drawWhole = [&](const char* shader, Color c, float z) {
        auto m = MakeMaterial(shader, c);
        device->SetRenderTarget(target);
        device->DrawMesh(Quad(0, 0, kSize, kSize), 0, *m, -1, Matrix4x4::Translate({0, 0, z}), Matrix4x4::identity(),
                         pixels);
    };
    struct Case {
        const char* between;
        std::function<void()> work;
    };
    const std::vector<Case> cases = {{"nothing", [] {}},
                                     {"the frame's end", [&] { device->EndFrame(); }},
                                     {"a read back", [&] { Pixel(5, 5); }},
                                     {"a copy of the target", [&] { device->Blit(target, other); }},
                                     {"a draw writing no depth, behind the old depth",
                                      [&] {
                                          drawWhole("Unlit/Transparent", Color::blue(), -0.5f);
                                          EXPECT_EQ(Pixel(5, 5), kBlue)
                                              << "the held-back depth clear is not seen by the draw";
                                      }},
                                     {"another target's work", [&] {
                                          ClearWhole(other, Color::blue());
                                          DrawLeftHalf(other);
                                      }}};
    for (const Case& c : cases) {
        // Depth left at the near quad's over the left half, then cleared.
        ClearWhole(target, Color::blue());
        DrawLeftHalf(target);
        ClearWhole(target, Color::red());
        c.work();
        // Behind the old depth: drawn over the left half only when the depth was cleared.
        drawWhole("Unlit/Color", Color::green(), -0.5f);
        EXPECT_EQ(Pixel(5, 5), kGreen) << c.between;
        // The depth it wrote stands: a quad further back stays hidden.
        drawWhole("Unlit/Transparent", Color::blue(), -0.8f);
        EXPECT_EQ(Pixel(5, 5), kGreen) << c.between;
        EXPECT_EQ(Pixel(kSize - 5, 5), kGreen) << c.between;
    }
}

} // namespace
