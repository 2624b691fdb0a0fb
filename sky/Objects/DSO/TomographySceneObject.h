#pragma once
#include <memory>
#include <optional>

#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/DSO/DeepSpaceImageSceneObject.h"
#include "sky/Objects/DSO/IDSOInfoProvider.h"

namespace Engine {
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
class SceneObject;
} // namespace Engine

namespace Morvane::Sky {

class TomographyCamera;

// A nebula with a tomography volume: a picture in the sky view; with the info
// panel open it loads the volume, renders it off screen into a square texture
// shown on a quad at the object's place, and cross-fades from the picture to
// the volume over 2 s, fading back and releasing everything when the panel
// closes. How much of it runs depends on the device's graphics quality.
class TomographySceneObject : public DeepSpaceImageSceneObject {
public:
    static constexpr const char* kShader = "TomographyModel";

    Engine::Ref<TomographyCamera> tomographyCamera; // set on the template
    Engine::Ref<Engine::SceneObject> infoBody;
    Engine::MeshRenderer* infoBodyRenderer = nullptr;

    static void RegisterComponentType();
    void UpdateColor(const Engine::Color& color, float pointAlpha, float bodyAlpha) override;
    void Rotate(const MathLib::QuaternionD& rotation) override;

    float Fade() const { return fade_; }
    bool ShowTomography() const { return showTomography_; }
    bool UseFullGrid() const { return useFullGrid_; }
    const std::shared_ptr<Engine::RenderTexture>& RenderTexture() const { return renderTexture_; }
    const std::shared_ptr<Engine::Material>& VolumeMaterial() const { return lodMaterial_; }
    const std::shared_ptr<Engine::Mesh>& VolumeMesh() const { return lodMesh_; }
    const Engine::Quaternion& TomographyRotation() const { return tomographyRotation_; }
    static const char* GridName(bool full) { return full ? "GridFull" : "Grid"; }

protected:
    void SetUp() override;
    void Step() override;

private:
    void CheckInfoBody();
    void RequestVolume();
    void RefreshRotation();
    void Release();
    int Quality() const;

    std::shared_ptr<Engine::Material> lodMaterial_;
    std::shared_ptr<Engine::Mesh> lodMesh_;
    std::shared_ptr<Engine::RenderTexture> renderTexture_;
    std::optional<DSONebulaInfo> info_;
    bool lastIsInfoMode_ = false;
    Engine::Quaternion tomographyRotation_ = Engine::Quaternion::identity();
    bool showTomography_ = false;
    float fade_ = 0;
    bool useFullGrid_ = false;
};

} // namespace Morvane::Sky
