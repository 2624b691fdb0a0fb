// The Moon roll drawn headless in portrait and landscape over the sky core's
// Sun and Moon: the main picture's lit share is measured against the Moon's
// illumination of the day.
#include "app/Interface/Vuvoved/InfoPanel.h"
#include "app/Interface/Vuvoved/MoonRoll.h"
#include "app/Interface/Vuvoved/VuvovedLayout.h"
#include "app/Interface/Vuvoved/VuvovedScript.h"
#include "app/NoctiloTypes.h"
#include "astronomy/TimeUtils.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils.h"
#include "platform/Core/Screen.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Template.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/IObjects.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/app/Objects/Solar/SkySceneFixture.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#include <filesystem>
#include <unistd.h>

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::Vuvoved::MoonRoll;
using Morvane::Noctilo::Vuvoved::MoonScalingPanel;

// Builds the interface under an orthographic camera that draws into a texture, then reads that
// texture back. Show sets up one screen, Shot fetches and saves its pixels, and Measure counts the
// bright ones around a control. Each test takes down the root and camera itself before it calls
// Show for the next size.
class MoonRollRender : public TestSupport::SkySceneFixture {
protected:
    // The fonts are checked before the scene is built. When Build leaves the test skipped,
    // packaged and renderer stay null.
    void SetUp() override {
        if (!TestSupport::PackagedInterface::HasFont()) GTEST_SKIP() << "system fonts missing";
        Build(R"({"name": "Nothing"})", false);
        if (IsSkipped()) return;
        packaged = std::make_unique<TestSupport::PackagedInterface>();
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player_->SetRenderer(renderer.get());
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, so player_ may be null. The renderer dies with
        // this class's members, before those of the base, so the player has to let go of its
        // address first.
        if (player_) player_->SetRenderer(nullptr);
        packaged.reset();
        TestSupport::SkySceneFixture::TearDown();
    }

