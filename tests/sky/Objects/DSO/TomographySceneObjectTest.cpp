/*
 * Drives one tomography object through opening, showing and closing its volume, with the loads
 * answered by hand. SetUp builds the object from its template with the panel closed; a test then
 * switches info mode on, runs a frame so the request is made, delivers the mesh and material, and
 * runs more frames so the render texture appears and the fade proceeds. With the default step of
 * 0.1 s and a two-second fade, each frame moves the fade by 0.05.
 */
#include "sky/Objects/DSO/TomographySceneObject.h"

#include "FakeDeepSkyContext.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Scene/Template.h"
#include "sky/Objects/DSO/DSOInfoProvider.h"
#include "sky/Objects/DSO/DSOScript.h"
#include "sky/Objects/DSO/DeepSkyTypes.h"
#include "sky/Objects/DSO/TomographyCamera.h"

#include <gtest/gtest.h>

namespace {

using namespace Morvane::Sky;
using TestSupport::FakeDeepSkyContext;

class TomographyTest : public ::testing::Test {
protected:
    // Also called by the loops in the tests, once per case, so it clears what the last case left
    // behind and replaces the old object.
    void SetUp() override {
        DeepSkyTypes::Register();
        if (o_) Engine::Object::DestroyImmediate(o_->sceneObject());
        // The first step below must see a closed panel, so that a test's infoMode = true is an
        // opening.
        context_->infoMode = false;
        context_->volumeLoads.clear();
        context_->provider = &provider_;
        context_->busy.insert(dso_.get());
        context_->pixelSize[dso_.get()] = dso_->MinPixelSize() * 9;
        auto* node = Engine::Instantiate(Engine::Template::Load(DSOScript::TemplateFor(InfoType::Tomography)));
        o_ = node->GetComponent<TomographySceneObject>();
        o_->Context = context_;
        o_->MainTag = "M42";
        o_->SetSkyObject(dso_);
        player_.Step();
    }
    // Answers the last volume request with a mesh named as asked.
    void DeliverVolume() {
        ASSERT_FALSE(context_->volumeLoads.empty());
        // A copy; the request stays in the list, so calling this twice delivers the same answer
        // again.
        auto load = context_->volumeLoads.back();
        auto mesh = std::make_shared<Engine::Mesh>();
        // DSOTomography/Mesh/GridFull becomes GridFull, the form of name the quality-drop test
        // compares.
        mesh->SetName(load.mesh.substr(load.mesh.rfind('/') + 1));
        load.done(mesh, std::make_shared<Engine::Material>(std::shared_ptr<Engine::Shader>()));
    }
    // The camera renders once a frame; without a device its drawing is called by hand.
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) {
            player_.Step(dt);
            if (o_->tomographyCamera && o_->tomographyCamera->sceneObject()->activeSelf())
                o_->tomographyCamera->DrawVolume();
        }
    }

    Engine::HeadlessPlayer player_;
    std::shared_ptr<FakeDeepSkyContext> context_ = std::make_shared<FakeDeepSkyContext>();
    std::shared_ptr<DeepSpaceObject> dso_ = TestSupport::MakeDso(42, 60);
    DSOInfoProvider provider_ = DSOInfoProvider::FromText(R"({"clusters": [], "nebulae": [{"id": 42, "fade": 0.8,
        "scale": 0.3, "angle": 90, "axisX": 0, "axisY": 1, "axisZ": 0}], "galaxies": [], "transforms": []})");
    TomographySceneObject* o_ = nullptr;
};

