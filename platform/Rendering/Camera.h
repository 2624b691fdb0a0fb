#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Ray.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class RenderTexture;
class Renderer;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view into the scene. Camera space is right-handed looking down -z (the
// world-to-camera matrix flips z of the camera's placement); projections map
// depth to 0 at the near plane and 1 at the far plane. Explicit projection and
// world-to-camera matrices are used as given until reset.
class Camera final : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView() const { return fieldOfView_; } // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    float orthographicSize() const { return orthographicSize_; } // half the view height in world units
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float value) { near_ = value; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float value) { far_ = value; }
    // Lower depth draws first.
    float depth() const { return depth_; }
    void SetDepth(float value) { depth_ = value; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    bool allowHDR = false;
    bool allowMSAA = false;
    bool useOcclusionCulling = false;

    // Null = the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

    // Viewport in 0..1 of the target; pixelRect is the same in target pixels.
    Rect rect() const { return rect_; }
    void SetRect(const Rect& r) { rect_ = r; }
    Rect pixelRect() const;
    void SetPixelRect(const Rect& r);
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel rect unless set.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_.reset(); }

    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { projection_ = m; }
    void ResetProjectionMatrix() { projection_.reset(); }
    Matrix4x4 nonJitteredProjectionMatrix() const { return nonJittered_.value_or(projectionMatrix()); }
    void SetNonJitteredProjectionMatrix(const Matrix4x4& m) { nonJittered_ = m; }
    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m) { worldToCamera_ = m; }
    void ResetWorldToCameraMatrix() { worldToCamera_.reset(); }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    // Screen points are target pixels from the bottom-left with z = world units in
    // front of the camera; viewport points are 0..1 of the camera's rect.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // Whether the renderer's world bounds may be seen: its layer is in the mask and
    // its box is not wholly outside one clip plane (boxes of extent >= 1e30 pass).
    bool CanSee(const Renderer& renderer) const;
    // The same with projectionMatrix() * worldToCameraMatrix() worked out once by a
    // caller that tests many renderers.
    bool CanSee(const Renderer& renderer, const Matrix4x4& viewProjection) const;

    // Draws this camera now, into its target, even while disabled. Without a GPU
    // back end it runs the hooks only: OnPreCull on the camera's object,
    // OnWillRenderObject for each visible renderer, OnPostRender.
    void Render();
    // Settings, placement and layer of `other`.
    void CopyFrom(const Camera& other);

    // Enabled cameras on active objects, by depth (ties in creation order).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
    // The first enabled camera tagged "MainCamera"; null when none.
    static Camera* main();
    // The camera being drawn, during its hooks; else null.
    static Camera* current();

    // The GPU back end draws a camera with this; headless it is empty.
    static void SetRenderHandler(std::function<void(Camera&)> handler);
    // The hook pass described at Render(), for back ends and the headless renderer.
    void RunHeadlessPass();

private:
    Vector3 UnprojectAtDistance(float ndcX, float ndcY, float distance) const;

    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.192157f, 0.301961f, 0.474510f, 0.0f};
    std::shared_ptr<RenderTexture> target_;
    Rect rect_{0, 0, 1, 1};
    std::optional<float> aspect_;
    std::optional<Matrix4x4> projection_, nonJittered_, worldToCamera_;
    uint64_t serial_;
};

} // namespace Engine
