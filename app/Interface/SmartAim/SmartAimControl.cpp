/*
 * Picks the sky object nearest the screen centre, names it in a caption button and points four
 * bars at it inside a circle. Aim looks up a candidate, and AdjustTargets decides whether it
 * replaces the present one as target_. AimOnObject then compares target_ with current_ to request
 * fades, StartAnimations starts them and makes the target current, and AimV1 places the bars. The
 * fades advance by the frame's delta time inside Aim, so it is meant to be called once a frame.
 * Without a call, or while something is open, they stand still.
 */
#include "app/Interface/SmartAim/SmartAimControl.h"

#include "app/Objects/Constellations/ConstellationsScript.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Selection/ISelectionAim.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo {

namespace {

bool IsConstellation(const std::shared_ptr<Sky::SkyObject>& o) {
    return o && o->type() == Sky::SkyObjectType::Constellation;
}

void Activate(Interface::Control* c, bool on) {
    if (c) c->sceneObject()->SetActive(on);
}

} // namespace

void SmartAimControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SmartAimControl>("Morvane.Interface.SmartAim.SmartAimControl")
        .Inherit<Interface::Control>()
        .Field("constellationsScript", &SmartAimControl::constellationsScript)
        .Field("skyViewer", &SmartAimControl::skyViewer)
        .Field("_captionButton", &SmartAimControl::_captionButton)
        .Field("_captionNormal", &SmartAimControl::_captionNormal)
        .Field("_captionPressed", &SmartAimControl::_captionPressed)
        .Field("_circle", &SmartAimControl::_circle)
        .Field("_spaceCenter", &SmartAimControl::_spaceCenter)
        .Field("_animTimeMove", &SmartAimControl::_animTimeMove)
        .Field("_animTimeCaption", &SmartAimControl::_animTimeCaption)
        .Field("_animTimeCrosshair", &SmartAimControl::_animTimeCrosshair)
        .Field("_left", &SmartAimControl::_left)
        .Field("_right", &SmartAimControl::_right)
        .Field("_top", &SmartAimControl::_top)
        .Field("_bottom", &SmartAimControl::_bottom);
}

void SmartAimControl::Start() {
    if (!selectionAim) selectionAim = ServiceInitializer::Instance<ISelectionAim>();
    if (!selection) selection = ServiceInitializer::Instance<ISelection>();
    if (_captionButton) _captionButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnButtonClick(); });
    captionAnimation_.OnFinish = [this] {
        // A fade-out that had an appearance waiting starts it on the next frame.
        if (captionAnimation_.target == 0.0f && appearAfterFade_) {
            appearAfterFade_ = false;
            isAppearanceCaption_ = true;
            needAnimateCaption_ = true;
        }
    };
    // After a finished fade-out the bars have no visible place to start from, so this flag makes
    // them jump to the next target instead of gliding.
    crosshairAnimation_.OnFinish = [this] { isPrevObjUntargetable_ = crosshairAnimation_.target != 1.0f; };
}

// The circle's radius. Without a circle it is 0, and PosTest then fails for every position.
float SmartAimControl::R() const { return _circle ? _circle->DesignSize.x / 2 : 0.0f; }

SmartAimControl::AimPosition SmartAimControl::ScreenPositionByObject(const std::shared_ptr<Sky::SkyObject>& object) {
    AimPosition p;
    auto navigator = Sky::DezOdirBase::Navigator();
    if (!object || !skyViewer || !navigator) return p;
    const MathLib::Vector3D dir = object->GetDirection(skyViewer->Position(), skyViewer->Jd(), *navigator);
    const MathLib::Vector3D s = skyViewer->WorldToScreenCenteredPoint(dir);
    // A point that is not in front of the view has no usable position, so p goes back without
    // being marked valid.
    if (s.z <= 0) return p;
    const float ps = Utils::PixelScale(1);
    // The control is centred on the screen: its centre is the screen's.
    p.x = static_cast<float>(s.x / ps);
    p.y = static_cast<float>(s.y / ps);
    p.valid = true;
    return p;
}

