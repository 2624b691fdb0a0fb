#include "sky/Objects/Solar/Surface/GlobeCap.h"

#include "common/LOD/LodResourceLoaderObject.h"
#include "math/Vector3D.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MaterialPropertyBlock.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace Morvane::Sky {

namespace {

constexpr const char* kDefaultMesh = "Planets/Default";
constexpr const char* kEye = "_GlobeEye";
constexpr double kQuarterPixel = 0.25;
// A cap built for an eye a little off still covers the disc to within this many pixels.
constexpr double kStalePixels = 0.02;

using D3 = MathLib::Vector3D;
double Dot(const D3& a, const D3& b) { return D3::Dot(a, b); }
Engine::Vector3 Float(const D3& a) { return static_cast<Engine::Vector3>(a); }

// The horizon seen from `eye` (as Build takes it): the axis towards it and the angle from the axis to the rim.
struct Horizon {
    D3 axis, e1, e2;
    double angle = 0;
};
Horizon HorizonOf(const Engine::Vector4& eye) {
    Horizon h;
    const D3 e{eye.x, eye.y, eye.z};
    const double d = std::sqrt(Dot(e, e));
    h.axis = (1.0 / d) * e;
    h.e1 = D3::Cross(std::abs(h.axis.y) < 0.9 ? D3{0, 1, 0} : D3{1, 0, 0}, h.axis).normalized();
    h.e2 = D3::Cross(h.axis, h.e1);
    h.angle = eye.w == 0 ? std::numbers::pi / 2 : std::acos(std::clamp(1.0 / d, -1.0, 1.0));
    return h;
}
bool Outside(const Engine::Vector4& eye) {
    const double d2 = double(eye.x) * eye.x + double(eye.y) * eye.y + double(eye.z) * eye.z;
    return eye.w == 0 ? d2 > 0.5 : d2 > 1.0002;
}

// A local point in pixels from the screen's centre; none behind the eye.
std::optional<std::array<double, 2>> Pixels(const Engine::Matrix4x4& m, D3 p, double width, double height) {
    std::array<double, 4> c{};
    for (int r = 0; r < 4; ++r) c[r] = m(r, 0) * p.x + m(r, 1) * p.y + m(r, 2) * p.z + m(r, 3);
    if (c[3] <= 0) return std::nullopt;
    return std::array<double, 2>{c[0] / c[3] * width / 2, c[1] / c[3] * height / 2};
}

} // namespace

void GlobeCap::RegisterComponentType() { Engine::ComponentRegistry::Register<GlobeCap>("Morvane.Sky.GlobeCap"); }

void GlobeCap::Attach(LodResourceLoaderObject& loader) {
    if (!loader.GetComponent<GlobeCap>()) loader.sceneObject()->AddComponent<GlobeCap>();
}

int GlobeCap::SegmentsForRadius(double radius) {
    // A chord of a circle of radius r over the angle 2 pi / m sags r (1 - cos(pi / m)).
    if (!(radius > kQuarterPixel)) return 12;
    const double m = std::ceil(std::numbers::pi / std::acos(1 - kQuarterPixel / radius));
    const int steps = static_cast<int>(std::min(m, 512.0));
    return std::max(12, (steps + 3) / 4 * 4);
}

std::shared_ptr<Engine::Mesh> GlobeCap::Build(const Engine::Vector4& eye, int segments) {
    if (!Outside(eye)) return nullptr;
    segments = std::max(segments, 3);
    const Horizon h = HorizonOf(eye);
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    vertices.reserve(static_cast<size_t>(1 + segments));
    auto add = [&](D3 p) {
        vertices.push_back(Float(p));
        // The sphere's own coordinates, for anything that reads them; the globe shaders find them per pixel.
        uv.emplace_back(static_cast<float>(std::atan2(p.z, p.x) / (2 * std::numbers::pi) + 0.5),
                        static_cast<float>(std::asin(std::clamp(p.y, -1.0, 1.0)) / std::numbers::pi + 0.5));
    };
    add(h.axis);
    for (int s = 0; s < segments; ++s) {
        const double phi = 2 * std::numbers::pi * s / segments;
        add(std::cos(h.angle) * h.axis + std::sin(h.angle) * (std::cos(phi) * h.e1 + std::sin(phi) * h.e2));
    }
    // Wound as the sphere's triangles are, so the same culling keeps them.
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(3 * segments));
    for (int s = 0; s < segments; ++s) triangles.insert(triangles.end(), {0, 1 + s, 1 + (s + 1) % segments});
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("GlobeCap");
    std::vector<Engine::Vector3> normals = vertices;
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(triangles);
    // The sphere's box: culled as the whole globe would be.
    mesh->SetBounds(Engine::Bounds(Engine::Vector3(), Engine::Vector3(2, 2, 2)));
    return mesh;
}