    // The roll filling a w x h screen, its curve scaled as the panel's layout scales it.
    MoonRoll* Show(int w, int h) {
        Engine::Screen::SetSize(w, h);
        screen = std::make_shared<Engine::RenderTexture>(w, h, 24);
        camNode = Engine::SceneObject::Create("UiCamera");
        auto* cam = camNode->AddComponent<Engine::Camera>();
        cam->SetTargetTexture(screen);
        cam->SetOrthographic(true);
        // Half the height as orthographic size makes one scene unit one pixel with the origin at
        // the picture's centre. Measure relies on this when it adds w / 2 and h / 2 to a control's
        // position.
        cam->SetOrthographicSize(h / 2.0f);
        // The planes lie equally far on both sides of the camera, so items moved in depth along
        // the curve are not clipped.
        cam->SetNearClipPlane(-100);
        cam->SetFarClipPlane(100);
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        // On black, any brightness that is counted later comes from something drawn.
        cam->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
        camNode->transform()->SetPosition({0, 0, -10});

        auto* rootNode = Engine::SceneObject::Create("Root");
        root = rootNode->AddComponent<Control>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* roll = Engine::SceneObject::Create("MoonRoll", rootNode)->AddComponent<MoonRoll>();
        roll->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        roll->textColorTag = "Text";
        const bool portrait = w < h;
        // The curve is scaled by the short side, 360 in both test sizes, and shifted along the
        // long one: 0.45 * 640 = 288 in portrait and 0.55 * 640 = 352 in landscape.
        roll->MoonCoef = static_cast<float>(portrait ? w : h);
        roll->MoonOffset = portrait ? 0.45f * static_cast<float>(h) : 0.55f * static_cast<float>(w);
        // Layout comes before each frame and the pair is repeated, so that items made during an
        // early frame are sized and placed before any pixel is read.
        for (int i = 0; i < 4; ++i) {
            root->Layout(nullptr);
            player_->RunFrame(1.0 / 60);
        }
        return roll;
    }
    std::vector<Engine::Color32> Shot(const std::string& name) {
        auto px = device->ReadPixels(screen, 0, 0, screen->width(), screen->height());
        Engine::Texture2D shot(screen->width(), screen->height(), Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        // The process id in the name keeps test runs that share a directory from overwriting each
        // other's pictures.
        const auto file = std::filesystem::current_path() / (name + "_" + std::to_string(getpid()) + ".png");
        EXPECT_TRUE(Engine::HeadlessHost::WriteFile(file.string(), shot.EncodeToPNG()));
        return px;
    }
    // Lit and disc pixel counts inside a control's rectangle; the left-right
    // balance of the lit pixels (negative: more on the left).
    struct Disc {
        int lit = 0, disc = 0, outsideLit = 0;
        // Sum of the lit pixels' horizontal offsets in radii; divided by lit it gives their mean
        // place, from -1 at the left rim to 1 at the right.
        double litX = 0;
    };
    // Expects a square control, as the radius is half its width. A control at (0, 0) on a 360 x
    // 640 screen has its centre at pixel (180, 320). Squared distances in radii split the square
    // into three zones: below 0.9 is the disc, above 1.25 is outside, and the ring between them is
    // ignored because the soft rim would blur both counts.
    Disc Measure(const std::vector<Engine::Color32>& px, const Control& c) {
        const int w = screen->width(), h = screen->height();
        Disc d;
        const float cx = c.position.x + w / 2.0f, cy = c.position.y + h / 2.0f, r = c.size.x / 2;
        for (int y = static_cast<int>(cy - r); y < static_cast<int>(cy + r); ++y)
            for (int x = static_cast<int>(cx - r); x < static_cast<int>(cx + r); ++x) {
                // A picture may hang over the screen's edge, and those pixels do not exist in the
                // buffer.
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const auto& p = px[static_cast<size_t>(y) * w + x];
                // The brightest channel is used so that a tinted pixel does not pass for a dark
                // one.
                const int v = std::max({p.r, p.g, p.b});
                const float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
                const bool inside = dx * dx + dy * dy < 0.9f;
                if (dx * dx + dy * dy > 1.25f) {
                    // The limit is lower than the 90 used on the disc, so that even a faint spill
                    // around the Moon is noticed.
                    if (v > 60) ++d.outsideLit;
                    continue;
                }
                if (!inside) continue;
                ++d.disc;
                if (v > 90) {
                    ++d.lit;
                    d.litX += dx;
                }
            }
        return d;
    }

    std::unique_ptr<TestSupport::PackagedInterface> packaged;
    // Not owned: the address of the device that TestDevice() returns.
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> screen;
    // The scene owns the root and the camera node. Show replaces both pointers, and they must not
    // be used once a test has destroyed the nodes.
    Control* root = nullptr;
    Engine::SceneObject* camNode = nullptr;
};

TEST_F(MoonRollRender, PortraitAndLandscape) {
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"moon_roll_portrait", 360, 640}, {"moon_roll_landscape", 640, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoonRoll* roll = Show(c.w, c.h);
        // Show sets no services on the roll, so these checks prove that it found them by itself.
        const auto& s = roll->services();
        ASSERT_NE(s.moon, nullptr);
        ASSERT_NE(s.sun, nullptr);
        ASSERT_NE(s.navigator, nullptr);
        ASSERT_NE(s.timeProvider, nullptr);
        // Five days from yesterday; today at the main place, at full size.
        ASSERT_EQ(roll->visibleItems.size(), 5u);
        auto* main = roll->GetItem(1);
        ASSERT_NE(main, nullptr);
        auto* panel = dynamic_cast<MoonScalingPanel*>(main);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->Texts().size(), 2u);
        EXPECT_EQ(panel->Texts()[0]->Text(), "Today");
        EXPECT_NEAR(panel->Texts()[0]->alpha, 1, 1e-4);
        EXPECT_NEAR(main->transform()->localScale().x, 1, 1e-3);
        auto* sprite = main->transform()->Find("sprite")->sceneObject()->GetComponent<Morvane::Interface::Sprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(roll->spriteSize, MoonRoll::SpriteSizeFor(roll->MoonCoef));

