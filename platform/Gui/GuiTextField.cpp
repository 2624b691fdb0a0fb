/*
 * Edits and draws a single line of text held as UTF-16, with UTF-8 at its borders to callers,
 * clipboard and keyboard. Caret and anchor are indexes in code units, and the selection lies
 * between them. ApplyInput turns one frame's keys into edits, which go through Replace, and into
 * caret moves, which use Step to keep surrogate pairs whole. Draw changes nothing in the field: it
 * lays the text out again on each call and paints selection, glyphs and caret in that order.
 */
#include "platform/Gui/GuiTextField.h"

#include <algorithm>
#include <cmath>

#include "platform/Input/Clipboard.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Shader.h"
#include "platform/Text/Font.h"
#include "platform/Text/TextLayout.h"
#include "platform/Text/Utf16.h"
#include "platform/Text/Utf8.h"

namespace Engine {

namespace {

// Characters above U+FFFF take two units, a high one then a low one: U+1F600 is D83D DE00.
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Null when the shader is not found; callers then leave out the selection and caret but still draw
// the text.
std::shared_ptr<Material> SolidMaterial() {
    auto shader = Shader::Find("Unlit/Color");
    return shader ? std::make_shared<Material>(shader) : nullptr;
}

// Emits four corners only, so it must run between GL::Begin(GL::QUADS) and GL::End.
void Quad(float x0, float y0, float x1, float y1) {
    GL::Vertex3(x0, y0, 0);
    GL::Vertex3(x0, y1, 0);
    GL::Vertex3(x1, y1, 0);
    GL::Vertex3(x1, y0, 0);
}

} // namespace

void GuiTextField::SetText(const std::string& utf8) {
    text = Utf16::FromUtf8(utf8);
    const int n = static_cast<int>(text.size());
    // Both ends are pulled back into the new text rather than reset: a caret at 8 in a text cut to
    // 5 units moves to 5.
    caret = std::min(caret, n);
    anchor = std::min(anchor, n);
}

std::string GuiTextField::Text() const { return Utf16::ToUtf8(text); }

// The order of the arguments is kept: Select(5, 2) leaves the caret at 2, and later shifted moves
// extend from the anchor at 5.
void GuiTextField::Select(int from, int to) {
    const int n = static_cast<int>(text.size());
    anchor = std::clamp(from, 0, n);
    caret = std::clamp(to, 0, n);
}

// Moves by one character when direction is -1 or 1. With units a, D83D, DE00, b, a step right from
// 1 lands on 2, inside the pair, and goes on to 3; a step left from 3 ends at 1.
int GuiTextField::Step(int position, int direction) const {
    const int n = static_cast<int>(text.size());
    int p = std::clamp(position + direction, 0, n);
    // Keep a surrogate pair whole.
    if (p > 0 && p < n && IsLow(text[static_cast<size_t>(p)]) && IsHigh(text[static_cast<size_t>(p - 1)]))
        p += direction;
    return std::clamp(p, 0, n);
}

// Needs 0 <= from <= to within the text. Replacing 1 to 3 of "abcd" with "xyz" gives "axyzd", with
// the caret at 4 and no selection left.
void GuiTextField::Replace(int from, int to, const std::u16string& with) {
    text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), with);
    caret = anchor = from + static_cast<int>(with.size());
}

// Keys pressed in the same frame take effect in the order written below, not the order they were
// struck. The result says whether the text differs from before, so caret moves, copying and
// composition alone return false.
bool GuiTextField::ApplyInput(const InputDevices::Keyboard& kb) {
    using Key = InputDevices::Key;
    auto pressed = [&](Key k) { return kb.pressedThisFrame.count(k) != 0; };
    const bool shift = kb.held.count(Key::LeftShift) || kb.held.count(Key::RightShift);
    const bool ctrl = kb.held.count(Key::Ctrl) != 0;
    const std::u16string before = text;
    const int n = static_cast<int>(text.size());
    auto move = [&](int to) {
        caret = to;
        // With shift held the anchor stays behind, which is what grows or shrinks the selection.
        if (!shift) anchor = caret;
    };
    if (ctrl && pressed(Key::A)) Select(0, n);
    // Taken after select-all, so Ctrl+A and Ctrl+C in one frame copy everything, and before the
    // cut removes it. An empty selection leaves the clipboard as it was.
    const std::u16string selected =
        text.substr(static_cast<size_t>(SelectionStart()), static_cast<size_t>(SelectionEnd() - SelectionStart()));
    if (ctrl && (pressed(Key::C) || pressed(Key::X)) && !selected.empty()) Clipboard::SetText(Utf16::ToUtf8(selected));
    if (ctrl && pressed(Key::X) && !selected.empty()) Replace(SelectionStart(), SelectionEnd(), u"");
    if (ctrl && pressed(Key::V)) {
        std::u16string pasted = Utf16::FromUtf8(Clipboard::GetText());
        // A single-line field: a pasted line break ends the pasted text's line, not the field's.
        std::replace_if(
            pasted.begin(), pasted.end(), [](char16_t c) { return c == u'\n' || c == u'\r' || c == u'\t'; }, u' ');
        // An empty clipboard must not delete the selection.
        if (!pasted.empty()) Replace(SelectionStart(), SelectionEnd(), pasted);
    }
    // Without shift, an arrow closes a selection at its edge instead of stepping: with 2 to 5
    // selected, left goes to 2 and right to 5.
    if (pressed(Key::LeftArrow))
        move(SelectionStart() != SelectionEnd() && !shift ? SelectionStart() : Step(caret, -1));
    if (pressed(Key::RightArrow)) move(SelectionStart() != SelectionEnd() && !shift ? SelectionEnd() : Step(caret, 1));
    if (pressed(Key::Home)) move(0);
    // The size is read again because a cut or paste above may have made n out of date.
    if (pressed(Key::End)) move(static_cast<int>(text.size()));
    if (pressed(Key::Backspace)) {
        if (SelectionStart() != SelectionEnd()) Replace(SelectionStart(), SelectionEnd(), u"");
        else if (caret > 0) Replace(Step(caret, -1), caret, u"");
    }
    if (pressed(Key::Delete)) {
        if (SelectionStart() != SelectionEnd()) Replace(SelectionStart(), SelectionEnd(), u"");
        else if (caret < static_cast<int>(text.size())) Replace(caret, Step(caret, 1), u"");
    }
    if (!kb.text.empty()) {
        std::u16string typed = Utf16::FromUtf8(kb.text);
        // A single-line field: line breaks and tabs typed as text are not kept.
        std::erase_if(typed, [](char16_t c) { return c == u'\n' || c == u'\r' || c == u'\t'; });
        Replace(SelectionStart(), SelectionEnd(), typed);
    }
    // Unfinished input-method text is replaced on every call and stays out of text until it
    // arrives as typed text.
    composition = Utf16::FromUtf8(kb.composition);
    return text != before;
}