bool SmartAimControl::PosTest(const AimPosition& p) const { return p.valid && std::hypot(p.x, p.y) < R(); }

float SmartAimControl::SizeOf(const std::shared_ptr<Sky::SkyObject>& o) {
    const float ps = Utils::PixelScale(1);
    if (!o || !skyViewer) return 0;
    if (o->type() == Sky::SkyObjectType::MeteorShower) return 2 * ps;
    // Divided by the pixel scale so that it can be compared with R() and _spaceCenter.
    return skyViewer->PixelSize(o, skyViewer->Jd()) / ps;
}

void SmartAimControl::SetCaption(const std::string& text) {
    captionText_ = text;
    if (_captionNormal) _captionNormal->Text(text);
    if (_captionPressed) _captionPressed->Text(text);
}

void SmartAimControl::SetBarsAlpha(float a) {
    for (auto* bar : {_left.get(), _right.get(), _top.get(), _bottom.get()})
        if (bar) bar->alpha = a;
}

void SmartAimControl::Aim(bool anyOpened, bool isInfoAnimating, double JDspeed) {
    if (anyOpened) {
        Activate(_captionButton.get(), false);
        Activate(_circle.get(), false);
        if (isInfoAnimating) {
            // Forgetting both objects makes the next target count as new: its caption fades in
            // with no fade-out before it, and its bars do not glide from the old place.
            current_ = nullptr;
            target_ = nullptr;
            isPrevObjUntargetable_ = true;
            SetCaption("");
        }
        if (constellationsScript) constellationsScript->AimedConstellation(nullptr);
        return;
    }
    Activate(_captionButton.get(), true);
    Activate(_circle.get(), true);
    if (!skyViewer) return;
    // While the sky is dragged, animated or run through time too fast, no candidate is looked up.
    // AimOnObject then gets null, which normally lets go of the present object.
    const bool still = skyViewer->DeltaMouse().magnitude() <= _skyMovingSpeed && !skyViewer->IsAnimating() &&
                       std::fabs(JDspeed) <= _timeSpinnedSpeed;
    std::shared_ptr<Sky::SkyObject> object;
    std::shared_ptr<Sky::Constellation> constellation;
    const float fov = skyViewer->UniversalFieldOfView();
    if (still && selectionAim) {
        const int W = Engine::Screen::width(), H = Engine::Screen::height();
        // The middle pixel relative to the exact centre: a width of 1000 gives 0, and 1001 gives
        // 500 - 500.5 = -0.5.
        const Engine::Vector2 centre(static_cast<float>(W / 2) - W / 2.0f, static_cast<float>(H / 2) - H / 2.0f);
        object = selectionAim->ObjectByScreenPosition(centre, constellation);
        // While the zoom runs only the object already aimed may stay.
        if (object && std::fabs(fov - prevFov_) > _fovSpeed && object != current_) object = nullptr;
    }
    AimOnObject(object);
    // The constellation found by the lookup is passed on even when the zoom check above dropped
    // the object. It is null when the sky is not still.
    if (constellationsScript) constellationsScript->AimedConstellation(constellation);
    prevFov_ = fov;
}

void SmartAimControl::AdjustTargets(const std::shared_ptr<Sky::SkyObject>& object) {
    AimPosition cur = current_ ? ScreenPositionByObject(current_) : AimPosition{R(), 0, true};
    AimPosition next = object ? ScreenPositionByObject(object) : AimPosition{0, 0, true};
    const float curLength = cur.valid ? std::hypot(cur.x, cur.y) : INFINITY;
    const float nextLength = next.valid ? std::hypot(next.x, next.y) : INFINITY;
    // An object inside the circle keeps the aim against any farther candidate but a constellation.
    if (!IsConstellation(object) && nextLength >= curLength && PosTest(cur)) {
        target_ = current_;
        return;
    }
    target_ = object;
    isNewObject_ = true;
}

