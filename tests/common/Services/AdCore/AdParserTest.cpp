/*
 * Feeds hand-built JSON to AdParser and checks which units survive, what is logged for the others
 * and how the parsed ads behave. A faulty unit costs itself and one log line while its neighbours
 * stay, and input that is no list gives no map at all. FailureOf turns that log line into a value
 * that the rule tests can compare. The clock and zone are fixed for each test, because expiry and
 * the text descriptions depend on them. The image test also registers a fake media provider and
 * follows a picture from request to unload.
 */
#include <gtest/gtest.h>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/AdCore/AdParser.h"
#include "common/Services/AdCore/IInterfaceProvider.h"
#include "common/Services/AdCore/ImageAd.h"
#include "common/Services/AdCore/TextAd.h"
#include "common/Services/AdCore/Utils/AdDateTime.h"
#include "common/Services/AdCore/VideoAd.h"
#include "platform/Time/Clock.h"
#include "tests/common/LogCapture.h"
#include "tests/common/Services/AdCore/AdFixtures.h"

namespace {

using Morvane::Json;
using Morvane::ServiceInitializer;
using namespace Morvane::Service::AdCore;
using namespace TestSupport::AdCore;

constexpr int64_t kWinterNoon = 1800014400000; // 2027-01-15T12:00:00Z

// Takes the first thumbnail, so Prepare can be watched.
class FirstThumbnail : public IInterfaceProvider {
public:
    const std::vector<AdType>& SupportedAdTypes() const override { return types_; }
    bool ShowAd(const std::shared_ptr<IAd>&, AdActionCompletionHandler) override { return false; }
    std::optional<Morvane::Service::Media::MediaFile>
    AppropriateThumbnail(const std::vector<Morvane::Service::Media::MediaFile>& files) const override {
        // Choosing nothing for an empty list is what lets the image test see an ad that has no
        // picture to load.
        if (files.empty()) return std::nullopt;
        return files.front();
    }

private:
    // A field, because SupportedAdTypes returns a reference to it.
    std::vector<AdType> types_{AdType::TextAd, AdType::ImageAd};
};

// The service registry and the clock are shared by the whole process, so both are put in order
// before and after each test.
class AdParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceInitializer::ClearAll();
        Engine::Clock::SetUtcNowMs(kWinterNoon);
        Engine::Clock::SetLocalZoneId("Asia/Kolkata");
    }
    void TearDown() override {
        // Drops the media provider that the image test registers, so it does not reach the next
        // test.
        ServiceInitializer::ClearAll();
        Engine::Clock::Reset();
    }
    // The one error line of parsing a unit with this ad, without the common prefix.
    std::string FailureOf(const Json& ad) {
        // Must be in place before parsing, since the log line is the method's result. The ad
        // passed in has to be a broken one: a unit that parses fails the check for an empty map.
        TestSupport::LogCapture log;
        Json list = Json::array({Unit("info", ad)});
        auto units = AdParser().ParseAdUnits(&list);
        EXPECT_TRUE(units && units->empty());
        auto lines = log.Messages();
        EXPECT_EQ(lines.size(), 1u);
        const std::string prefix = "Can't parse FillAdUnits: ";
        // A marker that equals none of the expected messages, so the caller's comparison fails too
        // and shows which ad was parsed.
        if (lines.size() != 1 || lines[0].rfind(prefix, 0) != 0) return "<no line>";
        return lines[0].substr(prefix.size());
    }
    AdParser parser_;
};