TEST_F(TomographyTest, OpeningThePanelSetsUpTheVolumeByQuality) {
    struct Case {
        int quality;
        const char* mesh;
        int side;
        float fade;
    };
    // The finer grid halves the fade of the record, 0.8 at quality 2 and 0.4 at quality 3, and
    // doubles the texture side.
    for (const Case& c :
         {Case{2, "DSOTomography/Mesh/Grid", 128, 0.8f}, Case{3, "DSOTomography/Mesh/GridFull", 256, 0.4f}}) {
        SetUp();
        context_->quality = c.quality;
        context_->infoMode = true;
        Frames(1);
        ASSERT_EQ(context_->volumeLoads.size(), 1u);
        EXPECT_EQ(context_->volumeLoads[0].mesh, c.mesh);
        EXPECT_EQ(context_->volumeLoads[0].shader, "TomographyModel");
        EXPECT_EQ(context_->volumeLoads[0].material, "M42");
        EXPECT_EQ(context_->volumeLoads[0].texture, "DSOTomography/Main/M42");
        DeliverVolume();
        Frames(1);
        ASSERT_TRUE(o_->RenderTexture());
        EXPECT_EQ(o_->RenderTexture()->width(), c.side);
        EXPECT_FLOAT_EQ(o_->VolumeMaterial()->GetFloat("_Fade"), c.fade);
        Frames(1);
        EXPECT_TRUE(o_->ShowTomography());
        EXPECT_TRUE(o_->infoBody->activeSelf());
        EXPECT_FLOAT_EQ(o_->infoBody->transform()->localScale().x, 0.3f);
        // Two seconds of cross-fade.
        Frames(10);
        // Ten frames are 1 s of the 2 s, about 0.5; the tolerance covers one frame of 0.05 either
        // way.
        EXPECT_NEAR(o_->Fade(), 0.5f, 0.06f);
        Frames(12);
        EXPECT_FLOAT_EQ(o_->Fade(), 1.0f);
        context_->volumeLoads.clear();
    }
}

TEST_F(TomographyTest, AQualityDropSwapsTheGridAndKeepsTheTexture) {
    context_->quality = 3;
    context_->infoMode = true;
    Frames(1);
    DeliverVolume();
    Frames(3);
    ASSERT_EQ(o_->tomographyCamera->mesh->name(), "GridFull");
    context_->quality = 2;
    Frames(1);
    // The first request stays listed, so 2 means exactly one new load.
    ASSERT_EQ(context_->volumeLoads.size(), 2u);
    EXPECT_EQ(context_->volumeLoads[1].mesh, "DSOTomography/Mesh/Grid");
    DeliverVolume();
    Frames(1);
    EXPECT_EQ(o_->tomographyCamera->mesh->name(), "Grid");
    // A texture made at quality 2 from the start would be 128 wide; 256 shows the old one is still
    // in use.
    EXPECT_EQ(o_->RenderTexture()->width(), 256);
}

TEST_F(TomographyTest, ClosingFadesBackBeforeReleasing) {
    context_->infoMode = true;
    Frames(1);
    DeliverVolume();
    Frames(6); // 0.4 s of fade-in after the volume showed
    const float shown = o_->Fade();
    ASSERT_GT(shown, 0.1f);
    context_->infoMode = false;
    Frames(1);
    EXPECT_FALSE(o_->ShowTomography());
    EXPECT_TRUE(o_->VolumeMaterial());
    // It fades out over the time it took to fade in, then lets go.
    Frames(static_cast<int>(shown / 0.05f) - 2);
    // With shown at 0.2 the fade-out takes 4 frames; 1 ran at closing and 0.2 / 0.05 - 2 = 2 here,
    // so one is left.
    EXPECT_TRUE(o_->RenderTexture());
    Frames(4);
    EXPECT_FLOAT_EQ(o_->Fade(), 0.0f);
    EXPECT_FALSE(o_->RenderTexture());
    EXPECT_FALSE(o_->VolumeMaterial());
    EXPECT_FALSE(o_->infoBody->activeSelf());
    EXPECT_FALSE(o_->tomographyCamera->sceneObject()->activeSelf());
    // A late answer after the panel closed is dropped.
    DeliverVolume();
    EXPECT_FALSE(o_->VolumeMaterial());
}

TEST_F(TomographyTest, QualityOneOrLowerNeverSetsUp) {
    for (int quality : {0, 1}) {
        SetUp();
        context_->quality = quality;
        context_->infoMode = true;
        Frames(1);
        // Whether a request is made at this quality is left open; if one is, it is answered, so a
        // missing mesh cannot be what keeps the volume away.
        if (!context_->volumeLoads.empty()) DeliverVolume();
        Frames(30);
        EXPECT_FALSE(o_->RenderTexture());
        EXPECT_FALSE(o_->tomographyCamera->sceneObject()->activeSelf());
        EXPECT_EQ(o_->Fade(), 0.0f);
        context_->volumeLoads.clear();
    }
}

} // namespace
