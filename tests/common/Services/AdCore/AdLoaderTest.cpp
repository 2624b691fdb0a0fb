/*
 * Drives an AdLoader against a loopback GraphQL server and compares what its subscribers hear with
 * what the server recorded and what was logged. A test installs apps, unit ids and server data
 * through the fixture, builds a loader with Loader and fetches with Fill, which steps frames until
 * a new entry lands in answers_. The request side is then read back from the server through
 * SentVariables, Answered and Impressions. All loaders of a test write to the same answers_, so
 * its size tells whether a fetch was answered. Where nothing should happen, a few spare frames are
 * stepped before the counts are compared.
 */
#include <gtest/gtest.h>

#include "common/Services/AdCore/AdLoader.h"
#include "common/Services/AdCore/QueryDetails.h"
#include "common/Services/AdCore/TextAd.h"
#include "tests/common/LogCapture.h"
#include "tests/common/Services/AdCore/AdServerFixture.h"

namespace {

using Morvane::Json;
using namespace Morvane::Service::AdCore;
using namespace TestSupport::AdCore;

class AdLoaderTest : public AdServerFixture {
protected:
    // One AdUnitsUpdated event as it was raised. The optional keeps "no units" apart from an empty
    // map.
    struct Answer {
        std::optional<AdUnits> units;
        int number = 0;
    };
    // Subscribes before handing the loader out, so that its first answer is recorded too. The
    // handler captures the fixture, and two loaders of one test append to the same answers_.
    std::unique_ptr<AdLoader> Loader(std::vector<AdType> types = {AdType::TextAd, AdType::ImageAd}) {
        auto loader = std::make_unique<AdLoader>(states_.get(), std::move(types));
        loader->AdUnitsUpdated.Subscribe([this](const std::optional<AdUnits>& units, int number) {
            answers_.push_back({units, number});
        });
        return loader;
    }
    // Fetches and waits for the answer.
    const Answer& Fill(AdLoader& loader) {
        // Counted before the fetch, so that an answer raised inside FillAdUnits itself would end
        // the wait as well.
        const auto before = answers_.size();
        loader.FillAdUnits();
        EXPECT_TRUE(FramesUntil([&] { return answers_.size() > before; }));
        // Static because a reference to it is returned. After a timeout the caller reads no units
        // and number 0 instead of touching an empty vector.
        static const Answer none;
        // The reference points into answers_. A later answer can move the vector's elements, so
        // read the result before the next fetch.
        return answers_.size() > before ? answers_.back() : none;
    }
    // Parses a one-unit list without the server. The shared pointer keeps the ad alive after the
    // map it came from is gone.
    std::shared_ptr<IAd> AnAd() {
        Json list = Json::array({Unit("info", GoodAd("u1"))});
        return AdParser().ParseAdUnits(&list)->at("info").Ad();
    }
    std::vector<Answer> answers_;
};

TEST_F(AdLoaderTest, TheServerAcceptsTheQueryAndTheVariablesGoInTheirOrder) {
    InstallApp("moon", "ad-moon");
    InstallApp("sun", "ad-sun");
    // A null ad is an answer of its own: the unit "menu" stays in the map and its Ad() is null.
    SetUnits(Json{{"info", GoodAd("1")}, {"menu", nullptr}});
    auto loader = Loader();
    const auto& answer = Fill(*loader);
    ASSERT_TRUE(answer.units);
    ASSERT_EQ(answer.units->size(), 2u);
    EXPECT_EQ(answer.units->at("info").Ad()->AdId(), "ad-1");
    EXPECT_EQ(answer.units->at("menu").Ad(), nullptr);
    EXPECT_EQ(answer.number, 1);

    Json sent = SentVariables(QueryDetails::QueryName);
    std::vector<std::string> keys;
    for (auto& [key, value] : sent.items()) keys.push_back(key);
    // Compares vectors and not sets, so a changed order of the variables fails as well as a
    // missing or an extra one.
    EXPECT_EQ(keys, (std::vector<std::string>{"langCode", "imageLangCode", "tzOffset", "adUnitIds", "excludeTags",
                                              "supportedAdTypes"}));
    EXPECT_EQ(sent["langCode"], "de");
    EXPECT_EQ(sent["imageLangCode"], "de");
    // Kolkata is 5 h 30 min ahead of UTC: 5 * 60 + 30 = 330 minutes.
    EXPECT_EQ(sent["tzOffset"], "330") << "text, as the server's scalar wants";
    EXPECT_EQ(sent["adUnitIds"], Json::array({"info", "menu"}));
    // The tags are the ad-core identifiers passed to InstallApp, not the app names.
    EXPECT_EQ(sent["excludeTags"], Json::array({"ad-moon", "ad-sun"}));
    EXPECT_EQ(sent["supportedAdTypes"], Json::array({"TextAd", "ImageAd"}));
}

TEST_F(AdLoaderTest, EmptyListsAreLeftOutOrSentEmptyAsTheServerExpects) {
    unitIds_.clear();
    auto loader = Loader({AdType::TextAd});
    const auto& answer = Fill(*loader);
    ASSERT_TRUE(answer.units);
    EXPECT_TRUE(answer.units->empty());
    Json sent = SentVariables(QueryDetails::QueryName);
    EXPECT_EQ(sent["adUnitIds"], Json::array());
    EXPECT_FALSE(sent.contains("excludeTags")) << "no installed app";
    EXPECT_EQ(sent["supportedAdTypes"], Json::array({"TextAd"}));

    // The states read unitIds_ through a callback, so a change here reaches loaders without
    // rebuilding the states.
    unitIds_ = {"photo"};
    auto none = Loader({});
    EXPECT_FALSE(none->Variables().contains("supportedAdTypes"));
    // A presenter of text ads only is not sent an image ad.
    Json image = GoodImageAd("2", "https://files.example/p", Json::array({Thumbnail(480, 480)}));
    SetUnits(Json{{"photo", image}});
    auto textOnly = Loader({AdType::TextAd});
    const auto& filtered = Fill(*textOnly);
    ASSERT_TRUE(filtered.units && filtered.units->count("photo"));
    // The unit itself still arrives; its ad alone is withheld.
    EXPECT_EQ(filtered.units->at("photo").Ad(), nullptr);
}

TEST_F(AdLoaderTest, TheCountryCodeIsKeptAndAnnouncedAtEachAnswerAndAMissingOneIsLogged) {
    SetUnits(Json{{"info", GoodAd("1")}});
    std::vector<std::string> codes;
    service_->CountryCodeUpdated.Subscribe([&](const std::string& code) { codes.push_back(code); });
    auto loader = Loader();
    Fill(*loader);
    // Waited for apart from the units, so the test does not depend on which of the two events
    // comes first.
    EXPECT_TRUE(FramesUntil([&] { return codes.size() == 1; }));
    Fill(*loader);
    EXPECT_TRUE(FramesUntil([&] { return codes.size() == 2; }));
    EXPECT_EQ(codes, (std::vector<std::string>{"de", "de"})) << "raised again for the same code";
    EXPECT_EQ(service_->CountryCode(), "de");
    EXPECT_EQ(loader->LastRequestNumber(), 2);

    SetUnits(Json{{"info", GoodAd("1")}}, Json{{"countryCode", nullptr}});
    // Captured from here on, so the two good fetches above cannot add to the count below.
    TestSupport::LogCapture log;
    const auto& answer = Fill(*loader);
    ASSERT_TRUE(answer.units);
    // Two although only "info" was set: "menu" is still among the unit ids asked for.
    ASSERT_EQ(answer.units->size(), 2u) << "the units still arrive";
    EXPECT_NE(answer.units->at("info").Ad(), nullptr);
    // Gives a wrongly raised code time to show up before the count is compared with the old 2.
    Frames(2);
    EXPECT_EQ(log.CountStartingWith("AdLoader.FillAdUnits: DataError, tag: countryCode"), 1u);
    EXPECT_EQ(codes.size(), 2u);
    EXPECT_EQ(service_->CountryCode(), "de");
}

TEST_F(AdLoaderTest, AGoodStartReportFetchesAgainAndAFailedOneIsOnlyLogged) {
    SetUnits(Json{{"info", GoodAd("1")}});
    auto loader = Loader();
    auto ad = AnAd();
    loader->StartAdImpression(*ad);
    EXPECT_TRUE(FramesUntil([&] { return answers_.size() == 1; })) << "a fetch follows a reported start";
    // A start is reported with the ad's id alone; an actionId belongs to the finish report.
    EXPECT_EQ(Impressions(), Json::array({{{"adId", "u1"}}}));

    SetUnits(Json{{"info", GoodAd("1")}}, Json{{"failStart", true}});
    TestSupport::LogCapture log;
    loader->StartAdImpression(*ad);
    EXPECT_TRUE(FramesUntil([&] { return log.CountStartingWith("AdLoader.StartAdImpression: DataError") == 1; }));
    // The failure is already logged here. The extra frames would let an unwanted fetch come in
    // before both counts are checked to be still 1.
    Frames(10);
    EXPECT_EQ(answers_.size(), 1u);
    EXPECT_EQ(Answered(QueryDetails::QueryName).size(), 1u);
}

TEST_F(AdLoaderTest, TheFinishReportNamesTheActionOrBack) {
    auto loader = Loader();
    auto ad = AnAd();
    // The second of the ad's actions, whose id is "later". Passing no action, as in the next call,
    // is reported as "back".
    loader->FinishAdImpression(*ad, ad->Actions().at(1));
    loader->FinishAdImpression(*ad, std::nullopt);
    EXPECT_TRUE(FramesUntil([&] { return Impressions().size() == 2; }));
    auto seen = Impressions();
    // Two mutations may overtake each other on the wire.
    std::multiset<std::string> actions;
    for (auto& i : seen) {
        EXPECT_EQ(i["adId"], "u1");
        actions.insert(i["actionId"].get<std::string>());
    }
    EXPECT_EQ(actions, (std::multiset<std::string>{"back", "later"}));
    EXPECT_EQ(Answered(QueryDetails::QueryName).size(), 0u) << "a finish fetches nothing";
}

TEST_F(AdLoaderTest, TheVariablesAreNeverLogged) {
    InstallApp("moon", "ad-secret-moon");
    // The null country code provokes one error line, and the bad address further down gives the
    // loader a failing request, so that error paths are searched too.
    SetUnits(Json{{"info", GoodAd("1")}}, Json{{"countryCode", nullptr}});
    TestSupport::LogCapture log;
    auto loader = Loader();
    Fill(*loader);
    base_->url = server_->Url("/nowhere-404");
    loader->FillAdUnits();
    Frames(30);
    // Without a captured line the loop below would pass without checking anything.
    ASSERT_FALSE(log.Messages().empty());
    for (auto& line : log.Messages()) {
        EXPECT_EQ(line.find("ad-secret-moon"), std::string::npos) << line;
        EXPECT_EQ(line.find("tzOffset"), std::string::npos) << line;
        EXPECT_EQ(line.find("excludeTags"), std::string::npos) << line;
    }
}

TEST_F(AdLoaderTest, WithoutAnAdServerNothingIsSentAndOneLineSaysSo) {
    base_->url.clear();
    TestSupport::LogCapture log;
    auto loader = Loader();
    auto ad = AnAd();
    loader->FillAdUnits();
    loader->StartAdImpression(*ad);
    loader->FinishAdImpression(*ad, std::nullopt);
    loader->FillAdUnits();
    Frames(5);
    // Four calls, one line: the whole log is compared, so a repeated message or one from the
    // impression reports would fail.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"AdLoader.FillAdUnits: no ad server in this build"});
    EXPECT_EQ(Json::parse(TestSupport::HttpFetch(server_->Url("/__log"))).size(), 0u);
    EXPECT_TRUE(answers_.empty());

    // Nor without the registry's service.
    base_->url = server_->Url("");
    // The address has just been restored, which leaves the unregistered service as the one reason
    // for sending nothing.
    Morvane::ServiceInitializer::UnregisterInstance(service_.get());
    loader->FillAdUnits();
    Frames(5);
    EXPECT_EQ(Json::parse(TestSupport::HttpFetch(server_->Url("/__log"))).size(), 0u);
}

TEST_F(AdLoaderTest, AChangeOfTheStatesFetchesAgain) {
    auto loader = Loader();
    Fill(*loader);
    states_->Update();
    Frames(5);
    // An Update that finds the same values must not fetch, or each call would cost a request.
    EXPECT_EQ(answers_.size(), 1u) << "nothing changed";
    InstallApp("moon", "ad-moon");
    states_->InstalledApps();
    // Berlin is one hour ahead of UTC in January, where the fixture's clock stands, hence "60"
    // below.
    Engine::Clock::SetLocalZoneId("Europe/Berlin");
    states_->Update();
    // FillAdUnits is not called here: the second answer comes from the loader's own reaction to
    // the changed states.
    EXPECT_TRUE(FramesUntil([&] { return answers_.size() == 2; }));
    EXPECT_EQ(Answered(QueryDetails::QueryName).back()["tzOffset"], "60");
}

} // namespace
