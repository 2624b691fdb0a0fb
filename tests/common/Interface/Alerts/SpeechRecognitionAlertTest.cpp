// The voice-search alert follows its run's state on every layout pass.
#include "tests/common/Interface/Alerts/AlertBuilder.h"
#include "tests/common/Interface/Alerts/ShippedStrings.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include "common/Interface/Alerts/SpeechRecognitionAlert.h"
#include "common/Localization/Localization.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Interface::Alerts;
using State = SpeechRecognitionAlert::RecognitionState;

// Shared by the builder and the layout test, which adds these heights up to find where each part
// should lie.
constexpr float kMicHeight = 30, kVoiceHeight = 40;

void BuildSpeech(Engine::SceneObject& root) {
    auto* alert = TestSupport::BuildAlert<SpeechRecognitionAlert>(root, false);
    auto* box = alert->boxControl->sceneObject();
    alert->micPicControl = TestSupport::AddAlertPart("Mic", box, {40, kMicHeight});
    alert->voiceImage = TestSupport::AddAlertPart("Voice", box, {60, kVoiceHeight});
    alert->alertText->multiline = true;
}

// Drives the alert through the state member: the alert asks for it by a callback, so a test
// assigns a new value and runs frames to see the effect.
class SpeechRecognitionAlertTest : public TestSupport::InterfaceTest {
protected:
    SpeechRecognitionAlertTest() {
        Engine::Template::RegisterBuilder(std::string(AlertManager::kTemplateFolder) + "Tests/Speech", BuildSpeech);
        root = Root();
        manager = TestSupport::MakeAlertManager(root->sceneObject());
        manager->sceneObject()->SetActive(true);
        Frame();
    }
    ~SpeechRecognitionAlertTest() override { Engine::Template::ClearCache(); }
    SpeechRecognitionAlert* Show() {
        auto* shown = manager->ShowCustomAlert("VoiceSearch", "Tests/Speech",
                                               [this](const std::string& r) { replies.push_back(r); });
        auto* alert = dynamic_cast<SpeechRecognitionAlert*>(shown);
        // Set right after showing and before a test runs its next frame. The lambda reads the
        // member each time it is called, so later assignments reach the alert without another
        // call.
        if (alert) alert->ChangeRecognitionState = [this] { return state; };
        return alert;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    TestSupport::ShippedStrings strings;
    State state = State::Listen;
    // Keeps every reply rather than the last one, so that a repeated reply can be noticed.
    std::vector<std::string> replies;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    AlertManager* manager = nullptr;
};

TEST_F(SpeechRecognitionAlertTest, EachStateShowsItsMessageAndItsButtonOrPicture) {
    // Expected texts are looked up by key in the same tables the alert uses, so a change of
    // wording does not break the test.
    auto common = [](const char* key) { return Morvane::Localization::Localize(key, "common"); };
    // The OK button and the voice picture take turns: listening and processing show the picture,
    // while the error states show the button, since the user has to answer them.
    const struct {
        State state;
        std::string text;
        bool okShown;
    } cases[] = {
        {State::Listen, common("COMMON_SPEECH_RECOGNITION_LISTENING"), false},
        {State::Process, common("COMMON_SPEECH_RECOGNITION_PROCESSING"), false},
        {State::Error, common("COMMON_SPEECH_RECOGNITION_ERROR"), true},
        {State::FinalError, common("COMMON_SPEECH_RECOGNITION_FINAL_ERROR"), true},
        {State::Unavailable, common("COMMON_SPEECH_RECOGNITION_UNAVAILABLE"), true},
        {State::PermissionError, "", true},
    };
    SpeechRecognitionAlert* alert = Show();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->OkTitle(), common("COMMON_OK"));
    for (auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        state = c.state;
        Frames(2);
        if (!c.text.empty()) EXPECT_EQ(alert->Text(), c.text);
        else EXPECT_EQ(alert->Text().find("%{RT_APP_NAME}"), std::string::npos) << "the app name is filled in";
        EXPECT_EQ(alert->buttonOk->sceneObject()->activeSelf(), c.okShown);
        EXPECT_EQ(alert->voiceImage->sceneObject()->activeSelf(), !c.okShown);
    }
    // Passing through the error states must not answer by itself. A reply needs a click or the
    // finishing state.
    EXPECT_TRUE(replies.empty());
}

TEST_F(SpeechRecognitionAlertTest, FinishingRepliesOkOnceThoughTheStateStays) {
    SpeechRecognitionAlert* alert = Show();
    ASSERT_NE(alert, nullptr);
    Frames(30);
    state = State::Finishing;
    Frames(60); // the whole closing animation reads "finishing" again
    // Comparing with a list of one catches both a missing reply and a second one sent while the
    // alert closes.
    EXPECT_EQ(replies, std::vector<std::string>{Alert::kButtonOk});
    EXPECT_FALSE(manager->IsAlertOpened());
}

TEST_F(SpeechRecognitionAlertTest, TheBoxFollowsTheMessageAndThePictureBelowIt) {
    SpeechRecognitionAlert* alert = Show();
    ASSERT_NE(alert, nullptr);
    Frames(30);
    // The message's height is read from the laid-out text, as it depends on how the text wraps.
    // The other terms are constants.
    const float message = alert->alertText->DesignSize.y;
    // The parts are stacked from the top: the top offset, the microphone of height 30, an inner
    // offset, then the message.
    const float top = kMicHeight + SpeechRecognitionAlert::_boxTopOffsetY + SpeechRecognitionAlert::_boxInnerOffsetY;
    EXPECT_FLOAT_EQ(alert->micPicControl->BorderMax.y, SpeechRecognitionAlert::_boxTopOffsetY);
    EXPECT_FLOAT_EQ(alert->alertText->BorderMax.y, top);
    EXPECT_FLOAT_EQ(alert->voiceImage->BorderMax.y, top + message + SpeechRecognitionAlert::_boxInnerOffsetY);
    // The button has the same top as the picture. The two are not shown together, so one place
    // below the message serves both.
    EXPECT_FLOAT_EQ(alert->buttonOk->BorderMax.y, top + message + SpeechRecognitionAlert::_boxInnerOffsetY);
    // The voice picture is the lowest part while listening, so the box ends at the picture's top
    // plus its height of 40 and the bottom offset.
    EXPECT_FLOAT_EQ(alert->boxControl->DesignSize.y,
                    alert->voiceImage->BorderMax.y + kVoiceHeight + SpeechRecognitionAlert::_boxBottomOffsetY);
}

} // namespace
