/*
 * Drives the constellation layer frame by frame in a headless player and checks which
 * constellation it takes as nearest, what it creates for it and when that fades or goes. The Layer
 * fixture fills a small sky, aims a fake view and binds the layer to both; tests then turn the
 * view or set a selection and step the player to let the layer react. Artwork loads are caught by
 * Loads and stay open until a test answers them. The Glint fixture stands apart and steps a single
 * blink component against its user setting. Both fixtures write static state, which their
 * constructors set afresh.
 */
#include "app/Objects/Constellations/ConstellationsScript.h"

#include "app/Objects/Constellations/ConstellationBlink.h"
#include "app/Objects/Constellations/ConstellationSceneObject.h"
#include "app/Objects/Sky/BlockableState.h"
#include "app/Objects/Sky/States.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/SceneObject.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Base/SimpleObjects.h"
#include "sky/Objects/Constellations/StarGraph.h"
#include "sky/Utils/SkyUtils.h"
#include "tests/sky/Objects/Constellations/ConstellationTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace Morvane;
using namespace Morvane::Noctilo;
using namespace ConstellationTestSupport;

namespace {

using MeshResource = ConstellationSceneObject::MeshResource;

// Mesh loads the test answers by hand.
struct Loads {
    struct Request {
        std::string name;
        std::function<void(MeshResource)> done;
    };
    std::vector<Request> requests;
    ConstellationSceneObject::MeshLoad previous;
    // The installed loader captures this, so the object must stay at its address until the
    // destructor puts the previous loader back.
    Loads() {
        previous = ConstellationSceneObject::LoadMesh();
        ConstellationSceneObject::LoadMesh() = [this](const std::string& name, std::function<void(MeshResource)> done) {
            requests.push_back({name, std::move(done)});
        };
    }
    ~Loads() { ConstellationSceneObject::LoadMesh() = previous; }
    // Makes a new mesh on every call, so comparing pointers tells whether two artworks hold the
    // very same one.
    static MeshResource Mesh(const std::string& name) {
        return std::make_shared<LodResource<Engine::Mesh>>(std::make_shared<Engine::Mesh>(name), name, std::nullopt);
    }
};

struct Layer : ::testing::Test {
    Layer() {
        LoadShippedStyles();
        // Tests change these static switches, so each fixture sets them again rather than relying
        // on what the last test left.
        States::isConstellationLinesVisible = true;
        States::isConstellationImageVisible = true;
        States::isOndrikConstellationsOn = true;
        // Two constellations side by side sharing one artwork, a themed one and a far one.
        Add(MakeConstellation(1, "Ori", 5.5f, 0.0f, {{11, 12}}), "shared");
        Add(MakeConstellation(2, "Mon", 7.0f, 0.0f, {{21, 22}}), "shared");
        Add(MakeConstellation(3, "Theme", 5.55f, 2.0f, {{11, 12}}), "theme", Sky::ConstellationType::Ondrik);
        Add(MakeConstellation(4, "UMa", 11.0f, 55.0f, {{41, 42}}), "uma");
        // The ids match the pairs in the figures above: 11 and 12 serve both Ori and Theme, 21 and
        // 22 Mon, 41 and 42 UMa.
        for (auto [id, ra, dec] : {std::tuple{11, 5.4f, 0.5f},
                                   {12, 5.6f, -0.5f},
                                   {21, 6.9f, 0.5f},
                                   {22, 7.1f, -0.5f},
                                   {41, 11.0f, 56.0f},
                                   {42, 11.2f, 54.0f}})
            objects.Merge(std::static_pointer_cast<Sky::SkyObject>(MakeStar(id, ra, dec)));
        Look(5.5f, 0.0f);
        auto* node = Engine::SceneObject::Create("Constellations");
        layer = node->AddComponent<ConstellationsScript>();
        layer->Bind(&clock, &view, &info, &objects);
    }
    // Quits the player in the body, while the clock, view, info and objects whose addresses the
    // layer was given still exist. Left to member destruction, the view, info and clock would go
    // before the player, as they are declared after it.
    ~Layer() override {
        Sky::DezOdirBase::ResetForTests();
        States::ConstellationBlink.reset();
        player.Quit();
    }
    void Add(std::shared_ptr<Sky::Constellation> c, const std::string& model,
             Sky::ConstellationType type = Sky::ConstellationType::Regular) {
        c->model = model;
        c->constellationType = type;
        byId[c->id()] = c;
        objects.Merge(std::static_pointer_cast<Sky::SkyObject>(c));
    }
    // Only turns the view; nothing reacts until a test steps the player.
    void Look(float ra, float dec) { view.forward = Sky::SkyUtils::RaDecToWorld(ra, dec); }
    void Select(const std::shared_ptr<Sky::SkyObject>& object) {
        // The lambda holds its own shared pointer, so the object lives at least as long as this
        // provider stays set.
        Sky::DezOdirBase::Instance().GetSelectedObject.Set([object] { return object; });
    }
    // Frames until the nearest constellation is the given one, at most `limit`.
    int FramesUntilNearest(int id, double dt, int limit = 200) {
        for (int frame = 1; frame <= limit; ++frame) {
            player.Step(dt);
            if (layer->Nearest() && layer->Nearest()->id() == id) return frame;
        }
        return -1;
    }

