/*
 * Exercises animated values by stepping a headless player frame by frame and comparing what
 * reaches two callbacks: one receives values, the other a flag saying whether the change arrived.
 * A change delivers its starting value inside the call, then one value per frame, and reports one
 * frame after it reaches the target. The fixture supplies the owner component whose state decides
 * whether a change runs over frames or applies at once. Later tests interrupt a running change by
 * a newer change, a direct set, a stopped owner or destruction of the animated object.
 */
#include "common/EngineAnimatedFloat.h"
#include "common/EngineAnimatedQuaternionD.h"
#include "common/EngineAnimatedVector3.h"

#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Morvane;

namespace {
class Owner : public Engine::Component {};

// Frames of 1/16 s, so that 0.25 s is exactly four steps in single precision.
constexpr double kDt = 1.0 / 16;

class EngineAnimatedEntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = Engine::SceneObject::Create("Holder");
        owner = object->AddComponent<Owner>();
    }
    void TearDown() override { Engine::Object::DestroyImmediate(object); }

    // As a member, the player exists before SetUp creates the scene object and outlives the
    // TearDown that destroys it.
    Engine::HeadlessPlayer player;
    Engine::SceneObject* object = nullptr;
    Owner* owner = nullptr;
    // Collects each delivered float, including the one sent by the constructor, which is why
    // several tests clear it before starting a change.
    std::vector<float> seen;
    // One entry per finished change: true for arrival, false when it was overtaken or cancelled. A
    // change that ends silently adds nothing.
    std::vector<bool> done;
    // The callback captures the fixture, so it stays callable after the animated object itself is
    // destroyed.
    EngineAnimatedFloat::UpdateCallback Record() {
        return [this](const float& v) { seen.push_back(v); };
    }
    EngineAnimatedFloat::Completion Report() {
        return [this](bool arrived) { done.push_back(arrived); };
    }
};
} // namespace

TEST_F(EngineAnimatedEntityTest, ConstructionDeliversTheInitialValue) {
    EngineAnimatedFloat f(3, Record(), owner);
    EXPECT_EQ(seen, std::vector<float>{3});
    EXPECT_EQ(f.Value(), 3.0f);
    EXPECT_EQ(f.Target(), 3.0f);
    EXPECT_THROW(EngineAnimatedFloat(0, Record(), nullptr), std::invalid_argument);
    // A destroyed component is refused just like a null one. The Ref still has something to pass
    // after DestroyImmediate, so this is a different case from the literal nullptr above.
    Engine::Ref<Engine::Component> other = object->AddComponent<Owner>();
    Engine::Object::DestroyImmediate(other.get());
    EXPECT_THROW(EngineAnimatedFloat(0, Record(), other), std::invalid_argument);
}

TEST_F(EngineAnimatedEntityTest, ChangeRunsOneStepPerFrameAndReportsAfterArrival) {
    EngineAnimatedFloat f(0, Record(), owner);
    seen.clear();
    f.ChangeValue(1, 0.25f, Report());
    EXPECT_EQ(seen, std::vector<float>{0});
    EXPECT_EQ(f.Target(), 1.0f);
    // Three of the four steps that 0.25 s needs. With the start value sent by the call itself,
    // that makes four entries.
    for (int frame = 0; frame < 3; ++frame) player.Step(kDt);
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 1; i < seen.size(); ++i) {
        float linear = static_cast<float>(i) / 4;
        // The easing is half a cosine wave: at i = 2, linear is 0.5 and the value 0.5; at i = 1 it
        // is about 0.146, behind the linear 0.25.
        EXPECT_NEAR(seen[i], 0.5f - 0.5f * std::cos(3.1415927f * linear), 1e-6f);
        EXPECT_GT(seen[i], seen[i - 1]);
    }
    player.Step(kDt); // arrives: the target, still waiting
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(done.empty());
    player.Step(kDt); // reports
    // The reporting frame delivers the target a second time: one start value, three intermediate
    // ones, the arrival and this repeat make six.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(done, std::vector<bool>{true});
    player.Step(kDt);
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(EngineAnimatedEntityTest, LaterChangeOvertakesTheRunningOne) {
    EngineAnimatedFloat f(0, Record(), owner);
    std::vector<bool> first, second;
    f.ChangeValue(10, 1, [&](bool b) { first.push_back(b); });
    f.ChangeValue(-10, 0.25f, [&](bool b) { second.push_back(b); });
    player.Step(kDt);
    // The overtaken change has reported false by the end of the next frame, and the value already
    // moves towards the newer target.
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_LT(f.Value(), 0.0f);
    // Together with the step above this gives six frames, one more than the four steps and the
    // reporting frame need.
    player.Steps(5, kDt);
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_EQ(f.Value(), -10.0f);
    EXPECT_EQ(first.size(), 1u);
}

TEST_F(EngineAnimatedEntityTest, SettingValueCancelsARunningChange) {
    EngineAnimatedFloat f(0, Record(), owner);
    f.ChangeValue(1, 1, Report());
    player.Step(kDt);
    f.Value(5);
    EXPECT_EQ(f.Value(), 5.0f);
    EXPECT_EQ(seen.back(), 5.0f);
    size_t count = seen.size();
    // The cancelled change reports false by this frame but writes no value, so the 5 set by hand
    // survives.
    player.Step(kDt);
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_EQ(f.Value(), 5.0f);
    EXPECT_EQ(seen.size(), count);
}