TEST_F(AdParserTest, AUnitOfAnUnknownKindIsDroppedWithOneLineAndTheOthersStay) {
    TestSupport::LogCapture log;
    Json list = Json::array(
        {Unit("info", GoodAd("1")), Unit("menu", GoodAd("2", "BannerAd")), Unit("photo", GoodAd("3", "VideoAd"))});
    // A video ad without its URL is dropped as well; setting it leaves the unknown BannerAd as the
    // one fault in the list.
    list[2]["ad"]["videoUrl"] = "https://example.org/v.mp4";
    auto units = parser_.ParseAdUnits(&list);
    ASSERT_TRUE(units);
    ASSERT_EQ(units->size(), 2u);
    EXPECT_EQ(units->at("info").Ad()->Type(), AdType::TextAd);
    EXPECT_EQ(units->at("photo").Ad()->Type(), AdType::VideoAd);
    // Compares the whole log, so the two good units must have parsed without a line of their own.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Can't parse FillAdUnits: Unsupported type of ad"});
}

TEST_F(AdParserTest, MissingListsNullAdsAndRepeatedIds) {
    // No list, or a value that is not an array, gives an empty optional. A list whose units all
    // fail gives an empty map instead, as FailureOf checks.
    EXPECT_FALSE(parser_.ParseAdUnits(nullptr));
    Json notAList = Json::object();
    EXPECT_FALSE(parser_.ParseAdUnits(&notAList));

    Json first = GoodAd("1");
    Json later = GoodAd("2");
    // Four entries with three ids. An ad that is null and an ad key that is absent both leave a
    // unit with a null Ad().
    Json list = Json::array({Unit("info", nullptr), Json{{"id", "menu"}}, Unit("photo", first), Unit("photo", later)});
    auto units = parser_.ParseAdUnits(&list);
    ASSERT_TRUE(units);
    ASSERT_EQ(units->size(), 3u);
    EXPECT_EQ(units->at("info").Ad(), nullptr);
    EXPECT_EQ(units->at("menu").Ad(), nullptr);
    EXPECT_EQ(units->at("photo").Ad()->Id(), "2") << "the later unit of an id stays";
}

TEST_F(AdParserTest, EveryRuleIsTestedInOrderAndTheFirstBrokenOneNamesItself) {
    // Breaking a field and every one after it: the message is the field's own.
    struct Rule {
        const char* key;
        Json bad;
        const char* message;
    };
    // The rows stand in the order in which the parser tests the fields, and the loop below relies
    // on it. The bad values mix nulls, empty strings and wrong types, which all give the field's
    // one message.
    const std::vector<Rule> rules = {{"id", "", "Id is null"},
                                     {"campaignId", nullptr, "CampaignId is null"},
                                     {"adId", 7, "AdId is null"},
                                     {"title", "", "Title is null"},
                                     {"text", nullptr, "Text is null"},
                                     {"expiresAt", "", "ExpiresAt is null"},
                                     {"actions", "none", "Actions is null"},
                                     {"adUnitTriggerCountDelay", "2", "TriggerCountDelay is null"},
                                     {"sessionStartSecDelay", nullptr, "SessionStartDelay is null"},
                                     {"initialSessionsCountDelay", true, "InitialSessionsCountDelay is null"}};
    for (std::size_t i = 0; i < rules.size(); ++i) {
        Json ad = GoodAd("1");
        // For i = 3 the title and the six fields after it are broken while id, campaignId and adId
        // stay good, so "Title is null" must win. A parser testing text first would report "Text
        // is null".
        for (std::size_t j = i; j < rules.size(); ++j) ad[rules[j].key] = rules[j].bad;
        EXPECT_EQ(FailureOf(ad), rules[i].message) << rules[i].key;
        // An absent key has to give the same message as a bad value.
        Json missing = GoodAd("1");
        missing.erase(rules[i].key);
        EXPECT_EQ(FailureOf(missing), rules[i].message) << rules[i].key << " missing";
    }
    // The ad is good here and the unit around it has no id. The message is the same as for an ad
    // without one.
    Json unnamed = Json::array({Json{{"ad", GoodAd("1")}}});
    TestSupport::LogCapture log;
    EXPECT_TRUE(parser_.ParseAdUnits(&unnamed)->empty());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Can't parse FillAdUnits: Id is null"});
    Json video = GoodAd("1", "VideoAd");
    EXPECT_EQ(FailureOf(video), "VideoURL is null");
    Json badDate = GoodAd("1");
    // A non-empty string passes the "ExpiresAt is null" rule and fails later, when it is read as a
    // date.
    badDate["expiresAt"] = "tomorrow";
    EXPECT_EQ(FailureOf(badDate), Utils::AdDateTime::kNotADate);
}

