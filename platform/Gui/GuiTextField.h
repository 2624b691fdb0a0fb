#pragma once
#include <memory>
#include <string>

#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Input/InputDevices.h"

namespace Engine {

class Font;
class Material;

// A single-line text field of the immediate-mode pass: the text, a caret and
// a selection, edited by the keyboard device's keys and typed text; the input
// method's text in composition is shown at the caret but not part of the
// text. Positions count UTF-16 units and never split a surrogate pair.
// Drawn with an engine font into the screen. Main thread only.
class GuiTextField {
public:
    struct Style {
        std::shared_ptr<Font> font;
        int fontSize = 16; // pixels
        Color textColor = Color::white();
        Color cursorColor = Color::white();
        Color selectionColor = Color(0.3f, 0.5f, 1, 0.45f);
        float paddingBottom = 2;
    };

    std::u16string text;
    int caret = 0, anchor = 0; // the selection runs between them
    std::u16string composition;

    void SetText(const std::string& utf8);
    std::string Text() const;
    int SelectionStart() const { return caret < anchor ? caret : anchor; }
    int SelectionEnd() const { return caret < anchor ? anchor : caret; }
    void Select(int from, int to);
    // One frame of keyboard input; true when the text changed.
    bool ApplyInput(const InputDevices::Keyboard& keyboard);
    // Pixel offset of a position from the text's left edge.
    float CaretX(const Style& style, int position) const;
    // Draws into the current target with pixel coordinates from the bottom-left.
    void Draw(const Rect& rect, const Style& style, bool focused, float time) const;

private:
    void Replace(int from, int to, const std::u16string& with);
    int Step(int position, int direction) const;
};

} // namespace Engine
