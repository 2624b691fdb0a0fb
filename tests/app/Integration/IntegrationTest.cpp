/*
 * Checks how a partner integration decides whether it is active, and how that decision travels.
 * The verdict combines a remote switch, a list of areas, the current country and the user's own
 * choice; changes are raised to listeners, and the manager feeds new country codes in from a
 * country source. The fakes below stand for the remote configuration, the audio and the country,
 * and the tests change them in place between questions. The music tests drive time by hand in
 * small frames, so nothing waits on a real clock.
 */
#include "app/Integration/AdCoreCountrySource.h"
#include "app/Integration/IAdCountrySource.h"
#include "app/Integration/IntegrationManager.h"
#include "app/Integration/QuellinIntegration.h"
#include "common/Initializer/Contracts/IRemoteConfig.h"
#include "common/Services/AdCore/AdLoaderService.h"
#include "common/Utils/IAudio.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "tests/app/Interface/InfoView/InfoProviderFakes.h"

#include <gtest/gtest.h>

using namespace Morvane::Noctilo::Integration;
using InfoFakes::Plain;
using Morvane::Sky::SkyObjectType;

namespace {

// Answers from a map that the tests edit while an integration already holds a pointer to it. Fetch
// events are never sent, so an integration notices an edit only when something makes it read
// again.
class Remote : public Morvane::Initializer::IRemoteConfig {
public:
    std::map<std::string, nlohmann::json> values;
    void Init(std::shared_ptr<Morvane::Initializer::IConfigDataProvider>) override {}
    int SubscribeFetchComplete(std::function<void()>) override { return 0; }
    void UnsubscribeFetchComplete(int) override {}
    std::optional<nlohmann::json> GetValue(const std::string& key) override {
        // Uses find and not operator[], which would insert a null value and turn a missing key
        // into a present one.
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
};

// Records only requests for music by category; volumes, clicks and stops are ignored.
class Music : public Morvane::IAudio {
public:
    std::vector<std::string> played;
    float Volume() const override { return 1; }
    void Volume(float) override {}
    float InterfaceVolume() const override { return 1; }
    void InterfaceVolume(float) override {}
    void SetExternalAudio() override {}
    void PlayOneOfCategory(const std::string&) override {}
    void PlayOneMusicOfCategory(const std::string& category) override { played.push_back(category); }
    void PlayClick() override {}
    void StopMusic() override {}
    void StopSound() override {}
};

// Offers the country in two ways: code is what a caller reads on request, and the inherited event
// is what a test raises to announce a change.
class Country : public IAdCountrySource {
public:
    std::string code;
    std::string CountryCode() const override { return code; }
};

// A plain integration with the shared rules only, key "partner".
class Partner : public BaseIntegration {
public:
    // The lambda keeps a reference, so the Remote has to outlive the Partner. The tests declare it
    // first for that reason.
    explicit Partner(Remote& remote)
        : BaseIntegration(IntegrationType::Quellin, "partner", [&remote] { return &remote; }) {}
};

} // namespace

// Each row is a switch value, an area list, a country and the verdict. "All" and "1" are active
// anywhere. "Area", "2" and the number 2 need the country in the list, whatever its letter case:
// "at" matches "AT", but "fr" does not. An empty country or a missing list never matches, and
// unknown or differently written words such as "all" count as off.
TEST(BaseIntegration, ServerSwitchAreaAndCountry) {
    struct Case {
        nlohmann::json activity;
        nlohmann::json area;
        const char* country;
        bool active;
    };
    const Case cases[] = {
        {"Area", {"de", "AT"}, "at", true}, {"Area", {"de", "AT"}, "fr", false}, {"Area", nullptr, "at", false},
        {"Area", {"de"}, "", false},        {"2", {"de"}, "DE", true},           {2, {"de"}, "DE", true},
        {"All", nullptr, "", true},         {"all", nullptr, "", false},         {"1", nullptr, "", true},
        {"None", {"de"}, "de", false},      {"7", nullptr, "", false},           {"Al l", nullptr, "", false},
        {nullptr, nullptr, "", false},
    };
    for (const Case& c : cases) {
        Remote remote;
        // A null in the table means that the key is absent from the configuration, not that it
        // holds a null.
        if (!c.activity.is_null()) remote.values["partner"] = c.activity;
        if (!c.area.is_null()) remote.values["partner_area"] = c.area;
        Partner p(remote);
        p.CountryCode(c.country);
        EXPECT_EQ(p.IsActive(), c.active) << c.activity.dump() << " " << c.area.dump() << " " << c.country;
    }
}

TEST(BaseIntegration, UserChoiceIsStoredOnlyWhenItChanges) {
    // Removes a choice left by an earlier run, because the test starts from the default, which is
    // activated.
    Morvane::PlayerPrefsEx::DeleteKey("partnerIsActivatedByUser");
    Remote remote;
    remote.values["partner"] = "All";
    Partner p(remote);
    EXPECT_TRUE(p.IsActive()); // the first question reads both flags
    std::vector<bool> raised;
    p.ActiveChanged().Subscribe([&](IntegrationType, bool active) { raised.push_back(active); });
    p.IsActivatedByUser(true); // already true by default
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(Morvane::PlayerPrefsEx::HasKey("partnerIsActivatedByUser"));
    p.IsActivatedByUser(false);
    EXPECT_EQ(raised, std::vector<bool>{false});
    // The fallback passed here is true, so reading false proves that the choice was really stored.
    EXPECT_FALSE(Morvane::PlayerPrefsEx::GetBool("partnerIsActivatedByUser", true));
    // A new country that changes the server's verdict tells the listeners too.
    remote.values["partner"] = "Area";
    remote.values["partner_area"] = nlohmann::json::array({"de"});
    // This still raises true although the switch now says "Area" and no country is set: the
    // server's verdict from "All" is kept until something re-evaluates it. Setting the country to
    // "fr" does that, finds only "de" in the list and raises the final false.
    p.IsActivatedByUser(true);
    p.CountryCode("fr");
    EXPECT_EQ(raised, (std::vector<bool>{false, true, false}));
    Morvane::PlayerPrefsEx::DeleteKey("partnerIsActivatedByUser");
}

TEST(IntegrationManager, RegistersNothingUnlessGivenAndFollowsTheCountry) {
    Country country;
    // A manager without integrations answers false or null for any type instead of failing.
    IntegrationManager empty({}, &country);
    EXPECT_FALSE(empty.IsActive(IntegrationType::Quellin));
    EXPECT_FALSE(empty.IsActivatedByUser(IntegrationType::Quellin));
    EXPECT_EQ(empty.Integration(IntegrationType::Quellin), nullptr);
    empty.ChangeActivateState(IntegrationType::Quellin, false); // nothing to change

    Remote remote;
    remote.values["quellin"] = "Area";
    remote.values["quellin_area"] = nlohmann::json::array({"jp"});
    country.code = "JP";
    auto quellin = std::make_shared<QuellinIntegration>([&remote] { return &remote; });
    IntegrationManager manager({quellin}, &country);
    EXPECT_TRUE(manager.IsActive(IntegrationType::Quellin)); // the current code was passed at once
    std::vector<bool> raised;
    manager.ActiveChanged.Subscribe([&](IntegrationType, bool active) { raised.push_back(active); });
    // Only the event carries "us"; the source's own code still reads "JP". The verdict turns
    // false, so the manager uses the code it was sent.
    country.CountryCodeUpdated.Raise("us");
    EXPECT_FALSE(manager.IsActive(IntegrationType::Quellin));
    EXPECT_EQ(raised, std::vector<bool>{false});
    manager.ChangeActivateState(IntegrationType::Quellin, false);
    EXPECT_TRUE(manager.IsActivatedByUser(IntegrationType::Quellin)); // Quellin cannot be switched off
}

class QuellinMusic : public ::testing::Test {
protected:
    void SetUp() override { remote.values["quellin"] = "All"; }
    // Feeds the given time in steps of 0.1 s. The small margin absorbs float rounding in the
    // running sum, so 4.9 s makes 49 steps and not 50.
    void Frames(const Morvane::Sky::SkyObject* selected, const Morvane::Sky::SkyObject* nearest, float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) quellin.UpdateConstellation(selected, nearest, 0.1f);
    }
    Remote remote;
    Music music;
    // Declared after the fakes its lambdas reach through this, so they are built before it and
    // destroyed after it.
    QuellinIntegration quellin{[this] { return &remote; }, [this] { return &music; }};
    Plain lyra{SkyObjectType::Constellation, 1}, orion{SkyObjectType::Constellation, 7};
};

