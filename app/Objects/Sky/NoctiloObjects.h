#pragma once
#include "sky/Objects/Base/BaseObjects.h"
#include "sky/Objects/Santa/ISantaObjects.h"

#include <memory>

namespace Morvane::Sky {
class IMissionsProvider;
}

namespace Morvane::Noctilo {

// The app's object set over the catalogue's. It adds the spacecraft of the
// missions catalogue, and filled between 16 and 26 December of the device's
// local date, it holds the seasonal sleigh as UFO 0 (checked once, at the fill).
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
    // The spacecraft of every planet the missions catalogue lists, by id.
    void FillMissions() override;
    // The registry's provider until set.
    Sky::IMissionsProvider* missionsProvider = nullptr;

private:
    std::shared_ptr<Sky::Santa> santa_;
};

} // namespace Morvane::Noctilo
