#pragma once
#include "sky/TimeManager.h"

namespace Morvane::Sky {

// The sky scene's clock. Speed changes are smoothed, and at high speeds the
// date jumps in whole days, then whole 365-day years, so that the time of day
// (and then the season) stands still on screen instead of flickering.
class NoctiloTimeManager : public TimeManager {
public:
    enum Quantization { ContinuousMode = 0, Days = 1, Years = 2 };
    static constexpr double kMinDayStep = 1.0 / 3.0;
    static constexpr double kMinYearStep = 365.0 / 3.0;
    // The rate assumed when the platform names none.
    static constexpr int kDefaultFrameRate = 60;

    NoctiloTimeManager();
    explicit NoctiloTimeManager(const ITimeManager& other);
    NoctiloTimeManager(const NoctiloTimeManager& other) : NoctiloTimeManager(static_cast<const ITimeManager&>(other)) {}

    // Uses the engine's frame time, not the argument.
    double Update(float deltaTime) override;

    double continuousJD = 0;
    double filteredJDspeed = 0;
    double filteredJDstep = 0;
    int quantization = ContinuousMode;
    bool Continuous = false;

private:
    double FrameRate();
    bool loggedFrameRate_ = false;
};

} // namespace Morvane::Sky
