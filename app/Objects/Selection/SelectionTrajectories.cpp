/*
 * Fills the three trajectory hooks of a SelectionScript with lambdas that ask `viewer` again at
 * each call, so the camera in use is the one of that moment and not the one of binding.
 */
#include "app/Objects/Selection/SelectionTrajectories.h"

#include "app/Objects/Lines/SelectedPath.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Lines/ITrajectoryManager.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Noctilo {

void SelectionTrajectories::Bind(SelectionScript& selection, std::function<const Sky::IViewer*()> viewer,
                                 std::shared_ptr<const Engine::Template> lineTemplate, Engine::Transform* parent) {
    // Each hook is tested by itself, so a caller can preset one and still get the other two. A
    // second Bind finds them set and leaves the first viewer, template and parent in force.
    if (!selection.HideTrajectory) {
        selection.HideTrajectory = [viewer](const std::shared_ptr<Sky::SkyObject>& object) {
            SelectedPath::Hide(viewer(), object);
        };
    }
    if (!selection.HasTrajectory) {
        selection.HasTrajectory = [viewer](const std::shared_ptr<Sky::SkyObject>& object) {
            // Looked up at each call, so a manager registered after Bind is still found. With no
            // manager, camera, object or trajectory object the answer is false.
            auto* manager = ServiceInitializer::Instance<Sky::ITrajectoryManager>();
            return manager && viewer() && object && object->TrajectoryObject() &&
                   manager->GetTrajectory(object->TrajectoryObject(), viewer()) != nullptr;
        };
    }
    if (!selection.ShowTrajectory) {
        // The parent may go with the scene before the selection does.
        Engine::Ref<Engine::Transform> under(parent);
        selection.ShowTrajectory = [viewer, lineTemplate, under](const std::shared_ptr<Sky::SkyObject>& object,
                                                                 const std::string& mainTag, double jdUtc) {
            SelectedPath::Show(viewer(), object, lineTemplate, under.get(), mainTag, jdUtc);
        };
    }
}

} // namespace Morvane::Noctilo
