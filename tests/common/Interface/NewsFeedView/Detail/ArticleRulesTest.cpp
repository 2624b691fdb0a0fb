// The article's rules that need no view: block spacing, the credits text,
// which links may leave the app, and what a tap on a news link does.
#include "common/Interface/NewsFeedView/Detail/ArticleRules.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "common/Markdown/Blocks/HeaderBlock.h"
#include "common/Markdown/Blocks/OrderedListBlock.h"
#include "common/Markdown/Blocks/TextBannerBlock.h"
#include "common/Markdown/Blocks/TextBlock.h"
#include "common/Markdown/Blocks/TextImageBlock.h"
#include "common/Markdown/Blocks/UnorderedListBlock.h"

namespace Morvane::Interface::NewsFeed {
namespace {

namespace MD = Markdown;
using Service::Media::MediaLink;

// Distinct values, so each rule's space can be told apart.
const ArticleSpacing kSpacing{/*aroundList*/ 20, /*inList*/ 4,    /*betweenHeaderAndText*/ 7,
                              /*beforeH2*/ 30,   /*beforeH3*/ 25, /*aroundBanner*/ 15};

// Feeds the whole list through one BlockSpacer, because a block's space depends on what came
// before it and the spacer remembers that between calls. A new spacer is made for each list, so
// the first block always counts as the start of an article.
std::vector<float> Spaces(const std::vector<std::shared_ptr<MD::IBlock>>& blocks) {
    BlockSpacer spacer(kSpacing);
    std::vector<float> out;
    for (const auto& b : blocks) out.push_back(spacer.Next(*b));
    return out;
}

// Bulleted and numbered items count as one list, 4 apart, with 20 on either side. A picture is
// spaced like a list, and that 20 wins over the header's own space and over the 7 after a header.
// Only level 2 headers get 30; levels 1 and 3 both get 25. A banner has 15 above it and adds
// nothing before the text below. A leading text gets 0, but a leading header, list or picture
// keeps its space.
TEST(ArticleRules, BlockSpacesFollowTheirNeighbours) {
    using B = std::shared_ptr<MD::IBlock>;
    // The helpers return the base pointer, so blocks of different types can stand in one braced
    // list.
    auto text = [] { return B(std::make_shared<MD::TextBlock>("t")); };
    auto item = [] { return B(std::make_shared<MD::UnorderedListBlock>("i")); };
    auto numbered = [] { return B(std::make_shared<MD::OrderedListBlock>("n", 1)); };
    auto header = [](int level) { return B(std::make_shared<MD::HeaderBlock>("h", level)); };
    auto picture = [] { return B(std::make_shared<MD::TextImageBlock>("p", false, "img")); };
    auto banner = [] { return B(std::make_shared<MD::TextBannerBlock>(MD::TextBannerBlockType::Quiz, "q")); };
    struct Case {
        const char* what;
        std::vector<B> blocks;
        std::vector<float> spaces;
    };
    const Case cases[] = {
        {"a list between texts", {text(), item(), numbered(), text()}, {0, 20, 4, 20}},
        {"headers of each level", {header(2), text(), header(3), header(1)}, {30, 7, 25, 25}},
        {"a header after a picture", {picture(), header(2), text()}, {20, 20, 7}},
        {"a list right after a header", {header(3), item()}, {25, 20}},
        {"a banner and the text after it", {text(), banner(), text()}, {0, 15, 0}},
        {"a picture between lists", {item(), picture(), item()}, {20, 20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Exact comparison of floats works because the spacer is expected to hand the small whole
        // numbers on unchanged. A missing or extra space fails too.
        EXPECT_EQ(Spaces(c.blocks), c.spaces);
    }
}

// A link is listed only if it is tagged author and has an address, which drops Site and Cy. The
// text or image tag picks the prefix, and without either the name stands alone. A link without a
// name is shown as Credits. Lines are joined by a line break, with none at the end.
TEST(ArticleRules, TheCreditsListOnlyAuthorLinksAndCannotBreakTheirTags) {
    std::vector<MediaLink> links{
        MediaLink(std::string("Ann"), "https://a.example/ann", {"author", "text"}),
        MediaLink(std::string("Site"), "https://a.example/", {"related"}),
        MediaLink(std::string("Bo <b>"), "https://a.example/\"x\"", {"author", "image"}),
        MediaLink(std::nullopt, "https://a.example/c", {"author"}),
        MediaLink(std::string("Cy"), "", {"author"}),
        MediaLink(std::string("Di"), "https://a.example/d", {"author"}),
    };
    // A quote in an address would end the href early, so it becomes %22. Angle brackets in a name
    // would start a tag, so they become single angle quotes.
    EXPECT_EQ(FormatCopyright(links, "Text:", "Picture:"),
              "<a href=\"https://a.example/ann\">Text: Ann</a>\n"
              "<a href=\"https://a.example/%22x%22\">Picture: Bo \u2039b\u203A</a>\n"
              "<a href=\"https://a.example/c\">Credits</a>\n"
              "<a href=\"https://a.example/d\">Di</a>");
    EXPECT_EQ(FormatCopyright(std::nullopt, "Text:", "Picture:"), "");
    // A list with no author link gives the same empty text as having no list.
    EXPECT_EQ(FormatCopyright(std::vector<MediaLink>{links[1]}, "Text:", "Picture:"), "");
}

// The whole scheme must match and be followed by "://": selfish and a bare "https:" both fail.
// HTTP is accepted in capitals, while the app's own scheme is matched exactly, so SELF is refused.
TEST(ArticleRules, OnlyWebAndOwnSchemeLinksMayBeOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/a", true},
        {"HTTP://example.org", true},
        {"self://select/type=Planet&objectID=5", true},
        {"noctilo2://news/abc", true},
        {"helioro2edu://x", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://x#Intent;end", false},
        {"selfish://x", false},
        {"SELF://x", false},
        {"https:", false},
        {"//example.org", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) {
        EXPECT_EQ(IsOpenableArticleLink(url), ok) << url;
    }
}

TEST(ArticleRules, ANewsLinkWithAnAttachedObjectOffersItAndReadMore) {
    // Keys are a prefix and the news id. An object's value is its type and id parted by a bar,
    // while an event's value is the id alone.
    const std::map<std::string, std::string> table{
        {"objectID_n5", "Planet|5"}, {"objectID_bad", "Planet"}, {"eventID_n7", "ev-1"}, {"objectID_n8", "Star|9"}};
    // An unknown key comes back unchanged, so the plan has to read an unchanged key as no attached
    // data.
    const LinkLookup lookup = [&](const std::string& key) {
        auto it = table.find(key);
        return it == table.end() ? key : it->second;
    };
    HrefHooks hooks;
    hooks.isObjectSuitable = [](const std::string& type, const std::string&) { return type == "Planet"; };
    hooks.objectName = [](const std::string&, const std::string& id) {
        return std::optional<std::string>("Mars " + id);
    };
    hooks.eventName = [](const std::string& id) { return std::optional<std::string>("Event " + id); };
    hooks.newsTitle = [](const std::string& id) {
        return id == "gone" ? std::nullopt : std::optional<std::string>("Title " + id);
    };

    // The key objectID_n5 gives Planet|5. The type passes the suitability hook, the two parts fill
    // the select address, and Read more keeps the tapped address.
    auto planet = PlanHrefTap("noctilo2://news/n5", true, "n5", lookup, hooks);
    ASSERT_EQ(planet.kind, HrefPlan::Kind::PopUp);
    ASSERT_TRUE(planet.object && planet.readMore);
    EXPECT_EQ(planet.object->url, "self://select/type=Planet&objectID=5");
    EXPECT_EQ(planet.object->caption, "Mars 5");
    EXPECT_FALSE(planet.event);
    EXPECT_EQ(planet.readMore->caption, "Title n5");
    EXPECT_EQ(planet.readMore->url, "noctilo2://news/n5");

    auto event = PlanHrefTap("noctilo2://news/n7", true, "n7", lookup, hooks);
    ASSERT_EQ(event.kind, HrefPlan::Kind::PopUp);
    ASSERT_TRUE(event.event);
    EXPECT_EQ(event.event->url, "self://select/eventID=ev-1");

    // No attached data, one part only, an unsuitable object, not a news link: opened at once.
    for (const char* id : {"plain", "bad", "n8"}) {
        EXPECT_EQ(PlanHrefTap("noctilo2://news/x", true, id, lookup, hooks).kind, HrefPlan::Kind::Open) << id;
    }
    // The id n5 does have a planet attached, so only the false flag can lead to opening at once.
    EXPECT_EQ(PlanHrefTap("https://e.org/news/n5", false, "n5", lookup, hooks).kind, HrefPlan::Kind::Open);

    // A button without a caption cancels the whole tap: neither the pop-up nor the link is opened.
    // The error lists the names so the empty ones can be seen.
    hooks.newsTitle = [](const std::string&) { return std::nullopt; };
    auto missing = PlanHrefTap("noctilo2://news/n5", true, "n5", lookup, hooks);
    EXPECT_EQ(missing.kind, HrefPlan::Kind::Nothing);
    EXPECT_EQ(missing.error, "NewsFeedDetailInfo.OnOpenHref: One of the button names is empty. Mars 5 |  | ");
}

// Below means link top + 20 + 6: a link at 354 puts the pop-up at 380, and 380 + 100 just reaches
// 480. At 355 it goes above instead, at 355 - 6 - 100 = 249. A link that only touches an edge of
// the view still has a place; one point further there is none.
TEST(ArticleRules, ThePopUpSitsBelowTheLinkWhenItFitsAndGoesWithIt) {
    struct Case {
        float linkTop;
        std::optional<float> top;
        bool pointerAtTop;
    };
    // A 480-point view, a 20-point link, a 100-point pop-up 6 points from the text.
    const Case cases[] = {
        {100, 126, true},  // room below
        {354, 380, true},  // exactly fits below
        {355, 249, false}, // one point short: above
        {-20, 6, true},    // the link's bottom edge still at the top
        {-21, {}, true},   // scrolled out at the top
        {480, 374, false}, // its top edge at the bottom
        {481, {}, true},   // scrolled out at the bottom
    };
    for (const auto& c : cases) {
        auto spot = PlacePopUp(480, c.linkTop, 20, 100, 6);
        // Must be fatal, since the expected top is read below. Where no place is expected, the
        // row's pointer value is not compared.
        ASSERT_EQ(spot.has_value(), c.top.has_value()) << c.linkTop;
        if (spot) {
            EXPECT_FLOAT_EQ(spot->top, *c.top) << c.linkTop;
            EXPECT_EQ(spot->pointerAtTop, c.pointerAtTop) << c.linkTop;
        }
    }
}

// Names are matched with their case, and an unknown or empty name gives no index, so callers must
// be ready to have no icon. The numbers are fixed too: reordering the names would break these
// checks.
TEST(ArticleRules, ActionIconsAreChosenByExactName) {
    EXPECT_EQ(ActionIconIndex("Noctilo2"), 0);
    EXPECT_EQ(ActionIconIndex("Web"), 4);
    EXPECT_EQ(ActionIconIndex("Quiz"), 7);
    EXPECT_EQ(ActionIconIndex("web"), std::nullopt);
    EXPECT_EQ(ActionIconIndex(""), std::nullopt);
}

} // namespace
} // namespace Morvane::Interface::NewsFeed
