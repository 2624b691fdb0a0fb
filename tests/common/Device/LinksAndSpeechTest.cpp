#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <thread>
#include <vector>

#include "../LogCapture.h"
#include "../MainLoop.h"
#include "common/Analytics/Analytics.h"
#include "common/AndroidPermissions.h"
#include "common/Market.h"
#include "common/SpeechRecognition.h"
#include "common/TextToSpeech.h"
#include "common/Utils/AppIndexing.h"
#include "common/Versions.h"
#include "platform/Android/JavaClassRegistry.h"
#include "platform/Android/NativeLibrary.h"
#include "platform/Android/PluginThread.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Time/MainThread.h"

using namespace Morvane;
using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;
using Engine::Android::StandInSettings;
using Pairs = std::vector<std::pair<std::string, std::string>>;

namespace {

class Links : public ::testing::Test {
protected:
    void SetUp() override {
        Market::ResetForTests();
        Market::SetOpener([this](const std::string& a) { opened.push_back(a); });
        Market::SetAppCatalogue([] {
            return std::vector<Market::AppRecord>{{"Noctilo", "com.example.noctilo", "com.example.noctilo.free", ""},
                                                  {"Other", "com.example.other", "com.example.other", ""}};
        });
    }
    void TearDown() override {
        Market::ResetForTests();
        Versions::Reset();
    }
    std::vector<std::string> opened;
};

} // namespace

TEST_F(Links, MarketAddressesWithTheReferrerEncoded) {
    struct Case {
        std::string path, source, campaign, address;
    };
    for (const Case& c : {
             Case{"Noctilo", "menu", "spring",
                  "market://details?id=com.example.noctilo.free&referrer=utm_source%3Dmenu%26utm_campaign%3Dspring"},
             Case{"com.example.other", "menu", "", "market://details?id=com.example.other"},
             Case{"Other", "", "x", "market://details?id=com.example.other"},
             Case{"Noctilo", "a&b=c", "x y",
                  "market://"
                  "details?id=com.example.noctilo.free&referrer=utm_source%3Da%2526b%253Dc%26utm_campaign%3Dx%2520y"},
             Case{"https://example.org/app", "", "", "https://example.org/app"},
             Case{"Unknown Maker", "", "", "market://search?q=pub:Unknown Maker"},
         }) {
        EXPECT_EQ(Market::GetMarketUrl(c.path, true, c.source, c.campaign, true).first, c.address) << c.path;
    }
}

TEST_F(Links, OpenMarketReplacesPlaceholdersAndOpens) {
    Versions::BundleId("com.example.noctilo");
    Market::OpenMarket("%BUNDLE_ID%", false, "menu", "c1", false);
    Market::OpenMarket("%MORVANE_APPS%", false, "", "", false);
    Market::SetAppCatalogue(nullptr);
    Market::OpenMarket("%BUNDLE_ID%", false, "menu", "c1", false);
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "market://details?id=com.example.noctilo.free&referrer=utm_source%3Dmenu%26utm_campaign%3Dc1",
                          "market://search?q=pub:Morvane%20Technology", "market://search?q=pub:com.example.noctilo"}));
}

TEST_F(Links, ParseQueryStringCases) {
    EXPECT_EQ(UriHelper::ParseQueryString("a=1&b&c=2=3"), (Pairs{{"a", "1"}, {"b", ""}, {"c", ""}}));
    EXPECT_EQ(UriHelper::ParseQueryString("https://h/p?x=%41&x=2"), (Pairs{{"x", "%41"}, {"x", "2"}}));
    EXPECT_EQ(UriHelper::ParseQueryString("k=v"), (Pairs{{"k", "v"}}));
}

TEST(AppIndexingReports, ActionNamesAndNullTitlesReachThePlugin) {
    TestSupport::LogCapture log;
    AppIndexing::EndAction(AppIndexing::Action::VIEW_ACTION, std::nullopt, "https://example.org/");
    AppIndexing::BeginAction(AppIndexing::Action::SHARE_ACTION, std::string("Moon"), "https://example.org/news/7");
    auto m = log.Messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], "AppIndexing.endAction: VIEW_ACTION \"null\" https://example.org/");
    EXPECT_EQ(m[1], "AppIndexing.beginAction: SHARE_ACTION \"Moon\" https://example.org/news/7");
}

