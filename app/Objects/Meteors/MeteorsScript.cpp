/*
 * Flies meteor streaks for the sky's showers. Update takes the frame's view and colour from Sky,
 * then StreakPass tops up, moves and retires the streaks of one shower. A streak is a light record
 * plus the scene component that draws it, and lightToMeteorLight_ pairs the two both in flight and
 * while the component idles in a pool. Create lays out a path on a component from Take, Move
 * advances and fades the record, and Recycle hands the component back. An alpha of zero marks a
 * record as finished, which is how Move tells StreakPass to retire it.
 */
#include "app/Objects/Meteors/MeteorsScript.h"

#include "app/Objects/Meteors/BaseMeteorLightScript.h"
#include "app/Objects/Meteors/BigMeteorLightScript.h"
#include "app/Objects/Meteors/IMeteorSky.h"
#include "app/Objects/Meteors/MeteorLight.h"
#include "math/MathEx.h"
#include "platform/Core/Random.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvane::Noctilo {

namespace {

float Sign() { return Engine::Random::value() < 0.5f ? -1.0f : 1.0f; }

// Pushes a sky point out along the observer's vertical so a bright meteor
// seems to pass close overhead; the sign keeps it on the centre's side of the horizon.
MathLib::Vector3D PushOut(const MathLib::Vector3D& point, const MathLib::QuaternionD& look,
                          const MathLib::QuaternionD& invLook, float& sign, bool keepSign) {
    MathLib::Vector3D v = (invLook * point).normalized();
    float s = v.y >= 0 ? 1.0f : -1.0f;
    if (keepSign) {
        const float tolerance =
            std::max(1e-6f * std::max(std::fabs(s), std::fabs(sign)), 8 * std::numeric_limits<float>::denorm_min());
        // Both signs are 1 or -1, so the tolerance merely tells equal from different. With sign 1,
        // a v.y of -0.2 is mirrored to 0.2.
        if (std::fabs(s - sign) > tolerance) v.y = -v.y, s = sign;
    } else {
        sign = s;
    }
    // By now v.y * s equals |v.y|, so the radius runs from 1024 on the vertical to 1024 * 101 =
    // 103424 at the horizon. At |v.y| = 0.5 it is 1024 * 51 = 52224.
    const double r = MeteorsScript::FACTOR * ((1.0 - v.y * s) * MeteorsScript::BIG_METEOR_TRAJECTORY_STRETCH + 1.0);
    return look * (v * r);
}

} // namespace

MeteorsScript::MeteorsScript() = default;
MeteorsScript::~MeteorsScript() = default;

void MeteorsScript::RegisterComponentType() {
    // The names are the keys of the scene data. Sky is not among them: code has to set it, and
    // Update does nothing until then.
    Engine::ComponentRegistry::Register<MeteorsScript>("Morvane.Noctilo.MeteorsScript")
        .Field("limit", &MeteorsScript::limit)
        .Field("trajectoryOffsetCoef", &MeteorsScript::trajectoryOffsetCoef)
        .Field("lineWidth", &MeteorsScript::lineWidth)
        .Field("stretchCoef", &MeteorsScript::stretchCoef)
        .Field("maxAngleSimpleMeteor", &MeteorsScript::maxAngleSimpleMeteor)
        .Field("minTimeSimpleMeteor", &MeteorsScript::minTimeSimpleMeteor)
        .Field("maxTimeSimpleMeteor", &MeteorsScript::maxTimeSimpleMeteor)
        .Field("fadeTimeSimpleMeteor", &MeteorsScript::fadeTimeSimpleMeteor)
        .Field("minAngleBigMeteor", &MeteorsScript::minAngleBigMeteor)
        .Field("maxAngleBigMeteor", &MeteorsScript::maxAngleBigMeteor)
        .Field("maxPauseTimeBigMeteor", &MeteorsScript::maxPauseTimeBigMeteor)
        .Field("minTimeBigMeteor", &MeteorsScript::minTimeBigMeteor)
        .Field("maxTimeBigMeteor", &MeteorsScript::maxTimeBigMeteor)
        .Field("fadeTimeBigMeteor", &MeteorsScript::fadeTimeBigMeteor)
        .Field("simpleMeteorLightTemplate", &MeteorsScript::simpleMeteorLightTemplate)
        .Field("bigMeteorLightTemplate", &MeteorsScript::bigMeteorLightTemplate);
}

