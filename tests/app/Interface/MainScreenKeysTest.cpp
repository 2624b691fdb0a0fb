/*
 * Checks how key presses turn into main screen commands, using hand-built keyboard states instead
 * of a real device. Each state goes to MainScreenKeys::Read together with a flag for text field
 * focus, and the returned list of commands is compared or tested for being empty. The help text is
 * checked on its own, by searching it for key names.
 */
#include "app/Interface/MainScreenKeys.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Command = Morvane::Noctilo::MainScreenKeys::Command;
using Key = Engine::InputDevices::Key;
using Morvane::Noctilo::MainScreenKeys;

// The key going down is put in both sets, because a key pressed this frame is also held; the
// modifiers are only held.
Engine::InputDevices::Keyboard Keys(std::initializer_list<Key> held, Key down) {
    Engine::InputDevices::Keyboard k;
    for (Key h : held) k.held.insert(h);
    k.held.insert(down);
    k.pressedThisFrame.insert(down);
    return k;
}

TEST(MainScreenKeys, EachKeyGivesItsCommandAndModifiersKeepLettersFree) {
    struct Case {
        const char* what;
        std::vector<Key> held;
        Key down;
        std::vector<Command> expected;
    };
    // Modifiers can change a key's meaning as well as block it: S alone is Sensor, Shift+S is
    // nothing and Ctrl+Shift+S is Share. Left and right Shift both occur in the table.
    const std::vector<Case> cases = {
        {"Ctrl+F", {Key::Ctrl}, Key::F, {Command::Search}},
        {"/", {}, Key::Slash, {Command::Search}},
        {"F alone", {}, Key::F, {}},
        {"F10", {}, Key::F10, {Command::Menu}},
        {"Return", {}, Key::Return, {Command::Info}},
        {"N", {}, Key::N, {Command::Now}},
        {"Ctrl+N", {Key::Ctrl}, Key::N, {}},
        {"T", {}, Key::T, {Command::TimePicker}},
        {"Alt+T", {Key::Alt}, Key::T, {}},
        {"Shift+T", {Key::LeftShift}, Key::T, {Command::TimePanel}},
        {"Shift+L", {Key::RightShift}, Key::L, {Command::PlacePanel}},
        {"L", {}, Key::L, {}},
        {"[", {}, Key::LeftBracket, {Command::StepBack}},
        {"]", {}, Key::RightBracket, {Command::StepForward}},
        {"S", {}, Key::S, {Command::Sensor}},
        {"Shift+S", {Key::LeftShift}, Key::S, {}},
        {"C", {}, Key::C, {Command::CameraPicture}},
        {"Ctrl+C", {Key::Ctrl}, Key::C, {}},
        {"P", {}, Key::P, {Command::Astrophoto}},
        {"Ctrl+Shift+S", {Key::Ctrl, Key::RightShift}, Key::S, {Command::Share}},
        {"F11", {}, Key::F11, {Command::FullScreen}},
        {"Ctrl+Q", {Key::Ctrl}, Key::Q, {Command::Quit}},
        {"Q", {}, Key::Q, {}},
        {"Escape is the back key's", {}, Key::Escape, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::InputDevices::Keyboard k;
        for (Key h : c.held) k.held.insert(h);
        k.held.insert(c.down);
        k.pressedThisFrame.insert(c.down);
        // Comparing the whole list also catches a second command given for the same press.
        EXPECT_EQ(MainScreenKeys::Read(k, false), c.expected);
    }
}

TEST(MainScreenKeys, NothingActsWhileATextFieldHasFocus) {
    // Each of these keys acts without a modifier, and the second check confirms it, so the empty
    // result in the first comes from the focus flag alone.
    for (Key k : {Key::Slash, Key::N, Key::T, Key::S, Key::F11, Key::Return}) {
        EXPECT_TRUE(MainScreenKeys::Read(Keys({}, k), true).empty());
        EXPECT_FALSE(MainScreenKeys::Read(Keys({}, k), false).empty());
    }
}

TEST(MainScreenKeys, HelpNamesEveryKey) {
    const std::string help = MainScreenKeys::HelpText();
    // The blank after a single letter keeps a capital that merely starts a longer word from
    // counting as a match.
    for (const char* key : {"Escape", "Ctrl+F", "F10", "Return", "N ", "T ", "[ and ]", "S ", "C ", "P ",
                            "Ctrl+Shift+S", "F11", "Ctrl+Q"})
        EXPECT_NE(help.find(key), std::string::npos) << key;
}

} // namespace
