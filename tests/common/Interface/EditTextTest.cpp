/*
 * Tests the EditText control with a simulated keyboard. Typed text is put into the shared
 * InputDevices keyboard, OnGUI() takes it into the field, and the change events arrive over the
 * following frames, where the fixture collects them in one list for user changes and one for
 * changes in general. SetText() brings text in from code instead. Keyboard and dispatcher belong
 * to the whole process, so the fixture resets them before and after each test.
 */
#include "InterfaceFixture.h"

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Input/InputDevices.h"
#include "platform/Rendering/GuiPass.h"
#include "platform/Time/MainThread.h"

namespace {

using Engine::InputDevices;
using Morvane::Interface::EditText;
using Morvane::Interface::MouseManager;
using Key = InputDevices::Key;

class EditTextTest : public TestSupport::InterfaceTest {
protected:
    EditTextTest() {
        Engine::Screen::SetSize(1080, 1920);
        InputDevices::Current().Reset();
        // The keyboard is optional and has to be put back after the reset, because Type()
        // dereferences it without asking.
        InputDevices::Current().keyboard.emplace();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
    }
    ~EditTextTest() override {
        InputDevices::Current().Reset();
        Morvane::Dispatcher::ResetForTests();
    }
    // The field finds its clear button and placeholder among its children, so both exist before
    // the node is activated; nothing here assigns them. The events are subscribed before
    // activation too, so that nothing raised at the start is missed. A limit of -1 means no limit.
    EditText* MakeField(int limit = -1) {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Search", root->sceneObject());
        node->SetActive(false);
        auto* clear = Make<Morvane::Interface::Button>("ClearButton", node);
        (void)clear;
        auto* hint = Make<Morvane::Interface::SpriteText>("PlaceHolder", node);
        hint->SetMeasurer(std::make_unique<Morvane::Interface::FixedAdvanceMeasurer>());
        auto* f = node->AddComponent<EditText>();
        f->forcedScale = 1;
        f->DesignSize = {300, 60};
        f->maxCharacters = limit;
        f->OnTextChangedByUser.Subscribe([this](EditText*, std::string t) {
            byUser.push_back(t);
            // Once one event has come in on another thread the flag stays false, so a single check
            // at the end of a test covers every event before it.
            onMain = onMain && Engine::MainThread::IsCurrent();
        });
        f->OnTextChanged.Subscribe([this](EditText*, std::string t) { changed.push_back(t); });
        node->SetActive(true);
        Frame();
        return f;
    }
    // One frame in which the keyboard typed `text` and pressed `keys` while the field had focus.
    void Type(EditText* f, const std::string& text, std::initializer_list<Key> keys = {}) {
        auto& kb = *InputDevices::Current().keyboard;
        kb.text = text;
        kb.pressedThisFrame = keys;
        f->OnGUI();
        // The typing is cleared right after OnGUI() has taken it, so the two frames below, which
        // deliver the events, cannot read the same text or keys a second time.
        kb.text.clear();
        kb.pressedThisFrame.clear();
        Frame();
        Frame();
    }
    std::vector<std::string> byUser, changed;
    bool onMain = true;
};

TEST_F(EditTextTest, TheLimitCountsUtf16Units) {
    auto* f = MakeField(5);
    // With a limit of 5, two emoji make 4 units and pass, while three make 6 and are refused
    // although they are only three characters.
    struct Case {
        const char* text;
        bool accepted;
    };
    // Five Cyrillic letters are ten bytes; an emoji is two units.
    for (const Case& c : {Case{"абвгд", true}, Case{"абвгде", false}, Case{"日本語です", true}, Case{"😀😀", true},
                          Case{"😀😀😀", false}, Case{"hello!", false}}) {
        // Each case starts from an empty field, so a refused text shows as a field that is still
        // empty: it is turned away whole and not cut down to the limit.
        f->SetText("");
        for (int i = 0; i < 3; ++i) Frame(); // the next frame reports the emptied text once more
        changed.clear();
        f->SetText(c.text);
        Frame();
        EXPECT_EQ(f->GetText() == c.text, c.accepted) << c.text;
        EXPECT_EQ(changed.empty(), !c.accepted) << "a refused text raises nothing: " << c.text;
    }
    auto* unlimited = MakeField(-1);
    unlimited->SetText(std::string(500, 'x'));
    EXPECT_EQ(unlimited->GetText().size(), 500u);
}

TEST_F(EditTextTest, ASixthTypedCharacterIsUndone) {
    auto* f = MakeField(5);
    MouseManager::SetFocus(f);
    Type(f, "Прив");
    // Four letters and two more would be six, so the whole input of that frame is undone, not just
    // the letter too many. The "!" then fits as the fifth, and the refused input leaves no entry
    // among the user's changes.
    Type(f, "ет");
    EXPECT_EQ(f->GetText(), "Прив");
    Type(f, "!");
    EXPECT_EQ(f->GetText(), "Прив!");
    EXPECT_EQ(byUser, (std::vector<std::string>{"Прив", "Прив!"}));
}

TEST_F(EditTextTest, TheClearButtonAndThePlaceholderFollowTheText) {
    auto* f = MakeField();
    ASSERT_NE(f->clearButton, nullptr);
    ASSERT_NE(f->placeHolder, nullptr);
    EXPECT_EQ(f->clearButton->alpha, 0);
    EXPECT_TRUE(f->placeHolder->sceneObject()->activeSelf());
    f->SetText("Vega");
    Frame();
    EXPECT_EQ(f->clearButton->alpha, 1);
    EXPECT_FALSE(f->placeHolder->sceneObject()->activeSelf());
    // Raising the event stands in for a press. The emptied text, the hidden button and the
    // returned placeholder are read after one more frame.
    f->clearButton->OnButtonClick.Raise(f->clearButton);
    Frame();
    EXPECT_EQ(f->GetText(), "");
    EXPECT_EQ(f->clearButton->alpha, 0);
    EXPECT_TRUE(f->placeHolder->sceneObject()->activeSelf());
}

TEST_F(EditTextTest, BackspaceOverASelectionRemovesItAndLeavesTheCaretAtItsStart) {
    auto* f = MakeField();
    MouseManager::SetFocus(f);
    Type(f, "Sirius");
    // Units 2 and 3 of "Sirius" are "ri"; without them "Si" and "us" join to "Sius", with the
    // caret at the join.
    f->Field().Select(2, 4);
    Type(f, "", {Key::Backspace});
    EXPECT_EQ(f->GetText(), "Sius");
    EXPECT_EQ(f->Field().caret, 2);
    // An empty selection at 0 is a plain caret before the first letter, where Backspace has
    // nothing to remove.
    f->Field().Select(0, 0);
    Type(f, "", {Key::Backspace});
    EXPECT_EQ(f->GetText(), "Sius") << "nothing before the caret";
}

TEST_F(EditTextTest, ReturnKeepsTheFocusWhenTheHandlerSaysSo) {
    auto* f = MakeField();
    // The handler's answer decides: false keeps the focus, true gives it up. The closing round
    // comes last, so after the loop the wish for text input must be gone as well.
    for (bool close : {false, true}) {
        int asked = 0;
        f->OnReturn = [&](EditText*) {
            ++asked;
            return close;
        };
        MouseManager::SetFocus(f);
        EXPECT_TRUE(f->GetFocus());
        EXPECT_TRUE(InputDevices::Current().textInputWanted);
        Type(f, "", {Key::Return});
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(f->GetFocus(), !close) << close;
        EXPECT_EQ(MouseManager::FocusControl() == f, !close);
    }
    EXPECT_FALSE(InputDevices::Current().textInputWanted);
}

TEST_F(EditTextTest, AFieldCentredOnTheScreenKeepsItsRectangleAndMargins) {
    auto* f = MakeField();
    Frame();
    // On a screen of 1080 by 1920 the field starts at (1080 - 300) / 2 = 390 and (1920 - 60) / 2 =
    // 930. The margins are the distances to the screen's edges, and as the field is centred the
    // opposite ones are equal: 1080 - 390 - 300 = 390.
    EXPECT_EQ(f->editRect, Engine::Rect(390, 930, 300, 60));
    auto m = EditText::Margins(static_cast<int>(f->editRect.x), static_cast<int>(f->editRect.y),
                               static_cast<int>(f->editRect.width), static_cast<int>(f->editRect.height));
    EXPECT_EQ(m, (std::array<int, 4>{390, 930, 390, 930}));
}

TEST_F(EditTextTest, LatinCyrillicAndComposedCjkReachTheUserEventOnTheMainThread) {
    auto* f = MakeField();
    MouseManager::SetFocus(f);
    Type(f, "M31 ");
    Type(f, "Андромеда ");
    auto& kb = *InputDevices::Current().keyboard;
    // Text still being composed must neither enter the field nor raise the user event. It is
    // cleared before the finished word is typed, so the list of changes holds three entries and
    // none for the composition.
    kb.composition = "あんどろめだ";
    f->OnGUI();
    Frame();
    EXPECT_EQ(f->GetText(), "M31 Андромеда ") << "the composition is not text yet";
    kb.composition.clear();
    Type(f, "アンドロメダ");
    EXPECT_EQ(byUser, (std::vector<std::string>{"M31 ", "M31 Андромеда ", "M31 Андромеда アンドロメダ"}));
    EXPECT_TRUE(onMain);
}

TEST_F(EditTextTest, TheFieldDrawsInTheInterfacePass) {
    int before = Engine::GuiPass::Count();
    auto* f = MakeField();
    EXPECT_EQ(Engine::GuiPass::Count(), before + 1);
    // Immediate destruction takes the field out of the pass within the call, so the count can be
    // read without playing a frame. It is compared with the count at the start, not with zero, as
    // other drawers may be registered.
    Engine::Object::DestroyImmediate(f->sceneObject());
    EXPECT_EQ(Engine::GuiPass::Count(), before);
}

} // namespace
