/*
 * Checks the sizing arithmetic of the lessons grid by plain calls, with no screen opened: columns
 * for a given width and height, card height, border step and row count.
 */
#include <gtest/gtest.h>

#include "app/Interface/NXKVideos/NXKVideoItemView.h"
#include "app/Interface/NXKVideos/NXKVideosList.h"

namespace {

using Morvane::Noctilo::NXKVideos::NXKVideoItemView;
using Morvane::Noctilo::NXKVideos::NXKVideosList;

TEST(NXKVideosLayout, OneColumnOnAPhoneAndTwoOnATabletOrInLandscape) {
    struct Case {
        float w, h;
        int columns;
    };
    // The cases close in on the switch to two columns at a width to height ratio between 0.6874
    // and 0.6876. A zero height gives one column.
    for (Case c : {Case{1080, 1920, 1}, Case{1536, 2048, 2}, Case{1920, 1080, 2}, Case{640, 360, 2}, Case{300, 0, 1},
                   Case{687.4f, 1000, 1}, Case{687.6f, 1000, 2}, Case{5000, 10, 2}})
        EXPECT_EQ(NXKVideosList::ItemsInRow(c.w, c.h), c.columns) << c.w << " x " << c.h;
}

TEST(NXKVideosLayout, CardsRowsAndBordersOfTwoColumns) {
    // The padding is static and so shared with other tests; it is put back below.
    const float saved = NXKVideoItemView::XPadding;
    NXKVideoItemView::XPadding = 16;
    // (500 - 2 * 16) * 9 / 16 + 10 = 273.25.
    EXPECT_FLOAT_EQ(NXKVideoItemView::CalcItemHeight(500), 273.25f);
    EXPECT_FLOAT_EQ(NXKVideosList::CardBorderStep(1000, 2), 492);
    EXPECT_FLOAT_EQ(NXKVideosList::CardBorderStep(1000, 1), 984);
    NXKVideoItemView::XPadding = NXKVideoItemView::BaseXPadding;
    EXPECT_FLOAT_EQ(NXKVideoItemView::CalcItemHeight(500), (500 - 40) * 9.0f / 16 + 10);
    NXKVideoItemView::XPadding = saved;
    // An odd lesson out takes a row of its own.
    EXPECT_EQ(NXKVideosList::RowCount(5, 2), 3);
    EXPECT_EQ(NXKVideosList::RowCount(4, 2), 2);
    EXPECT_EQ(NXKVideosList::RowCount(5, 1), 5);
    EXPECT_EQ(NXKVideosList::RowCount(0, 2), 0);
}

} // namespace
