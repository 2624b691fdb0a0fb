/*
 * Checks which catalogue objects the deep-sky layer gives a scene object, which template it picks,
 * and when it takes the object away again. Each test writes visibility, pixel size and busy state
 * into the shared fake context, runs frames with the headless player, then asks the layer for
 * scene objects by id. SetUp links layer and context, so a change to the fake between steps shows
 * after the next step. Fades run on the step time handed to the player, so frame counts in the
 * tests stand for seconds.
 */
#include "sky/Objects/DSO/DSOScript.h"

#include "FakeDeepSkyContext.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/DSO/DSOInfoProvider.h"
#include "sky/Objects/DSO/DeepSkyTypes.h"
#include "sky/Objects/DSO/DeepSpaceImageSceneObject.h"
#include "sky/Objects/DSO/GalaxySceneObject.h"
#include "sky/Objects/DSO/GlobularSceneObject.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace Morvane::Sky;
using TestSupport::FakeDeepSkyContext;

class DSOScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeepSkyTypes::Register();
        layerNode_ = Engine::SceneObject::Create("DeepSpaceObjects");
        layer_ = layerNode_->AddComponent<DSOScript>();
        layer_->Context = context_;
        for (int id = 1; id <= 3; ++id) {
            objects_.push_back(TestSupport::MakeDso(id));
            layer_->Objects.push_back(objects_.back());
        }
    }
    // The index counts from 0 while ids count from 1: Dso(0) is the object with id 1, which
    // SceneObjectOf(1) looks up.
    DeepSpaceObject& Dso(int i) { return *objects_[i]; }
    // Just above the threshold.
    void MakeLarge(int i) { context_->pixelSize[&Dso(i)] = Dso(i).MinVisibleKoef() * 1.01; }

    Engine::HeadlessPlayer player_;
    std::shared_ptr<FakeDeepSkyContext> context_ = std::make_shared<FakeDeepSkyContext>();
    Engine::SceneObject* layerNode_ = nullptr;
    DSOScript* layer_ = nullptr;
    std::vector<std::shared_ptr<DeepSpaceObject>> objects_;
};

TEST_F(DSOScriptTest, TheWantedTestsRunInOrderAndStopAtTheFirstThatFails) {
    context_->offScreen.insert(&Dso(0));
    context_->hiddenExactly.insert(&Dso(1));
    player_.Step();
    struct Case {
        int object, fast, visible, pixel;
    };
    // Off screen costs one cone test; failing the exact test skips the size; the third is measured.
    for (const Case& c : {Case{0, 1, 0, 0}, Case{1, 1, 1, 0}, Case{2, 1, 1, 1}}) {
        // operator[] adds a zeroed entry for an object never asked about, so a skipped test reads
        // as 0.
        const auto& n = context_->calls[&Dso(c.object)];
        EXPECT_EQ(n.fast, c.fast) << c.object;
        EXPECT_EQ(n.visible, c.visible) << c.object;
        EXPECT_EQ(n.pixel, c.pixel) << c.object;
    }
    // In info mode nothing is measured and only busy objects are wanted, even off screen.
    context_->calls.clear();
    context_->infoMode = true;
    // Dso(0) is still in offScreen from the first part, so its scene object can only come from the
    // busy state.
    context_->busy.insert(&Dso(0));
    player_.Step();
    EXPECT_EQ(context_->calls[&Dso(0)].fast, 0);
    EXPECT_EQ(context_->calls[&Dso(2)].fast, 0);
    ASSERT_NE(layer_->SceneObjectOf(1), nullptr);
    EXPECT_EQ(layer_->SceneObjectCount(), 1u);
    EXPECT_EQ(layer_->SceneObjectOf(1)->sceneObject()->name(), "NGC1");
    EXPECT_EQ(layer_->SceneObjectOf(1)->sceneObject()->parent(), layerNode_);
}

TEST_F(DSOScriptTest, TheSizeTestIsStrictAtTheThreshold) {
    // Exactly at the threshold is not enough; MakeLarge puts the other object 1 percent above it.
    context_->pixelSize[&Dso(0)] = Dso(0).MinVisibleKoef();
    MakeLarge(1);
    EXPECT_FALSE(layer_->IsWanted(Dso(0)));
    EXPECT_TRUE(layer_->IsWanted(Dso(1)));
    player_.Step();
    EXPECT_EQ(layer_->SceneObjectOf(1), nullptr);
    EXPECT_NE(layer_->SceneObjectOf(2), nullptr);
}

