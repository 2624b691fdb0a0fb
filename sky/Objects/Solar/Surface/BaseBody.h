#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "math/AnimatedFloat.h"
#include "math/Vector3D.h"
#include "platform/Core/Event.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Solar/Surface/IBodyProvider.h"
#include "sky/Objects/Solar/Surface/SurfaceAction.h"
#include "sky/Objects/Solar/Surface/SurfaceActionQueue.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Morvane::Sky {

class BaseSurface;
class IInfoState;
class ITimeData;
class IViewer;
class SolarObject;

// One drawn form of a solar object (the point marker or the 3D form): it holds
// the named surfaces, keeps them in step with the object's place, size, colour
// and opacity every frame, and switches between sets of surfaces by surface
// mode through its action queue, one surface at a time. Main thread only.
class BaseBody : public Engine::Component {
public:
    struct WillRenderInfo {
        std::int32_t cameraId = 0;
        float verticalScreenSize = 0;
        Engine::Vector3 localCameraPosition;
        Engine::Vector3 worldCameraPosition;
        float localDistance = 0;
        float cameraTan = 0;
    };

    std::shared_ptr<SolarObject> solarObject;
    std::unique_ptr<IBodyProvider> bodyObject;
    std::shared_ptr<ITimeData> timeData;
    std::shared_ptr<IInfoState> infoState;
    std::string mainTag;
    Engine::Matrix4x4 mvp1 = Engine::Matrix4x4::identity();
    std::vector<std::string> surfaceNames;
    std::vector<std::string> mainSurfaceNames;
    MathLib::AnimatedFloat animatedOpacity;
    Engine::Vector3 shift;

    // After every finished surface action of any body: (body, surface name).
    static inline Engine::Event<BaseBody*, const std::string&> OnSurfaceChanged;
    Engine::Event<const WillRenderInfo&> eventMainSurfaceWillRender;
    Engine::Event<std::int32_t, BaseSurface*> eventMainSurfaceLoadingComplete;
    // The body's place among transparent objects, as a sorter orders it.
    Engine::Event<std::int32_t> eventTransparentSort;

    BaseBody();
    ~BaseBody() override;
    static void RegisterComponentType();

    const std::shared_ptr<IViewer>& Viewer() const { return viewer_; }
    double Jd() const;

    virtual void Init(std::shared_ptr<SolarObject> object, std::shared_ptr<ITimeData> time,
                      std::shared_ptr<IViewer> viewer, std::shared_ptr<IInfoState> info, std::string tag);
    void UpdateSolarObject(std::shared_ptr<SolarObject> object);
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;
    virtual void UpdateTransformation();
    virtual void UpdateScale() {}
    virtual void UnloadResources();
    virtual void LoadResources();
    virtual bool IsReady() const;
    virtual bool IsVisible() const { return isVisible_; }
    virtual void IsVisible(bool value) { isVisible_ = value; }
    virtual bool OpacityState() const { return animatedOpacity.current != 0.0f; }
    virtual void OpacityState(bool value);
    virtual void ColorModeChanged();
    virtual std::string DefaultMainColorTag() const { return "objectColorDefault"; }
    virtual void UpdateFadeColor(const Engine::Color& color);
    virtual bool EnabledFadeColor() const;
    virtual void EnabledFadeColor(bool value);
    virtual int LODNumber() const { return bodyObject ? bodyObject->LODNumber() : 0; }

    float Opacity() const { return opacity_; }
    void Opacity(float value);
    const Engine::Color& MainColor() const { return mainColor_; }

    bool HasSurface(const std::string& name) const { return GetSurface(name) != nullptr; }
    BaseSurface* GetSurface(const std::string& name) const;
    // The surface's node is active.
    bool SurfaceEnabled(const std::string& name) const;
    bool IsMainSurface(const std::string& name) const;
    // The surfaces in the order they were added.
    const std::vector<std::pair<std::string, Engine::Ref<BaseSurface>>>& Surfaces() const { return surfaces_; }
    BaseSurface* AddSurface(const std::string& name, bool active);
    // A surface has just been added (at start or by a mode change).
    virtual void SurfaceAdded(BaseSurface& /*surface*/) {}
    void RemoveSurface(const std::string& name);
    void EnableSurface(const std::string& name, bool immediate);
    void DisableSurface(const std::string& name, bool immediate);
    void SurfaceMode(const std::string& value);
    // No section's mode is on: the body shows its main surfaces.
    bool BaseModeOn() const { return baseModeOn_; }
    void SurfaceActionFinished(const SurfaceAction& action);
    SurfaceActionQueue& ActionQueue() { return *actionQueue_; }
    bool QueueWaitsToLaunch() const { return queueWaitsToLaunch_; }

    void RaiseMainSurfaceWillRender(const WillRenderInfo& info) { eventMainSurfaceWillRender.Invoke(info); }
    // The record of a camera about to draw a surface's node: where the camera
    // stands in the node's frame and how much of the screen height a unit there fills.
    static WillRenderInfo InfoFor(Engine::Camera& camera, const Engine::Transform& surfaceNode);
    void RaiseMainSurfaceLoadingComplete(std::int32_t lod, BaseSurface* surface) {
        eventMainSurfaceLoadingComplete.Invoke(lod, surface);
    }

    void OnTransparentSort(std::int32_t order) { eventTransparentSort.Invoke(order); }

    // The body matrix: only while the sky renders in high-quality projection;
    // otherwise mvp1 keeps its value. cameraShift in Earth radii.
    static void CalculateMatrix(Engine::Matrix4x4& mvp1, double jdUtc, SolarObject& object, const IViewer* viewer,
                                Engine::SceneObject& node, const MathLib::Vector3D& cameraShift, bool withNeighbors);
    // The object's orbit at jdUtc holds it fixed on its parent (a lander).
    static bool IsStationary(SolarObject* object, double jdUtc);

private:
    static void StyleChangedForAll();
    friend struct BodiesStyleRelay;

    std::shared_ptr<IViewer> viewer_;
    std::vector<std::pair<std::string, Engine::Ref<BaseSurface>>> surfaces_;
    std::unique_ptr<SurfaceActionQueue> actionQueue_;
    bool isVisible_ = false;
    float opacity_ = 0.0f;
    Engine::Color mainColor_ = Engine::Color(1, 1, 1, 1);
    bool queueWaitsToLaunch_ = false;
    bool baseModeOn_ = true;
};

} // namespace Morvane::Sky
