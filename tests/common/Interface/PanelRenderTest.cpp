// A side panel half-way through its slide and an OK/Cancel alert, drawn by the
// GPU and compared with reference pictures that were made once and checked by eye.
#include "tests/common/Interface/ReferencePicture.h"
#include "tests/platform/Text/TextTestUtil.h"

#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Panel.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;

// The pixel positions in the tests and the stored pictures depend on this size, so changing it
// means changing them too.
constexpr int W = 160, H = 120;

// Sets up a camera, a material, a font and a root control that fills the small screen. Tests hang
// their nodes under the root and call Draw before reading pixels.
class PanelRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    PanelRenderTest() : InterfaceScreenScene(W, H) {
        // The default panel size is static, so it is reset here and again in the destructor to
        // keep tests independent of their order.
        Panel::ResetDefaultSizeForTests();
        material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.08f, 0.1f, 0.18f, 1));
        root = Node<Control>("Root", nullptr, {});
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        // Without the system font the pointer stays null, and for that reason each test checks for
        // the font first and skips.
        if (auto dejavu = SystemFont("DejaVuSans.ttf"))
            font = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*dejavu}, 16, "DejaVu Sans");
    }
    ~PanelRenderTest() override { Panel::ResetDefaultSizeForTests(); }

    template <class T>
    T* Node(const char* name, Engine::SceneObject* parent, Vector2 design) {
        // A forced scale of 1 makes one design unit equal one pixel, so sizes in the tests can be
        // read as pixels.
        auto* c = Engine::SceneObject::Create(name, parent)->AddComponent<T>();
        c->forcedScale = 1;
        c->DesignSize = design;
        return c;
    }
    // A nine-sliced picture of the toolkit's test atlas filling its parent, or of a design size.
    Sprite9* Frame9(const char* name, Engine::SceneObject* parent, Engine::Rect atlas, Vector2 design = {}) {
        auto* s = Node<Sprite9>(name, parent, design);
        // A design width of 0, the default, means "fill the parent"; with a given size the anchor
        // is left as it is.
        if (design.x == 0) s->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        s->uv_size = {64, 64};
        s->uv_left = atlas.x;
        s->uv_top = atlas.y;
        s->uv_width = atlas.width;
        s->uv_height = atlas.height;
        // The 8 pixel borders keep their size while the middle stretches. A 32 pixel piece of the
        // atlas has 16 pixels of middle, a 24 pixel piece has 8.
        s->BorderLeft = s->BorderRight = s->BorderTop = s->BorderBottom = 8;
        s->SetMaterial(material, true);
        return s;
    }
    SpriteText* Label(const char* name, Engine::SceneObject* parent, const std::string& text, float size) {
        auto* t = Node<SpriteText>(name, parent, {120, 20});
        t->font.font = font;
        t->BaseCharacterSize(size);
        t->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
        t->Text(text);
        return t;
    }
    // Layout runs first so that the picture shows current positions. The step of zero draws
    // without advancing time, which leaves a half-finished slide where it is.
    void Draw() {
        root->Layout(nullptr);
        player.Step(0);
    }

    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Font> font;
    Control* root = nullptr;
};

