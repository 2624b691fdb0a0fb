#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Solar/Surface/CometMesh.h"
#include "sky/Objects/Solar/Surface/SpriteSurface.h"

namespace Morvane::Sky {

// A comet's coma sprite with its dust and gas tails: every frame it sizes the
// tails from the comet's coma and tail estimates, turns them away from the Sun,
// bends the dust tail against the motion, and fades both with the distance from
// the Sun (gone from 2 AU) and with the info view. Length factors stay at most
// 20, the dust tail's width at most 10.
class CometTailSurface : public SpriteSurface {
public:
    static constexpr float kMaxLength = 20.0f;
    static constexpr float kMaxWidth = 10.0f;

    Engine::Ref<CometMesh> dustTail;
    Engine::Ref<CometMesh> gasTail;
    Engine::Color dustColor = Engine::Color(1, 1, 1, 1);
    Engine::Color gasColor = Engine::Color(1, 1, 1, 1);
    double scaleCorrection = 1.0;
    // The sky clock's date the surface is drawn for.
    double jdUtc = 0;

    static void RegisterComponentType();

    float TailAlpha() const { return tailAlpha_; }
    float TailPixelSize() const;
    void Update() override;
    void UpdateTransformation() override;
    using BaseSurface::UpdateTransformation;
    virtual void SetAlpha(CometMesh* tail, const Engine::Color& color, float value);
    // Scales the coma and the tail; 1 here.
    virtual float ComaSizeCorrection() { return 1.0f; }

    // The tails' length factor for a coma diameter and a tail length.
    static float LengthFactor(double coma, double tail);

private:
    void FadeTails();

    float tailAlpha_ = 0.0f;
    double tailLength_ = 0.0;
};

} // namespace Morvane::Sky
