/*
 * Declares a clock whose limits are only stored when set: the date limits act in the next Update()
 * outside now mode, the speed limit at the next speed change.
 */
#pragma once
#include "sky/ITimeManager.h"

namespace Morvane::Sky {

// A clock that shows real time in now mode, or moves its own date at a speed
// in days per second between two limits.
class TimeManager : public ITimeManager {
public:
    static constexpr double kNowSpeed = 1.0 / 86400.0;
    static constexpr double kFromJd = 1356538.5; // 1 January -998, 00:00 UTC
    static constexpr double kToJd = 3182029.5;   // 1 January 4000, 00:00 UTC

    TimeManager();
    explicit TimeManager(const ITimeManager& other);
    // An implicit copy would go member by member; this route reads the system time afresh and
    // leaves MaxSpeed_ infinite.
    TimeManager(const TimeManager& other) : TimeManager(static_cast<const ITimeManager&>(other)) {}

    double NowJd() const override { return NowJd_; }
    double Jd() const override { return Jd_; }
    // Stored without clamping; in now mode the next Update() replaces it.
    void Jd(double value) override { Jd_ = value; }
    double JdStep() const override;
    bool NowMode() const override { return _nowMode; }
    void NowMode(bool value) override;
    double JdSpeed() const override { return _jdSpeed; }
    void JdSpeed(double value) override;
    double MinJd() const override { return MinJd_; }
    void MinJd(double value) override { MinJd_ = value; }
    double MaxJd() const override { return MaxJd_; }
    void MaxJd(double value) override { MaxJd_ = value; }
    double MaxSpeed() const override { return MaxSpeed_; }
    void MaxSpeed(double value) override { MaxSpeed_ = value; }
    // Fixed, whatever MinJd() and MaxJd() are set to.
    double FromJd() const override { return kFromJd; }
    double ToJd() const override { return kToJd; }
    double NowSpeed() const override { return kNowSpeed; }
    double Update(float deltaTime) override;

protected:
    double NowJd_ = 0;
    bool _nowMode = true;
    double Jd_ = 0;
    // Days per second; negative runs the date backwards.
    double _jdSpeed = 0;
    double MinJd_ = kFromJd;
    double MaxJd_ = kToJd;
    double MaxSpeed_;
};

} // namespace Morvane::Sky
