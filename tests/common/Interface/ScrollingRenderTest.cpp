// The list and the date drum picker drawn by the GPU and compared with
// reference pictures that were made once and checked by eye.
#include "RenderReference.h"
#include "tests/platform/Text/TextTestUtil.h"

#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Controls/Spinner.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Interface/MouseManager.h"
#include "common/Utils.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Text/TextMesh.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;

// These paths are read for the comparison, and also written when NOCTILO_UPDATE_REFERENCE is set.
// The short names passed with them only name the shots in the working folder.
const char* const kListReference = NOCTILO_FIXTURES_DIR "/interface/list_fling.png";
const char* const kPickerReference = NOCTILO_FIXTURES_DIR "/interface/date_drums.png";
const char* const kSpinnerReference = NOCTILO_FIXTURES_DIR "/interface/spinner.png";

// Returns null when the system font is missing; the tests that draw text then skip instead of
// failing on a picture without labels.
std::shared_ptr<Engine::Font> TestFont() {
    auto dejavu = SystemFont("DejaVuSans.ttf");
    if (!dejavu) return nullptr;
    return std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*dejavu}, 16, "DejaVu Sans");
}

// Sections of a panel-look header and button-look rows, each row labelled.
class PictureList : public ListControl {
public:
    // Both must be set before the layout that creates the rows, because Row reads them once while
    // building. A null font gives rows without labels.
    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Font> font;

    // One section takes 26 + 6 * 32 = 218 points, so the four together are 872 high, far more than
    // the screen's 200, and a fling has room to run.
    int SectionCount() override { return 4; }
    int ItemCount(int) override { return 6; }
    float GetHeaderSpace(int) override { return 26; }
    float GetItemSpace(int, int) override { return 32; }
    Control* CreateHeader(int s) override {
        Control* header = Row("Header", {0, 24, 32, 32}, "Section " + std::to_string(s + 1));
        header->transform()->SetLocalPosition({0, 0, -2}); // a pinned header covers the rows passing under it
        return header;
    }
    Control* CreateItem(int s, int i) override {
        return Row("Item", {0, 0, 24, 24}, "Row " + std::to_string(s + 1) + "." + std::to_string(i + 1));
    }

private:
    Control* Row(const char* name, Engine::Rect atlas, const std::string& label) {
        auto* node = Engine::SceneObject::Create(name);
        // The row is built inactive, so its look and label are complete before it is first
        // switched on. It is also returned inactive.
        node->SetActive(false);
        auto* c = node->AddComponent<Control>();
        c->forcedScale = 1;
        c->Anchor = {BOTH_SIDE, CENTER};
        auto* look = Engine::SceneObject::Create("Look", node)->AddComponent<Sprite9>();
        look->forcedScale = 1;
        look->Anchor = {BOTH_SIDE, BOTH_SIDE};
        // The look is inset by 4 points at the sides and 1 above and below, which leaves a gap of
        // 2 points between neighbouring rows.
        look->BorderMin = {4, 1};
        look->BorderMax = {4, 1};
        look->uv_size = {64, 64};
        look->uv_left = atlas.x;
        look->uv_top = atlas.y;
        look->uv_width = atlas.width;
        look->uv_height = atlas.height;
        // Corners of 8 leave a stretchable middle of 8 by 8 in the 24-pixel item picture and 16 by
        // 16 in the 32-pixel header picture.
        look->BorderLeft = look->BorderRight = look->BorderTop = look->BorderBottom = 8;
        look->SetMaterial(material, true);
        if (font) {
            auto* text = Engine::SceneObject::Create("Label", node);
            // The camera looks from negative z, so -1 puts the text in front of the look. The x is
            // counted from the row's centre: a row 224 wide starts at -112, so the label begins 22
            // points in.
            text->transform()->SetLocalPosition({-90, 0, -1});
            auto* t = text->AddComponent<Engine::TextMesh>();
            t->SetFont(font);
            t->SetFontSize(13);
            t->SetCharacterSize(10);
            t->SetAnchor(Engine::TextAnchor::MiddleLeft);
            t->SetColor(Engine::Color(0.05f, 0.05f, 0.1f, 1));
            t->SetText(label);
        }
        return c;
    }
};