    // Declared first and so destroyed last: the test loader stays installed for the player's whole
    // life.
    Loads loads;
    Engine::HeadlessPlayer player;
    Sky::SimpleObjects objects;
    std::map<int, std::shared_ptr<Sky::Constellation>> byId;
    TestView view;
    TestInfo info;
    TestClock clock;
    ConstellationsScript* layer = nullptr;
};

TEST_F(Layer, TheNearestIsSearchedOnlyAfterItsTimeCountedWithAtLeastAFrameOfFiftyMilliseconds) {
    // 1.5 s in steps of at least 0.05 s: 30 frames at 60 per second, 15 at 10 per second.
    const int fast = FramesUntilNearest(1, 1.0 / 60.0);
    // 30 * 0.05 s is the full 1.5 s although only 0.5 s of player time has passed; the two frames
    // above that are leeway.
    EXPECT_GE(fast, 30);
    EXPECT_LE(fast, 32);
    EXPECT_EQ(layer->Searches(), 1);
    Look(7.0f, 0.0f);
    const int slow = FramesUntilNearest(2, 0.1);
    EXPECT_GE(slow, 15);
    EXPECT_LE(slow, 17);
    EXPECT_EQ(layer->Searches(), 2);
    // Staying put, one frame of more than the timer's span counts as its span.
    for (int i = 0; i < 5; ++i) player.Step(0.5);
    // Two searches are already counted, so these 2.5 s may add at most three.
    EXPECT_LE(layer->Searches(), 5);
}

TEST_F(Layer, TheSelectedConstellationTakesOverAtOnce) {
    ASSERT_GT(FramesUntilNearest(1, 1.0 / 60.0), 0);
    // These frames count as 2 s, enough for one more timed search and about 0.5 s of the next
    // wait. The single step after the selection therefore falls well between two timed searches,
    // and an unchanged count shows that the selection alone made the switch.
    for (int i = 0; i < 40; ++i) player.Step(1.0 / 60.0);
    Select(byId[4]); // no artwork yet: taken without a search even though it is out of view
    const int searches = layer->Searches();
    player.Step(1.0 / 60.0);
    ASSERT_TRUE(layer->Nearest());
    EXPECT_EQ(layer->Nearest()->id(), 4);
    EXPECT_EQ(layer->Searches(), searches);
    EXPECT_TRUE(layer->StarGraph(byId[4].get()));
}

TEST_F(Layer, ASharedArtworkMeshIsHandedOverAtFullStrength) {
    ASSERT_GT(FramesUntilNearest(1, 1.0 / 60.0), 0);
    ASSERT_EQ(loads.requests.size(), 1u);
    EXPECT_EQ(loads.requests[0].name, "Constellations/shared");
    auto mesh = Loads::Mesh("Constellations/shared");
    // Answered between frames; the 40 frames that follow give the first artwork time to fade in
    // fully.
    loads.requests[0].done(mesh);
    for (int i = 0; i < 40; ++i) player.Step(1.0 / 60.0);
    auto* first = layer->SceneObject(byId[1].get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Alpha(), 1.0f);
    Look(7.0f, 0.0f);
    ASSERT_GT(FramesUntilNearest(2, 1.0 / 60.0), 0);
    player.Step(1.0 / 60.0);
    auto* second = layer->SceneObject(byId[2].get());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ImageLodMesh(), mesh);
    // Full strength this soon after the change means the artwork did not start its own fade from
    // zero.
    EXPECT_EQ(second->Alpha(), 1.0f);
    EXPECT_EQ(first->ImageLodMesh(), mesh); // the leaving one keeps it while it fades
    EXPECT_LT(first->Alpha(), 1.0f);
    // Handed over in the frame it was made, the second one never loads its own.
    EXPECT_EQ(loads.requests.size(), 1u);
}

