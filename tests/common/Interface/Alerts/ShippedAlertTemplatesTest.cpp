// The alert templates the app ships build the alert kinds the catalogue asks
// for by name, with every part they lay out wired, and open and answer.
#include "tests/common/Interface/Alerts/AlertBuilder.h"
#include "tests/common/Interface/Alerts/ShippedStrings.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include <cstdlib>

#include "common/Interface/Alerts/AlertCalibration.h"
#include "common/Interface/Alerts/AlertProgress.h"
#include "common/Interface/Alerts/AlertTypes.h"
#include "common/Interface/Alerts/ImageAlert.h"
#include "common/Interface/Alerts/Rate.h"
#include "common/Interface/Alerts/SpeechRecognitionAlert.h"
#include "common/Interface/InterfaceTypes.h"
#include "platform/Resources/Resources.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Interface::Alerts;

// Loads the templates from the resource folders instead of registering builders, so a test here
// fails when a template and the alert class it is meant for drift apart.
class ShippedAlertTemplatesTest : public TestSupport::InterfaceTest {
protected:
    ShippedAlertTemplatesTest() {
        // Points the resource lookup at the source tree, and the root added below brings in the
        // generated resources. The environment variable belongs to the whole process, so the
        // destructor removes it again.
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        // A template cached by an earlier test would otherwise be used in place of the one from
        // the resources.
        Engine::Template::ClearCache();
        // The types are registered ahead of the first Template::Load, so that the templates'
        // components can be created.
        InterfaceTypes::Register();
        AlertTypes::Register();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::IAudio>(&audio);
        root = Root();
        auto* node = Engine::SceneObject::Create("Alerts");
        // The object stays inactive while the fields are filled in, so the manager becomes active
        // with its templates and parent in place.
        node->SetActive(false);
        manager = node->AddComponent<AlertManager>();
        const std::string folder = AlertManager::kTemplateFolder;
        manager->_okTemplate = Engine::Template::Load(folder + "AlertOk");
        manager->_okCancelTemplate = Engine::Template::Load(folder + "AlertOkCancel");
        manager->_rateTemplate = Engine::Template::Load(folder + "AlertRate");
        manager->imageTemplate = Engine::Template::Load(folder + "AlertImage");
        manager->_parentTransform = root->sceneObject();
        node->SetActive(true);
        Frame();
    }
    ~ShippedAlertTemplatesTest() override {
        Engine::Template::ClearCache();
        Engine::Resources::Reset();
        unsetenv("NOCTILO_RESOURCES");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The parts every alert lays out.
    static void ExpectWired(const Alert* a, bool cancel) {
        // A failed ASSERT leaves just this function, and the caller carries on. Tests that go on
        // to use the pointer therefore assert on it again themselves.
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->boxControl && a->titleControl && a->messageControl);
        EXPECT_TRUE(a->alertTitle && a->alertText && a->buttonOk && a->buttonOkCaption);
        // Compares both ways: a missing Cancel button fails where one is wanted, and so does an
        // extra one where none is.
        EXPECT_EQ(bool(a->buttonCancel), cancel);
        EXPECT_EQ(bool(a->buttonCancelCaption), cancel);
    }

    TestSupport::ShippedStrings strings;
    TestSupport::ClickCounter audio;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    AlertManager* manager = nullptr;
};

TEST_F(ShippedAlertTemplatesTest, TheStandardAlertsAndTheStarAlertAreBuiltWithTheirParts) {
    ExpectWired(manager->Ok(), false);
    ExpectWired(manager->OkCancel(), true);
    // The cast gives null when the template builds an alert of another kind, which ExpectWired
    // then reports.
    auto* rate = dynamic_cast<Rate*>(manager->RateView());
    ExpectWired(rate, true);
    ASSERT_NE(rate, nullptr);
    ASSERT_EQ(rate->stars.size(), 5u);
    for (auto& s : rate->stars) EXPECT_TRUE(s && s->on && s->off);
}

TEST_F(ShippedAlertTemplatesTest, TheNamedTemplatesOpenAsTheirKindAndAnswer) {
    // The lambdas capture nothing and so convert to plain function pointers, which lets the table
    // test for a different class in each row.
    const struct {
        const char* name;
        bool (*isKind)(Alert*);
    } cases[] = {
        {"AlertProgress", [](Alert* a) { return dynamic_cast<AlertProgress*>(a) != nullptr; }},
        {"AlertCalibration", [](Alert* a) { return dynamic_cast<AlertCalibration*>(a) != nullptr; }},
        {"AlertSpeechRecognition", [](Alert* a) { return dynamic_cast<SpeechRecognitionAlert*>(a) != nullptr; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so a reply left from the previous case cannot satisfy the
        // check below.
        std::string reply;
        Alert* shown = manager->ShowCustomAlert(c.name, c.name, "Title", "A message of some words.", "OK", "",
                                                [&](const std::string& r) { reply = r; });
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(c.isKind(shown));
        ExpectWired(shown, false);
        // Checks the parts that this kind has beyond the common ones. For the other kinds the cast
        // gives null and the block is skipped.
        if (auto* progress = dynamic_cast<AlertProgress*>(shown)) {
            EXPECT_TRUE(progress->_progressBar && progress->_progressControl && progress->_progressText &&
                        progress->_progressBackground);
        }
        if (auto* speech = dynamic_cast<SpeechRecognitionAlert*>(shown)) {
            EXPECT_TRUE(speech->micPicControl && speech->voiceImage);
        }
        Frames(30);
        EXPECT_TRUE(shown->IsOpened());
        EXPECT_GT(shown->boxControl->DesignSize.y, 60);
        // These alerts have no Cancel button, yet the back key must still send a reply and close
        // them.
        EXPECT_TRUE(manager->OnBackButtonPressed());
        EXPECT_FALSE(reply.empty());
        EXPECT_FALSE(manager->IsAlertOpened());
        // Gives the closing animation time to end before the next template is shown.
        Frames(30);
    }
}

TEST_F(ShippedAlertTemplatesTest, TheImageAlertShowsACallersPictureAndAnswers) {
    auto picture = std::make_shared<Engine::Texture2D>(8, 8);
    std::string reply;
    ASSERT_TRUE(manager->ShowImageAlert("Ad", "Title", "Text", "Open", std::string("Later"), false, picture,
                                        [&](const std::string& r) { reply = r; }));
    // ShowImageAlert returns only whether it succeeded, so the alert has to be looked up in the
    // scene by its type.
    auto* image = Engine::SceneObject::FindObjectOfType<ImageAlert>();
    ExpectWired(image, true);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->image && image->imageControl && image->buttonsControl);
    // Shared pointers compare by address, so this holds only if the alert uses the caller's
    // texture itself and not a copy.
    EXPECT_EQ(image->ImageTexture(), picture);
    Frames(30);
    image->buttonCancel->OnClick({});
    EXPECT_EQ(reply, Alert::kButtonCancel);
    EXPECT_FALSE(manager->IsAlertOpened());
}

} // namespace
