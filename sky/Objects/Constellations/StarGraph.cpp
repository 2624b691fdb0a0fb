/*
 * Turns a list of star id pairs into three meshes once, then drives them each frame through
 * material values. Set runs the chain in a fixed order: the graph is built, its distances and
 * brightnesses are measured, the stars are placed, the walk is numbered and the meshes are baked,
 * each stage reading fields the one before it filled. UpdateParameters moves the alphas and the
 * delay; Update turns those into two start times, plays the step sounds and passes everything on
 * to the materials. Star positions and step numbers are keyed by star pointer, so vertices and
 * arcs have to share the same star objects.
 */
#include "sky/Objects/Constellations/StarGraph.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"
#include "math/MathEx.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Random.h"
#include "platform/Rendering/Bounds.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Constellations/ConstellationColors.h"
#include "sky/Objects/Constellations/IConstellationView.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Objects/Stars/StarQuad.h"
#include "sky/Objects/Stars/StarsScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Morvane::Sky {

namespace {

// The two triangles share the edge 1-2, which fits the corner order of kCorners; changing one
// order means changing the other.
constexpr std::array<int, 6> kQuadIndices = {0, 1, 2, 2, 1, 3};
// StarQuad::AtlasCorner is called with the same corner index, so its order has to agree with this
// one.
constexpr std::array<Engine::Vector2, 4> kCorners = {Engine::Vector2(-1, -1), Engine::Vector2(-1, 1),
                                                     Engine::Vector2(1, -1), Engine::Vector2(1, 1)};

// Four vertices and two triangles per item.
std::vector<int> QuadIndices(std::size_t items) {
    // Item k owns vertices 4k to 4k + 3, so item 2 yields 8, 9, 10, 10, 9, 11. Callers must push
    // exactly four vertices per item, in item order.
    std::vector<int> indices;
    indices.reserve(items * 6);
    for (std::size_t k = 0; k < items; ++k)
        for (int i : kQuadIndices) indices.push_back(static_cast<int>(4 * k) + i);
    return indices;
}

// The direction of a fixed object as the viewer sees it; without a navigator
// (tests, a scene still waking) the object's own catalogue direction.
MathLib::Vector3D DirectionOf(SkyObject& object, const IConstellationView* viewer, const ITimeData* timeData) {
    // The navigator is fetched on each call, so directions computed before one exists differ in
    // kind from later ones; positions baked by Set are not refreshed until Set runs again.
    auto navigator = DezOdirBase::Navigator();
    if (!navigator || !viewer) return object.Direction;
    return object.GetDirection(*viewer, timeData ? timeData->Jd() : 0.0, *navigator);
}

// The box is given outright because the meshes cannot supply it: the four vertices of a quad
// coincide, and a line's far end is stored among the normals.
Engine::Bounds FigureBounds(const MathLib::Vector3D& centre, double radius) {
    const float size = static_cast<float>(10.0 * radius);
    return Engine::Bounds(static_cast<Engine::Vector3>(centre), Engine::Vector3(size, size, size));
}

// With w = 0 a matrix translation would not affect the vector. The figure's centre is passed
// through here as well, not just unit directions.
Engine::Vector4 Direction4(const MathLib::Vector3D& v) {
    return Engine::Vector4(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z), 0.0f);
}

// The figure is placed in the astronomical frame about the observer; the star
// camera turns with the view only, so the figure's matrix is the star camera's
// times the figure's scale into the camera's depth range.
Engine::Matrix4x4 FigureMatrix() {
    // Only x, y and z are scaled and w stays 1. Standing on the right, the scale applies to a
    // point before the camera matrix: 1024 scene units become 1, and the depth limit of 2 is
    // reached at 2048.
    Engine::Matrix4x4 scale = Engine::Matrix4x4::identity();
    for (int i = 0; i < 3; ++i) scale(i, i) = StarGraph::kSceneToStarCamera;
    return StarsScript::mvp1 * scale;
}

} // namespace

