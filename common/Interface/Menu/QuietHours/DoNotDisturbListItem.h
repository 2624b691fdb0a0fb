#pragma once
#include <optional>

#include "common/FloatRange.h"
#include "common/Interface/Controls/ListItem.h"

namespace Morvane::Interface {
class RangeSlider;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Interface::Menu {

// The quiet-hours cell: a two-thumb slider over 22:00..10:00 with the range
// ends written at the track's ends and the chosen hours under the thumbs.
// Lays itself out only when the slider's parent or progress changed, since
// the menu lays its rows out every frame. Main thread only.
class DoNotDisturbListItem : public ListItem {
public:
    static constexpr float LowHighGap = 8;

    RangeSlider* _slider = nullptr;
    SpriteText* _min = nullptr;
    SpriteText* _max = nullptr;
    SpriteText* _low = nullptr;
    SpriteText* _high = nullptr;

    Interface::Control* SliderParent();
    void UpdateLowHighText();
    void UpdateLayout();
    void OnEnableImplMorvane() override;
    void OnLayout() override;

private:
    std::optional<Engine::Vector2> lastSliderParentSize_;
    std::optional<FloatRange> lastSliderProgress_;
    Interface::Control* sliderParent_ = nullptr;
};

} // namespace Morvane::Interface::Menu
