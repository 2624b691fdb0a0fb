/*
 * Builds small control trees, runs Layout(nullptr) on the root and compares the resulting sizes
 * and centres with numbers worked out by hand. The expected values show the fixture screen as 100
 * x 100 pixels, with a position being the offset of a control's centre from its parent's centre. A
 * layout pass takes the parent's size, the child's anchor, borders and design size, and the scale,
 * and turns them into size and position. Later tests cover what a pass leaves behind: cached
 * lookups, the last written position, the final alpha and the requested frame rate.
 */
#include "InterfaceFixture.h"

#include "platform/Core/Screen.h"
#include "platform/Time/FrameDemand.h"

#include <functional>

namespace {

using Engine::Vector2;
using Morvane::Interface::Control;

class ControlTest : public TestSupport::InterfaceTest {};

// A root filling the screen with one child: laid out by hand.
struct Tree {
    Control* root;
    Control* child;
};

TEST_F(ControlTest, RootWithBothSideAnchorsFillsTheScreen) {
    Control* root = Make("Root", nullptr);
    // With no parent the screen is the space to fill: 100 - 0 - 0 on each axis, centred at 0. The
    // design size plays no part in the result.
    root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    root->Layout(nullptr);
    EXPECT_EQ(root->size, Vector2(100, 100));
    EXPECT_EQ(root->position, Vector2(0, 0));
}

TEST_F(ControlTest, MinSideChildAtScaleTwoIsTwentyPixelsAtMinusThirty) {
    Control* parent = Make("Parent", nullptr, {100, 100});
    Control* child = Make("Child", parent->sceneObject(), {10, 10});
    // The scale applies to the border as well as to the size. The size is 10 * 2 = 20, the left
    // edge is -50 + 5 * 2 = -40, and the centre lies half a width further, at -40 + 10 = -30.
    child->forcedScale = 2;
    child->Anchor = {Control::MIN_SIDE, Control::CENTER};
    child->BorderMin = {5, 0};
    parent->Layout(nullptr);
    EXPECT_FLOAT_EQ(child->size.x, 20);
    EXPECT_FLOAT_EQ(child->position.x, -30);
}

// One row holds the inputs and results for the x axis; y stays at CENTER throughout. The anchor is
// a plain int so that rows can hold values outside the known anchors, such as 7 and -1.
struct AnchorCase {
    int anchor;
    float borderMin, borderMax, design, expectSize, expectCentre;
};

// The edges of the parent are -50 and 50. MIN_SIDE gives -50 + 5 + 5 = -40 and MAX_SIDE 50 - 5 - 5
// = 40. BOTH_SIDE spans -40 to 30, so it is 70 wide around -5. CENTER moves by half the difference
// of the borders, (4 - 0) / 2 = 2.
TEST_F(ControlTest, AnchorsPlaceOnEachAxis) {
    // Parent 100 px wide at scale 1, centred at 0.
    const AnchorCase cases[] = {
        {Control::MIN_SIDE, 5, 0, 10, 10, -40},
        {Control::MAX_SIDE, 0, 5, 10, 10, 40},
        {Control::BOTH_SIDE, 10, 20, 0, 70, -5},
        {Control::CENTER, 4, 0, 10, 10, 2},
        {7, 30, 30, 10, 10, 0}, // out of range: design size, no offset
        {-1, 30, 30, 12, 12, 0},
    };
    for (const auto& c : cases) {
        Control* parent = Make("Parent", nullptr, {100, 100});
        Control* child = Make("Child", parent->sceneObject(), {c.design, 10});
        child->Anchor = {c.anchor, Control::CENTER};
        child->BorderMin = {c.borderMin, 0};
        child->BorderMax = {c.borderMax, 0};
        parent->Layout(nullptr);
        EXPECT_FLOAT_EQ(child->size.x, c.expectSize) << "anchor " << c.anchor;
        EXPECT_FLOAT_EQ(child->position.x, c.expectCentre) << "anchor " << c.anchor;
        Engine::Object::DestroyImmediate(parent->sceneObject());
    }
}

TEST_F(ControlTest, RatioChildGrowsWithItsParentAndZeroInitialSizeCountsAsNoGrowth) {
    Control* parent = Make("Parent", nullptr, {100, 50});
    // The growth is the current size over the initial size, taken per axis: 100 / 50 = 2 on x and
    // 50 / 50 = 1 on y. This is why the child doubles in width to 20 but keeps its height of 10.
    parent->InitialSize = {50, 50}; // the parent has grown twice as wide
    Control* child = Make("Child", parent->sceneObject(), {10, 10});
    child->Anchor = {Control::RATIO, Control::RATIO};
    child->BorderMin = {5, 5};
    parent->Layout(nullptr);
    EXPECT_FLOAT_EQ(child->size.x, 20);
    EXPECT_FLOAT_EQ(child->position.x, 2 * (5 + 5) - 50); // R (D/2 + Bmin) p - P/2
    EXPECT_FLOAT_EQ(child->size.y, 10);

    // A zero initial size would make the growth a division by zero. It counts as 1 instead, and
    // the width returns to the design value of 10.
    parent->InitialSize = {0, 0};
    parent->Layout(nullptr);
    EXPECT_FLOAT_EQ(child->size.x, 10);
}

TEST_F(ControlTest, RoundPixelPutsTheRightEdgeOnAWholePixel) {
    Control* c = Make("C", nullptr, {11, 10});
    // An 11 pixel wide control centred on the screen ends at 50 + 5.5 = 55.5. Rounding moves that
    // edge to 56 by shifting the centre by 0.5, and the width itself stays 11.
    c->roundPixel = true;
    c->Layout(nullptr);
    EXPECT_FLOAT_EQ(c->position.x, 0.5f);
    EXPECT_FLOAT_EQ(c->position.x + 50 + c->size.x / 2, 56);
    EXPECT_FLOAT_EQ(c->size.x, 11);
}

TEST_F(ControlTest, KeepProportionsFitsTheInitialAspect) {
    Control* parent = Make("Parent", nullptr, {300, 100});
    Control* c = Make("C", parent->sceneObject());
    c->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // InitialSize serves here as a 2:1 ratio, not as pixels. The full width of 300 would need a
    // height of 150, more than the 100 available, so the height decides and the width becomes 200.
    c->InitialSize = {2, 1};
    c->keepProportions = true;
    parent->Layout(nullptr);
    EXPECT_EQ(c->size, Vector2(200, 100));
}

// A child is skipped when its final alpha was 0 after the previous pass and is still 0 in this
// one. The pass in which it turns 0 is therefore still carried out.
TEST_F(ControlTest, AlphaZeroSubtreeKeepsItsPlaceUntilItShowsAgain) {
    Control* parent = Make("Parent", nullptr, {100, 100});
    Control* c = Make("C", parent->sceneObject(), {10, 10});
    c->Anchor = {Control::MIN_SIDE, Control::CENTER};
    parent->Layout(nullptr);
    EXPECT_FLOAT_EQ(c->position.x, -45);
    c->alpha = 0;
    parent->Layout(nullptr); // final alpha becomes 0
    // Narrowing the parent would put the child at -30 + 5 = -25. The old -45 proves that the
    // hidden child was not touched.
    parent->DesignSize = {60, 100};
    parent->Layout(nullptr); // 0 and 0: skipped
    EXPECT_FLOAT_EQ(c->position.x, -45);
    // Turning visible ends the skipping, and the child catches up with the width of 60 set while
    // it was hidden.
    c->alpha = 1;
    parent->Layout(nullptr);
    EXPECT_FLOAT_EQ(c->position.x, -25);
}

TEST_F(ControlTest, FinalAlphaMultipliesDownTheTree) {
    Control* parent = Make("Parent", nullptr, {100, 100});
    // Each control multiplies its own alpha by the final alpha of its parent: 0.5 * 0.5 = 0.25.
    parent->alpha = 0.5f;
    Control* c = Make("C", parent->sceneObject(), {10, 10});
    c->alpha = 0.5f;
    parent->Layout(nullptr);
    EXPECT_FLOAT_EQ(c->FinalAlpha(), 0.25f);
}

TEST_F(ControlTest, RelativeScaleTypes) {
    Control* big = Make("Big", nullptr);
    big->Layout(nullptr);
    Control* smallParent = Make("SmallParent", nullptr);
    smallParent->relativeScale = Control::small;
    smallParent->Layout(nullptr);
    // A child's own relativeScale decides its type, whichever type the parent has. ScaleType
    // reports 0 for small and 1 for big.
    for (Control* parent : {big, smallParent}) {
        Control* s = Make("S", parent->sceneObject());
        s->relativeScale = Control::small;
        Control* b = Make("B", parent->sceneObject());
        b->relativeScale = Control::big;
        parent->Layout(nullptr);
        EXPECT_EQ(s->ScaleType(), 0);
        EXPECT_EQ(b->ScaleType(), 1);
    }
    // This root was given no relativeScale here, and it reports big.
    EXPECT_EQ(big->ScaleType(), 1);
}

// With half-open bounds, two controls that share an edge do not both claim a point on it. The
// rectangle is given relative to the screen centre, while the point is in screen pixels, so 50 - 5
// = 45 is inside and 50 + 5 = 55 is not.
TEST_F(ControlTest, InRectIsClosedAtTheMinimumAndOpenAtTheMaximum) {
    // A 10 x 10 control centred at the screen centre covers pixels 45 .. 55.
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {
        {{45, 45}, true}, {{55, 50}, false}, {{50, 55}, false}, {{54.99f, 54.99f}, true}, {{44.99f, 50}, false}};
    for (auto& c : cases)
        EXPECT_EQ(Control::InRect({0, 0}, {10, 10}, c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST_F(ControlTest, ComponentsCacheKeepsItsFirstAnswer) {
    Control* parent = Make("Parent", nullptr, {100, 100});
    // The order matters: the first layout meets the node without a Control and stores that empty
    // answer. The component added afterwards is not found, so its size stays 0 despite its design
    // size.
    auto* node = Engine::SceneObject::Create("Late", parent->sceneObject());
    parent->Layout(nullptr); // looks the bare node up: none
    auto* late = node->AddComponent<Control>();
    late->forcedScale = 1;
    late->DesignSize = {10, 10};
    parent->Layout(nullptr);
    EXPECT_EQ(late->size, Vector2(0, 0));
    EXPECT_EQ(parent->GetComponent(node), nullptr);
    // The empty answer takes up an entry of its own.
    EXPECT_EQ(parent->CachedComponentCount(), 1u);
}

// Answers for destroyed nodes are forgotten: a node made later, perhaps at the
// same address, is looked up afresh, and churning children do not pile up.
TEST_F(ControlTest, ComponentsCacheForgetsDestroyedNodes) {
    Control* parent = Make("Parent", nullptr, {100, 100});
    // Five rounds make and destroy 100 children. The limit checked at the end is 2 * 20 + 9 = 49,
    // so a cache that kept an entry for every node ever seen would fail.
    for (int round = 0; round < 5; ++round) {
        std::vector<Engine::SceneObject*> made;
        for (int i = 0; i < 20; ++i) made.push_back(Make("Child", parent->sceneObject(), {10, 10})->sceneObject());
        parent->Layout(nullptr);
        for (auto* o : made) Engine::Object::DestroyImmediate(o);
    }
    Control* last = Make("Last", parent->sceneObject(), {10, 10});
    parent->Layout(nullptr);
    // A leftover answer for a dead node at the same address could leave this control without a
    // size.
    EXPECT_EQ(last->size, Vector2(10, 10));
    EXPECT_LE(parent->CachedComponentCount(), 2u * 20 + 9);
}

TEST_F(ControlTest, SetActiveLaysOutOnlyWhenItActivates) {
    Control* parent = Make("Parent", nullptr, {100, 100});
    parent->Layout(nullptr);
    // Made after the parent's layout, so its size is still 0 and any later size must come from
    // SetActive.
    Control* c = Make("C", parent->sceneObject(), {10, 10});
    c->SetActive(true); // already active: nothing
    EXPECT_EQ(c->size, Vector2(0, 0));
    // The change from inactive to active triggers the layout, without a Layout call on the parent.
    c->SetActive(false);
    c->SetActive(true);
    EXPECT_EQ(c->size, Vector2(10, 10));
}

// Layout compares its new result with its previous one, not with where the node is now, and writes
// to the node only when the result differs.
TEST_F(ControlTest, UnchangedLayoutDoesNotRewriteTheNode) {
    Control* parent = Make("Parent", nullptr, {100, 100});
    Control* c = Make("C", parent->sceneObject(), {10, 10});
    c->Anchor = {Control::MIN_SIDE, Control::CENTER};
    parent->Layout(nullptr);
    EXPECT_FLOAT_EQ(c->transform()->localPosition().x, -45);
    // Moved by someone else: an unchanged layout leaves the node alone.
    c->transform()->SetLocalPosition({7, 7, 0});
    parent->Layout(nullptr);
    EXPECT_FLOAT_EQ(c->transform()->localPosition().x, 7);
    // The border moves the result to -50 + 1 + 5 = -44. The whole position is then written, which
    // also replaces the foreign 7 on y.
    c->BorderMin.x = 1;
    parent->Layout(nullptr);
    EXPECT_EQ(c->transform()->localPosition(), Engine::Vector3(-44, 0, 0));
}

TEST_F(ControlTest, WholePixelAndEvenSize) {
    Control* c = Make("C", nullptr);
    EXPECT_FLOAT_EQ(c->EvenSize(10), 12); // kept as written: an even size one step up
    EXPECT_FLOAT_EQ(c->EvenSize(9), 10);
    EXPECT_FLOAT_EQ(c->WholePixel(3.4), 3);
    // At scale 2 the rounding is done in scaled pixels and divided back: 3.3 * 2 = 6.6 becomes 7,
    // giving 3.5. Half units are thus allowed, while at scale 1 they are not.
    c->forcedScale = 2;
    EXPECT_FLOAT_EQ(c->WholePixel(3.5), 3.5f);
    EXPECT_FLOAT_EQ(c->WholePixel(3.3), 3.5f);
}

TEST_F(ControlTest, InitialSizeComesFromDesignSizeWhenEnabled) {
    // The last argument keeps the node inactive, so the step that copies DesignSize to InitialSize
    // waits for the activation below.
    Control* c = Make("C", nullptr, {4, 3}, true);
    EXPECT_EQ(c->InitialSize, Vector2(0, 0));
    c->sceneObject()->SetActive(true);
    EXPECT_EQ(c->InitialSize, Vector2(4, 3));
}

TEST_F(ControlTest, MouseControlOnAnInactiveNodeRegistersWhenEnabled) {
    Control* c = Make("C", nullptr, {}, true);
    // The request is remembered while the node is inactive. Registration follows the active state:
    // the count goes from 0 to 1 on activation and back to 0 on deactivation.
    c->MouseControl(true);
    EXPECT_EQ(Morvane::Interface::MouseManager::ControlCount(), 0u);
    c->sceneObject()->SetActive(true);
    EXPECT_EQ(Morvane::Interface::MouseManager::ControlCount(), 1u);
    c->sceneObject()->SetActive(false);
    EXPECT_EQ(Morvane::Interface::MouseManager::ControlCount(), 0u);
}

// The width is 2 + 30 + 3 = 35 and the height 1 + 5 + 1 = 7. With the first flag set, the parent's
// own 10 x 10 is a lower bound, which lifts the height to 10. The inactive 500 x 500 child does
// not count.
TEST_F(ControlTest, SufficientSizeHoldsActiveChildrenWithTheirBorders) {
    Control* parent = Make("Parent", nullptr, {10, 10});
    Control* a = Make("A", parent->sceneObject(), {30, 5});
    a->BorderMin = {2, 1};
    a->BorderMax = {3, 1};
    Make("Hidden", parent->sceneObject(), {500, 500}, true);
    EXPECT_EQ(parent->get_sufficient_size(true, true), Vector2(35, 10));
    EXPECT_EQ(parent->get_sufficient_size(false, true), Vector2(35, 7));
}

// A fade, a slide or a growing box keeps a resting window at the full rate; a still
// tree, its first placement and changes too small to see do not.
TEST_F(ControlTest, AFadeOrASlideAsksTheFullRateAStillTreeDoesNot) {
    struct Case {
        const char* name;
        std::function<void(Control& parent, Control& child)> change;
        bool fullRate;
    };
    const Case cases[] = {
        {"still", [](Control&, Control&) {}, false},
        {"the parent fades", [](Control& p, Control&) { p.alpha = 0.5f; }, true},
        {"the child fades", [](Control&, Control& c) { c.alpha = 0.9f; }, true},
        {"the child slides", [](Control&, Control& c) { c.BorderMin.x += 3; }, true},
        {"the child grows about its centre", [](Control&, Control& c) { c.DesignSize.y += 3; }, true},
        {"a hundredth of a pixel", [](Control&, Control& c) { c.BorderMin.x += 0.01f; }, false},
        {"less than a step of alpha", [](Control&, Control& c) { c.alpha -= 0.001f; }, false},
    };
    for (const Case& c : cases) {
        Control* parent = Make("Parent", nullptr, {100, 100});
        Control* child = Make("Child", parent->sceneObject(), {10, 10});
        child->Anchor = {Control::MIN_SIDE, Control::CENTER};
        // Take returns the pending demand and clears it, so this call drops whatever earlier
        // layouts asked for.
        Engine::FrameDemand::Take();
        parent->Layout(nullptr);
        EXPECT_FALSE(Engine::FrameDemand::Take().fullRate) << c.name << ": the first placement";
        c.change(*parent, *child);
        parent->Layout(nullptr);
        EXPECT_EQ(Engine::FrameDemand::Take().fullRate, c.fullRate) << c.name;
        // Nothing changed since the last pass, so the demand must end with the movement that
        // caused it.
        parent->Layout(nullptr);
        EXPECT_FALSE(Engine::FrameDemand::Take().fullRate) << c.name << ": once it holds still";
    }
}

} // namespace