namespace {

// Records every call the speech engine gets.
struct TtsRecorder {
    std::vector<std::string> calls;
    void Install() {
        Engine::Android::JavaClassStandIn c;
        c.staticMethods["getInstance"] = [this](const JavaArgs&) {
            struct Obj : Engine::Android::JavaInstance {
                explicit Obj(TtsRecorder* r) : JavaInstance("tts") {
                    for (std::string m : {"start", "speak", "stop", "setLanguage", "setSpeechRate", "getSpeechRate",
                                          "setPreferredEnginePackageName"})
                        Define(m, [r, m](const JavaArgs& a) {
                            r->calls.push_back(m + (a.empty() ? "" : "(" + a[0].AsString() + ")"));
                            return JavaValue(m == "getSpeechRate" ? JavaValue(1.5f) : JavaValue(true));
                        });
                }
            };
            return JavaValue(std::make_shared<Obj>(this));
        };
        Engine::Android::JavaClassRegistry::Register("com.morvanetechnology.common.TextToSpeechPlugin", std::move(c));
    }
};

} // namespace

TEST(TextToSpeechService, PassesTheLocaleSkipsEmptyTextAndStopsOnce) {
    TtsRecorder rec;
    rec.Install();
    {
        TextToSpeechAndroidImpl tts;
        tts.Speak("", "en");
        tts.Speak("Jupiter", "fr_FR");
        EXPECT_FLOAT_EQ(tts.SpeechRate(), 1.5f);
        tts.Dispose();
        tts.Dispose();
        EXPECT_EQ(tts.SpeechRate(), 0.0f);
        tts.Speak("Saturn", "en");
    }
    Engine::Android::JavaClassRegistry::ResetForTests();
    EXPECT_EQ(rec.calls,
              (std::vector<std::string>{"start()", "setLanguage(fr_FR)", "speak(Jupiter)", "getSpeechRate", "stop"}));
}

TEST(SpeechRecognitionService, LibraryResultsAreHandedToTheMainThread) {
    TestSupport::MainLoop loop;
    SpeechRecognition::ResultCallback results;
    Engine::Android::NativeLibrary::Define(
        "SpeechRecognitionPluginJNI", "_Recognizer_RegisterResultCallback",
        [&](const std::any& a) { results = std::any_cast<SpeechRecognition::ResultCallback>(a); });
    // The one instance registers on creation; a later test binary run may have
    // created it already, so register again through a direct call.
    auto& speech = SpeechRecognition::Instance();
    if (!results) results = &SpeechRecognition::OnResultStatic;
    std::vector<std::string> got;
    bool onMain = false;
    int sub = speech.onSpeechRecognitionResult.Subscribe([&](std::vector<std::string> t) {
        got = t;
        onMain = Engine::MainThread::IsCurrent();
    });
    std::thread([&] { results({"andromeda", "andromeda galaxy"}, 2); }).join();
    EXPECT_TRUE(got.empty());
    loop.Frame();
    speech.onSpeechRecognitionResult.Unsubscribe(sub);
    Engine::Android::NativeLibrary::ResetForTests();
    EXPECT_EQ(got, (std::vector<std::string>{"andromeda", "andromeda galaxy"}));
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(speech.isAvailable());
}

TEST(SpeechRecognitionService, RefusedMicrophoneReportsTheErrorThenFalse) {
    TestSupport::MainLoop loop;
    AndroidPermissions::ResetForTests();
    StandInSettings::SetPermissionsPreGranted(false);
    StandInSettings::SetPermissionAnswer("android.permission.RECORD_AUDIO", StandInSettings::UserCancelled);
    auto& speech = SpeechRecognition::Instance();
    std::vector<std::string> order;
    int e = speech.onSpeechRecognitionError.Subscribe(
        [&](int code, std::string m) { order.push_back(std::to_string(code) + " " + m); });
    int p = speech.onSpeechRecognitionPermission.Subscribe([&](bool g) { order.push_back(g ? "true" : "false"); });
    speech.RequestAuthorization();
    for (int i = 0; i < 3; ++i) {
        Engine::Android::PluginThread::WaitIdle();
        loop.Frame();
    }
    speech.onSpeechRecognitionError.Unsubscribe(e);
    speech.onSpeechRecognitionPermission.Unsubscribe(p);
    StandInSettings::ResetForTests();
    AndroidPermissions::ResetForTests();
    EXPECT_EQ(order, (std::vector<std::string>{"1 No RECORD_AUDIO permission", "false"}));
}
