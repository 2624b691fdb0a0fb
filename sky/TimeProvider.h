#pragma once
#include <optional>

#include "platform/Scene/Component.h"
#include "sky/ITimeManager.h"
#include "sky/ITimeProvider.h"

namespace Morvane::Sky {

// The scene's front to one clock. Changes made at any moment are applied to
// the clock once per frame in Synchronize; the provider's own reads show a
// newly set date at once.
class TimeProvider : public Engine::Component, public ITimeProvider {
public:
    void Init(ITimeManager* timeManager, CurrentTimeZoneHandler currentTimeZone, bool manualSynchronization = false);
    void Synchronize();
    void Stop() override;

    double Jd() const override;
    void Jd(double value) override;
    double NowJd() const override { return _timeManager->NowJd(); }
    bool Now() const override;
    void Now(bool value) override;
    double StartOfDay() const override;
    const Astronomy::AstronomyTimeZoneInfo& TimeZone() const override { return _currentTimeZone(); }
    double MinJd() const override { return _minJd ? *_minJd : _timeManager->MinJd(); }
    void MinJd(double value) override;
    double MaxJd() const override { return _maxJd ? *_maxJd : _timeManager->MaxJd(); }
    void MaxJd(double value) override;
    void ResetMinMaxJd() override;
    bool InRange(double jdUtc) const override { return MinJd() <= jdUtc && jdUtc <= MaxJd(); }
    const ITimeData& TimeData() const override { return *_timeManager; }
    TimeChangedEventHandler& TimeChanged() override { return TimeChanged_; }
    TimeChangedEventHandler& DayChanged() override { return DayChanged_; }

    void Update() override;

    // Smallest change of a date that counts: one millisecond.
    static constexpr double kChangeThreshold = 1.0 / 86400000.0;

private:
    void CheckTime();
    void CheckMinMax();
    double Clamp(double jdUtc) const;

    TimeChangedEventHandler DayChanged_;
    TimeChangedEventHandler TimeChanged_;
    CurrentTimeZoneHandler _currentTimeZone;
    ITimeManager* _timeManager = nullptr;
    double _lastStartOfDay = 0;
    double _lastJd = 0;
    bool _manualSynchronization = false;
    double _jdToApply = 0;
    std::optional<bool> _nowModeToApply;
    std::optional<double> _minJd;
    std::optional<double> _maxJd;
};

} // namespace Morvane::Sky
