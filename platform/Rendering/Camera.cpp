/*
 * Derives a camera's matrices, pixel rectangle and point conversions from its settings and
 * transform at the time of the call, without caching them. Living cameras register themselves in a
 * shared list, from which allCameras() and main() pick. Render() marks the camera as current and
 * then hands it to the installed handler, or runs the hook-only pass when there is none.
 */
#include "platform/Rendering/Camera.h"

#include "platform/Core/Screen.h"
#include "platform/Rendering/CameraImageHooks.h"
#include "platform/Rendering/CameraPostRender.h"
#include "platform/Rendering/FrameRenderer.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Renderer.h"
#include "platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

std::vector<Camera*>& Instances() {
    static std::vector<Camera*> all;
    return all;
}

// Serials rise with creation and settle the order of cameras with equal depth.
uint64_t NextSerial() {
    static uint64_t next = 1;
    return next++;
}

Camera* g_current = nullptr;

std::function<void(Camera&)>& Handler() {
    static std::function<void(Camera&)> handler;
    return handler;
}

} // namespace

Camera::Camera() : serial_(NextSerial()) { Instances().push_back(this); }

Camera::~Camera() {
    auto& all = Instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (g_current == this) g_current = nullptr;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(target_ ? target_->width() : Screen::width());
    float h = static_cast<float>(target_ ? target_->height() : Screen::height());
    // The edges are clamped, so an overhanging part is cut off and not shifted: x = -0.5 with
    // width 1 on an 800 pixel target gives 0 to 400.
    float x0 = Mathf::Clamp01(rect_.xMin()), y0 = Mathf::Clamp01(rect_.yMin());
    float x1 = Mathf::Clamp01(rect_.xMax()), y1 = Mathf::Clamp01(rect_.yMax());
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

void Camera::SetPixelRect(const Rect& r) {
    float w = static_cast<float>(target_ ? target_->width() : Screen::width());
    float h = static_cast<float>(target_ ? target_->height() : Screen::height());
    // Stored as fractions of the present target, so the pixel rectangle scales if the target or
    // its size changes later.
    rect_ = Rect(r.x / w, r.y / h, r.width / w, r.height / h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::nearbyint(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::nearbyint(pixelRect().height)); }

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    // While an explicit matrix is set, field of view, aspect and clip planes have no effect on the
    // result.
    if (projection_) return *projection_;
    float a = aspect();
    if (orthographic_)
        return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_,
                                near_, far_);
    return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (worldToCamera_) return *worldToCamera_;
    const Transform* t = transform();
    // Unit scale is used on purpose: a scaled node must not stretch the view.
    Matrix4x4 placement = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    // The flip puts a point 5 units in front of the node at z = -5 in camera space.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * placement.inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Matrix4x4 view = worldToCameraMatrix();
    Vector4 camera = view * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * camera;
    float w = clip.w != 0.0f ? clip.w : 1e-20f;
    // Maps -1..1 to 0..1. The returned z is negative for points behind the camera, so callers
    // should check it before using x and y.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -camera.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    // An empty rectangle yields 0 on that axis instead of a division by zero.
    return {r.width != 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Unprojects the point at depths 0 and 1 and slides along the line between them to the wanted
// distance, which works for perspective, orthographic and explicit projections alike.
Vector3 Camera::UnprojectAtDistance(float ndcX, float ndcY, float distance) const {
    Matrix4x4 inv = projectionMatrix().inverse();
    Vector3 a = inv.MultiplyPoint(Vector3(ndcX, ndcY, 0.0f));
    Vector3 b = inv.MultiplyPoint(Vector3(ndcX, ndcY, 1.0f));
    Vector3 p = a;
    // With camera-space depths -1 and -11 and distance 6, the factor is (-6 + 1) / (-11 + 1) =
    // 0.5. The factor is not clamped, so distances beyond the far plane extrapolate.
    if (b.z != a.z) p = a + (b - a) * ((-distance - a.z) / (b.z - a.z));
    return cameraToWorldMatrix().MultiplyPoint(p);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return UnprojectAtDistance(v.x * 2 - 1, v.y * 2 - 1, v.z); }

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Vector3 start = UnprojectAtDistance(v.x * 2 - 1, v.y * 2 - 1, near_);
    // A second point one unit deeper gives the direction; under an orthographic projection this
    // makes the rays parallel.
    Vector3 further = UnprojectAtDistance(v.x * 2 - 1, v.y * 2 - 1, near_ + 1.0f);
    return Ray(start, further - start);
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

bool Camera::CanSee(const Renderer& r) const { return CanSee(r, projectionMatrix() * worldToCameraMatrix()); }

bool Camera::CanSee(const Renderer& r, const Matrix4x4& vp) const {
    int layer = r.sceneObject()->layer();
    // The range check comes before the shift, which is undefined for negative or too large counts.
    if (layer < 0 || layer > 31 || (cullingMask_ & (1 << layer)) == 0) return false;
    Bounds b = r.bounds();
    if (b.extents.x >= 1e30f || b.extents.y >= 1e30f || b.extents.z >= 1e30f) return true;
    // Outside when every corner is beyond the same clip plane.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the signs: i = 5 is the corner +x, -y, +z.
        Vector3 c = b.center + Vector3((i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                                       (i & 4) ? b.extents.z : -b.extents.z);
        Vector4 p = vp * Vector4(c, 1.0f);
        // Compared against w without dividing, so corners behind the camera are still judged on
        // the correct side.
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < 0.0f;
        outside[5] += p.z > p.w;
    }
    for (int n : outside)
        if (n == 8) return false;
    // Errs towards visible: a box outside the view whose corners are split between planes still
    // passes.
    return true;
}

void Camera::RunHeadlessPass() {
    // Runs before the matrices are read, so a hook can still move the camera for this pass.
    FrameRenderer::PreCull(*sceneObject());
    const Matrix4x4 viewProjection = projectionMatrix() * worldToCameraMatrix();
    for (Renderer* r : SceneObject::FindObjectsOfType<Renderer>(false)) {
        // Tested at this renderer's turn because the hook of an earlier one may have disabled it.
        if (!r->isActiveAndEnabled() || !CanSee(*r, viewProjection)) continue;
        r->SetVisible(true);
        FrameRenderer::WillRenderObject(*r->sceneObject());
    }
    FrameRenderer::PostRender(*sceneObject());
    CameraPostRender::Raise(*this);
    // Without a GPU the hooks still see a picture of the camera's size.
    const std::vector<Component*> hooks = CameraImageHooks::Find(*sceneObject());
    const Rect r = pixelRect();
    if (!hooks.empty() && r.width >= 1 && r.height >= 1) {
        auto picture = RenderTexture::GetTemporary(static_cast<int>(std::lround(r.width)),
                                                   static_cast<int>(std::lround(r.height)), 24);
        CameraImageHooks::Run(hooks, picture, target_, r);
        RenderTexture::ReleaseTemporary(picture);
    }
    if (target_) target_->MarkChanged();
}

void Camera::Render() {
    // Kept so that a camera drawn from another camera's hook gives the outer one back to
    // current().
    Camera* previous = g_current;
    g_current = this;
    if (Handler()) Handler()(*this);
    else RunHeadlessPass();
    g_current = previous;
}

void Camera::CopyFrom(const Camera& o) {
    fieldOfView_ = o.fieldOfView_;
    orthographic_ = o.orthographic_;
    orthographicSize_ = o.orthographicSize_;
    near_ = o.near_;
    far_ = o.far_;
    depth_ = o.depth_;
    cullingMask_ = o.cullingMask_;
    clearFlags_ = o.clearFlags_;
    backgroundColor_ = o.backgroundColor_;
    // The texture is shared, not duplicated: both cameras then draw into the same target.
    target_ = o.target_;
    rect_ = o.rect_;
    // Unset overrides are copied too, so an aspect or matrix set here is dropped if the other
    // camera has none.
    aspect_ = o.aspect_;
    projection_ = o.projection_;
    nonJittered_ = o.nonJittered_;
    worldToCamera_ = o.worldToCamera_;
    allowHDR = o.allowHDR;
    allowMSAA = o.allowMSAA;
    useOcclusionCulling = o.useOcclusionCulling;
    transform()->SetPositionAndRotation(o.transform()->position(), o.transform()->rotation());
    sceneObject()->SetLayer(o.sceneObject()->layer());
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    // Cameras enter the list in their constructor, so a missing scene object is ruled out before
    // the enabled test.
    for (Camera* c : Instances())
        if (c->sceneObject() && c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->serial_ < b->serial_;
    });
    return out;
}

Camera* Camera::main() {
    // The list is sorted by depth, so among several tagged cameras the one with the lowest depth
    // is returned.
    for (Camera* c : allCameras())
        if (c->sceneObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::current() { return g_current; }

// Replaces the previous handler; an empty function brings back the headless pass.
void Camera::SetRenderHandler(std::function<void(Camera&)> handler) { Handler() = std::move(handler); }

} // namespace Engine
