/*
 * Checks how StarGraph turns a constellation's star pairs into an ordered walk, fake depths, three
 * meshes and sounds. A test fills the star table, then calls Build, which hands the constellation,
 * clock, view and info state to Set; the results are read back from the graph's public members and
 * from the child nodes' meshes. Stars must be in the table before Build, since the graph finds
 * them through its GetStar callback. Expected times derive from the step order, where step n
 * lights up at (n + 1) times stepTime.
 */
#include "sky/Objects/Constellations/StarGraph.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/IAudio.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Stars/StarQuad.h"
#include "tests/common/LogCapture.h"
#include "tests/sky/Objects/Constellations/ConstellationTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Morvane;
using namespace Morvane::Sky;
using namespace ConstellationTestSupport;

namespace {

// Records the category of each effect in call order and ignores the rest, so a test can compare
// both the number and the kind of sounds.
class CountingAudio : public IAudio {
public:
    std::vector<std::string> played;
    float Volume() const override { return 1; }
    void Volume(float) override {}
    float InterfaceVolume() const override { return 1; }
    void InterfaceVolume(float) override {}
    void SetExternalAudio() override {}
    void PlayOneOfCategory(const std::string& category) override { played.push_back(category); }
    void PlayOneMusicOfCategory(const std::string&) override {}
    void PlayClick() override {}
    void StopMusic() override {}
    void StopSound() override {}
};

// Owns the table, view, info state and clock that the graph is given by pointer or callback, so
// they last as long as the test. The children carry the names that MeshOf later searches for.
struct Figure : ::testing::Test {
    Figure() {
        LoadShippedStyles();
        auto* node = Engine::SceneObject::Create("Ori graph");
        for (const char* name : {"Vertices", "Lines", "FakeStars"}) {
            auto* child = Engine::SceneObject::Create(name);
            child->transform()->SetParent(node->transform());
            child->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
                std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Color")));
        }
        graph = node->AddComponent<StarGraph>();
        // The lambda reads the table at call time, so stars added after this constructor are still
        // found. It captures the fixture, so the graph must not call it once the fixture is gone.
        graph->GetStar = [this](std::int32_t id) { return table(id); };
    }
    ~Figure() override {
        // The sound test leaves a callback capturing this fixture in the DezOdirBase singleton, so
        // the reset runs here, while the members still exist.
        DezOdirBase::ResetForTests();
        player.Quit();
    }

    // Builds the figure of these pairs, the constellation looking at (ra, dec).
    void Build(float ra, float dec, std::vector<std::pair<std::int32_t, std::int32_t>> pairs, float scale = 1) {
        // The fixture keeps its own reference, so tests can read the constellation after the
        // build. Build may be called repeatedly in one test, as the depth test does.
        constellation = MakeConstellation(1, "Ori", ra, dec, std::move(pairs), scale);
        graph->Set(constellation, &clock, &view, &info);
    }
    // starOrder is keyed by star pointers, whose order varies between runs; keying by id gives a
    // map that can be compared with literals.
    std::map<std::int32_t, std::int32_t> StepsById() const {
        std::map<std::int32_t, std::int32_t> steps;
        for (const auto& [star, step] : graph->starOrder) steps[star->id()] = step;
        return steps;
    }
    // Returns null when the child's filter holds no mesh, which is how the one-star test tells
    // that nothing was built. The child and its MeshFilter must exist.
    std::shared_ptr<Engine::Mesh> MeshOf(const char* child) const {
        return graph->sceneObject()->Find(child)->GetComponent<Engine::MeshFilter>()->sharedMesh();
    }

