#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "math/Curve.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Interface {
class Control;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo::VuvOved {

class VuvOvedAppearancesControl;
class VuvOvedObjectPhotoImage;

// (start, expand): start is false once the final stage has ended.
using VuvOvedAnimationHandler = std::function<void(bool start, bool expand)>;

// The values the card animation moves between an entry (first) and the card (second).
enum class AnimationParamType {
    TopShadowSizeY,
    LeftControlSizeX,
    LeftControlSizeY,
    LeftControlBorderX,
    LeftControlBorderY,
    RightControlSizeX,
    RightControlSizeY,
    RightControlBorderX,
    RightControlBorderY,
    ItemSizeX,
    ItemSizeY,
    ItemBorderX,
    ItemBorderY,
    ImageSizeX,
    ImageSizeY,
    ImageSpriteSizeX,
    ImageSpriteSizeY,
    ImageBorderX,
    ImageBorderY,
    ExpandButtonBorderX,
    ExpandButtonBorderY,
    TitleWidth,
    TitleHeight,
    TitleFonSize,
    TitleBorderX,
    TitleBorderY,
    CommentWidth,
    CommentFontSize,
    CommentBorderX,
    CommentBorderY,
    AppearancesControlBorderX,
    AppearancesControlBorderY,
    ContentAlpha,
};

const char* ToString(AnimationParamType type);

// Both ends of every animated value (x the entry's, y the card's).
class AnimationParams {
public:
    // Adds the pair (0, 0) when missing, then replaces one end.
    void SetParam(AnimationParamType key, float value, bool isFirstValue);
    // A missing key is logged and reads 0.
    float GetParam(AnimationParamType key, bool isFirstValue) const;
    bool Has(AnimationParamType key) const { return params_.count(key) != 0; }

    // The entry's comment text first.
    std::array<std::string, 2> CommentText;

private:
    std::map<AnimationParamType, Engine::Vector2> params_;
};

// The card's controls a scenario moves; any may be absent.
struct AnimationTargets {
    Interface::Control *content = nullptr, *left = nullptr, *right = nullptr, *background = nullptr;
    Interface::Control *shadow = nullptr, *topShadow = nullptr, *bottomShadow = nullptr;
    Interface::Control *shareButton = nullptr, *expandButtonFake = nullptr, *collapseButton = nullptr;
    Interface::Control* title = nullptr;
    Interface::SpriteText *titleNormal = nullptr, *titleFake = nullptr, *comment = nullptr, *commentFake = nullptr;
    Interface::Control* angularSizeMagnitude = nullptr;
    VuvOvedObjectPhotoImage* image = nullptr;
    Interface::Control* imageSprite = nullptr;
    VuvOvedAppearancesControl* appearances = nullptr;
    Interface::Control *graphContainer = nullptr, *graphGradient = nullptr, *altAzmRaDec = nullptr;
    // Only Uranus's rings fade with the card.
    bool isUranus = false;
};

// Seconds each stage takes.
struct AnimationDurations {
    float shadow = 0.15f, width = 0.3f, height = 0.3f, alpha = 0.2f, morphing1 = 0.3f, morphing2 = 0.3f, texts = 0.3f;
};

// One direction of the card's growth out of its entry, in eight stages that
// hand over to one another; each stage applies all its values whenever it
// advances, so a relayout mid-way takes effect at once. Main thread.
class VuvOvedControlAnimationScenario {
public:
    enum Stage { Shadow, Width, Height, AlphaPart1, AlphaPart2, MorphingPart1, MorphingPart2, Texts, StageCount };

    explicit VuvOvedControlAnimationScenario(bool isForwardAnimation) : isForwardAnimation_(isForwardAnimation) {}
    virtual ~VuvOvedControlAnimationScenario() = default;

    AnimationTargets targets;
    AnimationDurations durations;
    MathLib::Curve curve = MathLib::Curve::OutQuad;
    VuvOvedAnimationHandler StartEndAnimation;
    // Lays the appearance lines out at a width (the card's own layout of them).
    std::function<void(float)> layoutAppearances;

    // Keeps new parameters; with needSetStartParams sets up the entry-styled copies.
    void UpdateAnimationParams(const AnimationParams& animationParams, bool needSetStartParams);
    virtual void StartAnimation(const AnimationParams& animationParams);
    virtual void Animate(float deltaTime) = 0;

    bool IsAnimating() const;
    bool IsOn(Stage stage) const { return on_[stage]; }
    float Progress(Stage stage) const { return progress_[stage]; }
    bool IsForwardAnimation() const { return isForwardAnimation_; }

    // Cross-fade of the texts at eased value e: the leaving and the arriving alpha.
    static float FadeOut(float e) { return e <= 0.6f ? 1.0f - e / 0.6f : 0.0f; }
    static float FadeIn(float e) { return e >= 0.4f ? (e - 0.4f) / 0.6f : 0.0f; }

protected:
    // Moves a stage on by a frame; true when it ended in this call.
    bool Advance(Stage stage, float deltaTime);
    void TurnOn(Stage stage);
    void Apply(Stage stage);
    void ApplyAll();
    float Eased(Stage stage) const;
    // The value at eased e in this scenario's direction.
    float Value(AnimationParamType key, float e) const;
    void Notify(bool start);

    std::array<float, StageCount> progress_{};
    std::array<bool, StageCount> on_{};
    AnimationParams params_;

private:
    float Duration(Stage stage) const;
    bool isForwardAnimation_;
};

// Backdrop, then geometry, then fades and the text cross-fade.
class VuvOvedControlAnimationScenarioExpand : public VuvOvedControlAnimationScenario {
public:
    VuvOvedControlAnimationScenarioExpand() : VuvOvedControlAnimationScenario(true) {}
    void StartAnimation(const AnimationParams& animationParams) override;
    void Animate(float deltaTime) override;
};

// Lower fades, then geometry and the text cross-fade, then the backdrop.
class VuvOvedControlAnimationScenarioCollapse : public VuvOvedControlAnimationScenario {
public:
    VuvOvedControlAnimationScenarioCollapse() : VuvOvedControlAnimationScenario(false) {}
    void StartAnimation(const AnimationParams& animationParams) override;
    void Animate(float deltaTime) override;
};

// Picks the scenario of a direction and runs it.
class VuvOvedControlAnimator {
public:
    VuvOvedControlAnimationScenarioExpand expandScenario;
    VuvOvedControlAnimationScenarioCollapse collapseScenario;

    // Both scenarios' targets, notice and appearance layout.
    void SetTargets(const AnimationTargets& targets);
    void SetHandler(VuvOvedAnimationHandler handler);
    void SetAppearancesLayout(std::function<void(float)> layout);

    void StartAnimation(const AnimationParams& animationParams, bool expand);
    void Animate(float deltaTime);
    void UpdateAnimationParams(const AnimationParams& animationParams);
    bool IsAnimating() const { return expandScenario.IsAnimating() || collapseScenario.IsAnimating(); }

private:
    VuvOvedControlAnimationScenario* current_ = nullptr;
};

} // namespace Morvane::Noctilo::VuvOved
