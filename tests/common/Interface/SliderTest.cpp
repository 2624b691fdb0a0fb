/*
 * Drives the single and the range slider with touch positions in screen pixels and checks the
 * progress, the reports and the thumbs. The slider is centred on a 1000 pixel wide screen, so its
 * 200 pixels run from x = 400 to 600 and the progress is (x - 400) / 200. A touch goes through
 * OnBegin, OnMove and OnEnd, while the thumbs are placed on the next frame.
 */
#include "InterfaceFixture.h"

#include "common/Interface/Controls/RangeSlider.h"
#include "common/Interface/Controls/Slider.h"

namespace {

using Engine::Vector2;
using Morvane::FloatRange;
using Morvane::Interface::Control;
using Morvane::Interface::RangeSlider;
using Morvane::Interface::Slider;

// A 1000 x 200 pixel screen at pixel scale 1 with a 200 x 20 slider at its centre.
class SliderTest : public TestSupport::InterfaceTest {
protected:
    SliderTest() { Engine::Screen::SetSize(1000, 200); }

    // The thumbs are children named after the slider's fields and exist before the component is
    // added. The node stays inactive until the scale and size are set, so the slider first becomes
    // active fully set up.
    template <class S>
    S* MakeSlider(const std::vector<std::string>& thumbs, float length = 200) {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Slider", root->sceneObject());
        node->SetActive(false);
        for (const auto& name : thumbs) Make(name, node, {10, 10});
        auto* s = node->AddComponent<S>();
        s->forcedScale = 1;
        s->DesignSize = {length, 20};
        node->SetActive(true);
        Frame();
        return s;
    }
};

TEST_F(SliderTest, ATouchSetsTheProgressAlongTheCentredSlider) {
    auto* s = MakeSlider<Slider>({"normal", "pressed"});
    struct Case {
        float x;
        double progress;
    };
    // 450 gives 50 / 200 = 0.25. Touches beyond the ends, such as 250 and 900, are held at 0 and
    // 1.
    for (const Case& c : {Case{500, 0.5}, Case{450, 0.25}, Case{400, 0}, Case{250, 0}, Case{600, 1}, Case{900, 1}}) {
        s->OnMove({c.x, 100}, {});
        EXPECT_DOUBLE_EQ(s->Progress, c.progress) << c.x;
    }
    s->Progress = 0.25;
    Frame();
    // 0.25 of 200 is 50, less half of the 10 wide thumb. The position is measured from the
    // slider's centre, hence 50 - 100 = -50.
    EXPECT_FLOAT_EQ(s->normal->BorderMin.x, 50 - 5) << "the thumb's centre sits at the progress";
    EXPECT_FLOAT_EQ(s->normal->position.x, -50);
}

// With no length the touch can't be turned into a fraction, since that would divide by zero, so
// the old value stays.
TEST_F(SliderTest, AZeroLengthSliderKeepsItsProgress) {
    auto* s = MakeSlider<Slider>({"normal"}, 0);
    s->Progress = 0.3;
    s->OnMove({700, 100}, {});
    EXPECT_DOUBLE_EQ(s->Progress, 0.3);
}

TEST_F(SliderTest, TheEndReportsTheFinalProgressBeforeSlideEnd) {
    auto* s = MakeSlider<Slider>({"normal", "pressed"});
    std::vector<std::string> said;
    s->OnChanged.Subscribe([&](Slider*, double p, bool moving) {
        said.push_back(std::to_string(p).substr(0, 4) + (moving ? " moving" : " still"));
    });
    s->OnSlideEnd.Subscribe([&](Slider*) { said.push_back("end"); });
    s->OnBegin({450, 100});
    EXPECT_TRUE(s->pressed->sceneObject()->activeSelf());
    EXPECT_FALSE(s->normal->sceneObject()->activeSelf());
    s->OnMove({550, 100}, {100, 0});
    s->OnEnd();
    EXPECT_TRUE(s->normal->sceneObject()->activeSelf());
    // Pressing already reports a value, and the release repeats the last one as no longer moving
    // before the end event. A listener that acts on still values thus has the final one by then.
    EXPECT_EQ(said, (std::vector<std::string>{"0.25 still", "0.75 moving", "0.75 still", "end"}));
}

TEST_F(SliderTest, TheNearestThumbTakesTheTouchAndATieGoesToLow) {
    auto* s = MakeSlider<RangeSlider>({"normalLow", "pressedLow", "normalHigh", "pressedHigh"});
    s->Progress = FloatRange::CreateFromBounds(0.2f, 0.8f);
    struct Case {
        float x;
        RangeSlider::Bounds nearest;
    };
    using B = RangeSlider::Bounds;
    // The thumbs are at 440 and 560. 500 is 60 from both and goes to Low; 502 is 62 from the low
    // one and 58 from the high one.
    for (const Case& c : {Case{500, B::Low}, Case{502, B::High}, Case{400, B::Low}, Case{600, B::High}}) {
        EXPECT_EQ(s->Nearest({c.x, 100}), c.nearest) << c.x;
    }
}

TEST_F(SliderTest, DraggingTheLowThumbAcrossTheHighOneHandsTheDragOver) {
    auto* s = MakeSlider<RangeSlider>({"normalLow", "pressedLow", "normalHigh", "pressedHigh"});
    s->Progress = FloatRange::CreateFromBounds(0.2f, 0.8f);
    s->OnBegin({440, 100}); // 0.2
    EXPECT_TRUE(s->pressedLow->sceneObject()->activeSelf());
    bool handed = false;
    // Steps of 0.02 are 4 pixels on this slider. The bound is slightly above 0.9 so that
    // accumulated float error doesn't drop the last step.
    for (float t = 0.22f; t <= 0.9001f; t += 0.02f) {
        s->OnMove({400 + 200 * t, 100}, {4, 0});
        // The low bound follows the finger up to 0.8. Past that the drag passes to High: Low stays
        // at 0.8 and High goes on to 0.9, so the bounds never change places.
        if (!handed && s->_lastNearest == RangeSlider::Bounds::High) {
            handed = true;
            EXPECT_NEAR(s->Progress.Low(), 0.8f, 1e-5) << "the range collapses onto the high bound at " << t;
        }
        if (!handed) {
            EXPECT_NEAR(s->Progress.Low(), t, 1e-5);
        }
    }
    EXPECT_TRUE(handed);
    EXPECT_NEAR(s->Progress.Low(), 0.8f, 1e-5);
    EXPECT_NEAR(s->Progress.High(), 0.9f, 1e-4);
    EXPECT_TRUE(s->pressedHigh->sceneObject()->activeSelf());
    EXPECT_FALSE(s->pressedLow->sceneObject()->activeSelf());
    Frame();
    EXPECT_NEAR(s->normalLow->BorderMin.x, 160 - 5, 1e-3);
    EXPECT_NEAR(s->normalHigh->BorderMin.x, 180 - 5, 1e-3);
}

} // namespace
