/*
 * Pins down the order in which components receive their hooks, from waking to destruction, along
 * with the pause, quit, rendering and time rules of a frame. Recorder components write
 * "object.hook" entries to a shared log; a test steps the HeadlessPlayer and compares what TakeLog
 * returns with the exact sequence expected. TakeLog also empties the log, so each comparison
 * covers just what happened since the previous call, and a bare call discards entries that do not
 * matter. The small classes at the top extend Recorder with one behaviour each.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestUtil.h"
#include "platform/Host/Player.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Clock.h"
#include "platform/Time/Time.h"

using namespace Engine;

namespace {

// The log outlives a single test, so it is emptied on both sides. SetUp runs after player is
// constructed, and TearDown before it is destroyed; entries written during that destruction are
// cleared by the next SetUp.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { TakeLog(); }
    void TearDown() override { TakeLog(); }
    HeadlessPlayer player;
};

// Creates a child object with a recorder during its first Update.
class Spawner : public Recorder {
public:
    void Update() override {
        Recorder::Update();
        if (!spawned) {
            // Set before the object is created, so later frames add no second one.
            spawned = true;
            SceneObject* o = SceneObject::Create("Spawned");
            o->AddComponent<Recorder>();
        }
    }
    bool spawned = false;
};

// Switches itself off between Start and the first Update, the moment at which a frame has already
// begun for it.
class DisablesInStart : public Recorder {
public:
    void Start() override {
        Recorder::Start();
        SetEnabled(false);
    }
};

// Records the call before throwing, so the log proves that the hook was reached.
class Thrower : public Recorder {
public:
    void Update() override {
        Recorder::Update();
        throw std::runtime_error("boom");
    }
};

// Adds no behaviour. It exists because execution order is registered per type, and changing
// Recorder's would affect the other tests.
class Early : public Recorder {};

class ChildWatcher : public Recorder {
public:
    void OnTransformChildrenChanged() override { Note("ChildrenChanged"); }
};

TEST_F(LifecycleTest, AddedToActiveObjectWakesAtOnceAndStartsInTheNextFrame) {
    SceneObject* o = SceneObject::Create("A");
    o->AddComponent<Recorder>();
    // Both hooks ran inside AddComponent, with no frame in between. Start waits for the step, and
    // the second step shows that it does not come again.
    EXPECT_EQ(TakeLog(), V({"A.Awake", "A.OnEnable"}));
    player.Step(0.1);
    EXPECT_EQ(TakeLog(), V({"A.Start", "A.Update", "A.LateUpdate"}));
    player.Step(0.1);
    EXPECT_EQ(TakeLog(), V({"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    SceneObject::Create("S")->AddComponent<Spawner>();
    // Drops the spawner's own Awake and OnEnable.
    TakeLog();
    player.Step(0.1);
    // Woken inside the spawner's Update, but neither started nor updated this frame.
    EXPECT_EQ(TakeLog(), V({"S.Start", "S.Update", "Spawned.Awake", "Spawned.OnEnable", "S.LateUpdate"}));
    player.Step(0.1);
    // Pending starts run before the first Update of the frame, so Spawned.Start precedes even
    // S.Update, although S is older. Within the update passes the older object goes first.
    EXPECT_EQ(TakeLog(), V({"Spawned.Start", "S.Update", "Spawned.Update", "S.LateUpdate", "Spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    SceneObject* parent = SceneObject::Create("P");
    // Deactivated before the child exists, so the child is never active in the hierarchy, although
    // its own flag stays true. That is why adding the recorder wakes nothing.
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("C", parent);
    child->AddComponent<Recorder>();
    player.Step(0.1);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // Activating the parent wakes the child at once, not at the next step.
    EXPECT_EQ(TakeLog(), V({"C.Awake", "C.OnEnable"}));
    player.Step(0.1);
    EXPECT_EQ(TakeLog(), V({"C.Start", "C.Update", "C.LateUpdate"}));

    parent->SetActive(false);
    EXPECT_EQ(TakeLog(), V({"C.OnDisable"}));
    player.Step(0.1);
    EXPECT_TRUE(TakeLog().empty());
    parent->SetActive(true);
    player.Step(0.1);
    // The second activation brings neither Awake nor Start: both happen once in a component's
    // life.
    EXPECT_EQ(TakeLog(), V({"C.OnEnable", "C.Update", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentDisabledInStartGetsNoUpdate) {
    auto* c = SceneObject::Create("D")->AddComponent<DisablesInStart>();
    TakeLog();
    player.Step(0.1);
    // OnDisable follows directly, and both Update and LateUpdate are skipped in the same frame.
    EXPECT_EQ(TakeLog(), V({"D.Start", "D.OnDisable"}));
    player.Step(0.1);
    EXPECT_TRUE(TakeLog().empty());
    c->SetEnabled(true);
    player.Step(0.1);
    // Start already ran, so enabling the component again goes straight to the updates.
    EXPECT_EQ(TakeLog(), V({"D.OnEnable", "D.Update", "D.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButStartsOnlyOnceEnabled) {
    SceneObject* o = SceneObject::Create("E");
    // The object is inactive while the component is added, which leaves time to disable it before
    // it wakes. On an active object OnEnable would already have run.
    o->SetActive(false);
    auto* c = o->AddComponent<Recorder>();
    c->SetEnabled(false);
    o->SetActive(true);
    // Waking depends on the object being active, OnEnable and Start on the component being enabled
    // too.
    EXPECT_EQ(TakeLog(), V({"E.Awake"}));
    player.Step(0.1);
    EXPECT_TRUE(TakeLog().empty());
    c->SetEnabled(true);
    EXPECT_EQ(TakeLog(), V({"E.OnEnable"}));
    player.Step(0.1);
    EXPECT_EQ(TakeLog(), V({"E.Start", "E.Update", "E.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderComesBeforeCreationOrder) {
    // Order -10 comes before the default of 0, so First leads although it was created second. The
    // expected log shows the order applying to starts, updates and late updates separately.
    ComponentRegistry::Register<Early>("Tests.Early").Order(-10);
    SceneObject::Create("Late")->AddComponent<Recorder>();
    SceneObject::Create("First")->AddComponent<Early>();
    TakeLog();
    player.Step(0.1);
    EXPECT_EQ(TakeLog(),
              V({"First.Start", "Late.Start", "First.Update", "Late.Update", "First.LateUpdate", "Late.LateUpdate"}));
    // The registry is shared by the whole process, so the order is put back for later tests.
    ComponentRegistry::Register<Early>("Tests.Early").Order(0);
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheSubtree) {
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C", parent);
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    // A Ref tests false once its target has been destroyed, which makes it possible to ask about
    // the object afterwards; the raw pointers must not be used then.
    Ref<SceneObject> parentRef = parent;
    Ref<Recorder> childComponent = child->GetComponent<Recorder>();
    player.Step(0.1);
    TakeLog();

    // Only schedules the destruction: both references still hold and no hook has run.
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(childComponent);
    EXPECT_TRUE(TakeLog().empty());
    // The whole subtree is disabled before any of it gets OnDestroy, parent before child in both
    // passes.
    player.Step(0.1);
    // Updates still run in the frame of the call; the destroy comes last.
    EXPECT_EQ(TakeLog(), V({"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable", "C.OnDisable",
                            "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(parentRef == nullptr);
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(SceneObject::FindGlobal("P"), nullptr);
    player.Step(0.1);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(LifecycleTest, DestroyImmediateOfAComponentLeavesTheObject) {
    SceneObject* o = SceneObject::Create("O");
    auto* c = o->AddComponent<Recorder>();
    Ref<Recorder> ref = c;
    TakeLog();
    // Runs both hooks inside the call, without waiting for a frame.
    Object::DestroyImmediate(c);
    EXPECT_EQ(TakeLog(), V({"O.OnDisable", "O.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    // The one component left is the object's Transform.
    EXPECT_EQ(o->componentCount(), 1);
    player.Step(0.1);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(LifecycleTest, DestroyingATransformIsRefused) {
    LogCapture log;
    SceneObject* o = SceneObject::Create("O");
    // An object cannot exist without its Transform, so the request logs one error and changes
    // nothing.
    Object::DestroyImmediate(o->transform());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(o->transform(), nullptr);
}

TEST_F(LifecycleTest, PauseDeliversFocusThenPauseAndNoFrameRunsUntilResume) {
    SceneObject::Create("A")->AddComponent<Recorder>();
    player.Step(0.1);
    TakeLog();
    // Fixes the wall clock at a known value, so the sums below are exact. It is global state,
    // hence the Reset at the end.
    Clock::SetUtcNowMs(1'000'000);
    double realBefore = Time::realtimeSinceStartupAsDouble();
    float timeBefore = Time::time();
    int64_t framesBefore = Time::frameCount();

    player.Pause();
    // Focus goes before the pause and comes back after the resume, so the two pairs are nested.
    EXPECT_EQ(TakeLog(), V({"A.Focus(false)", "A.Pause(true)"}));
    // While paused, Step returns false and runs no hooks.
    EXPECT_FALSE(player.Step(0.1));
    EXPECT_TRUE(TakeLog().empty());
    player.AdvanceClocks(3600.0);
    player.Resume();
    EXPECT_EQ(TakeLog(), V({"A.Pause(false)", "A.Focus(true)"}));
    // The hour away counts for the real-time and wall clocks but not for game time or the frame
    // count. 3600 seconds add 3,600,000 ms to the wall clock.
    EXPECT_EQ(Time::frameCount(), framesBefore);
    EXPECT_FLOAT_EQ(Time::time(), timeBefore);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble() - realBefore, 3600.0, 1e-9);
    EXPECT_EQ(Clock::UtcNowMs(), 1'000'000 + 3'600'000);

    // Does the whole round in one call: pause, advance by 2.5 seconds, resume. The wall clock is
    // then 3,600,000 + 2,500 ms past its start.
    player.SimulatePause(2.5);
    EXPECT_EQ(TakeLog(), V({"A.Focus(false)", "A.Pause(true)", "A.Pause(false)", "A.Focus(true)"}));
    EXPECT_EQ(Clock::UtcNowMs(), 1'000'000 + 3'602'500);
    player.Step(0.1);
    EXPECT_EQ(TakeLog(), V({"A.Update", "A.LateUpdate"}));
    Clock::Reset();
}

TEST_F(LifecycleTest, QuitRunsQuitHooksThenDestroysEverything) {
    SceneObject::Create("A")->AddComponent<Recorder>();
    player.Step(0.1);
    TakeLog();
    player.Quit();
    EXPECT_EQ(TakeLog(), V({"A.Quit", "A.OnDisable", "A.OnDestroy"}));
    // After quitting, no further frame can run.
    EXPECT_FALSE(player.Step(0.1));
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    SceneObject::Create("T")->AddComponent<Thrower>();
    SceneObject::Create("B")->AddComponent<Recorder>();
    TakeLog();
    player.Step(0.1);
    // The exception ends only that one call. B is still updated, and T itself gets its LateUpdate
    // in the same frame.
    EXPECT_EQ(TakeLog(), V({"T.Start", "B.Start", "T.Update", "B.Update", "T.LateUpdate", "B.LateUpdate"}));
    ASSERT_EQ(log.errors.size(), 1u);
    // The message names the hook, the object and the exception's text, in that order.
    EXPECT_NE(log.errors[0].find("Component.Update: T: boom"), std::string::npos);
}

TEST_F(LifecycleTest, RendererHookCallsCameraHooksBetweenLateUpdateAndEndOfFrame) {
    // Stands in for a real renderer by calling the camera hooks itself; "draw" marks where drawing
    // would fall between them. Both pointers must be set before a step, as RenderFrame
    // dereferences them.
    struct FakeRenderer : FrameRenderer {
        SceneObject* camera = nullptr;
        SceneObject* visible = nullptr;
        void RenderFrame() override {
            PreCull(*camera);
            WillRenderObject(*visible);
            HookLog().push_back("draw");
            PostRender(*camera);
        }
    } renderer;
    renderer.camera = SceneObject::Create("Cam");
    renderer.visible = SceneObject::Create("Body");
    renderer.camera->AddComponent<Recorder>();
    renderer.visible->AddComponent<Recorder>();
    player.SetRenderer(&renderer);
    // The first frame contains the Start calls, so it is run and discarded to leave a plain frame
    // for the comparison.
    player.Step(0.1);
    TakeLog();
    player.Step(0.1);
    EXPECT_EQ(TakeLog(), V({"Cam.Update", "Body.Update", "Cam.LateUpdate", "Body.LateUpdate", "Cam.OnPreCull",
                            "Body.OnWillRenderObject", "draw", "Cam.OnPostRender"}));
    // The renderer is a local that ends before the player does, so the player must let go of it.
    player.SetRenderer(nullptr);
}

TEST_F(LifecycleTest, TimeCapsTheScaledStepAndScalesIt) {
    // A step of one second is cut to a third of a second for deltaTime, so a long hitch does not
    // cause a huge jump; the unscaled delta keeps the full second.
    player.Step(1.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 1);
    Time::SetTimeScale(0.5f);
    player.Step(0.2);
    // 0.2 seconds at half speed give 0.1. Scaled time is then 1/3 + 0.1, about 0.433, while
    // unscaled and real time are 1.0 + 0.2 = 1.2.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_NEAR(Time::time(), 1.0 / 3.0 + 0.1, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 1.2, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 1.2, 1e-9);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    SceneObject* o = SceneObject::Create("O");
    Ref<SceneObject> ref = o;
    Object::Destroy(o, 0.5f);
    // Four steps reach 0.4 seconds, short of the 0.5 asked for; the fifth reaches it and the
    // object goes.
    player.Steps(4, 0.1);
    EXPECT_TRUE(ref);
    player.Step(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ChildrenChangedReachesTheParentsComponents) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    a->AddComponent<ChildWatcher>();
    TakeLog();
    SceneObject* child = SceneObject::Create("Kid", a);
    // Creating an object under a parent already counts as a change of its children.
    EXPECT_EQ(TakeLog(), V({"A.ChildrenChanged"}));
    // The move notifies the parent that loses the child. B gains it, but has no watcher to record
    // that.
    child->transform()->SetParent(b->transform());
    EXPECT_EQ(TakeLog(), V({"A.ChildrenChanged"}));
    child->transform()->SetParent(a->transform());
    Object::DestroyImmediate(child);
    // One entry is for the return to A, the other for the destruction of the child.
    EXPECT_EQ(TakeLog(), V({"A.ChildrenChanged", "A.ChildrenChanged"}));
}

} // namespace
