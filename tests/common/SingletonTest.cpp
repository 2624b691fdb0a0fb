/*
 * Checks the life of a Singleton through a small probe component: created on first use, adopted
 * from the scene, reported when doubled, and refused once destroyed. The state belongs to the
 * class and not to an object, so a Fresh value opens each test and resets it again at the end. Log
 * texts are compared word for word, which makes them part of the tested behaviour.
 */
#include "common/Utils/Singleton.h"

#include <gtest/gtest.h>

#include <thread>

#include "LogCapture.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/World.h"

namespace Probes {
// Sits in a named namespace because the expected node name and log text contain Probes.Radio.
class Radio : public Morvane::Singleton<Radio> {
public:
    int volume = 3;
};
} // namespace Probes

using Probes::Radio;
using TestSupport::LogCapture;

namespace {

// A fresh player and a never-created Radio, as at process start.
struct Fresh {
    // Members are built before this body runs, so the player already exists when the state is
    // reset.
    Fresh() { Radio::ResetForTests(); }
    ~Fresh() {
        // Quitting comes first, so that a destroyed mark it may leave behind is wiped by the reset
        // and does not reach the next test.
        player.Quit();
        Radio::ResetForTests();
    }
    Engine::HeadlessPlayer player;
};

int CountNamed(const std::string& name) {
    int n = 0;
    for (auto* o : Engine::SceneObject::All(true)) n += o->name() == name;
    return n;
}

TEST(Singleton, CreatesOneNodeNamedAfterTheTypeThatSurvivesSceneLoads) {
    Fresh fresh;
    EXPECT_FALSE(Radio::HasInstance());
    Radio* radio = Radio::Instance();
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->sceneObject()->name(), "(singleton) Probes.Radio");
    // Survival is judged by the scene the node sits in; no scene is loaded here.
    EXPECT_TRUE(Engine::World::Get().IsPersistent(radio->sceneObject()->scene().handle()));
    EXPECT_EQ(Radio::Instance(), radio);
    EXPECT_EQ(CountNamed("(singleton) Probes.Radio"), 1);
    EXPECT_TRUE(Radio::HasInstance());
    EXPECT_FALSE(Radio::IsDestroyed());
}

TEST(Singleton, UsesTheComponentAlreadyInTheScene) {
    Fresh fresh;
    auto* root = Engine::SceneObject::Create("Root");
    auto* holder = Engine::SceneObject::Create("Holder", root);
    Radio* placed = holder->AddComponent<Radio>();
    // Opened after the component is placed, so it holds just what follows from Instance().
    LogCapture log;
    EXPECT_EQ(Radio::Instance(), placed);
    EXPECT_EQ(CountNamed("(singleton) Probes.Radio"), 0);
    EXPECT_EQ(log.CountStartingWith("[Singleton] Using instance already created: Root/Holder/"), 1u);
    // The path runs from the root and ends in a slash: Holder under Root gives Root/Holder/.
    EXPECT_EQ(log.Lines().back().message, "[Singleton] Using instance already created: Root/Holder/");
}

TEST(Singleton, TwoInTheSceneIsAnErrorAndOneOfThemIsReturned) {
    Fresh fresh;
    Radio* a = Engine::SceneObject::Create("A")->AddComponent<Radio>();
    Radio* b = Engine::SceneObject::Create("B")->AddComponent<Radio>();
    LogCapture log;
    Radio* found = Radio::Instance();
    // Which of the two comes back is left open.
    EXPECT_TRUE(found == a || found == b);
    // One line in total: the error takes the place of the notice about using an existing instance.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].type, Engine::LogType::Error);
    EXPECT_EQ(log.Lines()[0].message,
              "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
              "Reopening the scene might fix it.");
}

TEST(Singleton, OnceDestroyedItIsNeverCreatedAgain) {
    Fresh fresh;
    Radio* radio = Radio::Instance();
    Engine::Object::Destroy(radio->sceneObject());
    // Destroy takes effect with the frame, so a step has to pass before the state is read.
    fresh.player.Step();
    EXPECT_TRUE(Radio::IsDestroyed());
    EXPECT_FALSE(Radio::HasInstance());
    LogCapture log;
    EXPECT_EQ(Radio::Instance(), nullptr);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"[Singleton] Instance 'Probes.Radio' already destroyed on application quit. "
                                        "Won't create again - returning null."}));
    EXPECT_EQ(CountNamed("(singleton) Probes.Radio"), 0);
    // A component added later is not adopted either: the destroyed state wins over what the scene
    // holds.
    Engine::SceneObject::Create("Late")->AddComponent<Radio>();
    EXPECT_FALSE(Radio::HasInstance());
    EXPECT_EQ(Radio::Instance(), nullptr);
}

TEST(Singleton, StateQueriesAreSafeFromOtherThreads) {
    Fresh fresh;
    std::atomic<bool> stop{false};
    std::atomic<int> seenDestroyed{0};
    // This thread just queries the two flags, while creating and destroying the Radio stays on the
    // main thread.
    std::thread reader([&] {
        while (!stop) {
            bool has = Radio::HasInstance();
            bool destroyed = Radio::IsDestroyed();
            if (destroyed && has) seenDestroyed = -1000; // never both
            if (destroyed) ++seenDestroyed;
        }
    });
    Radio* radio = Radio::Instance();
    fresh.player.Steps(3);
    Engine::Object::Destroy(radio->sceneObject());
    fresh.player.Steps(3);
    while (seenDestroyed.load() <= 0 && seenDestroyed.load() > -1000) std::this_thread::yield();
    // The reader loops until stop is set, and it has to be joined before the locals it captured by
    // reference go away.
    stop = true;
    reader.join();
    EXPECT_GT(seenDestroyed.load(), 0);
}

} // namespace
