/*
 * Feeds share outcomes to ShareResults and checks which gallery alerts follow. A recording
 * controller registered with ServiceInitializer receives the alert requests, and a test plays the
 * user by calling the answer handler it kept. The asked and agreed flags are static members of
 * States, shared by the tests of a process, so the fixture resets them before and after each one.
 */
#include "app/Interface/ShareResults.h"

#include "app/Objects/Sky/States.h"
#include "common/ISharingAlertController.h"
#include "common/Initializer/ServiceInitializer.h"
#include "tests/common/SettingsHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Morvane::Sharing;
using Morvane::Noctilo::ShareResults;
using Morvane::Noctilo::States;
using Mode = Sharing::SharingMode;
using Result = Sharing::SharingResult;

// Alerts that record what they were asked to show and keep the question's answer handler.
class RecordingSharingAlerts : public Morvane::ISharingAlertController {
public:
    std::vector<std::string> shown;
    // Empty until a question has been requested, and calling an empty std::function throws, so a
    // test checks shown before it answers.
    std::function<void(const std::string&)> answer;
    void RequestPermissionToSaveInGallery(std::function<void(const std::string& button)> a) override {
        shown.push_back("question");
        answer = std::move(a);
    }
    void NotAllowedToSaveInGallery() override { shown.push_back("not allowed"); }
};

class ShareResultsTest : public ::testing::Test {
protected:
    ShareResultsTest() {
        States::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::ISharingAlertController>(&alerts);
    }
    // This body runs before the members are destroyed, so the registration is cleared while alerts
    // still exists.
    ~ShareResultsTest() override {
        Morvane::ServiceInitializer::ClearAll();
        States::ResetForTests();
    }
    TestSupport::SettingsHome home;
    RecordingSharingAlerts alerts;
    ShareResults results;
};

// The first good share asks about the gallery; whatever the answer, it is never asked again.
TEST_F(ShareResultsTest, TheFirstGoodShareAsksAboutTheGalleryOnceWhateverTheAnswer) {
    for (const char* button : {"ButtonOk", "ButtonCancel"}) {
        SCOPED_TRACE(button);
        // Both rounds share one results object and the static flags, so the second answer needs
        // the unasked state put back by hand.
        States::isAskedSaveToGallery = States::isAgreeSaveToGallery = false;
        alerts.shown.clear();
        results.OnActivityFinished(Result::UserCancelled, "mail");
        EXPECT_TRUE(alerts.shown.empty()) << "a cancelled share asks nothing";
        // The cancelled share before this must not use up the question, which is still due on the
        // first success.
        results.OnActivityFinished(Result::Success, "mail");
        ASSERT_EQ(alerts.shown, std::vector<std::string>{"question"});
        alerts.answer(button);
        EXPECT_TRUE(States::isAskedSaveToGallery);
        EXPECT_EQ(States::isAgreeSaveToGallery, std::string(button) == "ButtonOk");
        results.OnActivityFinished(Result::Success, "mail");
        // The second entry point must respect the earlier answer as well, so shown keeps its
        // single entry.
        results.OnSharingFinished(Mode::Activity, Result::Success);
        EXPECT_EQ(alerts.shown.size(), 1u) << "asked a second time";
    }
    // The answer is in the settings a restart reads.
    TestSupport::SettingsHome::Reopen();
    // Cleared in memory so that a true value after Load can only have come from the stored
    // settings.
    States::isAskedSaveToGallery = false;
    States::Load();
    EXPECT_TRUE(States::isAskedSaveToGallery);
}

// Only a save the system refused while one was under way says it is not allowed.
TEST_F(ShareResultsTest, ARefusedGallerySaveSaysSoOnlyWhileOneIsUnderWay) {
    struct Case {
        Mode mode;
        Result result;
        bool saving;
        bool told;
    };
    // The first case is the one that is told. Each other case differs from it in exactly one of
    // mode, result or saving, which shows that all three are needed.
    const Case cases[] = {{Mode::Gallery, Result::Denied, true, true},
                          {Mode::Gallery, Result::Denied, false, false},
                          {Mode::Gallery, Result::Error, true, false},
                          {Mode::Activity, Result::Denied, true, false},
                          {Mode::Email, Result::Denied, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.result));
        alerts.shown.clear();
        // A new object for each case keeps a save mark left by one from reaching the next.
        ShareResults fresh;
        if (c.saving) fresh.GallerySaveStarted();
        fresh.OnSharingFinished(c.mode, c.result);
        EXPECT_EQ(alerts.shown == std::vector<std::string>{"not allowed"}, c.told);
    }
    // Through the share panel too, and the mark is spent after one answer.
    alerts.shown.clear();
    results.GallerySaveStarted();
    // A denial through OnActivityFinished does count for the gallery save, unlike Mode::Activity
    // passed to OnSharingFinished in the table above. The first call spends the mark, so two
    // denials give one notice.
    results.OnActivityFinished(Result::Denied, "");
    results.OnActivityFinished(Result::Denied, "");
    EXPECT_EQ(alerts.shown, std::vector<std::string>{"not allowed"});
    EXPECT_FALSE(results.SavingToGallery());
}

} // namespace
