/*
 * Checks how AdCenter turns remote rules into decisions to delay or skip an ad, and how it spaces
 * ads apart. The fixture puts the rules into a fake remote config, builds a center on it and feeds
 * the random draws from a queue, so each skip can be worked out by hand. Time moves only through
 * the headless player, which lets delays be tested just before and just after they end. Rules and
 * the spacing delay must be in the config before the center is built, unless the test fetches
 * again.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "common/Services/Ads/AdCenter.h"
#include "platform/Host/Player.h"
#include "tests/common/LogCapture.h"
#include "tests/common/Services/Ads/FakeRemoteConfig.h"

namespace {

using Morvane::Service::Ads::AdCenter;
using nlohmann::json;
using TestSupport::Ads::FakeRemoteConfig;

class AdCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each draw takes the front of the queue, and an empty queue gives 0.5, so a test sets
        // only the draws it cares about.
        AdCenter::SetRandomSource([this] {
            if (draws_.empty()) return 0.5f;
            float r = draws_.front();
            draws_.pop_front();
            return r;
        });
    }
    // The source captures the fixture and is shared by all centers, so it must be removed before
    // the fixture goes away.
    void TearDown() override { AdCenter::SetRandomSource(nullptr); }
    std::unique_ptr<AdCenter> Center(const json& rules, float medium = 60.0f) {
        // The rules are stored first because the tests expect the blocks to exist as soon as the
        // center is built.
        remote_.values[AdCenter::kRulesKey] = rules;
        return std::make_unique<AdCenter>(medium, &remote_);
    }
    // The skip pattern of one window of ten tries, with every draw r.
    std::string Window(AdCenter& center, const std::string& id, float r) {
        std::string out;
        for (int i = 0; i < center.length(); ++i) {
            draws_.push_back(r);
            out += center.ShouldIgnoreAd(id) ? 'x' : '.';
        }
        return out;
    }
    int Skips(AdCenter& center, const std::string& id, float r) {
        auto w = Window(center, id, r);
        return static_cast<int>(std::count(w.begin(), w.end(), 'x'));
    }

    Engine::HeadlessPlayer player_;
    // The centers hold a pointer to this config, so none of them may outlive the fixture.
    FakeRemoteConfig remote_;
    std::deque<float> draws_;
};

TEST_F(AdCenterTest, DelaysBySecondsAndByShareOfTheAverageLaunch) {
    auto center = Center(json::array({{{"adID", "Main"}, {"adDelayInSeconds", 30}},
                                      {{"adID", "Info"}, {"adDelayInPercents", 2}},
                                      {{"adID", "Free"}}}),
                         60.0f);
    player_.AdvanceClocks(29.5);
    EXPECT_TRUE(center->ShouldDelayAd("Main"));
    player_.AdvanceClocks(1.0);
    EXPECT_FALSE(center->ShouldDelayAd("Main"));
    EXPECT_TRUE(center->ShouldDelayAd("Info")) << "2 x 60 s";
    // The clock stands at 29.5 + 1 + 89 = 119.5 s, half a second short of the 120 s limit; the
    // next step passes it.
    player_.AdvanceClocks(89.0); // 119.5 s
    EXPECT_TRUE(center->ShouldDelayAd("Info"));
    player_.AdvanceClocks(1.0);
    EXPECT_FALSE(center->ShouldDelayAd("Info"));
    EXPECT_FALSE(center->ShouldDelayAd("Free"));
    EXPECT_FALSE(center->ShouldDelayAd("Unknown"));
    EXPECT_FALSE(center->ShouldIgnoreAd("Unknown"));
}

TEST_F(AdCenterTest, TheSimpleMethodSkipsWhenTheDrawIsAboveTheProbability) {
    auto center = Center(json::array({{{"adID", "One"}, {"adProbability", 1}},
                                      {{"adID", "Zero"}, {"adProbability", 0}},
                                      {{"adID", "Half"}, {"adProbability", 0.5}}}));
    struct Case {
        const char* id;
        float r;
        bool skip;
    };
    // The comparison is strict: a draw equal to the probability shows the ad, so Half lets 0.5
    // through and skips at 0.51, and even Zero shows the ad on a draw of exactly 0.
    for (const Case& c :
         {Case{"One", 1.0f, false}, Case{"One", 0.0f, false}, Case{"Zero", 0.0f, false}, Case{"Zero", 0.001f, true},
          Case{"Zero", 1.0f, true}, Case{"Half", 0.5f, false}, Case{"Half", 0.51f, true}}) {
        draws_.push_back(c.r);
        EXPECT_EQ(center->ShouldIgnoreAd(c.id), c.skip) << c.id << " r " << c.r;
    }
    EXPECT_EQ(center->Block("Half")->tries, 0) << "the simple method counts nothing";
}

TEST_F(AdCenterTest, TheWindowAllowsTheRoundedShareOfSkipsInThirtyTwoBitFloats) {
    struct Case {
        double p;
        int skips;
    };
    // Ten tries at 0.75 leave 2.5 skips, which round up to 3. At 0.85 the 32-bit result falls just
    // under 1.5 and gives 1, where doubles would land just above and give 2. The values 1.5 and
    // -0.2 act as 1 and 0.
    for (const Case& c :
         {Case{0.75, 3}, Case{0.8, 2}, Case{0.85, 1}, Case{1.0, 0}, Case{0.0, 10}, Case{1.5, 0}, Case{-0.2, 10}}) {
        auto center = Center(json::array({{{"adID", "A"}, {"adProbability", c.p}, {"coef", 1}}}));
        // A draw of 0 skips whenever the chance is above 0: the count is the window's allowance.
        EXPECT_EQ(Skips(*center, "A", 0.0f), c.skips) << "p " << c.p;
        EXPECT_EQ(Skips(*center, "A", 0.0f), c.skips) << "the next window starts anew, p " << c.p;
    }
    auto clamped =
        Center(json::array({{{"adID", "Hi"}, {"adProbability", 1.5}}, {{"adID", "Lo"}, {"adProbability", -0.2}}}));
    EXPECT_EQ(clamped->Block("Hi")->adProbability, 1.0f);
    EXPECT_EQ(clamped->Block("Lo")->adProbability, 0.0f);
    auto never = Center(json::array({{{"adID", "Z"}, {"adProbability", 0}, {"coef", 1}}}));
    // A skip needs a draw strictly below the chance, so a draw of 1 misses even a chance of 1.
    EXPECT_EQ(Window(*never, "Z", 1.0f), "..........") << "p 0 skips every try unless r is exactly 1";
}

TEST_F(AdCenterTest, CoefficientZeroPutsTheSkipsInTheWindowsLastThreeTries) {
    auto center = Center(json::array({{{"adID", "A"}, {"adProbability", 0.7}, {"coef", 0}}}));
    // Three of ten tries may be skipped. With coefficient 0 even a draw of 0 skips none of the
    // first seven, and then a draw as high as 0.99 still skips each of the last three.
    EXPECT_EQ(Window(*center, "A", 0.0f), ".......xxx");
    EXPECT_EQ(Window(*center, "A", 0.99f), ".......xxx");
    // With coef 1 the first try skips below 0.3, so 0.31 does not; the second skips below 1/3.
    auto even = Center(json::array({{{"adID", "B"}, {"adProbability", 0.7}, {"coef", 1}}}));
    draws_.push_back(0.31f);
    EXPECT_FALSE(even->ShouldIgnoreAd("B"));
    draws_.push_back(0.3f); // 3 of 9 left: chance 1/3
    EXPECT_TRUE(even->ShouldIgnoreAd("B"));
    EXPECT_EQ(even->Block("B")->tries, 2);
    EXPECT_EQ(even->Block("B")->blocks, 1);
}

TEST_F(AdCenterTest, ARuleWithoutAnAdIdEndsTheBlockLoopAndReloadsRestartTheWindows) {
    TestSupport::LogCapture log;
    // The second rule has no adID, so A is kept while C, though valid, is never reached.
    auto center = Center(
        json::array({{{"adID", "A"}, {"adProbability", 0.5}, {"coef", 1}}, {{"adProbability", 0.5}}, {{"adID", "C"}}}));
    EXPECT_EQ(center->BlockCount(), 1u);
    EXPECT_EQ(center->Block("C"), nullptr);
    EXPECT_EQ(log.CountStartingWith("AdCenter.LoadAds: "), 1u);
    EXPECT_EQ(log.CountStartingWith("AdCenter: Rules loaded."), 0u) << "an error skips the count line";
    EXPECT_EQ(log.CountStartingWith("Create AdCenter"), 1u);

    draws_ = {0.0f, 0.0f};
    center->ShouldIgnoreAd("A");
    center->ShouldIgnoreAd("A");
    EXPECT_EQ(center->Block("A")->tries, 2);
    int updates = 0;
    center->OnRulesUpdated.Subscribe([&] { ++updates; });
    remote_.values[AdCenter::kRulesKey] = json::array({{{"adID", "A"}, {"adProbability", 0.5}, {"coef", 1}}});
    remote_.Fetch();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(center->Block("A")->tries, 0) << "a fetch starts every window anew";
    EXPECT_EQ(log.CountStartingWith("AdCenter: Rules loaded. 1 adBlocks found."), 1u);
    // The two tries made before the fetch no longer count: a full window again allows half of ten,
    // which is 5 skips.
    EXPECT_EQ(Skips(*center, "A", 0.0f), 5);

    // Rules that vanish leave the blocks and raise nothing.
    remote_.values.erase(AdCenter::kRulesKey);
    remote_.Fetch();
    EXPECT_EQ(updates, 1);
    EXPECT_NE(center->Block("A"), nullptr);
    EXPECT_EQ(log.CountStartingWith("AdCenter.LoadAds: No ad rules found"), 1u);

    // Destroy must also drop the subscription to the config, or a later fetch would call into a
    // center that is finished.
    center->Destroy();
    EXPECT_EQ(log.CountStartingWith("ads : Destroy adcenter"), 1u);
    EXPECT_FALSE(remote_.fetched.HasListeners());
}

TEST_F(AdCenterTest, RulesGivenAsJsonTextAreRead) {
    // Here the config value is a JSON string holding the array as text, not an array. The
    // probability 0.25 is exact in binary, so plain equality holds.
    auto center = Center(json(R"([{"adID":"Main","adProbability":0.25}])"));
    ASSERT_NE(center->Block("Main"), nullptr);
    EXPECT_EQ(center->Block("Main")->adProbability, 0.25f);
}

TEST_F(AdCenterTest, TheSpacingWaitKeepsTheLatestDeadline) {
    remote_.values[AdCenter::kDelayKey] = 30;
    auto center = Center(json::array());
    auto first = center->StartCalcDelayBtwAds();
    EXPECT_TRUE(center->NeedTimeDelayBtwAds());
    player_.Step(10.0);
    auto second = center->StartCalcDelayBtwAds(); // ends at 40 s
    // At 30.5 s the first wait's own 30 s are over but the second's are not. Neither the flag nor
    // the first handle may change until the clock passes 40 s, when both handles finish together.
    player_.Step(20.5);
    EXPECT_TRUE(center->NeedTimeDelayBtwAds()) << "the first wait's end must not clear the later one";
    EXPECT_FALSE(first->isDone());
    player_.Step(10.0);
    EXPECT_FALSE(center->NeedTimeDelayBtwAds());
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
}

TEST_F(AdCenterTest, AnAdsDelayOutOfRangeIsClampedSoTheWaitEnds) {
    struct Case {
        json value;
        int32_t seconds;
    };
    // 3000000000 does not fit in an int32_t, so it has to be limited before the conversion. Text
    // holding a number is read as that number, and null counts as 0.
    for (const Case& c :
         {Case{-5, 0}, Case{3000000000.0, AdCenter::kMaxAdsDelaySeconds}, Case{"12", 12}, Case{json(), 0}}) {
        remote_.values[AdCenter::kDelayKey] = c.value;
        auto center = Center(json::array());
        EXPECT_EQ(center->AdsDelaySeconds(), c.seconds) << c.value.dump();
        auto wait = center->StartCalcDelayBtwAds();
        // A delay of zero is done on return, without a single player step.
        EXPECT_EQ(wait->isDone(), c.seconds == 0) << c.value.dump();
        EXPECT_EQ(center->NeedTimeDelayBtwAds(), c.seconds != 0);
    }
    // With no key at all the center acts as it does for a delay of 0.
    remote_.values.erase(AdCenter::kDelayKey);
    auto none = Center(json::array());
    EXPECT_TRUE(none->StartCalcDelayBtwAds()->isDone());
}

} // namespace
