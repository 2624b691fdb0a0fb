// Scrolling labels, cropped pictures, crossed text and the fading clip panel,
// measured by the fixed-advance measurer (10 px per character at size 20).
#include "tests/common/Interface/InterfaceFixture.h"

#include "common/Interface/Controls/Bubble.h"
#include "common/Interface/Controls/CroppedSprite.h"
#include "common/Interface/Controls/CrossedText.h"
#include "common/Interface/Controls/FadeClippingPanel.h"
#include "common/Interface/Controls/ScrollingText.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;

class SmallTextControlsTest : public TestSupport::InterfaceTest {
protected:
    // Builds a label whose text width is exact: 10 px for each character. The node is inactive
    // while the fields are set, so the label starts with its final values. It begins centred,
    // which lets the tests see scrolling switch it to the left and back.
    ScrollingText* Scroller(float width, const std::string& text) {
        auto* node = Engine::SceneObject::Create("Scroll");
        node->SetActive(false);
        auto* t = node->AddComponent<ScrollingText>();
        t->forcedScale = 1;
        t->DesignSize = {width, 30};
        t->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
        t->BaseCharacterSize(20);
        t->_text = text;
        t->_waitTime = 2;
        t->_scrollSpeed = 50;
        t->_spaces = 5;
        t->_leftFadeBorder = t->_rightFadeBorder = 8;
        t->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
        node->SetActive(true);
        t->Layout(nullptr);
        return t;
    }
};

TEST_F(SmallTextControlsTest, AScrollingLabelWaitsTwoSecondsThenMovesAtItsSpeed) {
    ScrollingText* t = Scroller(100, "Jupiter and Saturn rise at dusk"); // 31 characters: 310 px
    player->Step(0.25);
    ASSERT_TRUE(t->NeedScrolling());
    EXPECT_TRUE(t->IsScrolling());
    // The text is doubled with five spaces between, so that the second copy comes in as the first
    // leaves.
    EXPECT_EQ(t->Text(), "Jupiter and Saturn rise at dusk     Jupiter and Saturn rise at dusk");
    EXPECT_EQ(t->horizontalAlignment, SpriteText::HorizontalAlignment::Left);
    // 310 px of text and 5 x 10 px of gap. At that shift the second copy stands where the first
    // began, so the jump back to 0 doesn't show.
    EXPECT_FLOAT_EQ(t->MaxShift(), 360); // the gap and one copy
    auto m = t->TextMaterial();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetFloat("_NeedFade"), 1);
    // The width between the two fade borders of 8.
    EXPECT_EQ(m->GetFloat("_Width"), 100 - 16);
    // The first frame began the 2 s wait; seven more of 0.25 s end it, then 12.5 px a frame.
    std::vector<float> shifts;
    for (int i = 0; i < 10; ++i) {
        player->Step(0.25);
        shifts.push_back(t->Shift());
    }
    EXPECT_EQ(shifts, (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 12.5f, 25, 37.5f}));
    EXPECT_EQ(m->GetFloat("_Shift"), 37.5f);
    // Past the scrollable width it returns to 0 and waits again.
    player->Steps(25, 0.25);
    // 25 more frames of 12.5 px add 312.5 to 37.5. The next step would reach 362.5, past 360, so
    // the label starts over with a full wait.
    EXPECT_FLOAT_EQ(t->Shift(), 350);
    player->Step(0.25);
    EXPECT_EQ(t->Shift(), 0);
    EXPECT_FLOAT_EQ(t->_waitTimeLeft, 2);
}

