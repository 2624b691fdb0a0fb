/*
 * Checks the navigation bar's lay-out of its right-hand row, its look-ups by name and the sizing
 * of the title's tap area. The fixture registers small templates built in code, and MakeBar loads
 * two of them, one for the centre and one for the right, into a bar on a 400 x 300 screen. Sizes
 * and borders are settled during a frame, so the tests change something, run Frame and only then
 * read the result.
 */
#include "tests/common/Interface/InterfaceFixture.h"

#include "app/Interface/Navigation/DI2NavigationBar.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "platform/Scene/Template.h"

namespace {

using namespace Morvane::Interface;
using Morvane::Noctilo::DI2NavigationBar;
using Morvane::Noctilo::NavigationBarRightControls;
using Morvane::Noctilo::NavigationBarTitle;

Button* AddButton(Engine::SceneObject& r, Engine::Vector2 size) {
    Engine::SceneObject::Create("normal", &r)->AddComponent<Sprite>();
    auto* b = r.AddComponent<Button>();
    b->forcedScale = 1;
    b->DesignSize = size;
    return b;
}

class DI2NavigationBarTest : public TestSupport::InterfaceTest {
protected:
    DI2NavigationBarTest() {
        Engine::Screen::SetSize(400, 300);
        // A fixed advance makes text widths plain arithmetic, so expectations don't depend on a
        // real font.
        auto fixed = [](SpriteText* t) {
            t->forcedScale = 1;
            t->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
            t->BaseCharacterSize(20); // 10 points a character
        };
        Engine::Template::RegisterBuilder("Tests/Bar/CloseButton", [](Engine::SceneObject& r) {
            AddButton(r, {30, 30});
        });
        Engine::Template::RegisterBuilder("Tests/Bar/ShareButton", [](Engine::SceneObject& r) {
            // The border counts towards the room taken in the row: 40 + 4 = 44.
            AddButton(r, {40, 30})->BorderMin.x = 4;
        });
        Engine::Template::RegisterBuilder("Tests/Bar/InfoButton", [](Engine::SceneObject& r) {
            AddButton(r, {24, 30});
        });
        Engine::Template::RegisterBuilder("Tests/Bar/Row", [](Engine::SceneObject& r) {
            auto* row = r.AddComponent<NavigationBarRightControls>();
            row->forcedScale = 1;
            row->_closeButton = Engine::Template::Load("Tests/Bar/CloseButton");
            // The null entry sits between two real ones to show that a gap neither stops the row
            // nor leaves a hole: InfoButton ends up at index 1.
            row->_otherControls = {Engine::Template::Load("Tests/Bar/ShareButton"), nullptr,
                                   Engine::Template::Load("Tests/Bar/InfoButton")};
        });
        Engine::Template::RegisterBuilder("Tests/Bar/Title", [fixed](Engine::SceneObject& r) {
            auto* area = Engine::SceneObject::Create("TitleButton", &r);
            // Starts with no width, so the width seen later has to come from the title's layout.
            auto* b = AddButton(*area, {0, 30});
            auto* t = r.AddComponent<NavigationBarTitle>();
            fixed(t);
            t->_button = b;
        });
        Engine::Template::RegisterBuilder("Tests/Bar/Label",
                                          [fixed](Engine::SceneObject& r) { fixed(r.AddComponent<SpriteText>()); });
    }
    // Templates are registered through static calls, so they are cleared here rather than left for
    // the next test.
    ~DI2NavigationBarTest() override { Engine::Template::ClearCache(); }

