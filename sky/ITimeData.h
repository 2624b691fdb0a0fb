#pragma once

namespace Morvane::Sky {

// The read-only view of a clock that the sky layers draw from.
class ITimeData {
public:
    virtual ~ITimeData() = default;
    virtual double NowJd() const = 0;
    virtual double Jd() const = 0;
    // Days the date moves in this frame at the current speed.
    virtual double JdStep() const = 0;
    virtual bool NowMode() const = 0;
};

} // namespace Morvane::Sky