bool MeteorsScript::IsVisible(const Sky::Meteor& shower, double jdUtc, bool selected, float fade) {
    // Selection wins over season, zoom and fade, and holds even without a Sky.
    if (selected) return true;
    return schedule_.IsActive(shower, jdUtc) && Sky && Sky->UniversalFieldOfView() >= 0.3 && fade > 0;
}

// Null means the shower has no list at the moment. The pointer lasts until Update erases the
// shower's entry.
const MeteorsScript::Lights* MeteorsScript::LightsOf(const Sky::Meteor* shower) const {
    auto it = meteorLightsMap_.find(shower);
    return it == meteorLightsMap_.end() ? nullptr : &it->second;
}

BaseMeteorLightScript* MeteorsScript::ComponentOf(const MeteorLight* light) const {
    auto it = lightToMeteorLight_.find(light);
    return it == lightToMeteorLight_.end() ? nullptr : it->second.get();
}

void MeteorsScript::Update() {
    if (!Sky) return;
    baseColor_ = Sky->ObjectColor();
    navLookRot_ = Sky->LookRotation();
    // Both rotations must be fresh before StreakPass, because Create uses them to push bright
    // meteors out.
    invNavLookRot_ = MathLib::QuaternionD::Inverse(navLookRot_);
    const double jd = Sky->Jd();
    const float dt = Engine::Time::deltaTime();
    const Sky::SkyObject* picked = Sky->SelectedObject();
    const Sky::SkyObject* info = Sky->InfoObject();
    for (const auto& shower : Sky->Showers()) {
        if (!shower) continue;
        const bool selected = shower.get() == picked || shower.get() == info;
        const bool visible = IsVisible(*shower, jd, selected, Sky->InfoFade());
        StreakPass(shower, selected, visible, jd, dt);
        if (!visible) meteorsToRemove_.insert(shower.get());
    }
    // StreakPass makes a map entry even for a hidden shower, so the entry itself is erased here
    // and not just its streaks. The set is emptied afterwards so that a shower can come back next
    // frame.
    for (const Sky::Meteor* gone : meteorsToRemove_) {
        RecycleAll(gone);
        meteorLightsMap_.erase(gone);
    }
    meteorsToRemove_.clear();
    // A streak in flight on screen keeps a resting window at the full rate.
    auto seen = [this](const Engine::Vector3& end) { return Sky->GetVisibility(MathLib::Vector3D(end), 1.0); };
    for (const auto& [shower, lights] : meteorLightsMap_)
        for (const auto& light : lights)
            if (light->alpha > 0 && (seen(light->headPosition) || seen(light->tailPosition))) {
                Engine::FrameDemand::KeepFullRate();
                return;
            }
}

// Forgetting the pause as well lets a shower that returns start its first bright meteor without
// waiting.
void MeteorsScript::RecycleAll(const Sky::Meteor* shower) {
    auto it = meteorLightsMap_.find(shower);
    if (it != meteorLightsMap_.end()) {
        for (const auto& light : it->second) Recycle(light);
        it->second.clear();
    }
    meteorToBigMeteorLight_.erase(shower);
    meteorToBigMeteorPauseTime_.erase(shower);
}

