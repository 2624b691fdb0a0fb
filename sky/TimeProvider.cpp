/*
 * Keeps a requested date and mode as pending values and hands them to the time manager in
 * Synchronize(), while the getters already answer with the pending ones. Date and mode changes go
 * through CheckTime(), which holds the date within the limits and raises TimeChanged_. Init() must
 * come first, because it supplies the time manager and the time zone handler that the rest relies
 * on.
 */
#include "sky/TimeProvider.h"

#include <algorithm>
#include <cmath>

#include "astronomy/TimeUtils.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"

namespace Morvane::Sky {

void TimeProvider::Init(ITimeManager* timeManager, CurrentTimeZoneHandler currentTimeZone, bool manualSynchronization) {
    _timeManager = timeManager;
    _currentTimeZone = std::move(currentTimeZone);
    _manualSynchronization = manualSynchronization;
    _minJd.reset();
    _maxJd.reset();
    _lastJd = _timeManager->Jd();
    _lastStartOfDay = StartOfDay();
}

double TimeProvider::Jd() const {
    if (_jdToApply > 0) return _jdToApply;
    if (_nowModeToApply == true) return _timeManager->NowJd();
    return _timeManager->Jd();
}

bool TimeProvider::Now() const { return _nowModeToApply ? *_nowModeToApply : _timeManager->NowMode(); }

double TimeProvider::StartOfDay() const { return Astronomy::TimeUtils::StartOfDay(Jd(), _currentTimeZone()); }

// If the limits cross, the upper one wins.
double TimeProvider::Clamp(double jdUtc) const { return std::min(std::max(jdUtc, MinJd()), MaxJd()); }

void TimeProvider::Jd(double value) {
    // The frame that takes the new date comes at once, even from a resting window.
    Engine::FrameDemand::KeepFullRate();
    if (!InRange(value)) value = value < MinJd() ? MinJd() : MaxJd();
    Now(false);
    _jdToApply = value;
    CheckTime();
}

void TimeProvider::Now(bool value) {
    // Now mode is refused while real time lies outside the limits.
    if (value && !InRange(NowJd())) return;
    if (value == Now()) return;
    Engine::FrameDemand::KeepFullRate();
    _nowModeToApply = value;
    // Jd() prefers a pending date, which would hide real time.
    if (value) _jdToApply = 0;
    CheckTime();
}

void TimeProvider::MinJd(double value) {
    _minJd = value;
    CheckTime();
}

void TimeProvider::MaxJd(double value) {
    _maxJd = value;
    CheckTime();
}

void TimeProvider::ResetMinMaxJd() {
    _minJd.reset();
    _maxJd.reset();
}

void TimeProvider::Stop() {
    Now(false);
    TimeChanged_.Raise(Jd());
}

void TimeProvider::CheckMinMax() {
    if (!Now() && !InRange(Jd())) {
        _jdToApply = Clamp(Jd());
        TimeChanged_.Raise(Jd());
    } else if (Now() && !InRange(NowJd())) {
        // This runs CheckTime() again from inside itself, but with now mode off the nested check
        // can only take the first branch, so it ends there.
        Now(false);
        _jdToApply = Clamp(NowJd());
        TimeChanged_.Raise(Jd());
    }
}

void TimeProvider::CheckTime() {
    CheckMinMax();
    double jdUtc = Jd();
    double previous = _lastJd;
    // Stored before the event, so a handler that calls back in is compared with the new date.
    _lastJd = jdUtc;
    if (Now() || std::abs(previous - jdUtc) > kChangeThreshold) TimeChanged_.Raise(jdUtc);
}

void TimeProvider::Synchronize() {
    // A new date or a running clock moves the whole sky: a resting window
    // draws at the full rate. Real time in now mode is the viewer's to judge.
    if (_nowModeToApply || _jdToApply > 0 || (!_timeManager->NowMode() && _timeManager->JdSpeed() != 0))
        Engine::FrameDemand::KeepFullRate();
    if (_nowModeToApply) {
        _timeManager->NowMode(*_nowModeToApply);
        // Leaving now mode through the provider stops the clock.
        if (!*_nowModeToApply) _timeManager->JdSpeed(0);
        _nowModeToApply.reset();
    }
    _timeManager->Update(Engine::Time::deltaTime());
    CheckTime();
    // Written after Update(), so this frame's clock step does not shift the chosen date.
    if (_jdToApply > 0) {
        _timeManager->Jd(_jdToApply);
        _jdToApply = 0;
    }
    // The zone is asked for anew here, so a change of zone alone can raise DayChanged_.
    double start = StartOfDay();
    if (std::abs(start - _lastStartOfDay) > kChangeThreshold) {
        _lastStartOfDay = start;
        DayChanged_.Raise(start);
    }
}

void TimeProvider::Update() {
    if (!_manualSynchronization && _timeManager) Synchronize();
}

} // namespace Morvane::Sky
