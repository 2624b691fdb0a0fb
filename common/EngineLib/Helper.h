#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Core/Random.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Renderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane {

// Small single-precision utilities of the 3D body effects: damping, guarded
// arithmetic, spherical and texture coordinates, matrices, colours, scene
// objects, temporary materials and textures, keywords, scattering parameters,
// a fixed-seed scope and texture rotation on the processor. Main thread only.
// A missing object (null, or destroyed) is guarded by doing nothing.
class Helper {
public:
    static constexpr int kDontSave = 52;
    static constexpr int kHideAndDontSave = 61;

    // Damping: each step closes 1 - e^(-dampening * elapsed) of the gap plus elapsed * minStep.
    static float DampenFactor(float dampening, float elapsed);
    static float MoveTowards(float current, float target, float maxDelta);
    static float Dampen(float current, float target, float dampening, float elapsed, float minStep);
    // At most maxDelta degrees towards the target.
    static Engine::Quaternion MoveTowards(const Engine::Quaternion& current, const Engine::Quaternion& target,
                                          float maxDelta);
    static Engine::Quaternion Dampen(const Engine::Quaternion& current, const Engine::Quaternion& target,
                                     float dampening, float elapsed, float minStep);
    static Engine::Vector3 Dampen3(const Engine::Vector3& current, const Engine::Vector3& target, float dampening,
                                   float elapsed, float minStep);

    static float Divide(float a, float b) { return b == 0 ? 0.0f : a / b; }
    static Engine::Vector2 Divide2(float x1, float y1, float x2, float y2) { return {Divide(x1, x2), Divide(y1, y2)}; }
    // True for 0 and values a few float epsilons from it.
    static bool Zero(float v);
    static float Reciprocal(float v) { return Zero(v) ? 0.0f : 1.0f / v; }
    static Engine::Vector3 Reciprocal3(const Engine::Vector3& v) {
        return {Reciprocal(v.x), Reciprocal(v.y), Reciprocal(v.z)};
    }
    static float Acos(float v);

    // (longitude, latitude) in radians: longitude = atan2(x, z).
    static Engine::Vector2 CartesianToPolar(const Engine::Vector3& xyz);
    static Engine::Vector2 CartesianToPolarUV(const Engine::Vector3& xyz);
    static float DistanceToHorizon(float radius, float distanceToCenter);
    static void CalculateAtmosphereThicknessAtHorizon(float groundRadius, float skyRadius, float distance,
                                                      float& groundThickness, float& skyThickness);

    static Engine::Matrix4x4 Rotation(const Engine::Quaternion& q);
    static Engine::Matrix4x4 Translation(const Engine::Vector3& xyz);
    static Engine::Matrix4x4 Scaling(float s);
    static Engine::Matrix4x4 Scaling(const Engine::Vector3& xyz);
    static Engine::Matrix4x4 ShearingX(const Engine::Vector2& yz);
    static Engine::Matrix4x4 ShearingY(const Engine::Vector2& xz);
    static Engine::Matrix4x4 ShearingZ(const Engine::Vector2& xy);

