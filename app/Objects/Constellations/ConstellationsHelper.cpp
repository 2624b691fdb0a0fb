/*
 * Picks the constellation closest to the view centre and decides for one artwork or figure whether
 * it is shown, kept for its fade or given up. Both brightness updates share one test for full
 * strength, hand the resulting target to the object, switch its scene node on or off and return
 * true when the caller may destroy it. Nothing is remembered between calls here; the layer's
 * switches and magnitude are read from States.
 */
#include "app/Objects/Constellations/ConstellationsHelper.h"

#include "app/Objects/Constellations/ConstellationSceneObject.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/CrashReportHelper.h"
#include "platform/Scene/SceneObject.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Constellations/IConstellationView.h"
#include "sky/Objects/Constellations/StarGraph.h"
#include "sky/Objects/INavigator.h"

namespace Morvane::Noctilo {

namespace {

// A null on either side is no match, so an absent selection never equals an absent nearest.
bool Same(const Sky::SkyObject* a, const Sky::SkyObject* b) { return a && b && Sky::SkyObject::AreObjectsEqual(a, b); }

// Shown at full strength: the selected one, or the nearest while the selected
// one is out of sight and the layer's switch is on.
bool Strong(const Sky::Constellation* c, const Sky::SkyObject* selected, const Sky::Constellation* nearest,
            bool isSelectedVisible, bool switchOn) {
    return Same(c, selected) || (Same(c, nearest) && !isSelectedVisible && switchOn);
}

} // namespace

std::shared_ptr<Sky::Constellation>
ConstellationsHelper::FindNearestConstellation(const std::vector<std::shared_ptr<Sky::Constellation>>& constellations,
                                               Sky::IConstellationView* viewer, const Sky::ITimeData* timeData,
                                               Sky::INavigator* navigator, const IsConstellationAvailable& available) {
    if (!viewer) {
        Metrics::CrashReportHelper::Log("ConstellationScript.GetNearestConstellation.Viewer_is_null");
        return nullptr;
    }
    const MathLib::Vector3D centre = viewer->Forward().normalized();
    // The search compares cosines, so larger means nearer, and starting at the cone's own cosine
    // rejects whatever lies outside it. With 0.707 for a 90-degree field, a direction 50 degrees
    // off gives 0.643 and is refused, while one 30 degrees off gives 0.866 and raises the bar for
    // the rest.
    double best = viewer->UniversalCos();
    std::shared_ptr<Sky::Constellation> answer;
    const double jd = timeData ? timeData->Jd() : 0.0;
    for (const auto& c : constellations) {
        if (!c || (available && !available(*c))) continue;
        const MathLib::Vector3D direction = navigator ? c->GetDirection(*viewer, jd, *navigator) : c->Direction;
        // Only the centre is normalised here, so the comparison relies on directions of unit
        // length.
        const MathLib::Vector3D single(static_cast<Engine::Vector3>(direction));
        const double d = MathLib::Vector3D::Dot(centre, single);
        // The comparison is strict: of two equally near constellations the earlier in the list
        // wins.
        if (d > best) answer = c, best = d;
    }
    return answer;
}

bool ConstellationsHelper::UpdateImageBrightness(ConstellationSceneObject& object, const Sky::SkyObject* selected,
                                                 const Sky::Constellation* nearest, bool isSelectedVisible,
                                                 bool isInfoMode, Engine::Color colour) {
    const Sky::Constellation* c = object.SkyObject().get();
    bool stays;
    if (Strong(c, selected, nearest, isSelectedVisible, States::isConstellationImageVisible)) {
        // In info mode a nearest constellation that is not the selected one is told to fade, yet
        // its object stays for as long as it counts as strong.
        object.UpdateParameters(!(isInfoMode && !Same(c, selected)), colour);
        stays = true;
    } else {
        object.UpdateParameters(false, colour);
        // An object that is no longer strong lives until its constellation's brightness reaches
        // zero; one without a constellation goes at once.
        stays = c && c->brightness() > 0;
    }
    object.sceneObject()->SetActive(stays);
    if (!stays) object.ImageLodLoading(false);
    return !stays;
}

bool ConstellationsHelper::UpdateGraphBrightness(Sky::StarGraph& graph, const Sky::SkyObject* selected,
                                                 const Sky::Constellation* nearest, const Sky::Constellation* aimed,
                                                 bool isSelectedVisible, bool isInfoMode) {
    const Sky::Constellation* c = graph.Constellation().get();
    const bool strong = Strong(c, selected, nearest, isSelectedVisible, States::isConstellationLinesVisible);
    const bool isAimed = Same(c, aimed);
    const bool target = strong || isAimed;
    // Info mode leaves only the selected figure as a target, even if another is aimed at. Outside
    // it an aimed figure gets magnitude 1 instead of the layer's.
    graph.UpdateParameters(isInfoMode ? Same(c, selected) : target, States::isConstellationImageVisible,
                           !isAimed || strong, isAimed ? 1.0f : States::magnitude, false);
    // Being aimed at does not keep a figure by itself: its alpha, read after the update above,
    // must be over zero.
    const bool stays = strong || graph.Alpha() > 0;
    graph.sceneObject()->SetActive(stays);
    return !stays;
}

} // namespace Morvane::Noctilo