// Only the tuning values are registered; positions, steps and clocks are derived by Set and
// Update.
void StarGraph::RegisterComponentType() {
    Engine::ComponentRegistry::Register<StarGraph>("Morvane.Sky.StarGraph")
        .Field("AnimationTime", &StarGraph::AnimationTime)
        .Field("StepTime", &StarGraph::StepTime)
        .Field("starBaseScale", &StarGraph::starBaseScale)
        .Field("starSelectedScale", &StarGraph::starSelectedScale)
        .Field("starInfoScale", &StarGraph::starInfoScale)
        .Field("starVariance", &StarGraph::starVariance)
        .Field("lineBaseWidth", &StarGraph::lineBaseWidth)
        .Field("lineSelectedWidth", &StarGraph::lineSelectedWidth)
        .Field("lineBaseAlpha", &StarGraph::lineBaseAlpha)
        .Field("lineInfoAlpha", &StarGraph::lineInfoAlpha)
        .Field("lineOffset", &StarGraph::lineOffset)
        .Field("lineFade", &StarGraph::lineFade)
        .Field("fakeStarNumber", &StarGraph::fakeStarNumber)
        .Field("fakeStarScale", &StarGraph::fakeStarScale)
        .Field("fakeStarDegree", &StarGraph::fakeStarDegree);
}

// Stars are entered in order of first appearance, so the vertex list does not depend on hash order
// and a star named by several pairs becomes a single vertex.
std::unique_ptr<StarGraph::StarGraphData> StarGraph::CreateGraph(const StarPairs* pairs) {
    if (!pairs) return nullptr;
    std::unordered_map<std::int32_t, StarPtr> byId;
    std::vector<std::int32_t> order;
    std::vector<std::pair<std::int32_t, std::int32_t>> kept;
    std::int32_t missing = 0, firstMissing = 0;
    auto enter = [&](std::int32_t id) {
        // GetStar is asked again for a repeated id and the latest pointer replaces the earlier
        // one. That is why vertices and arcs are filled from byId only after all pairs have been
        // read: both then hold the same pointer.
        StarPtr star = GetStar ? GetStar(id) : nullptr;
        if (!star) return false;
        if (!byId.contains(id)) order.push_back(id);
        byId[id] = std::move(star);
        return true;
    };
    for (const auto& [id1, id2] : *pairs) {
        // Both calls run before the test, so a star whose partner is missing still becomes a
        // vertex, just without this line. NumberSteps copes with such loose stars.
        const bool first = enter(id1), second = enter(id2);
        if (first && second) {
            kept.emplace_back(id1, id2);
            continue;
        }
        // The count is of pairs, not stars. If both ids of the first bad pair are missing, id1 is
        // the one reported.
        if (missing++ == 0) firstMissing = first ? id2 : id1;
    }
    // A pair without both stars cannot be drawn; the rest of the figure can.
    if (missing > 0)
        Engine::Debug::LogError("StarGraph.CreateGraph: " + std::to_string(missing) + " star pair(s) of " +
                                (constellation_ ? constellation_->name : std::string("?")) +
                                " name a star the object set lacks (first: " + std::to_string(firstMissing) + ")");
    auto result = std::make_unique<StarGraphData>(order.size());
    for (std::int32_t id : order) result->vertices.push_back(byId[id]);
    for (const auto& [id1, id2] : kept) result->arcs.emplace_back(byId[id1], byId[id2]);
    return result;
}

