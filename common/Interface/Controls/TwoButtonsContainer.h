#pragma once
#include <array>
#include <functional>
#include <string>

#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {

class Button;
class SpriteText;

// A row of one or two captioned buttons that fits a width: both buttons take
// the wider caption's width (halved room each, capped on tablets and in
// landscape) and one character size.
class TwoButtonsContainer : public Control {
public:
    struct Entry {
        Button* button = nullptr;
        SpriteText* text = nullptr;
        bool enabled = false;
    };

    Button* _firstButton = nullptr;
    SpriteText* _firstText = nullptr;
    Button* _secondButton = nullptr;
    SpriteText* _secondText = nullptr;
    float _buttonWidthMax = 0;
    float _spaceBetweenButtons = 0;
    std::array<Entry, 2> Buttons;

    void Awake() override;
    bool IsAnyActive() const;
    void SetActiveButtons(bool first, bool second);
    void InitButton(int index, bool enabled, const std::string& text, std::function<void()> onButtonClick);
    void LayoutControl(float maxWidth);

private:
    void FirstInit();
    bool _init = false;
    std::array<int, 2> clickHandlers_{0, 0};
};

} // namespace Morvane::Interface
