/*
 * Checks how list items place their texts and side controls and how they work out their own
 * height. MakeItem wires an item by hand under a root and a 300 x 600 holder, either with a fixed
 * height or with one taken from its texts. The labels use a measurer with fixed advances, so
 * expected sizes follow from counting characters and lines. Setting a text marks the item for
 * layout and a following frame carries it out, which is why the tests run Frame before reading
 * positions. The last tests cover a nested list, a waiting row and the wheel's angle.
 */
#include "InterfaceFixture.h"

#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Interface::ListItem;
using Morvane::Interface::ListItemDetails;
using Morvane::Interface::SpriteText;

// Items 300 points wide; labels of size 16 are 20 points a line and 8 points a character.
class ListItemTest : public TestSupport::InterfaceTest {
protected:
    ListItemTest() { Engine::Screen::SetSize(300, 600); }
    SpriteText* Label(const char* name, Engine::SceneObject* parent) {
        auto* t = Make<SpriteText>(name, parent);
        // The measurer goes in before size and text, so no real font is needed to measure the
        // label.
        t->SetMeasurer(std::make_unique<Morvane::Interface::FixedAdvanceMeasurer>());
        t->BaseCharacterSize(16);
        t->Text("");
        return t;
    }
    ListItem* MakeItem(float height, bool floating) {
        auto* root = Root();
        auto* holder = Make("Holder", root->sceneObject(), {300, 600});
        auto* node = Engine::SceneObject::Create("Item", holder->sceneObject());
        // The node stays inactive until every container and label is linked, so whatever runs on
        // activation finds them in place.
        node->SetActive(false);
        auto* item = node->AddComponent<ListItem>();
        item->forcedScale = 1;
        item->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        item->DesignSize = {0, height};
        item->_customHeight = height;
        item->_floatingItemHeight = floating;
        auto* cell = Make("Cell", node);
        // A floating item's cell hangs from the top edge, leaving room for the description below
        // it; a fixed item's cell stretches over the whole item.
        cell->Anchor = {Control::BOTH_SIDE, floating ? Control::MAX_SIDE : Control::BOTH_SIDE};
        item->_cellContainer = cell;
        item->_title = Label("Title", cell->sceneObject());
        item->_comment = Label("Comment", cell->sceneObject());
        auto* desc = Make("DescriptionBlock", node);
        desc->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        item->_descriptionContainer = desc;
        item->_description = Label("Description", desc->sceneObject());
        node->SetActive(true);
        for (SpriteText* t : {item->_title, item->_comment, item->_description}) t->Text(""); // no sample text
        return item;
    }
    // Top of a control below the screen's top edge, points.
    static float Top(Control* c) { return 300 - (c->position.y + c->size.y / 2); }
    // Positions are measured from the screen centre with y upwards, so 300, half the screen
    // height, turns them into distances from the top.
    static float Bottom(Control* c) { return 300 - (c->position.y - c->size.y / 2); }
};

TEST_F(ListItemTest, AFixedItemSharesItsFreeHeightInThreeEqualGaps) {
    auto* item = MakeItem(100, false);
    item->Title("Vega");
    item->Comment("Lyra");
    Frame();
    Frame();
    // Two lines of 20 leave 60 of the 100 points, split into three gaps of 20. The title is held
    // from the top edge and the comment from the bottom edge, each one gap in.
    EXPECT_FLOAT_EQ(item->_title->BorderMax.y, 20);
    EXPECT_FLOAT_EQ(item->_comment->BorderMin.y, 20);
    const float gapAbove = Top(item->_title) - Top(item);
    const float gapBetween = Top(item->_comment) - Bottom(item->_title);
    const float gapBelow = Bottom(item) - Bottom(item->_comment);
    EXPECT_FLOAT_EQ(gapAbove, 20);
    EXPECT_FLOAT_EQ(gapBetween, 20);
    EXPECT_FLOAT_EQ(gapBelow, 20);
}

TEST_F(ListItemTest, ACommentThatDoesNotFitBecomesOneLineUnderACentredTitle) {
    auto* item = MakeItem(30, false);
    item->Title("Andromeda Galaxy");
    // These 78 characters need 624 points, so wrapped at 300 they take at least three lines, 60
    // points in an item only 30 high.
    item->Comment("A spiral galaxy two and a half million light years away, the nearest large one");
    Frame();
    Frame();
    EXPECT_FALSE(item->_comment->multiline);
    EXPECT_FLOAT_EQ(item->_comment->DesignSize.y, 20) << "one line";
    EXPECT_EQ(item->_comment->displayString.find(u'\n'), std::u16string::npos);
    EXPECT_EQ(item->_title->Anchor[1], Control::CENTER);
    EXPECT_TRUE(item->_title->HasVerticalLimit);
    // The comment's single line takes the lower 20 points, and the title is centred in the 10 that
    // are left.
    EXPECT_FLOAT_EQ(item->_title->BorderMin.y, 20);
    EXPECT_FLOAT_EQ(item->_title->DesignSize.y, 10);
}