// Needs at least one vertex, since the median reads an element of the sorted list; Set returns
// early on an empty graph.
void StarGraph::ComputeStatistics() {
    minParsecDistance = std::numeric_limits<double>::infinity();
    maxParsecDistance = 0;
    minMagnitude = std::numeric_limits<double>::infinity();
    maxMagnitude = -std::numeric_limits<double>::infinity();
    std::vector<double> distances;
    for (const auto& star : graph->vertices) {
        // Negating makes larger mean brighter: magnitudes 1 and 5 become -1 and -5, so
        // maxMagnitude is -1.
        const double d = star->distance(), m = -static_cast<double>(star->magnitude());
        distances.push_back(d);
        minParsecDistance = std::min(minParsecDistance, d);
        maxParsecDistance = std::max(maxParsecDistance, d);
        minMagnitude = std::min(minMagnitude, m);
        maxMagnitude = std::max(maxMagnitude, m);
    }
    std::sort(distances.begin(), distances.end());
    // With an even count this takes the upper of the two middle values, for example index 2 of
    // four.
    medianParsecDistance = distances[distances.size() / 2];
    const double k = (constellation_ ? constellation_->scale : 0.0f) * Constellation::MagicScaleMultiplier * 2.0;
    const double below = medianParsecDistance - minParsecDistance, above = maxParsecDistance - medianParsecDistance;
    // Each side of the median gets the same depth k, however unequal the real spans. When a span
    // is zero the divisor 1 avoids a division by zero, and the coefficient has no effect because
    // the difference it multiplies is zero too.
    distanceCoef1 = k / (below > 0 ? below : 1.0);
    distanceCoef2 = k / (above > 0 ? above : 1.0);
}

// Piecewise linear with a bend at the median, so one very remote star does not squash the others
// together. For distances 10, 20 and 100 the median is 20: 10 adds 0, 20 adds k, 60 adds 1.5k and
// 100 adds 2k to the constant base. Relies on ComputeStatistics having run.
double StarGraph::FakeDistance(double d) const {
    const double scale = constellation_ ? constellation_->scale : 0.0f;
    const double m = std::min(d, medianParsecDistance);
    return (d - m) * distanceCoef2 + (m - minParsecDistance) * distanceCoef1 +
           (scale * 0.25 + 1.0) * Constellation::MagicDistance;
}

// Requires a constellation, which Set ensures by stopping when there are no pairs to build from.
void StarGraph::PlaceStars() {
    starPos.clear();
    starIds.clear();
    for (const auto& star : graph->vertices) {
        const Engine::Vector3 direction = static_cast<Engine::Vector3>(DirectionOf(*star, viewer_, timeData_));
        starPos[star.get()] = direction * static_cast<float>(FakeDistance(star->distance()));
        starIds.insert(star->id());
    }
    // The centre lies midway in depth between the nearest and farthest star. The radius is half
    // that depth range and ignores how wide the figure spreads across the sky; it is 0 when all
    // stars are equally far.
    const double d1 = FakeDistance(minParsecDistance), d2 = FakeDistance(maxParsecDistance);
    const MathLib::Vector3D c = DirectionOf(*constellation_, viewer_, timeData_);
    constellationCenter = c * ((d1 + d2) / 2.0);
    constellationRadius = (d2 - d1) / 2.0;
    // Midway between the constellation's direction at MagicDistance and the figure's centre, so it
    // lies on the same ray from the observer.
    rotationCenter = (c * static_cast<double>(Constellation::MagicDistance) + constellationCenter) / 2.0;
}

// Squared distances are enough for a comparison. On a tie the earlier vertex wins, and with no
// vertices the result is null, which NumberSteps accepts.
StarGraph::StarPtr StarGraph::FirstStar(const MathLib::Vector3D& centre) const {
    StarPtr best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& star : graph->vertices) {
        const double d = (DirectionOf(*star, viewer_, timeData_) - centre).sqrMagnitude();
        if (d < bestDistance) best = star, bestDistance = d;
    }
    return best;
}

