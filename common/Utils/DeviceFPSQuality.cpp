/*
 * Averages steady frame times into FPS and shifts the dynamic quality when that rate is above 55
 * or below 15. Update feeds Step, which carries its sum and count from frame to frame.
 */
#include "common/Utils/DeviceFPSQuality.h"

#include "common/Device.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"

namespace Morvane {

void DeviceFPSQuality::Start() { Device::DynamicQuality(6); }

void DeviceFPSQuality::Update() {
    // A step a resting window stretched says nothing of how fast frames draw.
    if (Engine::FrameDemand::AfterRest()) {
        // Zero keeps the next frame out of the average, as it has no usable predecessor.
        prevdt = 0;
        return;
    }
    Step(Engine::Time::deltaTime());
}

void DeviceFPSQuality::Step(double dt) {
    if (dt > 0 && dt < 50 && prevdt != 0) {
        double ratio = dt / prevdt;
        // After a 0.016 s frame, 0.020 (ratio 1.25) counts, but a 0.1 hitch (6.25) does not.
        if (ratio > 0.6 && ratio < 1.6) {
            ++dtCount;
            dtSum += dt;
            if (dtCount >= 5) {
                double rate = dtCount / dtSum;
                // A rate normally needs 20 samples; below 5 it is accepted from the fifth.
                if (dtCount > 19 || rate < 5) FPS = rate;
            }
            if (dtCount == 20) {
                // Removing one average frame keeps the rate unchanged while making room for the
                // next sample.
                dtCount = 19;
                dtSum -= dtSum / 20;
            }
        }
    }
    prevdt = dt;
    if (testQuality >= 0) {
        Device::DynamicQuality(testQuality);
        return;
    }
    if (FPS == 0) return;
    if (Engine::Application::targetFrameRate() != 60) return;
    int level = Device::DynamicQuality();
    bool changed = false;
    if (FPS > 55 && level <= 9) {
        Device::DynamicQuality(level + 1);
        Engine::Debug::Log("DynamicQuality more = " + std::to_string(level + 1));
        changed = true;
    } else if (FPS < 15 && level >= 1) {
        int next = FPS < 5 ? 0 : level - 1;
        Device::DynamicQuality(next);
        Engine::Debug::Log("DynamicQuality less = " + std::to_string(next));
        changed = true;
    }
    // Frames drawn at the old level must not judge the new one.
    if (changed) {
        dtCount = 0;
        dtSum = 0;
        FPS = 0;
    }
}

} // namespace Morvane
