/*
 * Shows parsed ads through MorvaneInterfaceProvider on a real AlertManager and checks which alert
 * opens, what it says and which action the handler gets. Make builds the scene, the manager and
 * the presenter, with or without the image template; JSON ads then go through Parse into ShowAd.
 * The tests press buttons by calling CloseAction, which runs the handler. An alert left open makes
 * the next ShowAd fail, so each one is closed before another ad is shown. The answer table and the
 * thumbnail choice are tested directly, without an alert.
 */
#include <gtest/gtest.h>

#include "common/Services/AdCore/AdParser.h"
#include "common/Services/AdCore/ImageAd.h"
#include "common/Services/AdCore/MorvaneInterfaceProvider.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/Services/AdCore/AdAlertBuilder.h"
#include "tests/common/Services/AdCore/AdFixtures.h"

namespace {

using Morvane::Json;
using Morvane::Interface::Alerts::Alert;
using Morvane::Interface::Alerts::AlertManager;
using Morvane::Service::Media::MediaFile;
using namespace Morvane::Service::AdCore;
using namespace TestSupport::AdCore;

// Ids and titles count from zero: Actions(2) gives a0 "Button 0" and a1 "Button 1". The expected
// values below rely on these names.
std::vector<AdAction> Actions(int n) {
    std::vector<AdAction> out;
    for (int i = 0; i < n; ++i) out.emplace_back("a" + std::to_string(i), "", "Button " + std::to_string(i));
    return out;
}

// Takes the ad by value, so the caller's JSON keeps its own actions and can be used again with
// another count.
Json WithActions(Json ad, int n) {
    ad["actions"] = Json::array();
    for (auto& a : Actions(n)) ad["actions"].push_back({{"id", a.Id}, {"title", a.Title}, {"targetUrl", ""}});
    return ad;
}

std::shared_ptr<IAd> Parse(const Json& ad) {
    Json list = Json::array({Unit("info", ad)});
    auto units = AdParser().ParseAdUnits(&list);
    // Null when the parser dropped the unit. ShowAd refuses a null ad too, so a test expecting a
    // refusal should be sure that its ad parses.
    return units && units->count("info") ? units->at("info").Ad() : nullptr;
}

class MorvaneInterfaceProviderTest : public TestSupport::InterfaceTest {
protected:
    // May be called again within a test to switch the image template. The template cache is
    // cleared first, and root_, manager_ and presenter_ are all replaced, so pointers taken
    // earlier belong to the former setup.
    void Make(bool withImage) {
        Engine::Template::ClearCache();
        root_ = Root();
        manager_ = MakeAdAlertManager(root_->sceneObject(), withImage);
        presenter_ = std::make_unique<MorvaneInterfaceProvider>(manager_);
        Frame();
    }
    // Clears the template cache once more, so the templates of the last Make do not stay for the
    // next test.
    ~MorvaneInterfaceProviderTest() override { Engine::Template::ClearCache(); }
    void Frame() { player->Step(); }
    // The alert on the screen, if any.
    Alert* Open() {
        // Looks at the two text alerts only; an image alert has to be searched for in the scene,
        // as the image test does.
        for (auto* a : {manager_->Ok(), manager_->OkCancel()})
            if (a && (a->IsOpening() || a->IsOpened())) return a;
        return nullptr;
    }
    // This pointer and the next are unset until Make runs, so each test calls it first.
    Morvane::Noctilo::BaseInterfaceScript* root_ = nullptr;
    AlertManager* manager_ = nullptr;
    std::unique_ptr<MorvaneInterfaceProvider> presenter_;
};

TEST_F(MorvaneInterfaceProviderTest, TheSupportedKindsFollowTheImageTemplate) {
    Make(false);
    EXPECT_EQ(presenter_->SupportedAdTypes(), std::vector<AdType>{AdType::TextAd});
    Make(true);
    EXPECT_EQ(presenter_->SupportedAdTypes(), (std::vector<AdType>{AdType::TextAd, AdType::ImageAd}));
    // Without a manager there is no image template to ask for, and text remains.
    EXPECT_EQ(MorvaneInterfaceProvider(nullptr).SupportedAdTypes(), std::vector<AdType>{AdType::TextAd});
}

TEST_F(MorvaneInterfaceProviderTest, ATextAdShowsWithOneOrTwoActionsAndNeverWithThree) {
    Make(true);
    struct Case {
        int actions;
        bool shown;
        bool twoButtons;
    };
    // One action opens the alert with a single button and two open the one with OK and Cancel.
    // With none there is nothing to press, and a third would have no button, so both are refused.
    for (auto c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}, Case{3, false, false}}) {
        auto ad = Parse(WithActions(GoodAd("1"), c.actions));
        ASSERT_TRUE(ad);
        int answers = 0;
        EXPECT_EQ(presenter_->ShowAd(ad, [&](auto&, auto&) { ++answers; }), c.shown) << c.actions;
        Alert* open = Open();
        EXPECT_EQ(open != nullptr, c.shown);
        if (!open) continue;
        EXPECT_EQ(open, c.twoButtons ? manager_->OkCancel() : manager_->Ok());
        EXPECT_EQ(open->type, "adcore");
        EXPECT_EQ(open->Title(), "Title 1");
        EXPECT_EQ(open->Text(), "Text 1");
        EXPECT_EQ(open->OkTitle(), "Button 0");
        if (c.twoButtons) {
            EXPECT_EQ(open->CancelTitle(), "Button 1");
        }
        // Has to be set for the back button to reach the handler as an answer.
        EXPECT_TRUE(open->ReportBack);
        // Runs the handler and also frees the screen; otherwise the next case would be refused for
        // the wrong reason.
        open->CloseAction(Alert::kButtonOk);
        EXPECT_EQ(answers, 1);
    }
    EXPECT_FALSE(presenter_->ShowAd(nullptr, nullptr));
    Json video = GoodAd("2", "VideoAd");
    // The URL lets the video ad parse, so it is refused for its kind and not for being null.
    video["videoUrl"] = "https://v.example/x.mp4";
    EXPECT_FALSE(presenter_->ShowAd(Parse(video), nullptr)) << "video ads are not shown";
}