// Works in two stages: a breadth-first walk gives every star its layer, then the layers are
// renumbered into finer steps. It also reorders the graph's own vertex list, so the meshes must be
// built afterwards.
void StarGraph::NumberSteps(const StarPtr& first) {
    starOrder.clear();
    Depth = 0;
    auto& stars = graph->vertices;
    const std::size_t n = stars.size();
    // Fewer than two stars leave starOrder empty, so StepCount gives 1 and the vertex and line
    // meshes come out null. It also keeps n - 1 above zero for the division below.
    if (n < 2 || !first) return;
    starOrder[first.get()] = 0;
    // Every pass numbers at least one more star, through a line or through the fallback below. The
    // loop ends when the map has one entry per vertex, so each pointer may occur only once in the
    // list.
    while (starOrder.size() < n) {
        ++Depth;
        bool reached = false;
        for (const auto& [a, b] : graph->arcs) {
            auto ia = starOrder.find(a.get()), ib = starOrder.find(b.get());
            // Testing against Depth stops a star reached in this pass from passing the walk on
            // within the same pass. In a chain A-B-C started at A, B gets 1 and C gets 2 whatever
            // the order of the arcs.
            if (ia != starOrder.end() && ib == starOrder.end() && ia->second < Depth) {
                starOrder[b.get()] = Depth, reached = true;
            } else if (ib != starOrder.end() && ia == starOrder.end() && ib->second < Depth) {
                starOrder[a.get()] = Depth, reached = true;
            }
        }
        // A part of the figure that no line joins to the rest starts its own walk.
        if (!reached)
            for (const auto& star : stars)
                if (!starOrder.contains(star.get())) {
                    // Just one star is seeded per pass, so the later passes can follow the lines
                    // of its own part before another seed is needed.
                    starOrder[star.get()] = Depth;
                    break;
                }
    }
    // Being stable, the sort keeps the former order within a layer, and with it the result of the
    // renumbering.
    std::stable_sort(stars.begin(), stars.end(),
                     [&](const StarPtr& a, const StarPtr& b) { return starOrder[a.get()] < starOrder[b.get()]; });
    // At least min(8, n - 1) steps, spread over the stars.
    const std::int64_t g = std::min<std::int64_t>(8, static_cast<std::int64_t>(n) - 1);
    Depth = 0;
    std::int32_t h = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::int32_t l = starOrder[stars[k].get()];
        // Depth rises by at most one per star, on a new layer or when the even spread runs ahead.
        // A hub with four neighbours has n = 5, g = 4 and layers 0, 1, 1, 1, 1; the steps become
        // 0, 1, 2, 3, 4.
        if (l > h || static_cast<std::int64_t>(k) * g / static_cast<std::int64_t>(n - 1) > Depth) ++Depth;
        starOrder[stars[k].get()] = Depth;
        // The old layer is kept here because the map entry already holds the new step.
        h = l;
    }
}

// The order matters: FakeDistance needs the statistics, StepCount needs the numbered walk, and the
// meshes bake in both the positions and stepTime.
void StarGraph::Set(std::shared_ptr<Sky::Constellation> constellation, const ITimeData* timeData,
                    IConstellationView* viewer, IConstellationInfoState* infoState) {
    constellation_ = std::move(constellation);
    timeData_ = timeData;
    viewer_ = viewer;
    infoState_ = infoState;
    graph = CreateGraph(constellation_ ? constellation_->StarPairs.get() : nullptr);
    if (!graph || graph->vertices.empty()) return;
    ComputeStatistics();
    PlaceStars();
    NumberSteps(FirstStar(DirectionOf(*constellation_, viewer_, timeData_)));
    // Zero means that a clock is not running; Update starts both.
    visibilityAnimationTime = selectionAnimationTime = 0;
    soundTrack = 0;
    // Long walks are sped up to fit AnimationTime. With the defaults 15 steps take 0.1 s each,
    // while 5 steps stay at 0.15 s rather than stretching to 0.3 s.
    stepTime = std::min(StepTime, AnimationTime / static_cast<float>(StepCount()));
    SetMeshes();
}