TEST_F(Layer, AFailedArtworkLoadIsNeverRetried) {
    ASSERT_GT(FramesUntilNearest(1, 1.0 / 60.0), 0);
    ASSERT_EQ(loads.requests.size(), 1u);
    loads.requests[0].done(nullptr);
    // 60 frames count as 3 s, two full search spans, so a retry tied to the search would show up
    // as a second request.
    for (int i = 0; i < 60; ++i) player.Step(1.0 / 60.0);
    auto* artwork = layer->SceneObject(byId[1].get());
    ASSERT_TRUE(artwork);
    EXPECT_TRUE(artwork->ImageLodError());
    EXPECT_EQ(loads.requests.size(), 1u);
    EXPECT_EQ(artwork->Alpha(), 0.0f);
    ASSERT_TRUE(artwork->image);
    EXPECT_FALSE(artwork->image->activeSelf());
}

TEST_F(Layer, AConstellationWithoutArtworkAsksForNone) {
    // Cleared before the first step, so the layer has not yet made an artwork for it.
    byId[1]->model.clear();
    ASSERT_GT(FramesUntilNearest(1, 1.0 / 60.0), 0);
    for (int i = 0; i < 10; ++i) player.Step(1.0 / 60.0);
    EXPECT_TRUE(loads.requests.empty()) << "not even for the bare folder name";
    auto* artwork = layer->SceneObject(byId[1].get());
    ASSERT_TRUE(artwork);
    // Having no model ends in the same error flag as a failed load.
    EXPECT_TRUE(artwork->ImageLodError());
}

TEST_F(Layer, TheThemedSetIsFoundOnlyWhileItsSwitchIsOn) {
    auto all = objects.SkyObjects<Sky::Constellation>(Sky::SkyObjectType::Constellation);
    Look(5.55f, 2.0f);
    struct Case {
        bool on;
        int id;
    };
    for (const Case& c : {Case{true, 3}, Case{false, 1}}) {
        States::isOndrikConstellationsOn = c.on;
        // Calls the helper directly without stepping the player, so the layer's search timer plays
        // no part. The view points exactly at Theme; Ori lies about 2.1 degrees away and wins once
        // the filter refuses Theme.
        auto nearest = ConstellationsHelper::FindNearestConstellation(all, &view, &clock, nullptr,
                                                                      ConstellationsScript::IsConstellationAvailable);
        ASSERT_TRUE(nearest);
        EXPECT_EQ(nearest->id(), c.id) << c.on;
    }
    // Nothing within the view cone: none.
    Look(18.0f, -60.0f);
    EXPECT_FALSE(ConstellationsHelper::FindNearestConstellation(all, &view, &clock, nullptr, nullptr));
}

TEST_F(Layer, FiguresThatHaveFadedOutAreDestroyed) {
    ASSERT_GT(FramesUntilNearest(1, 1.0 / 60.0), 0);
    player.Step(1.0 / 60.0);
    auto* graph = layer->StarGraph(byId[1].get());
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->sceneObject()->name(), "Ori graph");
    // The raw graph pointer must not be used once the figure is destroyed; this reference can
    // still be tested then.
    Engine::Ref<Engine::SceneObject> node(graph->sceneObject());
    for (int i = 0; i < 30; ++i) player.Step(1.0 / 60.0);
    EXPECT_EQ(graph->Alpha(), 1.0f);
    Look(18.0f, -60.0f); // empty sky: after the next search no constellation is nearest
    // 80 frames count as 4 s, room for the 1.5 s search wait and the fade after it; the loop ends
    // as soon as the graph is gone.
    for (int i = 0; i < 80 && layer->StarGraph(byId[1].get()); ++i) player.Step(1.0 / 60.0);
    EXPECT_FALSE(layer->Nearest());
    EXPECT_FALSE(layer->StarGraph(byId[1].get()));
    EXPECT_FALSE(layer->SceneObject(byId[1].get()));
    // The layer drops its entry first; the node itself is checked one frame later.
    player.Step(1.0 / 60.0);
    EXPECT_FALSE(node);
}

