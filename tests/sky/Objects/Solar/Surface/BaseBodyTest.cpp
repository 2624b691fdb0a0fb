/*
 * Drives a body through the fixture's player and checks its named surfaces: which ones exist,
 * which are shown, their scale, opacity and colour. A mode change first fills the body's action
 * queue, and the queued steps run when the player steps a frame, so the tests read the queue's
 * text before a step and the surfaces after it. Opacity and style colour start at the body and are
 * checked on the surface they must reach. The star colour table is tested apart, through a static
 * lookup that needs neither body nor player.
 */
#include "sky/Objects/Solar/Surface/BaseBody.h"

#include "sky/Objects/Solar/Surface/BaseStarBody.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"

using namespace SurfaceFixture;

namespace {

struct Body : BodyTest {};

// The names come in the order Surfaces() walks them, so comparing the result checks order as well
// as presence. The tests expect Solid before BumpCloud, which is the order given to MakeBody and
// not the alphabetical one.
std::vector<std::string> Names(const BaseBody& body) {
    std::vector<std::string> names;
    for (const auto& [name, surface] : body.Surfaces()) names.push_back(name);
    return names;
}

// The list of main surfaces is empty here and the names go in the second list; the body must then
// take that whole list as its main surfaces.
TEST_F(Body, WithoutMainSurfacesAllSurfacesAreMainAndStartShown) {
    auto* body = MakeBody(Planet(3, "Earth"), {}, {"Solid", "BumpCloud"});
    EXPECT_EQ(body->mainSurfaceNames, (std::vector<std::string>{"Solid", "BumpCloud"}));
    EXPECT_EQ(Names(*body), (std::vector<std::string>{"Solid", "BumpCloud"}));
    EXPECT_TRUE(body->SurfaceEnabled("Solid"));
    EXPECT_TRUE(body->IsMainSurface("BumpCloud"));
    // Interior counts as main although this body has no such surface and mainSurfaceNames does not
    // hold it, so the answer cannot come from that list alone.
    EXPECT_TRUE(body->IsMainSurface("Interior"));
    EXPECT_FALSE(body->IsMainSurface("Atlas"));
    EXPECT_EQ(body->GetSurface("Solid")->baseBody, body);
    EXPECT_EQ(body->GetSurface("Solid")->solarObject, body->solarObject);
}

// The order in the queue is the point: going out, the main surfaces come before Atlas and HD;
// coming back, Atlas and HD are closed before the main surfaces are shown.
TEST_F(Body, FromTheAtlasModeBackToTheBaseModeTheAtlasAndHDCloseFirstAndAreDestroyed) {
    auto* body = MakeBody(Planet(3, "Earth"), {"Solid", "BumpCloud"});
    body->SurfaceMode("AtlasMode");
    EXPECT_EQ(body->ActionQueue().Description(), "/ Solid True // BumpCloud True // Atlas True // HD True /");
    player.Step();
    EXPECT_TRUE(body->SurfaceEnabled("Atlas"));
    EXPECT_TRUE(body->SurfaceEnabled("HD"));

    // The log is captured from here on, ahead of the mode change, so that the removals and their
    // order are seen; the surface list alone would not show which went first.
    LogLines removed("Remove surface ");
    body->SurfaceMode("");
    EXPECT_EQ(body->ActionQueue().Description(), "/ Atlas False // HD False // Solid True // BumpCloud True /");
    player.Step();
    EXPECT_EQ(removed.lines, (std::vector<std::string>{"Remove surface Atlas", "Remove surface HD"}));
    EXPECT_EQ(Names(*body), (std::vector<std::string>{"Solid", "BumpCloud"}));
    EXPECT_TRUE(body->SurfaceEnabled("Solid"));
}

// Closing and destroying are different things: in the interior mode Solid and BumpCloud stay in
// the surface list, just disabled, while leaving the mode takes Interior out of the list
// altogether.
TEST_F(Body, TheInteriorModeKeepsTheMainSurfacesClosedAndTheBaseModeDestroysTheInterior) {
    auto* body = MakeBody(Planet(3, "Earth"), {"Solid", "BumpCloud"});
    body->SurfaceMode("InteriorMode");
    EXPECT_EQ(body->ActionQueue().Description(), "/ Solid False // BumpCloud False // Interior True /");
    player.Step();
    EXPECT_EQ(Names(*body), (std::vector<std::string>{"Solid", "BumpCloud", "Interior"}));
    EXPECT_FALSE(body->SurfaceEnabled("Solid"));
    EXPECT_TRUE(body->SurfaceEnabled("Interior"));

    body->SurfaceMode("");
    player.Step();
    EXPECT_EQ(Names(*body), (std::vector<std::string>{"Solid", "BumpCloud"}));
    EXPECT_TRUE(body->SurfaceEnabled("Solid"));
    EXPECT_TRUE(body->SurfaceEnabled("BumpCloud"));
}

TEST_F(Body, TheSameModeAgainWhileItsActionsWaitAddsNothing) {
    auto* body = MakeBody(Planet(3, "Earth"), {"Solid"});
    // One surface that is not ready holds back the whole queue, which keeps the first mode change
    // pending while the second one is asked for.
    Test(body, "Solid")->ready = false;
    body->SurfaceMode("AtlasMode");
    const std::string queued = body->ActionQueue().Description();
    body->SurfaceMode("AtlasMode");
    EXPECT_EQ(body->ActionQueue().Description(), queued);
    player.Step();
    EXPECT_EQ(body->ActionQueue().Description(), queued); // not ready: nothing ran
    Test(body, "Solid")->ready = true;
    // Once Solid is ready a single frame empties the queue, down to HD, the last action of the
    // atlas mode.
    player.Step();
    EXPECT_EQ(body->ActionQueue().Count(), 0);
    EXPECT_TRUE(body->SurfaceEnabled("HD"));
}

TEST_F(Body, OpacityFadesOverHalfASecondOrAFiftiethWhileTheInfoViewFlies) {
    struct Case {
        bool animating;
        float seconds;
    };
    // The animating flag is set before the body is made and its fade started, and each case gets a
    // new body, so no opacity is carried over from the case before.
    for (const Case& c : {Case{false, 0.5f}, Case{true, 0.05f}}) {
        info->animating = c.animating;
        auto* body = MakeBody(Planet(3, "Earth"), {"Solid"});
        EXPECT_FALSE(body->OpacityState());
        body->OpacityState(true);
        EXPECT_FLOAT_EQ(body->animatedOpacity.wholeTime, c.seconds);
        // The half added before the cast rounds to the nearest frame, as 0.5f / 0.01f may fall
        // just under 50. The long fade takes 50 frames: 25 to the middle, then 26 more, one to
        // spare. The short one takes 5: 2, then 4.
        const int frames = static_cast<int>(c.seconds / 0.01f + 0.5f);
        player.Steps(frames / 2, 0.01);
        EXPECT_GT(body->Opacity(), 0.0f);
        EXPECT_LT(body->Opacity(), 1.0f);
        // Checked in the middle of the fade, where a surface that received just the end values
        // would differ from its body.
        EXPECT_EQ(body->GetSurface("Solid")->opacity, body->Opacity());
        player.Steps(frames - frames / 2 + 1, 0.01);
        EXPECT_EQ(body->Opacity(), 1.0f) << c.seconds;
        body->OpacityState(false);
        player.Steps(frames + 2, 0.01);
        EXPECT_EQ(body->Opacity(), 0.0f);
        EXPECT_FALSE(body->OpacityState());
    }
}

TEST_F(Body, JupiterAndSaturnAreFlattenedAndTheRingsAreNot) {
    struct Case {
        std::int32_t id;
        float ratio;
    };
    // Body 4 is the control case with no flattening. Ring must keep a scale of 1 on every body, so
    // the ratio cannot simply be put on a parent that all surfaces share.
    for (const Case& c : {Case{5, 0.935f}, Case{6, 0.902f}, Case{4, 1.0f}}) {
        auto* body = MakeBody(Planet(c.id), {"Solid", "Ring"});
        EXPECT_EQ(body->GetSurface("Solid")->transform()->localScale(), Engine::Vector3(1, c.ratio, 1)) << c.id;
        EXPECT_EQ(body->GetSurface("Ring")->transform()->localScale(), Engine::Vector3(1, 1, 1)) << c.id;
    }
}

// The atlas mode adds its surfaces only when asked for: they take Jupiter's flattening as well.
TEST_F(Body, SurfacesAModeChangeAddsLaterAreFlattenedToo) {
    auto* body = MakeBody(Planet(5), {"Solid"});
    ASSERT_FALSE(body->HasSurface("Atlas"));
    body->SurfaceMode("AtlasMode");
    player.Step();
    for (const char* name : {"Solid", "Atlas", "HD"}) {
        ASSERT_TRUE(body->HasSurface(name)) << name;
        EXPECT_EQ(body->GetSurface(name)->transform()->localScale(), Engine::Vector3(1, 0.935f, 1)) << name;
    }
}

TEST_F(Body, TheStyleColourReachesEverySurfaceAndFollowsAStyleChange) {
    std::string asked;
    Engine::Color colour(0.2f, 0.4f, 0.6f, 1);
    // The lookup is replaced before MakeBody, since the body asks for its colour while it is being
    // made. The lambda holds colour by reference, so assigning the local later changes what the
    // next lookup returns.
    VisualState::GetColorByKey = [&](const std::string& key, const std::optional<std::string>& fallback) {
        asked = key + "|" + fallback.value_or("");
        return colour;
    };
    auto* body = MakeBody(Planet(5), {"Solid"});
    // The key is built from the planet's name, and a default key goes along as the fallback.
    EXPECT_EQ(asked, "objectColorJupiter|objectColorDefault");
    EXPECT_EQ(body->GetSurface("Solid")->mainColor, colour);
    colour = Engine::Color(1, 0, 0, 1);
    VisualState::StyleChanged();
    EXPECT_EQ(body->GetSurface("Solid")->mainColor, colour);
}

TEST(StarBody, EverySpectralRowAndTheFallback) {
    struct Row {
        std::int32_t type;
        Engine::Vector3 detail;
        Engine::Color corona;
        float prominenceAlpha;
    };
    // The type 6500 lies between two listed ones yet takes the values of neither, so an unlisted
    // type is not rounded to its neighbour. Colours are compared exactly, which is why channels
    // are written as divisions such as 208 / 255.0f and not as shortened decimals.
    const Row rows[] = {
        {5000, {16, 4, 0.8f}, {1, 0.45f, 0, 1}, 0.25f},
        {6000, {14, 4, 0.8f}, {1, 0.45f, 0, 1}, 0.25f},
        {7500, {11, 15, 12}, {1, 208 / 255.0f, 178 / 255.0f, 1}, 0.25f},
        {10000, {5, 5, 5}, {75 / 255.0f, 151 / 255.0f, 1, 1}, 0.25f},
        {30000, {1, 5, 5}, {66 / 255.0f, 121 / 255.0f, 1, 1}, 0.25f},
        {60000, {1, 3, 1}, {24 / 255.0f, 87 / 255.0f, 1, 1}, 0.25f},
        {6500, {1, 3, 0.3f}, {1, 0.3f, 0, 1}, 1 / 3.0f},
    };
    for (const Row& r : rows) {
        auto s = BaseStarBody::GetColorSettings(r.type);
        EXPECT_EQ(s.detailColor, r.detail) << r.type;
        EXPECT_EQ(s.coronaColor, r.corona) << r.type;
        EXPECT_FLOAT_EQ(s.prominenceColor.a, r.prominenceAlpha) << r.type;
    }
    EXPECT_EQ(BaseStarBody::GetColorSettings(60000).detail2Color, Engine::Vector3(0, 0, 14));
    EXPECT_EQ(BaseStarBody::GetColorSettings(6000).activityColor, Engine::Vector3(7, 2, 0.4f));
}

} // namespace
