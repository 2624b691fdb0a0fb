/*
 * Checks how stored news texts become typed values, from single dates and flags up to banners,
 * buttons and credits, and how a NewsFeedItem loads its data in two stages. The parsers take raw
 * texts or optional ones and do not fail on bad input: they give a neutral value, no value or an
 * empty entry, and often write a log line. LogCapture is therefore used to count those lines,
 * which tells tolerated gaps from reported ones.
 */
#include "common/Services/NewsFeed/NewsFeedItem.h"

#include <gtest/gtest.h>

#include "common/Services/NewsFeed/NewsFeedDate.h"
#include "common/Services/NewsFeed/NewsFeedParsers.h"
#include "tests/common/LogCapture.h"

namespace Morvane::Service::NewsFeed {
namespace {

using P = NewsFeedParsers;

// A complete picture with one credit and one thumbnail. It is used by itself and also pasted as a
// value into larger JSON texts.
const char* kImage = R"({"id":"img1","content":{"langCode":"en","name":"Mars","sourceUrl":"http://127.0.0.1/m/",)"
                     R"("copyrights":[{"author":"Ann","url":"http://a.example/"}],)"
                     R"("thumbnails":[{"fileName":"m.jpg","etag":"e","width":4,"height":2,"length":9,)"
                     R"("contentType":"image/jpeg"}]}})";

// Turns ticks into Unix milliseconds, so that the expected values can be written as plain numbers.
std::int64_t Ms(const DateTime& d) { return (d.Ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond; }

TEST(NewsFeedDate, ReadsIsoTextsAsUtcAndWritesThemBack) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> unixMs;
    };
    // The first five texts name the same moment, midnight UTC on 24 June 2025: 02:30 at +02:30 and
    // 19:00 the day before at -05:00 both come to it. The sixth is 1.5 seconds later, hence 1,500
    // ms more. The refused ones include a day and an hour that do not exist, other separators, and
    // an empty text.
    const Case cases[] = {
        {"2025-06-24T00:00:00.000Z", 1'750'723'200'000},
        {"2025-06-24T00:00:00", 1'750'723'200'000}, // no zone: UTC
        {"  2025-06-24  ", 1'750'723'200'000},
        {"2025-06-24T02:30:00+02:30", 1'750'723'200'000},
        {"2025-06-23T19:00:00-05:00", 1'750'723'200'000},
        {"2025-06-24 00:00:01.5", 1'750'723'201'500},
        {"2019-02-30T00:00:00Z", std::nullopt},
        {"2019/05/12", std::nullopt},
        {"24.06.2025", std::nullopt},
        {"2025-06-24T25:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = NewsFeedDate::Parse(c.text);
        EXPECT_EQ(got.has_value(), c.unixMs.has_value()) << c.text;
        // EXPECT_EQ does not stop the test, so both sides are checked before they are read.
        if (got && c.unixMs) {
            EXPECT_EQ(Ms(*got), *c.unixMs) << c.text;
        }
    }
    EXPECT_EQ(NewsFeedDate::FormatUtc(DateTime::FromUnixMilliseconds(1'750'723'201'500)), "2025-06-24T00:00:01.500Z");
    // 86,399,999 is the last millisecond of the first Unix day, so a loss of precision in writing
    // or reading would show.
    EXPECT_EQ(Ms(*NewsFeedDate::Parse(NewsFeedDate::FormatUtc(DateTime::FromUnixMilliseconds(86'399'999)))),
              86'399'999);
}

TEST(NewsFeedParsers, NeutralValuesAndTheirLogLines) {
    TestSupport::LogCapture log;
    EXPECT_EQ(P::ParseDate("n1", std::nullopt), NewsFeedDate::Earliest());
    EXPECT_EQ(P::ParseDate("n1", "yesterday").Ticks, 0);
    EXPECT_TRUE(P::ParseEvergreen("n1", " TRUE "));
    EXPECT_FALSE(P::ParseEvergreen("n1", "False"));
    EXPECT_FALSE(P::ParseEvergreen("n1", std::nullopt));
    EXPECT_EQ(P::ParseReadingTime("n1", "7"), 7);
    EXPECT_EQ(P::ParseReadingTime("n1", "7.5"), 0);
    // The missing date and "yesterday" give the two date lines, the missing evergreen and the
    // "7.5" one each. That makes four, so the readable values logged nothing.
    EXPECT_EQ(log.CountStartingWith("Error parse date for news n1"), 2u);
    EXPECT_EQ(log.CountStartingWith("Error parse evergreen for news n1"), 1u);
    EXPECT_EQ(log.CountStartingWith("Error parse reading time for news n1"), 1u);
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST(NewsFeedParsers, EmptyArraysAreNoneButEmptyTextImagesStayAnEmptyList) {
    EXPECT_FALSE(P::ParseTags("[]"));
    // Valid JSON that is not an array gives no tags either.
    EXPECT_FALSE(P::ParseTags(R"("Mars")"));
    EXPECT_EQ(*P::ParseTags(R"(["Mars","Moon"])"), (std::vector<std::string>{"Mars", "Moon"}));
    EXPECT_FALSE(P::ParseTopics("[]"));
    EXPECT_FALSE(P::ParseTextBanners("[]"));
    EXPECT_FALSE(P::ParseNewsFeedButtons("[]"));
    EXPECT_FALSE(P::ParseNewsFeedPromoApps("[]"));
    EXPECT_FALSE(P::ParseLinks(std::nullopt, std::nullopt));
    // Text images keep the difference the other lists drop: "[]" is a known empty list, while a
    // missing text is no list at all.
    ASSERT_TRUE(P::ParseTextImages("n", "[]"));
    EXPECT_TRUE(P::ParseTextImages("n", "[]")->empty());
    EXPECT_FALSE(P::ParseTextImages("n", std::nullopt));
    // A bad picture keeps its place as an empty entry.
    auto images = P::ParseTextImages("n", std::string("[") + kImage + R"(,{"id":"x","content":null}])");
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 2u);
    EXPECT_TRUE((*images)[0]);
    EXPECT_FALSE((*images)[1]);
}

TEST(NewsFeedParsers, BannersButtonsTopicsAndPromoApps) {
    TestSupport::LogCapture log;
    // The two kinds keep their data in different places: the quiz has its text in metaDescription
    // and its picture in content.image, the infographic in preview and previewImage.
    auto banners = P::ParseTextBanners(
        R"([{"__typename":"Video","id":"v"},)"
        R"({"__typename":"Quiz","id":"q1","webUrl":"https://q.example/q1","content":{"metaDescription":"Ten questions","image":null}},)"
        R"({"__typename":"Infographics","id":"i1","webUrl":"https://q.example/i1","content":{"preview":"Orbits"},"previewImage":)" +
        std::string(kImage) + "}]");
    ASSERT_TRUE(banners);
    ASSERT_EQ(banners->size(), 2u); // the video is skipped
    EXPECT_EQ((*banners)[0]->Type, NewsFeedBannerType::Quiz);
    EXPECT_EQ((*banners)[0]->Text, "Ten questions");
    EXPECT_FALSE((*banners)[0]->Image);
    // A null picture costs a log line but not the banner.
    EXPECT_EQ(log.CountStartingWith("Error parse image for quiz banner q1: node is null!"), 1u);
    EXPECT_EQ((*banners)[1]->Type, NewsFeedBannerType::Infographics);
    EXPECT_EQ((*banners)[1]->Text, "Orbits");
    ASSERT_TRUE((*banners)[1]->Image);
    EXPECT_EQ(*(*banners)[1]->Image->Name(), "Mars");

    // Earlier lines, such as the one for the quiz picture, are counted off so that only the
    // buttons are measured.
    const std::size_t before = log.Lines().size();
    auto buttons = P::ParseNewsFeedButtons(R"([{"title":"Play","iconName":"quiz","url":"self://quiz/abc"},)"
                                           R"({"title":"Open","url":"u","node":{"__typename":"Quiz","id":"abc"}}, 5])");
    ASSERT_TRUE(buttons);
    ASSERT_EQ(buttons->size(), 3u);
    // Missing keys become empty strings and the button is kept.
    EXPECT_EQ((*buttons)[0], (NewsFeedButton{"Play", "quiz", "self://quiz/abc", "", "", ""}));
    EXPECT_EQ((*buttons)[1], (NewsFeedButton{"Open", "", "u", "", "Quiz", "abc"}));
    // The 5 keeps its place as an empty button, so the list is as long as the array.
    EXPECT_EQ((*buttons)[2], NewsFeedButton{});
    // Only the element that is no object is logged: an absent node says nothing.
    EXPECT_EQ(log.Lines().size(), before + 1);
    EXPECT_EQ(log.CountStartingWith("error parse news button: node is not an object!"), 1u);

    auto topics =
        P::ParseTopics(R"([{"id":"t","content":{"title":"Planets","description":"All of them"}},{"content":{}}])");
    ASSERT_TRUE(topics);
    EXPECT_EQ((*topics)[0], (NewsFeedTopic{"t", "Planets", "All of them"}));
    EXPECT_EQ((*topics)[1], NewsFeedTopic{});
    EXPECT_EQ(log.CountStartingWith("error parse news topic id!"), 1u);
    auto apps = P::ParseNewsFeedPromoApps(R"([{"id":"7","marketUrl":"market://details?id=x"},{"id":"8"}])");
    ASSERT_TRUE(apps);
    // A promo app without a market link stays in the list with an empty one.
    EXPECT_EQ((*apps)[1], (NewsFeedPromoApp{"8", ""}));
    EXPECT_EQ(log.CountStartingWith("error parse news promo app market url!"), 1u);
}

TEST(NewsFeedParsers, LinksCreditThePictureThenTheText) {
    auto image = P::ParseImage("n", std::optional<std::string>(kImage));
    ASSERT_TRUE(image);
    auto links = P::ParseLinks(image, R"({"author":"Bob","url":"https://b.example/"})");
    ASSERT_TRUE(links);
    // The picture's credit comes before the text's, and the relations tell which of the two a link
    // belongs to.
    ASSERT_EQ(links->size(), 2u);
    EXPECT_EQ((*links)[0].Title, "Ann");
    EXPECT_EQ((*links)[0].Relations, (std::vector<std::string>{"author", "image"}));
    EXPECT_EQ((*links)[1].Url, "https://b.example/");
    EXPECT_EQ((*links)[1].Relations, (std::vector<std::string>{"author", "text"}));
    // Without a picture only the text's credit is left.
    EXPECT_EQ(P::ParseLinks(std::nullopt, R"({"author":"Bob"})")->size(), 1u);
    TestSupport::LogCapture log;
    // A picture without content gives no value, and the log line names the news it belongs to.
    EXPECT_FALSE(P::ParseImage("n9", std::optional<std::string>(R"({"id":"x"})")));
    EXPECT_EQ(log.CountStartingWith("Error parse image for news n9: "), 1u);
}

TEST(NewsFeedItem, TheFullStageLoadsOnceAndAgainAfterABaseRefill) {
    NewsFeedItem item("n1");
    int loads = 0;
    // The handler must call FillFullData on the item it is given. The load number goes into the
    // text, so the checks can tell which load a value came from.
    item.FillFullNewsFeedItemData = [&loads](NewsFeedItem& target) {
        ++loads;
        target.FillFullData("Text " + std::to_string(loads), "[]", std::nullopt, std::nullopt, std::nullopt,
                            std::nullopt, std::nullopt);
    };
    const auto base = [&item] {
        item.FillBaseData("n1", "2025-06-24T00:00:00.000Z", "True", std::nullopt, "https://s/n1", R"(["Mars"])", "4",
                          "Preview", std::nullopt, "Title", "Title", std::nullopt, std::nullopt, std::nullopt);
    };
    base();
    EXPECT_EQ(item.Date, *NewsFeedDate::Parse("2025-06-24"));
    EXPECT_EQ(item.ReadingTime, 4);
    // Date and reading time belong to the base stage, so reading them has not called the handler.
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(*item.Description(), "Text 1");
    EXPECT_TRUE(item.IsEvergreen());
    EXPECT_TRUE(item.TextImages()->empty());
    // The first read of Description() loaded the full stage, and the two reads after it used the
    // same load.
    EXPECT_EQ(loads, 1);
    // Filling the base data again throws away the full stage, so the next read calls the handler a
    // second time.
    base();
    EXPECT_FALSE(item.HasFullData());
    EXPECT_EQ(*item.Description(), "Text 2");
    EXPECT_EQ(loads, 2);
    // Without a handler the fields are read as they are.
    NewsFeedItem plain("n2");
    EXPECT_FALSE(plain.Description());
    EXPECT_FALSE(plain.HasFullData());
}

} // namespace
} // namespace Morvane::Service::NewsFeed
