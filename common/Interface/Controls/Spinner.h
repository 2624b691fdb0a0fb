#pragma once
#include <array>
#include <deque>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "common/Interface/Controls/SpriteBase.h"
#include "common/Utils/Event.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::Interface {

class Button;

// A drum drawn as one quad whose texture window scrolls over a repeating strip:
// dragged, it keeps turning with inertia, slows down, may snap to whole cells
// and may spring back from its limits. Positions are strip units (texture
// pixels of the strip), speeds units per second. Main thread only.
class Spinner : public SpriteBase {
public:
    enum PhysicsType { INFINITE_INNERTION = 0, SLOWDOWN = 1, NO_INNERTION = 2, BORDER_SLOWDOWN = 3 };
    enum SliderType { VERTICAL = 0, HORIZONTAL = 1 };
    static constexpr double MaxSpeed = 1000, MinSpeed = 100, ZeroSpeed = 1.0 / 256;

    using OnSpinnerDelegate = Event<Spinner*, double, double>; // who, position, change
    using OnSpinnerEndDelegate = Event<Spinner*>;

    // A cubic Bezier of position over time from a start towards a target.
    class Slowdown {
    public:
        // Springs back over a given duration.
        static Slowdown SpringBack(float fromTime, double start, double speed, double target, float duration);
        // Brakes at a constant rate to reach the target at rest.
        static Slowdown Braking(float fromTime, double start, double speed, double target);
        // The position at a time, and whether the curve has run out.
        double Value(float time, bool& finished) const;
        float _fromTime = 0, _wholeTime = 0;
        double _fromSpeed = 0, _a = 0, _b = 0, _c = 0, _d = 0;
    };

    OnSpinnerDelegate OnSlided, OnContinued, OnStoped, OnUpdated;
    OnSpinnerEndDelegate OnSpinnerEnd;
    Button* StopButton = nullptr;
    int32_t uv_blur_levels = 0;
    float repeat_pos = 80;
    float back_uv_left = 0, back_uv_top = 0, back_uv_width = 48, back_uv_height = 640;
    Engine::Vector2 insetMin, insetMax; // points
    std::array<Engine::Vector3, 4> vertices;
    std::array<int, 6> triIndices{0, 1, 2, 3, 2, 1};
    std::array<Engine::Vector2, 4> UVs, UV2s;
    float texWidth = 0, texHeight = 0;
    double sliderPos = 0;
    double maximalPos = std::numeric_limits<double>::infinity();
    double minimalPos = -std::numeric_limits<double>::infinity();
    PhysicsType physicsType = SLOWDOWN;
    SliderType sliderType = VERTICAL;
    double borderCatchRange = 80;
    float borderReturnTime = 0.2f;
    double sliderSpeed = 0;
    double discretization = 0;
    bool _ignoreMove = false;
    double lastSlideTime = 0;
    std::deque<std::pair<double, float>> moves; // (time, raw delta in pixels)
    float actualMovesTimeLimit = 0.3f;
    double prevSliderSpeed = 0, prevSliderPos = 0;
    std::optional<Slowdown> _slowdown;

    void Awake() override;
    void OnEnd() override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    bool IsScrollable() override { return true; }
    void UpdateMesh() override;
    void Update() override;

    void Stop();
    void Continue();
    bool IgnoreSlide() const { return lastSlideTime == 0; }
    void IgnoreSlide(bool) {
        lastSlideTime = 0;
        _ignoreMove = true;
    }
    double InertionTarget() const;
    // The per-frame physics over a time step.
    void Step(float dt);
    void SetUV();
    static void FillUV(std::array<Engine::Vector2, 4>& uv, float l, float t, float w, float h, float W, float H);
    // The motion-blur level for a speed, before the limit of the texture.
    static int BlurLevel(double speed);

private:
    double Clamp(double p) const;
};

} // namespace Morvane::Interface
