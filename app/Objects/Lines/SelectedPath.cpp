/*
 * Shows and hides one object's path through the registered trajectory manager. Both calls look the
 * manager up afresh and keep no state here, so the same object and viewer must be passed to Hide
 * as were passed to Show.
 */
#include "app/Objects/Lines/SelectedPath.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Styles.h"
#include "sky/Objects/Lines/ITrajectoryManager.h"
#include "sky/Objects/Lines/TrajectorySettings.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Noctilo {

namespace {

Sky::ITrajectoryManager* Manager() { return ServiceInitializer::Instance<Sky::ITrajectoryManager>(); }

Engine::Color StyleColor(const char* key, const Engine::Color& fallback) {
    // The lookup gets a copy to write into, so a failed lookup still returns the untouched
    // fallback.
    Engine::Color c = fallback;
    return Interface::Styles::Instance().ColorByKey(key, c) ? c : fallback;
}

} // namespace

void SelectedPath::Show(const Sky::IViewer* viewer, const std::shared_ptr<Sky::SkyObject>& object,
                        const std::shared_ptr<const Engine::Template>& lineTemplate, Engine::Transform* parent,
                        const std::string& mainTag, double jdUtc) {
    auto* manager = Manager();
    // Objects without a path source are normal input here and end the call quietly.
    if (!manager || !viewer || !object || !object->TrajectoryObject() || !lineTemplate) return;
    manager->ShowTrajectory(object->TrajectoryObject(), viewer, lineTemplate, parent, mainTag,
                            Sky::TrajectorySettings(PastTail), true, jdUtc,
                            StyleColor("lineSelectedColor", Engine::Color(1, 0.75f, 0.35f, 0.85f)),
                            StyleColor("dotSelectedColor", Engine::Color(1, 0.85f, 0.5f, 1)));
}

void SelectedPath::Hide(const Sky::IViewer* viewer, const std::shared_ptr<Sky::SkyObject>& object) {
    auto* manager = Manager();
    // The guards mirror those of Show, except that hiding needs no template.
    if (manager && viewer && object && object->TrajectoryObject())
        manager->HideTrajectory(object->TrajectoryObject(), viewer, true);
}

} // namespace Morvane::Noctilo
