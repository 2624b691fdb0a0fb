/*
 * Gives a globe's material what it needs to show the shadow of the rings round it. Each material
 * update finds the Sun in this node's space, builds a matrix from that direction and the outer
 * ring radius, and passes it on with the radius values and the opacity texture. The texture is
 * looked up once, on the first update that has a Sun position, and a shader keyword follows
 * whether there is one.
 */
#include "sky/Objects/Solar/Surface/SolidRingSurface.h"

#include "common/LOD/LodResourceLoaderHelper.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/SunScenePosition.h"
#include "sky/Scene/IViewer.h"

#include <cmath>

namespace Morvane::Sky {

void SolidRingSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SolidRingSurface>("Morvane.Sky.SolidRingSurface")
        .Inherit<SolidSurface>()
        .Field("shadowTexture", &SolidRingSurface::shadowTexture)
        .Field("maxRingRadius", &SolidRingSurface::maxRingRadius)
        .Field("minRingRadius", &SolidRingSurface::minRingRadius);
}

Engine::Quaternion SolidRingSurface::SafeLookRotation(Engine::Vector3 direction) {
    if (direction.sqrMagnitude() == 0.0f) return Engine::Quaternion::identity();
    return Engine::Quaternion::LookRotation(direction);
}

Engine::Matrix4x4 SolidRingSurface::CalculateCircleShadowMatrix(float occluderRadius, Engine::Vector3 occluderPosition,
                                                                Engine::Vector3 occluderUp,
                                                                Engine::Vector3 lightSourcePosition,
                                                                Engine::Vector3 receiverPosition, float uniformScale) {
    // q turns the z axis towards the light, so v is the occluder's normal as the light sees it,
    // and v.z is the cosine of the angle between the two. This holds only if occluderUp has unit
    // length.
    const Engine::Quaternion q = SafeLookRotation(lightSourcePosition - occluderPosition);
    const Engine::Vector3 v = Engine::Quaternion::Inverse(q) * occluderUp;
    // Rolls the frame about the light direction until its y axis lies along the projected normal,
    // the direction in which a tilted circle looks foreshortened. The angle is turned into degrees
    // for AngleAxis.
    const Engine::Quaternion z =
        Engine::Quaternion::AngleAxis(-std::atan2(v.x, v.y) * 57.29578f, Engine::Vector3(0, 0, 1));
    const float u = uniformScale;
    const Engine::Matrix4x4 t = Engine::Matrix4x4::Translate(receiverPosition);
    const Engine::Matrix4x4 r = Engine::Matrix4x4::Rotate(q * z);
    // Seen from the light the circle is an ellipse with half axes R and R * |v.z|. With R = 2 and
    // the light 30 degrees above the plane, v.z is 0.5 and the half axes are 2 and 1. The minus
    // sign only mirrors y, which x^2 + y^2 = 1 does not notice.
    const Engine::Matrix4x4 s =
        Engine::Matrix4x4::Scale(Engine::Vector3(occluderRadius * u, -v.z * occluderRadius * u, u));
    // The product scales, then rotates, then translates the unit disc onto the ellipse; the
    // inverse takes a receiver point back to the disc.
    return (t * r * s).inverse();
}

Engine::Vector4 SolidRingSurface::ShadowValues() const {
    // With the default radii of 20 and 40 the result is (0.5, 2, 41, 0). For a fraction f of the
    // outer radius, (f - k) times the second value runs from 0 at the inner edge to 1 at the
    // outer: 0.75 gives 0.5. Equal radii make k 1 and the second value 0. maxRingRadius must not
    // be 0.
    const float k = minRingRadius / maxRingRadius;
    return Engine::Vector4(k, Reciprocal(1.0f - k), maxRingRadius + 1.0f, 0.0f);
}

void SolidRingSurface::FindRingProfile() {
    // Set before the search, so a planet without a profile is not searched for again on every
    // material update.
    shadowLookedUp_ = true;
    const std::string base = Join("PlanetRings/Main", MainTag);
    if (base.empty()) return;
    // The finest level built; a planet whose rings were not built casts no ring shadow.
    for (std::int32_t lod = LodResourceLoaderHelper::kMaxLod; lod >= 0 && !shadowTexture; --lod) {
        const std::string name = LodResourceLoaderHelper::CombineNameWithLOD(base, lod);
        if (!Engine::Resources::Find(name).empty()) shadowTexture = Engine::Resources::Load<Engine::Texture2D>(name);
    }
}

void SolidRingSurface::UpdateMaterial() {
    SolidSurface::UpdateMaterial();
    auto material = Material();
    if (!material || !Viewer() || !solarObject) return;
    auto l = SunInLocalSpace(Viewer().get(), Jd(), *transform());
    // With no Sun position the material keeps the shadow values of its last update.
    if (!l) return;
    if (!shadowTexture && !shadowLookedUp_) FindRingProfile();
    // The globe's mesh is the unit sphere under a body node scaled to the planet's radius, so
    // this node's space is already in planet radii, as are the template's ring radii.
    material->SetMatrix("shadowMatrix",
                        CalculateCircleShadowMatrix(maxRingRadius, Engine::Vector3(0, 0, 0), Engine::Vector3(0, 1, 0),
                                                    *l, Engine::Vector3(0, 0, 0), 1.0f));
    material->SetVector("shadowValues", ShadowValues());
    material->SetTexture("shadowTexture", shadowTexture);
    if (shadowTexture) material->EnableKeyword(kRingShadowKeyword);
    else material->DisableKeyword(kRingShadowKeyword);
}

} // namespace Morvane::Sky