TEST_F(DSOScriptTest, AnUnwantedObjectFadesOutForHalfASecondAndReturnsWithoutARebuild) {
    MakeLarge(0);
    player_.Step();
    DeepSpaceSceneObject* first = layer_->SceneObjectOf(1);
    ASSERT_NE(first, nullptr);
    // It sets itself up on its first frame; its body fades in from a loaded picture.
    player_.Step();
    context_->DeliverTexture("DSO/Main/NGC1");
    context_->DeliverTexture("DSO/Alpha/NGC1");
    // 40 steps of 0.02 s make 0.8 s, longer than the half-second fade, so the opacity has settled
    // at 1.
    player_.Steps(40, 0.02);
    ASSERT_FLOAT_EQ(first->BodyOpacity(), 1.0f);
    // Gone from view for 0.2 s, then back: the same object.
    context_->offScreen.insert(&Dso(0));
    player_.Steps(10, 0.02);
    EXPECT_EQ(layer_->SceneObjectOf(1), first);
    EXPECT_LT(first->BodyOpacity(), 1.0f);
    context_->offScreen.clear();
    player_.Steps(40, 0.02);
    EXPECT_EQ(layer_->SceneObjectOf(1), first);
    EXPECT_FLOAT_EQ(first->BodyOpacity(), 1.0f);
    // Gone for good: destroyed once the fade-out has ended, and not before.
    context_->offScreen.insert(&Dso(0));
    // 20 steps are 0.4 s, still inside the 0.5 s fade; the next 15 bring it to 0.7 s, past the
    // end.
    player_.Steps(20, 0.02);
    EXPECT_EQ(layer_->SceneObjectOf(1), first);
    player_.Steps(15, 0.02);
    EXPECT_EQ(layer_->SceneObjectOf(1), nullptr);
    // The node must go too, not just the component, or the layer would collect empty children.
    EXPECT_EQ(layerNode_->childCount(), 0);
}

TEST_F(DSOScriptTest, TheTemplateFollowsTheCatalogueKindAndAnUnknownKindIsAPictureSaidOnce) {
    const auto provider = DSOInfoProvider::FromText(R"({"clusters": [], "nebulae": [], "galaxies": [],
      "transforms": [{"id": 1, "infoType": 3, "angle": 0, "axisX": 0, "axisY": 1, "axisZ": 0},
                     {"id": 2, "infoType": 7, "angle": 0, "axisX": 0, "axisY": 1, "axisZ": 0},
                     {"id": 3, "infoType": 2, "angle": 0, "axisX": 0, "axisY": 1, "axisZ": 0}]})");
    // The context keeps a plain pointer, so the provider has to outlive the steps below.
    context_->provider = &provider;
    auto extra = TestSupport::MakeDso(4);
    // objects_ needs it as well as the layer, because MakeLarge(3) looks it up there by index.
    objects_.push_back(extra);
    layer_->Objects.push_back(extra);
    for (int i = 0; i < 4; ++i) MakeLarge(i);
    TestSupport::LogCapture log;
    // Three frames, so a message repeated on each frame would push the count above 1.
    player_.Steps(3);
    EXPECT_NE(dynamic_cast<GalaxySceneObject*>(layer_->SceneObjectOf(1)), nullptr);
    // typeid demands the exact class; dynamic_cast would also accept a class derived from the
    // picture.
    EXPECT_EQ(typeid(*layer_->SceneObjectOf(2)), typeid(DeepSpaceImageSceneObject));
    EXPECT_NE(dynamic_cast<GlobularSceneObject*>(layer_->SceneObjectOf(3)), nullptr);
    // No record at all: a picture.
    EXPECT_EQ(typeid(*layer_->SceneObjectOf(4)), typeid(DeepSpaceImageSceneObject));
    EXPECT_EQ(log.CountStartingWith("DSOScript.ModelKind: object 2 has model kind 7 without a template"), 1u);
    EXPECT_EQ(DSOScript::TemplateFor(InfoType::NoModel), "Prefabs/DSO/Image");
    EXPECT_EQ(DSOScript::TemplateFor(static_cast<InfoType>(-1)), "Prefabs/DSO/Image");
}

} // namespace