TEST_F(MorvaneInterfaceProviderTest, ARefusalIsNoAnswerAndEachAnswerMapsToItsAction) {
    Make(false);
    auto ad = Parse(GoodAd("1"));
    std::vector<std::optional<AdAction>> answers;
    // Also checks that the handler is given the very ad that was shown, not a copy.
    auto record = [&](const std::shared_ptr<IAd>& shown, const std::optional<AdAction>& action) {
        EXPECT_EQ(shown, ad);
        answers.push_back(action);
    };
    // Takes the screen with a foreign alert. ShowAd then returns false and must leave the handler
    // alone, or the caller would count an answer for an ad nobody saw.
    ASSERT_TRUE(manager_->ShowAlertOk("other", "Busy", "Busy", nullptr));
    EXPECT_FALSE(presenter_->ShowAd(ad, record)) << "another alert is open";
    EXPECT_TRUE(answers.empty()) << "the refusal is not an answer";
    Open()->CloseAction(Alert::kButtonOk);

    ASSERT_TRUE(presenter_->ShowAd(ad, record));
    Open()->CloseAction(Alert::kButtonBack);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]) << "backing out chooses no action";

    // The answer table.
    struct Case {
        const char* answer;
        int actions;
        const char* chosen; // nullptr: none
    };
    // Cancel means the second action when there is one and falls back to the first: a1 of two or
    // three, a0 of one. Back, an unknown answer and an empty list choose nothing.
    for (auto c : {Case{"ButtonOk", 2, "a0"}, Case{"ButtonCancel", 2, "a1"}, Case{"ButtonCancel", 1, "a0"},
                   Case{"ButtonBack", 2, nullptr}, Case{"Refused", 2, nullptr}, Case{"ButtonOk", 0, nullptr},
                   Case{"ButtonCancel", 3, "a1"}}) {
        auto action = MorvaneInterfaceProvider::ButtonAdAction(c.answer, Actions(c.actions));
        EXPECT_EQ(action.has_value(), c.chosen != nullptr) << c.answer << " " << c.actions;
        // Guards the dereference; a mismatch was already reported by the line above.
        if (action && c.chosen) {
            EXPECT_EQ(action->Id, c.chosen);
        }
    }
}