TEST_F(Layer, WithBothSwitchesOffTheNearestStaysAndNothingIsCreated) {
    States::isConstellationLinesVisible = false;
    States::isConstellationImageVisible = false;
    for (int i = 0; i < 100; ++i) player.Step(1.0 / 60.0);
    EXPECT_FALSE(layer->Nearest());
    // 100 frames count as 5 s, over three search spans, so zero means the search itself is
    // skipped, not just its result.
    EXPECT_EQ(layer->Searches(), 0);
    EXPECT_TRUE(layer->StarGraphs().empty());
    EXPECT_TRUE(layer->SceneObjects.empty());
}

TEST_F(Layer, AnAimedConstellationShowsItsStarsWithoutLines) {
    // UMa lies far outside the view, so its graph can only come from the aiming.
    layer->AimedConstellation(byId[4]);
    for (int i = 0; i < 30; ++i) player.Step(1.0 / 60.0);
    auto* graph = layer->StarGraph(byId[4].get());
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->Alpha(), 1.0f);
    // The lines switch is on in this fixture, so the lines are held back by the aiming, not by the
    // setting.
    EXPECT_EQ(graph->linesAlpha, 0.0f);
    EXPECT_EQ(graph->magCoef, 1.25f);
}

struct Glint : ::testing::Test {
    Glint() {
        States::ConstellationBlink = std::make_shared<BlockableState>(true);
        node = Engine::SceneObject::Create("Artwork");
        // Kept inactive until the material, pause and length are in place; the test activates the
        // node when all are set.
        node->SetActive(false);
        node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
            std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Color")));
        blink = node->AddComponent<ConstellationBlink>();
        blink->pause = 1;
        blink->length = 2;
    }
    ~Glint() override {
        States::ConstellationBlink.reset();
        player.Quit();
    }
    float Intensity() const {
        return node->GetComponent<Engine::MeshRenderer>()->sharedMaterial()->GetFloat("_LightIntensity");
    }
    Engine::HeadlessPlayer player;
    Engine::SceneObject* node = nullptr;
    ConstellationBlink* blink = nullptr;
};

TEST_F(Glint, TheSweepFollowsItsSetting) {
    node->SetActive(true);
    EXPECT_TRUE(blink->Blinking());
    // Half way through the sweep (pause 1 s, then 1 of 2 s) the light is at its strongest.
    for (int i = 0; i < 20; ++i) player.Step(0.1);
    // The rise lasts 1 s, so one frame of 0.1 s off the peak costs about a tenth of the strength,
    // which the tolerance covers.
    EXPECT_NEAR(Intensity(), 4.0f, 0.45f);
    EXPECT_NEAR(blink->GlintIntensity(), 1.0f, 1e-6);
    States::ConstellationBlink->SetIsUserOn(false);
    EXPECT_FALSE(blink->Blinking());
    const float frozen = Intensity();
    for (int i = 0; i < 5; ++i) player.Step(0.1);
    // The material's light stops where it was, while the glint value below goes on falling: the
    // two are separate.
    EXPECT_EQ(Intensity(), frozen);
    // The specular part fades at one unit per second.
    EXPECT_NEAR(blink->GlintIntensity(), 0.5f, 0.11f);
    // With the five frames before, this makes 1.1 s, one frame more than a full fade, so the value
    // must also stop at zero and not go below.
    for (int i = 0; i < 6; ++i) player.Step(0.1);
    EXPECT_EQ(blink->GlintIntensity(), 0.0f);
    States::ConstellationBlink->SetIsUserOn(true);
    EXPECT_TRUE(blink->Blinking());
}

} // namespace