        const auto px = Shot(c.name);
        const Disc d = Measure(px, *sprite);
        // Guards the division below, and catches a picture that is too small or mostly off the
        // screen.
        ASSERT_GT(d.disc, 500);
        const double day = roll->ItemDay(1);
        // The expected share is taken at the roll's own PhaseTime and not at midnight, because the
        // picture shows the Moon as of that moment.
        const double lit = s.moon->Illumination(*s.sun, roll->PhaseTime(*s.moon, day), *s.navigator);
        EXPECT_NEAR(static_cast<double>(d.lit) / d.disc, lit, 0.06) << d.lit << " of " << d.disc;
        // Any light beyond the rim would mean that the sprite's square background shows.
        EXPECT_EQ(d.outsideLit, 0);
        // 2026-01-15, a waning crescent: lit on the left north of the equator.
        EXPECT_LT(d.litX / std::max(d.lit, 1), -0.3);
        // Tomorrow's picture is behind the main place and smaller.
        auto* next = roll->GetItem(2);
        ASSERT_NE(next, nullptr);
        // With five items MoonRoll::SizeFactor gives 1 at progress 0.3 and 0.72 at 0.5, so a
        // neighbour at rest stays under 0.8.
        EXPECT_LT(next->transform()->localScale().x, 0.8f);

        Engine::Object::Destroy(root->sceneObject());
        Engine::Object::Destroy(camNode);
        // The frames let the destroyed nodes go before the next case builds its own root and
        // camera; otherwise two rolls could end up in one picture.
        for (int i = 0; i < 2; ++i) player_->RunFrame(1.0 / 60);
    }
}