TEST_F(MorvaneInterfaceProviderTest, AnImageAdNeedsTheTemplateAndAnActionAndShowsItsPicture) {
    Json image = GoodImageAd("1", "https://files.example/p", Json::array({Thumbnail(480, 480)}));
    Make(false);
    auto ad = std::dynamic_pointer_cast<ImageAd>(Parse(image));
    ASSERT_TRUE(ad);
    EXPECT_FALSE(presenter_->ShowAd(ad, nullptr)) << "no image alert template";
    // Same ad JSON, now with the template, so the refusal that follows is due to the missing
    // action.
    Make(true);
    EXPECT_FALSE(presenter_->ShowAd(Parse(WithActions(image, 0)), nullptr)) << "no action";
    // Three actions are accepted here, unlike for a text ad; the third gets no button of its own.
    for (int actions : {1, 3}) {
        ad = std::dynamic_pointer_cast<ImageAd>(Parse(WithActions(image, actions)));
        int answers = 0;
        ASSERT_TRUE(presenter_->ShowAd(ad, [&](auto&, const std::optional<AdAction>& a) {
            ++answers;
            // Cancel is the second action when there is one.
            EXPECT_EQ(a ? a->Id : "", actions >= 2 ? "a1" : "a0");
        }));
        EXPECT_TRUE(manager_->IsAlertOpened());
        Frame();
        auto alerts = root_->sceneObject()->GetComponentsInChildren<Morvane::Interface::Alerts::ImageAlert>(true);
        // Relies on the frames stepped at the end of the loop: an alert still left from the first
        // round would make this two.
        ASSERT_EQ(alerts.size(), 1u) << "the one of the last closed is gone";
        auto* shown = alerts[0];
        EXPECT_EQ(shown->Title(), "Title 1");
        EXPECT_EQ(shown->OkTitle(), "Button 0");
        // With one action the Cancel button is hidden, yet closing with it below still reports a0,
        // so the ad gets an answer either way.
        EXPECT_EQ(shown->buttonCancel->sceneObject()->activeSelf(), actions >= 2);
        if (actions >= 2) {
            EXPECT_EQ(shown->CancelTitle(), "Button 1");
        }
        EXPECT_EQ(shown->type, "adcore");
        shown->CloseAction(Alert::kButtonCancel);
        EXPECT_EQ(answers, 1);
        // Gives the closed alert time to leave the scene before the next round counts again.
        for (int i = 0; i < 30; ++i) Frame();
    }
}

TEST_F(MorvaneInterfaceProviderTest, TheThumbnailIsTheLastOfAtLeast420SquaredElseTheFirst) {
    Make(false);
    auto file = [](int w, int h) { return MediaFile("f", "e", w, h, 1, "image/png"); };
    struct Case {
        std::vector<MediaFile> files;
        std::optional<std::pair<int, int>> chosen;
    };
    // In the first row 480x480 and 1024x512 are big enough and the later one wins; 420x419 fails
    // by one pixel of height. In the second no width reaches 420, so the first file is taken. In
    // the third 420x420 just qualifies, while 419x2000 fails on width alone. An empty list gives
    // no file.
    const std::vector<Case> cases = {
        {{file(300, 300), file(480, 480), file(1024, 512), file(420, 419)}, std::pair{1024, 512}},
        {{file(400, 1000), file(400, 800), file(400, 600)}, std::pair{400, 1000}},
        {{file(420, 420), file(419, 2000)}, std::pair{420, 420}},
        {{}, std::nullopt}};
    for (const auto& c : cases) {
        auto chosen = presenter_->AppropriateThumbnail(c.files);
        ASSERT_EQ(chosen.has_value(), c.chosen.has_value());
        if (chosen) {
            EXPECT_EQ(std::pair(chosen->Width, chosen->Height), *c.chosen);
        }
    }
}

} // namespace