TEST_F(QuellinMusic, LookingStartsAfterFiveSecondsAndTurningAwayResetsTheWait) {
    // Lyra is nearest for 9.8 s in all, but the single frame on Orion restarts the wait, so
    // neither stretch reaches five seconds. The 0.2 s that follow bring the second stretch to 5.1
    // s and the music starts.
    Frames(nullptr, &lyra, 4.9f);
    Frames(nullptr, &orion, 0.1f);
    Frames(nullptr, &lyra, 4.9f);
    EXPECT_TRUE(music.played.empty());
    EXPECT_FALSE(quellin.IsPlaying());
    Frames(nullptr, &lyra, 0.2f);
    EXPECT_EQ(music.played, std::vector<std::string>{"Quellin"});
    EXPECT_EQ(quellin.UpdateMusicCategory("Night"), "Quellin");
}

TEST_F(QuellinMusic, SelectingStartsAtOnceAndPlaysTenSecondsInAll) {
    // Counts as the first 0.1 s of play. With 2.0 s and 7.8 s more the total is 9.9 s and the
    // music still plays, even though Lyra is no longer selected. The next 0.3 s pass ten seconds,
    // and the background category is requested in its place.
    quellin.UpdateConstellation(&lyra, nullptr, 0.1f);
    EXPECT_EQ(music.played, std::vector<std::string>{"Quellin"});
    Frames(&lyra, nullptr, 2.0f);
    Frames(nullptr, &orion, 7.8f);
    EXPECT_TRUE(quellin.IsPlaying());
    Frames(nullptr, &orion, 0.3f);
    EXPECT_FALSE(quellin.IsPlaying());
    EXPECT_EQ(music.played, (std::vector<std::string>{"Quellin", "Background"}));
    EXPECT_EQ(quellin.UpdateMusicCategory("Night"), "Night");
}

