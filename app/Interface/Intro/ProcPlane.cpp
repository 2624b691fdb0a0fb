/*
 * Draws a mesh handed over through GenerateMesh and fades it through a material copy made in
 * Awake, which layouts then keep at the current alpha.
 */
#include "app/Interface/Intro/ProcPlane.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Resources/Resources.h"

namespace Morvane::Noctilo {
namespace {

bool Approximately(float a, float b) {
    // The denormal floor keeps the tolerance above zero, so that 0 and 0 pass the strict
    // comparison below.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

} // namespace

void ProcPlane::Awake() {
    Interface::Sprite9::Awake();
    CheckMesh();
    if (auto source = Engine::Resources::Load<Engine::Material>(kMaterialPath)) {
        // A copy, so that one plane's alpha does not change the loaded material.
        own_ = std::make_shared<Engine::Material>(*source);
        meshRenderer->SetSharedMaterial(own_);
    }
}

void ProcPlane::OnLayout() {
    // No slices to rebuild: only the alpha follows the control.
    UpdateColors();
}

void ProcPlane::UpdateColors() {
    const float a = finalAlpha;
    // The stored alpha starts at -1, so a first alpha of 0 is still written.
    if (Approximately(a, _lastFinalAlpha) || !own_) return;
    own_->SetColor("_Color", Engine::Color(a, a, a, a));
    _lastFinalAlpha = a;
}

void ProcPlane::GenerateMesh(std::shared_ptr<Engine::Mesh> mesh) {
    CheckMesh();
    if (meshFilter && mesh) meshFilter->SetMesh(std::move(mesh));
}

int ProcPlane::QuadCount() const {
    const Engine::Mesh* m = mesh();
    return m ? m->vertexCount() / 4 : 0;
}

} // namespace Morvane::Noctilo
