#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Storage/KeyValueStore.h"

namespace {

using Engine::KeyValueStore;

// Stores a setting from the hook the app uses when it leaves the foreground.
class StoresOnPause : public Engine::Component {
public:
    void OnApplicationPause(bool paused) override {
        if (paused) KeyValueStore::Default().SetInt("pausedAt", 7);
    }
    void OnApplicationQuit() override { KeyValueStore::Default().SetString("quitWith", "bye"); }
};

// Reads the file the way the next process would: without the running store,
// which would only show what is in memory.
KeyValueStore OnDisk(const TempFolder& home) {
    return KeyValueStore(home / ("data/" + std::string(KeyValueStore::kFileName)));
}

class PlayerSavesSettings : public ::testing::Test {
protected:
    void SetUp() override { KeyValueStore::CloseAll(); }
    void TearDown() override { KeyValueStore::CloseAll(); }
    TempFolder home;
    ScopedEnv env{"NOCTILO_HOME", home.path()};
};

TEST_F(PlayerSavesSettings, PauseWritesWhatWasStoredBeforeAndDuringThePause) {
    Engine::HeadlessPlayer player;
    Engine::SceneObject::Create("A")->AddComponent<StoresOnPause>();
    player.Step();
    KeyValueStore::Default().SetInt("before", 3);
    EXPECT_FALSE(OnDisk(home).HasKey("before"));
    player.Pause();
    KeyValueStore disk = OnDisk(home);
    EXPECT_EQ(disk.GetInt("before"), 3);
    EXPECT_EQ(disk.GetInt("pausedAt"), 7);
    player.Resume();
}

TEST_F(PlayerSavesSettings, QuitWritesWhatTheQuitHooksStored) {
    Engine::HeadlessPlayer player;
    Engine::SceneObject::Create("A")->AddComponent<StoresOnPause>();
    player.Step();
    player.Quit();
    EXPECT_EQ(OnDisk(home).GetString("quitWith"), "bye");
}

} // namespace