TEST_F(AdParserTest, ActionsMayBeEmptyButEachNeedsAnIdAndATitle) {
    Json ad = GoodAd("1");
    ad["actions"] = Json::array();
    Json list = Json::array({Unit("info", ad)});
    auto units = parser_.ParseAdUnits(&list);
    ASSERT_TRUE(units && units->count("info"));
    EXPECT_TRUE(units->at("info").Ad()->Actions().empty());

    // One bad action is enough to lose the whole unit, even when the action before it is good.
    ad["actions"] = Json::array({{{"id", "a"}, {"title", "Go"}}, {{"id", "b"}, {"title", ""}}});
    EXPECT_EQ(FailureOf(ad), "Title is null");
    ad["actions"] = Json::array({{{"title", "Go"}, {"targetUrl", "https://example.org"}}});
    EXPECT_EQ(FailureOf(ad), "Id is null");

    ad["actions"] = Json::array({{{"id", "a"}, {"title", "Go"}}});
    // The list holds its own copy of the ad, so it has to be built again after the actions change.
    list = Json::array({Unit("info", ad)});
    auto kept = parser_.ParseAdUnits(&list);
    ASSERT_TRUE(kept && kept->count("info"));
    EXPECT_EQ(kept->at("info").Ad()->Actions().at(0).TargetURL, "") << "a missing URL is an empty one";
}

TEST_F(AdParserTest, ExpiryIsReadInItsOwnZoneOrTheDevicesAndComparedWithNow) {
    // Kolkata is 5:30 ahead: the same wall reading without a zone is 5:30 earlier in UTC.
    struct Case {
        const char* text;
        int64_t utcMs;
    };
    // Worked values: 12:00 without a zone is 06:30Z, 5.5 h or 19800000 ms before noon UTC.
    // 12:00:00.250+01:00 is 11:00:00.250Z. 17:30+0530 is noon UTC again. A bare date is midnight
    // in Kolkata, which is 18:30Z on the day before.
    for (auto c :
         {Case{"2027-01-15T12:00:00Z", kWinterNoon}, Case{"2027-01-15T12:00:00", kWinterNoon - 19800000},
          Case{"2027-01-15T12:00:00.250+01:00", kWinterNoon - 3600000 + 250},
          Case{"2027-01-15T17:30:00+0530", kWinterNoon}, Case{"2027-01-15", kWinterNoon - 12 * 3600000 - 19800000}}) {
        Json ad = GoodAd("1");
        ad["expiresAt"] = c.text;
        Json list = Json::array({Unit("info", ad)});
        auto units = parser_.ParseAdUnits(&list);
        ASSERT_TRUE(units && units->count("info")) << c.text;
        const auto& parsed = *units->at("info").Ad();
        EXPECT_EQ(parsed.ExpiresAt(), c.utcMs) << c.text;
        // Expiry is a strict comparison: at the very millisecond the ad is still good, and one
        // millisecond later it is expired.
        Engine::Clock::SetUtcNowMs(c.utcMs);
        EXPECT_FALSE(parsed.IsExpired()) << "at the instant itself";
        Engine::Clock::SetUtcNowMs(c.utcMs + 1);
        EXPECT_TRUE(parsed.IsExpired()) << c.text;
        // The clock goes back so that each case is parsed at the same moment.
        Engine::Clock::SetUtcNowMs(kWinterNoon);
    }
}

