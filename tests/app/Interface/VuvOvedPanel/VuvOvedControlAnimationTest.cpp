// The card's two scenarios over bare controls: staging and notices, the eased
// values, the text cross-fade, a relayout mid-way and the parameter record.
#include "app/Interface/VuvOvedPanel/VuvOvedControlAnimation.h"

#include "tests/common/Interface/InterfaceFixture.h"

#include <string>
#include <utility>
#include <vector>

#include "common/Interface/Controls/SpriteText.h"
#include "tests/platform/EngineTestUtil.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Interface::SpriteText;
using Morvane::Noctilo::VuvOved::AnimationParams;
using Morvane::Noctilo::VuvOved::AnimationParamType;
using Morvane::Noctilo::VuvOved::VuvOvedControlAnimationScenario;
using Morvane::Noctilo::VuvOved::VuvOvedControlAnimator;
using P = AnimationParamType;
using Stage = VuvOvedControlAnimationScenario::Stage;

constexpr float kStage = 0.2f; // every stage's time in these tests

// Drives the animator directly with plain controls and fixed steps, so each expected value follows
// from the elapsed share of a stage.
class VuvOvedControlAnimation : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        auto* root = Make("Card", nullptr, {400, 800});
        content = Make("Content", root->sceneObject());
        left = Make("Left", content->sceneObject());
        right = Make("Right", content->sceneObject());
        backdrop = Make("Backdrop", root->sceneObject());
        share = Make("Share", content->sceneObject());
        title = Make<SpriteText>("Title", content->sceneObject());
        titleFake = Make<SpriteText>("TitleFake", content->sceneObject());
        auto& t = targets;
        t.content = content;
        t.left = left;
        t.right = right;
        t.shadow = backdrop;
        t.shareButton = share;
        t.title = title;
        // One text plays both title roles, so its alpha stands for either. titleFake is the copy
        // that is visible while the card looks like its entry.
        t.titleNormal = title;
        t.titleFake = titleFake;
        // Gives both ends of each parameter a value first, since reading an unset one logs an
        // error. The loop stops at ContentAlpha, so a parameter placed after it in the enum would
        // stay unset.
        for (int k = 0; k <= static_cast<int>(P::ContentAlpha); ++k) {
            params.SetParam(static_cast<P>(k), 0, true);
            params.SetParam(static_cast<P>(k), 0, false);
        }
        // The flag true means the entry's end and false the card's end: the width runs from 100 to
        // 300 when expanding and back when collapsing.
        params.SetParam(P::ItemSizeX, 100, true);
        params.SetParam(P::ItemSizeX, 300, false);
        params.SetParam(P::ItemSizeY, 150, true);
        params.SetParam(P::ItemSizeY, 600, false);
        params.SetParam(P::ContentAlpha, 0, true);
        params.SetParam(P::ContentAlpha, 1, false);
        animator.SetTargets(t);
        Morvane::Noctilo::VuvOved::AnimationDurations d{kStage, kStage, kStage, kStage, kStage, kStage, kStage};
        animator.expandScenario.durations = d;
        animator.collapseScenario.durations = d;
        // In each recorded pair the first value tells start from end and the second expanding from
        // collapsing, so {false, true} is the end of an expansion.
        animator.SetHandler([this](bool start, bool expand) { notices.emplace_back(start, expand); });
    }

    // Frames until the animator rests (at most 100), each noting whether it still animated.
    int RunToEnd(float dt, std::vector<std::pair<bool, bool>>* noticesWhileAnimating = nullptr) {
        int frames = 0;
        while (animator.IsAnimating() && frames < 100) {
            const auto before = notices.size();
            animator.Animate(dt);
            ++frames;
            // Checked after the step, so a notice given in the very frame that finishes the
            // animation is left out. That is how a test tells an early notice from a final one.
            if (noticesWhileAnimating && notices.size() > before && animator.IsAnimating())
                noticesWhileAnimating->push_back(notices.back());
        }
        return frames;
    }

    Control *content = nullptr, *left = nullptr, *right = nullptr, *backdrop = nullptr, *share = nullptr;
    SpriteText *title = nullptr, *titleFake = nullptr;
    Morvane::Noctilo::VuvOved::AnimationTargets targets;
    AnimationParams params;
    VuvOvedControlAnimator animator;
    std::vector<std::pair<bool, bool>> notices;
};