    DI2NavigationBar* MakeBar(const char* center) {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Bar", root->sceneObject());
        // Kept inactive until both templates are assigned, so that whatever runs on activation
        // already finds them.
        node->SetActive(false);
        auto* bar = node->AddComponent<DI2NavigationBar>();
        bar->forcedScale = 1;
        bar->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        bar->DesignSize = {0, 44};
        bar->centerObject = Engine::Template::Load(center);
        bar->rightObject = Engine::Template::Load("Tests/Bar/Row");
        node->SetActive(true);
        Frame();
        return bar;
    }
};

TEST_F(DI2NavigationBarTest, TheRowLinesUpItsVisibleControlsFromTheRightEdge) {
    auto* bar = MakeBar("Tests/Bar/Title");
    NavigationBarRightControls* row = bar->RightControls();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->CloseButton.get(), nullptr);
    EXPECT_FALSE(row->CloseButton->sceneObject()->activeSelf()) << "hidden until the screen wants it";
    ASSERT_EQ(row->OtherControls.size(), 2u) << "the empty template is skipped";
    Frame();
    // Order runs from the right edge inwards. The hidden close button takes no room, so the first
    // control sits at 0 and the second starts after 40 + 4 = 44.
    EXPECT_FLOAT_EQ(row->OtherControls[0]->BorderMax.x, 0);
    EXPECT_FLOAT_EQ(row->OtherControls[1]->BorderMax.x, 44) << "40 wide with a 4-point border";
    EXPECT_FLOAT_EQ(row->DesignSize.x, 44 + 24);
    row->CloseButton->sceneObject()->SetActive(true);
    Frame();
    // Showing the close button shifts the others by its 30 points, and the row grows from 68 to
    // 98.
    EXPECT_FLOAT_EQ(row->OtherControls[0]->BorderMax.x, 30) << "now left of the close button";
    EXPECT_FLOAT_EQ(row->DesignSize.x, 30 + 44 + 24);
    EXPECT_EQ(row->OtherControls[0]->Anchor[0], Control::MAX_SIDE);
}

TEST_F(DI2NavigationBarTest, LookUpsSearchInsideTheTitleAndTheRow) {
    auto* bar = MakeBar("Tests/Bar/Title");
    // Look-ups use the object's name, which for a loaded template is the last part of its path.
    EXPECT_EQ(bar->GetRightControl<Button>("CloseButton"), bar->RightControls()->CloseButton.get());
    EXPECT_EQ(bar->GetRightControl<Button>("InfoButton"), bar->RightControls()->OtherControls[1].get());
    // The search includes the row's own object, not just its children.
    EXPECT_EQ(bar->GetRightControl<NavigationBarRightControls>("Row"), bar->RightControls());
    EXPECT_EQ(bar->GetRightControl<Button>("Nothing"), nullptr);
    EXPECT_EQ(bar->GetCenterControl<Button>("TitleButton"), bar->Title()->_button.get());
}

TEST_F(DI2NavigationBarTest, ANewTitleResizesItsTapAreaAtTheNextLayout) {
    auto* bar = MakeBar("Tests/Bar/Title");
    NavigationBarTitle* title = bar->Title();
    ASSERT_NE(title, nullptr);
    // Lets the first layout finish, so that the pending flag checked below comes from the new text
    // alone.
    Frame();
    title->Text("Orion");
    EXPECT_TRUE(title->NeedsButtonLayout());
    // Read after the text is set but before the frame: the new text only marks the layout as due,
    // and the width changes in the next frame.
    const float before = title->_button->DesignSize.x;
    Frame();
    EXPECT_FALSE(title->NeedsButtonLayout());
    const float width = title->_button->DesignSize.x;
    EXPECT_NE(width, before);
    EXPECT_FLOAT_EQ(width, title->EvenSize(50)) << "five characters of 10 points";
    title->Text(std::string(200, 'W'));
    Frame();
    // 200 characters would need 2000 points. The assertion below makes sure the title is really
    // narrower than that, as otherwise the cap would not be tested.
    const float own = title->get_expected_size(title->get_parent(), true).x;
    ASSERT_LT(own, 2000);
    EXPECT_FLOAT_EQ(title->_button->DesignSize.x, title->EvenSize(own)) << "capped at the title's width";
}

TEST_F(DI2NavigationBarTest, APlainLabelInTheCentreIsNoTitle) {
    auto* bar = MakeBar("Tests/Bar/Label");
    // The centre holds a bare SpriteText, so the typed accessor gives null while the right side is
    // still built.
    EXPECT_EQ(bar->Title(), nullptr);
    EXPECT_NE(bar->RightControls(), nullptr);
}

} // namespace
