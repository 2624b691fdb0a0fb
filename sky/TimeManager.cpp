/*
 * Advances a Julian date frame by frame, either by copying the system time in now mode or by
 * adding speed times elapsed seconds, and setting a speed leaves now mode.
 */
#include "sky/TimeManager.h"

#include <algorithm>
#include <limits>

#include "astronomy/TimeUtils.h"
#include "platform/Time/Time.h"

namespace Morvane::Sky {

using Astronomy::TimeUtils;

TimeManager::TimeManager() : MaxSpeed_(std::numeric_limits<double>::infinity()) {
    NowJd_ = TimeUtils::GetNowJD();
    Jd_ = NowJd_;
}

TimeManager::TimeManager(const ITimeManager& other) : MaxSpeed_(std::numeric_limits<double>::infinity()) {
    Jd_ = other.Jd();
    // This setter clears _nowMode, so the flag has to be copied after it.
    JdSpeed(other.JdSpeed());
    // Taken as it is, without the setter's jump to real time.
    _nowMode = other.NowMode();
    MinJd_ = other.MinJd();
    MaxJd_ = other.MaxJd();
    NowJd_ = TimeUtils::GetNowJD();
}

double TimeManager::JdStep() const { return _jdSpeed * Engine::Time::deltaTime(); }

void TimeManager::NowMode(bool value) {
    if (value == _nowMode) return;
    _nowMode = value;
    if (value) {
        NowJd_ = TimeUtils::GetNowJD();
        Jd_ = NowJd_;
        _jdSpeed = kNowSpeed;
    }
}

void TimeManager::JdSpeed(double value) {
    // An infinite MaxSpeed_ lets any finite speed through.
    _jdSpeed = std::clamp(value, -MaxSpeed_, MaxSpeed_);
    NowMode(false);
}

double TimeManager::Update(float deltaTime) {
    NowJd_ = TimeUtils::GetNowJD();
    // Now mode ignores the limits. Otherwise speed 2 over 0.5 s adds one day before they apply.
    if (_nowMode) Jd_ = NowJd_;
    else Jd_ = std::min(std::max(Jd_ + _jdSpeed * deltaTime, MinJd_), MaxJd_);
    return Jd_;
}

} // namespace Morvane::Sky