TEST_F(VuvOvedControlAnimation, ExpandingStagesBackdropThenGeometryAndEndsTheHeightBeforeTheFades) {
    animator.StartAnimation(params, true);
    ASSERT_EQ(notices, (std::vector<std::pair<bool, bool>>{{true, true}}));
    const auto& s = animator.expandScenario;
    // Only the backdrop at first; the card starts as its entry.
    EXPECT_TRUE(s.IsOn(Stage::Shadow));
    EXPECT_FALSE(s.IsOn(Stage::Width));
    // No frame has run yet: StartAnimation itself puts the controls at the entry's values.
    EXPECT_FLOAT_EQ(content->DesignSize.x, 100);
    EXPECT_FLOAT_EQ(title->alpha, 0);
    EXPECT_FLOAT_EQ(titleFake->alpha, 1);
    EXPECT_FALSE(share->sceneObject()->activeSelf());
    // Half the backdrop's time: OutQuad gives 0.75.
    animator.Animate(kStage / 2);
    // The easing is (2 - p) x p, which for p = 0.5 gives 1.5 x 0.5 = 0.75.
    EXPECT_NEAR(backdrop->alpha, 0.75f, 1e-5);
    // The backdrop ends; the stages it hands over to take their first step in the same frame.
    animator.Animate(kStage / 2);
    EXPECT_FALSE(s.IsOn(Stage::Shadow));
    EXPECT_TRUE(s.IsOn(Stage::Width) && s.IsOn(Stage::Height) && s.IsOn(Stage::MorphingPart1));
    // The new stages advance by the whole frame time although the backdrop used it up as well.
    // Half a stage eases to 0.75, so the width is 100 + 150 = 250 and the height 150 + 337.5 =
    // 487.5.
    EXPECT_NEAR(content->DesignSize.x, 100 + 0.75f * 200, 1e-3);
    EXPECT_NEAR(content->DesignSize.y, 150 + 0.75f * 450, 1e-3);
    // The thresholds compare the height's plain progress, here 0.5, and not the eased 0.75, which
    // would already have started AlphaPart2.
    EXPECT_TRUE(s.IsOn(Stage::AlphaPart1) && s.IsOn(Stage::Texts)) << "past 0.4 of the height";
    EXPECT_FALSE(s.IsOn(Stage::AlphaPart2)) << "only past 0.6";
    std::vector<std::pair<bool, bool>> early;
    RunToEnd(kStage / 4, &early);
    // The height's end is told while the fades still run; taps wait for the last stage.
    EXPECT_EQ(early, (std::vector<std::pair<bool, bool>>{{false, true}}));
    // Just the start and the one early end: the last fade finishes without a further notice.
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_FLOAT_EQ(content->DesignSize.x, 300);
    EXPECT_FLOAT_EQ(title->alpha, 1);
    EXPECT_FLOAT_EQ(titleFake->alpha, 0);
    EXPECT_FLOAT_EQ(backdrop->alpha, 1);
    EXPECT_TRUE(share->sceneObject()->activeSelf());
}