// A child that is not found leaves its node and renderer null; SetMeshes and SetMaterials then
// skip that layer and the others still draw.
void StarGraph::FindChilds() {
    auto child = [this](const char* name, Engine::SceneObject*& node, Engine::MeshRenderer*& renderer) {
        node = sceneObject()->FindInDescendantsBreadthFirst(name);
        renderer = node ? node->GetOrAddComponent<Engine::MeshRenderer>() : nullptr;
    };
    child("Vertices", Vertices, verticesRenderer);
    child("Lines", Lines, linesRenderer);
    child("FakeStars", FakeStars, fakeStarsRenderer);
}

void StarGraph::SetMeshes() {
    FindChilds();
    auto give = [](Engine::SceneObject* node, std::shared_ptr<Engine::Mesh> mesh) {
        if (!node) return;
        node->GetOrAddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    };
    const Engine::Bounds bounds = FigureBounds(constellationCenter, constellationRadius);
    auto vertices = CreateVerticesMesh();
    if (vertices) vertices->SetBounds(bounds);
    give(Vertices, vertices);
    auto lines = CreateLinesMesh();
    if (lines) lines->SetBounds(bounds);
    give(Lines, lines);
    auto fake = CreateFakeStarsMesh();
    // The cloud has its own centre and radius, so the figure's box would not fit it.
    if (fake) fake->RecalculateBounds();
    give(FakeStars, fake);
}

// Linear in magnitude: with variance 0.5 and stars from magnitude 1 to 5, magnitude 1 gives 1.5, 3
// gives 1 and 5 gives 0.5. Equal magnitudes, or statistics not yet computed, take the early return
// and avoid dividing by zero.
float StarGraph::SizeFactor(const Star& star) const {
    if (!(minMagnitude < maxMagnitude)) return 1.0f;
    return static_cast<float>(1.0 - starVariance +
                              2.0 * starVariance * (-star.magnitude() - minMagnitude) / (maxMagnitude - minMagnitude));
}

std::shared_ptr<Engine::Mesh> StarGraph::CreateVerticesMesh() {
    if (!graph || graph->vertices.empty() || starPos.empty() || starOrder.empty()) return nullptr;
    std::vector<Engine::Vector3> positions, normals;
    std::vector<Engine::Vector2> uv;
    for (const auto& star : graph->vertices) {
        const float e = SizeFactor(*star);
        const float t = stepTime * static_cast<float>(starOrder[star.get()] + 1);
        const std::uint8_t colour = StarQuad::ColorIndexFromBV(star->bv);
        for (int c = 0; c < 4; ++c) {
            positions.push_back(starPos[star.get()]);
            // The normal is not a surface direction: x and y carry the corner offset scaled by
            // brightness, z the time at which the star's step begins. The + 1 puts the first star
            // at one stepTime, not at 0.
            normals.emplace_back(kCorners[c].x * e, kCorners[c].y * e, t);
            uv.push_back(StarQuad::AtlasCorner(colour, c));
        }
    }
    auto mesh = std::make_shared<Engine::Mesh>("Vertices");
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(QuadIndices(graph->vertices.size()));
    return mesh;
}

// Each vertex carries both ends of its line, the earlier star as position and the later one as
// normal, plus its corner in uv and the two step times in uv2.
std::shared_ptr<Engine::Mesh> StarGraph::CreateLinesMesh() {
    if (!graph || graph->arcs.empty() || starPos.empty() || starOrder.empty()) return nullptr;
    std::vector<Engine::Vector3> positions, normals;
    std::vector<Engine::Vector2> uv, uv2;
    // The pair is copied, so the swap orders the ends for this mesh and leaves the graph's arc as
    // it was. It guarantees that the first time is never later than the second.
    for (auto [a, b] : graph->arcs) {
        if (starOrder[a.get()] > starOrder[b.get()]) std::swap(a, b);
        const Engine::Vector2 times(stepTime * static_cast<float>(starOrder[a.get()] + 1),
                                    stepTime * static_cast<float>(starOrder[b.get()] + 1));
        for (int c = 0; c < 4; ++c) {
            positions.push_back(starPos[a.get()]);
            normals.push_back(starPos[b.get()]);
            uv.push_back(kCorners[c]);
            uv2.push_back(times);
        }
    }
    auto mesh = std::make_shared<Engine::Mesh>("Lines");
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetUV2(std::move(uv2));
    mesh->SetTriangles(QuadIndices(graph->arcs.size()));
    return mesh;
}