void SmartAimControl::AimOnObject(const std::shared_ptr<Sky::SkyObject>& object) {
    AdjustTargets(object);
    if (current_ != target_) {
        needAnimateCaption_ = true;
        isDisappearanceCaption_ = current_ != nullptr;
        isAppearanceCaption_ = target_ != nullptr;
    }
    // Has to run before StartAnimations, which sets current_ to target_ and so removes the
    // difference this check looks at.
    CheckAnimationCrosshair();
    StartAnimations();
    const float dt = Engine::Time::deltaTime();
    captionAnimation_.Update(dt);
    crosshairAnimation_.Update(dt);
    if (_captionButton) _captionButton->alpha = captionAnimation_.current;
    SetBarsAlpha(crosshairAnimation_.current);
    if (target_) {
        const AimPosition p = ScreenPositionByObject(target_);
        // With the target outside the circle the bars keep their last layout while they fade out.
        if (PosTest(p)) AimV1(p);
    }
}

// Requests a fade of the bars from where the target is and how the old and new objects compare in
// size with the circle. A small target inside the circle brings the bars in if there was no small
// object before it; between two small objects they stay and glide. They fade out when a settled
// target leaves the circle, or when a small object is lost with nothing to replace it. During a
// fade-in current_ already equals target_, so a small target does not restart it.
void SmartAimControl::CheckAnimationCrosshair() {
    const float r = R();
    const bool inside = target_ && PosTest(ScreenPositionByObject(target_));
    const float barAlpha = _left ? _left->alpha : crosshairAnimation_.current;
    const bool shown = target_ && target_ == current_ && std::fabs(barAlpha - 1.0f) < 1e-3f;
    const bool smallTarget = target_ && SizeOf(target_) < r;
    const bool noTarget = !target_ || IsConstellation(target_);
    const bool smallCurrent = current_ && !IsConstellation(current_) && SizeOf(current_) < r;
    if (inside && (shown || (smallTarget && !smallCurrent && !noTarget))) {
        needAnimateCrosshair_ = true;
        isAppearanceCrosshair_ = true;
    } else if (!inside && (shown || (smallCurrent && (noTarget || !smallTarget)))) {
        needAnimateCrosshair_ = true;
        isAppearanceCrosshair_ = false;
    }
}

void SmartAimControl::StartCaptionAppearance() {
    if (!target_ || !SkyObjectCaption) {
        Engine::Debug::LogError(std::string("SmartAimControl.StartAnimationCaption: error getting object title: "
                                            "_targetSkyObject [") +
                                (target_ ? target_->name : "null") + "], SkyObjectCaption [" +
                                (SkyObjectCaption ? "True" : "False") + "]");
        SetCaption("");
    } else {
        SetCaption(SkyObjectCaption(*target_));
    }
    // Measured after the caption is set, so that the button fits the new text.
    if (_captionButton && _captionNormal) _captionButton->DesignSize.x = _captionNormal->RealTextWidth() + 4;
    captionAnimation_.StartAnimation(1.0f, captionAnimation_.current, MathLib::Curve::InOutCubic, _animTimeCaption);
}

void SmartAimControl::StartAnimations() {
    if (needAnimateCaption_) {
        needAnimateCaption_ = false;
        // The old caption has to fade out before its text may change. Going from star A to star B
        // sets both flags: this call starts the fade to 0 and notes B in appearAfterFade_,
        // OnFinish requests the appearance, and the following call sets B's text and fades it in.
        // A change to no object clears appearAfterFade_, so nothing comes back.
        if (isDisappearanceCaption_) {
            appearAfterFade_ = isAppearanceCaption_;
            captionAnimation_.StartAnimation(0.0f, captionAnimation_.current, MathLib::Curve::InOutCubic,
                                             _animTimeCaption);
        } else if (isAppearanceCaption_) {
            StartCaptionAppearance();
        }
        isDisappearanceCaption_ = false;
        isAppearanceCaption_ = false;
    }
    if (needAnimateCrosshair_) {
        needAnimateCrosshair_ = false;
        crosshairAnimation_.StartAnimation(isAppearanceCrosshair_ ? 1.0f : 0.0f, crosshairAnimation_.current,
                                           MathLib::Curve::InOutCubic, _animTimeCrosshair);
    }
    if (current_ != target_) {
        newTargetTime_ = Engine::Time::time();
        // The present borders are stored as the start of the glide, before AimV1 overwrites them.
        // Left and right share one vertical offset, and top and bottom one horizontal offset, so
        // one of each pair is enough.
        if (_left) leftFocus_ = _left->BorderMax.x, leftOffset_ = _left->BorderMin.y;
        if (_right) rightFocus_ = _right->BorderMin.x;
        if (_top) topFocus_ = _top->BorderMin.y, topOffset_ = _top->BorderMin.x;
        if (_bottom) bottomFocus_ = _bottom->BorderMax.y;
        current_ = target_;
    }
}

