#pragma once
#include <functional>
#include <map>

#include "platform/Scene/Component.h"

namespace Morvane::Formatters {

using HourFormatChangedHandler = std::function<void()>;

// Tells screens when the device's 12/24-hour setting changes.
class IHourFormatObserver {
public:
    virtual ~IHourFormatObserver() = default;
    virtual int AddHourFormatChanged(HourFormatChangedHandler handler) = 0;
    virtual void RemoveHourFormatChanged(int id) = 0;
    virtual bool IsAmPm() const = 0;
};

// A scene component that reads the clock setting when made and again on every
// return from pause; a change raises HourFormatChanged once. Main thread only.
class HourFormatObserver : public Engine::Component, public IHourFormatObserver {
public:
    HourFormatObserver();

    int AddHourFormatChanged(HourFormatChangedHandler handler) override;
    void RemoveHourFormatChanged(int id) override;
    bool IsAmPm() const override { return isAmPm; }

    // The application pause callback.
    void OnApplicationPause(bool pause) override;

private:
    bool isAmPm = false;
    std::map<int, HourFormatChangedHandler> handlers;
    int nextId = 1;
};

} // namespace Morvane::Formatters
