/*
 * Checks that sharing works through replaceable hooks and tolerates missing ones. ShareProvider's
 * hooks are static and reached by reference, while a ShareView has its own hook for each button.
 */
#include <gtest/gtest.h>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Share/ShareProvider.h"
#include "common/Interface/Share/ShareView.h"
#include "tests/common/Interface/InterfaceFixture.h"

namespace {

using Morvane::Interface::Share::ShareProvider;
using Morvane::Interface::Share::ShareView;

TEST(ShareProviderTest, EmptyHooksGiveNoCamerasAndEmptyTexts) {
    // The hooks outlive the test, so they are emptied first instead of being assumed empty.
    ShareProvider::GetScreenshotCamerasImpl() = nullptr;
    ShareProvider::GetSharingMessageTagImpl() = nullptr;
    ShareProvider::GetSharingMessageLinkImpl() = nullptr;
    EXPECT_TRUE(ShareProvider::GetScreenshotCameras().empty());
    EXPECT_EQ(ShareProvider::GetSharingMessageTag(), "");
    EXPECT_EQ(ShareProvider::GetSharingMessageLink(), "");
    ShareProvider::GetSharingMessageTagImpl() = [] { return std::string("#skywatching #astronomyapp"); };
    EXPECT_EQ(ShareProvider::GetSharingMessageTag(), "#skywatching #astronomyapp");
    // Emptied again so that the tag doesn't reach later tests.
    ShareProvider::GetSharingMessageTagImpl() = nullptr;
}

class ShareViewTest : public TestSupport::InterfaceTest {};

TEST_F(ShareViewTest, EachButtonRunsItsHookAndOthersNothing) {
    auto* view = Make<ShareView>("Share", nullptr, {300, 60});
    view->btnShare = Make<Morvane::Interface::Button>("Share", view->sceneObject(), {100, 40});
    view->btnCancel = Make<Morvane::Interface::Button>("Cancel", view->sceneObject(), {100, 40});
    std::vector<std::string> calls;
    view->OnShareClick = [&] { calls.push_back("share"); };
    Frame(); // subscribes before the first frame
    view->btnShare->OnButtonClick.Raise(view->btnShare);
    view->btnCancel->OnButtonClick.Raise(view->btnCancel); // empty hook
    // Set after the view has subscribed, which shows that the hook is looked up at the click and
    // not stored earlier.
    view->OnCancelClick = [&] { calls.push_back("cancel"); };
    view->btnCancel->OnButtonClick.Raise(view->btnCancel);
    auto* other = Make<Morvane::Interface::Button>("Other", nullptr, {10, 10});
    // The handler is called directly with a button the view doesn't own; it must match neither of
    // its two.
    view->OnButtonClick(other);
    EXPECT_EQ(calls, (std::vector<std::string>{"share", "cancel"}));
}

} // namespace
