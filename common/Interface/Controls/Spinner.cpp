/*
 * Moves a position by drags and by per-frame physics, and shows it by shifting the texture window
 * of a quad. OnSlide handles drags and estimates a speed from them; once the control is no longer
 * the scrolled one, Update hands that speed to Step, which applies the chosen physics. Both finish
 * in SetUV, which needs the texture size that UpdateMesh stores. Stop and Continue share the saved
 * speed and position, and a border curve lives in _slowdown across frames until a drag or a state
 * of rest drops it.
 */
#include "common/Interface/Controls/Spinner.h"

#include <algorithm>
#include <cmath>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/MouseManager.h"
#include "math/MathEx.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

using MathLib::MathEx;

namespace {

double Now() { return Engine::Time::timeAsDouble(); }

} // namespace

Spinner::Slowdown Spinner::Slowdown::SpringBack(float fromTime, double start, double speed, double target,
                                                float duration) {
    Slowdown s;
    s._fromTime = fromTime;
    s._wholeTime = duration;
    s._fromSpeed = speed;
    s._a = start;
    // A cubic Bezier starts with slope 3 * (b - a) / duration, so this point makes the curve leave
    // at the current speed. Putting c on d makes it arrive with speed zero.
    s._b = start + duration * speed / 3;
    s._c = s._d = target;
    return s;
}

Spinner::Slowdown Spinner::Slowdown::Braking(float fromTime, double start, double speed, double target) {
    Slowdown s;
    s._fromTime = fromTime;
    // Under constant braking the average speed is half the initial one, so the time is twice the
    // distance over the speed: 50 units at 200 take 0.5 s. The speed must not be zero and should
    // point at the target.
    s._wholeTime = static_cast<float>(std::abs((target - start) / speed * 2));
    s._fromSpeed = speed;
    s._a = start;
    s._b = start + speed * s._wholeTime / 3;
    s._c = s._d = target;
    return s;
}

double Spinner::Slowdown::Value(float time, bool& finished) const {
    // A curve without duration counts as finished at once and yields its end point.
    double u = _wholeTime > 0 ? (time - _fromTime) / _wholeTime : 1;
    finished = u >= 1;
    return MathEx::RemapCubic01(std::clamp(u, 0.0, 1.0), _a, _b, _c, _d);
}

void Spinner::Awake() {
    SpriteBase::Awake();
    if (!StopButton) {
        auto* node = Engine::SceneObject::Create("StopSpinnerButton", sceneObject());
        node->transform()->SetLocalPosition({0, 0, -0.1f});
        StopButton = node->AddComponent<Button>();
        StopButton->forcedScale = forcedScale;
        StopButton->Anchor = {BOTH_SIDE, BOTH_SIDE};
        StopButton->MouseControl(true);
    }
    StopButton->MoveSensitivity(5);
    StopButton->OnButtonDown.Subscribe([this](Button*) { Stop(); });
    // A click also resets the slide state, so the next OnSlide leaves the position alone and gives
    // no speed.
    StopButton->OnButtonClick.Subscribe([this](Button*) {
        Stop();
        IgnoreSlide(true);
    });
    MoveSensitivity(5);
}

double Spinner::Clamp(double p) const { return std::clamp(p, minimalPos, maximalPos); }

void Spinner::OnEnd() {
    SpriteBase::OnEnd();
    OnSpinnerEnd.Raise(this);
}

void Spinner::OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) {
    OnSlide(pos, deltaPos, Engine::Time::deltaTime());
}

