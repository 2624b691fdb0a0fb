/*
 * Tests two helpers for showing Markdown blocks: the choice of a template path for a block record,
 * and the arithmetic that fits pictures and banners into a view. A path joins a folder picked by
 * the owner's kind with a name picked by the record's type. The size tests pass in their own
 * rounding function, so they need no screen.
 */
#include "common/Interface/NewsFeedView/Blocks/BlockProvider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/Interface/NewsFeedView/Blocks/BlockLayout.h"
#include "common/Markdown/Blocks/HeaderBlock.h"
#include "common/Markdown/Blocks/OrderedListBlock.h"
#include "common/Markdown/Blocks/SeparatorBlock.h"
#include "common/Markdown/Blocks/TextBannerBlock.h"
#include "common/Markdown/Blocks/TextBlock.h"
#include "common/Markdown/Blocks/TextImageBlock.h"
#include "common/Markdown/Blocks/UnorderedListBlock.h"
#include "tests/common/LogCapture.h"

namespace {

using namespace Morvane::Markdown;
using Morvane::Interface::NewsFeed::BlockLayout;
using Morvane::Interface::NewsFeed::BlockProvider;
using Kind = BlockProvider::TemplateType;

// A record type that the provider does not know, used to reach its failure path.
class Unknown : public BaseBlock {
public:
    Unknown() : BaseBlock("?") {}
};

TEST(BlockProvider, NamesATemplatePerRecordKindInTheOwnersFolder) {
    struct Case {
        BlockPtr record;
        Kind kind;
        const char* path;
    };
    // A header adds its level to the name, so level 3 gives HeaderBlock3. The kinds 7 and -1 fall
    // back to the NewsFeed folder.
    Case cases[] = {
        {std::make_shared<TextBlock>("t"), Kind::NewsFeed, "Templates/Interface/NewsFeed/Blocks/TextBlock"},
        {std::make_shared<HeaderBlock>("h", 3), Kind::Calendar, "Templates/Interface/Calendar/Blocks/HeaderBlock3"},
        {std::make_shared<HeaderBlock>("h", 2), Kind::InfoCard, "Templates/Interface/InfoCard/Blocks/HeaderBlock2"},
        {std::make_shared<OrderedListBlock>("o", 4), Kind::Quizzes,
         "Templates/Interface/Quizzes/Blocks/OrderedListBlock"},
        {std::make_shared<UnorderedListBlock>("u"), static_cast<Kind>(7),
         "Templates/Interface/NewsFeed/Blocks/UnorderedListBlock"},
        {std::make_shared<TextImageBlock>("", true, "earth"), Kind::NewsFeed,
         "Templates/Interface/NewsFeed/Blocks/TextImageBlock"},
        {std::make_shared<TextBannerBlock>(TextBannerBlockType::Quiz, "q"), Kind::NewsFeed,
         "Templates/Interface/NewsFeed/Blocks/TextBannerBlock"},
        {std::make_shared<SeparatorBlock>(), static_cast<Kind>(-1),
         "Templates/Interface/NewsFeed/Blocks/SeparatorBlock"},
    };
    for (const Case& c : cases) EXPECT_EQ(BlockProvider::TemplatePath(c.record.get(), c.kind), c.path);
}

TEST(BlockProvider, AnUnknownRecordHasNoTemplateAndOneLine) {
    TestSupport::LogCapture log;
    Unknown unknown;
    EXPECT_FALSE(BlockProvider::TemplateName(&unknown));
    EXPECT_FALSE(BlockProvider::Template(&unknown, Kind::NewsFeed));
    EXPECT_FALSE(BlockProvider::Template(nullptr, Kind::NewsFeed));
    // Three calls fail above but only two lines are logged, so at least one of them is silent.
    EXPECT_EQ(log.CountStartingWith("Unknown Markdown block type"), 2u);
}

// Rounds to the nearest even number, with odd whole numbers going up: 161 / 2 = 80.5 rounds to 81
// and gives 162.
float Even(double x) { return static_cast<float>(2 * std::round(x / 2)); }

TEST(BlockLayout, PictureAndBannerSizesInATallView) {
    // The ratio is height over width, so a width of 320 gives a height of 160.
    auto picture = BlockLayout::PictureSize(320, 10000, 500.0f / 1000.0f, Even);
    EXPECT_FLOAT_EQ(picture.width, 320);
    EXPECT_FLOAT_EQ(picture.height, 160);
    auto banner = BlockLayout::BannerSize(320, 10000, 0.5625f, Even);
    EXPECT_FLOAT_EQ(banner.picture.width, 320);
    EXPECT_FLOAT_EQ(banner.picture.height, 180);
    // The gradient covers the lower half of the 180-high picture, and the button is half as wide
    // as the banner.
    EXPECT_FLOAT_EQ(banner.gradientTop, 90);
    EXPECT_FLOAT_EQ(banner.gradientHeight, 90);
    EXPECT_FLOAT_EQ(banner.buttonWidth, 160);
    // The full width would need a height of 160. The view allows 100, so the width shrinks to 100
    // / 0.5 = 200 and the ratio is kept.
    auto wide = BlockLayout::PictureSize(320, 100, 0.5f, Even); // a short view bounds the height
    EXPECT_FLOAT_EQ(wide.width, 200);
    EXPECT_FLOAT_EQ(wide.height, 100);
}

} // namespace
