/*
 * Implements damping, spherical and horizon geometry, matrices, scene object creation, material
 * edits, shader parameters and texture turning. Each Dampen overload works out a step and passes
 * it to the matching MoveTowards, while Dampen3 takes its step itself. The three material edits
 * collect into the one static list, which Assign sends to the renderer and empties, so one edit
 * must finish before another begins. The rotate and flip methods only supply a coordinate mapping;
 * Remap does the copying.
 */
#include "common/EngineLib/Helper.h"

#include "platform/Core/Debug.h"
#include "platform/Core/Geometry/Mathf.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/Transform.h"

#include <cmath>

namespace Morvane {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// The share of the gap that remains multiplies from step to step, so two half steps close as much
// as one full step. Dampening 10 over 0.1 closes 1 - e^-1, about 0.632.
float Helper::DampenFactor(float dampening, float elapsed) { return 1.0f - std::pow(2.7182817f, -dampening * elapsed); }

float Helper::MoveTowards(float current, float target, float maxDelta) {
    // The min and max make a step larger than the gap land exactly on target; maxDelta is expected
    // not to be negative, as that would lead away from it.
    return current < target ? std::min(target, current + maxDelta) : std::max(target, current - maxDelta);
}

float Helper::Dampen(float current, float target, float dampening, float elapsed, float minStep) {
    // The exponential part alone only comes ever closer; the elapsed * minStep part is what makes
    // the value arrive.
    return MoveTowards(current, target,
                       elapsed * minStep + std::fabs(target - current) * DampenFactor(dampening, elapsed));
}

Quaternion Helper::MoveTowards(const Quaternion& current, const Quaternion& target, float maxDelta) {
    // A quaternion and its negative are the same rotation, so the absolute value measures the
    // shorter way. The cap at 1 keeps rounding errors from making acos return NaN.
    float d = std::min(std::fabs(Quaternion::Dot(current, target)), 1.0f);
    // Rotations closer than about 0.16 degrees count as equal, which avoids dividing by a tiny
    // angle; Slerp then gets 0.
    float angle = d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * 57.29578f;
    return Quaternion::Slerp(current, target, angle == 0.0f ? 0.0f : maxDelta / angle);
}

Quaternion Helper::Dampen(const Quaternion& current, const Quaternion& target, float dampening, float elapsed,
                          float minStep) {
    float angle = Quaternion::Angle(current, target);
    return MoveTowards(current, target, elapsed * minStep + angle * DampenFactor(dampening, elapsed));
}

Vector3 Helper::Dampen3(const Vector3& current, const Vector3& target, float dampening, float elapsed, float minStep) {
    float f = std::pow(2.7182817f, -dampening * elapsed);
    float q = (target - current).sqrMagnitude();
    // Leaving here keeps the division by dist below away from zero.
    if (q == 0) return target;
    float dist = std::sqrt(q);
    float step = elapsed * minStep + (1 - f) * dist;
    // Squaring would make a negative step look like an arrival, hence the sign test. A step that
    // covers the gap returns target itself and so cannot overshoot.
    if (step >= 0 && q <= step * step) return target;
    return current + (target - current) / dist * step;
}

bool Helper::Zero(float v) { return std::fabs(v) < std::max(0.000001f * std::fabs(v), Engine::Mathf::Epsilon * 8.0f); }

// Input outside -1..1, including NaN, gives 0, so no NaN comes out.
float Helper::Acos(float v) { return v >= -1.0f && v <= 1.0f ? std::acos(v) : 0.0f; }

Vector2 Helper::CartesianToPolar(const Vector3& xyz) {
    // Longitude 0 lies along +z and grows towards +x. The latitude divides by the length, so xyz
    // has to be nonzero.
    return {std::atan2(xyz.x, xyz.z), std::asin(xyz.y / xyz.magnitude())};
}

Vector2 Helper::CartesianToPolarUV(const Vector3& xyz) {
    Vector2 p = CartesianToPolar(xyz);
    // Longitude spans -pi to pi, so turns spans -0.5 to 0.5 with the direction reversed: +x has
    // longitude pi/2, giving -0.25 and then u = 0.25.
    float turns = p.x / -6.2831855f;
    // The fractional part keeps the sign (truncation), as the texture layout expects.
    float u = Engine::Mathf::Clamp01(turns - std::trunc(turns) + 0.5f);
    return {u, p.y / 3.1415927f + 0.5f};
}

float Helper::DistanceToHorizon(float radius, float distanceToCenter) {
    // Length of the tangent to the sphere by Pythagoras: radius 3 seen from distance 5 gives 4. On
    // or below the surface it is 0, which also keeps the root real.
    return distanceToCenter > radius ? std::sqrt(distanceToCenter * distanceToCenter - radius * radius) : 0.0f;
}

void Helper::CalculateAtmosphereThicknessAtHorizon(float groundRadius, float skyRadius, float distance,
                                                   float& groundThickness, float& skyThickness) {
    // Equals the root of skyRadius squared minus groundRadius squared, the path from the point
    // where a line grazes the ground out to the sky sphere: radii 3 and 5 give 4.
    float s = std::sin(std::acos(Divide(groundRadius, skyRadius))) * skyRadius;
    float h = std::min(DistanceToHorizon(groundRadius, distance), s);
    // With radii 3 and 5, a viewer on the ground has h = 0 and gets 2 and 4; one far outside has h
    // = 4 and gets 4 and 8.
    groundThickness = std::max(h, skyRadius - groundRadius);
    skyThickness = s + h;
}

Engine::Matrix4x4 Helper::Rotation(const Quaternion& q) {
    return Engine::Matrix4x4::TRS(Vector3::zero(), q, Vector3::one());
}

Engine::Matrix4x4 Helper::Translation(const Vector3& xyz) {
    Engine::Matrix4x4 m = Engine::Matrix4x4::identity();
    // The offset goes in the last column, which suits matrices multiplied with column vectors on
    // the right.
    m.m03 = xyz.x;
    m.m13 = xyz.y;
    m.m23 = xyz.z;
    return m;
}

Engine::Matrix4x4 Helper::Scaling(float s) { return Scaling(Vector3{s, s, s}); }

Engine::Matrix4x4 Helper::Scaling(const Vector3& xyz) {
    Engine::Matrix4x4 m = Engine::Matrix4x4::identity();
    m.m00 = xyz.x;
    m.m11 = xyz.y;
    m.m22 = xyz.z;
    return m;
}

// Gives x + yz.x * y + yz.y * z for the new x and keeps y and z; the other two shears do the same
// for their own axis.
Engine::Matrix4x4 Helper::ShearingX(const Vector2& yz) {
    Engine::Matrix4x4 m = Engine::Matrix4x4::identity();
    m.m01 = yz.x;
    m.m02 = yz.y;
    return m;
}

Engine::Matrix4x4 Helper::ShearingY(const Vector2& xz) {
    Engine::Matrix4x4 m = Engine::Matrix4x4::identity();
    m.m10 = xz.x;
    m.m12 = xz.y;
    return m;
}

Engine::Matrix4x4 Helper::ShearingZ(const Vector2& xy) {
    Engine::Matrix4x4 m = Engine::Matrix4x4::identity();
    m.m20 = xy.x;
    m.m21 = xy.y;
    return m;
}

Engine::SceneObject* Helper::CreateSceneObject(const std::string& name, Engine::Transform* parent, bool recordUndo) {
    return CreateSceneObject(name, parent, Vector3::zero(), Quaternion::identity(), Vector3::one(), recordUndo);
}

Engine::SceneObject* Helper::CreateSceneObject(const std::string& name, Engine::Transform* parent,
                                               const Vector3& localPosition, const Quaternion& localRotation,
                                               const Vector3& localScale, bool) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name, parent ? parent->sceneObject() : nullptr);
    o->transform()->SetLocalPosition(localPosition);
    o->transform()->SetLocalRotation(localRotation);
    o->transform()->SetLocalScale(localScale);
    return o;
}