void Spinner::OnSlide(Engine::Vector2, Engine::Vector2 deltaPos, float deltaTime) {
    // The raw pixel delta is kept for the click test, while the position uses strip units with the
    // horizontal sign reversed: dragging right lowers sliderPos.
    const float raw = sliderType == HORIZONTAL ? deltaPos.x : deltaPos.y;
    double a = (sliderType == HORIZONTAL ? -deltaPos.x : deltaPos.y) / PixelScale();
    double next;
    if (physicsType == BORDER_SLOWDOWN) {
        double over = sliderPos < minimalPos   ? minimalPos - sliderPos
                      : sliderPos > maximalPos ? sliderPos - maximalPos
                                               : 0;
        if (over > 0) {
            double Lp = sliderType == HORIZONTAL ? get_size(true).x : get_size(true).y;
            // Past a limit the drag weakens with distance: with a length of 200 and an overshoot
            // of 50, the factor is 0.5 - 0.25 = 0.25, and from an overshoot of 100 it is 0.
            a *= Lp > 0 ? std::max(0.0, 0.5 - over / Lp) : 0.5;
        }
        next = sliderPos + a;
    } else {
        next = Clamp(sliderPos + a);
    }
    const double now = Now();
    double moved = 0;
    // An ignored move changes neither the position nor the history, and the flag is used up by
    // this one call.
    if (!_ignoreMove) {
        moved = next - sliderPos;
        sliderPos = next;
        moves.emplace_back(now, raw);
    }
    _ignoreMove = false;
    while (!moves.empty() && now - moves.front().first > actualMovesTimeLimit) moves.pop_front();
    float sum = 0;
    for (auto& m : moves) sum += m.second;

    // The first slide after a reset, or recent movement that adds up to less than a click, must
    // not set the drum spinning.
    if (lastSlideTime == 0 || std::abs(sum) < ClickLimit()) {
        sliderSpeed = 0;
    } else if (deltaTime == 0 || moved == 0) {
        // A frame without movement keeps the earlier speed unless more than 0.1 s has passed since
        // the previous slide, so one still frame before release does not cancel the inertia.
        if (now - lastSlideTime > 0.1) sliderSpeed = 0;
    } else {
        sliderSpeed = std::clamp(moved / deltaTime, -MaxSpeed, MaxSpeed);
    }
    // The old curve started from a position that the drag has replaced; Step builds another when
    // it is needed.
    _slowdown.reset();
    lastSlideTime = now;
    SetUV();
    OnSlided.Raise(this, sliderPos, moved);
}

double Spinner::InertionTarget() const {
    double p = sliderPos;
    // This is the stopping distance v * v / (2 * 600), which matches the braking of 600 in Step: a
    // speed of 300 runs on for 75 units.
    if (std::abs(sliderSpeed) > ZeroSpeed && physicsType == SLOWDOWN)
        p = Clamp(p + sliderSpeed * std::abs(sliderSpeed) / 1200);
    if (discretization == 0) return p;
    double q = p / discretization, k = std::floor(q);
    // Within a tenth of a cell the nearer boundary wins whatever the direction. With cells of 80,
    // position 165 gives 160, while position 200 gives 240 when moving up and 160 otherwise.
    if (q - k < 0.1) return k * discretization;
    if (k + 1 - q < 0.1) return (k + 1) * discretization;
    return (sliderSpeed > 0 ? k + 1 : k) * discretization;
}

void Spinner::Stop() {
    prevSliderSpeed = sliderSpeed;
    prevSliderPos = sliderPos;
    // The speed is cleared before the target is asked for, so no stopping distance is added and
    // the drum settles on a nearby cell. The old values are saved first for Continue.
    sliderSpeed = 0;
    sliderPos = InertionTarget();
    SetUV();
    OnStoped.Raise(this, sliderPos, 0);
}

void Spinner::Continue() {
    sliderSpeed = prevSliderSpeed;
    sliderPos = prevSliderPos;
    SetUV();
    OnContinued.Raise(this, sliderPos, 0);
}

void Spinner::Update() {
    // During a drag OnSlide owns the position, and running the physics as well would move the drum
    // twice.
    if (MouseManager::ScrolledControl() == this) {
        prevSliderPos = sliderPos;
        return;
    }
    Step(Engine::Time::deltaTime());
}

