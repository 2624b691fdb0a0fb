#pragma once
#include "common/Interface/Controls/Button.h"

namespace Morvane::Interface {

class SpriteBase;

// The invisible touch area over one line of a link in a label.
class HrefButton : public Button {
public:
    int hrefIndex = 0;
    SpriteBase* s = nullptr; // shown only by the line view

    // Gives `s` a random opaque colour and shows it.
    void SetRandomColor();
};

} // namespace Morvane::Interface