TEST_F(VuvOvedControlAnimation, CollapsingFadesFirstAndClearsTheBackdropLast) {
    animator.StartAnimation(params, true);
    // The collapse begins from a fully open card, so the expansion is run out first and its
    // notices are cleared.
    RunToEnd(kStage / 4);
    notices.clear();
    animator.StartAnimation(params, false);
    const auto& s = animator.collapseScenario;
    EXPECT_EQ(notices, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_TRUE(s.IsOn(Stage::AlphaPart2));
    EXPECT_FALSE(s.IsOn(Stage::Width));
    // Two steps of 0.3 take the lower fade to 0.3 and then 0.6, one on each side of the half that
    // releases the geometry.
    animator.Animate(kStage * 0.3f);
    EXPECT_FALSE(s.IsOn(Stage::Width)) << "the geometry waits for half the lower fade";
    animator.Animate(kStage * 0.3f);
    EXPECT_TRUE(s.IsOn(Stage::Width) && s.IsOn(Stage::Texts) && s.IsOn(Stage::AlphaPart1));
    EXPECT_FALSE(s.IsOn(Stage::Shadow));
    bool shadowBeforeWidthEnded = false;
    while (s.IsOn(Stage::Width)) {
        animator.Animate(kStage / 4);
        // Width is tested again after the step because the frame that ends it may start the
        // backdrop at once, which is allowed.
        if (s.IsOn(Stage::Width) && s.IsOn(Stage::Shadow)) shadowBeforeWidthEnded = true;
    }
    EXPECT_FALSE(shadowBeforeWidthEnded);
    EXPECT_TRUE(s.IsOn(Stage::Shadow)) << "the backdrop clears once the width has shrunk";
    // Strictly between the ends: the backdrop took its first step in the same frame in which the
    // width finished.
    EXPECT_GT(backdrop->alpha, 0);
    EXPECT_LT(backdrop->alpha, 1);
    RunToEnd(kStage / 4);
    EXPECT_EQ(notices, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
    EXPECT_FLOAT_EQ(content->DesignSize.x, 100);
    EXPECT_FLOAT_EQ(backdrop->alpha, 0);
    // At rest the backdrop's node is switched off as well, not merely transparent.
    EXPECT_FALSE(backdrop->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(title->alpha, 0);
    EXPECT_FLOAT_EQ(titleFake->alpha, 1);
}

TEST_F(VuvOvedControlAnimation, TheTextsCrossFadeBetweenFourAndSixTenths) {
    struct Case {
        float e, out, in;
    };
    // The copy fades as 1 - e / 0.6 and the title as (e - 0.4) / 0.6, both held within 0 and 1. At
    // e = 0.5 each is 1/6, so the two overlap only between 0.4 and 0.6.
    for (const Case& c : {Case{0, 1, 0}, Case{0.3f, 0.5f, 0}, Case{0.4f, 1.0f / 3, 0}, Case{0.5f, 1.0f / 6, 1.0f / 6},
                          Case{0.6f, 0, 1.0f / 3}, Case{1, 0, 1}}) {
        EXPECT_NEAR(VuvOvedControlAnimationScenario::FadeOut(c.e), c.out, 1e-6) << c.e;
        EXPECT_NEAR(VuvOvedControlAnimationScenario::FadeIn(c.e), c.in, 1e-6) << c.e;
    }
    // Inside the band both the copy and the card's title show.
    animator.StartAnimation(params, true);
    const auto& s = animator.expandScenario;
    while (!s.IsOn(Stage::Texts)) animator.Animate(kStage / 20);
    while (s.Progress(Stage::Texts) < 0.3f) animator.Animate(kStage / 20);
    // The loop above stops at a progress between 0.3 and 0.35, which eases to between 0.51 and
    // about 0.58 and so lies inside the band.
    const float e = (2 - s.Progress(Stage::Texts)) * s.Progress(Stage::Texts);
    ASSERT_GT(e, 0.4f);
    ASSERT_LT(e, 0.6f);
    EXPECT_GT(title->alpha, 0);
    EXPECT_GT(titleFake->alpha, 0);
}

TEST_F(VuvOvedControlAnimation, NewEndsMidWayApplyInTheSameCall) {
    animator.StartAnimation(params, true);
    // Four quarter steps finish the backdrop and the width moves from the fourth on, so after six
    // it stands near 0.75, eased to about 0.94.
    for (int i = 0; i < 6; ++i) animator.Animate(kStage / 4);
    const float p = animator.expandScenario.Progress(Stage::Width);
    ASSERT_GT(p, 0);
    ASSERT_LT(p, 1);
    const float e = (2 - p) * p;
    // A rotation: the entry is now wider and the card narrower.
    params.SetParam(P::ItemSizeX, 200, true);
    params.SetParam(P::ItemSizeX, 250, false);
    // No Animate follows, so the new ends must be applied at the present progress without moving
    // time: 200 + 0.94 x 50 is about 247.
    animator.UpdateAnimationParams(params);
    EXPECT_NEAR(content->DesignSize.x, 200 + e * 50, 1e-3);
}

TEST_F(VuvOvedControlAnimation, AMissingParameterIsLoggedAndReadsZero) {
    AnimationParams record;
    ::LogCapture log;
    // The record is empty here. A missing value gives 0 and an error naming the parameter, so a
    // caller goes on with a usable number.
    EXPECT_EQ(record.GetParam(P::TitleWidth, true), 0);
    EXPECT_EQ(log.errors, (std::vector<std::string>{"Parameter does not exist [TitleWidth]"}));
    record.SetParam(P::TitleWidth, 5, false);
    record.SetParam(P::TitleWidth, 3, true);
    EXPECT_EQ(record.GetParam(P::TitleWidth, true), 3);
    EXPECT_EQ(record.GetParam(P::TitleWidth, false), 5) << "one end is set without touching the other";
    // Still the error of the first read: once an end is set, reading it logs nothing.
    EXPECT_EQ(log.errors.size(), 1u);
}

} // namespace
