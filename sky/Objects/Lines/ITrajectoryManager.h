#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Template;
class Transform;
} // namespace Engine

namespace Morvane::Sky {

class ITrajectoryObject;
class IViewer;
class Trajectory;
class TrajectorySettings;

// The scene's trajectories, at most one per camera and source: shown, hidden
// and coloured by the screens, updated once per frame by the sky core, asked
// for the path under a tap. Main thread only.
class ITrajectoryManager {
public:
    virtual ~ITrajectoryManager() = default;
    virtual void Update(bool fast, double jdUtc) = 0;
    virtual void ShowTrajectory(const std::shared_ptr<ITrajectoryObject>& iobj, const IViewer* viewer,
                                const std::shared_ptr<const Engine::Template>& lineTemplate, Engine::Transform* parent,
                                const std::string& name, const TrajectorySettings& settings, bool animated,
                                double jdUtc, const Engine::Color& lineColor, const Engine::Color& dotColor) = 0;
    virtual void HideTrajectory(const std::shared_ptr<ITrajectoryObject>& iobj, const IViewer* viewer,
                                bool animated) = 0;
    virtual void HideTrajectories(bool animated) = 0;
    virtual Trajectory* GetTrajectory(const std::shared_ptr<ITrajectoryObject>& iobj, const IViewer* viewer) const = 0;
    virtual std::vector<std::shared_ptr<ITrajectoryObject>> GetTrajectoryObjects(const IViewer* viewer) const = 0;
    // Screen pixels; found only strictly inside the radius.
    virtual bool HitTest(const Engine::Vector2& screenPosition, float pixelRadius, double& jdUtc,
                         Trajectory*& trajectory) = 0;
    virtual void RefreshColors(const Engine::Color& lineColor, const Engine::Color& dotColor,
                               const Engine::Color& lineSelectedColor, const Engine::Color& dotSelectedColor,
                               const ITrajectoryObject* selectedObject, const IViewer* selectedViewer) = 0;
};

} // namespace Morvane::Sky