class ScrollingRenderTest : public GLScene {
protected:
    // The reference pictures must have exactly this size. It also sets how many pixels may differ:
    // 240 * 200 / 200 = 240.
    static constexpr int W = 240, H = 200;
    ScrollingRenderTest() {
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Screen::SetSize(W, H);
        // MainCamera leaves out this same layer number, so the two have to change together.
        Engine::LayerMask::SetLayerName(9, "List");
        MouseManager::ResetForTests();
        screen = std::make_shared<Engine::RenderTexture>(W, H, 24);
    }
    ~ScrollingRenderTest() override {
        MouseManager::ResetForTests();
        Engine::LayerMask::ResetNames();
        Engine::Screen::ResetForTests();
        Morvane::Utils::ResetPixelScale();
    }
    // Both projections show one unit per pixel at z = 0, so a layout has the same size under
    // either. The flat camera takes half the screen height as its size; the perspective one is
    // moved back until its 30 degree view is 200 units high there.
    Engine::Camera* MainCamera(bool perspective) {
        auto* camNode = Engine::SceneObject::Create("Camera");
        auto* cam = camNode->AddComponent<Engine::Camera>();
        cam->SetTargetTexture(screen);
        cam->SetOrthographic(!perspective);
        cam->SetOrthographicSize(H / 2.0f);
        cam->SetFieldOfView(30);
        // Half the view angle is 15 degrees, so the distance is 100 / tan(15°), about 373, well
        // inside the clip planes of 10 and 2000.
        const float distance = perspective ? (H / 2.0f) / std::tan(15 * 3.14159265f / 180) : 10;
        cam->SetNearClipPlane(perspective ? 10 : -100);
        cam->SetFarClipPlane(perspective ? 2000 : 100);
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Engine::Color(0.08f, 0.1f, 0.18f, 1));
        // Layer 9 is masked out here; the list test points the list's own clipping camera at the
        // same screen.
        cam->SetCullingMask(~(1 << 9));
        camNode->transform()->SetPosition({0, 0, -distance});
        return cam;
    }
    Control* MakeRoot() {
        auto* o = Engine::SceneObject::Create("Root");
        auto* r = o->AddComponent<Control>();
        r->forcedScale = 1;
        r->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        return r;
    }
    // Layout runs before the step, so a frame is drawn with the positions of its own layout. Sixty
    // frames make one second of player time.
    void Frames(Control* root, int n) {
        for (int i = 0; i < n; ++i) {
            root->Layout(nullptr);
            player.Step(1.0 / 60);
        }
    }
    std::shared_ptr<Engine::RenderTexture> screen;
};

TEST_F(ScrollingRenderTest, AListWithFloatingHeadersMidFling) {
    auto font = TestFont();
    if (!font) GTEST_SKIP() << "system fonts missing";
    MainCamera(false);
    auto* root = MakeRoot();
    auto* list = Engine::SceneObject::Create("List", root->sceneObject())->AddComponent<PictureList>();
    list->forcedScale = 1;
    list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    list->BorderMin = list->BorderMax = {8, 10};
    list->material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
    ASSERT_TRUE(list->material);
    list->font = font;
    // The clipping panel is expected only after a layout, and its camera must be aimed at the test
    // screen before the first frame is drawn.
    root->Layout(nullptr);
    ASSERT_NE(list->clippingPanel, nullptr);
    list->clippingPanel->clippingCamera->SetTargetTexture(screen);
    Frames(root, 1); // a glide that starts at time 0 would read as at rest
    // A fling of 600 points per second from the top, caught after a fifth of a second.
    list->OnSlide({80, 100}, {0, 10}, 1.0f / 60);
    // Twelve frames are 0.2 seconds: at a steady 600 points per second the list would move 120, so
    // the check for more than 100 allows for some slowing down.
    Frames(root, 12);
    ASSERT_NE(list->releaseTime, 0) << "still gliding";
    ASSERT_GT(list->scrollPosition, 100);
    // Header 0 stays at 0 until the scroll passes 218 - 26 = 192, where the next header starts to
    // push it out: at 200 it would be at -8. Around 110 the second term is positive, so the
    // minimum is 0.
    ASSERT_EQ(list->HeaderPos(0), std::min(0.0f, 218 - list->scrollPosition - 26)) << "header 0 pinned or pushed";
    TestSupport::ExpectMatchesReference(*device, screen, kListReference, "list_fling");
}

