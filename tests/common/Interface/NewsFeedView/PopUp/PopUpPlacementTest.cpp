#include "common/Interface/NewsFeedView/PopUp/PopUpPlacement.h"

#include <gtest/gtest.h>

namespace Morvane::Interface::NewsFeed {
namespace {

using P = PopUpPlacement;

const P::Settings kSettings{
    /*buttonsOffset*/ 4, /*maxWidth*/ 320,          /*minWidth*/ 200,          /*sideOffset*/ 16,
    /*pointerLimit*/ 12, /*containerBorderMinY*/ 8, /*containerBorderMaxY*/ 10};

TEST(PopUpPlacement, TheWidthKeepsToItsLimits) {
    EXPECT_EQ(P::Width(kSettings, 1080), 320);
    EXPECT_EQ(P::Width(kSettings, 280), 248);
    EXPECT_EQ(P::Width(kSettings, 150), 200);
}

TEST(PopUpPlacement, OnlyTheReadMoreButtonMakesAPopUpAsHighAsItPlusTheBorders) {
    const auto one = P::StackButtons(kSettings, {40.7f}, {true});
    EXPECT_EQ(one.buttonTops, (std::vector<float>{0}));
    EXPECT_EQ(one.height, 40 + 8 + 10);
    const auto three = P::StackButtons(kSettings, {40, 40.5f, 36}, {false, false, true});
    EXPECT_EQ(three.buttonTops, (std::vector<float>{0, 44, 88}));
    EXPECT_EQ(three.height, 124 + 18);
}

TEST(PopUpPlacement, TheLinkPositionPlacesThePopUpAndPicksItsPointer) {
    struct Case {
        float parent, pointerPos;
        float left, pointerX;
        P::Pointer pointer;
    };
    const float w = 320, pw = 20;
    const Case cases[] = {
        {1080, 30, 16, 4, P::Pointer::Left},        // near the left edge: at the side offset
        {1080, 540, 380, 150, P::Pointer::Central}, // centred over the link
        {1080, 1070, 744, 316, P::Pointer::Right},  // near the right edge
    };
    for (const auto& c : cases) {
        const auto place = P::Locate(kSettings, c.parent, w, c.pointerPos, pw);
        EXPECT_EQ(place.left, c.left) << c.pointerPos;
        EXPECT_EQ(place.centralPointerX, c.pointerX) << c.pointerPos;
        EXPECT_EQ(place.pointer, c.pointer) << c.pointerPos;
    }
    // A parent narrower than the least width and both side offsets centres a pop-up of the least width.
    const float narrow = P::Width(kSettings, 220);
    EXPECT_EQ(narrow, 200);
    const auto centred = P::Locate(kSettings, 220, narrow, 30, pw);
    EXPECT_EQ(centred.left, 10);
    EXPECT_EQ(centred.centralPointerX, 10);
    EXPECT_EQ(centred.pointer, P::Pointer::Left);
}

} // namespace
} // namespace Morvane::Interface::NewsFeed