// The screen's content as the earlier panel lays it out: the six blocks for
// the sky date and the Moon roll on its arrow's line, portrait and landscape.
TEST_F(MoonRollRender, BlocksAndRollInTheScreensLayout) {
    using Morvane::Noctilo::Vuvoved::InfoPanel;
    using Morvane::Noctilo::Vuvoved::VuvovedLayout;
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"vuvoved_content_portrait", 360, 640}, {"vuvoved_content_landscape", 640, 360}};
    auto* objects = Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>();
    ASSERT_NE(objects, nullptr);
    // The order counts: blocks, places and the checks below share these indices, with the Sun at 4
    // and the Moon at 5.
    const std::pair<const char*, int> bodies[] = {{"Venus", 2},  {"Mars", 4}, {"Jupiter", 5},
                                                  {"Saturn", 6}, {"Sun", 0},  {"Moon", 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoonRoll* roll = Show(c.w, c.h);
        const auto& s = roll->services();
        ASSERT_NE(s.timeProvider, nullptr);
        ASSERT_NE(s.navigator, nullptr);
        const auto& zone = s.timeProvider->TimeZone();
        // The blocks are filled for the day that holds the provider's current time, counted from
        // midnight in its own time zone.
        const double day = Morvane::Astronomy::TimeUtils::StartOfDay(s.timeProvider->Jd(), zone);
        std::vector<InfoPanel*> blocks;
        for (const auto& [name, id] : bodies) {
            auto* block =
                Engine::SceneObject::Create(std::string(name) + "Info", root->sceneObject())->AddComponent<InfoPanel>();
            block->planetName = name;
            // Anchored to the minimum sides, so that BorderMin alone places the block once the
            // layout is known.
            block->Anchor = {Control::MIN_SIDE, Control::MIN_SIDE};
            block->Layout(root);
            auto body = objects->SkyObject(Morvane::Sky::SkyObjectType::Planet, id);
            ASSERT_NE(body, nullptr) << name;
            block->UpdateInfo(*body, day, *s.navigator, zone);
            blocks.push_back(block);
        }
        VuvovedLayout::Input in;
        in.width = static_cast<float>(c.w), in.height = static_cast<float>(c.h);
        in.barHeight = 44;
        in.portrait = c.w < c.h;
        in.venusInitialWidth = 40;
        // The block of Venus gives the size for all the bodies with three rows; the Sun has a
        // fourth row and passes its own size.
        in.block = blocks[0]->Size();
        in.sunBlock = blocks[4]->Size();
        in.portraitArrow = {300, 100};
        in.landscapeArrow = {100, 300};
        const auto L = VuvovedLayout::Compute(in);
        // Listed in the order of bodies, so that places[i] belongs to blocks[i].
        const Engine::Vector2 places[] = {L.info[0], L.info[1], L.info[2], L.info[3], L.sunInfo, L.moonInfo};
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            blocks[i]->DesignSize = i == 4 ? in.sunBlock : in.block;
            blocks[i]->BorderMin = places[i];
        }
        roll->MoonOffset = L.moonOffset;
        roll->MoonCoef = L.moonCoef;
        // The items on show were made for the curve that Show set up, and their picture size
        // depends on MoonCoef, so they are rebuilt after the change.
        roll->ResetContent();
        for (int i = 0; i < 4; ++i) {
            root->Layout(nullptr);
            player_->RunFrame(1.0 / 60);
        }
        Shot(c.name);
        // Every block lies inside the content under the bar and apart from the others.
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const Engine::Vector2 a = places[i], as = blocks[i]->DesignSize;
            EXPECT_GE(a.x, 0) << bodies[i].first;
            EXPECT_GE(a.y, 0) << bodies[i].first;
            EXPECT_LE(a.x + as.x, in.width + 0.5f) << bodies[i].first;
            // The bar takes 44 off the height, which leaves 596 in portrait and 316 in landscape;
            // half a pixel is allowed for rounding.
            EXPECT_LE(a.y + as.y, in.height - in.barHeight + 0.5f) << bodies[i].first;
            for (std::size_t j = i + 1; j < blocks.size(); ++j) {
                const Engine::Vector2 b = places[j], bs = blocks[j]->DesignSize;
                // Two rectangles are apart when one ends before the other begins along either
                // axis. Shared edges count as apart. Starting j at i + 1 visits each of the 15
                // pairs once.
                const bool apart = a.x + as.x <= b.x || b.x + bs.x <= a.x || a.y + as.y <= b.y || b.y + bs.y <= a.y;
                EXPECT_TRUE(apart) << bodies[i].first << " and " << bodies[j].first;
            }
        }
        // The Sun's block reads its daylight; the Moon's its three rows.
        EXPECT_EQ(blocks[4]->infoValue.size(), 4u);
        EXPECT_EQ(blocks[5]->infoValue.size(), 3u);
        Engine::Object::Destroy(root->sceneObject());
        Engine::Object::Destroy(camNode);
        for (int i = 0; i < 2; ++i) player_->RunFrame(1.0 / 60);
    }
}

} // namespace

