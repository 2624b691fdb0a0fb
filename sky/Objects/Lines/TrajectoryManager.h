#pragma once
#include "sky/Objects/Lines/ITrajectoryManager.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Morvane::Sky {

class SolarObject;

// Owns every trajectory of the sky scene, per camera and source, in the
// order the cameras and sources were first shown. Only the path whose view
// scale drifted most may resample for zoom in a frame, and none in fast
// mode. A destroyed trajectory leaves its camera's list in the next update.
// Main thread only.
class TrajectoryManager : public ITrajectoryManager {
public:
    TrajectoryManager();
    ~TrajectoryManager() override;

    void Update(bool fast, double jdUtc) override;
    void ShowTrajectory(const std::shared_ptr<ITrajectoryObject>& iobj, const IViewer* viewer,
                        const std::shared_ptr<const Engine::Template>& lineTemplate, Engine::Transform* parent,
                        const std::string& name, const TrajectorySettings& settings, bool animated, double jdUtc,
                        const Engine::Color& lineColor, const Engine::Color& dotColor) override;
    void HideTrajectory(const std::shared_ptr<ITrajectoryObject>& iobj, const IViewer* viewer, bool animated) override;
    void HideTrajectories(bool animated) override;
    Trajectory* GetTrajectory(const std::shared_ptr<ITrajectoryObject>& iobj, const IViewer* viewer) const override;
    std::vector<std::shared_ptr<ITrajectoryObject>> GetTrajectoryObjects(const IViewer* viewer) const override;
    bool HitTest(const Engine::Vector2& screenPosition, float pixelRadius, double& jdUtc,
                 Trajectory*& trajectory) override;
    void RefreshColors(const Engine::Color& lineColor, const Engine::Color& dotColor,
                       const Engine::Color& lineSelectedColor, const Engine::Color& dotSelectedColor,
                       const ITrajectoryObject* selectedObject, const IViewer* selectedViewer) override;
    void SetColors(const std::shared_ptr<ITrajectoryObject>& iobj, const IViewer* viewer,
                   const Engine::Color& lineColor, const Engine::Color& dotColor);
    void SetParent(const std::shared_ptr<ITrajectoryObject>& iobj, const std::shared_ptr<SolarObject>& obj,
                   double jdUtc, bool animated);
    static bool BadObject(const std::shared_ptr<ITrajectoryObject>& iobj, double jdUtc);

private:
    // Insertion-ordered, as the update and the hit test walk them in that order.
    using Entry = std::pair<std::shared_ptr<ITrajectoryObject>, std::unique_ptr<Trajectory>>;
    struct ViewerEntry {
        const IViewer* viewer;
        std::vector<Entry> trajectories;
    };
    ViewerEntry* Find(const IViewer* viewer);
    const ViewerEntry* Find(const IViewer* viewer) const;
    static Trajectory* Find(const ViewerEntry& entry, const ITrajectoryObject* iobj);

    std::vector<std::shared_ptr<ITrajectoryObject>> toRemove_;
    std::vector<ViewerEntry> trajectories_;
};

} // namespace Morvane::Sky
