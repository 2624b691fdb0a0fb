/*
 * Builds the quads, material and texture corners that the selection overlays draw with. An overlay
 * makes a material, loads the arrows sheet for its pixel scale, turns a texel rectangle into
 * corners and hands both to Create. The class keeps nothing between calls, so the caller holds the
 * material to change its tint later.
 */
#include "app/Objects/Selection/OverlayQuad.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"

#include <cstdio>

namespace Morvane::Noctilo {

Engine::MeshRenderer* OverlayQuad::Create(Engine::SceneObject& parent, const std::string& name,
                                          std::shared_ptr<Engine::Material> material, const Corners& uv) {
    auto* node = Engine::SceneObject::Create(name, &parent);
    node->SetLayer(parent.layer());
    auto mesh = std::make_shared<Engine::Mesh>(name);
    // Vertices follow the Corners order, so the UVs and the triangle indices below must change
    // together with it.
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    mesh->SetUV({uv[0], uv[1], uv[2], uv[3]});
    mesh->SetColors(std::vector<Engine::Color>(4, Engine::Color(1, 1, 1, 1)));
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    node->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* renderer = node->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

std::shared_ptr<Engine::Material> OverlayQuad::TintedMaterial() {
    auto shader = Engine::Shader::Find("Unlit/Transparent");
    return shader ? std::make_shared<Engine::Material>(shader) : nullptr;
}

// Texel rows count down from the top while v counts up, hence 1 - y. With ps 1 on a 128 x 128
// sheet, 65, 97, 95, 127 gives u 0.508..0.742 and v 0.008..0.242.
OverlayQuad::Corners OverlayQuad::TexelRect(float x0, float y0, float x1, float y1, float ps, float w, float h) {
    const float l = x0 * ps / w, r = x1 * ps / w, b = 1 - y1 * ps / h, t = 1 - y0 * ps / h;
    return {Engine::Vector2(l, b), Engine::Vector2(r, b), Engine::Vector2(l, t), Engine::Vector2(r, t)};
}

std::string OverlayQuad::ArrowsName(float ps) {
    char text[32];
    // %g drops trailing zeros, so 2.0 gives "2" and 1.5 gives "1.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(ps));
    return std::string("Textures/Interface/arrows@") + text;
}

std::shared_ptr<Engine::Texture2D> OverlayQuad::LoadArrows(float ps) {
    return Engine::Resources::Load<Engine::Texture2D>(ArrowsName(ps));
}

} // namespace Morvane::Noctilo
