#pragma once
#include "common/IPanelState.h"
#include "common/Initializer/ServiceInitializer.h"
#include "sky/ITimeProvider.h"

namespace Morvane::Noctilo::Navigation {

// The state of a panel of class T that shows a sky time. Built without a time,
// it records the sky clock's mode and date at the moment the screen was asked
// for; in now mode CurrentJd follows the clock's current date whenever read.
// The clock is the sky core's time provider in the service registry; without one
// (a screen tested on its own) the state holds a fixed date.
template <class T>
class ViewPanelState : public BasePanelState<T>, public IViewState {
public:
    ViewPanelState() : _timeProvider(ServiceInitializer::Instance<Sky::ITimeProvider>()) {
        if (_timeProvider) {
            _now = _timeProvider->Now();
            _jd = _timeProvider->Jd();
        }
    }
    ViewPanelState(bool now, double jdUtc) : ViewPanelState() { SetTime(jdUtc, now); }

    void SetTime(double jdUtc, bool now) {
        _jd = jdUtc;
        _now = now;
    }
    bool IsNow() const override { return _now; }
    double CurrentJd() const override { return _now && _timeProvider ? _timeProvider->NowJd() : _jd; }

private:
    Sky::ITimeProvider* _timeProvider = nullptr;
    double _jd = 0;
    bool _now = false;
};

} // namespace Morvane::Noctilo::Navigation
