// Jupiter's figures table drawn headless in portrait and landscape: the
// picture's row bands are measured against the rows the table laid out.
#include "app/Interface/InfoView/FiguresTableList.h"
#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Interface/InfoView/TableRow.h"
#include "app/Objects/MissionsProvider.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/PlanetNavigator.h"
#include "tests/app/Interface/InfoView/InfoProviderFakes.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/app/Objects/Solar/SkySceneFixture.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#include <filesystem>

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::InfoView::FiguresTableList;
using Morvane::Noctilo::InfoView::InfoProvider;
using Morvane::Noctilo::InfoView::TableRow;

// Renders the figures table through a graphics device into an off-screen texture, then checks the
// pixels against the layout the table reports. SetUp builds the sky scene, the packaged resources
// and the services; Show makes the camera, control tree, provider and list, and runs a few frames.
// Shot reads the texture back, Bands cuts one pixel column into runs of colour, and ExpectBands
// compares those runs with the row heights and style colours. Show has to come first, because it
// fills `screen`, `root` and `provider`, which the other steps read. The test body destroys the
// control tree between screen sizes.
class JupiterTableRender : public TestSupport::SkySceneFixture {
protected:
    // Build can skip the test itself, and a skip leaves just the function it was raised in, hence
    // the second IsSkipped check before anything touches the device. The packaged resources are
    // set up on top of the built scene, and TearDown takes them down again before the scene.
    void SetUp() override {
        if (!TestSupport::PackagedInterface::HasFont()) GTEST_SKIP() << "system fonts missing";
        Build(R"({"name": "Nothing"})", false);
        if (IsSkipped()) return;
        packaged = std::make_unique<TestSupport::PackagedInterface>();
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player_->SetRenderer(renderer.get());
        services = InfoProvider::Services::FromRegistry();
        missions = std::make_unique<Morvane::Noctilo::MissionsProvider>();
        services.missions = missions.get();
        services.time = &time;
        services.navigator = Morvane::Noctilo::DezOdir::navigator.get();
        services.reachable = [] { return false; };
        services.isImperial = [] { return false; };
        services.isFahrenheit = [] { return false; };
        auto* objects = Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>();
        ASSERT_NE(objects, nullptr);
        selection_.selected = objects->SkyObject(Morvane::Sky::SkyObjectType::Planet, 5);
        ASSERT_NE(selection_.selected, nullptr);
    }
    // Runs after a skipped SetUp too, so player_ may still be null. The player lets go of the
    // renderer here because the renderer is a member, destroyed after this function; the provider
    // goes before the resources and the base fixture are put back.
    void TearDown() override {
        if (player_) player_->SetRenderer(nullptr);
        provider.reset();
        packaged.reset();
        TestSupport::SkySceneFixture::TearDown();
    }