void Helper::AddMaterial(const Engine::Ref<Engine::Renderer>& r, const std::shared_ptr<Engine::Material>& m) {
    // When m is already present nothing is written, so missing entries stay in the array;
    // otherwise the copy below drops them.
    if (!r || !m || Contains(r->sharedMaterials(), m)) return;
    for (const auto& existing : r->sharedMaterials())
        if (existing) materials.push_back(existing);
    materials.push_back(m);
    Assign(*r);
}

void Helper::ReplaceMaterial(const Engine::Ref<Engine::Renderer>& r, const std::shared_ptr<Engine::Material>& m) {
    if (!r || !m || Contains(r->sharedMaterials(), m)) return;
    for (const auto& existing : r->sharedMaterials())
        if (existing && existing->shader() != m->shader()) materials.push_back(existing);
    materials.push_back(m);
    Assign(*r);
}

void Helper::RemoveMaterial(const Engine::Ref<Engine::Renderer>& r, const std::shared_ptr<Engine::Material>& m) {
    if (!r) return;
    // The array is written back even if m was not in it, and a null m removes just the missing
    // entries.
    for (const auto& existing : r->sharedMaterials())
        if (existing && existing != m) materials.push_back(existing);
    Assign(*r);
}

void Helper::SetKeywords(const std::shared_ptr<Engine::Material>& m, const std::vector<std::string>& keywordsOn,
                         const std::vector<std::string>& keywordsOff) {
    if (!m) return;
    for (const auto& k : keywordsOn)
        if (!m->IsKeywordEnabled(k)) m->EnableKeyword(k);
    // The off list comes last, so a keyword named in both lists ends up disabled.
    for (const auto& k : keywordsOff)
        if (m->IsKeywordEnabled(k)) m->DisableKeyword(k);
}

// Returns null after logging when the shader is not found; the material methods here accept that
// null and skip it.
std::shared_ptr<Engine::Material> Helper::CreateTempMaterial(std::string_view shaderName) {
    auto shader = Engine::Shader::Find(shaderName);
    if (!shader) {
        Engine::Debug::LogError("Failed to find shader: " + std::string(shaderName));
        return nullptr;
    }
    auto material = std::make_shared<Engine::Material>(shader);
    material->hideFlags = kHideAndDontSave;
    return material;
}

