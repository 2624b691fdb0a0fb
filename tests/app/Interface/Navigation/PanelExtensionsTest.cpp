/*
 * Checks that the progress of an appearance from the bottom becomes a shift by the part of the
 * panel's height not yet shown.
 */
#include "tests/common/Interface/InterfaceFixture.h"

#include "app/Interface/Navigation/PanelExtensions.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Interface::Panel;
using Morvane::Noctilo::PanelExtensions;

class PanelExtensionsTest : public TestSupport::InterfaceTest {};

TEST_F(PanelExtensionsTest, APanelRisingFromTheBottomIsShiftedByWhatIsLeftOfItsHeight) {
    Engine::Screen::SetSize(300, 400);
    auto* root = Root();
    auto* panel = Make<Panel>("Panel", root->sceneObject());
    panel->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    Frame();
    ASSERT_FLOAT_EQ(panel->get_size(true).y, 400);
    // A quarter shown leaves (1 - 0.25) * 400 = 300. The values jump about on one panel, so a
    // shift added to the former one would be caught.
    const struct { float progress, shift; } cases[] = {{0.25f, 300}, {0, 400}, {1, 0}, {0.5f, 200}};
    for (auto& c : cases) {
        PanelExtensions::UpDownAppearance(panel, c.progress);
        EXPECT_FLOAT_EQ(panel->BorderMax.y, c.shift) << c.progress;
        EXPECT_FLOAT_EQ(panel->BorderMin.y, -c.shift) << c.progress;
    }
}

} // namespace
