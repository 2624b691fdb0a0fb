// Text buttons and button rows measured by the fixed-advance measurer: at
// character size 20 every character is 10 px wide.
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/platform/EngineTestUtil.h"

#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TextButton.h"
#include "common/Interface/Controls/TwoButtonsContainer.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"

namespace {

using namespace Morvane::Interface;

class TextButtonTest : public TestSupport::InterfaceTest {
protected:
    // A button node with a "Text" label (borders 2 and 3) and a "Border" sprite,
    // and an "Icon" of design height `icon` unless 0; the button is added last,
    // as a template would wake it.
    TextButton* MakeButton(const std::string& text, float icon = 0, float size = 20,
                           Engine::SceneObject* parent = nullptr) {
        auto* node = Engine::SceneObject::Create("TextButton", parent);
        node->SetActive(false);
        auto* label = Make<SpriteText>("Text", node, {0, 30});
        label->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
        label->BorderMin.x = 2;
        label->BorderMax.x = 3;
        label->BaseCharacterSize(size);
        label->Text(text);
        Make<Sprite>("Border", node);
        if (icon > 0) Make<Sprite>("Icon", node, {icon, icon});
        auto* b = node->AddComponent<TextButton>();
        b->forcedScale = 1;
        node->SetActive(true);
        return b;
    }
};

TEST_F(TextButtonTest, WidthIsTheTextAndBordersRoundedDownToFourNeverBelowTheMinimum) {
    // "abcdefgh" is 80 wide, 82 by the even rounding: 82 + 3 + 2 + 16 = 103.
    TextButton* b = MakeButton("abcdefgh");
    EXPECT_EQ(b->GetTextWidth("abcdefgh"), 82);
    EXPECT_EQ(b->DesiredWidth(), 103);
    player->Step(); // sized again before its first frame
    EXPECT_EQ(b->Width(), 100);
    b->MinWidth(104);
    b->UpdateSize();
    EXPECT_EQ(b->Width(), 104);
    b->Width(99); // rounded down to 96, then the minimum
    EXPECT_EQ(b->Width(), 104);
    b->MinWidth(0);
    b->Width(99);
    EXPECT_EQ(b->Width(), 96);
}

TEST_F(TextButtonTest, AnIconReservesTheSmallerOfItsHeightAndTheCharacterSize) {
    TextButton* b = MakeButton("ab", 30, 24); // 2 x 12 = 24 wide
    EXPECT_TRUE(b->HasIcon());
    EXPECT_FALSE(b->IsIconActive()); // hidden when made, still reserved
    EXPECT_EQ(b->IconSize(), 24);
    EXPECT_EQ(b->GetBorders(true), 24 + 16);
    EXPECT_EQ(b->DesiredWidth(), 26 + 3 + 2 + 24 + 16); // "ab" is 24 wide, 26 even
    b->IsIconActive(true);
    b->OnLayout();
    EXPECT_EQ(b->_text->BorderMax.x, 24 + 3);
    EXPECT_EQ(b->_iconSprite->DesignSize, Engine::Vector2(24, 24));
}

TEST_F(TextButtonTest, TextWithoutACaptionLogsAndChangesNothing) {
    auto* node = Engine::SceneObject::Create("Bare");
    auto* b = node->AddComponent<TextButton>();
    LogCapture log;
    b->Text("Hello");
    EXPECT_EQ(log.errors, std::vector<std::string>{"Error: _text is null in TextButton"});
    EXPECT_EQ(b->Text(), "");
}

TEST_F(TextButtonTest, TwoButtonsShareTheLongCaptionsWidthAndTheSmallerCharacterSize) {
    auto* rowNode = Engine::SceneObject::Create("Row");
    TextButton* first = MakeButton("OK", 0, 20, rowNode);
    TextButton* second = MakeButton("Remind me", 0, 20, rowNode);
    second->_text->_minCharacterSize = 10;
    rowNode->SetActive(false); // the row wakes once its fields are set, as from a template
    auto* row = rowNode->AddComponent<TwoButtonsContainer>();
    row->forcedScale = 1;
    row->_firstButton = first;
    row->_firstText = first->_text;
    row->_secondButton = second;
    row->_secondText = second->_text;
    row->_spaceBetweenButtons = 10;
    row->_buttonWidthMax = 80; // the test screen is square, not portrait: the cap applies
    rowNode->SetActive(true);
    row->InitButton(0, true, "OK", {});
    row->InitButton(1, true, "Remind me", {});
    // Room per button: (200 - 10) / 2 = 95, capped at 80; "Remind me" wants 90 + 5: both take 80.
    row->LayoutControl(200);
    EXPECT_EQ(first->DesignSize.x, 80);
    EXPECT_EQ(second->DesignSize.x, 80);
    EXPECT_EQ(row->DesignSize.x, 10 + 160);
    EXPECT_EQ(first->Anchor[0], Control::MAX_SIDE);
    // Narrower: 70 each, the long caption shrinks and the short one follows.
    row->LayoutControl(150);
    EXPECT_EQ(first->DesignSize.x, 70);
    EXPECT_LT(second->_text->RealCharacterSize(), 20);
    EXPECT_EQ(first->_text->BaseCharacterSize(), second->_text->RealCharacterSize());
    // An empty caption hides its button; a single one is centred.
    row->InitButton(1, false, "", {});
    EXPECT_FALSE(second->sceneObject()->activeSelf());
    row->LayoutControl(200);
    EXPECT_EQ(first->Anchor[0], Control::CENTER);
    EXPECT_EQ(row->DesignSize.x, first->DesignSize.x);
    row->InitButton(2, true, "Nothing", {}); // no third button: nothing changes
    EXPECT_FALSE(second->sceneObject()->activeSelf());
    EXPECT_TRUE(row->IsAnyActive());
    row->SetActiveButtons(false, false);
    EXPECT_FALSE(row->IsAnyActive());
}

TEST_F(TextButtonTest, GetChildRecursivelyPrefersTheNearestLevelAndTheEarliestChild) {
    auto* root = Make<Control>("Root", nullptr);
    auto* a = Engine::SceneObject::Create("A", root->sceneObject());
    auto* b = Engine::SceneObject::Create("B", root->sceneObject());
    auto* deepA = Make<Control>("Icon", a);
    Make<Control>("Icon", b);
    EXPECT_EQ(ControlExtensions::GetChildRecursively<Control>(root, "Icon"), deepA);
    auto* direct = Make<Control>("Icon", root->sceneObject());
    EXPECT_EQ(ControlExtensions::GetChildRecursively<Control>(root, "Icon"), direct);
    EXPECT_EQ(ControlExtensions::GetChild<Control>(root, "A/Icon"), deepA);
    EXPECT_EQ(ControlExtensions::GetChild<Control>(root, "Missing"), nullptr);
    EXPECT_EQ(ControlExtensions::GetChildRecursively<Control>(root, "Root"), nullptr);
}

} // namespace
