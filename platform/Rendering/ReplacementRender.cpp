#include "platform/Rendering/ReplacementRender.h"

#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Shader.h"

namespace Engine {

namespace {

struct Replacement {
    std::shared_ptr<Shader> shader;
    std::string tag;
};

Replacement& Current() {
    static Replacement current;
    return current;
}

} // namespace

void ReplacementRender::RenderWithShader(Camera& camera, std::shared_ptr<Shader> shader, std::string replacementTag) {
    Replacement previous = Current();
    Current() = {std::move(shader), std::move(replacementTag)};
    camera.Render();
    Current() = std::move(previous);
}

std::shared_ptr<Material> ReplacementRender::Resolve(const std::shared_ptr<Material>& material) {
    const Replacement& r = Current();
    if (!r.shader || !material) return material;
    if (!r.tag.empty() && (!material->shader() || r.shader->GetTag(r.tag) != material->shader()->GetTag(r.tag)))
        return nullptr;
    auto copy = std::make_shared<Material>(*material);
    copy->SetShader(r.shader);
    return copy;
}

} // namespace Engine