std::optional<Engine::Vector4> GlobeCap::EyeOf(const Engine::Matrix4x4& m) {
    // The eye is the one point every sight line passes through: clip x, y and w are all 0 there,
    // so it is the vector orthogonal to those three rows (w = 0 for a camera at infinity).
    std::array<std::array<double, 4>, 3> rows{};
    const int picked[3] = {0, 1, 3};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 4; ++c) rows[i][c] = m(picked[i], c);
    auto minor = [&rows](int skip) {
        std::array<int, 3> col{};
        for (int c = 0, j = 0; c < 4; ++c)
            if (c != skip) col[j++] = c;
        const auto& a = rows[0];
        const auto& b = rows[1];
        const auto& c = rows[2];
        return a[col[0]] * (b[col[1]] * c[col[2]] - b[col[2]] * c[col[1]]) -
               a[col[1]] * (b[col[0]] * c[col[2]] - b[col[2]] * c[col[0]]) +
               a[col[2]] * (b[col[0]] * c[col[1]] - b[col[1]] * c[col[0]]);
    };
    D3 v{minor(0), -minor(1), minor(2)};
    const double w = -minor(3), size = std::sqrt(Dot(v, v));
    if (!(size > 0) || !std::isfinite(size) || !std::isfinite(w)) return std::nullopt;
    if (std::abs(w) > 1e-9 * size) {
        const D3 p = (1.0 / w) * v;
        return Engine::Vector4(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), 1);
    }
    // At infinity: the way towards the camera is the way depth falls (nearer is smaller, as the depth test takes it).
    v = (1.0 / size) * v;
    if (m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z > 0) v = -1.0 * v;
    return Engine::Vector4(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z), 0);
}

bool GlobeCap::IsDefaultSphere(const std::shared_ptr<Engine::Mesh>& mesh) const {
    auto* loader = GetComponent<LodResourceLoaderObject>();
    return mesh && loader && loader->meshPath == kDefaultMesh && loader->lodMesh && loader->lodMesh->Asset == mesh;
}

bool GlobeCap::ShadersTakeTheCap() const {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer || renderer->sharedMaterials().empty()) return false;
    for (const auto& material : renderer->sharedMaterials())
        if (!material || !material->HasProperty(kEye)) return false;
    return true;
}

void GlobeCap::MarkEye(const Engine::Vector4& eye) {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    Engine::MaterialPropertyBlock block = renderer->propertyBlock();
    block.SetVector(kEye, eye);
    renderer->SetPropertyBlock(block);
}

void GlobeCap::Leave() {
    auto* filter = GetComponent<Engine::MeshFilter>();
    if (filter && cap_ && filter->sharedMesh() == cap_) filter->SetSharedMesh(sphere_);
    if (sphere_ || cap_) MarkEye(Engine::Vector4(0, 0, 0, 0));
    sphere_.reset();
    cap_.reset();
}

void GlobeCap::OnDisable() { Leave(); }

void GlobeCap::OnWillRenderObject() {
    Engine::Camera* camera = Engine::Camera::current();
    auto* filter = GetComponent<Engine::MeshFilter>();
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!camera || !filter || !renderer) return;
    const std::shared_ptr<Engine::Mesh> shown = filter->sharedMesh();
    if (shown != cap_) {
        // Someone else set the mesh: a sphere of another level, or a mesh of its own.
        const bool sphere = IsDefaultSphere(shown);
        if (!sphere && (sphere_ || cap_)) MarkEye(Engine::Vector4(0, 0, 0, 0));
        sphere_ = sphere ? shown : nullptr;
        if (!sphere) {
            cap_.reset();
            return;
        }
    } else if (!IsDefaultSphere(sphere_)) {
        return Leave();
    }
    if (!ShadersTakeTheCap()) return Leave();
    // The matrix the globe is drawn with: the body's own one when the sky asks for it, else the engine's.
    const auto& material = renderer->sharedMaterials().front();
    const Engine::Matrix4x4 toClip =
        material->GetFloat("_ProjectionQuality") > 0.5f
            ? material->GetMatrix("mvp1")
            : camera->projectionMatrix() * camera->worldToCameraMatrix() * transform()->localToWorldMatrix();
    const auto eye = EyeOf(toClip);
    if (!eye || !Outside(*eye)) return Leave();
    const Horizon h = HorizonOf(*eye);
    const D3 centre = std::cos(h.angle) * h.axis;
    const double width = camera->pixelWidth(), height = camera->pixelHeight();
    const auto c = Pixels(toClip, centre, width, height);
    double radius = 0;
    for (const D3& side : {h.e1, h.e2}) {
        const auto p = Pixels(toClip, centre + std::sin(h.angle) * side, width, height);
        if (!c || !p) return Leave(); // the disc reaches behind the eye: the whole sphere is safer
        radius = std::max(radius, std::hypot((*p)[0] - (*c)[0], (*p)[1] - (*c)[1]));
    }
    const int segments = SegmentsForRadius(radius);
    bool rebuild = !cap_ || segments != builtSegments_;
    if (!rebuild) {
        const Horizon was = HorizonOf(builtEye_);
        const double turn = std::acos(std::clamp(Dot(was.axis, h.axis), -1.0, 1.0));
        const double widen = std::abs(was.angle - h.angle);
        // Points of the sphere off the true horizon by an angle a lie about r a^2 / 2 inside the outline.
        rebuild = radius * (turn * turn + widen * widen) / 2 > kStalePixels;
    }
    if (rebuild) {
        auto built = Build(*eye, segments);
        if (!built) return Leave();
        // Drawn with the body's own matrix, the sphere may carry bounds the engine never culls.
        Engine::Bounds kept = sphere_->bounds();
        if (cap_ && cap_->bounds().extents.x > kept.extents.x) kept = cap_->bounds();
        if (kept.extents.x > built->bounds().extents.x) built->SetBounds(kept);
        cap_ = std::move(built);
        builtEye_ = *eye;
        builtSegments_ = segments;
        ++rebuilds_;
    }
    if (filter->sharedMesh() != cap_) filter->SetSharedMesh(cap_);
    // w 1: the eye's point; 2: the way towards a camera at infinity.
    MarkEye(Engine::Vector4(eye->x, eye->y, eye->z, eye->w == 0 ? 2.0f : 1.0f));
}

} // namespace Morvane::Sky
