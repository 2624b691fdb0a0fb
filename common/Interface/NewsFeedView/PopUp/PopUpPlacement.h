#pragma once
#include <vector>

namespace Morvane::Interface::NewsFeed {

// Where the link pop-up of an article goes: its width within the parent, its
// buttons stacked top down, its left edge beside the tapped link and the
// pointer that shows at the link. All values in design pixels.
class PopUpPlacement {
public:
    enum class Pointer { Left, Central, Right };

    struct Settings {
        int buttonsOffset = 0, maxWidth = 0, minWidth = 0, sideOffset = 0, pointerLimit = 0;
        float containerBorderMinY = 0, containerBorderMaxY = 0;
    };
    struct Stack {
        std::vector<float> buttonTops; // y of each enabled button's BorderMax, in list order
        float height = 0;              // the pop-up's design height
    };
    struct Place {
        float left = 0;            // x of the pop-up's BorderMin
        float centralPointerX = 0; // x of the central pointer's BorderMin
        Pointer pointer = Pointer::Central;
    };

    // The width within [minWidth, maxWidth] (minWidth when they cross).
    static float Width(const Settings& s, float parentWidth);
    // `heights` are the enabled buttons' design heights in list order; the
    // third button of the list (`isThird`) takes no offset after it.
    static Stack StackButtons(const Settings& s, const std::vector<float>& heights, const std::vector<bool>& isThird);
    // A parent too narrow for the pop-up and both side offsets centres it.
    static Place Locate(const Settings& s, float parentWidth, float width, float pointerPos, float pointerWidth);
};

} // namespace Morvane::Interface::NewsFeed
