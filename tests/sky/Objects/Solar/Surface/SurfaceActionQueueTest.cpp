/*
 * Drives the queue that opens and closes a body's surfaces, on a test body whose surfaces can be
 * made unready or slow to finish. Actions enter through Enqueue, which sorts them and drops
 * duplicates; UpdatePriority begins a new generation behind those already waiting. Optimize then
 * removes opposite pairs according to which surfaces are active, and Launch runs what is left. An
 * action taken from the queue stays the current one until its surface reports the end of its fade.
 */
#include "sky/Objects/Solar/Surface/SurfaceActionQueue.h"

#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"

using namespace SurfaceFixture;

namespace {

struct Queue : BodyTest {
    Queue() {
        body = MakeBody(Planet(3, "Earth"), {"Solid", "BumpCloud"});
        // The flag is the starting state: Atlas begins inactive and HD active, both as extras
        // beside the main Solid and BumpCloud. The no-op cases below depend on this.
        body->AddSurface("Atlas", false);
        body->AddSurface("HD", true);
    }
    SolarBody* body = nullptr;
};

SurfaceAction Open(const std::string& n) { return SurfaceAction(n, true); }
SurfaceAction Close(const std::string& n) { return SurfaceAction(n, false); }

TEST(SurfaceActionTest, EqualityIgnoresPriorityAndPlayingAndTheDescriptionNamesTheDirection) {
    SurfaceAction a("Atlas", true), b("Atlas", true);
    b.priority = 4;
    b.Playing = true;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<SurfaceAction>{}(a), std::hash<SurfaceAction>{}(b));
    EXPECT_FALSE(a == SurfaceAction("Atlas", false));
    // The direction adds one to the hash, so opening and closing the same surface hash
    // differently.
    EXPECT_EQ(std::hash<SurfaceAction>{}(a), std::hash<SurfaceAction>{}(SurfaceAction("Atlas", false)) + 1);
    EXPECT_EQ(a.Description(), "/ Atlas True /");
    EXPECT_EQ(SurfaceAction("HD", false).Description(), "/ HD False /");
}

TEST_F(Queue, OlderGenerationsFirstThenExtraClosesMainClosesMainOpensExtraOpens) {
    SurfaceActionQueue& q = body->ActionQueue();
    q.Enqueue(Open("Atlas"));
    // Puts the Atlas opening in an older generation, so it stays first although extra openings
    // otherwise come last.
    q.UpdatePriority();
    q.Enqueue(Open("HD"));
    q.Enqueue(Open("Solid"));
    q.Enqueue(Close("BumpCloud"));
    q.Enqueue(Close("Atlas"));
    q.Enqueue(Open("Interior")); // a main surface by name
    EXPECT_EQ(q.Description(),
              "/ Atlas True // Atlas False // BumpCloud False // Solid True // Interior True // HD True /");
}

TEST_F(Queue, AnActionEqualToAQueuedOrRunningOneIsDropped) {
    SurfaceActionQueue& q = body->ActionQueue();
    // A deferred surface holds its fade until Complete is called, which keeps the action current
    // after Launch.
    Test(body, "HD")->deferred = true;
    q.Enqueue(Close("HD"));
    q.Enqueue(Close("HD"));
    EXPECT_EQ(q.Count(), 1);
    q.Launch(); // HD starts fading out
    ASSERT_TRUE(q.CurrentAction());
    EXPECT_TRUE(q.CurrentAction()->Playing);
    q.Enqueue(Close("HD"));
    EXPECT_EQ(q.Count(), 0);
}

TEST_F(Queue, NothingStartsWhileTheBodyIsNotReadyAndImmediateSurfacesRunTheWholeQueueAtOnce) {
    SurfaceActionQueue& q = body->ActionQueue();
    std::vector<std::string> finished;
    int sub = BaseBody::OnSurfaceChanged.Add([&](BaseBody*, const std::string& n) { finished.push_back(n); });
    Test(body, "Solid")->ready = false;
    q.Enqueue(Open("Atlas"));
    q.Enqueue(Close("HD"));
    q.Launch();
    EXPECT_EQ(q.Count(), 2);
    EXPECT_TRUE(finished.empty());
    Test(body, "Solid")->ready = true;
    q.Launch();
    EXPECT_EQ(q.Count(), 0);
    // HD finishes first although Atlas was queued first, since extra closings precede extra
    // openings.
    EXPECT_EQ(finished, (std::vector<std::string>{"HD", "Atlas"}));
    EXPECT_TRUE(body->SurfaceEnabled("Atlas"));
    EXPECT_FALSE(body->SurfaceEnabled("HD"));
    // The handler holds a reference to a local list and the event outlives this test, so it must
    // be removed here.
    BaseBody::OnSurfaceChanged.Remove(sub);
}

// The later of an opposite pair goes only when it would change nothing.
TEST_F(Queue, OptimizeCancelsOppositePairsByTheSurfacesPresentState) {
    struct Case {
        bool atlasActive;
        std::string left;
    };
    for (const Case& c : {Case{true, ""}, Case{false, "/ Atlas True /"}}) {
        body->GetSurface("Atlas")->sceneObject()->SetActive(c.atlasActive);
        SurfaceActionQueue& q = body->ActionQueue();
        q.Enqueue(Close("Atlas"));
        q.UpdatePriority();
        q.Enqueue(Open("Atlas"));
        q.Optimize(0);
        EXPECT_EQ(q.Description(), c.left) << c.atlasActive;
        // Runs the opening left by the inactive case, so no case leaves actions behind.
        q.Launch();
        EXPECT_EQ(q.Count(), 0);
    }
}

TEST_F(Queue, OptimizeRemovesEveryPairInTurn) {
    SurfaceActionQueue& q = body->ActionQueue();
    q.Enqueue(Close("HD"));    // HD is active: the open after it changes nothing
    q.Enqueue(Close("Atlas")); // Atlas is inactive: the close is the no-op
    q.UpdatePriority();
    q.Enqueue(Open("HD"));
    q.Enqueue(Open("Atlas"));
    q.Enqueue(Open("Solid"));
    LogLines before("Queue before optimization: ");
    q.Optimize(0);
    // Both HD actions go, but only the closing of Atlas; its opening remains, behind the main
    // surface Solid.
    EXPECT_EQ(q.Description(), "/ Solid True // Atlas True /");
    ASSERT_GE(before.lines.size(), 3u);
    EXPECT_EQ(before.lines[0],
              "Queue before optimization: / HD False // Atlas False // Solid True // HD True // Atlas True /");
}

TEST_F(Queue, AReversalOfTheRunningActionStartsAtOnceAndTheLateFinishClearsIt) {
    SurfaceActionQueue& q = body->ActionQueue();
    auto* hd = Test(body, "HD");
    hd->deferred = true;
    q.Enqueue(Close("HD"));
    q.Launch();
    ASSERT_TRUE(hd->pendingHide);
    q.UpdatePriority();
    q.Enqueue(Open("HD"));
    // Optimize alone starts the reversal here, with no second Launch.
    q.Optimize(0);
    ASSERT_TRUE(q.CurrentAction());
    EXPECT_EQ(*q.CurrentAction(), Open("HD"));
    EXPECT_TRUE(q.CurrentAction()->Playing);
    EXPECT_TRUE(hd->pendingShow);
    // Sets the flags by hand so that Complete reports the old fade-out while the opening is
    // current.
    hd->pendingShow = false; // the fade-out still ends first
    hd->pendingHide = true;
    hd->Complete();
    EXPECT_FALSE(q.CurrentAction());
    EXPECT_EQ(q.Count(), 0);
}

} // namespace