    // Declared first, so the player is constructed before the constructor body creates scene
    // objects, and destroyed after the other members.
    Engine::HeadlessPlayer player;
    // A plain pointer to the component that the scene node created; the fixture does not delete
    // it.
    StarGraph* graph = nullptr;
    StarTable table;
    TestView view;
    TestInfo info;
    TestClock clock;
    std::shared_ptr<Constellation> constellation;
};

TEST_F(Figure, TwoStarsWalkFromTheOneNearerTheCentreInTwoSteps) {
    table.Add(MakeStar(10, 5.0f, 0.0f));
    table.Add(MakeStar(11, 5.5f, 0.0f));
    Build(5.45f, 0.0f, {{10, 11}});
    // Star 11 lies 0.05 h from the centre at 5.45 h and star 10 lies 0.45 h away, so the walk
    // starts at 11 although the pair names 10 first.
    EXPECT_EQ(StepsById(), (std::map<std::int32_t, std::int32_t>{{11, 0}, {10, 1}}));
    EXPECT_EQ(graph->StepCount(), 2);
    EXPECT_FLOAT_EQ(graph->stepTime, 0.15f);
}

TEST_F(Figure, AChainOfFiveStartedInTheMiddleGivesEveryStarItsOwnStep) {
    for (int i = 0; i < 5; ++i) table.Add(MakeStar(20 + i, 3.0f + 0.1f * i, 10.0f));
    Build(3.2f, 10.0f, {{20, 21}, {21, 22}, {22, 23}, {23, 24}});
    const auto steps = StepsById();
    EXPECT_EQ(steps.at(22), 0);
    std::vector<std::int32_t> values;
    // The map yields the steps in id order, so they are sorted before the comparison; a match with
    // 0 to 4 means that no step is shared or skipped. Stars 21 and 23 are about equally far from
    // the middle, so the test leaves open which of them comes first.
    for (const auto& [id, step] : steps) values.push_back(step);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    // The walk still goes outward: each neighbour of the middle comes before its outer star.
    EXPECT_LT(steps.at(21), steps.at(20));
    EXPECT_LT(steps.at(23), steps.at(24));
    // The step is capped at 0.15 s, and 1.5 / 5 = 0.3 s lies above that cap, so 0.15 is expected.
    EXPECT_FLOAT_EQ(graph->stepTime, std::min(0.15f, 1.5f / 5));
}

TEST_F(Figure, AHubOfTwentySpokesRisesAtTheSpreadPositions) {
    table.Add(MakeStar(100, 12.0f, 0.0f));
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (int i = 0; i < 20; ++i) {
        const float angle = static_cast<float>(i) * 18.0f * std::numbers::pi_v<float> / 180.0f;
        // At the equator 0.1 h equals 1.5 degrees, so the spokes form a nearly round ring about
        // the hub.
        table.Add(MakeStar(101 + i, 12.0f + 0.1f * std::cos(angle), 1.5f * std::sin(angle)));
        pairs.emplace_back(100, 101 + i);
    }
    Build(12.0f, 0.0f, pairs);
    const auto& sorted = *graph->GetStars();
    ASSERT_EQ(sorted.size(), 21u);
    EXPECT_EQ(sorted[0]->id(), 100);
    // Collects the indexes at which the step is higher than that of the star before. The hub
    // stands alone at index 0, and the spokes then share steps in groups of 4, 3, 2, 3, 2, 3, 2
    // and 1, which makes nine steps for 21 stars.
    std::vector<std::size_t> rises;
    for (std::size_t k = 1; k < sorted.size(); ++k)
        if (graph->starOrder.at(sorted[k].get()) > graph->starOrder.at(sorted[k - 1].get())) rises.push_back(k);
    EXPECT_EQ(rises, (std::vector<std::size_t>{1, 5, 8, 10, 13, 15, 18, 20}));
    EXPECT_EQ(graph->StepCount(), 9);
}

TEST_F(Figure, TwoUnjoinedPartsStartTheSecondAtTheStalledPass) {
    table.Add(MakeStar(1, 6.0f, 0.0f));
    table.Add(MakeStar(2, 6.1f, 0.0f));
    table.Add(MakeStar(3, 7.0f, 5.0f));
    table.Add(MakeStar(4, 7.1f, 5.0f));
    Build(6.0f, 0.0f, {{1, 2}, {3, 4}});
    // Walk levels 0, 1 (reached), 2 (stalled pass starts star 3), 3; with g = 3 each keeps its own step.
    EXPECT_EQ(StepsById(), (std::map<std::int32_t, std::int32_t>{{1, 0}, {2, 1}, {3, 2}, {4, 3}}));
}

// With equal distances every star sits at the nearest depth, 40 x (1 + scale / 4): 50 for scale 1
// and 65 for scale 2.5. Both coefficients then take 20 x scale, which is 20 and 50.
TEST_F(Figure, FakeDepthsFollowTheDistances) {
    struct Case {
        std::vector<float> parsecs;
        float scale;
    };
    for (const Case& c : {Case{{50, 50, 50}, 1.0f}, Case{{70, 70}, 2.5f}}) {
        table.stars.clear();
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        for (std::size_t i = 0; i < c.parsecs.size(); ++i) {
            table.Add(
                MakeStar(static_cast<std::int32_t>(i + 1), 8.0f + 0.1f * static_cast<float>(i), 20.0f, c.parsecs[i]));
            // Ids start at 1, so the pair (i, i + 1) joins the previous star to the one just
            // added.
            if (i > 0) pairs.emplace_back(static_cast<std::int32_t>(i), static_cast<std::int32_t>(i + 1));
        }
        Build(8.1f, 20.0f, pairs, c.scale);
        for (const auto& [star, pos] : graph->starPos)
            EXPECT_NEAR(Vector3D(pos).magnitude(), 40.0 * (1.0 + c.scale / 4.0), 1e-3) << c.scale;
        EXPECT_DOUBLE_EQ(graph->distanceCoef1, c.scale * 20.0);
        EXPECT_DOUBLE_EQ(graph->distanceCoef2, c.scale * 20.0);
    }
    // Spread distances: the median sits 20 x scale and the farthest 40 x scale beyond the nearest.
    table.stars.clear();
    table.Add(MakeStar(1, 8.0f, 20.0f, 10));
    table.Add(MakeStar(2, 8.1f, 20.0f, 30));
    table.Add(MakeStar(3, 8.2f, 20.0f, 200));
    Build(8.1f, 20.0f, {{1, 2}, {2, 3}}, 2.0f);
    // Scale 2 puts the nearest star at 60, the median of 30 parsecs at 100 and the farthest at
    // 140. The radius of 40 checked below is half of that 80 span.
    const double nearest = 40.0 * 1.5;
    EXPECT_DOUBLE_EQ(graph->FakeDistance(10), nearest);
    EXPECT_DOUBLE_EQ(graph->FakeDistance(30), nearest + 40.0);
    EXPECT_DOUBLE_EQ(graph->FakeDistance(200), nearest + 80.0);
    EXPECT_NEAR(graph->constellationRadius, 40.0, 1e-9);
}

TEST_F(Figure, TheVerticesMeshCarriesSizesLightUpTimesAndColourCells) {
    table.Add(MakeStar(1, 5.0f, 0.0f, 100, 0.0f));
    table.Add(MakeStar(2, 5.2f, 0.0f, 100, 2.0f));
    table.Add(MakeStar(3, 5.4f, 0.0f, 100, 4.0f));
    table.stars[1]->bv = 1.6f;
    Build(5.0f, 0.0f, {{1, 2}, {2, 3}});
    auto mesh = MeshOf("Vertices");
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), 12);
    ASSERT_EQ(mesh->GetTriangles(0).size(), 18u);
    const auto& stars = *graph->GetStars();
    // Size factors for magnitudes 0, 2 and 4: the brightest star gets 1.5, the faintest 0.5 and
    // the middle one 1.
    const std::map<std::int32_t, float> factor = {{1, 1.5f}, {2, 1.0f}, {3, 0.5f}};
    for (std::size_t k = 0; k < stars.size(); ++k) {
        const Star& s = *stars[k];
        const float e = factor.at(s.id());
        // The added 1 makes the first star light up after one full step instead of at time zero.
        const float t = graph->stepTime * static_cast<float>(graph->starOrder.at(&s) + 1);
        // All four vertices of a quad sit on the star itself; the normal carries the corner offset
        // in x and y and the light-up time in z. The corners must keep this order, because the
        // atlas corner is looked up with the same index c.
        const Engine::Vector3 expected[4] = {{-e, -e, t}, {-e, e, t}, {e, -e, t}, {e, e, t}};
        for (int c = 0; c < 4; ++c) {
            const std::size_t v = 4 * k + static_cast<std::size_t>(c);
            EXPECT_NEAR(mesh->normals()[v].x, expected[c].x, 1e-6);
            EXPECT_NEAR(mesh->normals()[v].y, expected[c].y, 1e-6);
            EXPECT_NEAR(mesh->normals()[v].z, expected[c].z, 1e-6);
            EXPECT_EQ(mesh->vertices()[v], graph->starPos.at(&s));
            EXPECT_EQ(mesh->uv()[v], StarQuad::AtlasCorner(StarQuad::ColorIndexFromBV(s.bv), c));
        }
    }
    // Index 3 opens the second triangle of the first quad. Index 11 closes the second quad, whose
    // vertices start at 4, so its last corner is 4 + 3 = 7.
    EXPECT_EQ(mesh->GetTriangles(0)[3], 2);
    EXPECT_EQ(mesh->GetTriangles(0)[11], 7);
    const auto bounds = mesh->bounds();
    // The vertices are bare star positions without the quad offsets, so the bounds are checked
    // against the constellation radius and not against the vertices.
    EXPECT_NEAR(bounds.extents.x, 5.0 * graph->constellationRadius, 1e-4);
}