void Spinner::Step(float dt) {
    const double oldPos = sliderPos, oldSpeed = sliderSpeed;
    switch (physicsType) {
    case NO_INNERTION: sliderSpeed = 0; break;
    case INFINITE_INNERTION: {
        double p = sliderPos + sliderSpeed * dt;
        if (p < minimalPos || p > maximalPos) sliderSpeed = 0;
        sliderPos = Clamp(p);
        break;
    }
    case SLOWDOWN:
        if (std::abs(sliderSpeed) > MinSpeed) {
            // The speed drops by 600 per second without crossing zero, and the position moves by
            // the average of the old and new speeds: from 300 with dt 0.1 the speed becomes 240
            // and the drum moves 27 units.
            double v = std::max(0.0, std::abs(sliderSpeed) - 600.0 * dt) * (sliderSpeed < 0 ? -1 : 1);
            sliderPos = Clamp(sliderPos + (sliderSpeed + v) / 2 * dt);
            sliderSpeed = v;
        } else if (discretization > 0) {
            double target = InertionTarget();
            float diff = static_cast<float>(target - sliderPos);
            if (diff == 0 || std::isnan(diff)) {
                sliderPos = target;
                sliderSpeed = 0;
            } else {
                double remaining = target - sliderPos;
                // The tiny speed serves as a direction: InertionTarget reads its sign on the next
                // frame and so picks the same cell boundary again.
                sliderSpeed = remaining > 0 ? ZeroSpeed : -ZeroSpeed;
                // Each frame covers a tenth of what remains, at most 100 units per second but at
                // least 0.5 units, so the approach ends instead of shrinking forever.
                double step = std::max(0.5, std::min(100.0 * dt, std::abs(remaining) / 10));
                double p = Clamp(sliderPos + (remaining > 0 ? step : -step));
                if ((remaining > 0 && p >= target) || (remaining < 0 && p <= target)) {
                    sliderPos = target;
                    sliderSpeed = 0;
                } else {
                    sliderPos = p;
                }
            }
        } else {
            sliderSpeed = 0;
        }
        break;
    case BORDER_SLOWDOWN: {
        const double below = minimalPos - sliderPos, above = maximalPos - sliderPos;
        const bool inside = below <= 0 && above >= 0;
        if (std::abs(sliderSpeed) < ZeroSpeed && inside) {
            sliderSpeed = 0;
            _slowdown.reset();
            break;
        }
        // A limit takes hold when the drum is beyond it, or is within borderCatchRange and moving
        // towards it. Elsewhere the drum runs on at constant speed.
        const bool low = below > 0 || (below > -borderCatchRange && sliderSpeed < 0);
        const bool high = above < 0 || (above < borderCatchRange && sliderSpeed > 0);
        if (!low && !high) {
            _slowdown.reset();
            sliderPos += sliderSpeed * dt;
            break;
        }
        const float now = static_cast<float>(Now());
        if (!_slowdown) {
            // When both limits apply, the nearer one is chosen, and a tie goes to the lower.
            bool towardsLow = low && (!high || std::abs(below) <= std::abs(above));
            double limit = towardsLow ? minimalPos : maximalPos;
            bool beyond = towardsLow ? below > 0 : above < 0;
            if (beyond || sliderSpeed == 0)
                _slowdown = Slowdown::SpringBack(now - dt, sliderPos, sliderSpeed, limit, borderReturnTime);
            else _slowdown = Slowdown::Braking(now - dt, sliderPos, sliderSpeed, limit);
        }
        bool finished = false;
        sliderPos = _slowdown->Value(now, finished);
        // The speed is measured from the movement along the curve, which keeps the blur level and
        // any following curve in line with what is shown.
        sliderSpeed = finished || dt == 0 ? 0 : (sliderPos - oldPos) / dt;
        break;
    }
    }
    // A change of speed alone also needs new coordinates, because the blur level depends on it.
    if (sliderPos != oldPos || sliderSpeed != oldSpeed) SetUV();
    if (sliderPos != oldPos) {
        // A sliding spinner keeps a resting window at the full rate.
        Engine::FrameDemand::KeepFullRate();
        OnUpdated.Raise(this, sliderPos, sliderPos - oldPos);
    }
    prevSliderPos = sliderPos;
}

