#pragma once
#include "app/InfoCamera/ObjectViewer.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Camera;
}

namespace Morvane::Noctilo::InfoCamera {

// An interface control that shows one 3D object through a camera of its own
// inside the control's rectangle and turns and zooms it with the control's own
// gestures through an object viewer. The camera draws only the object's render
// layer and is on only while there is an object. Positions are screen pixels
// from the bottom-left. Main thread only.
class ObjectViewerControl : public Interface::Control {
public:
    Engine::Ref<Engine::SceneObject> targetObject;
    Engine::Ref<Engine::Camera> targetCamera;
    ObjectViewer viewer;

    // The render layer named "ObjectViewer", named on first use.
    static int DefaultLayer();
    static void RegisterComponentType();

    void SetObject(Engine::SceneObject* obj, double radius);
    // The camera at the object, turned and zoomed as the viewer says.
    void PlaceCamera();

    void Awake() override;
    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;
    void OnBegin(Engine::Vector2 pos) override { viewer.OnBegin(pos.x, pos.y); }
    void OnEnd() override { viewer.OnEnd(); }
    void OnMove(Engine::Vector2 pos, Engine::Vector2 delta) override { viewer.OnMove(pos.x, pos.y, delta.x, delta.y); }
    void OnMove2(const std::array<Engine::Vector2, 2>& pos, const std::array<Engine::Vector2, 2>& delta) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 delta, float) override {
        viewer.OnSlide(pos.x, pos.y, delta.x, delta.y);
    }
    void OnWheel(float wheel) override { viewer.OnWheel(wheel); }
    void OnLayout() override;
    void Update() override;
    void OnDestroy() override;
    bool IsScrollable() override { return true; }

private:
    void SetCameraActive(bool active);
};

} // namespace Morvane::Noctilo::InfoCamera
