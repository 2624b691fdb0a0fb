/*
 * Tests a dialog slot that shows one button at a time, identified by a tag. Showing the same tag
 * again updates the button in place, while another tag destroys it and builds a new one. The
 * fixture supplies the button template, and the tests run 30 frames wherever a fade has to end
 * before they look at the outcome.
 */
#include "tests/common/Interface/InterfaceFixture.h"

#include "app/Interface/Navigation/Dialog.h"
#include "common/Interface/Controls/AnimatedDynamicButton.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"

namespace {

using Morvane::Interface::AnimatedDynamicButton;
using Morvane::Interface::BaseDynamicButton;
using Morvane::Noctilo::Dialog;

void BuildBackButton(Engine::SceneObject& root) {
    Engine::SceneObject::Create("normal", &root)->AddComponent<Morvane::Interface::Sprite>();
    auto* caption = Engine::SceneObject::Create("Caption", &root)->AddComponent<Morvane::Interface::SpriteText>();
    caption->forcedScale = 1;
    // Fixed character widths keep the button's size independent of any font.
    caption->SetMeasurer(std::make_unique<Morvane::Interface::FixedAdvanceMeasurer>());
    auto* b = root.AddComponent<AnimatedDynamicButton>();
    b->forcedScale = 1;
    b->DesignSize = {80, 30};
    b->_caption = caption;
}

class DialogTest : public TestSupport::InterfaceTest {
protected:
    DialogTest() {
        Engine::Screen::SetSize(400, 400);
        Engine::Template::RegisterBuilder("Tests/Dialog/PanelBack", [](Engine::SceneObject& r) { BuildBackButton(r); });
        auto* root = Root();
        dialog = Make<Dialog>("Dialog", root->sceneObject());
        // Set before any button is shown, so that a test can see the slot's layer passed on to the
        // button.
        dialog->sceneObject()->SetLayer(5);
        dialog->_panelBackTemplate = Engine::Template::Load("Tests/Dialog/PanelBack");
        Frame();
    }
    ~DialogTest() override { Engine::Template::ClearCache(); }
    // Inactive objects are counted too, so a leftover button that is merely hidden would still
    // show up.
    size_t Buttons() { return dialog->sceneObject()->GetComponentsInChildren<BaseDynamicButton>(true).size(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    Dialog* dialog = nullptr;
};

TEST_F(DialogTest, TheSameTagTwiceKeepsOneButtonWithTheNewCaptionAndAction) {
    int first = 0, second = 0;
    dialog->ShowDialog(Dialog::Type::PanelBack, Dialog::PanelBackTag, "Back to Mars", [&] { ++first; });
    BaseDynamicButton* shown = dialog->ActiveDialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->sceneObject()->layer(), 5) << "on the slot's layer";
    EXPECT_TRUE(dialog->IsVisible()) << "visible from the moment the fade-in starts";
    dialog->ShowDialog(Dialog::Type::PanelBack, Dialog::PanelBackTag, "Back to Venus", [&] { ++second; });
    // The same pointer proves that the button was reused, not replaced by an equal one.
    EXPECT_EQ(dialog->ActiveDialog(), shown);
    EXPECT_EQ(Buttons(), 1u);
    EXPECT_EQ(shown->CaptionText(), "Back to Venus");
    Frames(30);
    // Raised directly instead of through a touch, so this checks which action is bound and not
    // whether the button accepts taps.
    shown->OnButtonClick.Raise(shown);
    EXPECT_EQ(first, 0) << "the old action is gone";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(dialog->DesignSize, shown->DesignSize) << "the slot takes the button's size";
}

TEST_F(DialogTest, AnotherTagReplacesTheButtonAndAFadingButtonIgnoresTaps) {
    dialog->ShowDialog(Dialog::Type::PanelBack, Dialog::PanelBackTag, "Back", nullptr);
    // A Ref tests false once its object is destroyed, which a raw pointer could not tell.
    Engine::Ref<BaseDynamicButton> old(dialog->ActiveDialog());
    dialog->ShowDialog(Dialog::Type::PanelBack, "other", "Other", nullptr);
    Frame();
    EXPECT_FALSE(old) << "the old button is destroyed first";
    EXPECT_EQ(dialog->ActiveDialogTag(), "other");
    Frames(30);
    EXPECT_TRUE(dialog->ActiveDialog()->MouseControl());
    // Hiding keeps the button and its place in the slot. The visible flag drops at once, and tap
    // handling is checked after the fade.
    dialog->IsVisible(false);
    EXPECT_FALSE(dialog->IsVisible()) << "false while fading out";
    Frames(30);
    EXPECT_FALSE(dialog->ActiveDialog()->MouseControl()) << "a faded button takes no taps";
    // Unlike hiding, this removes the button, clears the tag and switches the slot's own object
    // off, as checked one frame later.
    dialog->DestroyDialog();
    Frame();
    EXPECT_EQ(Buttons(), 0u);
    EXPECT_TRUE(dialog->ActiveDialogTag().empty());
    EXPECT_FALSE(dialog->sceneObject()->activeSelf());
}

} // namespace