std::shared_ptr<Engine::Texture2D> Helper::CreateTempTexture2D(int width, int height, Engine::TextureFormat format,
                                                               bool mips, bool linear, bool recordUndo) {
    auto texture = CreateTexture2D(width, height, format, mips, linear, recordUndo);
    texture->hideFlags = kDontSave;
    return texture;
}

std::shared_ptr<Engine::Texture2D> Helper::CreateTexture2D(int width, int height, Engine::TextureFormat format,
                                                           bool mips, bool linear, bool) {
    return std::make_shared<Engine::Texture2D>(width, height, format, mips, linear);
}

void Helper::WriteMie(float sharpness, float strength, const std::vector<std::shared_ptr<Engine::Material>>& targets) {
    // Sharpness 1 gives a = 10 and g = 0.9, so the vector is (-1.8, 0.19, 1.81, 1.5 * strength). A
    // higher sharpness moves g closer to 1.
    float a = std::pow(10.0f, sharpness);
    float g = 1.0f - 1.0f / a;
    Engine::Vector4 mie(-2 * g, 1 - g * g, 1 + g * g, (std::log10(a) + 1) * 0.75f * strength);
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (*it) (*it)->SetVector("_Mie", mie);
}

void Helper::WriteRayleigh(float strength, const std::vector<std::shared_ptr<Engine::Material>>& targets) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (*it) (*it)->SetFloat("_Rayleigh", strength);
}

void Helper::ExecuteInRandomSeed(int newSeed, const std::function<void()>& action) {
    Engine::Random::State saved = Engine::Random::state();
    Engine::Random::InitState(newSeed);
    if (action) action();
    // Restoring the state lets other users of the global generator continue their sequence as if
    // the action had drawn nothing.
    Engine::Random::state(saved);
}

void Helper::Remap(const std::shared_ptr<Engine::Texture2D>& tex, bool callApply, bool swapSize,
                   const std::function<void(int, int, int, int, int&, int&)>& map) {
    if (!tex) return;
    int W = tex->width(), H = tex->height();
    std::vector<Engine::Color> source = tex->GetPixels();
    // The index arithmetic below relies on exactly W * H pixels; with another count the texture is
    // left as it was.
    if (source.size() != static_cast<size_t>(W) * static_cast<size_t>(H)) return;
    std::vector<Engine::Color> target(source.size());
    int newW = swapSize ? H : W;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            int nx, ny;
            map(x, y, W, H, nx, ny);
            // The row length is that of the new shape. The map has to stay inside it and give each
            // source pixel its own place, or pixels are overwritten and others stay at their
            // default.
            target[static_cast<size_t>(ny) * static_cast<size_t>(newW) + static_cast<size_t>(nx)] =
                source[static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x)];
        }
    }
    // The pixels are already held in target, so resizing cannot lose them. A square texture keeps
    // its size when the sides swap and needs no resize.
    if (swapSize && W != H) tex->Reinitialize(H, W, tex->format(), tex->mipmapCount() > 1);
    tex->SetPixels(target);
    if (callApply) tex->Apply();
}

void Helper::RotateClockwise90OnCpu(const std::shared_ptr<Engine::Texture2D>& tex, bool callApply) {
    Remap(tex, callApply, true, [](int x, int y, int W, int, int& nx, int& ny) {
        // With y pointing up, a 3 x 2 texture becomes 2 x 3: the bottom-left pixel (0, 0) moves to
        // (0, 2), the top left.
        nx = y;
        ny = W - 1 - x;
    });
}

void Helper::Rotate180OnCpu(const std::shared_ptr<Engine::Texture2D>& tex, bool callApply) {
    Remap(tex, callApply, false, [](int x, int y, int W, int H, int& nx, int& ny) {
        // The same as both flips together: in a 3 x 2 texture (0, 0) moves to (2, 1).
        nx = W - 1 - x;
        ny = H - 1 - y;
    });
}

void Helper::RotateClockwise270OnCpu(const std::shared_ptr<Engine::Texture2D>& tex, bool callApply) {
    Remap(tex, callApply, true, [](int x, int y, int, int H, int& nx, int& ny) {
        // The inverse of the 90 degree turn: in a 3 x 2 texture (0, 0) moves to (1, 0), the bottom
        // right of the 2 x 3 result.
        nx = H - 1 - y;
        ny = x;
    });
}

void Helper::FlipVerticalOnCpu(const std::shared_ptr<Engine::Texture2D>& tex, bool callApply) {
    Remap(tex, callApply, false, [](int x, int y, int, int H, int& nx, int& ny) {
        // Mirrors the row order only, so with H = 4 row 0 trades places with row 3.
        nx = x;
        ny = H - 1 - y;
    });
}

void Helper::FlipHorizontalOnCpu(const std::shared_ptr<Engine::Texture2D>& tex, bool callApply) {
    Remap(tex, callApply, false, [](int x, int y, int W, int, int& nx, int& ny) {
        // Mirrors within each row, so an odd width leaves the middle column in place.
        nx = W - 1 - x;
        ny = y;
    });
}

} // namespace Morvane