    static Engine::Color Brighten(const Engine::Color& c, float brightness) {
        return {c.r * brightness, c.g * brightness, c.b * brightness, c.a};
    }
    static Engine::Color Premultiply(const Engine::Color& c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

    // recordUndo is accepted and ignored: there is no editor.
    static Engine::SceneObject* CreateSceneObject(const std::string& name, Engine::Transform* parent,
                                                  bool recordUndo = false);
    static Engine::SceneObject* CreateSceneObject(const std::string& name, Engine::Transform* parent,
                                                  const Engine::Vector3& localPosition,
                                                  const Engine::Quaternion& localRotation,
                                                  const Engine::Vector3& localScale, bool recordUndo = false);
    static bool Enabled(const Engine::Ref<Engine::Component>& behaviour) {
        return behaviour && behaviour->isActiveAndEnabled();
    }
    template <class T>
    static T* GetOrAddComponent(const Engine::Ref<Engine::SceneObject>& o, bool recordUndo = false) {
        (void)recordUndo;
        return o ? o->GetOrAddComponent<T>() : nullptr;
    }
    template <class T>
    static T* AddComponent(const Engine::Ref<Engine::SceneObject>& o, bool recordUndo = false) {
        (void)recordUndo;
        return o ? o->AddComponent<T>() : nullptr;
    }
    // Destroys and returns nothing, so that `x = Helper::Destroy(x);` also clears the reference.
    template <class T>
    static Engine::Ref<T> Destroy(const Engine::Ref<T>& o) {
        if (o) Engine::Object::Destroy(o.get());
        return {};
    }
    // Assets die with their last reference; the caller's is the one cleared.
    template <class T>
    static std::shared_ptr<T> Destroy(const std::shared_ptr<T>&) {
        return nullptr;
    }
    static void DestroyManaged(const std::function<void()>& destroyAction) {
        if (destroyAction) destroyAction();
    }
    // Marks an asset don't-save until EndStealthSet gives its flags back.
    template <class T>
    static void BeginStealthSet(const std::shared_ptr<T>& o) {
        if (!o) return;
        std::weak_ptr<T> weak = o;
        int flags = o->hideFlags;
        stealthSetObject = [weak, flags] {
            if (auto alive = weak.lock()) alive->hideFlags = flags;
        };
        o->hideFlags = kDontSave;
    }
    static void BeginStealthSet(const Engine::Ref<Engine::Object>& o) {
        if (!o) return;
        int flags = o->hideFlags();
        stealthSetObject = [o, flags] {
            if (o) o->SetHideFlags(flags);
        };
        o->SetHideFlags(kDontSave);
    }
    static void EndStealthSet() {
        if (stealthSetObject) stealthSetObject();
        stealthSetObject = nullptr;
    }

    static void AddMaterial(const Engine::Ref<Engine::Renderer>& r, const std::shared_ptr<Engine::Material>& m);
    // m takes the place of the materials of its shader, at the end.
    static void ReplaceMaterial(const Engine::Ref<Engine::Renderer>& r, const std::shared_ptr<Engine::Material>& m);
    // Also drops missing entries.
    static void RemoveMaterial(const Engine::Ref<Engine::Renderer>& r, const std::shared_ptr<Engine::Material>& m);

    // Rewrites the keyword array as the set's elements, in the set's order, when they differ.
    template <class Set>
    static void SetKeywords(const std::shared_ptr<Engine::Material>& m, const Set& keywords) {
        if (!m) return;
        if (!ArraysEqual(&m->shaderKeywords(), &keywords))
            m->SetShaderKeywords(std::vector<std::string>(std::begin(keywords), std::end(keywords)));
    }
    static void SetKeywords(const std::shared_ptr<Engine::Material>& m, const std::vector<std::string>& keywordsOn,
                            const std::vector<std::string>& keywordsOff);
    // Null stands for a missing array or set.
    template <class T, class Set>
    static bool ArraysEqual(const std::vector<T>* array, const Set* set) {
        if (!array && !set) return true;
        if (!array || !set) return false;
        if (array->size() != static_cast<size_t>(std::distance(std::begin(*set), std::end(*set)))) return false;
        return std::equal(array->begin(), array->end(), std::begin(*set));
    }

    static std::shared_ptr<Engine::Material> CreateTempMaterial(std::string_view shaderName);
    static std::shared_ptr<Engine::Texture2D> CreateTempTexture2D(int width, int height, Engine::TextureFormat format,
                                                                  bool mips = false, bool linear = false,
                                                                  bool recordUndo = false);
    static std::shared_ptr<Engine::Texture2D> CreateTexture2D(int width, int height, Engine::TextureFormat format,
                                                              bool mips = false, bool linear = false,
                                                              bool recordUndo = false);
    // Henyey-Greenstein terms for the shader: (-2g, 1 - g^2, 1 + g^2, brightness).
    static void WriteMie(float sharpness, float strength,
                         const std::vector<std::shared_ptr<Engine::Material>>& materials);
    static void WriteRayleigh(float strength, const std::vector<std::shared_ptr<Engine::Material>>& materials);
    // Sprites: any type with rect() (pixels in its texture) and texture().
    template <class Sprite>
    static Engine::Vector4 CalculateSpriteUV(const Sprite* s) {
        if (!s || !s->texture()) return {};
        Engine::Rect r = s->rect();
        float w = static_cast<float>(s->texture()->width()), h = static_cast<float>(s->texture()->height());
        return {Divide(r.xMin(), w), Divide(r.yMin(), h), Divide(r.xMin() + r.width, w),
                Divide(r.yMin() + r.height, h)};
    }

    // Runs the action with the engine's generator seeded, then restores its
    // state (only when the action returns normally).
    static void ExecuteInRandomSeed(int newSeed, const std::function<void()>& action);

    static void RotateClockwise90OnCpu(const std::shared_ptr<Engine::Texture2D>& tex, bool callApply);
    static void Rotate180OnCpu(const std::shared_ptr<Engine::Texture2D>& tex, bool callApply);
    static void RotateClockwise270OnCpu(const std::shared_ptr<Engine::Texture2D>& tex, bool callApply);
    static void FlipVerticalOnCpu(const std::shared_ptr<Engine::Texture2D>& tex, bool callApply);
    static void FlipHorizontalOnCpu(const std::shared_ptr<Engine::Texture2D>& tex, bool callApply);

private:
    static bool Contains(const std::vector<std::shared_ptr<Engine::Material>>& list,
                         const std::shared_ptr<Engine::Material>& m) {
        return std::find(list.begin(), list.end(), m) != list.end();
    }
    static void Assign(Engine::Renderer& r) {
        r.SetSharedMaterials(materials);
        materials.clear();
    }
    // Maps each source pixel (x, y) of a W x H texture to its new place.
    static void Remap(const std::shared_ptr<Engine::Texture2D>& tex, bool callApply, bool swapSize,
                      const std::function<void(int x, int y, int W, int H, int& nx, int& ny)>& map);

    // The stealth slot: gives the stored object its flags back while it lives.
    static inline std::function<void()> stealthSetObject;
    // Scratch list of the material edits, always left empty.
    static inline std::vector<std::shared_ptr<Engine::Material>> materials;
};

} // namespace Morvane