TEST_F(EngineAnimatedEntityTest, ChangeToTheCurrentValueStillWaitsItsDuration) {
    EngineAnimatedFloat f(2, Record(), owner);
    seen.clear();
    f.ChangeValue(2, 0.25f, Report());
    player.Steps(4, kDt);
    EXPECT_TRUE(done.empty());
    player.Step(kDt);
    EXPECT_EQ(done, std::vector<bool>{true});
    // Equal start and target do not shorten anything: one delivery in the call, four steps and the
    // reporting frame give six entries of 2.
    EXPECT_EQ(seen, std::vector<float>(6, 2.0f));
}

TEST_F(EngineAnimatedEntityTest, InactiveOwnerAppliesAtOnce) {
    EngineAnimatedFloat f(0, Record(), owner);
    object->SetActive(false);
    seen.clear();
    f.ChangeValue(4, 1, Report());
    // Only the target is delivered, without the start value, and the completion runs before
    // ChangeValue returns.
    EXPECT_EQ(seen, std::vector<float>{4});
    EXPECT_EQ(done, std::vector<bool>{true});
    object->SetActive(true);
    // A disabled component on an active object counts as inactive too.
    owner->SetEnabled(false);
    f.ChangeValue(6, 1, Report());
    EXPECT_EQ(f.Value(), 6.0f);
    EXPECT_EQ(done, (std::vector<bool>{true, true}));
}

TEST_F(EngineAnimatedEntityTest, NegativeDurationRunsEveryStepWithinTheCall) {
    EngineAnimatedFloat f(1, Record(), owner);
    seen.clear();
    f.ChangeValue(3, -1, Report());
    // The start, the arrival and the repeat made when reporting, the same sequence as a timed
    // change but without waiting for a frame.
    EXPECT_EQ(seen, (std::vector<float>{1, 3, 3}));
    EXPECT_EQ(done, std::vector<bool>{true});
}

TEST_F(EngineAnimatedEntityTest, StoppedRunnerReportsNothingAndKeepsTheValue) {
    EngineAnimatedFloat f(0, Record(), owner);
    f.ChangeValue(1, 1, Report());
    player.Steps(4, kDt);
    float reached = f.Value();
    EXPECT_GT(reached, 0.0f);
    // Stopping the routines drops the change without calling its completion, unlike overtaking or
    // cancelling, which report false.
    owner->StopAllRoutines();
    player.Steps(3, kDt);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(f.Value(), reached);
    f.ChangeValue(0, 0.25f, Report());
    // A new change can still be started afterwards, and it begins from the value where the stopped
    // one was left.
    EXPECT_EQ(seen.back(), reached);
}

TEST_F(EngineAnimatedEntityTest, FrameTimeIsScaled) {
    EngineAnimatedFloat f(0, Record(), owner);
    Engine::Time::SetTimeScale(0.5f);
    f.ChangeValue(1, 0.25f, Report());
    // At half speed a frame counts as 1/32 s, so 0.25 s takes eight steps and the report comes on
    // the ninth: still pending after five, done after ten.
    player.Steps(5, kDt);
    EXPECT_TRUE(done.empty());
    player.Steps(5, kDt);
    EXPECT_EQ(done, std::vector<bool>{true});
    // Neither SetUp nor TearDown touches the time scale, so the test puts it back itself.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(EngineAnimatedEntityTest, HolderGoneMidChangeEndsSilently) {
    auto f = std::make_unique<EngineAnimatedFloat>(0.0f, Record(), owner);
    f->ChangeValue(1, 1, Report());
    size_t count = seen.size();
    f.reset();
    player.Steps(3, kDt);
    EXPECT_EQ(seen.size(), count);
    EXPECT_TRUE(done.empty());
}

TEST_F(EngineAnimatedEntityTest, OtherValueTypes) {
    std::vector<Engine::Vector3> vs;
    EngineAnimatedVector3 v(
        Engine::Vector3(0, 0, 0), [&](const Engine::Vector3& x) { vs.push_back(x); }, owner);
    v.ChangeValue(Engine::Vector3(2, 0, 0), 0.25f);
    // Four steps to arrive and one to report, as for floats.
    player.Steps(5, kDt);
    EXPECT_EQ(vs.back().x, 2.0f);
    MathLib::QuaternionD last;
    EngineAnimatedQuaternionD q(
        MathLib::QuaternionD::identity(), [&](const MathLib::QuaternionD& x) { last = x; }, owner);
    q.ChangeValue(MathLib::QuaternionD::YRotation(1), 0.25f);
    player.Step(kDt);
    EXPECT_GT(MathLib::QuaternionD::Angle(last, MathLib::QuaternionD::identity()), 0.0);
    player.Steps(4, kDt);
    EXPECT_NEAR(MathLib::QuaternionD::Angle(last, MathLib::QuaternionD::YRotation(1)), 0.0, 1e-7);
}