TEST_F(AdParserTest, AnImageAdIsReadyOnlyOnceItsPictureLoaded) {
    auto media = std::make_shared<FakeMediaDataProvider>();
    // Registered before Prepare is called, since the pictures are requested through this provider.
    ServiceInitializer::RegisterInstance<Morvane::Service::Media::IMediaDataProvider>(media);
    FirstThumbnail presenter;
    TestSupport::LogCapture log;
    Json list =
        Json::array({Unit("photo", GoodImageAd("1", "https://files.example/pic", Json::array({Thumbnail(480, 480)}))),
                     Unit("info", GoodImageAd("2", "https://files.example/none", Json::array()))});
    auto units = parser_.ParseAdUnits(&list);
    ASSERT_TRUE(units && units->size() == 2u);
    auto photo = units->at("photo").Ad();
    auto bare = units->at("info").Ad();
    EXPECT_FALSE(photo->IsReady());
    photo->Prepare(nullptr);
    EXPECT_TRUE(media->requests.empty()) << "no presenter, no load";
    photo->Prepare(&presenter);
    bare->Prepare(&presenter);
    // Both ads were prepared with the same presenter. The one request belongs to "photo", because
    // the presenter found no thumbnail for the other.
    ASSERT_EQ(media->requests.size(), 1u) << "an image without sizes loads nothing";
    EXPECT_EQ(media->requests[0].sourceUrl, "https://files.example/pic");
    EXPECT_EQ(media->requests[0].file.Width, 480);
    // Completes the pending request by hand, which makes the moment the picture arrives visible to
    // the test.
    media->Complete();
    EXPECT_TRUE(photo->IsReady());
    EXPECT_FALSE(bare->IsReady());
    EXPECT_EQ(std::dynamic_pointer_cast<ImageAd>(bare)->MediaItem()->Content(), nullptr);
    EXPECT_EQ(log.CountStartingWith("Can't parse Content: No Thumbnail"), 1u);
    // The picture goes back to the provider with its ad.
    units.reset();
    // The map and this pointer both held the ad, so both must go before it is destroyed. The other
    // image ad is still held and had nothing loaded, hence exactly one unload.
    photo.reset();
    EXPECT_EQ(media->unloads, 1);
}

TEST_F(AdParserTest, TheTextDescriptionsListTheFieldsForTheLogs) {
    Json text = GoodAd("1");
    // The target URL stands before the title here, but the description prints Title first: its
    // order is fixed and does not follow the input.
    text["actions"] = Json::array({{{"id", "go"}, {"targetUrl", "https://a.example"}, {"title", "Go"}}});
    Json video = GoodAd("2", "VideoAd");
    video["actions"] = Json::array();
    video["videoUrl"] = "https://v.example/x.mp4";
    Json image = GoodImageAd("3", "https://files.example/pic", Json::array({Thumbnail(480, 480)}));
    image["actions"] = Json::array();
    // The last unit has no ad, to cover the "Ad: null" form.
    Json list = Json::array({Unit("info", text), Unit("menu", video), Unit("photo", image), Unit("search", nullptr)});
    auto units = parser_.ParseAdUnits(&list);
    ASSERT_TRUE(units && units->size() == 4u);
    // 2030-01-01T00:00Z in Kolkata.
    const std::string base = "\nExpiresAt: 2030-01-01 05:30:00\nActions: ";
    EXPECT_EQ(units->at("info").ToString(), "Id: info\nAd: Id: 1\nTitle: Title 1\nText: Text 1" + base +
                                                "\nId: go\nTitle: Go\nTargetURL: https://a.example\n\nType: Text");
    // With no actions the text goes from "Actions: " straight to the blank line before Type.
    EXPECT_EQ(units->at("menu").Ad()->ToString(),
              "Id: 2\nTitle: Title 2\nText: Text 2" + base + "\n\nType: Video\nVideoURL: https://v.example/x.mp4");
    EXPECT_EQ(units->at("photo").Ad()->ToString(),
              "Id: 3\nTitle: Title 3\nText: Text 3" + base +
                  "\n\nType: Image\nImage: img-3\nSourceUrl: https://files.example/pic");
    EXPECT_EQ(units->at("search").ToString(), "Id: search\nAd: null");
}

} // namespace
