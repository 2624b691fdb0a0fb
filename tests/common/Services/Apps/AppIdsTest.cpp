/*
 * Checks the catalogue of apps: reading its records, looking them up, drawing offers from them,
 * resolving links and following a configuration. The fixture loads a small catalogue built from
 * Record and says through StandInSettings which packages are installed. Those settings and what
 * AppInfo remembers about installed apps are shared by the process, so both are reset before and
 * after each fixture test. The last test uses a fake configuration instead and lets the catalogue
 * and the configuration go in either order.
 */
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "../../LogCapture.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/Configs/IConfigDataProvider.h"
#include "platform/Android/StandInSettings.h"

namespace {

using Engine::Android::StandInSettings;
using Morvane::Apps::AppIds;
using Morvane::Apps::AppInfo;
using nlohmann::json;

json Record(const std::string& name, const std::string& bundle, const std::string& scheme, const std::string& base,
            const std::string& marketId, int rate = 0, bool icon = true) {
    json r{{"name", name},          {"bundleId", bundle},
           {"platform", "android"}, {"id", name},
           {"scheme", scheme},      {"marketId", marketId},
           {"featureRate", rate},   {"marketUrl", "https://play.google.com/store/apps/details?id=" + marketId}};
    // Left out when empty, not written as an empty text, so that a record can show the default:
    // its base scheme is then its scheme.
    if (!base.empty()) r["baseScheme"] = base;
    if (icon)
        r["icon"] = {{"id", name + "-icon"}, {"sourceUrl", "https://icons.example/" + name + "_"}, {"sizes", {"x60"}}};
    return r;
}

class AppIdsTest : public ::testing::Test {
protected:
    AppIdsTest() {
        StandInSettings::ResetForTests();
        AppInfo::ResetInstalledForTests();
    }
    ~AppIdsTest() override {
        StandInSettings::ResetForTests();
        AppInfo::ResetInstalledForTests();
    }
    // Two editions of one product (the free one installed), another product,
    // one without an icon, and an iOS record.
    void LoadCatalogue() {
        StandInSettings::SetInstalledPackages({"com.morvane.Noctilo2Free", "org.other.app"});
        json list = json::array(
            {Record("Noctilo2Free", "com.morvane.noctilo2free", "noctilo2free", "noctilo2", "com.morvane.noctilo2free"),
             Record("Noctilo2", "com.morvane.noctilo2", "noctilo2", "", "com.morvane.noctilo2"),
             Record("Helioro2", "com.morvane.helioro2", "helioro2", "", "com.morvane.helioro2", 9),
             Record("Moon", "com.morvane.moon", "moon", "", "com.morvane.moon", 0),
             Record("Bare", "com.morvane.bare", "bare", "", "com.morvane.bare", 0, false)});
        // Complete apart from its platform, so when a lookup does not find it, the platform is the
        // reason.
        json ios = Record("Helioro2Ios", "com.morvane.helioro2.ios", "helioro2ios", "", "1234");
        ios["platform"] = "ios";
        list.push_back(ios);
        // A failed ASSERT leaves only this helper, not the test that called it. Such a macro also
        // needs a function that returns void.
        ASSERT_TRUE(ids_.LoadAppsInfo(list, false));
        ids_.SelfBundleIdentifier = "com.morvane.noctilo2free";
    }
    AppIds ids_;
};

TEST_F(AppIdsTest, RecordsAreCheckedInOrderAndABadOneIsSkippedWithOneLine) {
    TestSupport::LogCapture log;
    // Lacks both its bundle id and its name, yet only the bundle id is reported: the first check
    // that fails ends the record.
    json noBundle = Record("A", "", "a", "", "a");
    noBundle.erase("name");
    // The bad record stands between two good ones, so finding Two shows that the reading goes on
    // behind it.
    json list = json::array({Record("One", "com.morvane.one", "one", "", "one"), noBundle,
                             Record("Two", "com.morvane.two", "two", "", "two")});
    ASSERT_TRUE(ids_.LoadAppsInfo(list, false));
    EXPECT_TRUE(ids_.AppByName("One"));
    EXPECT_TRUE(ids_.AppByName("Two"));
    // This count takes in any reason and the next one only the expected reason. Both being 1 means
    // there was exactly one line, with the right text.
    EXPECT_EQ(log.CountStartingWith("AppIds.LoadAppsInfo: can't parse app: "), 1u);
    EXPECT_EQ(log.CountStartingWith("AppIds.LoadAppsInfo: can't parse app: Bundle identifier is empty"), 1u);

    struct Case {
        const char* erase;
        const char* platform;
        bool thirdParty;
        const char* error; // empty: read
    } cases[] = {{"name", nullptr, false, "Name is empty"},
                 {"platform", nullptr, false, "Platform is empty"},
                 {nullptr, "bsd", false, "Platform is wrong"},
                 {nullptr, "bsd", true, ""},
                 {"platform", nullptr, true, ""}};
    // A null erase or platform leaves the record as it was. The same faults that reject an own
    // record, a missing or an unknown platform, are accepted for a third-party one.
    for (const Case& c : cases) {
        json r = Record("X", "com.morvane.x", "x", "", "x");
        if (c.erase) r.erase(c.erase);
        if (c.platform) r["platform"] = c.platform;
        std::string error;
        auto app = AppInfo::FromJson(r, c.thirdParty, &error);
        EXPECT_EQ(app.has_value(), std::string(c.error).empty()) << c.error;
        if (!app) {
            EXPECT_EQ(error, c.error);
        }
    }
    // Not an array: false, and the list stays.
    EXPECT_FALSE(ids_.LoadAppsInfo(json::object(), false));
    EXPECT_TRUE(ids_.AppByName("One"));
}

TEST_F(AppIdsTest, LookupsAnswerAndroidRecordsAndBaseSchemesDefaultToTheScheme) {
    LoadCatalogue();
    auto helioro = ids_.AppByURLScheme("helioro2");
    ASSERT_TRUE(helioro);
    // Helioro2 was recorded without a base scheme, so its scheme has taken that place.
    EXPECT_EQ(helioro->BaseScheme, "helioro2");
    EXPECT_EQ(helioro->Family(), AppInfo::AppFamily::Helioro2);
    EXPECT_EQ(ids_.AppByName("Noctilo2Free")->Family(), AppInfo::AppFamily::Noctilo2);
    EXPECT_FALSE(ids_.AppByName("Helioro2Ios"));
    // The free edition gives noctilo2 as its base scheme, and the other edition gets the same one
    // by default from its own scheme. That is how the editions of one product are found together.
    EXPECT_EQ(ids_.AppsByURLBaseScheme("noctilo2").size(), 2u);
    // The schemes keep the order of the list, and the iOS record's scheme is missing.
    EXPECT_EQ(ids_.SupportedSchemes(),
              (std::vector<std::string>{"noctilo2free", "noctilo2", "helioro2", "moon", "bare"}));
    ASSERT_EQ(ids_.InstalledApps().size(), 1u); // package names compare without case
    EXPECT_EQ(ids_.InstalledApps()[0].Name, "Noctilo2Free");
    EXPECT_EQ(ids_.SelfApp()->Name, "Noctilo2Free");
}

TEST_F(AppIdsTest, OffersLeaveOutInstalledProductsAndIconlessAppsAndFavourTheirWeights) {
    LoadCatalogue();
    int helioroFirst = 0;
    // Rates of 9 and 0 make the weights 10 and 1, so about 364 of 400 seeds should put Helioro2
    // first. The bounds of 320 and 392 leave room for scatter and still fail for an even draw or a
    // fixed order.
    const int seeds = 400;
    for (std::uint32_t seed = 0; seed < seeds; ++seed) {
        auto offers = ids_.OffersFor(seed);
        // Six records leave two offers. The free Noctilo2 is installed and takes the other edition
        // with it, Bare has no icon, and one record is for iOS.
        ASSERT_EQ(offers.size(), 2u);
        std::set<std::string> names{offers[0].Name, offers[1].Name};
        EXPECT_EQ(names, (std::set<std::string>{"Helioro2", "Moon"}));
        helioroFirst += offers[0].Name == "Helioro2";
    }
    // Weights 10 and 1: first about 10 times in 11.
    EXPECT_GT(helioroFirst, seeds * 80 / 100);
    EXPECT_LT(helioroFirst, seeds * 98 / 100);
    // The same seed has to give the same order again, so the draw depends on nothing but the seed
    // and the catalogue.
    auto a = ids_.OffersFor(7), b = ids_.OffersFor(7);
    EXPECT_EQ(a[0].Name, b[0].Name);
}

TEST_F(AppIdsTest, LinksLeadToTheLongestStoreIdTheInstalledAppOrItsStorePage) {
    LoadCatalogue();
    struct Case {
        std::string url;
        const char* app; // nullptr: none
        std::string updated;
        bool market;
    } cases[] = {
        // Holds both com.morvane.noctilo2 and com.morvane.noctilo2free.
        {"https://play.google.com/store/apps/details?id=com.morvane.noctilo2free", "Noctilo2Free",
         "https://play.google.com/store/apps/details?id=com.morvane.noctilo2free", true},
        {"noctilo2free://sky/noctilo2free", "Noctilo2Free", "noctilo2free://sky/noctilo2free", false},
        {"helioro2://sun", "Helioro2", "https://play.google.com/store/apps/details?id=com.morvane.helioro2", true},
        {"self://sky/self", "Noctilo2Free", "noctilo2free://sky/self", false},
        {"unknown://x", nullptr, "unknown://x", false},
        {"", nullptr, "", false},
    };
    for (const Case& c : cases) {
        std::string updated;
        // Starts as true, so the cases that expect false prove that the call writes the flag even
        // when no app is found.
        bool market = true;
        // The installed Noctilo2Free keeps its own link. Helioro2 is not installed, so its link
        // turns into its store page and market becomes true. A self link takes the running app's
        // scheme, and an unknown or empty one comes back unchanged without an app.
        auto app = ids_.AnalyzeURL(c.url, updated, market);
        EXPECT_EQ(app ? app->Name : std::string("none"), c.app ? c.app : "none") << c.url;
        EXPECT_EQ(updated, c.updated) << c.url;
        EXPECT_EQ(market, c.market) << c.url;
    }
    EXPECT_EQ(ids_.ReplaceSelfScheme("self://sky/self://x"), "noctilo2free://sky/self://x");
    EXPECT_EQ(ids_.ReplaceSelfScheme("https://a/self://x"), "https://a/self://x");
}

} // namespace

