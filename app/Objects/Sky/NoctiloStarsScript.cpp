#include "app/Objects/Sky/NoctiloStarsScript.h"

#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Stars/StarMesh.h"

#include <algorithm>

namespace Morvane::Noctilo {

float NoctiloStarsScript::MagnitudeScale(const Sky::StarEntry& star) {
    return Sky::StarQuad::MagnitudeIndex(star.magnitude) * 0.5f;
}

float NoctiloStarsScript::RadiusScale(int b, float m, float s) { return StarsScript::RadiusScale(Follows(b), m, s); }

void NoctiloStarsScript::SetStarParameters(float m, float s) {
    StarsScript::SetStarParameters(m, s);
    for (size_t b = static_cast<size_t>(std::max(usualBuffers, 0)); b < stars.size(); ++b) {
        const size_t leader = static_cast<size_t>(Follows(static_cast<int>(b)));
        if (!stars[b] || leader >= stars.size() || !stars[leader]) continue;
        stars[b]->SetAlpha(stars[leader]->Alpha());
        stars[b]->scale = stars[leader]->scale;
        stars[b]->limit = stars[leader]->limit;
    }
}

void NoctiloStarsScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NoctiloStarsScript>("Morvane.Noctilo.NoctiloStarsScript")
        .Inherit<Sky::StarsScript>();
}

void NoctiloStarsScript::AddStar(const Sky::StarEntry& star) { StarsScript::AddStar(star, MagnitudeScale(star)); }

} // namespace Morvane::Noctilo