TEST_F(SmallTextControlsTest, AScrollingLabelThatFitsStandsStillAndStopsWhenWidened) {
    ScrollingText* fits = Scroller(400, "Mars");
    player->Step(0.25);
    EXPECT_FALSE(fits->IsScrolling());
    EXPECT_EQ(fits->horizontalAlignment, SpriteText::HorizontalAlignment::Center);
    EXPECT_EQ(fits->TextMaterial()->GetFloat("_NeedFade"), 0);

    ScrollingText* t = Scroller(100, "Jupiter and Saturn rise at dusk");
    // The wait ends with the eighth frame, so four frames have moved the label by 50 px before it
    // is widened.
    player->Steps(12, 0.25);
    EXPECT_GT(t->Shift(), 0);
    // 310 px now fit into 400, so the second copy, the shift and the left alignment must all be
    // undone.
    t->DesignSize.x = 400;
    t->Layout(nullptr);
    player->Step(0.25); // the next frame sees the new width
    EXPECT_FALSE(t->IsScrolling());
    EXPECT_EQ(t->Text(), "Jupiter and Saturn rise at dusk");
    EXPECT_EQ(t->Shift(), 0);
    EXPECT_EQ(t->horizontalAlignment, SpriteText::HorizontalAlignment::Center);
}

// The window is the part of the texture that is shown, in texture pixels, and the design is the
// control's resulting size. Both are output arguments of Crop.
TEST_F(SmallTextControlsTest, CropWindowsForEachMode) {
    const struct {
        int mode;
        Vector2 control, texture;
        float scale;
        Vector2 design, window;
    } cases[] = {
        {CroppedSprite::CropAll, {100, 100}, {400, 300}, 2, {100, 100}, {200, 200}},
        {CroppedSprite::CropAll, {100, 100}, {100, 50}, 2, {100, 100}, {50, 50}},
        {CroppedSprite::HorizontalBanner, {300, 100}, {1000, 200}, 1, {300, 100}, {600, 200}},
        {CroppedSprite::CropX, {200, 100}, {100, 100}, 1, {100, 100}, {100, 100}},
        {CroppedSprite::CropY, {100, 200}, {100, 100}, 1, {100, 100}, {100, 100}},
        {7, {100, 100}, {100, 100}, 1, {0, 0}, {0, 0}},
    };
    // CropAll at scale 2 needs 200 x 200 pixels and cuts them from a 400 x 300 texture; from 100 x
    // 50 it takes the largest square, 50 x 50. The banner keeps its 3:1 shape at full height, 600
    // x 200. CropX and CropY shrink the control to the texture's shape instead. The unknown mode 7
    // gives zero sizes.
    for (auto& c : cases) {
        Vector2 D, w;
        CroppedSprite::Crop(c.mode, c.control.x, c.control.y, c.scale, c.texture, D, w);
        EXPECT_EQ(D, c.design) << c.mode;
        EXPECT_EQ(w, c.window) << c.mode;
    }
}

TEST_F(SmallTextControlsTest, ACroppedSpriteCentresItsWindowAndCropsAgainForANewTexture) {
    auto* node = Engine::SceneObject::Create("Cropped");
    node->SetActive(false);
    Make<Sprite>("Sprite", node);
    auto* c = node->AddComponent<CroppedSprite>();
    c->forcedScale = 2;
    c->DesignSize = {100, 100};
    node->SetActive(true);
    ASSERT_NE(c->_sprite, nullptr);
    // Without a texture the sprite keeps the full picture.
    EXPECT_EQ(c->_sprite->uv_size, Vector2(1, 1));
    c->_sprite->forcedScale = 2;
    c->SetTexture(std::make_shared<Engine::Texture2D>(400, 300));
    c->Layout(nullptr);
    EXPECT_FALSE(c->cropRequired);
    // 100 units at scale 2 are 200 pixels. Centred in 400 x 300 this leaves 100 on the left and 50
    // above, so the fractions are 100 / 400 and 50 / 300.
    EXPECT_FLOAT_EQ(c->_sprite->uv_left, 0.25f);
    EXPECT_FLOAT_EQ(c->_sprite->uv_top, 50.0f / 300);
    EXPECT_FLOAT_EQ(c->_sprite->uv_width, 0.5f);
    EXPECT_FLOAT_EQ(c->_sprite->uv_height, 200.0f / 300);
    // Same size, new texture: cropped again.
    c->SetTexture(std::make_shared<Engine::Texture2D>(100, 50));
    c->Layout(nullptr);
    c->Layout(nullptr);
    // The 50 x 50 window of a 100 x 50 texture is half its width and all its height. The second
    // layout must not change that.
    EXPECT_FLOAT_EQ(c->_sprite->uv_width, 0.5f);
    EXPECT_FLOAT_EQ(c->_sprite->uv_height, 1.0f);
}

