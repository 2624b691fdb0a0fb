#pragma once
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "sky/Data/SkyObjectType.h"
#include "sky/Objects/IObjects.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Template;
class Transform;
} // namespace Engine

namespace Morvane::Sky {
class IInfoState;
class ITimeData;
class IViewer;
class BaseSurface;
class SkyObject;
class SolarObject;
class SolarSceneObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {
namespace PlanetsPanel {
class SolarSpriteSceneObject;
}

class ISelection;
class SkyViewerScript;

// The solar-system layer on "/Sky/Solar": one body scene object per planet,
// moon, asteroid, dwarf planet and comet of the object set, made from
// bodyTemplate under the layer's node. Every frame it switches each body's node
// by visibility (planets stay on, other bodies only while the rig sees them);
// each body reads the rig through a viewer adapter and draws itself as a point
// or, large enough and with its maps at hand, as a globe;
// it rebuilds the bodies of a kind when the object set refreshes them, and
// re-selects a selected small body that was rebuilt. Main thread only.
class SolarScript : public Engine::Component {
public:
    // The sky's colour of bodies drawn as points.
    static constexpr const char* PointColorKey = "object";
    std::vector<Engine::Ref<Sky::SolarSceneObject>> sceneObjects;
    std::shared_ptr<const Engine::Template> bodyTemplate;
    std::shared_ptr<const Engine::Template> spriteTemplate;
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::Camera> hudCamera;
    Engine::Ref<SkyViewerScript> skyViewer;
    // The line template of the paths of a body's missions while its missions marker is open,
    // drawn under `trajectories` (the layer's own node when unset).
    std::shared_ptr<const Engine::Template> trajectory;
    Engine::Ref<Engine::Transform> trajectories;
    // The object set and the selection; taken from the registry on the first frame when unset.
    Sky::IObjects* objects = nullptr;
    ISelection* selection = nullptr;

    ~SolarScript() override;
    static void RegisterComponentType();

    // The body's main tag: its name with path separators turned into '_'.
    static std::string MainTag(const Sky::SolarObject& body);
    Sky::SolarSceneObject* CreateSolarSceneObject(const std::shared_ptr<Sky::SolarObject>& solarObject);
    Sky::SolarSceneObject* GetSolarSceneObject(std::int32_t id) const;
    // What the bodies read of the rig, its clock and the info view.
    const std::shared_ptr<Sky::IViewer>& Viewer() const { return viewer_; }
    std::shared_ptr<Sky::SolarObject> GetSolarObject(std::int32_t id) const;
    // What planetrail mode shows as sprites: whether an object is one of its bodies, and their
    // planet numbers in the mode's order. The planets panel installs them; empty, no sprites.
    struct PlanetrailHooks {
        std::function<bool(const Sky::SkyObject&)> Shows;
        std::function<std::vector<std::int32_t>()> Bodies;
    };
    static PlanetrailHooks& Planetrail();
    // Planetrail mode's sprites, made when the mode starts and dropped when it ends; empty outside it.
    std::vector<Engine::Ref<PlanetsPanel::SolarSpriteSceneObject>> spriteSceneObjects;
    // The sprite size of the object in planetrail mode, pixels; 0 without a sprite of the same kind and id.
    float SpriteSize(const Sky::SkyObject& object) const;
    void CreateSprites();
    void DestroySprites();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The two handlers of the object set's update event, in the order they run.
    void OnObjectsUpdated(Sky::SkyObjectType kind, const Sky::SkyObjectPtrs& changed);
    void UpdateSurface(Sky::SkyObjectType kind, const Sky::SkyObjectPtrs& changed);
    // The info card opened a section (none: no section; the close-up camera
    // passes it on): the close view's body turns to that section's surfaces
    // once it rests in the close view.
    void OnInfoModeChanged(const std::optional<std::string>& section);
    // A body's missions marker opened: its missions join the layer (those not yet in it) and,
    // unless the close view is still moving, show their paths in the selection colours.
    void OnMissionsSurfaceEnabled(Sky::BaseSurface* surface);
    // It closed: unless the body is itself a mission or has none, every mission leaves the
    // layer with its path, and the selection with it when it held one.
    void OnMissionsSurfaceDisabled(Sky::BaseSurface* surface);

private:
    void RemoveWhere(const std::function<bool(const Sky::SolarObject&)>& match);
    void BindBodyHooks();
    void UnbindBodyHooks();
    void Reselect(Sky::SkyObjectType kind, std::int32_t id);
    double Now() const;

    Sky::IObjects::ListenerId refreshListener_ = 0, replaceListener_ = 0;
    Engine::Ref<Engine::SceneObject> spritesRoot_;
    std::shared_ptr<Sky::IViewer> viewer_;
    std::shared_ptr<Sky::ITimeData> time_;
    std::shared_ptr<Sky::IInfoState> info_;
    // Which of the sky library's hooks this layer bound and must let go.
    bool ownsSpriteHook_ = false;
    bool ownsViewerHook_ = false, ownsQualityHook_ = false, ownsLightTimeHook_ = false, ownsColorHook_ = false,
         ownsFeatureHooks_ = false, ownsPathHooks_ = false, ownsMissionHooks_ = false;
};

} // namespace Morvane::Noctilo