namespace {

// The earlier panel from its template over the sky core: the still's bodies
// drawn in their sprites, the six blocks filled for the sky's day and apart.
TEST_F(MoonRollRender, TheEarlierPanelFromItsTemplate) {
    using Morvane::Noctilo::Vuvoved::InfoPanel;
    using Morvane::Noctilo::Vuvoved::VuvovedScript;
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"vuvoved_panel_portrait", 360, 640}, {"vuvoved_panel_landscape", 640, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The types are registered before the template is loaded, since the template's node has to
        // come with its VuvovedScript component.
        Morvane::Noctilo::NoctiloTypes::Register();
        // One point a pixel, so the screen is as many points wide as the picture.
        Engine::Screen::SetDpi(100);
        // Follows the change of DPI, so that a scale worked out for another density is not kept.
        Morvane::Utils::ResetPixelScale();
        MoonRoll* standIn = Show(c.w, c.h);
        // Show is wanted here for its camera and root. Its roll is removed at once, so that it is
        // not drawn together with the panel.
        Engine::Object::DestroyImmediate(standIn->sceneObject());
        auto* node = Engine::Instantiate(Engine::Template::Load("Templates/Interface/Vuvoved/EarlierVuvovedPanel"),
                                         root->sceneObject()->transform());
        ASSERT_NE(node, nullptr);
        auto* panel = node->GetComponent<VuvovedScript>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->services.timeProvider, nullptr);
        panel->WillOpen();
        // The navigation stack would fade it in; here it is shown outright.
        panel->alpha = 1;
        for (int i = 0; i < 2; ++i) {
            root->Layout(nullptr);
            player_->RunFrame(1.0 / 60);
        }
        // The date is given after the panel has been laid out at this screen size; the frames that
        // follow lay out and draw what it changes.
        panel->SetPanelJd(panel->services.timeProvider->Jd());
        for (int i = 0; i < 4; ++i) {
            root->Layout(nullptr);
            player_->RunFrame(1.0 / 60);
        }
        const auto px = Shot(c.name);
        const int w = c.w, h = c.h;
        // Each body's square shows a lit disc: a good share of its pixels is bright.
        for (const char* body : {"Venus", "Mars", "Jupiter", "Saturn", "Sun"}) {
            auto* s = panel->Sprite(body);
            ASSERT_NE(s, nullptr) << body;
            int bright = 0, all = 0;
            // Turns the sprite's centre into its lowest pixel column: a 40 wide sprite at x = 0 on
            // a 360 wide screen starts at 160. The loops then clamp the range to the picture.
            const int x0 = static_cast<int>(s->position.x - s->size.x / 2 + w / 2.0f);
            const int y0 = static_cast<int>(s->position.y - s->size.y / 2 + h / 2.0f);
            for (int y = std::max(0, y0); y < std::min(h, y0 + static_cast<int>(s->size.y)); ++y)
                for (int x = std::max(0, x0); x < std::min(w, x0 + static_cast<int>(s->size.x)); ++x) {
                    const auto& p = px[static_cast<size_t>(y) * w + x];
                    ++all;
                    if (std::max({p.r, p.g, p.b}) > 80) ++bright;
                }
            ASSERT_GT(all, 100) << body;
            // A full disc covers about 78 percent of its square, so a fifth leaves room for a
            // phase, dark markings and margins.
            EXPECT_GT(bright, all / 5) << body;
        }
        std::vector<InfoPanel*> blocks;
        for (const char* body : VuvovedScript::planetName) {
            auto* block = panel->Info(body);
            ASSERT_NE(block, nullptr) << body;
            ASSERT_FALSE(block->infoValue.empty()) << body;
            EXPECT_NE(block->infoValue.back()->Text(), "-") << body << ": its highest altitude of the day";
            // Sized even when the screen's size reached the block before its rows were made.
            for (auto* value : block->infoValue) EXPECT_GT(value->size.y, 0) << body;
            blocks.push_back(block);
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // Here the places are read back from the blocks themselves, so the check covers what
            // the panel applied and not just what a layout computed.
            const Engine::Vector2 a = blocks[i]->BorderMin, as = blocks[i]->DesignSize;
            EXPECT_LE(a.x + as.x, w + 0.5f) << VuvovedScript::planetName[i];
            EXPECT_LE(a.y + as.y, h + 0.5f) << VuvovedScript::planetName[i];
            for (std::size_t j = i + 1; j < blocks.size(); ++j) {
                const Engine::Vector2 b = blocks[j]->BorderMin, bs = blocks[j]->DesignSize;
                EXPECT_TRUE(a.x + as.x <= b.x || b.x + bs.x <= a.x || a.y + as.y <= b.y || b.y + bs.y <= a.y)
                    << VuvovedScript::planetName[i] << " and " << VuvovedScript::planetName[j];
            }
        }
        Engine::Object::Destroy(root->sceneObject());
        Engine::Object::Destroy(camNode);
        for (int i = 0; i < 2; ++i) player_->RunFrame(1.0 / 60);
    }
}

} // namespace