// Levels separate direction as well as speed: 50 gives 0, 250 gives 1, 400 gives 2, -250 gives 3
// and -500 gives 4.
int Spinner::BlurLevel(double speed) {
    static constexpr double kThresholds[] = {-400, -100, 100, 400};
    static constexpr int kLevels[] = {4, 3, 0, 1, 2};
    for (int i = 0; i < 4; ++i)
        if (speed < kThresholds[i]) return kLevels[i];
    return kLevels[4];
}

void Spinner::FillUV(std::array<Engine::Vector2, 4>& uv, float l, float t, float w, float h, float W, float H) {
    // Strip coordinates count down from the top and texture coordinates up from the bottom: with H
    // = 100, t = 20 and h = 30, the quad's top is at 0.8 and its bottom at 0.5.
    uv[0] = {l / W, 1 - (t + h) / H};
    uv[1] = {(l + w) / W, 1 - (t + h) / H};
    uv[2] = {l / W, 1 - t / H};
    uv[3] = {(l + w) / W, 1 - t / H};
}

void Spinner::SetUV() {
    Engine::Mesh* m = mesh();
    if (!m || m->vertexCount() == 0 || texWidth == 0 || texHeight == 0) return;
    float o = 0;
    if (uv_blur_levels >= 1) {
        int level = std::min(BlurLevel(sliderSpeed), uv_blur_levels);
        // Blurred copies lie beside the sharp strip, one window further left for a vertical drum
        // or further up for a horizontal one, hence the negative offset.
        o = -static_cast<float>(level) * (sliderType == HORIZONTAL ? uv_height : uv_width);
    }
    const float r = static_cast<float>(MathEx::Remainder(sliderPos, static_cast<double>(repeat_pos)));
    const float s = uvScale;
    float l = sliderType == HORIZONTAL ? uv_left + r : uv_left + o;
    float t = sliderType == HORIZONTAL ? uv_top + o : uv_top + r;
    FillUV(UVs, l * s, t * s, uv_width * s, uv_height * s, texWidth, texHeight);
    FillUV(UV2s, back_uv_left * s, back_uv_top * s, back_uv_width * s, back_uv_height * s, texWidth, texHeight);
    m->SetUV(std::vector<Engine::Vector2>(UVs.begin(), UVs.end()));
    m->SetUV2(std::vector<Engine::Vector2>(UV2s.begin(), UV2s.end()));
}

void Spinner::UpdateMesh() {
    if (!meshRenderer || !ActualMaterial()) return;
    if (!RealTex()) {
        Engine::Debug::LogError("spinner:" + sceneObject()->name() + " no _MainTex_ texture");
        return;
    }
    Engine::Vector2 ab;
    Engine::Mesh* m = BuildTarget(ab);
    if (!m) {
        Engine::Debug::LogError("spinner:" + sceneObject()->name() + " zero size texture");
        return;
    }
    texWidth = ab.x;
    texHeight = ab.y;
    const float ps = PixelScale(), hx = size.x / 2, hy = size.y / 2;
    const Engine::Vector2 a = insetMin * ps, b = insetMax * ps;
    vertices = {Engine::Vector3(a.x - hx, a.y - hy, 0), Engine::Vector3(hx - b.x, a.y - hy, 0),
                Engine::Vector3(a.x - hx, hy - b.y, 0), Engine::Vector3(hx - b.x, hy - b.y, 0)};
    // The blank coordinates just give both channels four entries. SetUV fills them afterwards,
    // since it needs the vertices and the texture size in place.
    ApplyMesh(*m, std::vector<Engine::Vector3>(vertices.begin(), vertices.end()), std::vector<Engine::Vector2>(4),
              std::vector<int>(triIndices.begin(), triIndices.end()), std::vector<Engine::Vector2>(4));
    SetUV();
    m->RecalculateBounds();
}

} // namespace Morvane::Interface
