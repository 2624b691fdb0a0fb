/*
 * Pure arithmetic on numbers the caller passes in, touching no control; the result of Width is fed
 * back into Locate.
 */
#include "common/Interface/NewsFeedView/PopUp/PopUpPlacement.h"

#include <algorithm>

namespace Morvane::Interface::NewsFeed {
namespace {
// Cuts toward zero: 40.7 gives 40.
float Whole(float v) { return static_cast<float>(static_cast<int>(v)); }
} // namespace

float PopUpPlacement::Width(const Settings& s, float parentWidth) {
    const float wanted = parentWidth - 2.0f * static_cast<float>(s.sideOffset);
    return std::max(static_cast<float>(s.minWidth), std::min(wanted, static_cast<float>(s.maxWidth)));
}

// Heights 40, 40, 40 with an offset of 8 give tops 0, 48, 96 and a sum of 136; without the third
// button the sum is 96, last gap included.
PopUpPlacement::Stack PopUpPlacement::StackButtons(const Settings& s, const std::vector<float>& heights,
                                                   const std::vector<bool>& isThird) {
    Stack stack;
    float sum = 0;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        stack.buttonTops.push_back(sum);
        sum += Whole(heights[i]);
        if (i >= isThird.size() || !isThird[i]) sum += static_cast<float>(s.buttonsOffset);
    }
    stack.height = Whole(sum) + s.containerBorderMinY + s.containerBorderMaxY;
    return stack;
}

PopUpPlacement::Place PopUpPlacement::Locate(const Settings& s, float parentWidth, float width, float pointerPos,
                                             float pointerWidth) {
    Place place;
    const float low = static_cast<float>(s.sideOffset);
    // std::clamp needs low <= high, hence the test before it. Parent 400, side offset 10 and width
    // 300 give limits 10 and 90.
    const float high = parentWidth - static_cast<float>(s.sideOffset) - width;
    // With no room between the side offsets the limits cross: centre instead of sticking out on one side.
    place.left =
        high < low ? Whole((parentWidth - width) / 2.0f) : std::clamp(Whole(pointerPos - width / 2.0f), low, high);
    // Relative to the pop-up's left edge: in that example a link at 50 and a pointer 20 wide give
    // left 10 and 30 here.
    place.centralPointerX = Whole(pointerPos - pointerWidth / 2.0f - place.left);
    const float limit = static_cast<float>(s.pointerLimit);
    // With a limit of 15 the central pointer serves 15 to 265; a link at 20 gives 0, so Left, and
    // one at 390 gives 290, so Right.
    if (place.centralPointerX < limit) place.pointer = Pointer::Left;
    else if (place.centralPointerX > width - pointerWidth - limit) place.pointer = Pointer::Right;
    return place;
}

} // namespace Morvane::Interface::NewsFeed