std::shared_ptr<Engine::Mesh> StarGraph::CreateFakeStarsMesh() {
    // The target field is used since the mesh is built once; a size taken in mid-zoom would stay
    // wrong after the zoom ends.
    const double fov = viewer_ ? viewer_->TargetFieldOfView() : 90.0;
    const MathLib::Vector3D c = constellation_ ? DirectionOf(*constellation_, viewer_, timeData_) : MathLib::Vector3D();
    // Dividing by 360 turns degrees into half the angle in radians. A field of 90 degrees gives
    // tan 45 = 1, hence a radius of twice the camera distance.
    const float radius =
        static_cast<float>(2.0 * std::tan(fov * std::numbers::pi / 360.0) * FunCameraDistance(c.normalized()));
    const Engine::Vector3 centre = static_cast<Engine::Vector3>(rotationCenter);
    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Vector2> uv;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const std::size_t count = static_cast<std::size_t>(std::max(0, fakeStarNumber));
    for (std::size_t k = 0; k < count; ++k) {
        const Engine::Vector3 at = centre + Engine::Random::insideUnitSphere() * radius;
        // The power favours small stars: with degree 4, a random 0.5 gives 0.0625, is lifted to
        // 0.2 and yields size 4.8 at scale 24, while 0.9 yields about 15.7.
        const float s = fakeStarScale * std::clamp(std::pow(Engine::Random::value(), fakeStarDegree), 0.2f, 1.0f);
        for (int c = 0; c < 4; ++c) {
            positions.push_back(at);
            uv.push_back(kCorners[c] * s);
        }
    }
    auto mesh = std::make_shared<Engine::Mesh>("FakeStars");
    mesh->SetVertices(std::move(positions));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(QuadIndices(count));
    return mesh;
}

// Distance from rotationCenter along the ray to the far side of a sphere about constellationCenter
// that passes through the observer. The ray must have unit length. With the centres at 1200 and
// 1100 on one line, looking outward gives s = 100 and 100 + 1200 = 1300, under the cap of 1375;
// looking back gives 1100, the observer's own place. The inner max covers a ray that misses the
// sphere.
double StarGraph::FunCameraDistance(const MathLib::Vector3D& ray) const {
    const double r = constellationCenter.magnitude();
    const double s = MathLib::Vector3D::Dot(constellationCenter - rotationCenter, ray);
    const MathLib::Vector3D q = rotationCenter + ray * s;
    const MathLib::Vector3D v = constellationCenter - q;
    return std::min(1.25 * rotationCenter.magnitude(), s + std::sqrt(std::max(0.0, r * r - v.sqrMagnitude())));
}

// Looks up by object address, whereas Contains goes by id. A star not found gives the zero vector,
// so callers should not read that as a position.
MathLib::Vector3D StarGraph::GetStarPos(const Star& star) const {
    auto it = starPos.find(&star);
    return it == starPos.end() ? MathLib::Vector3D() : static_cast<MathLib::Vector3D>(it->second);
}

bool StarGraph::Contains(const Star& star) const { return starIds.contains(star.id()); }

