#pragma once
#include <string>

#include "common/Interface/Controls/Colored.h"

namespace Morvane::Interface {

class SpriteBase;
class SpriteText;

// A label ("Text") struck through corner to corner by a line sprite ("Line"):
// the line runs along the diagonal of a box as wide as the text and 1.2
// character sizes high. Both follow the control's colour.
class CrossedText : public Colored {
public:
    SpriteText* _text = nullptr;
    SpriteBase* _line = nullptr;

    void Awake() override;
    void OnLayout() override;

    std::string Text() const;
    void Text(const std::string& value);
    void SetCharacterSize(float size);
};

} // namespace Morvane::Interface
