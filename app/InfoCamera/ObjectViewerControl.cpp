/*
 * Connects an orbit model to a real camera. Gestures change the viewer alone; each frame Update
 * advances it, PlaceCamera copies its rotation, field of view and distance to the camera, and
 * OnLayout fits the viewport to the control. SetObject starts a new object from an unturned,
 * unzoomed pose and picks the layer the camera draws. A missing camera or object is accepted
 * throughout.
 */
#include "app/InfoCamera/ObjectViewerControl.h"

#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo::InfoCamera {

namespace {
constexpr const char* kLayerName = "ObjectViewer";
constexpr int kLayerIndex = 29;
} // namespace

int ObjectViewerControl::DefaultLayer() {
    const int layer = Engine::LayerMask::NameToLayer(kLayerName);
    if (layer >= 0) return layer;
    Engine::LayerMask::SetLayerName(kLayerIndex, kLayerName);
    return kLayerIndex;
}

void ObjectViewerControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<ObjectViewerControl>("Morvane.Noctilo.InfoCamera.ObjectViewerControl")
        .Field("targetObject", &ObjectViewerControl::targetObject)
        .Field("targetCamera", &ObjectViewerControl::targetCamera);
}

void ObjectViewerControl::Awake() {
    Control::Awake();
    MouseControl(true);
    SetObject(targetObject.get(), 1.0);
}

void ObjectViewerControl::SetCameraActive(bool active) {
    if (targetCamera && targetCamera->sceneObject()->activeSelf() != active)
        targetCamera->sceneObject()->SetActive(active);
}

void ObjectViewerControl::OnEnableImplMorvane() { SetCameraActive(bool(targetObject)); }

void ObjectViewerControl::OnDisableImplMorvane() { SetCameraActive(false); }

void ObjectViewerControl::SetObject(Engine::SceneObject* obj, double radius) {
    targetObject = Engine::Ref<Engine::SceneObject>(obj);
    if (targetCamera) {
        const int layer = obj ? obj->layer() : DefaultLayer();
        // The mask holds one bit, so other layers stay out of the picture; a negative layer can't
        // be shifted by and gives 0, which draws nothing.
        targetCamera->SetCullingMask(layer >= 0 ? 1 << layer : 0);
    }
    SetCameraActive(obj != nullptr);
    viewer.userRotation = MathLib::QuaternionD::identity();
    // Zoom and field are reset before the distance, which is divided by the tangent they give:
    // about 0.414 for 45 degrees without zoom, so a radius of 1 puts the camera about 3.62 away.
    viewer.UserTan(1);
    viewer.baseFov = 45;
    // The object fills two thirds of the half view.
    viewer.CameraDistance = radius * 1.5 / viewer.Tan();
    viewer.ColliderRadius = radius;
    PlaceCamera();
}

void ObjectViewerControl::PlaceCamera() {
    if (!targetCamera || !targetObject) return;
    const MathLib::QuaternionD rotation = viewer.Rotation();
    targetCamera->SetFieldOfView(static_cast<float>(viewer.FieldOfView()));
    const Engine::Vector3 at = targetObject->transform()->position();
    // Backing away along the camera's own line of sight keeps the object's position in the middle
    // of the view at any rotation.
    const MathLib::Vector3D back = rotation * MathLib::Vector3D::back() * viewer.CameraDistance;
    Engine::Transform* t = targetCamera->transform();
    t->SetRotation(static_cast<Engine::Quaternion>(rotation));
    t->SetPosition(at + static_cast<Engine::Vector3>(back));
}

void ObjectViewerControl::OnMove2(const std::array<Engine::Vector2, 2>& pos,
                                  const std::array<Engine::Vector2, 2>& delta) {
    viewer.OnMove2({MathLib::Vector3D(pos[0].x, pos[0].y, 0), MathLib::Vector3D(pos[1].x, pos[1].y, 0)},
                   {MathLib::Vector3D(delta[0].x, delta[0].y, 0), MathLib::Vector3D(delta[1].x, delta[1].y, 0)});
}

void ObjectViewerControl::OnLayout() {
    if (!targetCamera) return;
    // The control's position is its centre measured from the middle of the screen, while the
    // viewport starts at a bottom-left corner: on a screen 1000 wide, x 100 with width 200 starts
    // at 500.
    const Engine::Vector2 corner(position.x - size.x / 2 + Engine::Screen::width() / 2.0f,
                                 position.y - size.y / 2 + Engine::Screen::height() / 2.0f);
    targetCamera->SetPixelRect(Engine::Rect(corner, size));
}

void ObjectViewerControl::Update() {
    viewer.Update(Engine::Time::deltaTime());
    PlaceCamera();
    OnLayout();
}

void ObjectViewerControl::OnDestroy() {
    if (!targetCamera) return;
    // The camera's whole node goes with the control, so nothing else may rely on it.
    Engine::SceneObject* node = targetCamera->sceneObject();
    node->SetActive(false);
    Engine::Object::Destroy(node);
}

} // namespace Morvane::Noctilo::InfoCamera
