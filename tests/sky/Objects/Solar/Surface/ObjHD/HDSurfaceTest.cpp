/*
 * Checks when the tiled surface takes the drawing over from its owner, the ordinary globe, and
 * when it hands it back. The size rule is tested on its own; then a fixture runs frames on a body
 * with a tiny tile pack, changes the reported pixel size between steps and reads which renderer is
 * enabled. Tiles are read on worker threads, so the run waits for readiness before it expects the
 * switch.
 */
#include "sky/Objects/Solar/Surface/HDSurface.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/MeshRenderer.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Solar/Surface/ObjHD/TileCutter.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"
#include "tests/sky/Objects/Solar/Surface/ObjHD/ObjHDFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace ObjHDFixture;

class SizedViewer : public PlacedViewer {
public:
    float pixels = 0;
    float PixelSize(SkyObject&, double) const override { return pixels; }
};

// The date stands still and the step is 0, so what changes between frames comes from the test
// itself.
class StillTime : public ITimeData {
public:
    double NowJd() const override { return 2461000.5; }
    double Jd() const override { return 2461000.5; }
    double JdStep() const override { return 0; }
    bool NowMode() const override { return true; }
};

TEST(HDSurfaceRule, TheTilesReplaceTheOwnerOnlyAboveHalfTheShortSideAndWhenReady) {
    // Half the short side is taken in whole pixels and the comparison is strict: 360 gives 180,
    // which 180 px does not exceed, while 361 also gives 180, which 180.5 px does.
    const struct {
        double px;
        int shortSide;
        bool ready, replaces;
    } cases[] = {{181, 360, true, true},
                 {180, 360, true, false},
                 {500, 360, false, false},
                 {180.5, 361, true, true},
                 {0, 360, true, false}};
    for (const auto& c : cases)
        EXPECT_EQ(HDSurface::ReplacesOwner(c.px, c.shortSide, c.ready), c.replaces) << c.px << " " << c.shortSide;
    // The light straight along +z of the globe packs to the middle of the first two channels.
    const Engine::Vector4 packed = HDSurface::PackLight(Engine::Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(packed.x, 0.5f);
    EXPECT_FLOAT_EQ(packed.z, 1.0f);
}

class HDSurfaceRun : public ObjHDTest {
protected:
    // With a short side of 360 the switch lies at 180 px, between the 150 and the 200 used below.
    HDSurfaceRun() { Engine::Screen::SetSize(640, 360); }
    ~HDSurfaceRun() override {
        // The body node is not the base fixture's rootNode, so it has to go here, before the base
        // destructor quits the player.
        if (bodyNode) Engine::Object::DestroyImmediate(bodyNode);
        Engine::Screen::ResetForTests();
    }
    std::shared_ptr<SizedViewer> sized = std::make_shared<SizedViewer>();
    Engine::SceneObject* bodyNode = nullptr;
};

TEST_F(HDSurfaceRun, TheOwnerGivesWayOnceTheTilesAreReadyAndAColourIsSentOnce) {
    TileCutter::Map grey{2, 1, {Engine::Color32(90, 90, 90, 255), Engine::Color32(120, 120, 120, 255)}};
    TileCutter::Map flat{1, 1, {Engine::Color32(128, 128, 255, 255)}};
    ASSERT_TRUE(
        TileCutter::WritePack((home / "Storage" / "Body301").string(), 0, {{"_MainTex", grey}, {"_BumpTex", flat}}));
    auto body = SolarTestSupport::Body(301, SkyObjectType::Planet, SolarTestSupport::At({0, 0, 60}));
    body->name = "body301";

    bodyNode = Engine::SceneObject::Create("Body");
    Engine::SceneObject* ownerNode = Engine::SceneObject::Create("Main", bodyNode);
    auto* globe = ownerNode->AddComponent<BaseSurface>();
    globe->meshRenderer = ownerNode->AddComponent<Engine::MeshRenderer>();
    Engine::SceneObject* hdNode = Engine::SceneObject::Create("HD", bodyNode);
    auto* hd = hdNode->AddComponent<HDSurface>();
    hd->owner = globe;
    hd->Init(nullptr, std::make_shared<StillTime>(), sized, nullptr, "Tag");
    hd->solarObject = body;

    // Large on screen, but the tiles are not there yet: the owner stays.
    sized->pixels = 200;
    player.Steps(2);
    ASSERT_NE(hd->quadtree(), nullptr);
    EXPECT_EQ(hd->quadtree()->sceneObject()->name(), "HiSurface");
    EXPECT_TRUE(globe->meshRenderer->enabled());
    ASSERT_TRUE(StepUntil([&] { return hd->quadtree()->IsReady(); }));
    // Readiness may arrive after the surface has decided for that frame, so the switch is expected
    // one frame later.
    player.Step();
    EXPECT_FALSE(globe->meshRenderer->enabled());
    Obj* zm = hd->quadtree()->layers[0]->objArray[0].get();
    EXPECT_TRUE(zm->meshRenderer()->enabled());

    // Smaller than half the short side: back to the owner.
    sized->pixels = 150;
    player.Step();
    EXPECT_TRUE(globe->meshRenderer->enabled());
    EXPECT_FALSE(zm->meshRenderer()->enabled());

    // The same colour is not sent again; a new one is.
    EXPECT_EQ(hd->colorsSent(), 1);
    hd->mainColor = Engine::Color(1, 0.5f, 0.5f, 1);
    player.Steps(2);
    EXPECT_EQ(hd->colorsSent(), 2);
    // Disabled, the HD surface gives the owner its drawing back.
    sized->pixels = 300;
    player.Step();
    EXPECT_FALSE(globe->meshRenderer->enabled());
    // No frame is stepped after this: the owner must be drawing again as soon as the call returns.
    hd->SetEnabled(false);
    EXPECT_TRUE(globe->meshRenderer->enabled());
}

} // namespace
