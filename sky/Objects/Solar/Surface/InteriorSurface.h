#pragma once
#include <functional>
#include <memory>
#include <string>

#include "math/AnimatedFloat.h"
#include "math/AnimatedVector3.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"

namespace Engine {
class Mesh;
class Texture;
class SceneObject;
} // namespace Engine

namespace Morvane::Sky {

// The interior mode's cut-away globe: an inner part (o1) and an outer part
// (o2) that together make the body; opening turns the outer part by `angle`
// degrees about the body's axis, its texture scrolling back so the surface
// pattern stays put, while the light slides from the Sun to the viewer.
// Ready once its two meshes and its texture have arrived; what arrives after
// an unload is ignored. Main thread only.
class InteriorSurface : public BaseSurface {
public:
    // Asks for a resource by path; the answer (null when missing) may come at once or later.
    using MeshAnswer = std::function<void(std::shared_ptr<Engine::Mesh>)>;
    using TextureAnswer = std::function<void(std::shared_ptr<Engine::Texture>)>;
    using RequestMesh = std::function<void(const std::string& path, MeshAnswer)>;
    using RequestTexture = std::function<void(const std::string& path, TextureAnswer)>;

    static void RegisterComponentType();
    // Whether a node carries the Sun's effect, and switching it on a node: bound by the
    // solar types' registration, which knows the effect (unbound: no node has it).
    static inline std::function<bool(const Engine::SceneObject&)> HasSunEffect;
    static inline std::function<void(Engine::SceneObject&, bool)> SetSunEffectEnabled;
    // The outer texture's offset for an outer part turned `yawDeg` degrees: the pattern stays in place.
    static float OffsetForYaw(float yawDeg);

    void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> infoState, std::string mainTag) override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void UpdateMaterial() override;
    void LoadResources() override;
    void UnloadResources() override;
    void UpdateTransformation(const Engine::Matrix4x4&) override { UpdateTransformation(); }
    void UpdateTransformation() override;
    bool IsReady() const override { return countLoaded == 3; }
    void IsReady(bool) override {}

    // The model's frame as it is drawn: the body about the observer at the sky time, turned and
    // scaled as this node, in the frame of the viewer's position and rotation.
    MathLib::Vector3D TransformPoint(const Engine::Vector3& local) const;
    MathLib::Vector3D InverseTransformPoint(const Engine::Vector3& scene) const;
    // A model point on the screen, pixels from the centre, y up; (0, 0) behind the viewer.
    Engine::Vector2 LocalPointToScreenCentered(const Engine::Vector3& local) const;

    // The turn of the outer part now, degrees about its y axis.
    float OuterYaw() const { return rotAnim.current; }
    Engine::Vector3 LightDirection() const { return posAnim.current; }

    Engine::Ref<BaseSurface> owner;
    float angle = 100;
    float animationTime = 2;
    Engine::SceneObject* o1 = nullptr;
    Engine::SceneObject* o2 = nullptr;
    std::shared_ptr<Engine::Mesh> mesh1, mesh2;
    std::shared_ptr<Engine::Texture> tex1, tex2;
    MathLib::AnimatedFloat rotAnim;
    MathLib::AnimatedVector3 posAnim;
    bool shown = false;
    bool hasEffect = false;
    int countLoaded = -1;
    // The loads; without them, the level-of-detail loader's.
    RequestMesh requestMesh;
    RequestTexture requestTexture;

private:
    void PrepareRenderers();
    // The body's place about the observer now (zero without a body or navigator).
    MathLib::Vector3D ModelCentre() const;
    Engine::Vector3 SunDirection() const;
    Engine::Vector3 ViewerDirection() const;
    void Arrived();
};

} // namespace Morvane::Sky
