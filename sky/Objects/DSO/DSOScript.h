#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/DSO/IDSOInfoProvider.h"

namespace Morvane::Sky {

class DeepSpaceObject;
class DeepSpaceSceneObject;
class IDeepSkyContext;

// The deep-sky layer on "Sky/DeepSpaceObjects": every frame it decides which
// deep-sky objects deserve a scene object of their own (busy ones always,
// others only outside info mode when on screen and larger than their
// threshold), builds each from the template of its model kind, and fades out
// and destroys the ones no longer wanted. Most objects cost one cone test.
// Main thread only.
class DSOScript : public Engine::Component {
public:
    // Set by the sky scene: the deep-sky objects in the object set's order, and the scene.
    std::vector<std::shared_ptr<DeepSpaceObject>> Objects;
    std::shared_ptr<IDeepSkyContext> Context;

    DSOScript();
    static void RegisterComponentType();
    void Update() override;

    static const std::string& TemplateFor(InfoType kind);
    // The kind the catalogue gives the object; NoModel without a record.
    InfoType ModelKind(const DeepSpaceObject& dso);
    bool IsWanted(DeepSpaceObject& dso);
    DeepSpaceSceneObject* CreateDSOSceneObject(const std::shared_ptr<DeepSpaceObject>& dso,
                                               const std::string& templatePath);
    DeepSpaceSceneObject* SceneObjectOf(std::int32_t id) const;
    std::size_t SceneObjectCount() const { return sceneObjects_.size(); }

private:
    std::unordered_map<std::int32_t, Engine::Ref<DeepSpaceSceneObject>> sceneObjects_;
    bool reportedBadKind_ = false;
};

} // namespace Morvane::Sky