TEST_F(QuellinMusic, NothingWhileInactive) {
    remote.values["quellin"] = "None";
    // Makes the integration take in the switch that was just changed.
    quellin.CheckActivity();
    // Lyra is both selected and nearest for ten seconds, so either way of starting the music would
    // have fired if the integration were active.
    quellin.UpdateConstellation(&lyra, &lyra, 10.0f);
    EXPECT_TRUE(music.played.empty());
    EXPECT_EQ(quellin.UpdateGeneralInfoBody(&lyra, "Text"), "Text");
}

TEST(AdCoreCountrySource, PassesOnTheHouseAdsCountryAtEachAnswer) {
    // Without a house ads service the source gives an empty code, which no area list matches.
    AdCoreCountrySource none(nullptr);
    EXPECT_EQ(none.CountryCode(), "");
    Morvane::Service::AdCore::AdLoaderService service;
    Remote remote;
    remote.values["quellin"] = "Area";
    remote.values["quellin_area"] = nlohmann::json::array({"jp"});
    auto quellin = std::make_shared<QuellinIntegration>([&remote] { return &remote; });
    std::vector<std::string> heard;
    {
        // The source and the manager live only in this block, while the service and the
        // integration outlive them. The manager is declared second, so it goes before the source
        // it listens to.
        AdCoreCountrySource source(&service);
        source.CountryCodeUpdated.Subscribe([&](const std::string& code) { heard.push_back(code); });
        IntegrationManager manager({quellin}, &source);
        EXPECT_FALSE(manager.IsActive(IntegrationType::Quellin)) << "no answer yet, no country";
        service.CountryCodeUpdated.Raise("jp");
        EXPECT_TRUE(manager.IsActive(IntegrationType::Quellin));
        // The same code again is passed on again: the source does not filter repeats, and the list
        // below therefore holds "jp" twice.
        service.CountryCodeUpdated.Raise("jp");
        EXPECT_EQ(heard, (std::vector<std::string>{"jp", "jp"}));
    }
    service.CountryCodeUpdated.Raise("us"); // the source is gone: nobody hears it
    EXPECT_EQ(heard.size(), 2u);
}
