#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Texture;
} // namespace Engine

namespace Morvane {
template <class T>
class LodResource;
struct LodMeshAndMaterial;
} // namespace Morvane

namespace Morvane::Sky {

class IViewer;
class SkyObject;

// A selected star drawn as a globe in the object close-up. It has no body:
// it loads its own mesh and material per level of detail from its node's
// size on screen, draws the photosphere with the Sun's scrolling granulation,
// fainter, from a near white centre to the star's deepened hue at the limb,
// with a soft glow around the disc on a child square that faces the drawing
// camera, and drops everything once it is hidden. The close-up sets the star,
// colour, size and camera and places the node. On its first frame it hides
// its own node. Main thread only.
class StarSurface : public Engine::Component {
public:
    static constexpr std::int32_t MAX_LODS = 4;
    // Turns the Sun's photosphere and crown shaders to the close-up's plain camera matrix.
    static constexpr const char* kCloseUpKeyword = "STAR_CLOSEUP";
    static constexpr const char* kGlowNode = "Glow";
    // The glow's square reaches this far from the centre, in the star's radii.
    static constexpr float kGlowExtent = 2.4f;
    // The glow stands this far before the rim's plane, in the star's radii, so it lies over the rim.
    static constexpr float kGlowShift = 0.4f;
    // The quadratic limb darkening's (u, v): milder than the Sun's, the limb keeps two fifths of the light.
    static constexpr float kLimbU = 0.7f;
    static constexpr float kLimbV = -0.1f;

    std::shared_ptr<SkyObject> skyObject;
    Engine::Color color{1, 1, 1, 1};
    float Size = 0.001f; // the globe's scale, scene units
    std::shared_ptr<IViewer> Viewer;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    Engine::Ref<Engine::MeshFilter> meshFilter;
    Engine::Matrix4x4 mvp1 = Engine::Matrix4x4::identity();
    std::vector<std::string> shaders; // by level; an empty entry takes the nearest lower one
    std::string meshPrefix;           // e.g. "Planets/Default", the level appended
    std::string textureName;          // e.g. "Stars/Star": "Stars/Main/Star<level>"
    std::shared_ptr<Engine::Texture> gradientTexture;
    float Speed = 0.3f;
    std::int32_t currentLOD = -1;
    std::int32_t targetLOD = -1;
    std::shared_ptr<LodResource<Engine::Mesh>> lodMesh;
    std::shared_ptr<LodResource<Engine::Material>> lodMaterial;
    bool isLoading = false;

    static void RegisterComponentType();

    // The level for a globe that many pixels across: log2 of the power of two
    // nearest to twice the size (the larger on a tie), less 6, within [0, MAX_LODS].
    static std::int32_t LODForPixels(double pixels);
    // The entry for that level, else the nearest lower non-empty one, else the first.
    static std::string ShaderByLOD(const std::vector<std::string>& shaders, std::int32_t lod);
    // "_AAFactor" of the close-up star: 3, up to 6 as the globe fills the screen.
    static float AAFactor(float pixelSize, int screenHeight);

    // The colour's own hue at a saturation from 0 (white) to 1 (the pure hue), at the colour's value.
    static Engine::Color Saturated(const Engine::Color& color, float saturation);
    // The photosphere at the disc's centre: near white for a hot star, still its hue for a cool one.
    static Engine::Color CentreColor(const Engine::Color& star);
    // The photosphere at the limb, where the hue deepens.
    static Engine::Color LimbColor(const Engine::Color& star);
    // One square in the xz plane out to kGlowExtent, shared by every glow.
    static std::shared_ptr<Engine::Mesh> GlowMesh();

    float PixelSize() const;
    std::int32_t LODNumber() const;
    void LoadResources();
    void UnloadResources();
    bool IsReady() const { return ready_; }
    void IsReady(bool ready) { ready_ = ready; }
    void SurfaceUpdate();
    void UpdateTransformation();
    void UpdateMaterial();
    void UpdateMesh(const std::shared_ptr<Engine::Mesh>& mesh);
    // What a finished load hands over; public so a stale answer can be tested.
    void LoadingComplete(const std::shared_ptr<LodMeshAndMaterial>& loaded);

    void Start() override;
    void LateUpdate() override;
    void OnWillRenderObject() override;

    // The glow's renderer once the star is loaded, else null.
    Engine::MeshRenderer* Glow() const { return glow_.get(); }

private:
    std::shared_ptr<Engine::Material> Material() const;
    void ApplyDetailTextures(Engine::Material& material, std::int32_t lod) const;
    void FindParts();
    void MakeGlow();
    // The glow's square before the disc, facing the eye, its radius 1 on the visible rim.
    void PlaceGlow(const Engine::Vector3& eye);

    Engine::Ref<Engine::MeshRenderer> glow_;

    bool ready_ = false;
};

} // namespace Morvane::Sky