TEST_F(SmallTextControlsTest, TheCrossingLineRunsAlongTheTextsDiagonal) {
    auto* node = Engine::SceneObject::Create("Crossed");
    node->SetActive(false);
    auto* label = Make<SpriteText>("Text", node);
    label->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
    label->BaseCharacterSize(20);
    auto* line = Make<Sprite>("Line", node);
    auto* crossed = node->AddComponent<CrossedText>();
    crossed->forcedScale = 1;
    node->SetActive(true);
    crossed->Text("$4.99"); // 5 x 10 = 50 wide, the box 24 high
    EXPECT_EQ(crossed->DesignSize.x, 50);
    // The line is the diagonal of the 50 x 24 box: about 25.6 degrees and 55.5 long. The angle is
    // in radians here, while eulerAngles gives degrees.
    const float a = std::atan(24.0f / 50.0f);
    EXPECT_NEAR(line->DesignSize.x, 50 / std::cos(a), 1e-3f);
    EXPECT_NEAR(line->transform()->localRotation().eulerAngles().z, a * 180 / 3.14159265f, 1e-3f);
    EXPECT_EQ(label->Text(), "$4.99");
    crossed->color = Engine::Color(1, 0, 0, 1);
    // The colour is a plain field, so the layout step hands it on to the line and the label.
    crossed->OnLayout();
    EXPECT_EQ(line->color, Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(label->color, Engine::Color(1, 0, 0, 1));

    auto* bubbleNode = Engine::SceneObject::Create("Bubble");
    bubbleNode->SetActive(false);
    // The bubble passes its text to the child named "Text", which needs its measurer before the
    // node becomes active.
    Make<SpriteText>("Text", bubbleNode)->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
    auto* bubble = bubbleNode->AddComponent<Bubble>();
    bubbleNode->SetActive(true);
    bubble->Text("Tap to see the planets");
    EXPECT_EQ(bubble->Text(), "Tap to see the planets");
}

// The fade bands reach the material as fractions of the picture; a shader with
// only vertical bands leaves the horizontal ones alone.
TEST_F(SmallTextControlsTest, TheFadingPanelHandsItsBandsToTheMaterial) {
    // Layer names are global, so the test names the layer it needs and resets the table at the
    // end.
    Engine::LayerMask::SetLayerName(9, "List");
    auto* node = Engine::SceneObject::Create("Fade");
    node->SetActive(false);
    auto* panel = node->AddComponent<FadeClippingPanel>();
    panel->forcedScale = 2;
    panel->DesignSize = {40, 30};
    panel->fadeShader = Engine::Shader::Find("Interface/Fade");
    ASSERT_TRUE(panel->fadeShader);
    panel->topFade = 6;
    panel->bottomFade = 3;
    panel->leftFade = 10;
    panel->rightFade = 0;
    node->SetActive(true);
    // Clearing to transparent leaves the areas without content see-through in the panel's picture.
    EXPECT_EQ(panel->clippingCamera->clearFlags(), Engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(panel->clippingCamera->backgroundColor(), Engine::Color(0, 0, 0, 0));
    panel->Layout(nullptr);
    panel->clippingCamera->Render(); // without a GPU the hook still runs
    auto m = panel->material();
    ASSERT_TRUE(m);
    EXPECT_TRUE(panel->hasVertical && panel->hasHorizontal);
    // At scale 2 the 40 x 30 panel is a picture of 80 x 60 pixels. The top band is 12 / 60 = 0.2
    // and the left one 20 / 80 = 0.25; a band of 0 stays 0.
    EXPECT_FLOAT_EQ(m->GetFloat("_FadeTop"), 6 * 2 / 60.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_FadeBottom"), 3 * 2 / 60.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_FadeLeft"), 10 * 2 / 80.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_FadeRight"), 0);
    Engine::LayerMask::ResetNames();
}

} // namespace