void MeteorsScript::StreakPass(const std::shared_ptr<Sky::Meteor>& shower, bool selected, bool visible, double jdUtc,
                               float dt) {
    Lights& lights = meteorLightsMap_[shower.get()];
    const float a = selected ? 1.0f : schedule_.Intensity(*shower, jdUtc);
    // Switching meteors off brings the target to 0 for showers that are not selected. Streaks
    // already in flight still finish their path.
    const std::int32_t n = (Sky->MeteorsUserOn() || selected) ? MeteorShowerSchedule::TargetCount(a, limit) : 0;
    if (!visible) {
        RecycleAll(shower.get());
        return;
    }
    const bool hasBig = meteorToBigMeteorLight_.count(shower.get()) > 0;
    // At most one streak is added per shower and frame, so a target of 20 takes at least 20 frames
    // to fill. When the target falls, the surplus flies out and is not replaced.
    if (n > static_cast<std::int32_t>(lights.size())) {
        Create(*shower, false, lights, dt);
    } else if (n == limit && !hasBig) {
        // A bright meteor needs a full list and no other bright one in flight. A missing pause
        // counts as 0, so the first starts at once. The next pause is drawn at launch, even if
        // Create gives up, and runs down only while no bright meteor flies.
        float pause = meteorToBigMeteorPauseTime_.count(shower.get()) ? meteorToBigMeteorPauseTime_[shower.get()] : 0;
        pause -= dt;
        if (pause <= 0) {
            Create(*shower, true, lights, dt);
            meteorToBigMeteorPauseTime_[shower.get()] = Engine::Random::Range(0.0f, maxPauseTimeBigMeteor);
        } else {
            meteorToBigMeteorPauseTime_[shower.get()] = pause;
        }
    }
    // Looked up after Create, so that a bright meteor made in this frame already gets its own fade
    // time.
    const auto big = meteorToBigMeteorLight_.find(shower.get());
    const MeteorLight* bigLight = big == meteorToBigMeteorLight_.end() ? nullptr : big->second.get();
    for (const auto& light : lights) Move(*light, dt, light.get() == bigLight, selected);
    for (auto it = lights.begin(); it != lights.end();) {
        if ((*it)->alpha > 0) {
            ++it;
            continue;
        }
        // The bright entry must go with its streak, or hasBig would stay true and block the next
        // one. The list still owns the record here, so it remains valid for Recycle.
        if (it->get() == bigLight) meteorToBigMeteorLight_.erase(shower.get()), bigLight = nullptr;
        Recycle(*it);
        it = lights.erase(it);
    }
}

void MeteorsScript::Create(const Sky::Meteor& shower, bool big, Lights& lights, float dt) {
    // Simple streaks shrink with the view: a field of 50 at pixel scale 1 gives 0.5, so offsets
    // reach 10 degrees instead of 20. Bright ones ignore the zoom.
    const double scale = big ? 1.0 : Sky->FieldOfView() * 0.01 * Sky->PixelScale();
    const float minTime = big ? minTimeBigMeteor : minTimeSimpleMeteor;
    const float maxTime = big ? maxTimeBigMeteor : maxTimeSimpleMeteor;
    const float lifetime = minTime + Engine::Random::Range(0.0f, maxTime - minTime);
    const double ra = shower.ra(), dec = shower.dec();
    MathLib::Vector3D centre = Sky::SkyUtils::RaDecToWorld(ra, dec) * FACTOR;
    float sign = 0;
    if (big) centre = PushOut(centre, navLookRot_, invNavLookRot_, sign, false);
    double dRa, dDec;
    if (big) {
        const float r1 = Engine::Random::Range(minAngleBigMeteor, maxAngleBigMeteor);
        const float s1 = Sign();
        const float r2 = Engine::Random::Range(minAngleBigMeteor, maxAngleBigMeteor);
        const float s2 = Sign();
        // Right ascension counts in hours, 15 degrees each, so 22.5 degrees become 1.5 hours. The
        // random signs sit outside the range so that neither offset drops below minAngleBigMeteor.
        dRa = r1 * s1 / 15.0;
        dDec = r2 * s2;
    } else {
        dRa = Engine::Random::Range(-1.0f, 1.0f) * maxAngleSimpleMeteor / 15.0 * scale;
        dDec = Engine::Random::Range(-1.0f, 1.0f) * maxAngleSimpleMeteor * scale;
    }
    MathLib::Vector3D target = Sky::SkyUtils::RaDecToWorld(ra + dRa, dec + dDec) * FACTOR;
    // The centre has to be pushed out first, since that call fills in the sign used here.
    if (big) target = PushOut(target, navLookRot_, invNavLookRot_, sign, true);
    // The flight covers the outer part of the line from centre to target: with a coefficient of
    // 0.5 it starts halfway.
    const MathLib::Vector3D start = centre + trajectoryOffsetCoef * (target - centre);
    const double length = (target - start).magnitude();
    // Checked before Take, so a rejected path uses up no component. At scale 1 and coefficient
    // 0.5, a target within about 7 degrees of the centre is too close. The negated test also turns
    // down NaN.
    if (!(length > 64.0 * scale)) return;
    BaseMeteorLightScript* streak = Take(big);
    if (!streak) return;
    MeteorLight& l = *streak->Light;
    const Engine::Vector3 s(start), t(target), dir((target - start).normalized());
    l.headPosition = l.tailPosition = l.startPosition = s;
    l.finishPosition = t;
    l.time = lifetime;
    l.speed = static_cast<float>(length / lifetime);
    l.tailToTargetDelta = dir;
    // The head is faster than the tail, so the streak grows and then closes up. With a length of
    // 300, a lifetime of 1 s and a factor of 1.5, the head needs about 0.67 s and the tail the
    // full second.
    l.headToTargetDelta = dir * stretchCoef;
    l.alpha = 1;
    MathLib::MathEx::go_to(l.headPosition, l.finishPosition, l.headToTargetDelta * (l.speed * dt));
    lights.push_back(streak->Light);
    if (big) meteorToBigMeteorLight_[&shower] = streak->Light;
}

