#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/Objects/Meteors/MeteorShowerSchedule.h"
#include "math/QuaternionD.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Template;
}

namespace Morvane::Sky {
class Meteor;
}

namespace Morvane::Noctilo {

class BaseMeteorLightScript;
class IMeteorSky;
struct MeteorLight;

// The meteor layer: every frame it finds the active showers, keeps for each a
// number of streaks that follows the shower's strength on the date, lets one
// bright meteor fly now and then at full strength, and recycles the streak
// components through two pools of at most 30 idle ones. It also answers the
// sky camera's visibility question for showers. Main thread only.
class MeteorsScript : public Engine::Component {
public:
    static constexpr float BIG_METEOR_TRAJECTORY_STRETCH = 100.0f;
    static constexpr float FACTOR = 1024.0f;
    static constexpr std::size_t CACHE_MAX_SIZE = 30;

    // Set in the scene data (angles in degrees, times in seconds).
    std::int32_t limit = 20;
    float trajectoryOffsetCoef = 0.5f;
    float lineWidth = 1.5f;
    float stretchCoef = 1.5f;
    float maxAngleSimpleMeteor = 20.0f;
    float minTimeSimpleMeteor = 0.4f, maxTimeSimpleMeteor = 1.2f, fadeTimeSimpleMeteor = 0.3f;
    float minAngleBigMeteor = 5.0f, maxAngleBigMeteor = 25.0f;
    float maxPauseTimeBigMeteor = 20.0f;
    float minTimeBigMeteor = 1.0f, maxTimeBigMeteor = 2.0f, fadeTimeBigMeteor = 0.5f;
    std::shared_ptr<const Engine::Template> simpleMeteorLightTemplate, bigMeteorLightTemplate;

    std::shared_ptr<IMeteorSky> Sky;

    MeteorsScript();
    ~MeteorsScript() override;
    static void RegisterComponentType();
    void Update() override;

    // Whether captions and taps see the shower.
    bool IsVisible(const Sky::Meteor& shower, double jdUtc, bool selected, float fade);
    MeteorShowerSchedule& Schedule() { return schedule_; }

    // For tests and the benchmarks.
    const std::vector<std::shared_ptr<MeteorLight>>* LightsOf(const Sky::Meteor* shower) const;
    bool HasBigMeteor(const Sky::Meteor* shower) const { return meteorToBigMeteorLight_.count(shower) > 0; }
    std::size_t IdleSimple() const { return cachedSimpleMeteorLights_.size(); }
    std::size_t IdleBig() const { return cachedBigMeteorLights_.size(); }
    BaseMeteorLightScript* ComponentOf(const MeteorLight* light) const;
    // The date's year starts cached by GetCurrentYearDates.
    const MeteorShowerSchedule::YearDates& GetCurrentYearDates(double jdUtc) {
        return schedule_.GetCurrentYearDates(jdUtc);
    }

private:
    using Lights = std::vector<std::shared_ptr<MeteorLight>>;
    void StreakPass(const std::shared_ptr<Sky::Meteor>& shower, bool selected, bool visible, double jdUtc, float dt);
    void Create(const Sky::Meteor& shower, bool big, Lights& lights, float dt);
    BaseMeteorLightScript* Take(bool big);
    void Recycle(const std::shared_ptr<MeteorLight>& light);
    void RecycleAll(const Sky::Meteor* shower);
    void Move(MeteorLight& light, float dt, bool big, bool selected);

    MeteorShowerSchedule schedule_;
    Engine::Color baseColor_{1, 1, 1, 1};
    MathLib::QuaternionD navLookRot_ = MathLib::QuaternionD::identity();
    MathLib::QuaternionD invNavLookRot_ = MathLib::QuaternionD::identity();
    std::deque<Engine::Ref<BaseMeteorLightScript>> cachedSimpleMeteorLights_, cachedBigMeteorLights_;
    std::map<const Sky::Meteor*, Lights> meteorLightsMap_;
    std::map<const MeteorLight*, Engine::Ref<BaseMeteorLightScript>> lightToMeteorLight_;
    std::map<const Sky::Meteor*, std::shared_ptr<MeteorLight>> meteorToBigMeteorLight_;
    std::map<const Sky::Meteor*, float> meteorToBigMeteorPauseTime_;
    std::set<const Sky::Meteor*> meteorsToRemove_;
};

} // namespace Morvane::Noctilo
