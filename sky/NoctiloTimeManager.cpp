/*
 * Advances the Julian date once per frame, either following the real clock or moving at the chosen
 * speed. In the second case Update smooths speed and step over the frames, picks continuous, day
 * or year stepping from the smoothed speed, and in the stepped modes lets continuousJD run on
 * evenly while Jd_ follows it in whole jumps. The current mode is kept between calls because the
 * thresholds depend on it.
 */
#include "sky/NoctiloTimeManager.h"

#include <algorithm>
#include <cmath>

#include "astronomy/TimeUtils.h"
#include "platform/Core/Debug.h"
#include "platform/Time/Time.h"

namespace Morvane::Sky {

// Starts level with Jd_, since jumps are measured from the gap between the two.
NoctiloTimeManager::NoctiloTimeManager() { continuousJD = Jd_; }

NoctiloTimeManager::NoctiloTimeManager(const ITimeManager& other) : TimeManager(other) { continuousJD = Jd_; }

double NoctiloTimeManager::FrameRate() {
    int rate = Engine::Time::targetFrameRate();
    if (rate > 0) return rate;
    // Without a rate every speed would count as year stepping.
    if (!loggedFrameRate_) {
        loggedFrameRate_ = true;
        Engine::Debug::Log("NoctiloTimeManager.Update: no target frame rate (" + std::to_string(rate) +
                           "), stepping as at " + std::to_string(kDefaultFrameRate) + " frames per second");
    }
    return kDefaultFrameRate;
}

double NoctiloTimeManager::Update(float) {
    const double dt = Engine::Time::deltaTime();
    NowJd_ = Astronomy::TimeUtils::GetNowJD();
    if (_nowMode) {
        Jd_ = NowJd_;
        filteredJDspeed = filteredJDstep = 0;
        quantization = ContinuousMode;
        continuousJD = Jd_;
    } else {
        if (_jdSpeed == 0) {
            filteredJDspeed = filteredJDstep = 0;
        } else {
            // Each frame takes a fifth of the new value and keeps four fifths of the old: from
            // rest, a speed of 10 gives 2, then 3.6, then 4.88.
            filteredJDspeed = 0.2 * std::abs(_jdSpeed) + 0.8 * filteredJDspeed;
            filteredJDstep = 0.8 * filteredJDstep + 0.2 * _jdSpeed * dt;
        }
        const double f = FrameRate();
        // Two limits stop the mode from flipping back and forth: at 60 frames per second
        // continuous motion ends at about 0.86 days a second but returns only below about 0.43.
        bool continuous = Continuous || filteredJDspeed < (quantization == ContinuousMode ? f / 70 : f / 140);
        if (continuous) {
            Jd_ += filteredJDstep;
            quantization = ContinuousMode;
            continuousJD = Jd_;
        } else {
            double yearThreshold = quantization == Years ? f * 365 / 70 : f * 365 / 35;
            quantization = filteredJDspeed < yearThreshold ? Days : Years;
            double least = quantization == Days ? kMinDayStep : kMinYearStep;
            // With the least step of 1/3 day the gap reaches 2/3 on the second frame, rounds to a
            // jump of one day and falls to -1/3, so later jumps come every third frame.
            double step = std::max(std::abs(filteredJDstep), least);
            continuousJD += ((filteredJDstep > 0) - (filteredJDstep < 0)) * step;
            if (quantization == Days) Jd_ += std::floor(continuousJD - Jd_ + 0.5);
            else Jd_ += std::floor((continuousJD - Jd_) / 365 + 0.5) * 365;
        }
    }
    if (Jd_ < MinJd_ || Jd_ > MaxJd_) {
        Jd_ = std::min(std::max(Jd_, MinJd_), MaxJd_);
        JdSpeed(0);
    }
    return Jd_;
}

} // namespace Morvane::Sky
