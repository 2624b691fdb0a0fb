// A small screen of the toolkit drawn by the GPU and compared with a reference
// picture that was made once and checked by eye.
#include "tests/common/Interface/ReferencePicture.h"
#include "tests/platform/Text/TextTestUtil.h"

#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteRepeat.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/MouseManager.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils.h"
#include "platform/Scene/LayerMask.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;

// The screen size in pixels. Every control is forced to scale 1, so design sizes are pixels too.
constexpr int W = 160, H = 120;
const char* const kReference = NOCTILO_FIXTURES_DIR "/interface/demo.png";

// Builder creates the tree, materials and colours but places and draws nothing. A test must call
// root->Layout and then player.Step before it looks at the screen.
class DemoRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    // Layer names are shared by the whole process, so the destructor resets them for the tests
    // that follow.
    DemoRenderTest() : InterfaceScreenScene(W, H) { Engine::LayerMask::SetLayerName(9, "List"); }
    ~DemoRenderTest() override { Engine::LayerMask::ResetNames(); }

    template <class T>
    T* Node(const char* name, Engine::SceneObject* parent, Vector2 design, Vector2 centre = {}) {
        auto* o = Engine::SceneObject::Create(name, parent);
        auto* c = o->AddComponent<T>();
        c->forcedScale = 1;
        c->DesignSize = design;
        // A centred control moves by half its border, so the wanted offset is doubled: a centre of
        // 4 needs a border of 8.
        c->BorderMin = centre * 2.0f;
        return c;
    }
    template <class T>
    T* Picture(const char* name, Engine::SceneObject* parent, Vector2 design, Engine::Rect atlas, Vector2 centre = {}) {
        auto* s = Node<T>(name, parent, design, centre);
        // The atlas is 64 x 64 pixels, and the rectangle passed in is measured in those pixels.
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
        // ASSERT_TRUE leaves the function with a plain return, which is why Builder returns void.
        ASSERT_TRUE(material);
        // The mask removes layer 9 from this camera. What lies on that layer can reach the screen
        // only through the camera of the clipping panel.
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.08f, 0.1f, 0.18f, 1), ~(1 << 9));

        root = Node<Control>("Root", nullptr, {});
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* panel = Picture<Sprite9>("Panel", root->sceneObject(), {148, 108}, {0, 24, 32, 32});
        // A margin of 10 on each side of the 32 pixel patch leaves a middle of 12 to cover the
        // rest of the panel.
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
            // The buttons are 56 wide and centred at -34 and 34, so they span -62 to -6 and 6 to
            // 62, with 12 pixels between them. The doubling is the same as in Node.
            b->BorderMin = Vector2(i ? 34.0f : -34.0f, -38.0f) * 2.0f;
            b->MouseControl(true);
            if (i) b->SetPressed(true); // the second shows its pressed look
        }
        auto* clip = Node<ClippingPanel>("Clip", root->sceneObject(), {96, 40}, {0, 4});
        // The panel's own camera must draw to the same target as the main one, or the tiles would
        // be missing from the picture.
        clip->clippingCamera->SetTargetTexture(screen);
        // Centred 20 to the right, the strip would cover pixels 20 to 180. It sticks out of the
        // panel, which spans 32 to 128, on both sides, so missing clipping would show.
        auto* tiles = Picture<SpriteRepeat>("Tiles", clip->sceneObject(), {160, 40}, {32, 24, 16, 16}, {20, 6});
        tiles->space = {4, 4};
        tiles->sceneObject()->SetLayer(9);
        auto* dot = Picture<Sprite>("Dot", root->sceneObject(), {14, 14}, {48, 0, 16, 16}, {60, 40});
        dot->colorTag = "Accent";

        // The label is left out when the font is not installed. The clipping test can still run,
        // as it does not look at the text.
        if (auto dejavu = SystemFont("DejaVuSans.ttf")) {
            auto font = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*dejavu}, 16, "DejaVu Sans");
            // A styled label: its colour comes from the style table's "Text" key.
            auto* title = Node<SpriteText>("Title", root->sceneObject(), {80, 20}, {-20, 38});
            title->font.font = font;
            title->colorTag = "Text";
            title->BaseCharacterSize(14);
            title->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
            title->Text("Noctilo");
        }

        Morvane::AssetLocations::Reset();
        Styles styles;
        styles.Load(Styles::StyleTablePath);
        styles.CurrentModeTag("normal");
        // Colouring comes last: the walk reaches just the nodes already in the tree and needs
        // their colour tags, a loaded table and a chosen mode.
        UIUtils::ColorizeRecursively(root->sceneObject(), [&](const std::string& k) { return styles.ColorByKey(k); });
    }

    std::shared_ptr<Engine::Material> material;
    Control* root = nullptr;
};

TEST_F(DemoRenderTest, MatchesTheReferencePicture) {
    // The reference contains the label, so without the font the pictures could not match.
    if (!SystemFont("DejaVuSans.ttf")) GTEST_SKIP() << "system fonts missing";
    Builder();
    root->Layout(nullptr);
    player.Step();
    TestSupport::ExpectMatchesReference(*device, screen, kReference, "interface_demo.png");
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
        // A pixel counts as a tile when green clearly exceeds red and blue. The dark blue
        // background does not pass.
        bool green = c.g > c.r + 40 && c.g > c.b + 20;
        // The panel is 96 wide around the middle at 80, hence 32 up to but not including 128.
        if (x >= 32 && x < 128) greenInside += green;
        else greenOutside += green;
    }
    // Makes sure that the row really meets tiles; otherwise a blank picture would pass the check
    // for the outside.
    EXPECT_GT(greenInside, 40);
    EXPECT_EQ(greenOutside, 0);
}

} // namespace