void SmartAimControl::AimV1(const AimPosition& p) {
    if (!_left || !_right || !_top || !_bottom) return;
    const float R = this->R();
    // The gap from the target's centre to each bar grows with the object, so that the bars do not
    // cover it.
    const float s = std::max(_spaceCenter, SizeOf(current_));
    // The elapsed share of the move time. Without a move time it is 2, past the end, so the bars
    // go straight to their places.
    const float t = _animTimeMove > 0 ? (Engine::Time::time() - newTargetTime_) / _animTimeMove : 2.0f;
    const bool glide = isNewObject_ && t <= 1 && !isPrevObjUntargetable_;
    auto value = [&](float start, float target) {
        // Linear from start to target: from 45 to 65 with t at 0.25 gives 50.
        return glide ? start + std::max(t, 0.0f) * (target - start) : target;
    };
    // Borders are insets from the sides of the circle's square, 2 * R wide. With R 50, p (10, 0)
    // and s 5 the left bar ends 45 from the right side and the right bar begins 65 from the left
    // side, which leaves a gap of 5 on both sides of the target.
    _left->BorderMax.x = value(leftFocus_, R - p.x + s);
    _right->BorderMin.x = value(rightFocus_, R + p.x + s);
    _top->BorderMin.y = value(topFocus_, R + p.y + s);
    _bottom->BorderMax.y = value(bottomFocus_, R - p.y + s);
    _left->BorderMin.y = _right->BorderMin.y = value(leftOffset_, 2 * p.y);
    _top->BorderMin.x = _bottom->BorderMin.x = value(topOffset_, 2 * p.x);
    // Gives the inset at which a bar meets the circle. For the bottom border, R - p.y + s, k comes
    // back as p.y, the bar's distance from the centre; with R 50 and p.y 30 the inset is 50 - 40 =
    // 10 plus the thickness. Taking k from the border keeps the ends on the rim during a glide
    // too, and the max guards the root when k exceeds R.
    auto rim = [&](float along) {
        const float k = s + R - along;
        return R - std::sqrt(std::max(0.0f, R * R - k * k)) + _thicknessCircle;
    };
    _right->BorderMax.x = _left->BorderMin.x = rim(_bottom->BorderMax.y);
    _bottom->BorderMin.y = _top->BorderMax.y = rim(_left->BorderMax.x);
    // A bar runs only while there is room between the gap and the rim.
    Activate(_left.get(), _left->BorderMin.x + _left->BorderMax.x < 2 * R);
    // With R 50, s 5 and p (46, 0) the right bar's inner inset is 101, more than the 100 across,
    // so it is switched off, while the left bar's is 9.
    Activate(_right.get(), _right->BorderMin.x + _right->BorderMax.x < 2 * R);
    Activate(_top.get(), _top->BorderMin.y + _top->BorderMax.y < 2 * R);
    Activate(_bottom.get(), _bottom->BorderMin.y + _bottom->BorderMax.y < 2 * R);
    // From here on the bars follow the target directly, until AdjustTargets marks a new one.
    if (t > 1) isNewObject_ = false;
}

void SmartAimControl::OnButtonClick() {
    if (!selection) return;
    const auto selected = selection->SelectedObject();
    // A click on the caption of the object already selected clears the selection; otherwise the
    // aimed object is selected, and with nothing aimed that passes null.
    if (selected && selected == current_) selection->SelectedObject(nullptr);
    else selection->SelectedObject(current_);
}

} // namespace Morvane::Noctilo
