/*
 * Tests the parts of the background blur that can be checked without looking at pixels: the buffer
 * geometry, the clipping of viewports, the stack of active render targets, and the life cycle of
 * BlurManager. The manager tests call OnPostRender by hand, one call per frame, and read FullBlurs
 * and Reuses to see which path a frame took. Setting rectangles starts a blur, and setting an
 * empty list ends it.
 */
#include <gtest/gtest.h>

#include "common/Interface/Blur/ActiveRenderTexture.h"
#include "common/Interface/Blur/BlurManager.h"
#include "common/Interface/Blur/BluredInterfaceDynamicObject.h"
#include "common/Interface/Blur/BluredRect.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/SceneObject.h"

namespace {

using namespace Morvane::Interface;

TEST(BlurGeometryTest, TheBufferHoldsTheRectangleAndItsMarginDownsampled) {
    // 100 x 40 with blur size 3: a margin of 6 on each side reads 112 x 52 pixels.
    auto g = BlurGeometry::Of({200, 100, 100, 40}, 3, 2, 800, 600);
    // The margin is blur size times downsampling, 3 * 2 = 6, so the buffer is (100 + 12) / 2 = 56
    // by (40 + 12) / 2 = 26.
    EXPECT_EQ(g.bufferWidth, 56);
    EXPECT_EQ(g.bufferHeight, 26);
    EXPECT_FLOAT_EQ(g.source.width * 800, 112);
    EXPECT_FLOAT_EQ(g.source.height * 600, 52);
    EXPECT_FLOAT_EQ(g.source.x * 800, 194);
    EXPECT_FLOAT_EQ(g.source.y * 600, 600 - 100 - 40 - 6) << "texture rows count from the bottom";
    // The inner rectangle leaves out the margin, which is 6 / 2 = 3 pixels wide in the smaller
    // buffer.
    EXPECT_FLOAT_EQ(g.inner.x, 3.0f / 56);
    EXPECT_FLOAT_EQ(g.inner.width, 1 - 6.0f / 56);
    auto odd = BlurGeometry::Of({0.5f, 1.5f, 101, 41}, 3, 2, 800, 600);
    EXPECT_EQ(odd.x, 0) << "halves round to even";
    EXPECT_EQ(odd.y, 2);
    // (101 + 12) / 2 is 56.5; rounding down would lose part of the last column.
    EXPECT_EQ(odd.bufferWidth, 57) << "rounded up";
}

TEST(BluredInterfaceDynamicObjectTest, TheViewportIsCutToTheScreen) {
    const struct {
        Engine::Rect in, out;
    } cases[] = {{{-0.2f, 0, 1, 1}, {0, 0, 0.8f, 1}},
                 {{0.5f, 0.5f, 0.8f, 0.8f}, {0.5f, 0.5f, 0.5f, 0.5f}},
                 {{0, 0, 1, 1}, {0, 0, 1, 1}}};
    for (auto& c : cases) {
        Engine::Rect r = BluredInterfaceDynamicObject::ClipToUnit(c.in);
        EXPECT_FLOAT_EQ(r.x, c.out.x);
        EXPECT_FLOAT_EQ(r.y, c.out.y);
        EXPECT_FLOAT_EQ(r.width, c.out.width);
        EXPECT_FLOAT_EQ(r.height, c.out.height);
    }
}

TEST(ActiveRenderTextureTest, ResetGoesBackToThePreviousTargetAndIsHarmlessWhenEmpty) {
    auto a = std::make_shared<Engine::RenderTexture>(4, 4, 0);
    Engine::RenderTexture::SetActive(nullptr);
    // A Reset without a matching Set must leave the stack and the active target alone.
    ActiveRenderTexture::Reset();
    EXPECT_EQ(Engine::RenderTexture::active(), nullptr);
    ActiveRenderTexture::Set(a);
    EXPECT_EQ(Engine::RenderTexture::active(), a);
    ActiveRenderTexture::Reset();
    EXPECT_EQ(Engine::RenderTexture::active(), nullptr);
    EXPECT_EQ(ActiveRenderTexture::Depth(), 0u);
}

class BlurManagerTest : public ::testing::Test {
protected:
    BlurManagerTest() {
        // The active target is static and outlives a test, so it is cleared both here and in the
        // destructor.
        Engine::RenderTexture::ResetForTests();
        auto* node = Engine::SceneObject::Create("Camera");
        camera = node->AddComponent<Engine::Camera>();
        camera->SetTargetTexture(std::make_shared<Engine::RenderTexture>(800, 600, 0));
        blur = node->AddComponent<BlurManager>();
        blur->screenTexture = std::make_shared<Engine::RenderTexture>(800, 600, 0);
    }
    ~BlurManagerTest() override { Engine::RenderTexture::ResetForTests(); }
    // Members are built before the constructor body runs, so the player already exists when the
    // scene object is created.
    Engine::HeadlessPlayer player;
    Engine::Camera* camera = nullptr;
    BlurManager* blur = nullptr;
};

TEST_F(BlurManagerTest, EqualRectanglesReuseTheBlurOnceRedrawIsOffAndClearingReleasesTheBuffer) {
    blur->bluredRects({{200, 100, 100, 40}});
    EXPECT_TRUE(blur->begin) << "nobody listens, so the manager begins itself";
    blur->OnPostRender();
    ASSERT_NE(blur->buffer, nullptr);
    EXPECT_EQ(blur->buffer->width(), 56);
    EXPECT_EQ(blur->buffer->height(), 26);
    blur->OnPostRender();
    EXPECT_EQ(blur->FullBlurs(), 2) << "needRedraw starts true: every frame is a full blur";
    // With redraw off, a rectangle list equal to the last one lets both following frames reuse the
    // buffer.
    blur->needRedraw = false;
    blur->bluredRects({{200, 100, 100, 40}});
    blur->OnPostRender();
    blur->OnPostRender();
    EXPECT_EQ(blur->FullBlurs(), 2);
    EXPECT_EQ(blur->Reuses(), 2);
    blur->bluredRects({{200, 100, 100, 40, 0.5f}});
    blur->OnPostRender();
    EXPECT_EQ(blur->FullBlurs(), 3) << "another intensity is another rectangle";
    blur->bluredRects({});
    EXPECT_FALSE(blur->begin);
    // After this frame the buffer is gone and needRedraw is true again, so later rectangles start
    // with a full blur.
    blur->OnPostRender();
    EXPECT_EQ(blur->buffer, nullptr);
    EXPECT_TRUE(blur->needRedraw);
    EXPECT_TRUE(blur->lastBluredRects.empty());
}

TEST_F(BlurManagerTest, ListenersDecideWhenBlurringBeginsAndEnds) {
    int begins = 0, ends = 0;
    // Once somebody subscribes, the manager leaves begin to the listener. This one only counts, so
    // begin stays false until the test sets it.
    blur->onBeginBlur.Subscribe([&](BlurManager*) { ++begins; });
    blur->onEndBlur.Subscribe([&](BlurManager* b) {
        ++ends;
        b->begin = false;
    });
    blur->bluredRects({{0, 0, 10, 10}});
    EXPECT_EQ(begins, 1);
    EXPECT_FALSE(blur->begin) << "the listener did not begin";
    blur->begin = true;
    blur->busy = true;
    blur->bluredRects({});
    EXPECT_EQ(blur->bluredRects().size(), 1u) << "busy keeps the rectangles";
    blur->busy = false;
    blur->bluredRects({});
    // Two calls asked for an empty list, but the one made while busy was ignored and raised no
    // event.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(blur->begin);
}

} // namespace
