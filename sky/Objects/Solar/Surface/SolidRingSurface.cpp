#include "sky/Objects/Solar/Surface/SolidRingSurface.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture.h"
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
    const Engine::Quaternion q = SafeLookRotation(lightSourcePosition - occluderPosition);
    const Engine::Vector3 v = Engine::Quaternion::Inverse(q) * occluderUp;
    const Engine::Quaternion z =
        Engine::Quaternion::AngleAxis(-std::atan2(v.x, v.y) * 57.29578f, Engine::Vector3(0, 0, 1));
    const float u = uniformScale;
    const Engine::Matrix4x4 t = Engine::Matrix4x4::Translate(receiverPosition);
    const Engine::Matrix4x4 r = Engine::Matrix4x4::Rotate(q * z);
    const Engine::Matrix4x4 s =
        Engine::Matrix4x4::Scale(Engine::Vector3(occluderRadius * u, -v.z * occluderRadius * u, u));
    return (t * r * s).inverse();
}

Engine::Vector4 SolidRingSurface::ShadowValues() const {
    const float k = minRingRadius / maxRingRadius;
    return Engine::Vector4(k, Reciprocal(1.0f - k), maxRingRadius + 1.0f, 0.0f);
}

void SolidRingSurface::UpdateMaterial() {
    SolidSurface::UpdateMaterial();
    auto material = Material();
    if (!material || !Viewer() || !solarObject) return;
    auto l = SunInLocalSpace(Viewer().get(), Jd(), *transform());
    if (!l) return;
    const double radius = Viewer()->SurfaceRadius(*solarObject, Jd());
    material->SetMatrix("shadowMatrix",
                        CalculateCircleShadowMatrix(maxRingRadius, Engine::Vector3(0, 0, 0), Engine::Vector3(0, 1, 0),
                                                    *l, Engine::Vector3(0, 0, 0), radius > 0 ? 1.0f / radius : 0.0f));
    material->SetVector("shadowValues", ShadowValues());
    material->SetTexture("shadowTexture", shadowTexture);
}

} // namespace Morvane::Sky
