/*
 * Moves a set of controls between two measured layouts, an entry in the list and the expanded
 * card, through timed stages that overlap. The animator picks the expand or collapse scenario and
 * forwards frames to it; the scenario raises the progress of its running stages, and Apply writes
 * the eased values into the target controls. Both directions read the same parameter pairs and
 * differ only in which end they start from and in how stages start one another. That chain rests
 * on two shared arrays, the progress of a stage and whether it is running. Targets and callbacks
 * belong before StartAnimation, which dresses the text copies and applies values at once.
 */
#include "app/Interface/VuvOvedPanel/VuvOvedControlAnimation.h"

#include <algorithm>

#include "app/Interface/VuvOvedPanel/VuvOvedAppearancesControl.h"
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"
#include "common/Interface/Controls/Control.h"
#include "common/Interface/Controls/SpriteText.h"
#include "math/AnimatedEntity.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Noctilo::VuvOved {

namespace {

using P = AnimationParamType;

// Indexed by the enum's numeric value, so the order here must follow AnimationParamType exactly; a
// value inserted in one place only would shift the names in the log.
constexpr std::array<const char*, 33> kNames = {
    "TopShadowSizeY",
    "LeftControlSizeX",
    "LeftControlSizeY",
    "LeftControlBorderX",
    "LeftControlBorderY",
    "RightControlSizeX",
    "RightControlSizeY",
    "RightControlBorderX",
    "RightControlBorderY",
    "ItemSizeX",
    "ItemSizeY",
    "ItemBorderX",
    "ItemBorderY",
    "ImageSizeX",
    "ImageSizeY",
    "ImageSpriteSizeX",
    "ImageSpriteSizeY",
    "ImageBorderX",
    "ImageBorderY",
    "ExpandButtonBorderX",
    "ExpandButtonBorderY",
    "TitleWidth",
    "TitleHeight",
    "TitleFonSize",
    "TitleBorderX",
    "TitleBorderY",
    "CommentWidth",
    "CommentFontSize",
    "CommentBorderX",
    "CommentBorderY",
    "AppearancesControlBorderX",
    "AppearancesControlBorderY",
    "ContentAlpha",
};

// A fading control takes no touches and costs no layout once invisible.
void Fade(Interface::Control* control, float alpha) {
    if (!control) return;
    control->alpha = alpha;
    control->SetActive(alpha > 0);
}

} // namespace

const char* ToString(AnimationParamType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : "?";
}

// Setting one end alone leaves the other at 0, and the value then animates from or to 0 without
// any log, because the key exists.
void AnimationParams::SetParam(AnimationParamType key, float value, bool isFirstValue) {
    auto& pair = params_[key];
    if (isFirstValue) pair.x = value;
    else pair.y = value;
}

float AnimationParams::GetParam(AnimationParamType key, bool isFirstValue) const {
    const auto it = params_.find(key);
    if (it == params_.end()) {
        // Value reads both ends, so one missing key logs twice each time its stage is applied.
        Engine::Debug::LogError(Engine::DotNetFormat::Format("Parameter does not exist [{0}]", ToString(key)));
        return 0;
    }
    return isFirstValue ? it->second.x : it->second.y;
}

float VuvOvedControlAnimationScenario::Duration(Stage stage) const {
    switch (stage) {
    case Shadow: return durations.shadow;
    case Width: return durations.width;
    case Height: return durations.height;
    case AlphaPart1:
    case AlphaPart2: return durations.alpha;
    case MorphingPart1: return durations.morphing1;
    case MorphingPart2: return durations.morphing2;
    case Texts: return durations.texts;
    default: return 0;
    }
}

bool VuvOvedControlAnimationScenario::IsAnimating() const {
    return std::any_of(on_.begin(), on_.end(), [](bool on) { return on; });
}

void VuvOvedControlAnimationScenario::TurnOn(Stage stage) {
    // A stage that has run keeps its end; only the hand-over that first reaches it starts it.
    if (progress_[stage] == 0) on_[stage] = true;
}

// Progress grows linearly: with a duration of 0.3 s, a frame of 0.03 s adds 0.1. A duration of
// zero or less finishes in one call and avoids the division. Time beyond the end is dropped, not
// passed to the next stage. Apply runs after the clamp to 1, so the last frame lands exactly on
// the end values.
bool VuvOvedControlAnimationScenario::Advance(Stage stage, float deltaTime) {
    const float duration = Duration(stage);
    progress_[stage] = duration > 0 ? progress_[stage] + deltaTime / duration : 1.0f;
    bool ended = false;
    if (progress_[stage] >= 1) {
        progress_[stage] = 1;
        on_[stage] = false;
        ended = true;
    }
    Apply(stage);
    return ended;
}

