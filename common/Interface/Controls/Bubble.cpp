/*
 * Finds the child label once in Awake and passes text straight through; without a label, reading
 * gives an empty string and writing does nothing.
 */
#include "common/Interface/Controls/Bubble.h"

#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/SpriteText.h"

namespace Morvane::Interface {

void Bubble::Awake() {
    Control::Awake();
    _text = ControlExtensions::GetChild<SpriteText>(this, "Text");
}

std::string Bubble::Text() const { return _text ? _text->Text() : std::string(); }

void Bubble::Text(const std::string& value) {
    if (_text) _text->Text(value);
}

} // namespace Morvane::Interface