TEST_F(Figure, TheLinesMeshRunsFromTheEarlierStepWithBothTimes) {
    table.Add(MakeStar(1, 5.0f, 0.0f));
    table.Add(MakeStar(2, 5.2f, 0.0f));
    table.Add(MakeStar(3, 5.4f, 0.0f));
    // The second pair is written outer star first.
    Build(5.0f, 0.0f, {{1, 2}, {3, 2}});
    auto mesh = MeshOf("Lines");
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), 8);
    const Star *s1 = table(1).get(), *s2 = table(2).get(), *s3 = table(3).get();
    const Engine::Vector2 corners[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    const float step = graph->stepTime;
    // A line's vertex holds its earlier end and its normal the later one. The pair {3, 2} is
    // therefore turned round: star 2 has step 1 and star 3 has step 2, so the second quad runs
    // from 2 to 3 with times 2 x step and 3 x step.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(mesh->vertices()[c], graph->starPos.at(s1));
        EXPECT_EQ(mesh->normals()[c], graph->starPos.at(s2));
        EXPECT_EQ(mesh->vertices()[4 + c], graph->starPos.at(s2));
        EXPECT_EQ(mesh->normals()[4 + c], graph->starPos.at(s3));
        EXPECT_EQ(mesh->uv()[c], corners[c]);
        EXPECT_EQ(mesh->uv2()[4 + c], Engine::Vector2(step * 2, step * 3));
    }
}

