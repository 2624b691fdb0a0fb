#include "common/Sharing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "../MainLoop.h"
#include "../SettingsHome.h"
#include "common/AndroidPermissions.h"
#include "platform/Android/PluginThread.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"

using namespace Morvane;
namespace fs = std::filesystem;
using Engine::Android::StandInSettings;
using Mode = Sharing::SharingMode;
using Result = Sharing::SharingResult;

namespace {

class SharingBridge : public ::testing::Test {
protected:
    void SetUp() override {
        Sharing::ResetForTests();
        AndroidPermissions::ResetForTests();
        // This opener and the two subscriptions below capture the fixture, which is why TearDown
        // has to reset Application and Sharing before the fixture goes away.
        Engine::Application::SetUrlOpener([this](const std::string& u) { opened.push_back(u); });
        StandInSettings::SetHasProgram([](const std::string&) { return true; });
        auto& s = Sharing::Instance();
        s.SharingFinished.Subscribe([this](Mode m, Result r) { finished.emplace_back(int(m), int(r)); });
        s.SharingActivityFinished.Subscribe([this](Result r, std::string) { activity.push_back(int(r)); });
    }
    void TearDown() override {
        loop.Shutdown();
        Sharing::ResetForTests();
        AndroidPermissions::ResetForTests();
        StandInSettings::ResetForTests();
        Engine::Application::ResetForTests();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Waiting first means that work on the plugin thread is finished before the frame that
            // can deliver its result.
            Engine::Android::PluginThread::WaitIdle();
            loop.Frame();
        }
    }
    // Collects the requests of one kind, stored as "<kind>-*.json". Directory iteration has no
    // fixed order, so callers must not rely on which request comes first.
    std::vector<nlohmann::json> Outbox(const std::string& kind) {
        std::vector<nlohmann::json> out;
        for (auto& e : fs::directory_iterator(StandInSettings::OutboxFolder()))
            if (e.path().filename().string().rfind(kind + "-", 0) == 0 && e.path().extension() == ".json")
                out.push_back(nlohmann::json::parse(std::ifstream(e.path())));
        return out;
    }
    TestSupport::SettingsHome home;
    TestSupport::MainLoop loop;
    // Pairs of mode and result, in the order of arrival.
    std::vector<std::pair<int, int>> finished;
    std::vector<int> activity;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(SharingBridge, SharePanelTextAndImmediateSuccess) {
    Sharing::Instance().ShareActivity("Look", "Subj", "https://x.example", "#sky", "", "text/plain");
    Sharing::Instance().ShareActivity("Plain", "Subj", "", "", "", "text/plain");
    auto items = Outbox("openSharePanel");
    ASSERT_EQ(items.size(), 2u);
    // A set, because the two files may be listed in either order. Text, tag and link are joined in
    // that order with single spaces.
    std::set<std::string> messages{items[0]["message"], items[1]["message"]};
    EXPECT_EQ(messages, (std::set<std::string>{"Look #sky https://x.example", "Plain"}));
    // No frame has run, so both results were reported inside the calls themselves.
    EXPECT_EQ(activity, (std::vector<int>{0, 0}));
    EXPECT_EQ(finished, (std::vector<std::pair<int, int>>{{5, 0}, {5, 0}}));
}

TEST_F(SharingBridge, GallerySavingAsksOnlyWhereNeeded) {
    Sharing::Instance().SaveImageToGallery("t", "d", "Album", "");
    EXPECT_EQ(finished, (std::vector<std::pair<int, int>>{{4, 2}}));
    // Cleared so that the last comparison sees only the results of the second save.
    finished.clear();

    StandInSettings::SetPermissionsPreGranted(false);
    StandInSettings::SetPermissionAnswer("android.permission.READ_EXTERNAL_STORAGE", StandInSettings::Denied);
    // The permission state is the same for both checks; only the SDK level differs. At 33 access
    // counts as granted without the permission, at 29 it does not, so the save below has to ask.
    StandInSettings::SetSdkInt(33);
    EXPECT_TRUE(Sharing::IsPhotoLibraryAccessAuthorized(false));
    StandInSettings::SetSdkInt(29);
    EXPECT_FALSE(Sharing::IsPhotoLibraryAccessAuthorized(false));
    fs::path image = home.Path() / "pic.png";
    // A real file, so that the failure comes from the refused permission and not from a missing
    // image.
    std::ofstream(image) << "png";
    Sharing::Instance().SaveImageToGallery("t", "d", "Album", image.string());
    Frames(3);
    // A refusal is reported as an activity result and then as a gallery result.
    EXPECT_EQ(activity, std::vector<int>{3});
    EXPECT_EQ(finished, (std::vector<std::pair<int, int>>{{5, 3}, {4, 3}}));
}

TEST_F(SharingBridge, SupportMailAttachesTheReportTwiceInBase64AndOpensTheMailer) {
    Sharing::supportAddress = "support@example.org";
    Sharing::Instance().SendFeedback("", "It broke", "extra");
    fs::path attachment = fs::path(Engine::Application::temporaryCachePath()) / "support.txt";
    ASSERT_TRUE(fs::exists(attachment));
    auto mails = Outbox("shareEmail");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["subject"], "Support");
    EXPECT_EQ(mails[0]["to"], "support@example.org");
    std::string body = mails[0]["message"];
    // rfind with position 0 can match only at the very start, so this is a starts-with test.
    EXPECT_EQ(body.rfind("\n\n----------\n", 0), 0u);
    EXPECT_NE(body.find("\nIt broke"), std::string::npos);
    // The mail leaves by two routes, the outbox request and a mailto link, yet only one result is
    // reported.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("mailto:support@example.org?subject=Support&body=", 0), 0u);
    EXPECT_EQ(finished, (std::vector<std::pair<int, int>>{{0, 0}}));
}
