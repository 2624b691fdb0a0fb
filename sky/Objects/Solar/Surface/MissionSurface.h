#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/Core/Geometry/Vector2.h"
#include "sky/Objects/Solar/Surface/TemplateSurface.h"

namespace Morvane::Sky {

class IMissionsProvider;

// A spacecraft or lander drawn by its model template: over its parent's night
// side it is shaded darker than over the day side. Main thread only.
class MissionSurface : public TemplateSurface {
public:
    static void RegisterComponentType();
    // The missions service, when the app has one.
    static inline std::function<IMissionsProvider*()> MissionsService;

    // The model a body loads: a satellite's record model or "Default"; for
    // other bodies the mission's model tag, else the surface's main tag.
    static std::string ModelFor(bool isSatellite, const std::optional<std::string>& recordModel,
                                const std::string& missionModelTag, const std::string& mainTag);
    // The shadow pair for the light direction's dot with the outward normal over the parent.
    static Engine::Vector2 ShadowMix(float lightDotNormal, Engine::Vector2 dark, Engine::Vector2 light);

    void ConfigureLoader() override;
    void UpdateMaterial() override;
    void UpdateTransformation() override;

    Engine::Vector2 shadowIntensityOnDarkSide{0.5f, 0.5f};
    Engine::Vector2 shadowIntensityOnLightSide{0.2f, 0.8f};
    // A satellite's catalogue model, once read; none for other bodies.
    std::optional<std::string> satelliteModel;
};

// The marker of a body's missions mode: opening it asks the sky core to add
// the body's missions, closing it to remove them. Loads nothing.
class MissionsSurface : public BaseSurface {
public:
    static void RegisterComponentType();
    void OnEnableSurface() override;
    void OnDisableSurface() override;
    void UpdateTransformation() override {}
    bool IsReady() const override { return true; }
    void IsReady(bool) override {}
};

} // namespace Morvane::Sky
