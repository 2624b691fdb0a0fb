#pragma once
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
}

namespace Morvane::Noctilo {

class StaticLine;

// The constellation boundaries drawn as open lines at 1024 units in the sky's
// frame, each boundary path an open line of one line mesh, shown while the
// constellation lines are switched on. The paths come from the shipped boundary list (J2000); long
// edges are divided so the lines follow their arcs of right ascension and
// declination. Main thread only.
class ConstellationBoundaryLines : public Engine::Component {
public:
    static constexpr float kRadius = 1024.0f;
    // Degrees of arc at most between two drawn points of an edge.
    static constexpr double kMaxStepDegrees = 1.0;

    std::shared_ptr<Engine::Material> material;
    float lineWidth = 1.0f;

    static void RegisterComponentType();
    void Start() override;
    void LateUpdate() override;
    // The drawn points of a path of (hours, degrees) points.
    static std::vector<Engine::Vector3> PathPoints(const std::vector<Engine::Vector2>& path);
    StaticLine* Line() const { return line_; }
    int PathCount() const { return pathCount_; }

private:
    StaticLine* line_ = nullptr;
    int pathCount_ = 0;
    bool shown_ = true;
};

} // namespace Morvane::Noctilo
