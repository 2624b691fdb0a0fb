#include "app/Objects/Meteors/MeteorsScript.h"

#include "FakeMeteorSky.h"
#include "app/Objects/Meteors/BigMeteorLightScript.h"
#include "app/Objects/Meteors/MeteorLight.h"
#include "app/Objects/Meteors/MeteorTypes.h"
#include "platform/Core/Random.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Time/FrameDemand.h"

#include <gtest/gtest.h>

namespace {

using namespace Morvane::Noctilo;
using TestSupport::FakeMeteorSky;

class MeteorsScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeteorTypes::Register();
        Engine::Random::InitState(7);
        node_ = Engine::SceneObject::Create("Meteors");
        layer_ = node_->AddComponent<MeteorsScript>();
        layer_->simpleMeteorLightTemplate = Engine::Template::Load(MeteorTypes::kSimpleTemplate);
        layer_->bigMeteorLightTemplate = Engine::Template::Load(MeteorTypes::kBigTemplate);
        layer_->limit = 10;
        // Long lives, so the counts can be read before any streak dies.
        layer_->minTimeSimpleMeteor = layer_->maxTimeSimpleMeteor = 100;
        layer_->minTimeBigMeteor = layer_->maxTimeBigMeteor = 100;
        layer_->maxPauseTimeBigMeteor = 5;
        // Wide offsets, so the 64-scale rule refuses a streak only rarely.
        layer_->maxAngleSimpleMeteor = 90;
        layer_->Sky = sky_;
        sky_->showers.push_back(perseids_);
    }
    std::size_t Live() const {
        auto* l = layer_->LightsOf(perseids_.get());
        return l ? l->size() : 0;
    }

    Engine::HeadlessPlayer player_;
    std::shared_ptr<FakeMeteorSky> sky_ = std::make_shared<FakeMeteorSky>();
    std::shared_ptr<Morvane::Sky::Meteor> perseids_ = TestSupport::MakeShower(14, 197, 223, 235);
    Engine::SceneObject* node_ = nullptr;
    MeteorsScript* layer_ = nullptr;
};

TEST_F(MeteorsScriptTest, AtThePeakTheShowerFillsToItsLimitWithOneBrightMeteor) {
    player_.Steps(30);
    // The limit of simple streaks, plus one bright meteor at a time.
    EXPECT_EQ(Live(), 11u);
    EXPECT_TRUE(layer_->HasBigMeteor(perseids_.get()));
    int big = 0;
    for (const auto& l : *layer_->LightsOf(perseids_.get()))
        big += dynamic_cast<BigMeteorLightScript*>(layer_->ComponentOf(l.get())) != nullptr;
    EXPECT_EQ(big, 1);
}

TEST_F(MeteorsScriptTest, ASelectedShowerIsAtFullStrengthOnAnyDateEvenWithTheSwitchOff) {
    sky_->jd = 2461041.5 + 20; // January
    sky_->userOn = false;
    player_.Steps(5);
    EXPECT_EQ(Live(), 0u);
    EXPECT_FALSE(layer_->IsVisible(*perseids_, sky_->jd, false, 1));
    sky_->selected = perseids_.get();
    EXPECT_TRUE(layer_->IsVisible(*perseids_, sky_->jd, true, 1));
    player_.Steps(30);
    EXPECT_EQ(Live(), 11u);
}

TEST_F(MeteorsScriptTest, WithTheSwitchOffAnActiveShowerMakesNoStreaksButStaysVisible) {
    sky_->userOn = false;
    player_.Steps(10);
    EXPECT_EQ(Live(), 0u);
    EXPECT_TRUE(layer_->IsVisible(*perseids_, sky_->jd, false, 1));
}

TEST_F(MeteorsScriptTest, ANarrowFieldHidesUnselectedShowersAndRecyclesTheirStreaks) {
    player_.Steps(5);
    ASSERT_EQ(Live(), 5u);
    sky_->universalFov = 0.29;
    EXPECT_FALSE(layer_->IsVisible(*perseids_, sky_->jd, false, 1));
    player_.Step();
    EXPECT_EQ(layer_->LightsOf(perseids_.get()), nullptr);
    EXPECT_EQ(layer_->IdleSimple(), 5u);
    sky_->universalFov = 0.3;
    EXPECT_TRUE(layer_->IsVisible(*perseids_, sky_->jd, false, 1));
    // Streaks come back from the pool.
    player_.Steps(2);
    EXPECT_EQ(layer_->IdleSimple(), 3u);
}

