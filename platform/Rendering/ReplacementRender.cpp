/*
 * Holds the replacement shaders and tag in one static slot while a camera renders, and Resolve
 * picks each material's substitute from that slot. The earlier slot is put back afterwards, so a
 * replacement drawing may be nested in another.
 */
#include "platform/Rendering/ReplacementRender.h"

#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Shader.h"

namespace Engine {

namespace {

struct Replacement {
    std::vector<std::shared_ptr<Shader>> shaders;
    std::string tag;
};

Replacement& Current() {
    static Replacement current;
    return current;
}

} // namespace

void ReplacementRender::RenderWithShader(Camera& camera, std::shared_ptr<Shader> shader, std::string replacementTag) {
    RenderWithShaders(camera, {std::move(shader)}, std::move(replacementTag));
}

void ReplacementRender::RenderWithShaders(Camera& camera, std::vector<std::shared_ptr<Shader>> shaders,
                                          std::string replacementTag) {
    // Resolve calls each shader without a null check. If none remain, it returns materials
    // unchanged.
    std::erase(shaders, nullptr);
    Replacement previous = Current();
    Current() = {std::move(shaders), std::move(replacementTag)};
    camera.Render();
    Current() = std::move(previous);
}

std::shared_ptr<Material> ReplacementRender::Resolve(const std::shared_ptr<Material>& material) {
    const Replacement& r = Current();
    if (r.shaders.empty() || !material) return material;
    for (const auto& shader : r.shaders) {
        // A tag missing on both sides compares equal, as GetTag gives an empty string for each. A
        // material without a shader matches only when the tag is empty.
        if (!r.tag.empty() && (!material->shader() || shader->GetTag(r.tag) != material->shader()->GetTag(r.tag)))
            continue;
        auto copy = std::make_shared<Material>(*material);
        copy->SetShader(shader);
        return copy;
    }
    return nullptr;
}

} // namespace Engine
