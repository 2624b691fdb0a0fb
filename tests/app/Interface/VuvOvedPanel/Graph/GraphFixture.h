/*
 * Supplies a clock and a bare sky object for the graph tests. The clock can report a change
 * immediately or hold it until told, so tests can run listeners in either order. It sets no limits
 * on the time, so what a test reads back is what was put in.
 */
#pragma once
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/SkyObject.h"

namespace GraphFixture {

// A card clock in one zone. Changes are reported at once, or held until
// `Deliver` as the app's clock reports them in its next frame.
class CardClock : public Morvane::Sky::ITimeProvider, public Morvane::Sky::ITimeData {
public:
    // Keeps only the zone's address, so the zone must outlive the clock.
    explicit CardClock(double jd, const Morvane::Astronomy::AstronomyTimeZoneInfo& zone) : jd_(jd), zone_(&zone) {}
    bool deferred = false;
    int sets = 0;

    // In now mode this is nowJd, which is 0 unless a test sets it. The time set earlier is kept
    // and returns when now mode is switched off.
    double Jd() const override { return now_ ? nowJd : jd_; }
    void Jd(double value) override {
        ++sets;
        // Setting a time always leaves now mode, and it does so before the change is reported.
        now_ = false;
        jd_ = value;
        if (!deferred) TimeChanged_.Raise(value);
        else pending_ = true;
    }
    // Several held changes are reported once, with the latest time. With nothing held there is no
    // report.
    void Deliver() {
        if (pending_) TimeChanged_.Raise(jd_);
        pending_ = false;
    }
    double NowJd() const override { return nowJd; }
    bool Now() const override { return now_; }
    void Now(bool value) override {
        now_ = value;
        // Reported at once even when the clock is deferred, and also when the mode was already the
        // same.
        TimeChanged_.Raise(Jd());
    }
    double StartOfDay() const override { return 0; }
    const Morvane::Astronomy::AstronomyTimeZoneInfo& TimeZone() const override { return *zone_; }
    double MinJd() const override { return 0; }
    void MinJd(double) override {}
    double MaxJd() const override { return 1e8; }
    void MaxJd(double) override {}
    void ResetMinMaxJd() override {}
    // Accepts any date, including those outside MinJd and MaxJd.
    bool InRange(double) const override { return true; }
    const Morvane::Sky::ITimeData& TimeData() const override { return *this; }
    void Stop() override {}
    Morvane::Sky::TimeChangedEventHandler& TimeChanged() override { return TimeChanged_; }
    Morvane::Sky::TimeChangedEventHandler& DayChanged() override { return DayChanged_; }
    double JdStep() const override { return 0; }
    bool NowMode() const override { return now_; }

    double nowJd = 0;

private:
    double jd_;
    bool now_ = false;
    bool pending_ = false;
    const Morvane::Astronomy::AstronomyTimeZoneInfo* zone_;
    Morvane::Sky::TimeChangedEventHandler TimeChanged_, DayChanged_;
};

// A sky object of a given kind and id, without an orbit.
class Kind : public Morvane::Sky::SkyObject {
public:
    // The parameter hides the id setter, so the call goes through this.
    explicit Kind(Morvane::Sky::SkyObjectType t, int id = 0) : type_(t) { this->id(id); }
    Morvane::Sky::SkyObjectType type() const override { return type_; }
    double GetMagnitude(Morvane::Sky::SolarObject*, double, Morvane::Sky::INavigator&) override { return 0; }

private:
    Morvane::Sky::SkyObjectType type_;
};

} // namespace GraphFixture
