// A small screen of the toolkit drawn by the GPU and compared with a reference
// picture that was made once and checked by eye.
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/platform/Text/TextTestUtil.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteRepeat.h"
#include "common/Interface/MouseManager.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Text/TextMesh.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;

constexpr int W = 160, H = 120;
const char* const kReference = NOCTILO_FIXTURES_DIR "/interface/demo.png";

class DemoRenderTest : public GLScene {
protected:
    DemoRenderTest() {
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Screen::SetSize(W, H);
        Engine::LayerMask::SetLayerName(9, "List");
        MouseManager::ResetForTests();
        screen = std::make_shared<Engine::RenderTexture>(W, H, 24);
    }
    ~DemoRenderTest() override {
        MouseManager::ResetForTests();
        Engine::LayerMask::ResetNames();
        Engine::Screen::ResetForTests();
        Morvane::Utils::ResetPixelScale();
    }

    template <class T>
    T* Node(const char* name, Engine::SceneObject* parent, Vector2 design, Vector2 centre = {}) {
        auto* o = Engine::SceneObject::Create(name, parent);
        auto* c = o->AddComponent<T>();
        c->forcedScale = 1;
        c->DesignSize = design;
        c->BorderMin = centre * 2.0f;
        return c;
    }
    template <class T>
    T* Picture(const char* name, Engine::SceneObject* parent, Vector2 design, Engine::Rect atlas, Vector2 centre = {}) {
        auto* s = Node<T>(name, parent, design, centre);
        s->uv_size = {64, 64};
        s->uv_left = atlas.x;
        s->uv_top = atlas.y;
        s->uv_width = atlas.width;
        s->uv_height = atlas.height;
        s->SetMaterial(material, true);
        return s;
    }
    void Builder() {
        material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
        ASSERT_TRUE(material);
        auto* camNode = Engine::SceneObject::Create("InterfaceCamera");
        auto* cam = camNode->AddComponent<Engine::Camera>();
        cam->SetTargetTexture(screen);
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(H / 2.0f);
        cam->SetNearClipPlane(-100);
        cam->SetFarClipPlane(100);
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Engine::Color(0.08f, 0.1f, 0.18f, 1));
        cam->SetCullingMask(~(1 << 9));
        camNode->transform()->SetPosition({0, 0, -10});

        root = Node<Control>("Root", nullptr, {});
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* panel = Picture<Sprite9>("Panel", root->sceneObject(), {148, 108}, {0, 24, 32, 32});
        panel->BorderLeft = panel->BorderRight = panel->BorderTop = panel->BorderBottom = 10;
        panel->colorTag = "PanelTint";
        for (int i = 0; i < 2; ++i) {
            auto* node = Engine::SceneObject::Create(i ? "Cancel" : "Ok", root->sceneObject());
            auto* normal = Picture<Sprite9>("normal", node, {56, 24}, {0, 0, 24, 24});
            auto* pressed = Picture<Sprite9>("pressed", node, {56, 24}, {24, 0, 24, 24});
            for (Sprite9* s : {normal, pressed}) s->BorderLeft = s->BorderRight = s->BorderTop = s->BorderBottom = 8;
            auto* b = node->AddComponent<Button>();
            b->forcedScale = 1;
            b->DesignSize = {56, 24};
            b->BorderMin = Vector2(i ? 34.0f : -34.0f, -38.0f) * 2.0f;
            b->MouseControl(true);
            if (i) b->SetPressed(true); // the second shows its pressed look
        }
        auto* clip = Node<ClippingPanel>("Clip", root->sceneObject(), {96, 40}, {0, 4});
        clip->clippingCamera->SetTargetTexture(screen);
        auto* tiles = Picture<SpriteRepeat>("Tiles", clip->sceneObject(), {160, 40}, {32, 24, 16, 16}, {20, 6});
        tiles->space = {4, 4};
        tiles->sceneObject()->SetLayer(9);
        auto* dot = Picture<Sprite>("Dot", root->sceneObject(), {14, 14}, {48, 0, 16, 16}, {60, 40});
        dot->colorTag = "Accent";

        Morvane::AssetLocations::Reset();
        Styles styles;
        styles.Load(Styles::StyleTablePath);
        styles.CurrentModeTag("normal");
        UIUtils::ColorizeRecursively(root->sceneObject(), [&](const std::string& k) { return styles.ColorByKey(k); });

        if (auto dejavu = SystemFont("DejaVuSans.ttf")) {
            auto font = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*dejavu}, 16, "DejaVu Sans");
            auto* text = Engine::SceneObject::Create("Title", root->sceneObject());
            auto* t = text->AddComponent<Engine::TextMesh>();
            t->SetFont(font);
            t->SetFontSize(14);
            t->SetCharacterSize(14);
            t->SetAnchor(Engine::TextAnchor::MiddleCenter);
            t->SetColor(styles.ColorByKey("Text"));
            t->SetText("Noctilo");
            text->transform()->SetPosition({-20, 38, 0});
        }
    }

    std::shared_ptr<Engine::RenderTexture> screen;
    std::shared_ptr<Engine::Material> material;
    Control* root = nullptr;
};

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DemoRenderTest, MatchesTheReferencePicture) {
    if (!SystemFont("DejaVuSans.ttf")) GTEST_SKIP() << "system fonts missing";
    Builder();
    root->Layout(nullptr);
    player.Step();
    auto px = device->ReadPixels(screen, 0, 0, W, H);
    ASSERT_EQ(px.size(), static_cast<size_t>(W * H));
    Engine::Texture2D shot(W, H, Engine::TextureFormat::RGBA32, false);
    shot.SetPixels32(px);
    auto png = shot.EncodeToPNG();
    auto out = std::filesystem::current_path() / "interface_demo.png";
    ASSERT_TRUE(Engine::HeadlessHost::WriteFile(out.string(), png));
    if (std::getenv("NOCTILO_UPDATE_REFERENCE")) {
        ASSERT_TRUE(Engine::HeadlessHost::WriteFile(kReference, png));
    }

    Engine::Texture2D reference(2, 2);
    ASSERT_TRUE(reference.LoadImage(ReadAll(kReference))) << "no reference; run once with NOCTILO_UPDATE_REFERENCE=1";
    ASSERT_EQ(reference.width(), W);
    ASSERT_EQ(reference.height(), H);
    auto ref = reference.GetPixels32();
    int off = 0;
    for (size_t i = 0; i < px.size(); ++i)
        if (!Near(px[i], ref[i], 6)) ++off;
    // Edge pixels may round differently between drivers; the picture itself may not change.
    EXPECT_LE(off, W * H / 200) << "see " << out;
}

TEST_F(DemoRenderTest, TheClipPanelCutsItsLayerAtItsEdges) {
    Builder();
    root->Layout(nullptr);
    player.Step();
    // The tile strip is as wide as the screen, the panel spans pixels 32 to 128: a row
    // through the first tile row shows tiles inside the panel only.
    auto row = device->ReadPixels(screen, 0, 58, W, 1);
    int greenInside = 0, greenOutside = 0;
    for (int x = 0; x < W; ++x) {
        auto c = row[static_cast<size_t>(x)];
        bool green = c.g > c.r + 40 && c.g > c.b + 20;
        if (x >= 32 && x < 128) greenInside += green;
        else greenOutside += green;
    }
    EXPECT_GT(greenInside, 40);
    EXPECT_EQ(greenOutside, 0);
}

} // namespace
