#pragma once
#include "platform/Core/Geometry/Vector2.h"

#include <array>
#include <memory>
#include <string>

namespace Engine {
class Material;
class MeshRenderer;
class SceneObject;
class Texture2D;
} // namespace Engine

namespace Morvane::Noctilo {

// The flat pieces the selection overlays draw with: a unit quad (-0.5..0.5)
// facing the interface camera on a new child node of the parent's layer, one
// transparent tinted material, the overlay textures by name, and texel
// rectangles (counted from the top) turned into corner coordinates.
class OverlayQuad {
public:
    // Corners in the order bottom-left, bottom-right, top-left, top-right.
    using Corners = std::array<Engine::Vector2, 4>;

    static Engine::MeshRenderer* Create(Engine::SceneObject& parent, const std::string& name,
                                        std::shared_ptr<Engine::Material> material, const Corners& uv);
    // "_Color" times "_MainTex", blended over what is drawn.
    static std::shared_ptr<Engine::Material> TintedMaterial();
    // Texel rectangle x0..x1, y0..y1 from the top of a w x h texture, scaled by ps.
    static Corners TexelRect(float x0, float y0, float x1, float y1, float ps, float w, float h);
    // The overlay sheet for a pixel scale, "Textures/Interface/arrows@" + ps written as 1, 1.5, 2 ...
    static std::string ArrowsName(float ps);
    static std::shared_ptr<Engine::Texture2D> LoadArrows(float ps);
};

} // namespace Morvane::Noctilo