TEST_F(Figure, TheFakeStarsFillABallRoundTheRotationCentre) {
    table.Add(MakeStar(1, 5.0f, 0.0f, 20));
    table.Add(MakeStar(2, 5.2f, 0.0f, 300));
    Build(5.1f, 0.0f, {{1, 2}});
    auto mesh = MeshOf("FakeStars");
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), 4 * graph->fakeStarNumber);
    EXPECT_TRUE(mesh->normals().empty());
    const Vector3D c = constellation->Direction;
    const double radius = 2.0 * std::tan(view.targetFov * std::numbers::pi / 360.0) * graph->FunCameraDistance(c);
    // With a radius near zero, a ball collapsed onto its centre would pass the loop below.
    ASSERT_GT(radius, 1.0);
    for (int k = 0; k < graph->fakeStarNumber; ++k) {
        // Each fake star takes four vertices, so 4k is its first corner; the slight excess allowed
        // on the radius absorbs float rounding.
        const Engine::Vector3 at = mesh->vertices()[static_cast<std::size_t>(4 * k)];
        EXPECT_LE((Vector3D(at) - graph->rotationCenter).magnitude(), radius * 1.0001);
        // These quads have no normals, so their size sits in the uv: corner 3 holds (s, s) and
        // corner 0 must be its mirror image.
        const float s = mesh->uv()[static_cast<std::size_t>(4 * k + 3)].x;
        EXPECT_GE(s, 0.2f * graph->fakeStarScale - 1e-4f);
        EXPECT_LE(s, graph->fakeStarScale + 1e-4f);
        EXPECT_EQ(mesh->uv()[static_cast<std::size_t>(4 * k)], Engine::Vector2(-s, -s));
    }
}

TEST_F(Figure, OneStarDrawsOnlyFakeStars) {
    table.Add(MakeStar(1, 5.0f, 0.0f));
    // Pairing the star with itself gives a graph of one star and no walk: starOrder stays empty,
    // yet StepCount still reports 1.
    Build(5.0f, 0.0f, {{1, 1}});
    EXPECT_EQ(graph->GetStars()->size(), 1u);
    EXPECT_TRUE(graph->starOrder.empty());
    EXPECT_EQ(graph->StepCount(), 1);
    EXPECT_FALSE(MeshOf("Vertices"));
    EXPECT_FALSE(MeshOf("Lines"));
    EXPECT_TRUE(MeshOf("FakeStars"));
}

