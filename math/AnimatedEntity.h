#pragma once
#include "math/Curve.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Morvane::MathLib {

// Eases a value from a source to a target over a duration. The holder calls
// Update once per frame with the elapsed seconds. The end is reported (by
// OnFinish) on the Update after the one that reaches the target. Time
// bookkeeping is single precision for every value type.
template <typename T>
class AnimatedEntity {
public:
    using OnFinishDelegate = std::function<void()>;

    T target{};
    T src{};
    T current{};
    float time = 0.0f;
    float progress = 0.0f;
    float wholeTime = 1.0f;
    bool processing = false;
    OnFinishDelegate OnFinish;
    Curve curve = Curve::NonLinear;

    virtual ~AnimatedEntity() = default;

    virtual T Interpolate(const T& a, const T& b, float fraction) const = 0;

    void StartAnimation(const T& targetEntity, const T& srcEntity, Curve animationCurve, float animationTime) {
        target = targetEntity;
        src = srcEntity;
        current = srcEntity;
        wholeTime = animationTime;
        curve = animationCurve;
        time = 1.0f;
        progress = 0.0f;
        processing = true;
        if (animationTime == 0.0f) {
            current = target;
            processing = false;
            time = 0.0f;
            progress = 1.0f;
            Finish();
        }
    }

    T Update(float deltaTime) {
        float t = time;
        if (t == 0.0f && processing) {
            processing = false;
            Finish();
            // The callback may have started a new animation; it runs on with this delta.
            t = time;
        }
        if (t == 0.0f) {
            current = target;
            return current;
        }
        if (wholeTime > 0.0f) {
            t = std::max(t - deltaTime / wholeTime, 0.0f);
            time = t;
            if (t > 0.0f) {
                progress = ProgressCurveValue(1.0f - t, curve);
                current = Interpolate(src, target, progress);
                return current;
            }
        }
        time = 0.0f;
        progress = 1.0f;
        current = target;
        return target;
    }

    void StopAnimation() {
        if (!processing) return;
        processing = false;
        Finish();
    }

    static float ProgressCurveValue(float t, Curve c) {
        switch (c) {
        case Curve::NonLinear: return 0.5f + 0.5f * std::cos(3.1415927f * (1.0f - t));
        case Curve::Linear: return t;
        case Curve::InOutQuad: return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f;
        case Curve::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float k = 2.0f * t - 2.0f;
            return (t - 1.0f) * k * k + 1.0f;
        }
        case Curve::InQuad: return t * t;
        case Curve::OutQuad: return (2.0f - t) * t;
        case Curve::InCubic: return t * t * t;
        case Curve::OutCubic: {
            float k = t - 1.0f;
            return k * k * k + 1.0f;
        }
        }
        return t;
    }

    bool Processing() const { return processing; }
    const T& Current() const { return current; }
    float Progress() const { return progress; }
    float PartElapsed() const { return 1.0f - time; }
    float PartLeft() const { return time; }

private:
    void Finish() {
        // A copy, so that a callback which replaces OnFinish does not destroy itself mid-call.
        if (OnFinishDelegate f = OnFinish) f();
    }
};

} // namespace Morvane::MathLib
