#pragma once
#include "sky/Objects/Base/BaseObjects.h"
#include "sky/Objects/Santa/ISantaObjects.h"

#include <memory>

namespace Morvane::Noctilo {

// The app's object set over the catalogue's. So far it differs from the base
// in one way: filled between 16 and 26 December of the device's local date, it
// holds the seasonal sleigh as UFO 0. The check runs once, at the fill.
// Main thread only.
class NoctiloObjects : public Sky::BaseObjects, public Sky::ISantaObjects {
public:
    NoctiloObjects();
    ~NoctiloObjects() override;

    std::shared_ptr<Sky::Santa> Santa() const override { return santa_; }
    // December 16 to 26 inclusive.
    static bool IsSeasonDate(unsigned month, unsigned day);
    // The device's local month and day now.
    static void LocalMonthDay(unsigned& month, unsigned& day);

    void FillUFOs() override;

private:
    std::shared_ptr<Sky::Santa> santa_;
};

} // namespace Morvane::Noctilo