BaseMeteorLightScript* MeteorsScript::Take(bool big) {
    auto& pool = big ? cachedBigMeteorLights_ : cachedSimpleMeteorLights_;
    while (!pool.empty()) {
        Engine::Ref<BaseMeteorLightScript> ref = pool.front();
        pool.pop_front();
        // The pool holds references, not ownership, so an entry whose component is gone is dropped
        // and the next one tried.
        if (!ref) continue;
        ref->sceneObject()->SetActive(true);
        ref->PrepareForReuse();
        return ref.get();
    }
    const auto& original = big ? bigMeteorLightTemplate : simpleMeteorLightTemplate;
    Engine::SceneObject* node = original ? Engine::Instantiate(original, transform()) : nullptr;
    auto* streak = node ? node->GetComponent<BaseMeteorLightScript>() : nullptr;
    if (!streak) {
        // A template without a streak component must not leave its clone in the scene. Create then
        // adds nothing.
        if (node) Engine::Object::Destroy(node);
        return nullptr;
    }
    streak->Light = std::make_shared<MeteorLight>();
    streak->Sky = Sky;
    lightToMeteorLight_[streak->Light.get()] = Engine::Ref<BaseMeteorLightScript>(streak);
    return streak;
}

void MeteorsScript::Recycle(const std::shared_ptr<MeteorLight>& light) {
    auto it = lightToMeteorLight_.find(light.get());
    if (it == lightToMeteorLight_.end()) return;
    BaseMeteorLightScript* streak = it->second.get();
    if (!streak) {
        lightToMeteorLight_.erase(it);
        return;
    }
    auto& pool = dynamic_cast<BigMeteorLightScript*>(streak) ? cachedBigMeteorLights_ : cachedSimpleMeteorLights_;
    if (pool.size() < CACHE_MAX_SIZE) {
        streak->sceneObject()->SetActive(false);
        // The map entry stays while the component idles, so its record can still be found when it
        // flies again.
        pool.push_back(it->second);
        return;
    }
    // With the pool full the pair is given up. The raw pointer was read earlier because erasing
    // destroys the reference it came from.
    lightToMeteorLight_.erase(it);
    streak->sceneObject()->transform()->SetParent(nullptr);
    Engine::Object::Destroy(streak->sceneObject());
}

void MeteorsScript::Move(MeteorLight& l, float dt, bool big, bool selected) {
    l.time -= dt;
    if (l.alpha <= 0) return;
    const float step = l.speed * dt;
    MathLib::MathEx::go_to(l.tailPosition, l.finishPosition, l.tailToTargetDelta * step);
    MathLib::MathEx::go_to(l.headPosition, l.finishPosition, l.headToTargetDelta * step);
    const float fadeTime = big ? fadeTimeBigMeteor : fadeTimeSimpleMeteor;
    // The fade covers the last fadeTime seconds: 0.15 s left of 0.3 gives k = 0.5 and an alpha of
    // 0.125. Without a fade time the streak stays full until its time runs out.
    const float k = std::clamp(fadeTime > 0 ? l.time / fadeTime : (l.time > 0 ? 1.0f : 0.0f), 0.0f, 1.0f);
    l.alpha = k * k * k * (selected ? 1.0f : Sky->InfoFade());
    if (BaseMeteorLightScript* streak = ComponentOf(&l)) {
        streak->LineWidth = lineWidth;
        streak->Color = baseColor_;
    }
}

} // namespace Morvane::Noctilo