float VuvOvedControlAnimationScenario::Eased(Stage stage) const {
    return MathLib::AnimatedEntity<float>::ProgressCurveValue(std::clamp(progress_[stage], 0.0f, 1.0f), curve);
}

// Collapse swaps the ends instead of running progress backwards. For a pair (100, 400) at e =
// 0.25, expand gives 100 + 0.25 * 300 = 175 and collapse gives 400 - 0.25 * 300 = 325.
float VuvOvedControlAnimationScenario::Value(AnimationParamType key, float e) const {
    const float first = params_.GetParam(key, true), second = params_.GetParam(key, false);
    const float from = isForwardAnimation_ ? first : second, to = isForwardAnimation_ ? second : first;
    return from + e * (to - from);
}

void VuvOvedControlAnimationScenario::Notify(bool start) {
    if (StartEndAnimation) StartEndAnimation(start, isForwardAnimation_);
}

// Works from the stored progress whether or not the stage is running, so a waiting stage writes
// its start values and a finished one its end values.
void VuvOvedControlAnimationScenario::Apply(Stage stage) {
    const float e = Eased(stage);
    auto& t = targets;
    switch (stage) {
    case Shadow: Fade(t.shadow, Value(P::ContentAlpha, e)); break;
    case Width:
        if (t.content) {
            t.content->DesignSize.x = Value(P::ItemSizeX, e);
            t.content->BorderMin.x = Value(P::ItemBorderX, e);
            t.content->BorderMax.y = Value(P::ItemBorderY, e);
        }
        break;
    case Height:
        if (t.content) t.content->DesignSize.y = Value(P::ItemSizeY, e);
        if (t.topShadow) t.topShadow->DesignSize.y = Value(P::TopShadowSizeY, e);
        break;
    case AlphaPart1: {
        const float a = Value(P::ContentAlpha, e);
        for (auto* c : {t.shareButton, t.collapseButton, t.angularSizeMagnitude}) Fade(c, a);
        break;
    }
    case AlphaPart2: {
        const float a = Value(P::ContentAlpha, e);
        for (auto* c : {t.graphContainer, t.altAzmRaDec}) Fade(c, a);
        // The appearance lines get the eased progress and the direction rather than a finished
        // alpha, unlike the controls faded above.
        if (t.appearances) t.appearances->AnimateAlpha(e, isForwardAnimation_);
        break;
    }
    case MorphingPart1:
        if (t.left) {
            t.left->DesignSize.x = Value(P::LeftControlSizeX, e);
            t.left->BorderMin.x = Value(P::LeftControlBorderX, e);
        }
        if (t.right) {
            t.right->DesignSize.x = Value(P::RightControlSizeX, e);
            t.right->BorderMin.x = Value(P::RightControlBorderX, e);
            // Runs after the new width is written, so the lines are laid out again for the width
            // the right part has in this frame.
            if (layoutAppearances) layoutAppearances(t.right->DesignSize.x);
        }
        if (t.expandButtonFake) {
            t.expandButtonFake->BorderMax.x = Value(P::ExpandButtonBorderX, e);
            t.expandButtonFake->BorderMax.y = Value(P::ExpandButtonBorderY, e);
            // The entry's arrow fades out as the card fades in.
            const float first = params_.GetParam(P::ContentAlpha, true),
                        second = params_.GetParam(P::ContentAlpha, false);
            // The ends are swapped relative to Value. With ContentAlpha (0, 1) at e = 0.25, expand
            // gives 0.75 here while the card's own controls would get 0.25.
            const float from = isForwardAnimation_ ? second : first, to = isForwardAnimation_ ? first : second;
            Fade(t.expandButtonFake, from + e * (to - from));
        }
        if (t.appearances)
            static_cast<Interface::Control*>(t.appearances)->BorderMin.x = Value(P::AppearancesControlBorderX, e);
        break;
    case MorphingPart2:
        if (t.left) {
            t.left->DesignSize.y = Value(P::LeftControlSizeY, e);
            t.left->BorderMax.y = Value(P::LeftControlBorderY, e);
        }
        if (t.right) {
            t.right->DesignSize.y = Value(P::RightControlSizeY, e);
            t.right->BorderMax.y = Value(P::RightControlBorderY, e);
        }
        // Casting a null pointer yields null, so this one test also covers an absent image.
        if (auto* image = static_cast<Interface::Control*>(t.image)) {
            image->DesignSize = {Value(P::ImageSizeX, e), Value(P::ImageSizeY, e)};
            image->BorderMin.x = Value(P::ImageBorderX, e);
            image->BorderMax.y = Value(P::ImageBorderY, e);
        }
        if (t.imageSprite) t.imageSprite->DesignSize = {Value(P::ImageSpriteSizeX, e), Value(P::ImageSpriteSizeY, e)};
        if (t.image && t.isUranus) t.image->RingsAlpha(Value(P::ContentAlpha, e));
        if (t.appearances)
            static_cast<Interface::Control*>(t.appearances)->BorderMax.y = Value(P::AppearancesControlBorderY, e);
        break;
    case Texts: {
        // The two fades overlap between e = 0.4 and 0.6. At e = 0.5 both give about 0.17, so
        // neither text is fully shown halfway. Expand gives the falling alpha to the entry-styled
        // copies, collapse gives it to the card's texts.
        const float out = FadeOut(e), in = FadeIn(e);
        const float copies = isForwardAnimation_ ? out : in, card = isForwardAnimation_ ? in : out;
        if (t.titleFake) t.titleFake->alpha = copies;
        if (t.commentFake) t.commentFake->alpha = copies;
        if (t.title) t.title->alpha = card;
        if (t.comment) t.comment->alpha = card;
        break;
    }
    default: break;
    }
}

