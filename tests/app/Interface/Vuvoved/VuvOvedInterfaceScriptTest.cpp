/*
 * Runs the Vuv Oved scene's script on a bare node, with a real shortcut initializer in the service
 * registry and a few frames of the main loop. Its outcome is read from IsLeaving, from the counted
 * log lines and from the shortcut that remains. The level name decides the path: with a name and
 * no panel the script leaves, with an empty one it stays.
 */
#include <gtest/gtest.h>

#include "app/Interface/Vuvoved/VuvOvedInterfaceScript.h"
#include "common/Initializer/Containers/ShortcutInitializer.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Application.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"

namespace {

using Morvane::Noctilo::VuvOvedInterfaceScript;

class VuvOvedScene : public testing::Test {
protected:
    // The registry outlives a test, so it is emptied before this initializer goes in. It gets a
    // raw pointer, which the destructor clears before shortcuts_ is freed.
    VuvOvedScene() {
        Engine::Application::SetIdentifier("org.example.noctilo");
        Morvane::ServiceInitializer::ClearAll();
        shortcuts_ = std::make_unique<Morvane::Initializer::ShortcutInitializer>();
        Morvane::ServiceInitializer::RegisterInstance(shortcuts_.get());
    }
    ~VuvOvedScene() override { Morvane::ServiceInitializer::ClearAll(); }
    // The node is inactive while the script is added, so levelToLoad is set before the script
    // wakes.
    VuvOvedInterfaceScript* Make(const std::string& level) {
        auto* node = Engine::SceneObject::Create("VuvOvedInterface");
        node->SetActive(false);
        auto* script = node->AddComponent<VuvOvedInterfaceScript>();
        script->levelToLoad = level;
        node->SetActive(true);
        return script;
    }

    // Declared first so it outlives the scene, whose script unsubscribes from it.
    std::unique_ptr<Morvane::Initializer::ShortcutInitializer> shortcuts_;
    TestSupport::MainLoop loop_;
};

TEST_F(VuvOvedScene, WithoutItsPanelTheSceneLeavesOnceAndKeepsTheShortcutForTheMainScene) {
    TestSupport::LogCapture log;
    shortcuts_->OnShortcutActivated("org.example.noctilo.opensearch");
    auto* script = Make("NoSuchScene");
    // More frames than leaving takes, so a second LoadLevel would be counted.
    for (int i = 0; i < 4; ++i) loop_.Frame();
    EXPECT_TRUE(script->IsLeaving());
    EXPECT_EQ(log.CountStartingWith("VuvOvedInterfaceScript.LoadLevel"), 1u);
    EXPECT_EQ(log.CountStartingWith("VuvOvedInterfaceScript.Start: no Vuv Oved panel"), 1u);
    EXPECT_TRUE(shortcuts_->ActiveShortcut());
}

TEST_F(VuvOvedScene, AnEmptyLevelStaysAndItsOwnShortcutChangesNothing) {
    TestSupport::LogCapture log;
    auto* script = Make("");
    for (int i = 0; i < 3; ++i) loop_.Frame();
    shortcuts_->OnShortcutActivated("org.example.noctilo.openvuvoved");
    loop_.Frame();
    EXPECT_FALSE(script->IsLeaving());
    EXPECT_EQ(log.CountStartingWith("VuvOvedInterfaceScript.LoadLevel"), 0u);
}

} // namespace
