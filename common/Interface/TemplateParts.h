#pragma once
#include <array>
#include <string>

#include "platform/Scene/SceneObject.h"

namespace Morvane::Interface {

class Button;
class Sprite;
class SpriteText;

// The small pieces the screens' code-built templates are made of: a child
// control, a flat patch in a style colour, a one-line text, a flat button and
// a bar button with one glyph; and what every such screen does after
// building: the style table over a tree, the click sound. Main thread.
namespace TemplateParts {

template <class T>
T* Child(Engine::SceneObject* parent, const char* name, std::array<int, 2> anchor) {
    auto* c = Engine::SceneObject::Create(name, parent)->AddComponent<T>();
    c->Anchor = anchor;
    return c;
}

// Makes a sprite a flat patch of the interface atlas' white strip in a style colour.
void Flatten(Sprite* sprite, const std::string& colorTag);
// A child sprite of type T made a flat patch, anchored as asked.
template <class T>
T* Patch(Engine::SceneObject* parent, const char* name, const std::string& colorTag, std::array<int, 2> anchor) {
    auto* s = Child<T>(parent, name, anchor);
    Flatten(s, colorTag);
    return s;
}
// A flat patch filling its parent.
Sprite* Fill(Engine::SceneObject* parent, const char* name, const std::string& colorTag);
// An empty line of the default font at size, a quarter taller than the size, in the text colour.
SpriteText* Label(Engine::SceneObject* parent, const char* name, float size, const std::string& sizeTag,
                  std::array<int, 2> anchor);
// A button whose two looks are flat patches; it finds its looks when the caller activates it.
Button* FlatButton(Engine::SceneObject* parent, const char* name, const std::string& normal, const std::string& pressed,
                   std::array<int, 2> anchor);
// A bar button at one side, width wide, with a centred glyph; active.
Button* GlyphButton(Engine::SceneObject* parent, const char* name, const char* glyph, int side, float width,
                    float glyphSize = 20, const std::string& sizeTag = "Title",
                    const std::string& pressed = "PanelTint");

void ApplyStyles(Engine::SceneObject* node);
void PlayClick();

} // namespace TemplateParts

} // namespace Morvane::Interface
