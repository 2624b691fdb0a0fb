/*
 * Builds a navigation bar from small registered templates and checks how far the horizontal
 * borders of the centre control keep it clear of a left control 60 wide with a gap of 8. MakeBar
 * fills in the bar while its node is inactive, activates it and runs a frame, after which the
 * tests read the borders. A centred text gets equal borders on both sides; a plain control gets a
 * border for each side separately.
 */
#include "tests/common/Interface/InterfaceFixture.h"

#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Interface/NavigationBar.h"
#include "platform/Scene/Template.h"

namespace {

using namespace Morvane::Interface;

class NavigationBarTest : public TestSupport::InterfaceTest {
protected:
    NavigationBarTest() {
        Engine::Template::RegisterBuilder("Tests/Bar/Back", [](Engine::SceneObject& r) {
            auto* c = r.AddComponent<Control>();
            c->forcedScale = 1;
            c->DesignSize = {60, 30};
        });
        Engine::Template::RegisterBuilder("Tests/Bar/Title", [](Engine::SceneObject& r) {
            auto* t = r.AddComponent<SpriteText>();
            t->forcedScale = 1;
            t->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
            t->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
            // The title has borders of its own so that the test can tell whether the bar adds to
            // them or replaces them.
            t->BorderMin.x = t->BorderMax.x = 2;
        });
        Engine::Template::RegisterBuilder("Tests/Bar/Box",
                                          [](Engine::SceneObject& r) { r.AddComponent<Control>()->forcedScale = 1; });
    }
    ~NavigationBarTest() override { Engine::Template::ClearCache(); }

    NavigationBar* MakeBar(const char* center) {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Bar", root->sceneObject());
        // The node stays inactive until the space and both objects are set, so activation finds
        // them in place.
        node->SetActive(false);
        auto* bar = node->AddComponent<NavigationBar>();
        bar->forcedScale = 1;
        bar->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        bar->DesignSize = {0, 44};
        bar->leftSpace = 8;
        bar->leftObject = Engine::Template::Load("Tests/Bar/Back");
        bar->centerObject = Engine::Template::Load(center);
        node->SetActive(true);
        Frame();
        return bar;
    }
};

TEST_F(NavigationBarTest, ACentredTitleKeepsEqualBordersClearOfTheLeftControl) {
    auto* bar = MakeBar("Tests/Bar/Title");
    EXPECT_TRUE(bar->isCenterText);
    ASSERT_NE(bar->GetLeftControl<Control>("Back"), nullptr) << "named without (Clone)";
    EXPECT_EQ(bar->GetLeftControl<Control>("Title"), nullptr);
    EXPECT_EQ(bar->GetLeftControl<SpriteText>("Back"), nullptr) << "the type must match too";
    auto* title = bar->GetCenterControl<SpriteText>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->BorderMin.x, 70) << "60 + the gap 8 + the title's own 2";
    // Nothing stands on the right, yet this border mirrors the left one; with unequal borders the
    // text would be centred off the middle of the bar.
    EXPECT_FLOAT_EQ(title->BorderMax.x, 70);
    EXPECT_EQ(bar->LeftControl->Anchor[0], Control::MIN_SIDE);
}

TEST_F(NavigationBarTest, AnyOtherCentreControlKeepsClearOfEachSideOnItsOwn) {
    auto* bar = MakeBar("Tests/Bar/Box");
    EXPECT_FALSE(bar->isCenterText);
    // 60 + the gap 8; the box has no borders of its own to add, and the free right side stays at
    // 0.
    EXPECT_FLOAT_EQ(bar->CenterControl->BorderMin.x, 68);
    EXPECT_FLOAT_EQ(bar->CenterControl->BorderMax.x, 0);
    bar->LeftControl->SetActive(false);
    // Measured again, the narrower control would give 10 + 8 = 18, so a border of 68 proves that
    // the hidden side was not recomputed.
    bar->LeftControl->DesignSize.x = 10;
    Frame();
    EXPECT_FLOAT_EQ(bar->CenterControl->BorderMin.x, 68) << "a hidden side keeps its last room";
}

} // namespace
