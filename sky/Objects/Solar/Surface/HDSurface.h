#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"

namespace Morvane::Sky {

class BaseLoadingSurface;
class CloudsSurface;
class Obj6;

// The high-resolution globe of the atlas mode: the body's tile quadtree in
// place of its main surface, once the body is larger than half the smaller
// screen side and its root tiles have their images. It feeds the quadtree the
// body's colour, shadow, light, cloud drift and position every frame. Main
// thread only.
class HDSurface : public BaseSurface {
public:
    static constexpr int kMaxTexLevel = 4;
    static constexpr int kMaxMeshLevel = 5;

    static void RegisterComponentType();

    void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> infoState, std::string mainTag) override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateTransformation() override;
    bool IsReady() const override { return true; }
    void IsReady(bool) override {}

    // The quadtree draws instead of the owner: for a body of px pixels on a
    // screen whose smaller side is `shortSide`, with the quadtree ready or not.
    static bool ReplacesOwner(double px, int shortSide, bool quadtreeReady) {
        return px > shortSide / 2 && quadtreeReady;
    }
    // The light's direction in the globe's space, packed as the tile shader reads it.
    static Engine::Vector4 PackLight(const Engine::Vector3& local) {
        return Engine::Vector4(0.5f - 0.5f * local.x, 0.5f - 0.5f * local.y, 0.5f + 0.5f * local.z, 0.5f);
    }

    Obj6* quadtree() const { return _hdSurfaceImpl.get(); }
    // Times the global colour was sent; for tests.
    int colorsSent() const { return colorsSent_; }

    Engine::Ref<BaseSurface> owner;
    int _cloudsLayer = -1;
    Engine::Matrix4x4 mvp_cloud = Engine::Matrix4x4::zero();
    Engine::Color currentColor = Engine::Color(0, 0, 0, 1);

private:
    void BuildQuadtree();
    void UpdateColor(const Engine::Color& color);

    Engine::Ref<Obj6> _hdSurfaceImpl;
    CloudsSurface* ownerCloudsSurface_ = nullptr;
    BaseLoadingSurface* ownerSolidSurface_ = nullptr;
    int colorsSent_ = 0;
};

} // namespace Morvane::Sky
