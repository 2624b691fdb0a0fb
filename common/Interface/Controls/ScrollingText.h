#pragma once
#include <string>

#include "common/Interface/Controls/SpriteText.h"

namespace Morvane::Interface {

// A one-line label that, when its text is wider than itself, shows the text
// twice with a gap and scrolls it through a fading window, waiting between
// passes; a text that fits stands still with the template's alignment. Sizes
// in pixels, times in seconds.
class ScrollingText : public SpriteText {
public:
    float _leftFadeBorder = 0, _rightFadeBorder = 0;
    int _spaces = 5;
    float _scrollSpeed = 30;
    float _waitTime = 2;
    float _shift = 0;
    float _scrollableWidth = 0;
    float _textWidth = 0;
    std::string _realText;
    float _waitTimeLeft = 0;
    float _prevTotalWidth = 0;
    HorizontalAlignment _realAlignment = HorizontalAlignment::Left;

    void Awake() override;
    void Update() override;
    void Text(const std::string& value) override;
    using SpriteText::Text;

    float Shift() const { return _shift; }
    void Shift(float value);
    void NeedFade(bool value);
    float TotalWidth() const { return size.x; }
    float ScrollingWidth() const { return TotalWidth() - _leftFadeBorder - _rightFadeBorder; }
    float MinShift() const { return 0; }
    float MaxShift() const { return _scrollableWidth; }
    bool NeedScrolling() const { return _textWidth > TotalWidth(); }
    bool IsScrolling() const { return Text() != _realText; }
};

} // namespace Morvane::Interface
