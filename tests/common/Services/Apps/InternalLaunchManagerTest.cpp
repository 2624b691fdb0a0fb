#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../LogCapture.h"
#include "../../NetFixture.h"
#include "common/Market.h"
#include "common/Services/Apps/InternalLaunchManager.h"
#include "common/Services/Apps/OpenURLManager.h"
#include "platform/Android/StandInSettings.h"

namespace {

using Engine::Android::StandInSettings;
using Morvane::Market;
using Morvane::Apps::AppIds;
using Morvane::Apps::AppInfo;
using Morvane::Apps::InternalLaunchManager;
using Morvane::Apps::OpenURLManager;
using nlohmann::json;

// The free planetarium is this app and installed; no solar-system edition is.
class InternalLaunchManagerTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        StandInSettings::ResetForTests();
        AppInfo::ResetInstalledForTests();
        OpenURLManager::ResetForTests();
        Market::ResetForTests();
        StandInSettings::SetInstalledPackages({"com.morvane.noctilo2free"});
        auto record = [](const std::string& name, const std::string& scheme, const std::string& base) {
            std::string bundle = "com.morvane." + scheme;
            return json{{"name", name},     {"bundleId", bundle}, {"platform", "android"},
                        {"scheme", scheme}, {"baseScheme", base}, {"marketId", bundle}};
        };
        ASSERT_TRUE(ids_.LoadAppsInfo(json::array({record("Noctilo2Free", "noctilo2free", "noctilo2"),
                                                   record("Helioro2Free", "helioro2free", "helioro2")}),
                                      false));
        ids_.SelfBundleIdentifier = "com.morvane.noctilo2free";
        OpenURLManager::SetCatalogue(&ids_);
        OpenURLManager::SetOpener([this](const std::string& url) { system_.push_back(url); });
        Market::SetOpener([this](const std::string& url) { market_.push_back(url); });
        ids_.ServeMarket();
        manager_.RedirectInternalURL = [this](const std::string& url) { handled_.push_back(url); };
    }
    void TearDown() override {
        OpenURLManager::ResetForTests();
        Market::ResetForTests();
        StandInSettings::ResetForTests();
        AppInfo::ResetInstalledForTests();
    }
    std::string LastOpenType() {
        auto events = analytics_->Named("NewsFeed");
        return events.empty() ? "<none>" : events.back().Get("Type");
    }

    AppIds ids_;
    InternalLaunchManager manager_{ids_};
    std::vector<std::string> system_, market_, handled_;
};

TEST_F(InternalLaunchManagerTest, BaseSchemeAndSelfLinksStayInTheFreeEditionWithOnlyTheSchemeRewritten) {
    manager_.OpenUrl("noctilo2://sky/noctilo2/mars", "Card", "7", "NewsFeed", "newsfeed");
    manager_.OpenUrl("self://news/self-1", "", "", "NewsFeed", "newsfeed");
    EXPECT_EQ(handled_, (std::vector<std::string>{"noctilo2free://sky/noctilo2/mars", "noctilo2free://news/self-1"}));
    EXPECT_TRUE(system_.empty());
    auto events = analytics_->Named("NewsFeed");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].action, "Open");
    EXPECT_EQ(events[0].Get("Type"), "Internal");
    EXPECT_EQ(events[0].Get("Source"), "-Card");
    EXPECT_EQ(events[0].Get("URL"), "noctilo2free://sky/noctilo2/mars");
    EXPECT_EQ(events[1].Get("Source"), "");
}

// An app the catalogue does not list still gets its own "self" links (an article's object button).
TEST_F(InternalLaunchManagerTest, ASelfLinkComesBackWhenTheCatalogueDoesNotKnowThisApp) {
    ids_.SelfBundleIdentifier = "com.example.unlisted";
    manager_.OpenUrl("self://select/type=Planet&objectID=5", "", "", "NewsFeed", "newsfeed");
    EXPECT_EQ(handled_, (std::vector<std::string>{"self://select/type=Planet&objectID=5"}));
    EXPECT_TRUE(system_.empty());
    EXPECT_TRUE(market_.empty());
}

TEST_F(InternalLaunchManagerTest, AProductNotInstalledOpensItsFreeEditionsStorePage) {
    manager_.OpenUrl("helioro2://sun/helioro2", "", "42", "NewsFeed", "newsfeed");
    EXPECT_EQ(LastOpenType(), "Market");
    EXPECT_EQ(analytics_->Named("NewsFeed").back().Get("URL"), "Helioro2Free");
    ASSERT_EQ(market_.size(), 1u);
    EXPECT_EQ(market_[0].rfind("market://details?id=com.morvane.helioro2free", 0), 0u);
    EXPECT_NE(market_[0].find("utm_campaign%3Dnewsfeed-42"), std::string::npos) << market_[0];
    EXPECT_TRUE(handled_.empty());

    // Once the free edition is installed, the same link opens it.
    StandInSettings::SetInstalledPackages({"com.morvane.noctilo2free", "com.morvane.helioro2free"});
    AppInfo::ResetInstalledForTests();
    manager_.OpenUrl("helioro2://sun/helioro2", "", "42", "NewsFeed", "newsfeed");
    EXPECT_EQ(system_, (std::vector<std::string>{"helioro2free://sun/helioro2"}));
}

TEST_F(InternalLaunchManagerTest, WebLinksAreExternalAndOtherLinksWithoutAStoreDoNothing) {
    manager_.OpenUrl("https://example.org/a?b=c", "", "", "NewsFeed", "newsfeed");
    EXPECT_EQ(LastOpenType(), "External");
    EXPECT_EQ(system_, (std::vector<std::string>{"https://example.org/a?b=c"}));
    EXPECT_FALSE(InternalLaunchManager::FormatInternalStoreParam("self://x"));
}

TEST(InternalLaunchManager, LinkParamsFromTheLastTwoSegments) {
    using T = InternalLaunchManager::UrlType;
    using D = InternalLaunchManager::UrlDestinationType;
    struct Case {
        const char* url;
        T type;
        D destination;
        std::optional<std::string> id;
        bool logged;
    } cases[] = {
        {"noctilo2free://feed/quiz/q-12", T::Quiz, D::Internal, "q-12", false},
        {"self://news/n1", T::News, D::Internal, "n1", false},
        {"https://example.org/content/infographics/ig-3", T::Infographics, D::External, "ig-3", false},
        {"helioro2://feed/story/s-1", T::None, D::Internal, "s-1", true},
        {"noctilo2", T::None, D::Internal, std::nullopt, false},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        auto [type, destination, id] = InternalLaunchManager::GetUrlParams(c.url);
        EXPECT_EQ(type, c.type) << c.url;
        EXPECT_EQ(destination, c.destination) << c.url;
        EXPECT_EQ(id, c.id) << c.url;
        EXPECT_EQ(log.CountStartingWith("InternalLaunchManager.GetUrlParams: Unknown url type. url: "),
                  c.logged ? 1u : 0u)
            << c.url;
    }
}

} // namespace