TEST_F(PanelRenderTest, ALeftPanelHalfWayInShowsItsRightHalfAtTheLeftEdge) {
    if (!SystemFont("DejaVuSans.ttf")) GTEST_SKIP() << "system fonts missing";
    ASSERT_TRUE(material);
    auto* node = Engine::SceneObject::Create("Menu", root->sceneObject());
    // The node stays inactive while the panel is being set up; Open switches it on.
    node->SetActive(false);
    auto* panel = node->AddComponent<Panel>();
    panel->forcedScale = 1;
    panel->Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
    panel->MaxPanelWidth(0.5f); // 80 of the 160 pixels
    // With a linear curve, half of the time is also half of the way.
    panel->animationCurve = Morvane::MathLib::Curve::Linear;
    panel->_openingTime = 0.5f;
    Frame9("Background", node, {0, 24, 32, 32});
    Label("Title", node, "Menu", 14);
    panel->Open();
    // Two steps of 0.125 s are half of the 0.5 s opening. The panel is 80 pixels wide and starts
    // at -80, so it now stands at -40.
    player.Step(0.125);
    player.Step(0.125);
    ASSERT_FLOAT_EQ(panel->BorderMin.x, -40);
    Draw();
    auto row = device->ReadPixels(screen, 0, H / 2, W, 1);
    // The last column lies far from the panel and gives the background colour. Column 20 is inside
    // the visible 40 pixels and column 60 outside, and comparing the red channel is enough to tell
    // them apart.
    auto bg = row[static_cast<size_t>(W - 1)];
    EXPECT_NE(row[20].r, bg.r) << "the panel covers the first 40 pixels";
    EXPECT_EQ(row[60].r, bg.r) << "and nothing beyond them";
    TestSupport::ExpectMatchesReference(*device, screen, NOCTILO_FIXTURES_DIR "/interface/panel_slide.png",
                                        "interface_panel_slide.png");
}

TEST_F(PanelRenderTest, AnOkCancelAlertMatchesTheReferencePicture) {
    if (!SystemFont("DejaVuSans.ttf")) GTEST_SKIP() << "system fonts missing";
    ASSERT_TRUE(material);
    auto* node = Engine::SceneObject::Create("AlertOkCancel", root->sceneObject());
    node->SetActive(false);
    auto* box = Frame9("Box", node, {0, 24, 32, 32}, {140, 80});
    auto* title = Node<Control>("Title", box->sceneObject(), {140, 30});
    title->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    auto* buttons = Node<Control>("Buttons", box->sceneObject(), {140, 24});
    buttons->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
    // Lifts the row of buttons 8 pixels off the lower edge of the box.
    buttons->BorderMin.y = 8;
    Engine::Ref<SpriteText> captions[2];
    Button* made[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* b = Engine::SceneObject::Create(i ? Alerts::Alert::kButtonCancel : Alerts::Alert::kButtonOk,
                                              buttons->sceneObject());
        Frame9("normal", b, {0, 0, 24, 24}, {56, 24});
        Frame9("pressed", b, {24, 0, 24, 24}, {56, 24});
        captions[i] = Label("Caption", b, i ? "Cancel" : "OK", 11);
        auto* button = b->AddComponent<Button>();
        button->forcedScale = 1;
        button->DesignSize = {56, 24};
        // A border on one side moves a centred control by half its value: 68 gives 34. With
        // buttons 56 wide, each inner edge is 6 pixels from the middle, which leaves a gap of 12
        // between them.
        button->BorderMin.x = i ? 68.0f : -68.0f; // centres 34 px either side
        made[i] = button;
    }
    // Added last because its fields point at the controls built above. They are filled in while
    // the node is still inactive.
    auto* alert = node->AddComponent<Alerts::Alert>();
    alert->forcedScale = 1;
    alert->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    alert->boxControl = box;
    alert->titleControl = title;
    alert->alertTitle = Label("TitleLabel", title->sceneObject(), "", 14);
    alert->buttonOk = made[0];
    alert->buttonCancel = made[1];
    alert->buttonOkCaption = captions[0];
    alert->buttonCancelCaption = captions[1];
    // With no opening time, Open finishes within the call and the picture shows the alert at rest.
    alert->_openingTime = 0;
    node->SetActive(true);
    alert->Title("Delete it?");
    alert->OkTitle("OK");
    alert->CancelTitle("Cancel");
    alert->Open();
    EXPECT_TRUE(alert->IsOpened());
    Draw();
    TestSupport::ExpectMatchesReference(*device, screen, NOCTILO_FIXTURES_DIR "/interface/alert_ok_cancel.png",
                                        "interface_alert_ok_cancel.png");
}

} // namespace
