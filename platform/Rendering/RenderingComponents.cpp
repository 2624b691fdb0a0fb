/*
 * Registers the rendering component types with ComponentRegistry, giving each field name a way to
 * be read from JSON and to be copied between components. Values behind a getter and setter go
 * through Property, which builds both functions from the two member pointers. Light's public
 * members are bound directly, while SphereCollider and ParticleSystem register themselves.
 */
#include "platform/Rendering/RenderingComponents.h"

#include "platform/Physics/SphereCollider.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Light.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/ParticleSystem.h"
#include "platform/Scene/ComponentRegistry.h"

#include <type_traits>

namespace Engine {

namespace {

// A field read through a setter and copied through the getter.
template <class T, class C, class V, class S>
void Property(ComponentRegistry::Builder<T>& b, const char* name, V (C::*get)() const, S(C::*set)) {
    // C is deduced apart from T so that inherited members can be bound: sharedMaterials is
    // declared in Renderer but registered for MeshRenderer. S stands for the setter's whole
    // function type, so its parameter may differ from the getter's return type, as with a const
    // reference returned and a value taken.
    b.Field(name,
            std::function<bool(T&, const Json&, FieldContext&)>([get, set](T& c, const Json& j, FieldContext& ctx) {
                // Decay turns a getter's const reference into a local value that the codec can
                // write to. The setter runs only after a successful read, so a failed one leaves
                // the component as it was.
                std::decay_t<V> value = (c.*get)();
                if (!FieldCodec<std::decay_t<V>>::Read(j, value, ctx)) return false;
                (c.*set)(value);
                return true;
            }),
            std::function<void(const T&, T&, const CopyMap&)>(
                [get, set](const T& src, T& dst, const CopyMap&) { (dst.*set)((src.*get)()); }));
}

} // namespace

void RegisterRenderingComponents() {
    SphereCollider::RegisterComponentType();
    auto camera = ComponentRegistry::Register<Camera>("Engine.Camera");
    Property(camera, "fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView);
    Property(camera, "orthographic", &Camera::orthographic, &Camera::SetOrthographic);
    Property(camera, "orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize);
    Property(camera, "nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane);
    Property(camera, "farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane);
    Property(camera, "depth", &Camera::depth, &Camera::SetDepth);
    Property(camera, "cullingMask", &Camera::cullingMask, &Camera::SetCullingMask);
    Property(camera, "clearFlags", &Camera::clearFlags, &Camera::SetClearFlags);
    Property(camera, "backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor);
    Property(camera, "rect", &Camera::rect, &Camera::SetRect);

    auto filter = ComponentRegistry::Register<MeshFilter>("Engine.MeshFilter");
    Property(filter, "sharedMesh", &MeshFilter::sharedMesh, &MeshFilter::SetSharedMesh);

    auto renderer = ComponentRegistry::Register<MeshRenderer>("Engine.MeshRenderer");
    // Copying goes through SetSharedMaterials, which marks no slot as owned. The new renderer thus
    // starts with the source's material objects and makes its own copies when material() is first
    // called.
    Property(renderer, "sharedMaterials", &MeshRenderer::sharedMaterials, &MeshRenderer::SetSharedMaterials);
    Property(renderer, "sharedMaterial", &MeshRenderer::sharedMaterial, &MeshRenderer::SetSharedMaterial);
    // sortingOrder is a plain public int with no getter or setter to hand to Property, so the
    // codec writes straight into the member.
    renderer.Field(
        "sortingOrder",
        std::function<bool(MeshRenderer&, const Json&, FieldContext&)>(
            [](MeshRenderer& r, const Json& j, FieldContext& ctx) {
                return FieldCodec<int>::Read(j, r.sortingOrder, ctx);
            }),
        std::function<void(const MeshRenderer&, MeshRenderer&, const CopyMap&)>(
            [](const MeshRenderer& src, MeshRenderer& dst, const CopyMap&) { dst.sortingOrder = src.sortingOrder; }));

    ComponentRegistry::Register<Light>("Engine.Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows)
        .Field("cullingMask", &Light::cullingMask);

    ParticleSystem::RegisterComponentType();
}

} // namespace Engine