void StarGraph::UpdateParameters(bool targetVisible, bool imageVisible, bool linesVisible, float magnitude,
                                 bool force) {
    // The floor of 0.05 sets a minimum step at high frame rates. Update compares alpha with
    // exactly 0 and 1, so go_to has to land on its target and not merely approach it.
    const float speed = force ? 1.0f : std::max(Engine::Time::deltaTime(), 0.05f);
    const float lag = force ? 0.0f : 0.25f;
    MathLib::MathEx::go_to(alpha, targetVisible ? 1.0f : 0.0f, speed);
    MathLib::MathEx::go_to(linesAlpha, targetVisible && linesVisible ? 1.0f : 0.0f, speed);
    delay = imageVisible ? lag : 0.0f;
    magCoef = magnitude * 0.25f + 1.0f;
    // A nonzero value counts as a running clock: Update leaves it alone while alpha is 1 and
    // clears it once alpha is 0.
    if (force) visibilityAnimationTime = 10.0f;
}

void StarGraph::Update() {
    if (!viewer_ || !constellation_) return;
    auto navigator = DezOdirBase::Navigator();
    const double jdUtc = timeData_ ? timeData_->Jd() : 0.0;
    // Without a navigator the node keeps its last position, while rotation and scale are still
    // refreshed.
    if (navigator) transform()->SetLocalPosition(viewer_->AstroToScene(navigator->Position(jdUtc), true, false));
    transform()->SetLocalRotation(viewer_->AstroToScene(MathLib::QuaternionD::identity(), true));
    transform()->SetLocalScale(Engine::Vector3(kSceneToStarCamera, kSceneToStarCamera, kSceneToStarCamera));

    const float fade = infoState_ ? infoState_->Fade() : 1.0f;
    const float now = Engine::Time::realtimeSinceStartup();
    const bool selected = SkyObject::AreObjectsEqual(DezOdirBase::SelectedObject().get(), constellation_.get());
    // The selection clock starts only once the figure is fully visible. Between 0 and 1 a running
    // clock carries on, so a partial fade does not restart the walk; losing the selection or
    // reaching alpha 0 stops it.
    if (selected && alpha == 1.0f && selectionAnimationTime == 0) selectionAnimationTime = now;
    else if ((!selected || alpha == 0.0f) && selectionAnimationTime != 0) selectionAnimationTime = 0;
    if (alpha == 1.0f && visibilityAnimationTime == 0) visibilityAnimationTime = now;
    else if (alpha == 0.0f && visibilityAnimationTime > 0) visibilityAnimationTime = 0;
    SetMaterials(fade, Utils::PixelScale(1));

    const float g = selectionAnimationTime != 0 ? now - selectionAnimationTime - delay : 0.0f;
    if (g > 0 && stepTime > 0) {
        // Star times in the mesh are stepTime * (step + 1), so this count rises just as a step
        // lights up: with stepTime 0.15, g = 0.5 gives 3. The cap is the number of steps, which
        // ends the sounds after the last one.
        const std::int32_t w = std::min(static_cast<std::int32_t>(g / stepTime), Depth + 1);
        if (w > soundTrack)
            if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayOneOfCategory("Stars");
        // Assigned even when lower, so the count drops back when a new selection starts. A slow
        // frame that spans several steps plays a single sound.
        soundTrack = w;
    }
}

