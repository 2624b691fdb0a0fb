/*
 * Keeps the drawn trajectories in two levels, a list of viewers and under each a list of pairs of
 * object and owned Trajectory, so one object can have a separate line in each camera.
 * ShowTrajectory adds entries on demand, and the hide calls leave them in the list. Update alone
 * erases an entry, once its trajectory reports itself destroyed. Raw Trajectory pointers handed
 * out here therefore stay owned by the manager and can go stale after an Update.
 */
#include "sky/Objects/Lines/TrajectoryManager.h"

#include "sky/Objects/Lines/ITrajectoryObject.h"
#include "sky/Objects/Lines/Trajectory.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>

namespace Morvane::Sky {

TrajectoryManager::TrajectoryManager() = default;
TrajectoryManager::~TrajectoryManager() = default;

// The null test comes first, so the period is never asked of a null object. Only a period of
// exactly 0 is refused.
bool TrajectoryManager::BadObject(const std::shared_ptr<ITrajectoryObject>& iobj, double jdUtc) {
    return !iobj || iobj->TrajectoryPeriod(jdUtc) == 0;
}

TrajectoryManager::ViewerEntry* TrajectoryManager::Find(const IViewer* viewer) {
    for (auto& e : trajectories_)
        if (e.viewer == viewer) return &e;
    return nullptr;
}

// The non-const overload only reads the list, so casting const away to share its loop changes
// nothing, and the result is const again.
const TrajectoryManager::ViewerEntry* TrajectoryManager::Find(const IViewer* viewer) const {
    return const_cast<TrajectoryManager*>(this)->Find(viewer);
}

// Matches by object address; two distinct objects with equal contents count as different.
Trajectory* TrajectoryManager::Find(const ViewerEntry& entry, const ITrajectoryObject* iobj) {
    for (const auto& [obj, trajectory] : entry.trajectories)
        if (obj.get() == iobj) return trajectory.get();
    return nullptr;
}

void TrajectoryManager::ShowTrajectory(const std::shared_ptr<ITrajectoryObject>& iobj, const IViewer* viewer,
                                       const std::shared_ptr<const Engine::Template>& lineTemplate,
                                       Engine::Transform* parent, const std::string& name,
                                       const TrajectorySettings& settings, bool animated, double jdUtc,
                                       const Engine::Color& lineColor, const Engine::Color& dotColor) {
    if (BadObject(iobj, jdUtc)) return;
    auto* entry = Find(viewer);
    // The pointer is taken from the element just added, after any growth of the list.
    if (!entry) entry = &trajectories_.emplace_back(ViewerEntry{viewer, {}});
    Trajectory* trajectory = Find(*entry, iobj.get());
    if (!trajectory) {
        std::string nodeName = "Trajectory " + name;
        // Two cameras never share a line node name.
        const auto k = std::count_if(trajectories_.begin(), trajectories_.end(),
                                     [&](const ViewerEntry& e) { return Find(e, iobj.get()) != nullptr; });
        if (k > 0) nodeName += " " + std::to_string(k);
        // Name, settings, template and parent transform matter only here. A later call for the
        // same pair reuses the existing line and ignores them, while date and colors are applied
        // each time.
        auto made = std::make_unique<Trajectory>(nodeName, settings, lineTemplate, parent, true);
        trajectory = made.get();
        entry->trajectories.emplace_back(iobj, std::move(made));
    }
    trajectory->ShowTrajectory(iobj, viewer, jdUtc, animated);
    trajectory->SetColors(lineColor, dotColor);
}

void TrajectoryManager::HideTrajectory(const std::shared_ptr<ITrajectoryObject>& iobj, const IViewer* viewer,
                                       bool animated) {
    if (auto* entry = Find(viewer))
        if (auto* trajectory = Find(*entry, iobj.get())) trajectory->HideAndDestroy(animated);
}

void TrajectoryManager::HideTrajectories(bool animated) {
    for (auto& e : trajectories_)
        for (auto& [obj, trajectory] : e.trajectories) trajectory->HideAndDestroy(animated);
}

Trajectory* TrajectoryManager::GetTrajectory(const std::shared_ptr<ITrajectoryObject>& iobj,
                                             const IViewer* viewer) const {
    if (!iobj || !viewer) return nullptr;
    const auto* entry = Find(viewer);
    return entry ? Find(*entry, iobj.get()) : nullptr;
}

// Lists objects in the order they were added, including those whose line is hidden but not yet
// erased. An unknown viewer gives an empty list.
std::vector<std::shared_ptr<ITrajectoryObject>> TrajectoryManager::GetTrajectoryObjects(const IViewer* viewer) const {
    std::vector<std::shared_ptr<ITrajectoryObject>> result;
    if (const auto* entry = Find(viewer))
        for (const auto& [obj, trajectory] : entry->trajectories) result.push_back(obj);
    return result;
}

void TrajectoryManager::Update(bool fast, double jdUtc) {
    Trajectory* priority = nullptr;
    if (!fast) {
        // The first trajectory is taken whatever its value, so 0 is no lower limit. On a tie the
        // earlier one stays: values 2, 5, 5 pick the second. A fast pass leaves the pointer null,
        // so no trajectory gets priority.
        double best = 0;
        for (auto& e : trajectories_)
            for (auto& [obj, trajectory] : e.trajectories) {
                const double value = trajectory->PriorityValue();
                if (!priority || value > best) {
                    priority = trajectory.get();
                    best = value;
                }
            }
    }
    for (auto& e : trajectories_) {
        // A fade's end may destroy a trajectory while this pass walks the list, never remove it.
        for (auto& [obj, trajectory] : e.trajectories) {
            trajectory->Update(trajectory.get() == priority, jdUtc);
            if (trajectory->IsDistroyed()) toRemove_.push_back(obj);
        }
        for (const auto& gone : toRemove_)
            std::erase_if(e.trajectories, [&](const Entry& entry) { return entry.first == gone; });
        // Must be emptied per viewer: an object gone from one camera would otherwise also be
        // erased from the next, where its line may still be live.
        toRemove_.clear();
    }
}

bool TrajectoryManager::HitTest(const Engine::Vector2& screenPosition, float pixelRadius, double& jdUtc,
                                Trajectory*& trajectory) {
    Trajectory* hit = nullptr;
    double hitJd = 0, hitDistance = 0;
    for (auto& e : trajectories_)
        for (auto& [obj, t] : e.trajectories) {
            double d = 0, pixels = 0;
            if (!t->HitTest(screenPosition.x, screenPosition.y, d, pixels)) continue;
            if (!hit || pixels < hitDistance) {
                hit = t.get();
                hitJd = d;
                hitDistance = pixels;
            }
        }
    // The radius is applied to the nearest hit over all viewers, and strictly. With distances 12,
    // 4 and 7 a radius of 5 picks the 4, while a radius of 4 is a miss. A miss overwrites both
    // outputs with 0 and null.
    if (hit && hitDistance < pixelRadius) {
        jdUtc = hitJd;
        trajectory = hit;
        return true;
    }
    jdUtc = 0;
    trajectory = nullptr;
    return false;
}

void TrajectoryManager::RefreshColors(const Engine::Color& lineColor, const Engine::Color& dotColor,
                                      const Engine::Color& lineSelectedColor, const Engine::Color& dotSelectedColor,
                                      const ITrajectoryObject* selectedObject, const IViewer* selectedViewer) {
    for (auto& e : trajectories_)
        for (auto& [obj, trajectory] : e.trajectories) {
            // Both must match, so the selected object keeps the plain colors in other cameras.
            const bool selected = obj.get() == selectedObject && e.viewer == selectedViewer;
            trajectory->SetColors(selected ? lineSelectedColor : lineColor, selected ? dotSelectedColor : dotColor);
        }
}

void TrajectoryManager::SetColors(const std::shared_ptr<ITrajectoryObject>& iobj, const IViewer* viewer,
                                  const Engine::Color& lineColor, const Engine::Color& dotColor) {
    if (auto* trajectory = GetTrajectory(iobj, viewer)) trajectory->SetColors(lineColor, dotColor);
}

void TrajectoryManager::SetParent(const std::shared_ptr<ITrajectoryObject>& iobj,
                                  const std::shared_ptr<SolarObject>& obj, double jdUtc, bool animated) {
    if (!iobj) return;
    for (auto& e : trajectories_) {
        Trajectory* trajectory = Find(e, iobj.get());
        if (!trajectory) continue;
        // Without animation the parent changes at once and the line is left to Update, which
        // rebuilds it for the new parent.
        if (!animated) {
            iobj->TrajectoryParent(obj);
            continue;
        }
        const IViewer* viewer = e.viewer;
        // The old path fades out under its old parent; the switch and the new showing wait for the
        // end of the fade. The callback may run long after this call returns, so it holds its own
        // shared pointers to both objects and a copy of the viewer pointer. It shows the path for
        // the date given here, not the date at which the fade ends.
        trajectory->Hide(true, [trajectory, iobj, obj, viewer, jdUtc] {
            iobj->TrajectoryParent(obj);
            trajectory->ShowTrajectory(iobj, viewer, jdUtc, true);
        });
    }
}

} // namespace Morvane::Sky
