#include "app/Objects/Selection/SelectionTrajectories.h"

#include "app/Objects/Selection/SelectionScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Styles.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Lines/ITrajectoryManager.h"
#include "sky/Objects/Lines/TrajectorySettings.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Noctilo {

namespace {

Sky::ITrajectoryManager* Manager() { return ServiceInitializer::Instance<Sky::ITrajectoryManager>(); }

Engine::Color StyleColor(const char* key, const Engine::Color& fallback) {
    Engine::Color c = fallback;
    return Interface::Styles::Instance().ColorByKey(key, c) ? c : fallback;
}

} // namespace

void SelectionTrajectories::Bind(SelectionScript& selection, std::function<const Sky::IViewer*()> viewer,
                                 std::shared_ptr<const Engine::Template> lineTemplate, Engine::Transform* parent) {
    if (!selection.HideTrajectory) {
        selection.HideTrajectory = [viewer](const std::shared_ptr<Sky::SkyObject>& object) {
            auto* manager = Manager();
            if (manager && viewer() && object && object->TrajectoryObject())
                manager->HideTrajectory(object->TrajectoryObject(), viewer(), true);
        };
    }
    if (!selection.HasTrajectory) {
        selection.HasTrajectory = [viewer](const std::shared_ptr<Sky::SkyObject>& object) {
            auto* manager = Manager();
            return manager && viewer() && object && object->TrajectoryObject() &&
                   manager->GetTrajectory(object->TrajectoryObject(), viewer()) != nullptr;
        };
    }
    if (!selection.ShowTrajectory) {
        // The parent may go with the scene before the selection does.
        Engine::Ref<Engine::Transform> under(parent);
        selection.ShowTrajectory = [viewer, lineTemplate, under](const std::shared_ptr<Sky::SkyObject>& object,
                                                                 const std::string& mainTag, double jdUtc) {
            auto* manager = Manager();
            if (!manager || !viewer() || !object || !object->TrajectoryObject() || !lineTemplate) return;
            manager->ShowTrajectory(object->TrajectoryObject(), viewer(), lineTemplate, under.get(), mainTag,
                                    Sky::TrajectorySettings(PastTail), true, jdUtc,
                                    StyleColor("lineSelectedColor", Engine::Color(1, 0.75f, 0.35f, 0.85f)),
                                    StyleColor("dotSelectedColor", Engine::Color(1, 0.85f, 0.5f, 1)));
        };
    }
}

} // namespace Morvane::Noctilo
