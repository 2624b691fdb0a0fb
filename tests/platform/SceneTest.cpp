/*
 * Checks loading, replacing and unloading scenes, and quitting, by means of the hook log, the
 * scene list and Refs, which turn false once their object is destroyed. A LoadScene called between
 * frames returns with the new objects already awake. Async loads and unloads finish in the
 * completion step of a later player.Step, ahead of that frame's Start and Update hooks. A load or
 * quit requested inside Update lets the frame run on, and the old objects are destroyed at its
 * end.
 */
#include <gtest/gtest.h>

#include "TemplateTestTypes.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Routine.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Time/Time.h"

using namespace Engine;

namespace {

// Members are built in order and destroyed in reverse, so resources exists before the player and
// outlives it.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { TakeLog(); }
    void TearDown() override { TakeLog(); }
    TestResources resources;
    HeadlessPlayer player;
};

TEST_F(SceneTest, LoadBuildsWakesAndResolvesReferencesAcrossRoots) {
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().Add([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
    Scene s = SceneManager::LoadScene("TestsMain");
    ASSERT_TRUE(s.IsValid());
    EXPECT_EQ(s.name(), "TestsMain");
    EXPECT_EQ(s.path(), "Scenes/TestsMain");
    EXPECT_EQ(SceneManager::GetActiveScene(), s);
    EXPECT_EQ(loaded, V({"TestsMain"}));
    EXPECT_EQ(s.rootCount(), 2);
    SceneObject* sky = SceneObject::FindGlobal("/Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->name(), "Sky"); // no "(Clone)" in scenes
    // The target lies under the other root, so references can only be resolved once both roots
    // have been built.
    EXPECT_EQ(sky->GetComponent<Holder>()->target.get(), SceneObject::FindGlobal("/Interface/Panel"));
    // Shows that references are filled in before Awake runs, so that hook can already use them.
    EXPECT_TRUE(sky->GetComponent<Holder>()->targetSetInAwake);
    // Start is missing here: it waits for the first frame after the load.
    EXPECT_EQ(TakeLog(), V({"Sky.Awake", "Sky.OnEnable"}));
    player.Step(0.1);
    EXPECT_EQ(TakeLog(), V({"Sky.Start", "Sky.Update", "Sky.LateUpdate"}));
}

Routine AwaitLoad(std::shared_ptr<AsyncOperation> op, int64_t* doneFrame) {
    co_await op;
    *doneFrame = Time::frameCount();
}

TEST_F(SceneTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    SceneManager::LoadScene("TestsMain");
    // The waiter belongs to the scene that the additive load keeps. A single load would destroy it
    // and stop its routine before the operation is seen as done.
    auto* waiter = SceneObject::FindGlobal("Sky")->GetComponent<Holder>();
    player.Step(0.1);
    TakeLog();

    auto op = SceneManager::LoadSceneAsync("TestsExtra", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // Has to come before the first Step, since a load that is free to activate can finish in that
    // very step.
    op->SetAllowSceneActivation(false);
    int64_t doneFrame = -1;
    waiter->StartRoutine(AwaitLoad(op, &doneFrame));
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    for (int i = 0; i < 5; ++i) {
        player.Step(0.1);
        // Without permission to activate, the load stands still at 0.9 however many frames pass,
        // and none of the scene's objects can be found.
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(SceneObject::FindGlobal("Extra"), nullptr);
    }
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    op->SetAllowSceneActivation(true);
    EXPECT_FALSE(op->isDone()); // only in the completion step
    player.Step(0.1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    // The waiting routine goes on in the same frame in which the operation completes, not one
    // frame later.
    EXPECT_EQ(doneFrame, Time::frameCount());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // Additive: the first scene stays active and its objects stay.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "TestsMain");
    EXPECT_NE(SceneObject::FindGlobal("Sky"), nullptr);
    SceneObject* extra = SceneObject::FindGlobal("Extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->scene().name(), "TestsExtra");
    auto log = TakeLog();
    // Woken in the completion step, started in the same frame.
    auto awake = std::find(log.begin(), log.end(), "Extra.Awake");
    auto start = std::find(log.begin(), log.end(), "Extra.Start");
    EXPECT_LT(awake, start);
    // Needed beside the order check: if Extra.Start were missing, start would be the end iterator
    // and the comparison above would still pass.
    EXPECT_NE(start, log.end());
}

TEST_F(SceneTest, SingleLoadReplacesScenesButNotSurvivors) {
    SceneManager::LoadScene("TestsMain");
    SceneObject* keeper = SceneObject::Create("Keeper");
    keeper->AddComponent<Recorder>();
    // Moves Keeper out of TestsMain into a scene named DontDestroyOnLoad. That scene is not
    // counted by sceneCount, which is 1 after the load.
    Object::DontDestroyOnLoad(keeper);
    // A Ref can still be tested after its object is gone, which is what the check after the load
    // relies on.
    Ref<SceneObject> sky = SceneObject::FindGlobal("Sky");
    player.Steps(3, 0.5);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0, 1e-5); // 0.5 s frames capped at 1/3 s
    TakeLog();
    // With no mode given the load replaces the open scenes, and with activation left allowed a
    // single Step completes it.
    auto op = SceneManager::LoadSceneAsync("TestsExtra");
    player.Step(0.1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(sky);
    EXPECT_TRUE(Object::IsAlive(keeper));
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "TestsExtra");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // The level clock restarts with the load, so the 0.1 s of this step does not count towards it.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-6);
    auto log = TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "Sky.OnDestroy"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "Keeper.OnDestroy"), log.end());
    EXPECT_NE(SceneObject::FindGlobal("Keeper"), nullptr);
}

TEST_F(SceneTest, UnloadDestroysTheScenesObjectsInTheCompletionStep) {
    SceneManager::LoadScene("TestsMain");
    SceneManager::LoadScene("TestsExtra", LoadSceneMode::Additive);
    std::vector<std::string> unloaded;
    SceneManager::sceneUnloaded().Add([&](Scene) { unloaded.push_back("x"); });
    Ref<SceneObject> extra = SceneObject::FindGlobal("Extra");
    TakeLog();
    // This only makes the request: the object is still alive after the call and goes in the next
    // Step.
    auto op = SceneManager::UnloadSceneAsync("TestsExtra");
    ASSERT_TRUE(op);
    EXPECT_TRUE(extra);
    player.Step(0.1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(extra);
    EXPECT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_FALSE(SceneManager::GetSceneByName("TestsExtra").IsValid());
    auto log = TakeLog();
    // Extra's lines lead the log, ahead of the hooks Sky runs in the same frame, because the
    // unload happens before the updates.
    EXPECT_EQ(log[0], "Extra.OnDisable");
    EXPECT_EQ(log[1], "Extra.OnDestroy");
}

// One entry that is not an object and one broken reference cost only themselves: the scene stays
// valid, both good roots are built, and each fault logs one error.
TEST_F(SceneTest, BadSceneInputLoadsTheRest) {
    LogCapture log;
    Scene s = SceneManager::LoadScene("TestsBad");
    ASSERT_TRUE(s.IsValid());
    EXPECT_EQ(s.rootCount(), 2);
    auto* ok = SceneObject::FindGlobal("Ok");
    ASSERT_NE(ok, nullptr);
    // The reference in peer fails, yet count on the same Holder is still read.
    EXPECT_EQ(ok->GetComponent<Holder>()->count, 2);
    EXPECT_NE(SceneObject::FindGlobal("AlsoOk"), nullptr);
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], "SceneManager.LoadScene: Scenes/TestsBad.json: an object entry must be a JSON object");
    EXPECT_EQ(log.errors[1],
              "SceneManager.LoadScene: Scenes/TestsBad.json: Ok: Holder.peer: broken reference 'Missing'");
}

TEST_F(SceneTest, MissingSceneIsRefusedWithOneLine) {
    LogCapture log;
    // A refused async call returns an empty pointer, so callers must test it before use. Each of
    // the three calls logs its own error.
    EXPECT_FALSE(SceneManager::LoadSceneAsync("NoSuchScene"));
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene").IsValid());
    EXPECT_FALSE(SceneManager::UnloadSceneAsync("NoSuchScene"));
    ASSERT_EQ(log.errors.size(), 3u);
    EXPECT_EQ(log.errors[0], "SceneManager.LoadSceneAsync: scene 'NoSuchScene' not found");
}

// Loads finish in the order they were requested. The second is free to activate but stays behind
// the held first one; once that is released, a single Step completes both.
TEST_F(SceneTest, LaterLoadsWaitForAHeldOne) {
    auto first = SceneManager::LoadSceneAsync("TestsMain", LoadSceneMode::Additive);
    first->SetAllowSceneActivation(false);
    auto second = SceneManager::LoadSceneAsync("TestsExtra", LoadSceneMode::Additive);
    player.Steps(2, 0.1);
    EXPECT_FALSE(first->isDone());
    EXPECT_FALSE(second->isDone());
    first->SetAllowSceneActivation(true);
    player.Step(0.1);
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(SceneManager::GetSceneAt(0).name(), "TestsMain");
    EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "TestsExtra");
}

// Asks for a single load from its own Update, so the object making the call belongs to the scene
// being replaced.
class LoadsInUpdate : public Recorder {
public:
    bool done = false;
    void Update() override {
        if (done) return;
        // Set before the load, so a further Update could not request the scene again.
        done = true;
        SceneManager::LoadScene("TestsExtra");
        // Still here: the old scene's objects go at the end of the frame.
        title = sceneObject()->name();
        // Recorder's Note puts the object's name in front, which gives the "Caller.after load"
        // line the test looks for.
        Note("after load");
    }
    std::string title;
};

TEST_F(SceneTest, SingleLoadFromInsideAFrameRetiresTheOldSceneAtTheFrameEnd) {
    SceneManager::LoadScene("TestsMain");
    // Created while TestsMain is the active scene, so it belongs to that scene and is retired with
    // it.
    SceneObject* caller = SceneObject::Create("Caller");
    auto* c = caller->AddComponent<LoadsInUpdate>();
    Ref<SceneObject> ref = caller;
    player.Step(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "TestsExtra");
    EXPECT_NE(SceneObject::FindGlobal("Extra"), nullptr);
    EXPECT_EQ(SceneObject::FindGlobal("Sky"), nullptr);
    auto log = TakeLog();
    auto after = std::find(log.begin(), log.end(), "Caller.after load");
    auto destroyed = std::find(log.begin(), log.end(), "Caller.OnDestroy");
    ASSERT_NE(after, log.end());
    ASSERT_NE(destroyed, log.end());
    // Both lines are known to exist here. The order shows that Update ran to its end before its
    // object was destroyed.
    EXPECT_LT(after, destroyed);
    (void)c;
}

// Logs a line after calling Quit, which proves that the call returns and Update runs on.
class QuitsInUpdate : public Recorder {
public:
    HeadlessPlayer* player = nullptr;
    void Update() override {
        Recorder::Update();
        player->Quit();
        Note("still running");
    }
};

TEST_F(SceneTest, QuitFromInsideAFrameWaitsForTheFrameEnd) {
    auto* q = SceneObject::Create("Q")->AddComponent<QuitsInUpdate>();
    // Must be set before the first Step, because Update uses the pointer without a check.
    q->player = &player;
    // Drops the lines logged while the component was added, so the expected list can begin at
    // Start.
    TakeLog();
    player.Step(0.1);
    // LateUpdate still runs after the request; only then come Quit, OnDisable and OnDestroy, in
    // that order.
    EXPECT_EQ(TakeLog(),
              V({"Q.Start", "Q.Update", "Q.still running", "Q.LateUpdate", "Q.Quit", "Q.OnDisable", "Q.OnDestroy"}));
    EXPECT_TRUE(player.hasQuit());
}

TEST_F(SceneTest, BuildListNamesTheShippedScenesInOrder) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(1), "TestsExtra");
    // Two scenes have indices 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(2), "");
    EXPECT_EQ(SceneManager::LoadScene(0).name(), "TestsMain");
    LogCapture log;
    // An index out of range is refused with an invalid scene and one error naming the index.
    EXPECT_FALSE(SceneManager::LoadScene(5).IsValid());
    EXPECT_EQ(log.errors, V({"SceneManager.LoadScene: no scene at build index 5"}));
}

} // namespace