void VuvOvedControlAnimationScenario::ApplyAll() {
    for (int s = 0; s < StageCount; ++s) Apply(static_cast<Stage>(s));
}

void VuvOvedControlAnimationScenario::UpdateAnimationParams(const AnimationParams& animationParams,
                                                            bool needSetStartParams) {
    params_ = animationParams;
    auto& t = targets;
    // The copies stand in for the entry's texts, so they take the first values in both directions.
    // Only the start of a run does this; a relayout midway leaves them as they are.
    if (needSetStartParams) {
        if (layoutAppearances) layoutAppearances(params_.GetParam(P::ItemSizeX, true));
        if (t.titleFake) {
            if (t.titleNormal) t.titleFake->Text(t.titleNormal->Text());
            t.titleFake->DesignSize.y = params_.GetParam(P::TitleHeight, true);
            t.titleFake->BorderMin.x = t.titleFake->BorderMax.x = params_.GetParam(P::TitleBorderX, true);
            t.titleFake->BorderMax.y = params_.GetParam(P::TitleBorderY, true);
            t.titleFake->BaseCharacterSize(params_.GetParam(P::TitleFonSize, true));
            t.titleFake->DesignSize.x = params_.GetParam(P::TitleWidth, true);
            t.titleFake->SetExpectedWidth(params_.GetParam(P::TitleWidth, true));
        }
        if (t.commentFake) {
            t.commentFake->Text(params_.CommentText[0]);
            t.commentFake->BorderMin.x = t.commentFake->BorderMax.x = params_.GetParam(P::CommentBorderX, true);
            t.commentFake->BorderMax.y = params_.GetParam(P::CommentBorderY, true);
            t.commentFake->BaseCharacterSize(params_.GetParam(P::CommentFontSize, true));
            t.commentFake->DesignSize.x = params_.GetParam(P::CommentWidth, true);
            t.commentFake->SetExpectedWidth(params_.GetParam(P::CommentWidth, true));
        }
    }
    // When idle, the parameters are only stored and no control moves. During a run every stage is
    // applied, so stages that have finished or not yet begun also move to the new geometry.
    if (IsAnimating()) ApplyAll();
}

void VuvOvedControlAnimationScenario::StartAnimation(const AnimationParams& animationParams) {
    // Must come before the update below, which applies all stages if one is already on; progress
    // left at 1 by an earlier run would show the end state for a moment.
    progress_.fill(0);
    UpdateAnimationParams(animationParams, true);
    Notify(true);
}

void VuvOvedControlAnimationScenarioExpand::StartAnimation(const AnimationParams& animationParams) {
    on_.fill(false);
    // Set before the base call so that IsAnimating is already true when the parameters arrive.
    on_[Shadow] = true;
    VuvOvedControlAnimationScenario::StartAnimation(animationParams);
    // The card starts as its entry: every value at its first end, the card's own texts hidden.
    ApplyAll();
}