// Streaks flying in view keep a resting window at the full rate; out of view, or
// with none made, the sky may rest.
TEST_F(MeteorsScriptTest, StreaksInViewKeepTheFullRate) {
    struct Case {
        const char* name;
        bool userOn, inView, fullRate;
    };
    for (const Case& c : {Case{"no streaks", false, true, false}, Case{"streaks out of view", true, false, false},
                          Case{"streaks in view", true, true, true}}) {
        sky_->userOn = c.userOn;
        sky_->inView = c.inView;
        player_.Steps(5);
        Engine::FrameDemand::Take();
        player_.Step();
        EXPECT_EQ(Engine::FrameDemand::Take().fullRate, c.fullRate) << c.name;
        EXPECT_EQ(Live() > 0, c.userOn) << c.name;
    }
}

TEST_F(MeteorsScriptTest, ASmallIntensityStillGetsOneStreak) {
    sky_->jd = 2461041.5 + 198; // one day after the start: intensity 1/26
    player_.Steps(20);
    EXPECT_EQ(Live(), 1u);
    EXPECT_FALSE(layer_->HasBigMeteor(perseids_.get()));
}

TEST_F(MeteorsScriptTest, AStreakShorterThan64ScalesIsNotCreated) {
    // scale = 60 x 0.01 = 0.6: a target within 38.4 units of the start is refused.
    layer_->maxAngleSimpleMeteor = 0.5f; // at most about 6 units from the radiant
    player_.Steps(10);
    EXPECT_EQ(Live(), 0u);
    layer_->maxAngleSimpleMeteor = 40;
    player_.Steps(40);
    EXPECT_GT(Live(), 0u);
    for (const auto& l : *layer_->LightsOf(perseids_.get())) {
        if (dynamic_cast<BigMeteorLightScript*>(layer_->ComponentOf(l.get()))) continue;
        EXPECT_GT((l->finishPosition - l->startPosition).magnitude(), 64 * 0.6f);
    }
}

TEST_F(MeteorsScriptTest, AtMostThirtyIdleStreaksArePooled) {
    layer_->limit = 40;
    player_.Steps(45);
    ASSERT_GE(Live(), 40u);
    sky_->jd = 2461041.5 + 300;
    player_.Step();
    EXPECT_EQ(layer_->IdleSimple(), 30u);
    EXPECT_LE(layer_->IdleBig(), 1u);
    player_.Step();
    // The ones beyond the pool are destroyed.
    EXPECT_EQ(node_->childCount(), static_cast<int>(layer_->IdleSimple() + layer_->IdleBig()));
}

TEST_F(MeteorsScriptTest, StreaksMoveFromTheirStartTowardsTheTargetAndFadeAtTheEnd) {
    layer_->minTimeSimpleMeteor = layer_->maxTimeSimpleMeteor = 1.0f;
    layer_->fadeTimeSimpleMeteor = 0.5f;
    layer_->stretchCoef = 2;
    layer_->limit = 1;
    player_.Step(0.1);
    ASSERT_EQ(Live(), 1u);
    const std::shared_ptr<MeteorLight> l = layer_->LightsOf(perseids_.get())->front();
    const float length = (l->finishPosition - l->startPosition).magnitude();
    player_.Step(0.1);
    // The head runs stretchCoef times faster than the tail, and took one extra step at birth.
    EXPECT_NEAR((l->headPosition - l->startPosition).magnitude(), length * 0.6f, length * 1e-3f);
    EXPECT_NEAR((l->tailPosition - l->startPosition).magnitude(), length * 0.2f, length * 1e-3f);
    EXPECT_FLOAT_EQ(l->alpha, 1.0f);
    player_.Steps(6, 0.1); // 0.8 s of 1 s lived: k = 0.4
    EXPECT_NEAR(l->alpha, 0.4f * 0.4f * 0.4f, 1e-4);
    // The head has stopped at the finish.
    EXPECT_NEAR((l->headPosition - l->finishPosition).magnitude(), 0.0f, 1e-3f);
}

} // namespace
