#pragma once
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "sky/ITimeProvider.h"

namespace TestSupport {

// A clock in now mode: the test moves it and it tells every move, as the panel's clock does each frame.
class NowClock : public Morvane::Sky::ITimeProvider, public Morvane::Sky::ITimeData {
public:
    double jd = 2461120.0; // 2026-03-20 12h UTC
    double Jd() const override { return jd; }
    void Jd(double v) override { jd = v; }
    double NowJd() const override { return jd; }
    bool Now() const override { return true; }
    void Now(bool) override {}
    double StartOfDay() const override { return 2461119.5; }
    const Morvane::Astronomy::AstronomyTimeZoneInfo& TimeZone() const override {
        return Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
    }
    double MinJd() const override { return 0; }
    void MinJd(double) override {}
    double MaxJd() const override { return 1e9; }
    void MaxJd(double) override {}
    void ResetMinMaxJd() override {}
    bool InRange(double) const override { return true; }
    // The card's altitude graph reads the clock through its time data.
    const Morvane::Sky::ITimeData& TimeData() const override { return *this; }
    double JdStep() const override { return 0; }
    bool NowMode() const override { return true; }
    void Stop() override {}
    Morvane::Sky::TimeChangedEventHandler& TimeChanged() override { return changed; }
    Morvane::Sky::TimeChangedEventHandler& DayChanged() override { return day; }
    void Tick(double seconds) {
        jd += seconds / 86400;
        changed.Raise(jd);
    }
    Morvane::Sky::TimeChangedEventHandler changed, day;
};

} // namespace TestSupport
