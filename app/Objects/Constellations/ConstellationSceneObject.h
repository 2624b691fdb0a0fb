#pragma once
#include "common/LOD/LodResource.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Texture2D;
class Mesh;
class MeshFilter;
class MeshRenderer;
class SceneObject;
} // namespace Engine

namespace Morvane::Sky {
class Constellation;
class IConstellationInfoState;
class IConstellationView;
class ITimeData;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

// One constellation's artwork: a mesh "Constellations/" + model loaded once on
// demand, placed 40 units out along the artwork's direction and faded with the
// layer. A failed load leaves the artwork invisible for the life of this
// object; a released mesh loads again when needed. Main thread only.
class ConstellationSceneObject : public Engine::Component {
public:
    using MeshResource = std::shared_ptr<LodResource<Engine::Mesh>>;
    // Starts a load of a mesh by name; `done` runs once, now or later, with the
    // resource or none. The level-of-detail loader unless a test replaces it.
    using MeshLoad = std::function<void(const std::string& name, std::function<void(MeshResource)> done)>;
    static MeshLoad& LoadMesh();

    Engine::SceneObject* image = nullptr;
    Engine::MeshFilter* imageMeshFilter = nullptr;
    Engine::MeshRenderer* imageMeshRenderer = nullptr;
    Sky::IConstellationInfoState* InfoState = nullptr;

    static void RegisterComponentType();
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    const std::shared_ptr<Sky::Constellation>& SkyObject() const { return constellation_; }
    virtual void Create(std::shared_ptr<Sky::Constellation> constellation, const Sky::ITimeData* timeData,
                        Sky::IConstellationView* viewer, Sky::IConstellationInfoState* infoState);
    virtual void SetImageParams();
    virtual void UpdateImageVisibility(bool value);
    const MeshResource& ImageLodMesh() const { return imageLodMesh_; }
    virtual void ImageLodMesh(MeshResource value);
    bool IsLodLoaded() const { return imageLodMesh_ != nullptr; }
    virtual void UpdateParameters(bool targetVisible, Engine::Color imageColor);
    void SetLodMesh(MeshResource resource, float newAlpha);
    void ActivateImage(bool value);
    void UpdateBrightness(float value);

    bool ImageLodLoading() const { return imageLodLoading_; }
    void ImageLodLoading(bool value) { imageLodLoading_ = value; }
    bool ImageLodError() const { return imageLodError_; }
    float Alpha() const { return alpha_; }

    // The drawing's mip-mapped texture, loaded once while anyone holds it.
    static std::shared_ptr<Engine::Texture2D> ArtworkTexture(const std::string& model);

private:
    void Place();

    std::shared_ptr<Sky::Constellation> constellation_;
    const Sky::ITimeData* timeData_ = nullptr;
    Sky::IConstellationView* viewer_ = nullptr;
    MeshResource imageLodMesh_;
    std::shared_ptr<Engine::Texture2D> imageTexture_;
    bool imageLodLoading_ = false;
    bool imageLodError_ = false;
    float alpha_ = 0;
    // Each load is numbered, so an answer to a load given up on is ignored.
    int loadTicket_ = 0;
};

} // namespace Morvane::Noctilo