namespace {

// The configuration's app list as a test sets it.
class AppList : public Morvane::Service::Configs::IConfigDataProvider {
public:
    // An empty optional stands for a configuration that has no app list at all, which differs from
    // an empty list.
    std::optional<Morvane::Json> apps;
    int reads = 0;
    // Requests for other tags are answered with nothing and not counted, so reads speaks of the
    // app list alone.
    std::optional<Morvane::Json> Data(const std::string& tag) override {
        if (tag != "apps") return std::nullopt;
        ++reads;
        return apps;
    }
    Morvane::Event<std::string>& DataFetchCompleted() override { return fetched; }
    Morvane::Event<std::string> fetched;
};

// The bundle id, the name and the platform are enough for an own record to be read; scheme, icon
// and store id may be missing.
Morvane::Json App(const std::string& name) {
    return {{"bundleId", "com.morvane." + name}, {"name", name}, {"platform", "android"}};
}

// The list is read at once and again after every fetch, whatever its tag; without a list the
// catalogue keeps what it has; a catalogue that outlives the configuration goes quietly.
TEST(AppIdsInit, TheListIsReadAtOnceAndAfterEachFetchAndTheConfigurationMayGoFirst) {
    auto list = std::make_shared<AppList>();
    list->apps = Morvane::Json::array({App("moon")});
    auto catalogue = std::make_unique<Morvane::Apps::AppIds>();
    int updates = 0;
    // Subscribed before Init, so the first reading is counted too; together with the fetch below
    // that makes 2.
    catalogue->AppListUpdated.Subscribe([&updates] { ++updates; });
    catalogue->Init(list);
    // The second call neither reads the list again nor subscribes twice; a double subscription
    // would raise the number of updates after the fetch to 3.
    catalogue->Init(list); // once
    EXPECT_EQ(list->reads, 1);
    EXPECT_TRUE(catalogue->AppByName("moon"));
    list->apps = Morvane::Json::array({App("sun"), App("comet")});
    list->fetched.Raise("config");
    // A new list replaces the old one and is not merged with it, so an app that is no longer
    // listed is gone.
    EXPECT_FALSE(catalogue->AppByName("moon"));
    EXPECT_TRUE(catalogue->AppByName("comet"));
    EXPECT_EQ(updates, 2);
    list->apps.reset();
    list->fetched.Raise("apps");
    EXPECT_TRUE(catalogue->AppByName("sun")) << "no list: the last one stays";
    // Without a list nothing changed, so the update event is not raised either.
    EXPECT_EQ(updates, 2);
    // The test lets go of the configuration before the catalogue. No check follows: the point is
    // that the catalogue's destruction passes without trouble.
    list.reset();
    catalogue.reset();

    // Gone before the configuration: the configuration's event no longer reaches it.
    auto kept = std::make_shared<AppList>();
    kept->apps = Morvane::Json::array({App("moon")});
    auto other = std::make_unique<Morvane::Apps::AppIds>();
    other->Init(kept);
    other.reset();
    // Raised when the catalogue no longer exists. A handler left behind would touch a destroyed
    // object or read the list a second time; the one read counted is from Init.
    kept->fetched.Raise("apps");
    EXPECT_EQ(kept->reads, 1);
}

} // namespace
