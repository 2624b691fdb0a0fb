#pragma once
#include <functional>

#include "common/Interface/Controls/Control.h"
#include "common/LocationService/Location.h"

namespace Morvane::Interface {

class Button;
class DrumLocationPicker;
class SpriteText;

// The location drums with a confirm button that hands the drums' place to
// whoever set SettingLocation. Main thread only.
class LocationPickView : public Control {
public:
    SpriteText* _warningText = nullptr;
    DrumLocationPicker* locationPicker = nullptr;
    Button* confirmButton = nullptr;
    std::function<void(const LocationService::Location&)> SettingLocation;

    void Awake() override;
    void Confirm();
};

} // namespace Morvane::Interface