    // Lays the table out on a screen of w x h and draws it into `screen`.
    FiguresTableList* Show(int w, int h) {
        Engine::Screen::SetSize(w, h);
        screen = std::make_shared<Engine::RenderTexture>(w, h, 24);
        auto* camNode = Engine::SceneObject::Create("UiCamera");
        auto* cam = camNode->AddComponent<Engine::Camera>();
        cam->SetTargetTexture(screen);
        cam->SetOrthographic(true);
        // Half the height in units makes one unit one pixel: for 640 pixels the size is 320, so
        // the camera sees 640 units. With the root's forced scale of 1, layout sizes can be
        // compared directly with pixel counts.
        cam->SetOrthographicSize(h / 2.0f);
        cam->SetNearClipPlane(-100);
        cam->SetFarClipPlane(100);
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
        // Leaves out layer 9, which PackagedInterface names "List". The list has a clipping camera
        // of its own, pointed at the same texture further down.
        cam->SetCullingMask(~(1 << 9));
        camNode->transform()->SetPosition({0, 0, -10});

        auto* rootNode = Engine::SceneObject::Create("Root");
        root = rootNode->AddComponent<Control>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* list = Engine::SceneObject::Create("Figures", rootNode)->AddComponent<FiguresTableList>();
        list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        list->BorderMin = list->BorderMax = {kInset, kInset};
        list->ScreenWidth = static_cast<float>(w);
        list->header = Engine::Template::Load("Templates/Interface/Info/FiguresHeader");
        provider = std::make_unique<InfoProvider>(services);
        // Fills figureData, which UpdateTable reads two lines below.
        provider->UpdateData(true);
        list->provider = provider.get();
        list->UpdateTable(provider->figureData);
        root->Layout(nullptr);
        // Set after the first layout and before the frames run, so that the clipped rows are drawn
        // into the texture that Shot reads.
        list->clippingPanel->clippingCamera->SetTargetTexture(screen);
        for (int i = 0; i < 4; ++i) {
            root->Layout(nullptr);
            player_->RunFrame(1.0 / 60);
        }
        return list;
    }
    std::vector<Engine::Color32> Shot(const std::string& name) {
        auto px = device->ReadPixels(screen, 0, 0, screen->width(), screen->height());
        Engine::Texture2D shot(screen->width(), screen->height(), Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        EXPECT_TRUE(Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / (name + ".png")).string(),
                                                    shot.EncodeToPNG()));
        return px;
    }
    // Runs of one colour down the pixel column x from `from` pixels below the
    // list's top edge: (colour, length in pixels).
    std::vector<std::pair<Engine::Color32, int>> Bands(const std::vector<Engine::Color32>& px, int x, int from) {
        // In portrait, with `from` 0, y goes from 640 - 1 - 16 = 623 down to 16, which is the
        // list's 608 pixels; with `from` 44 it starts at 579 and covers 564.
        const int w = screen->width(), h = screen->height();
        std::vector<std::pair<Engine::Color32, int>> runs;
        // Rows of the read-back run from the bottom.
        for (int y = h - 1 - static_cast<int>(kInset) - from; y >= static_cast<int>(kInset); --y) {
            Engine::Color32 c = px[static_cast<size_t>(y) * w + x];
            // Each pixel is compared with the first one of its run, not with its neighbour, so a
            // slow drift in colour cannot stretch a run without end.
            if (!runs.empty() && Near(runs.back().first, c, 2)) ++runs.back().second;
            else runs.emplace_back(c, 1);
        }
        return runs;
    }
    static Engine::Color32 Style(const char* key) {
        Engine::Color c = Morvane::Interface::Styles::Instance().ColorByKey(key);
        return Engine::Color32(static_cast<uint8_t>(std::lround(c.r * 255)),
                               static_cast<uint8_t>(std::lround(c.g * 255)),
                               static_cast<uint8_t>(std::lround(c.b * 255)), 255);
    }

    // The bands down the left cell: the header's colour over its top, then
    // under its 44 points the rows alternating their colours with the heights
    // the table gave them, down to the list's bottom.
    void ExpectBands(FiguresTableList* list, const std::string& name) {
        const auto px = Shot(name);
        // Four pixels inside the list's left edge, where the column should meet cell background; a
        // glyph in its way would split a band in two.
        const int x = static_cast<int>(kInset) + 4;
        const auto header = Bands(px, x, 0);
        ASSERT_FALSE(header.empty());
        EXPECT_TRUE(Near(header[0].first, Style("tableInfoHeaderColor"), 2)) << header[0].first;
        EXPECT_GE(header[0].second, 30);
        const auto runs = Bands(px, x, 44);
        // Three bands are the fewest that show both row colours and a return to the first.
        ASSERT_GE(runs.size(), 3u);
        float covered = 44;
        size_t shown = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            // Band i stands for row i because the list is unscrolled and neighbouring rows differ
            // in colour, so two rows never merge into one run.
            const size_t row = i;
            ASSERT_LT(row, list->tableRows.size());
            SCOPED_TRACE(list->localizedKeys[row]);
            EXPECT_TRUE(Near(runs[i].first, Style(row % 2 ? "tableInfoOddRowColor" : "tableInfoEvenRowColor"), 2))
                << runs[i].first;
            const float height = list->tableRows[row]->Height();
            if (i + 1 < runs.size()) {
                EXPECT_EQ(runs[i].second, height);
            } else {
                EXPECT_LE(runs[i].second, height) << "the last band is cut by the list's edge";
            }
            covered += static_cast<float>(runs[i].second);
            ++shown;
        }
        // The header's 44 plus the bands must give the laid-out height: 44 + 564 = 608 in
        // portrait, 44 + 374 = 418 in landscape.
        EXPECT_EQ(covered, list->size.y);
        // A last row cut by the edge still counts as visible, just as it still makes a band.
        EXPECT_EQ(shown, list->VisibleItems().size());
    }

    static constexpr float kInset = 16;
    std::unique_ptr<TestSupport::PackagedInterface> packaged;
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> screen;
    InfoProvider::Services services;
    std::unique_ptr<Morvane::Noctilo::MissionsProvider> missions;
    std::unique_ptr<InfoProvider> provider;
    InfoFakes::Time time;
    Control* root = nullptr;
};

TEST_F(JupiterTableRender, PortraitAndLandscape) {
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"jupiter_table_portrait", 360, 640}, {"jupiter_table_landscape", 800, 450}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FiguresTableList* list = Show(c.w, c.h);
        // Every figure with a value has its labelled row, in the planet list's order.
        const auto& keys = provider->figureData.Keys();
        ASSERT_GE(keys.size(), 15u);
        ASSERT_EQ(list->ItemCount(0), static_cast<int>(keys.size()));
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string label = Morvane::Localization::Localize(keys[i] + "_TAG_NAME", "infotags");
            // A missing translation comes back as the key itself, so a label equal to its key
            // means the table has no entry for that figure.
            EXPECT_NE(label, keys[i] + "_TAG_NAME") << keys[i];
            EXPECT_EQ(list->tableRows[i]->left->Text(), label);
            EXPECT_EQ(list->tableRows[i]->right->Text(), provider->figureData.Values()[i]);
        }
        EXPECT_EQ(list->tableRows[0]->left->Text(), "Radius");
        ExpectBands(list, c.name);
        // The list holds a raw pointer to the provider, which the next Show replaces. Destroying
        // the tree and running two frames first keeps the old list from meeting the new case.
        Engine::Object::Destroy(root->sceneObject());
        for (int i = 0; i < 2; ++i) player_->RunFrame(1.0 / 60);
    }
}

} // namespace