TEST_F(Figure, APairWithAMissingStarIsLeftOutAndLoggedOnce) {
    table.Add(MakeStar(1, 5.0f, 0.0f));
    table.Add(MakeStar(2, 5.2f, 0.0f));
    table.Add(MakeStar(3, 5.4f, 0.0f));
    // Has to exist before Build, as the message is logged while the graph is being created.
    TestSupport::LogCapture logs;
    Build(5.0f, 0.0f, {{1, 2}, {2, 999}, {998, 3}, {2, 3}});
    // Two of the four pairs survive. Star 3 loses its pair with 998 but stays through {2, 3}, and
    // the two arcs give 2 x 4 line vertices.
    EXPECT_EQ(graph->graph->arcs.size(), 2u);
    EXPECT_EQ(graph->GetStars()->size(), 3u);
    EXPECT_EQ(graph->starOrder.size(), 3u);
    ASSERT_TRUE(MeshOf("Lines"));
    EXPECT_EQ(MeshOf("Lines")->vertexCount(), 8);
    const auto messages = logs.Messages();
    // Counting by prefix shows that both bad pairs share one message; the search after it checks
    // the full text, which names 999 because that pair comes first.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.rfind("StarGraph.CreateGraph: ", 0) == 0; }),
              1);
    EXPECT_NE(std::find(messages.begin(), messages.end(),
                        "StarGraph.CreateGraph: 2 star pair(s) of Ori name a star the object set lacks (first: 999)"),
              messages.end());
}

TEST_F(Figure, NoPairsGiveNoGraph) {
    constellation = MakeConstellation(1, "Ori", 5, 0, {});
    // Build would always supply a vector, so this test clears the pointer and calls Set itself.
    // The graph still keeps the constellation when it has no pairs.
    constellation->StarPairs.reset();
    graph->Set(constellation, &clock, &view, &info);
    EXPECT_EQ(graph->GetStars(), nullptr);
    EXPECT_EQ(graph->Constellation(), constellation);
}

TEST_F(Figure, ForcedParametersJumpAndMarkTheVisibilityLongFinished) {
    table.Add(MakeStar(1, 5.0f, 0.0f));
    table.Add(MakeStar(2, 5.2f, 0.0f));
    Build(5.0f, 0.0f, {{1, 2}});
    // Has to run before the unforced call, which starts from the alpha of 1 set here. With a frame
    // time below 0.05 that later call lowers alpha to 0.95.
    graph->UpdateParameters(true, true, false, 2.0f, true);
    EXPECT_EQ(graph->alpha, 1.0f);
    EXPECT_EQ(graph->linesAlpha, 0.0f);
    EXPECT_EQ(graph->delay, 0.0f);
    EXPECT_EQ(graph->magCoef, 1.5f);
    EXPECT_EQ(graph->visibilityAnimationTime, 10.0f);
    // Unforced, one frame moves by at least 0.05 and delays by 0.25 s when the artwork shows.
    graph->UpdateParameters(false, true, true, 0.0f, false);
    EXPECT_NEAR(graph->alpha, 1.0f - std::max(Engine::Time::deltaTime(), 0.05f), 1e-6);
    EXPECT_EQ(graph->delay, 0.25f);
}

TEST_F(Figure, EachStepOfTheSelectedFigurePlaysOneSound) {
    auto audio = std::make_shared<CountingAudio>();
    ServiceInitializer::RegisterInstance<IAudio>(audio);
    for (int i = 0; i < 5; ++i) table.Add(MakeStar(20 + i, 3.0f + 0.1f * i, 10.0f));
    Build(3.2f, 10.0f, {{20, 21}, {21, 22}, {22, 23}, {23, 24}});
    // Makes the figure the selected object. The callback reads the fixture's member on each call,
    // so it must not outlive the fixture.
    DezOdirBase::Instance().GetSelectedObject.Set(
        [this] { return std::static_pointer_cast<SkyObject>(constellation); });
    graph->UpdateParameters(true, false, true, 0.0f, true);
    // 120 frames cover 2 s, while five steps of 0.15 s need 0.75 s, so a sound repeated after the
    // walk would be recorded too.
    for (int frame = 0; frame < 120; ++frame) player.Step(1.0 / 60.0);
    // Five steps, then the walk has ended: no further sound.
    EXPECT_EQ(audio->played, std::vector<std::string>(5, "Stars"));
    // The check above is an EXPECT, so this line runs even if it fails and the counting audio does
    // not stay registered for later tests.
    ServiceInitializer::UnregisterInstance<IAudio>(audio.get());
}

} // namespace
