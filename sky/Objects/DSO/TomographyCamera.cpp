/*
 * Renders a volume mesh into a texture for the tomography object, which supplies the material,
 * mesh and target and then waits for isReady before showing the result.
 */
#include "sky/Objects/DSO/TomographyCamera.h"

#include "platform/Rendering/Camera.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/Graphics.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Sky {

void TomographyCamera::RegisterComponentType() {
    Engine::ComponentRegistry::Register<TomographyCamera>("Morvane.Sky.TomographyCamera");
}

void TomographyCamera::Start() {
    // Two units back on the local z axis and looking along +z, towards the parent's origin; the
    // aspect of 1 matches the square texture.
    transform()->SetLocalPosition(Engine::Vector3(0, 0, -2));
    transform()->SetLocalRotation(Engine::Quaternion::LookRotation(Engine::Vector3(0, 0, 1)));
    if (auto* camera = GetComponent<Engine::Camera>()) camera->SetAspect(1.0f);
}

void TomographyCamera::DrawVolume() {
    if (!material || !mesh) return;
    // Stays false while the material or mesh is absent, so the owner keeps its quad hidden until a
    // drawing has been attempted.
    isReady = true;
    // The active target is global state, so the previous one is put back after the drawing.
    const auto previous = Engine::RenderTexture::active();
    Engine::RenderTexture::SetActive(renderTexture);
    Engine::GL::Clear(false, true, Engine::Color(0, 0, 0, 0));
    if (material->SetPass(0)) Engine::Graphics::DrawMeshNow(mesh, Engine::Matrix4x4::identity());
    if (renderTexture) renderTexture->MarkChanged();
    Engine::RenderTexture::SetActive(previous);
}

} // namespace Morvane::Sky
