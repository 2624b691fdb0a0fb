#pragma once
#include "common/Interface/Controls/Control.h"
#include "math/AnimatedFloat.h"
#include "platform/Scene/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

class ConstellationsScript;
class ISelection;
class ISelectionAim;
class SkyViewerScript;

// The aiming aid: while the sky is still it asks the selection's hit test (with
// the aiming radii) what lies at the screen centre, names it in a caption button
// above a fixed circle, draws four bars from the circle's rim toward a small
// object inside it, tells the constellation layer which constellation the view
// centre lies in, and selects or deselects the aimed object when the button is
// pressed. Geometry is in design units (pixels / ps) from the control's centre;
// R is half the circle's design width. `Aim` runs once a frame while the setting
// is on. Main thread only.
class SmartAimControl : public Interface::Control {
public:
    Engine::Ref<ConstellationsScript> constellationsScript;
    Engine::Ref<SkyViewerScript> skyViewer;
    Engine::Ref<Interface::Button> _captionButton;
    Engine::Ref<Interface::SpriteText> _captionNormal, _captionPressed;
    Engine::Ref<Interface::Control> _circle;
    float _spaceCenter = 6;
    float _animTimeMove = 0.25f, _animTimeCaption = 0.2f, _animTimeCrosshair = 0.2f;
    Engine::Ref<Interface::Control> _left, _right, _top, _bottom;
    float _thicknessCircle = 1;
    float _skyMovingSpeed = 15;
    float _timeSpinnedSpeed = 0.1f;
    float _fovSpeed = 0.1f;
    // The aimed object's name; the captions' title unless set.
    std::function<std::string(const Sky::SkyObject&)> SkyObjectCaption;
    // From the registry when unset.
    ISelectionAim* selectionAim = nullptr;
    ISelection* selection = nullptr;

    static void RegisterComponentType();
    void Start() override;

    void Aim(bool anyOpened, bool isInfoAnimating, double JDspeed);
    const std::shared_ptr<Sky::SkyObject>& AimedSkyObject() const { return current_; }
    void OnButtonClick();
    float R() const;
    // For checks: the texts shown, and the animated values.
    const std::string& CaptionText() const { return captionText_; }
    float CaptionAlpha() const { return captionAnimation_.current; }
    float CrosshairAlpha() const { return crosshairAnimation_.current; }

private:
    struct AimPosition {
        float x = 0, y = 0;
        bool valid = false;
    };
    AimPosition ScreenPositionByObject(const std::shared_ptr<Sky::SkyObject>& object);
    bool PosTest(const AimPosition& p) const;
    float SizeOf(const std::shared_ptr<Sky::SkyObject>& object);
    void AimOnObject(const std::shared_ptr<Sky::SkyObject>& object);
    void AdjustTargets(const std::shared_ptr<Sky::SkyObject>& object);
    void CheckAnimationCrosshair();
    void StartAnimations();
    void StartCaptionAppearance();
    void AimV1(const AimPosition& p);
    void SetCaption(const std::string& text);
    void SetBarsAlpha(float alpha);

    std::shared_ptr<Sky::SkyObject> current_, target_;
    bool isNewObject_ = false;
    bool isPrevObjUntargetable_ = true;
    MathLib::AnimatedFloat captionAnimation_, crosshairAnimation_;
    float newTargetTime_ = 0;
    float leftFocus_ = 0, rightFocus_ = 0, topFocus_ = 0, bottomFocus_ = 0, leftOffset_ = 0, topOffset_ = 0;
    bool needAnimateCaption_ = false, needAnimateCrosshair_ = false;
    bool isAppearanceCaption_ = false, isDisappearanceCaption_ = false, isAppearanceCrosshair_ = false;
    bool appearAfterFade_ = false;
    float prevFov_ = 0;
    std::string captionText_;
};

} // namespace Morvane::Noctilo
