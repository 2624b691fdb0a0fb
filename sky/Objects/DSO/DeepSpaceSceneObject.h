#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/LOD/ICancelable.h"
#include "math/AnimatedFloat.h"
#include "math/QuaternionD.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class MeshRenderer;
class Renderer;
class SceneObject;
} // namespace Engine

namespace Morvane::Sky {

class DeepSpaceObject;
class IDeepSkyContext;

// One deep-sky object in the sky: a point sprite held at the minimum pixel
// size while the object is tiny, and a body (picture or model) faded in over
// it as it grows. The layer builds it, sets its context and object, and
// destroys it once a hidden ShowVisible answers true. Main thread only.
class DeepSpaceSceneObject : public Engine::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;

    // Set on the template.
    Engine::Ref<Engine::SceneObject> point;
    float fadePointColorRate = 4.0f;
    float fadeColorRate = 4.0f;

    // Set by the layer.
    std::string MainTag;
    std::shared_ptr<IDeepSkyContext> Context;
    void SetSkyObject(std::shared_ptr<DeepSpaceObject> object) { dso_ = std::move(object); }
    const std::shared_ptr<DeepSpaceObject>& SkyObject() const { return dso_; }

    static void RegisterComponentType();

    void Start() override { SetUp(); }
    void Update() override { Step(); }
    // Gives up the loads still on their way: the layer drops objects that leave
    // the view by the hundred in a flight, and their loads would hold the shared
    // load queue for everything asked after them.
    void OnDestroy() override;

    virtual void SetTransform();
    virtual void UpdateColor(const Engine::Color& color, float pointAlpha, float bodyAlpha);
    virtual void LoadResources() {}
    virtual void ResourcesLoaded();
    // False while a fade runs; true once visible, or once faded out when hidden.
    virtual bool ShowVisible(bool visible);
    virtual void Rotate(const MathLib::QuaternionD& rotation) { realRot_ = rotation; }

    float BodyOpacity() const { return bodyOpacity_; }
    const Engine::Color& ObjectColor() const { return color_; }
    const MathLib::QuaternionD& RealRotation() const { return realRot_; }
    Engine::MeshRenderer* OwnRenderer() const { return meshRenderer_; }
    Engine::MeshRenderer* PointRenderer() const { return pointRenderer_; }
    bool IsBusy() const;
    // The layer's name for the node's render layer that draws with a fixed camera.
    static constexpr const char* kSolarLayer = "Solar";

protected:
    virtual void SetUp();
    virtual void Step();
    // "mvp1" of the given node's matrix onto the renderer's material, when high precision is on;
    // switches the renderer on, since it now has a place.
    void PutMatrix(Engine::Renderer* renderer, const Engine::Matrix4x4& localToWorld);
    bool FixedCameraLayer() const;
    // (pixel size - (fadePointColorRate + 1) m) / m.
    float SizeKoef() const;
    // Keeps a load's handle until the object goes.
    void KeepLoad(std::shared_ptr<ICancelable> load);

    std::shared_ptr<DeepSpaceObject> dso_;
    Engine::Color color_{1, 1, 1, 1};
    MathLib::AnimatedFloat opacityAnimation_;
    float bodyOpacity_ = 0.0f;
    Engine::MeshRenderer* pointRenderer_ = nullptr;
    Engine::MeshRenderer* meshRenderer_ = nullptr;
    Engine::Matrix4x4 mvp1_ = Engine::Matrix4x4::identity();
    MathLib::QuaternionD realRot_ = MathLib::QuaternionD::identity();

private:
    std::vector<std::shared_ptr<ICancelable>> loads_;
};

} // namespace Morvane::Sky