// Measures by laying out the text before position and taking its width. Font and size must match
// those in Draw, or caret and selection drift from the glyphs.
float GuiTextField::CaretX(const Style& style, int position) const {
    if (!style.font || position <= 0) return 0;
    std::u16string head = text.substr(0, static_cast<size_t>(std::min<int>(position, static_cast<int>(text.size()))));
    TextLayout::Settings s;
    s.font = style.font.get();
    s.fontSize = style.fontSize;
    return TextLayout::Build(Utf8::Decode(Utf16::ToUtf8(head)), s).width();
}

void GuiTextField::Draw(const Rect& rect, const Style& style, bool focused, float time) const {
    if (!style.font) return;
    std::u16string shown = text;
    // The composition goes into a copy at the caret, so it is visible without being part of the
    // field's text.
    shown.insert(static_cast<size_t>(std::min<int>(caret, static_cast<int>(text.size()))), composition);
    TextLayout::Settings s;
    s.font = style.font.get();
    s.fontSize = style.fontSize;
    TextLayout layout = TextLayout::Build(Utf8::Decode(Utf16::ToUtf8(shown)), s);
    // Centres the line in the area above the bottom padding. With y 0, height 40 and padding 4 the
    // centre is 22; an ascent of 16 and a descent of -4 put the baseline at 16, so the line spans
    // 12 to 32.
    const float baseline = rect.y + style.paddingBottom + (rect.height - style.paddingBottom) / 2 -
                           (layout.ascent + style.font->Descent(layout.fontSize)) / 2;
    GL::PushMatrix();
    GL::LoadPixelMatrix();
    if (auto solid = SolidMaterial()) {
        // Painted before the glyphs so that the text stays visible on top of it.
        if (focused && SelectionStart() != SelectionEnd()) {
            solid->SetColor(style.selectionColor);
            solid->SetPass(0);
            GL::Begin(GL::QUADS);
            Quad(rect.x + CaretX(style, SelectionStart()), rect.y + 2, rect.x + CaretX(style, SelectionEnd()),
                 rect.yMax() - 2);
            GL::End();
        }
    }
    if (auto material = style.font->material()) {
        material->SetColor(style.textColor);
        material->SetPass(0);
        GL::Begin(GL::QUADS);
        GL::Color(style.textColor);
        for (const auto& g : layout.glyphs) {
            const auto& ci = g.info;
            // Glyphs without area, such as blanks, have nothing to draw; their advance is already
            // in the x of those that follow.
            if (g.quad || ci.glyphWidth() <= 0 || ci.glyphHeight() <= 0) continue;
            const float x0 = rect.x + g.x + static_cast<float>(ci.minX),
                        x1 = rect.x + g.x + static_cast<float>(ci.maxX);
            const float y0 = baseline + static_cast<float>(ci.minY), y1 = baseline + static_cast<float>(ci.maxY);
            // A glyph that would cross the edge is left out whole, and the loop ends there, so
            // nothing after it is drawn either.
            if (x1 > rect.xMax()) break; // clipped at the field's right edge
            // Each texture corner must precede its own vertex, as GL applies the current
            // coordinate to the next vertex.
            GL::TexCoord2(ci.uvBottomLeft.x, ci.uvBottomLeft.y);
            GL::Vertex3(x0, y0, 0);
            GL::TexCoord2(ci.uvTopLeft.x, ci.uvTopLeft.y);
            GL::Vertex3(x0, y1, 0);
            GL::TexCoord2(ci.uvTopRight.x, ci.uvTopRight.y);
            GL::Vertex3(x1, y1, 0);
            GL::TexCoord2(ci.uvBottomRight.x, ci.uvBottomRight.y);
            GL::Vertex3(x1, y0, 0);
        }
        GL::End();
    }
    // The caret blinks twice a second while focused.
    if (auto solid = SolidMaterial(); solid && focused && std::fmod(time, 1.0f) < 0.5f) {
        // Reached during the first half of each second: a time of 3.2 shows the caret, 3.7 hides
        // it.
        const float x = rect.x + CaretX(style, caret);
        solid->SetColor(style.cursorColor);
        solid->SetPass(0);
        GL::Begin(GL::QUADS);
        // Rounding down to whole pixels keeps the bar two pixels wide and sharp: x = 57.6 covers
        // 57 to 59.
        Quad(std::floor(x), rect.y + 3, std::floor(x) + 2, rect.yMax() - 3);
        GL::End();
    }
    GL::PopMatrix();
}

} // namespace Engine
