#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "math/Graph.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"

namespace Engine {
class Mesh;
class MeshRenderer;
class SceneObject;
} // namespace Engine

namespace Morvane::Sky {

class Constellation;
class IConstellationInfoState;
class IConstellationView;
class ITimeData;
class Star;

// One constellation's figure: its stars pushed out to fake depths that follow
// their real distances, the lines between them and a cloud of faint fake stars
// round it, as three static meshes on the children "Vertices", "Lines" and
// "FakeStars". The stars light up in steps walking out from the star nearest
// the constellation's centre; the walk, widths and fades are animated in the
// shaders from times written into the vertices, so per frame only the node's
// placement and material values change. Positions are scene units in the
// figure's astronomical frame; times are seconds. Main thread only.
class StarGraph : public Engine::Component {
public:
    using StarPtr = std::shared_ptr<Star>;
    using StarGraphData = MathLib::Graph<StarPtr>;
    using StarPairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

    Engine::SceneObject* Vertices = nullptr;
    Engine::MeshRenderer* verticesRenderer = nullptr;
    Engine::SceneObject* Lines = nullptr;
    Engine::MeshRenderer* linesRenderer = nullptr;
    Engine::SceneObject* FakeStars = nullptr;
    Engine::MeshRenderer* fakeStarsRenderer = nullptr;

    double constellationRadius = 0;
    MathLib::Vector3D constellationCenter;
    MathLib::Vector3D rotationCenter;
    std::unique_ptr<StarGraphData> graph;
    std::unordered_map<const Star*, Engine::Vector3> starPos;
    std::unordered_map<const Star*, std::int32_t> starOrder;
    std::unordered_set<std::int32_t> starIds;
    double minParsecDistance = std::numeric_limits<double>::infinity();
    double maxParsecDistance = 0;
    double medianParsecDistance = 0;
    // Negated visual magnitudes: maxMagnitude belongs to the brightest star.
    double minMagnitude = std::numeric_limits<double>::infinity();
    double maxMagnitude = -std::numeric_limits<double>::infinity();
    double distanceCoef1 = 0, distanceCoef2 = 0;
    float AnimationTime = 1.5f;
    float StepTime = 0.15f;
    float visibilityAnimationTime = 0, selectionAnimationTime = 0;
    float stepTime = 0;
    std::int32_t Depth = 0;
    std::int32_t soundTrack = 0;
    // Bound by the creator before Set.
    std::function<StarPtr(std::int32_t)> GetStar;
    static constexpr std::array<Engine::Vector2, 4> uvTemplate = {Engine::Vector2(0, 0), Engine::Vector2(0, 1),
                                                                  Engine::Vector2(1, 0), Engine::Vector2(1, 1)};
    float alpha = 0, linesAlpha = 0, delay = 0, magCoef = 1;
    float starBaseScale = 5, starSelectedScale = 20, starInfoScale = 24;
    double starVariance = 0.5;
    float lineBaseWidth = 1.5f, lineSelectedWidth = 3, lineBaseAlpha = 0.4f, lineInfoAlpha = 0.2f, lineOffset = 4,
          lineFade = 40;
    std::int32_t fakeStarNumber = 100;
    float fakeStarScale = 24, fakeStarDegree = 4;
    // Star-camera units per scene unit: the figure is drawn through the star
    // camera, whose depth range ends at 2, so its node carries this scale.
    static constexpr float kSceneToStarCamera = 1.0f / 1024.0f;

    static void RegisterComponentType();

    virtual void Set(std::shared_ptr<Sky::Constellation> constellation, const ITimeData* timeData,
                     IConstellationView* viewer, IConstellationInfoState* infoState);
    // None for no pairs. A pair naming a star the set lacks is left out (logged
    // once for the figure), so the rest of the figure still draws.
    virtual std::unique_ptr<StarGraphData> CreateGraph(const StarPairs* pairs);
    virtual void FindChilds();
    virtual void SetMeshes();
    virtual std::shared_ptr<Engine::Mesh> CreateVerticesMesh();
    virtual std::shared_ptr<Engine::Mesh> CreateLinesMesh();
    virtual std::shared_ptr<Engine::Mesh> CreateFakeStarsMesh();
    void Update() override;
    virtual double FunCameraDistance(const MathLib::Vector3D& ray) const;

    // Scene units of a star at a distance in parsecs.
    double FakeDistance(double parsecs) const;
    void UpdateParameters(bool targetVisible, bool imageVisible, bool linesVisible, float magnitude, bool force);
    float Alpha() const { return alpha; }
    // The vertex list, in walk order once Set ran; none before a graph exists.
    const std::vector<StarPtr>* GetStars() const { return graph ? &graph->vertices : nullptr; }
    // Defined for the figure's own stars only.
    MathLib::Vector3D GetStarPos(const Star& star) const;
    bool Contains(const Star& star) const;
    // The walk's step count (1 without a walk).
    std::int32_t StepCount() const { return starOrder.empty() ? 1 : Depth + 1; }
    // A star's size factor by brightness, 1 - variance .. 1 + variance.
    float SizeFactor(const Star& star) const;

    const std::shared_ptr<Sky::Constellation>& Constellation() const { return constellation_; }
    void Constellation(std::shared_ptr<Sky::Constellation> value) { constellation_ = std::move(value); }
    IConstellationView* Viewer() const { return viewer_; }
    void Viewer(IConstellationView* value) { viewer_ = value; }
    IConstellationInfoState* InfoState() const { return infoState_; }
    void InfoState(IConstellationInfoState* value) { infoState_ = value; }
    const ITimeData* TimeData() const { return timeData_; }

private:
    void ComputeStatistics();
    void PlaceStars();
    void NumberSteps(const StarPtr& first);
    StarPtr FirstStar(const MathLib::Vector3D& centre) const;
    void SetMaterials(float fade, float pixelScale);

    std::shared_ptr<Sky::Constellation> constellation_;
    const ITimeData* timeData_ = nullptr;
    IConstellationView* viewer_ = nullptr;
    IConstellationInfoState* infoState_ = nullptr;
};

} // namespace Morvane::Sky
