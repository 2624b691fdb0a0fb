// Voice search through the main screen over the real catalogue: a held search button
// listens through a fake recognizer, the voice alert follows the run, and the phrase
// heard selects its object in the sky.
#include "tests/app/Interface/SearchView/SkySearchFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/Interface/Alerts/IMiscellaneousAlertController.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/VoiceSearchRoutine.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Control.h"
#include "common/Interface/Search/SearchIndex.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::SpeechAlertState;

// Grants permission at once and does not log the request, so the first entry in calls is the start
// of listening. The test relies on that when it waits for calls to become non-empty.
class HeardRecognizer : public Morvane::Noctilo::IVoiceRecognizer {
public:
    std::vector<std::string> calls;
    bool Available() override { return true; }
    void RequestAuthorization() override { permission.Raise(true); }
    void Start(const std::string& language) override { calls.push_back("start " + language); }
    void Stop() override { calls.push_back("stop"); }
    Morvane::Event<bool>& Permission() override { return permission; }
    Morvane::Event<bool>& AvailabilityChanged() override { return availability; }
    Morvane::Event<int, std::string>& Error() override { return error; }
    Morvane::Event<std::vector<std::string>>& Result() override { return result; }
    Morvane::Event<bool> permission, availability;
    Morvane::Event<int, std::string> error;
    Morvane::Event<std::vector<std::string>> result;
};

// The voice alert as the screen asks for it; it reads the run's state when looked at.
class VoiceAlerts : public Morvane::Noctilo::Alerts::IMiscellaneousAlertController {
public:
    // Empty until the screen asks for the alert. After that each call asks the run for its current
    // state, so the test can follow it without being notified.
    std::function<SpeechAlertState()> state;
    bool IsAlertOpened() const override { return state != nullptr; }
    void OfferToExitPlanetrail(Morvane::Noctilo::Alerts::AlertReply) override {}
    void DataDownloadProgress(Morvane::Interface::Alerts::IAlertProgressProvider*,
                              Morvane::Noctilo::Alerts::AlertReply) override {}
    // The reply callback is dropped, so in this test the alert is never answered. Returning true
    // tells the run that the alert is showing.
    bool VoiceSearchRecognition(std::function<SpeechAlertState()> s, Morvane::Noctilo::Alerts::AlertReply) override {
        state = std::move(s);
        return true;
    }
};

// Adds a main screen with a fake recognizer and fake alerts to the sky search fixture. The fixture
// owns both fakes and hands out plain pointers to them, so the screen has to be destroyed before
// they are.
class VoiceSearchSky : public SkySearchSupport::SkySearch {
protected:
    void SetUp() override {
        // Set before the base set-up, so the resource directory is already known while that runs.
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        // The index is shared static state, and entries from an earlier test must not answer this
        // one's search.
        Morvane::Interface::SearchIndex::Clear();
        SkySearch::SetUp();
        // A skip or a fatal failure in the base leaves only the base's own SetUp, so it has to be
        // checked here. Returning early leaves screen null, which TearDown allows for.
        if (IsSkipped() || HasFatalFailure()) return;
        Engine::Template::ClearCache();
        // Registered before the screen is created, so the service is there whenever the screen
        // looks for it.
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Noctilo::Alerts::IMiscellaneousAlertController>(&alerts);
        auto* root = Engine::SceneObject::Create("Interface");
        root->SetLayer(Engine::LayerMask::NameToLayer("UI"));
        auto* safe = Engine::SceneObject::Create("SafeZone", root)->AddComponent<Control>();
        safe->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen = root->AddComponent<InterfaceScript>();
        screen->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen->_safeZoneControl = safe;
        // Put in place before the first frames run, so the screen does not run a frame without the
        // fake.
        screen->voiceRecognizer = &recognizer;
        Frames(3);
    }
    void TearDown() override {
        // The screen goes before the recognizer and the alerts it holds on to.
        if (screen) Engine::Object::DestroyImmediate(screen->sceneObject());
        screen = nullptr;
        // One frame with the screen already gone, before the base takes the rest down.
        Frames(1);
        Morvane::Interface::SearchIndex::Clear();
        SkySearch::TearDown();
        // Undoes the environment change and drops what was loaded under it, so later tests in this
        // process start from their own resources.
        unsetenv("NOCTILO_RESOURCES");
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
    }
    // Frames until `done`, at most `limit`, letting threads and real time move on.
    void FramesUntil(const std::function<bool()>& done, int limit) {
        // Running out of frames is not reported, so callers check the condition again afterwards.
        // The 2 ms sleep gives worker threads time: a limit of 500 means at least one second of
        // real time.
        for (int n = 0; n < limit && !done(); ++n) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames(1);
        }
    }

    HeardRecognizer recognizer;
    VoiceAlerts alerts;
    InterfaceScript* screen = nullptr;
};

TEST_F(VoiceSearchSky, AHeldSearchButtonListensAndTheWordHeardSelectsItsStar) {
    if (IsSkipped()) return;
    // A typed search supplies the expected object, so the spoken search is checked against the
    // catalogue's own answer and not a fixed id.
    const auto typed = Typed("sirius");
    ASSERT_FALSE(typed.empty());
    const auto sirius = ObjectOf(typed.front());
    ASSERT_NE(sirius, nullptr);

    screen->SearchHoldStart();
    FramesUntil([&] { return !recognizer.calls.empty(); }, 200);
    ASSERT_EQ(recognizer.calls, std::vector<std::string>{"start en"}) << "the hold did not start listening";
    ASSERT_TRUE(alerts.state) << "no voice alert";
    EXPECT_EQ(alerts.state(), SpeechAlertState::Listen);
    // Released soon after listening began. The recording must still run on to its full length.
    screen->SearchHoldStop();
    // A second entry can only be the stop here, because the start is already in the list.
    FramesUntil([&] { return recognizer.calls.size() > 1; }, 400);
    EXPECT_EQ(recognizer.calls.back(), "stop") << "recording did not end three seconds in";
    EXPECT_EQ(alerts.state(), SpeechAlertState::Process);
    recognizer.result.Raise({"sirius"});
    FramesUntil([&] { return screen->VoiceSearch()->Ended(); }, 500);
    ASSERT_TRUE(screen->VoiceSearch()->Ended()) << "the match never came back";
    EXPECT_EQ(alerts.state(), SpeechAlertState::Finishing);
    // Two more frames let the found item reach the selection before it is read.
    Frames(2);
    EXPECT_EQ(selection_.SelectedObject(), sirius) << "the word heard did not select its star";
}

} // namespace
