#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class Material;
class Shader;

// A camera drawn with every material's shader replaced by one shader where
// the two shaders' values of a tag agree (an empty tag: always); renderers
// whose shader disagrees are left out of that drawing. Materials keep their
// properties. Main thread only.
class ReplacementRender {
public:
    static void RenderWithShader(Camera& camera, std::shared_ptr<Shader> shader, std::string replacementTag);
    // With several shaders, each renderer takes the first whose tag value agrees
    // with its own (several sub-shaders of one replacement, one per value).
    static void RenderWithShaders(Camera& camera, std::vector<std::shared_ptr<Shader>> shaders,
                                  std::string replacementTag);
    // The material to draw in the drawing under way: `material` itself outside
    // a replacement drawing, a copy with the replacement shader, or none.
    static std::shared_ptr<Material> Resolve(const std::shared_ptr<Material>& material);
};

} // namespace Engine