TEST_F(ScrollingRenderTest, TheDateDrumPicker) {
    auto font = TestFont();
    if (!font) GTEST_SKIP() << "system fonts missing";
    MainCamera(true);
    auto* root = MakeRoot();
    auto* node = Engine::SceneObject::Create("Picker", root->sceneObject());
    // The picker stays inactive until its five drum slots are filled, since it reads the hour and
    // minute drums too.
    node->SetActive(false);
    auto* picker = node->AddComponent<Alerts::DrumTimePicker>();
    picker->forcedScale = 1;
    picker->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Pointers to the picker's own fields let the loop below create a drum and store it in the
    // right slot by index.
    Alerts::TextDrum** slots[] = {&picker->Day, &picker->Month, &picker->Year};
    const float xs[] = {-75, -10, 72};
    const float widths[] = {36, 90, 60};
    auto drumMaterial = Engine::Resources::Load<Engine::Material>("Materials/Interface/TextDrum");
    ASSERT_TRUE(drumMaterial);
    // The three drums share one copy, so anything set on it leaves the loaded resource unchanged.
    auto material = std::make_shared<Engine::Material>(*drumMaterial);
    for (int i = 0; i < 3; ++i) {
        auto* d = Engine::SceneObject::Create("Drum", node)->AddComponent<Alerts::TextDrum>();
        d->forcedScale = 1;
        d->DesignSize = {widths[i], 180};
        // The border is twice the wanted offset from the centre: -150 puts the day drum 75 points
        // to the left. With their widths the drums cover -93 to -57, -55 to 35 and 42 to 102, so
        // they do not overlap.
        d->BorderMin = {xs[i] * 2, 0};
        d->font = font;
        d->fontSize = 16;
        d->itemHeight = 28;
        d->drumRadius = 80;
        d->material = material;
        d->color = Engine::Color(0.9f, 0.92f, 1, 1);
        *slots[i] = d;
    }
    // Hours and minutes are not shown here; the picker reads them all the same.
    for (Alerts::TextDrum** extra : {&picker->Hour, &picker->Minute}) {
        auto* d = Engine::SceneObject::Create("Hidden", node)->AddComponent<Alerts::TextDrum>();
        d->forcedScale = 1;
        d->DesignSize = {1, 10};
        d->itemHeight = 5;
        *extra = d;
        // The picker still holds this drum, but an inactive one adds nothing to the picture.
        d->sceneObject()->SetActive(false);
    }
    node->SetActive(true);
    // 29 February exists in 2024, so the day drum has to offer a 29th cell. The nudge on the next
    // line comes after this call, as it is added to the position set here.
    picker->Time({2024, 2, 29, 12, 0});
    picker->Day->scrollPosition += 6; // a day drum caught part way between cells
    Frames(root, 3);
    TestSupport::ExpectMatchesReference(*device, screen, kPickerReference, "date_drums");
}

TEST_F(ScrollingRenderTest, ASpinnerStripUnderItsFixedLayer) {
    MainCamera(false);
    auto* root = MakeRoot();
    auto* node = Engine::SceneObject::Create("Spinner", root->sceneObject());
    node->SetActive(false);
    auto* s = node->AddComponent<Spinner>();
    s->forcedScale = 1;
    s->DesignSize = {60, 160};
    // The strip is the atlas's tile column, the fixed layer its round dot.
    s->uv_size = {64, 64};
    s->uv_left = 32, s->uv_top = 24, s->uv_width = 16, s->uv_height = 16;
    // The repeat length equals the tile height of 16, so the strip continues without a seam. A
    // sliderPos of 5 is then 5 / 16 of a tile.
    s->repeat_pos = 16;
    s->back_uv_left = 48, s->back_uv_top = 0, s->back_uv_width = 16, s->back_uv_height = 16;
    // The material is copied because the next line changes its texture, which would otherwise
    // alter the loaded resource for its other users.
    auto material =
        std::make_shared<Engine::Material>(*Engine::Resources::Load<Engine::Material>("Materials/Interface/Spinner"));
    material->SetMainTexture(Engine::Resources::Load<Engine::Texture2D>("Textures/Interface/Ui@1"));
    s->SetMaterial(material, true);
    node->SetActive(true);
    s->sliderPos = 5; // the strip turned by a third of a tile
    Frames(root, 2);
    // sliderPos was written directly, so the texture coordinates are worked out again here, and
    // one more frame draws them before the screen is read.
    s->SetUV();
    Frames(root, 1);
    TestSupport::ExpectMatchesReference(*device, screen, kSpinnerReference, "spinner");
}

} // namespace
