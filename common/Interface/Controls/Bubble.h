#pragma once
#include <string>

#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {

class SpriteText;

// A control that hands its text to its child label "Text".
class Bubble : public Control {
public:
    SpriteText* _text = nullptr;

    void Awake() override;
    std::string Text() const;
    void Text(const std::string& value);
};

} // namespace Morvane::Interface