TEST_F(ListItemTest, TextsMarkALayoutOnlyWhenTheyChange) {
    auto* item = MakeItem(60, false);
    item->Title("Deneb");
    Frame();
    // The frame has carried out the layout and cleared the mark; without this check the next one
    // could not tell a fresh mark from an old one.
    EXPECT_FALSE(item->_needLayout);
    item->Title("Deneb");
    EXPECT_FALSE(item->_needLayout) << "the same title twice marks no layout";
    item->Comment("Cygnus");
    EXPECT_TRUE(item->HasComment());
    Frame();
    item->Comment("");
    EXPECT_FALSE(item->HasComment());
    // An empty comment switches its whole object off instead of leaving a blank line.
    EXPECT_FALSE(item->_comment->sceneObject()->activeSelf());
    item->UpdateHeight(0);
    EXPECT_EQ(item->_customHeight, 60) << "0 keeps the current design height";
}

TEST_F(ListItemTest, AFloatingItemTakesItsHeightFromItsTexts) {
    struct Case {
        bool minCell;
        const char* title;
        const char* description;
        float height;
    };
    // A 300-point line holds 37 characters of 8 points.
    for (const Case& c :
         {Case{false, "Polaris", "", 24}, Case{true, "Polaris", "", 50}, Case{true, "Polaris", "Ursa Minor", 50 + 24},
          Case{false, "Polaris", "The north star, a yellow supergiant about 430 light years away", 24 + 44}}) {
        auto* item = MakeItem(50, true);
        item->_minCellHeight = c.minCell;
        item->_spaceBeforeTitle = 2;
        item->_spaceBeforeDescription = 2;
        item->_spaceAfterDescription = 2;
        item->Title(c.title);
        item->Description(c.description);
        Frame();
        EXPECT_FLOAT_EQ(item->GetHeight(), c.height) << c.title << " / " << c.description;
        EXPECT_FLOAT_EQ(item->DesignSize.y, c.height);
        // The item's parent is the holder and the holder's is the root, so the whole tree goes
        // before the next case.
        Engine::Object::DestroyImmediate(item->get_parent()->get_parent()->sceneObject());
    }
}

TEST_F(ListItemTest, SideControlsPushTheTextsOnlyWhileActive) {
    auto* item = MakeItem(60, false);
    item->_defaultBorder = 10;
    item->_leftControlSpace = 6;
    auto* icon = Make("Icon", nullptr, {24, 24});
    // The icon is made without a parent; handing it over as the left control renames it, moves it
    // into the cell and anchors it to the left side.
    item->Left(icon);
    EXPECT_EQ(icon->sceneObject()->name(), "Left");
    EXPECT_EQ(icon->sceneObject()->parent(), item->_cellContainer->sceneObject());
    EXPECT_EQ(icon->Anchor[0], Control::MIN_SIDE);
    Frame();
    EXPECT_FLOAT_EQ(icon->BorderMin.x, 10);
    // Icon width, outer border and the space after the control together push the title to 40.
    EXPECT_FLOAT_EQ(item->_title->BorderMin.x, 24 + 10 + 6);
    icon->sceneObject()->SetActive(false);
    item->UpdateBordersX();
    // A hidden control gives up both its width and its space, leaving the title only the default
    // border.
    EXPECT_FLOAT_EQ(item->_title->BorderMin.x, 10);
    EXPECT_FLOAT_EQ(icon->BorderMin.x, 10) << "its border is still updated";

    auto* separator = Make("Line", item->sceneObject());
    item->_separatorTop = separator;
    struct Case {
        ListItem::SeparatorState state;
        bool shown;
        float left, right;
    };
    // The cases share one separator, so each call has to overwrite what the one before it set. A
    // side named by the state keeps the default border of 10, and the other side runs to the edge.
    for (const Case& c : {Case{ListItem::Bordered, true, 10, 10}, Case{ListItem::LeftBorder, true, 10, 0},
                          Case{ListItem::RightBorder, true, 0, 10}, Case{ListItem::Full, true, 0, 0},
                          Case{ListItem::None, false, 0, 0}}) {
        item->UpdateTopSeparator(c.state);
        EXPECT_EQ(separator->sceneObject()->activeSelf(), c.shown) << c.state;
        EXPECT_FLOAT_EQ(separator->BorderMin.x, c.left) << c.state;
        EXPECT_FLOAT_EQ(separator->BorderMax.x, c.right) << c.state;
    }
}

