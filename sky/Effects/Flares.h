#pragma once
#include "math/AnimatedFloat.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Scene/Component.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class Material;
class Mesh;
class SphereCollider;
class Texture;
} // namespace Engine

namespace Morvane::Sky {

// One sprite of the flare chain: its rectangle in the flare texture (pixels),
// its place along the line from the Sun through the screen centre (1 at the
// Sun, 0 at the centre, negative beyond), its size and colour.
struct FlareItem {
    Engine::Rect sprite;
    float position = 0;
    float size = 0;
    Engine::Color color = Engine::Color(1, 1, 1, 1);
};

// The Sun's lens-flare chain: per camera, its opacity and size follow the
// camera's distance from the Sun by a table, and it fades out within a quarter
// second while something stands between the camera and the Sun's near
// surface. The Sun's own collider and anything behind the Sun never hide it.
// Main thread only.
class Flares : public Engine::Component {
public:
    struct VisibilityInfo {
        float param = 0; // camera distance from the Sun, scene units
        float opacity = 0;
        float size = 0;
    };
    struct RenderInfo {
        BaseBody::WillRenderInfo info;
        float lastAngle = 0; // radians
        MathLib::AnimatedFloat visibilityAnim;
    };
    // What the flare shader gets for one camera.
    struct Values {
        Engine::Vector4 sunPosition;
        float cameraAspect = 1, angle = 0, size = 0.15f, opacity = 0;
    };
    static constexpr float kFadeTime = 0.25f; // seconds

    static constexpr const char* kTexture = "Textures/Flares";

    std::vector<FlareItem> items;
    // The texture all sprites come from; the generated flare sprites when empty.
    std::shared_ptr<Engine::Texture> texture;
    BaseBody* baseBody = nullptr;
    std::shared_ptr<Engine::Material> material;
    bool immediateFlares = false;

    static const std::vector<VisibilityInfo>& DefaultVisibility();
    virtual const std::vector<VisibilityInfo>& VisibilityInfoArray() const { return DefaultVisibility(); }
    virtual float GetParam(const Engine::Vector3& cameraPosition, const Engine::Vector3& sunPosition) const;
    static std::pair<float, float> GetOpacityAndSizeByParam(const std::vector<VisibilityInfo>& table, float param);
    // Whether the way from the camera to the Sun's near surface is free of colliders.
    static bool LineOfSightClear(const Engine::Vector3& camera, const Engine::Vector3& sun, float sunRadius,
                                 const Engine::SphereCollider* sunCollider);

    // One quad per item, in item order, never culled; none without items.
    static std::shared_ptr<Engine::Mesh> BuildMesh(const std::vector<FlareItem>& items, float textureWidth,
                                                   float textureHeight);
    void RegenerateMeshes();
    void OnMainSurfaceWillRender(const BaseBody::WillRenderInfo& info);
    // One camera about to draw the Sun: its position, the Sun's viewport point and whether the Sun is hidden.
    Values Prepare(int32_t cameraId, const Engine::Vector3& cameraPosition, const Engine::Vector3& sunPosition,
                   const Engine::Vector3& viewport, float aspect, bool blocked);
    const RenderInfo* Info(int32_t cameraId) const;
    // Whether the Sun's whole disc stands under the observer's horizon, where the ground covers it.
    bool UnderTheGround() const;

    void Start() override;
    void Update() override;
    void OnWillRenderObject() override;
    void OnDestroy() override;
    static void RegisterComponentType();

private:
    std::map<int32_t, RenderInfo> cameras_;
    std::vector<int32_t> renderInfoList_;
    int subscription_ = 0;
};

} // namespace Morvane::Sky