// Dereferences the viewer and the constellation unchecked; Update tests both before calling.
void StarGraph::SetMaterials(float fade, float pixelScale) {
    const Engine::Color colour = ConstellationColors::ByKey("objectConstellationLines");
    const float brightness = constellation_->ScaleBrightness(viewer_->UniversalFieldOfView());
    // Dims the stars at extreme zoom: full from a field of 1 degree upward, half at 0.505 and none
    // at 0.01.
    const float visible = alpha * std::clamp((viewer_->UniversalFieldOfView() - 0.01f) / 0.99f, 0.0f, 1.0f);
    float lineFactor, starFactor, fakeFactor;
    const bool shown = infoState_ && SkyObject::AreObjectsEqual(infoState_->SkyObject().get(), constellation_.get());
    if (fade < 1.0f && shown) {
        // For the object being flown to, each factor blends from its sky value towards full
        // strength, independent of alpha at the end. With brightness * linesAlpha at 0.4, a fade
        // of 0.5 gives 0.7.
        lineFactor = fade * brightness * linesAlpha + 1.0f - fade;
        starFactor = visible * fade + 1.0f - fade;
        fakeFactor = (1.0f - fade) * 0.8f;
    } else {
        // Other figures drop out early in the flight: at half fade only 0.0625 of their strength
        // is left.
        const float f4 = fade * fade * fade * fade;
        lineFactor = f4 * brightness * linesAlpha;
        starFactor = f4 * visible;
        fakeFactor = 0.0f;
    }
    const float now = Engine::Time::realtimeSinceStartup();
    // Both times are 0 while their clock is stopped and negative during the delay, hence the > 0
    // tests further down.
    const float f = visibilityAnimationTime != 0 ? now - visibilityAnimationTime - delay : 0.0f;
    const float g = selectionAnimationTime != 0 ? now - selectionAnimationTime - delay : 0.0f;
    const float b = std::clamp(static_cast<float>(maxMagnitude), -1.0f, 1.0f);
    const float h = (viewer_->Scale() * 2.5f + 1.0f) * pixelScale;
    // Figures with a brighter leading star are drawn larger: the factor is 1 when the brightest
    // star has magnitude 1 or fainter, 1.125 at 0 and 1.25 at -1 or brighter. Zoom contributes 1
    // to 3.5 through h.
    const float base = (1.0f - b + (b + 1.0f) * 1.25f) * 0.5f * h * magCoef;
    const Engine::Matrix4x4 mvp = FigureMatrix();
    auto prepare = [&](Engine::MeshRenderer* renderer) -> Engine::Material* {
        auto material = renderer ? renderer->material() : nullptr;
        if (!material) return nullptr;
        material->SetMatrix("mvp1", mvp);
        return material.get();
    };
    if (auto* m = prepare(verticesRenderer)) {
        m->SetFloat("_BaseScale", base * starBaseScale);
        // Blends from the selected size to the close-view size. The latter uses h alone, so
        // magCoef and the brightest star no longer affect it there.
        m->SetFloat("_SelectedScale", base * starSelectedScale * fade + h * starInfoScale * (1.0f - fade));
        m->SetFloat("_MinStar", fade);
        m->SetFloat("_AnimationTime", g);
        m->SetColor("_Color", colour * starFactor);
    }
    if (auto* m = prepare(linesRenderer)) {
        // Lines start wide and settle: 1.75 times the width just after the clock starts, 1.375
        // after one second, tending to 1. The selected width does the same from 2.25.
        m->SetFloat("_BaseWidth", lineBaseWidth * (f > 0 ? (f + 1.75f) / (f + 1.0f) : 1.0f) * pixelScale);
        m->SetFloat("_SelectedWidth", lineSelectedWidth * (g > 0 ? (g + 2.25f) / (g + 1.0f) : 1.0f) * pixelScale);
        m->SetFloat("_StarOffset", lineOffset * pixelScale);
        m->SetFloat("_StarFade", lineFade * pixelScale);
        m->SetVector("_CameraDir", Direction4(viewer_->Forward()));
        m->SetVector("_Center", Direction4(constellationCenter));
        m->SetFloat("_Radius", static_cast<float>(constellationRadius));
        m->SetFloat("_InfoFade", fade);
        // With the defaults this runs from 0.4 in the sky view to 0.2 in the close view.
        m->SetFloat("_Alpha", (1.0f - fade) * lineInfoAlpha + fade * lineBaseAlpha);
        m->SetFloat("_VisibilityTime", f);
        m->SetFloat("_SelectionTime", g);
        m->SetColor("_Color", colour * lineFactor);
    }
    if (auto* m = prepare(fakeStarsRenderer)) {
        m->SetFloat("_Scale", h);
        m->SetColor("_Color", colour * fakeFactor);
    }
}

} // namespace Morvane::Sky
