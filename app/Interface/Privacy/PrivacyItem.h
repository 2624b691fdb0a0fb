#pragma once
#include <string>

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class SpriteText;
}

namespace Morvane::Noctilo {

// One paragraph of the privacy texts: its label and the line under it, which
// may be absent. Main thread only.
class PrivacyItem : public Interface::Control {
public:
    static void RegisterComponentType();

    Engine::Ref<Interface::SpriteText> text;
    Engine::Ref<Interface::Control> separator;

    // The label's text; empty without a label.
    std::string Text() const;
    void Text(const std::string& value);
    // Shown: the line exists, is active and enabled.
    bool HasSeparator() const;
    // Shows or hides the line when there is one.
    void HasSeparator(bool value);
};

} // namespace Morvane::Noctilo