TEST_F(ListItemTest, DetailsShowOneControlByType) {
    auto* node = Engine::SceneObject::Create("Details");
    auto* details = node->AddComponent<ListItemDetails>();
    auto* group = Make("Group", node, {30, 20});
    auto* selectable = Make("Selectable", node, {40, 20});
    // The type picks the entry by its place in this list, so the order matters and an empty slot
    // has to be allowed. SelectableGroup shows the third entry.
    details->detailsControls = {nullptr, group, selectable};
    details->CurrentType(ListItemDetails::SelectableGroup);
    EXPECT_TRUE(node->activeSelf());
    EXPECT_FALSE(group->sceneObject()->activeSelf());
    EXPECT_TRUE(selectable->sceneObject()->activeSelf());
    // The details take the size of the control they show, and shrink to nothing when there is
    // none, so they hold no space in the row.
    EXPECT_EQ(details->DesignSize, Engine::Vector2(40, 20));
    details->CurrentType(ListItemDetails::None);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_EQ(details->DesignSize, Engine::Vector2(0, 0));
}

} // namespace

#include "ListTestSupport.h"
#include "common/Interface/Controls/ListItemNested.h"
#include "common/Interface/Controls/LoadMoreListItem.h"
#include "common/Interface/Controls/SimpleWaitWheel.h"

namespace {

TEST_F(ListItemTest, ANestedItemIsAsTallAsItsRows) {
    auto* root = Root();
    auto* holder = Make("Holder", root->sceneObject(), {300, 600});
    auto* node = Engine::SceneObject::Create("Nested", holder->sceneObject());
    node->SetActive(false);
    auto* item = node->AddComponent<Morvane::Interface::ListItemNested>();
    item->forcedScale = 1;
    item->_floatingItemHeight = true;
    item->_cellContainer = Make("Cell", node);
    auto* inner = Make<TestSupport::TableList>("Inner", item->_cellContainer->sceneObject());
    // Four rows of 30 points without a header give the 120 expected below. The height comes from
    // the inner list's content, as no text or custom height is set on the item.
    inner->sections = TestSupport::TableList::Uniform(1, 4, 30, 0);
    item->_nestedList = inner;
    node->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(item->GetHeight(), 120);
    EXPECT_FLOAT_EQ(item->DesignSize.y, 120);
}

TEST_F(ListItemTest, LoadMoreShowsItsPictureAtTheLeftAndAWheelWhileWaiting) {
    auto* node = Engine::SceneObject::Create("More");
    node->SetActive(false);
    auto* item = node->AddComponent<Morvane::Interface::LoadMoreListItem>();
    item->_cellContainer = Make("Cell", node);
    item->_pictureControl = Make("Picture", node, {20, 20});
    item->_icon = Make("Icon", item->_pictureControl->sceneObject());
    item->_wheel = Make("Wheel", item->_pictureControl->sceneObject(), {}, true);
    node->SetActive(true);
    // Activation alone makes the picture the left control; the test never assigns it.
    EXPECT_EQ(item->Left(), item->_pictureControl);
    EXPECT_EQ(item->_pictureControl->sceneObject()->name(), "Left");
    // Waiting swaps the two children of the picture, so the row keeps its shape while the wheel
    // turns.
    item->StartWait();
    EXPECT_FALSE(item->_icon->sceneObject()->activeSelf());
    EXPECT_TRUE(item->_wheel->sceneObject()->activeSelf());
}

// The angle is -180 * t * speed, wrapped at a full turn and cut to whole degrees towards zero. At
// 1.25 s it is -225; at 3.5 s, -630 wraps to -270. At 2.004 s the remainder -0.72 becomes 0, while
// at 2.006 s -1.08 becomes -1, which rules out rounding to the nearest degree.
TEST(SimpleWaitWheelTest, TurnsHalfATurnASecondInWholeDegrees) {
    struct Case {
        double t;
        float speed, angle;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{0.5, 1, -90}, Case{1.25, 1, -225}, Case{2.0, 1, 0}, Case{2.004, 1, 0},
                          Case{2.006, 1, -1}, Case{0.25, 2, -90}, Case{3.5, 1, -270}})
        EXPECT_FLOAT_EQ(Morvane::Interface::SimpleWaitWheel::AngleAt(c.t, c.speed), c.angle) << c.t;
}

} // namespace
