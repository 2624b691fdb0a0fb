// A share of the sky in a real window in German: the picture's subject and message in the
// outbox and the question a first share asks about the gallery are the German texts of the
// share table, never its keys.
#include "tests/app/InProcessApp.h"
#include "tests/app/WindowPicture.h"
#include "tests/app/WindowStepScript.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/Interface/InterfaceScript.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Localization/Localization.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Localization;
using Morvane::Interface::Alerts::AlertManager;
using Morvane::Noctilo::InterfaceScript;

class ShareTextsWindow : public AppTestSupport::InProcessAppTest {
protected:
    ShareTextsWindow() : InProcessAppTest("noctilo-share-texts-window-" + std::to_string(getpid())) {}
    ~ShareTextsWindow() override {
        InterfaceScript::Panels() = {};
        Localization::ResetForTests();
        // As a process starts: the next share asks again.
        Morvane::Noctilo::States::isAskedSaveToGallery = false;
        Morvane::Noctilo::States::isAgreeSaveToGallery = false;
    }
};

// The newest description of a share through the system panel in the outbox.
nlohmann::json SharedItem(const fs::path& outbox) {
    fs::path newest;
    std::error_code ignored;
    for (fs::directory_iterator e(outbox, ignored), end; e != end; e.increment(ignored)) {
        const std::string name = e->path().filename().string();
        if (e->path().extension() == ".json" && name.rfind("openSharePanel-", 0) == 0 &&
            (newest.empty() || name > newest.filename().string()))
            newest = e->path();
    }
    if (newest.empty()) return nullptr;
    std::ifstream in(newest);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST_F(ShareTextsWindow, TheSharedPictureAndTheGalleryQuestionSpeakGerman) {
    NOCTILO_NEEDS_DISPLAY();
    Localization::activeLanguage("de");
    // The question comes with the first share of the process: an earlier test may have had it.
    Morvane::Noctilo::States::isAskedSaveToGallery = false;
    Morvane::Noctilo::States::isAgreeSaveToGallery = false;
    const fs::path outbox = Engine::Android::StandInSettings::OutboxFolder();
    nlohmann::json item;
    std::string title, text, ok, cancel, timedOut;
    {
        Engine::Player player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("ShareScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<TestSupport::WindowStepScript>();
        const auto free = [] {
            auto* screen = InterfaceScript::Instance();
            return screen && screen->sky && !screen->IsAnyOpenedOrAnimating();
        };
        script->Then(
            "the sky up and free", [&] { return script->frame >= 20 && free(); }, 400, nullptr);
        script->Press({SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_S});
        script->Then(
            "the shared item", [&] { return (item = SharedItem(outbox)).is_object(); }, 120, nullptr);
        script->Then(
            "the gallery question open",
            [] {
                auto* alerts = Morvane::ServiceInitializer::Instance<AlertManager>();
                return alerts && alerts->IsAnyOpened();
            },
            120,
            [&] {
                auto* shown = Morvane::ServiceInitializer::Instance<AlertManager>()->OkCancel();
                if (!shown) return;
                title = shown->Title();
                text = shown->Text();
                ok = shown->OkTitle();
                cancel = shown->CancelTitle();
            });
        // Kept to look at once the question has opened.
        script->After(30, [] {
            TestSupport::KeepPicture(TestSupport::CaptureWindow(), "share-gallery-question-de");
            Engine::Application::Quit();
        });
        Engine::WindowHost::Options o;
        o.width = 640;
        o.height = 360;
        o.maxFrames = 900;
        Engine::WindowHost::Run(player, o);
        timedOut = script->timedOut;
        player.Quit();
    }
    ASSERT_EQ(timedOut, "") << "the run waited too long for this";
    ASSERT_TRUE(item.is_object()) << "nothing described in " << outbox;
    EXPECT_EQ(item.value("subject", ""), "Ein Blick in den Himmel");
    // The share's hashtags follow the message.
    EXPECT_TRUE(item.value("message", "").starts_with("Schau, was ich am Himmel gefunden habe! #"))
        << item.value("message", "");
    EXPECT_EQ(title, "In der Galerie speichern?");
    EXPECT_EQ(text, "Die Bilder, die du teilst, können auch in deiner Galerie bleiben.");
    EXPECT_EQ(ok, "Speichern");
    EXPECT_EQ(cancel, "Nicht jetzt");
}

} // namespace