void VuvOvedControlAnimationScenarioExpand::Animate(float deltaTime) {
    if (on_[Shadow] && Advance(Shadow, deltaTime)) {
        // These stages also advance later in this same call, so there is no idle frame between the
        // shadow and the geometry.
        for (Stage s : {Width, Height, MorphingPart1, MorphingPart2}) TurnOn(s);
        if (targets.bottomShadow) targets.bottomShadow->SetActive(false);
    }
    if (on_[Width]) Advance(Width, deltaTime);
    if (on_[Height]) {
        const bool ended = Advance(Height, deltaTime);
        // The threshold is raw progress, not the eased value: with a height time of 0.3 s it is
        // passed after 0.12 s, and the one below after 0.18 s. The test holds on each later frame
        // of this stage too, and TurnOn keeps a finished stage from restarting.
        if (progress_[Height] > 0.4f) {
            TurnOn(AlphaPart1);
            TurnOn(Texts);
        }
        if (progress_[Height] > 0.6f) {
            TurnOn(AlphaPart2);
            if (targets.graphGradient) targets.graphGradient->SetActive(true);
        }
        if (ended) Notify(false);
    }
    for (Stage s : {AlphaPart1, AlphaPart2, MorphingPart1, MorphingPart2, Texts})
        if (on_[s]) Advance(s, deltaTime);
}

void VuvOvedControlAnimationScenarioCollapse::StartAnimation(const AnimationParams& animationParams) {
    on_.fill(false);
    on_[AlphaPart2] = true;
    // The base call applies every stage at progress 0, which here means the card's end. A collapse
    // therefore starts from the full card layout, not from wherever an expand had got to.
    VuvOvedControlAnimationScenario::StartAnimation(animationParams);
}

void VuvOvedControlAnimationScenarioCollapse::Animate(float deltaTime) {
    // Tested before AlphaPart2, which turns it on, so this fade first advances one frame after the
    // geometry does.
    if (on_[AlphaPart1]) Advance(AlphaPart1, deltaTime);
    if (on_[AlphaPart2]) {
        Advance(AlphaPart2, deltaTime);
        if (progress_[AlphaPart2] > 0.5f) {
            for (Stage s : {Width, Height, AlphaPart1, MorphingPart1, MorphingPart2, Texts}) TurnOn(s);
            if (targets.bottomShadow) targets.bottomShadow->SetActive(true);
            if (targets.graphGradient) targets.graphGradient->SetActive(false);
        }
    }
    // The shadow waits for Width alone. With the default durations Width starts after about 0.1 s
    // and ends at 0.4 s, and the shadow then fades until 0.55 s, when the closing notice goes out.
    if (on_[Width] && Advance(Width, deltaTime)) TurnOn(Shadow);
    for (Stage s : {Height, MorphingPart1, MorphingPart2, Texts})
        if (on_[s]) Advance(s, deltaTime);
    if (on_[Shadow] && Advance(Shadow, deltaTime)) Notify(false);
}

void VuvOvedControlAnimator::SetTargets(const AnimationTargets& targets) {
    // Each scenario keeps its own copy of these plain pointers, so a replaced control needs
    // another call here, and the controls must outlive any frame that uses them.
    expandScenario.targets = targets;
    collapseScenario.targets = targets;
}

void VuvOvedControlAnimator::SetHandler(VuvOvedAnimationHandler handler) {
    // Copied first and moved second; the other order would leave the expand scenario with a
    // moved-from handler.
    expandScenario.StartEndAnimation = handler;
    collapseScenario.StartEndAnimation = std::move(handler);
}

void VuvOvedControlAnimator::SetAppearancesLayout(std::function<void(float)> layout) {
    expandScenario.layoutAppearances = layout;
    collapseScenario.layoutAppearances = std::move(layout);
}

void VuvOvedControlAnimator::StartAnimation(const AnimationParams& animationParams, bool expand) {
    // The cast gives both branches a common base pointer type. The choice stays set after the run,
    // and later frames do nothing because no stage is on.
    current_ = expand ? static_cast<VuvOvedControlAnimationScenario*>(&expandScenario) : &collapseScenario;
    current_->StartAnimation(animationParams);
}

void VuvOvedControlAnimator::Animate(float deltaTime) {
    if (current_) current_->Animate(deltaTime);
}

void VuvOvedControlAnimator::UpdateAnimationParams(const AnimationParams& animationParams) {
    // Before the first StartAnimation there is no scenario and the values are dropped;
    // StartAnimation brings its own set.
    if (current_) current_->UpdateAnimationParams(animationParams, false);
}

} // namespace Morvane::Noctilo::VuvOved
