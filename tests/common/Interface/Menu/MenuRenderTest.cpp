// The menu drawn by the GPU: the root page with its rows, and a page sliding
// in from the right. The pictures are written beside the tests for a look by
// eye; the checks read pixels that only a right layout colours.
#include <filesystem>

#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Menu/Core/MenuBuilder.h"
#include "common/Interface/Menu/NewMenuTab.h"
#include "common/Interface/Menu/NewMenuView.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/Object.h"
#include "tests/common/Interface/Menu/MenuFixture.h"
#include "tests/common/Interface/ReferencePicture.h"
#include "tests/platform/Text/TextTestUtil.h"

namespace {

using namespace MenuSupport;

constexpr int W = 240, H = 320;

class MenuRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    MenuRenderTest() : InterfaceScreenScene(W, H) {
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Morvane::Interface::InterfaceTypes::Register();
        MenuTypes::Register();
        material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
        if (auto dejavu = SystemFont("DejaVuSans.ttf"))
            font = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*dejavu}, 16, "DejaVu Sans");
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.08f, 0.1f, 0.18f, 1));
        RegisterTemplates();
        // Cells with a visible back and a font, over the fixture's plain ones.
        Engine::Template::RegisterBuilder(Cell("ListItemSimple"), [this](Engine::SceneObject& r) {
            auto* cell = MakeCell(r, 44);
            // Rows stretch across the page; the title starts 12 points in from the left.
            cell->Anchor = {Control::BOTH_SIDE, Control::CENTER};
            cell->_cellContainer->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
            cell->_title->Anchor = {Control::MIN_SIDE, Control::CENTER};
            cell->_title->BorderMin.x = 12;
            Look(*Engine::SceneObject::Create("Back", &r), {0, 0, 24, 24})->transform()->SetLocalPosition({0, 0, 1});
            for (auto* label : {cell->_title, cell->_comment}) {
                label->font.font = font;
                label->BaseCharacterSize(13);
            }
        });
        MenuBuilder::ResetForTests();
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    }
    ~MenuRenderTest() override {
        // The pages go before the controller they listen to.
        Engine::Object::DestroyImmediate(root->sceneObject());
        controller.reset();
        MenuBuilder::ResetForTests();
        Engine::Template::ClearCache();
        Morvane::Dispatcher::ResetForTests();
    }
    Sprite9* Look(Engine::SceneObject& parent, Engine::Rect atlas, Engine::Vector2 design = {}) {
        auto* s = parent.AddComponent<Sprite9>();
        s->forcedScale = 1;
        s->DesignSize = design;
        if (design.x == 0) s->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        s->uv_size = {64, 64};
        s->uv_left = atlas.x;
        s->uv_top = atlas.y;
        s->uv_width = atlas.width;
        s->uv_height = atlas.height;
        s->BorderLeft = s->BorderRight = s->BorderTop = s->BorderBottom = 6;
        s->SetMaterial(material, true);
        return s;
    }
    void Draw() {
        root->Layout(nullptr);
        player.Step(0);
    }
    void Shot(const std::string& name) {
        auto px = device->ReadPixels(screen, 0, 0, W, H);
        Engine::Texture2D shot(W, H, Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        ASSERT_TRUE(
            Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / name).string(), shot.EncodeToPNG()));
    }
    // The brightest red of a pixel row at the given distance from the top.
    int Brightest(int fromTop, int x0, int x1) {
        auto line = device->ReadPixels(screen, 0, H - 1 - fromTop, W, 1);
        int best = 0;
        for (int x = x0; x < x1; ++x) best = std::max(best, static_cast<int>(line[static_cast<size_t>(x)].r));
        return best;
    }

    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Font> font;
    Control* root = nullptr;
    std::unique_ptr<RecordingController> controller = std::make_unique<RecordingController>();
};

TEST_F(MenuRenderTest, TheRootRowsAndASlidingPage) {
    if (!SystemFont("DejaVuSans.ttf")) GTEST_SKIP() << "system fonts missing";
    ASSERT_TRUE(material);
    auto* view = Engine::SceneObject::Create("Menu", root->sceneObject())->AddComponent<NewMenuView>();
    view->forcedScale = 1;
    view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    view->Init(controller.get(), MenuBuilder::Instance(),
               JsonMenuDescription::FromText(std::string(R"({
        "MENU": [{"name": "", "items": [{"type": "item", "text": "Night mode"}, {"type": "item", "text": "Sky"},
                                        {"type": "item", "text": "Help"}]}],
        "PAGE": [{"name": "", "items": [{"type": "item", "text": "Questions"}]}]})"),
                                             "menu.json"));
    view->Open();
    for (int i = 0; i < 20; ++i) player.Step(1.0 / 60.0);
    Draw();
    Shot("menu_root.png");
    // Three rows of 48 under the 44-point title bar: each row's back is drawn, and the gap below them is not.
    for (int row = 0; row < 3; ++row) EXPECT_GT(Brightest(44 + 48 * row + 24, 0, W), 60) << "row " << row;
    EXPECT_LT(Brightest(44 + 48 * 3 + 40, 0, W), 60) << "nothing below the last row";

    view->OpenItem("PAGE", std::nullopt, false, true);
    for (int i = 0; i < 7; ++i) player.Step(1.0 / 60.0);
    Draw();
    Shot("menu_slide.png");
    ASSERT_TRUE(view->IsListAnimating());
    float left = view->Tab("PAGE")->BorderMin.x;
    EXPECT_GT(left, 0);
    EXPECT_LT(left, W);
    // The first row of the page starts at the sliding page's left edge, the old page's rows end there.
    int edge = static_cast<int>(left);
    EXPECT_GT(Brightest(44 + 24, edge + 4, std::min(W, edge + 40)), 60);
    EXPECT_LT(Brightest(44 + 48 + 24, edge + 4, std::min(W, edge + 40)), 60);
    EXPECT_GT(Brightest(44 + 48 + 24, std::max(0, edge - 40), edge - 4), 60);
}

} // namespace
