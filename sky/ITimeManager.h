#pragma once
#include "sky/ITimeData.h"

namespace Morvane::Sky {

// A clock whose date, speed and limits can be set; it moves when Update is
// told that a frame has passed.
class ITimeManager : public ITimeData {
public:
    using ITimeData::Jd;
    using ITimeData::NowMode;

    virtual void NowMode(bool value) = 0;
    virtual void Jd(double value) = 0;
    virtual double JdSpeed() const = 0;
    virtual void JdSpeed(double value) = 0;
    virtual double MinJd() const = 0;
    virtual void MinJd(double value) = 0;
    virtual double MaxJd() const = 0;
    virtual void MaxJd(double value) = 0;
    virtual double MaxSpeed() const = 0;
    virtual void MaxSpeed(double value) = 0;
    virtual double FromJd() const = 0;
    virtual double ToJd() const = 0;
    virtual double NowSpeed() const = 0;
    // Advances one frame of deltaTime seconds; returns the new date.
    virtual double Update(float deltaTime) = 0;
};

} // namespace Morvane::Sky
