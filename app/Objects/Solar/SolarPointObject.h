#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine

namespace Morvane::Sky {
class SolarObject;
}

namespace Morvane::Noctilo {

class SkyViewerScript;

// Stands in for the body scene object until the bodies land: it places its node
// where the body stands in the scene and draws, on the child node "Point", a
// screen-facing disc whose diameter is the camera's pixel size of the body, in
// the style colour "object". The disc is drawn by the star camera at the body's
// direction, so it needs no scene origin near the body. Main thread only.
class SolarPointObject : public Engine::Component {
public:
    static constexpr const char* ColorKey = "object";
    // The disc's material; the component draws with its own copy.
    std::shared_ptr<Engine::Material> material;

    static void RegisterComponentType();

    // The object to draw and the rig that measures it; the node takes the main tag as its name.
    void Create(std::shared_ptr<Sky::SolarObject> solarObject, SkyViewerScript* viewer, const std::string& mainTag);
    const std::shared_ptr<Sky::SolarObject>& SkyObject() const { return solarObject_; }
    // Diameter in pixels drawn in the last frame.
    float DrawnPixelSize() const { return pixelSize_; }

    void Awake() override;
    void OnEnable() override { Place(); }
    void Update() override { Place(); }

private:
    void Place();

    std::shared_ptr<Sky::SolarObject> solarObject_;
    Engine::Ref<SkyViewerScript> viewer_;
    Engine::Ref<Engine::MeshRenderer> renderer_;
    std::shared_ptr<Engine::Material> own_;
    float pixelSize_ = 0;
};

} // namespace Morvane::Noctilo
