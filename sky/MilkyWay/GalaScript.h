#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Component.h"
#include "sky/MilkyWay/GalaModes.h"

namespace Engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
class KeptPicture;
class Texture;
} // namespace Engine

namespace Morvane::Sky {

class IGalaSky;

// The Milky Way box: six face quads 1024 units out turned from galactic into
// sky coordinates, showing one band of the spectrum or cross-fading two
// neighbours with the two-texture shader. The visible band's textures come
// from the faces' own materials and use a finer inset than the other bands.
// It fades out as the view zooms in (gone at zoom scale 0.2). Main thread only.
class GalaScript : public Engine::Component {
public:
    using Textures = std::vector<std::shared_ptr<Engine::Texture>>;
    static constexpr std::array<int, 6> faceIndices = {5, 4, 0, 2, 3, 1};

    // Set in the scene data: the two shaders by name and six textures per non-visible band.
    std::string blendTexColor = "Sky/Gala";
    std::string blend2TexsColorShader = "Sky/Gala2";
    Textures smallGammaRayTextures, smallXRayTextures, smallHAlphaTextures, smallInfraredTextures,
        smallMicrowaveTextures, smallRadioTextures;
    std::shared_ptr<IGalaSky> Sky;

    GalaScript();
    ~GalaScript() override;
    static void RegisterComponentType();
    void Start() override;
    void Update() override;

    void SetMode(GalaModes mode);
    void SetBlendedMode(GalaModes mode, float coefficient);
    GalaModes GalaMode() const { return galaMode_; }
    std::optional<GalaModes> BlendedMode() const { return blendedGalaMode_; }
    std::optional<float> BlendCoef() const;
    // The colour every face gets: "gala" with the zoom, info and spectrum fades.
    Engine::Color CurrentColor() const;
    void SetInfoFade(float fade) { infoFade_ = fade; }

    // The spectrum bar's choice for a position p in steps: the band, and the
    // neighbour blended over it with its weight when the position is between bands.
    struct BarChoice {
        GalaModes mode;
        std::optional<GalaModes> blended;
        double weight = 0;
    };
    static BarChoice ChooseByBar(double position);

    // Whether every texel of a face `texels` wide covers at least a pixel wherever
    // the view `viewProjection` (of a camera at the centre of the unit box) sees
    // it on a width x height target, with a margin. The filter then reads level 0
    // magnified everywhere, and the faces' shader skips taking a level a pixel.
    static bool FacesMagnified(const Engine::Matrix4x4& viewProjection, float width, float height, int texels);
    static constexpr const char* kMagnifiedKeyword = "GALA_MAGNIFIED";

    static const std::array<Engine::Vector2, 4>& SmallUVs();
    static const std::array<Engine::Vector2, 4>& BigUVs();
    Engine::MeshRenderer* Face(int i) const { return i >= 0 && i < 6 ? childRenderers_[i] : nullptr; }
    std::shared_ptr<Engine::Mesh> FaceMesh(int i) const { return i >= 0 && i < 6 ? meshes_[i] : nullptr; }

private:
    std::shared_ptr<Engine::Texture> TextureOf(GalaModes mode, int face) const;
    void Reapply();

    GalaModes galaMode_ = GalaModes::Visible;
    std::optional<GalaModes> blendedGalaMode_;
    float blendCoef_ = 0;
    float infoFade_ = 1;
    float fadeScale_ = 1;
    std::map<GalaModes, Textures*> smallGalaTextures_;
    std::array<std::shared_ptr<Engine::Texture>, 6> visibleGalaTextures_{};
    std::array<Engine::MeshRenderer*, 6> childRenderers_{};
    std::array<Engine::MeshFilter*, 6> meshFilters_{};
    std::array<std::shared_ptr<Engine::Mesh>, 6> meshes_{};
    std::array<bool, 6> isFromBig_{true, true, true, true, true, true};
    std::array<bool, 6> isToBig_{};
    Engine::Color mainColor_{1, 1, 1, 1};
    std::array<bool, 6> magnified_{};
    // The picture each face last marked to be sampled from its first level alone.
    std::array<std::shared_ptr<Engine::Texture>, 6> firstLevelTextures_{};
    // The faces' picture, kept by the camera while nothing in it changes.
    std::shared_ptr<Engine::KeptPicture> keptPicture_;
    bool built_ = false;
};

} // namespace Morvane::Sky
