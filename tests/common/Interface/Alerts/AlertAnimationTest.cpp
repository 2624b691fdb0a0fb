/*
 * Checks the opening animation of an alert by setting its progress directly, from 0 to 1, and
 * reading the size and alpha of a box and its content, so no frames or timing are involved.
 */
#include "tests/common/Interface/InterfaceFixture.h"

#include "common/Interface/Alerts/AlertAnimation.h"
#include "common/Interface/Controls/Sprite9.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Interface::Alerts;
using State = AlertAnimation::AnimationState;

class AlertAnimationTest : public TestSupport::InterfaceTest {
protected:
    AlertAnimationTest() {
        auto* node = Engine::SceneObject::Create("Alert");
        animation = node->AddComponent<AlertAnimation>();
        box = Make("Box", node);
        content = Make("Text", box->sceneObject());
        animation->_box = box;
        animation->_boxAlertContent = {content};
    }
    AlertAnimation* animation = nullptr;
    Control* box = nullptr;
    Control* content = nullptr;
};

// The rows sample the phases in order. At 0.2 the width is 155, halfway from 10 to 300, while the
// height still waits at 10; at 0.45 the height is 105, halfway from 10 to 200. The content stays
// invisible until the box has its full size.
TEST_F(AlertAnimationTest, TheBoxGrowsInWidthThenHeightThenTheContentFadesIn) {
    animation->Init({300, 200});
    const struct {
        float p;
        State state;
        float w, h, back, text;
    } cases[] = {
        {0, State::Hide, 300, 200, 0, 0},
        {0.05f, State::BlurFade, 10, 10, 0.0015f / 0.001f * 0.05f, 0},
        {0.2f, State::BoxWidth, 155, 10, 1, 0},
        {0.45f, State::BoxHeigh, 300, 105, 1, 0},
        {0.8f, State::TimePickFade, 300, 200, 1, 0.5f},
        {1, State::Complete, 300, 200, 1, 1},
    };
    for (auto& c : cases) {
        animation->UpdateAnimationState(c.p);
        EXPECT_EQ(animation->CurrentAnimationState(), c.state) << c.p;
        EXPECT_NEAR(box->DesignSize.x, c.w, 1e-3f) << c.p;
        EXPECT_NEAR(box->DesignSize.y, c.h, 1e-3f) << c.p;
        EXPECT_NEAR(box->alpha, c.back, 1e-4f) << c.p;
        EXPECT_NEAR(content->alpha, c.text, 1e-5f) << c.p;
    }
    EXPECT_TRUE(animation->IsAnimationComplete());
}

// The starting size is the sum of the opposite borders, 12 + 12 = 24 by 8 + 8 = 16. Borders of 3
// add up to only 6, so the minimum of 10 applies in both directions.
TEST_F(AlertAnimationTest, TheBoxStartsAtItsFramesBordersButNeverBelowTen) {
    const struct {
        float across, up;
        float w, h;
    } cases[] = {{12, 8, 24, 16}, {3, 3, 10, 10}};
    for (auto& c : cases) {
        auto* frame = Make<Sprite9>("Frame", box->sceneObject());
        frame->BorderLeft = frame->BorderRight = c.across;
        frame->BorderTop = frame->BorderBottom = c.up;
        animation->_boxBackground = frame;
        animation->Init({300, 200});
        animation->UpdateAnimationState(0.05f);
        EXPECT_FLOAT_EQ(box->DesignSize.x, c.w);
        EXPECT_FLOAT_EQ(box->DesignSize.y, c.h);
        Engine::Object::DestroyImmediate(frame->sceneObject());
    }
}

} // namespace
