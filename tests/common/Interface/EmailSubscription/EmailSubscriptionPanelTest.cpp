/*
 * Plays the email subscription panel with no service states behind it and checks what the user
 * would see: which fields are active, which texts are shown, and where header and description
 * stand on a wide or a tall screen. The fixture creates the view in code and hands it to the
 * panel; tests call the panel's opening and closing steps themselves and then play frames for the
 * work that comes later. Dispatcher and localization are shared by the whole process and are reset
 * on both sides of each test.
 */
#include "common/Interface/EmailSubscription/EmailSubscriptionPanel.h"

#include <gtest/gtest.h>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/EmailSubscription/EmailSubscriptionView.h"
#include "common/Localization/Localization.h"
#include "common/Utils/Dispatcher.h"
#include "tests/common/Interface/InterfaceFixture.h"

namespace {

using Morvane::EmailSubscription::EmailSubscriptionPanel;
using Morvane::EmailSubscription::EmailSubscriptionView;
using Morvane::Interface::EditText;

class EmailSubscriptionPanelTest : public TestSupport::InterfaceTest {
protected:
    EmailSubscriptionPanelTest() {
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Morvane::Localization::ResetForTests();
        // With tags on, a text shows its key and not a translation, so the expectations do not
        // depend on any language. This is set before the view is created, so that its first texts
        // are keys too.
        Morvane::Localization::UseTags(true);
        root = Root();
        panel = Make<EmailSubscriptionPanel>("Panel", root->sceneObject());
        panel->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        view = EmailSubscriptionView::Create(panel->sceneObject());
        view->ForcedScaleRecursive(1);
        panel->_view = view;
        Frames(2);
    }
    ~EmailSubscriptionPanelTest() override {
        Morvane::Localization::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player->Step(1.0 / 60.0);
    }
    std::vector<EditText*> Fields() const {
        return {view->_emailEditText, view->_firstNameEditText, view->_lastNameEditText};
    }
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    EmailSubscriptionPanel* panel = nullptr;
    EmailSubscriptionView* view = nullptr;
};

TEST_F(EmailSubscriptionPanelTest, TheFieldsShowOnlyWhileThePanelIsOpenAndLeaveEmpty) {
    panel->Init(nullptr);
    // The fields are filled first so that finding them empty after closing proves that they were
    // cleared.
    for (EditText* field : Fields()) field->SetText("typed");
    panel->DidOpen();
    for (EditText* field : Fields()) {
        EXPECT_TRUE(field->editActive);
    }
    panel->WillClose();
    // Closing is given a third of a second of frames before the fields are checked.
    Frames(20);
    for (EditText* field : Fields()) {
        EXPECT_FALSE(field->editActive);
        EXPECT_EQ(field->GetText(), "");
    }
    EXPECT_EQ(view->_description->Text(), "COMMON_EMAIL_SUBSCRIPTION_DESCRIPTION");
    EXPECT_EQ(view->_emailEditText->placeHolder->Text(), "COMMON_EMAIL_SUBSCRIPTION_EMAIL_PLACEHOLDER");
}

TEST_F(EmailSubscriptionPanelTest, WithoutServiceStatesASignUpEndsInRetryWithTheDefaultError) {
    panel->Init(nullptr);
    std::vector<bool> completions;
    view->SubscriptionComplition = [&](bool ok) { completions.push_back(ok); };
    view->_emailEditText->SetText("ada@example.org");
    // These frames let the change of text reach the view, which enables the confirm button for a
    // valid address. Were the button disabled, the press below would prove nothing, hence the
    // assertion.
    Frames(2);
    ASSERT_TRUE(view->IsConfirmEnabled());
    view->_confirmButton->OnButtonClick.Raise(view->_confirmButton);
    // The waiting text is there right after the press, before any frame. The answer only comes
    // with the frames further down, which leaves room to reopen the panel in between.
    EXPECT_EQ(view->_description->Text(), "COMMON_EMAIL_SUBSCRIPTION_WAIT");
    // Reopened while waiting: the rows stay hidden.
    panel->DidOpen();
    EXPECT_FALSE(view->_emailEditText->editActive);
    Frames(3);
    // Exactly one completion, a failed one, is expected for the one press. The button stays
    // enabled so that the user can try again.
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_EQ(view->State(), EmailSubscriptionView::SubscriptionState::Retry);
    EXPECT_EQ(view->_description->Text(), "COMMON_EMAIL_SUBSCRIPTION_DEFAULT_ERROR_MESSAGE");
    EXPECT_EQ(view->_confirmButtonText->Text(), "COMMON_EMAIL_SUBSCRIPTION_BUTTON_RETRY");
    EXPECT_TRUE(view->IsConfirmEnabled());
}

TEST_F(EmailSubscriptionPanelTest, LandscapeMovesTheHeaderUpAndWidensADescriptionThatDoesNotFit) {
    using Morvane::Interface::Control;
    // A description 150 points high cannot fit on a screen 200 points high once the header's
    // offset, the buttons and the borders are taken off, which forces the wide form.
    view->_description->DesignSize.y = 150;
    Engine::Screen::SetSize(400, 200);
    panel->Init(nullptr);
    // Init() picks the arrangement from the screen's shape, and the layout pass then brings the
    // sizes up to date before they are read.
    root->Layout(nullptr);
    EXPECT_EQ(view->_head->Anchor[1], Control::MAX_SIDE);
    EXPECT_EQ(view->_head->BorderMax.y, view->_headOffsetInLandscape);
    // Works out the free height independently of FreeSpace(): the view's height less the header's
    // offset, the border above the description, the buttons and the border below them. The header
    // counts by its offset alone.
    const float free = view->get_size(true).y - view->_headOffsetInLandscape - view->_description->BorderMax.y -
                       view->_buttons->DesignSize.y - view->_buttons->BorderMin.y;
    EXPECT_FLOAT_EQ(view->FreeSpace(), free);
    // Guards the case itself: if the description did fit, the anchors checked next would say
    // nothing about widening.
    ASSERT_LT(free, 150);
    EXPECT_EQ(view->_description->Anchor[0], Control::BOTH_SIDE);
    EXPECT_EQ(view->_description->BorderMin.x, view->_descriptionBorderForBothSide);

    // Portrait: centred header and description.
    Engine::Screen::SetSize(200, 400);
    // The same panel is set up a second time, so each anchor and border that landscape changed has
    // to be put back.
    panel->Init(nullptr);
    root->Layout(nullptr);
    EXPECT_EQ(view->_head->Anchor[1], Control::CENTER);
    EXPECT_EQ(view->_head->BorderMax.y, view->_headOffsetInPortrait);
    EXPECT_EQ(view->_description->Anchor[0], Control::CENTER);
    EXPECT_EQ(view->_description->BorderMax.x, view->_descriptionBorderForCenter);
}

} // namespace
