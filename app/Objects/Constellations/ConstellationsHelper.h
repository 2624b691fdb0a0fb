#pragma once
#include "platform/Core/Geometry/Color.h"

#include <functional>
#include <memory>
#include <vector>

namespace Morvane::Sky {
class Constellation;
class IConstellationView;
class INavigator;
class ITimeData;
class SkyObject;
class StarGraph;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

class ConstellationSceneObject;

// The constellation layer's decisions, free of its scene: which constellation
// lies nearest the view centre, and whether an artwork object or a figure is
// shown, fading or done. Main thread only.
class ConstellationsHelper {
public:
    using IsConstellationAvailable = std::function<bool(const Sky::Constellation&)>;

    // The constellation whose direction is nearest the view centre within the
    // view cone; none when none lies inside it.
    static std::shared_ptr<Sky::Constellation>
    FindNearestConstellation(const std::vector<std::shared_ptr<Sky::Constellation>>& constellations,
                             Sky::IConstellationView* viewer, const Sky::ITimeData* timeData,
                             Sky::INavigator* navigator, const IsConstellationAvailable& available);
    // True when the artwork object has faded out and can go.
    static bool UpdateImageBrightness(ConstellationSceneObject& object, const Sky::SkyObject* selected,
                                      const Sky::Constellation* nearest, bool isSelectedVisible, bool isInfoMode,
                                      Engine::Color colour);
    // True when the figure has faded out and can go.
    static bool UpdateGraphBrightness(Sky::StarGraph& graph, const Sky::SkyObject* selected,
                                      const Sky::Constellation* nearest, const Sky::Constellation* aimed,
                                      bool isSelectedVisible, bool isInfoMode);
};

} // namespace Morvane::Noctilo
