/*
 * Feeds a text field hand-built keyboard states, one ApplyInput call at a time, and checks the
 * text, caret and anchor it leaves. Press builds key strokes and Typed builds entered text.
 * Strings go in and come out as UTF-8 while caret and selection count UTF-16 units, which is why
 * the cases mix ASCII, Cyrillic and a surrogate pair. The clipboard outlives each field, so its
 * test refills it for every case.
 */
#include "platform/Gui/GuiTextField.h"
#include "platform/Input/Clipboard.h"

#include <gtest/gtest.h>

using namespace Engine;
using Key = InputDevices::Key;

namespace {

// A pressed key is also added to `held`, as both are true of a key that has just gone down.
// Modifiers go in `held` alone, so that they count as down without being a new stroke.
InputDevices::Keyboard Press(std::initializer_list<Key> keys, std::initializer_list<Key> held = {}) {
    InputDevices::Keyboard kb;
    kb.pressedThisFrame = keys;
    kb.held = held;
    for (Key k : keys) kb.held.insert(k);
    return kb;
}

InputDevices::Keyboard Typed(const std::string& text) {
    InputDevices::Keyboard kb;
    kb.text = text;
    return kb;
}

TEST(GuiTextField, BackspaceAndDeleteOverCaretAndSelection) {
    struct Case {
        const char* text;
        int from, to;
        Key key;
        const char* after;
        int caret;
    };
    // Selecting 2..4 or 4..2 gives the same result: direction does not matter, and the caret ends
    // at the lower edge.
    for (const Case& c : {Case{"hello", 2, 4, Key::Backspace, "heo", 2}, Case{"hello", 4, 2, Key::Backspace, "heo", 2},
                          Case{"hello", 0, 0, Key::Backspace, "hello", 0},
                          Case{"hello", 5, 5, Key::Backspace, "hell", 4}, Case{"hello", 1, 1, Key::Delete, "hllo", 1},
                          Case{"hello", 5, 5, Key::Delete, "hello", 5}, Case{"при", 3, 3, Key::Backspace, "пр", 2},
                          Case{"a😀b", 3, 3, Key::Backspace, "ab", 1}, Case{"a😀b", 1, 1, Key::Delete, "ab", 1}}) {
        GuiTextField f;
        f.SetText(c.text);
        // Positions are UTF-16 units. In "a😀b" the emoji takes units 1 and 2, so Backspace at 3
        // removes both and leaves the caret at 1.
        f.Select(c.from, c.to);
        f.ApplyInput(Press({c.key}));
        EXPECT_EQ(f.Text(), c.after) << c.text << " " << c.from << ".." << c.to;
        EXPECT_EQ(f.caret, c.caret) << c.text;
        EXPECT_EQ(f.anchor, f.caret);
    }
}

TEST(GuiTextField, TheCaretMovesByUnitsButNeverInsideAPair) {
    GuiTextField f;
    f.SetText("x😀y"); // x, a pair, y: four UTF-16 units
    ASSERT_EQ(f.text.size(), 4u);
    f.Select(1, 1);
    f.ApplyInput(Press({Key::RightArrow}));
    EXPECT_EQ(f.caret, 3);
    f.ApplyInput(Press({Key::LeftArrow}));
    EXPECT_EQ(f.caret, 1);
    // With Shift the caret moves and the anchor stays at 1; Home without Shift then brings both to
    // 0.
    f.ApplyInput(Press({Key::End}, {Key::LeftShift}));
    EXPECT_EQ(f.SelectionStart(), 1);
    EXPECT_EQ(f.SelectionEnd(), 4);
    f.ApplyInput(Press({Key::Home}));
    EXPECT_EQ(f.caret, 0);
    EXPECT_EQ(f.anchor, 0);
    f.ApplyInput(Press({Key::A}, {Key::Ctrl}));
    EXPECT_EQ(f.SelectionEnd() - f.SelectionStart(), 4);
}

TEST(GuiTextField, TypedTextReplacesTheSelectionAndCompositionStaysApart) {
    GuiTextField f;
    f.SetText("hello");
    f.Select(1, 4);
    EXPECT_TRUE(f.ApplyInput(Typed("ЁЖ")));
    EXPECT_EQ(f.Text(), "hЁЖo");
    // The selection began at 1 and two units were typed, so the caret is at 3.
    EXPECT_EQ(f.caret, 3);
    InputDevices::Keyboard kb;
    kb.composition = "にほん";
    // Text still being composed is stored in `composition` and leaves the field's text unchanged,
    // hence false.
    EXPECT_FALSE(f.ApplyInput(kb));
    EXPECT_EQ(f.Text(), "hЁЖo");
    EXPECT_EQ(f.composition, u"にほん");
    EXPECT_TRUE(f.ApplyInput(Typed("日本\n")));
    EXPECT_EQ(f.Text(), "hЁЖ日本o") << "a line break is not kept in a single-line field";
    EXPECT_TRUE(f.composition.empty());
}

} // namespace

// Ctrl+C copies the selection, Ctrl+X cuts it, Ctrl+V pastes over the selection as one
// line; with nothing selected copy and cut leave the clipboard alone.
TEST(GuiTextField, CopyCutAndPasteGoThroughTheClipboard) {
    struct Case {
        const char* text;
        int from, to;
        Key key;
        const char* clipboardBefore;
        const char* after;
        const char* clipboardAfter;
    };
    for (const Case& c :
         {Case{"Andromeda", 0, 3, Key::C, "x", "Andromeda", "And"},
          Case{"Andromeda", 3, 9, Key::X, "x", "And", "romeda"},
          Case{"Andromeda", 4, 4, Key::C, "kept", "Andromeda", "kept"},
          Case{"Andromeda", 4, 4, Key::X, "kept", "Andromeda", "kept"}, Case{"M", 1, 1, Key::V, "31", "M31", "31"},
          Case{"Vega", 0, 4, Key::V, "Deneb", "Deneb", "Deneb"},
          Case{"", 0, 0, Key::V, "two\nlines", "two lines", "two\nlines"}, Case{"при", 1, 2, Key::C, "", "при", "р"}}) {
        Clipboard::SetText(c.clipboardBefore);
        GuiTextField f;
        f.SetText(c.text);
        f.Select(c.from, c.to);
        f.ApplyInput(Press({c.key}, {Key::Ctrl}));
        EXPECT_EQ(f.Text(), c.after) << c.text << " " << c.from << ".." << c.to;
        // A pasted line break becomes a space in the field, but the clipboard keeps it.
        EXPECT_EQ(Clipboard::GetText(), c.clipboardAfter) << c.text << " " << c.from << ".." << c.to;
    }
}
