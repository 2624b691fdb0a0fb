#pragma once
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/TimePickView.h"

namespace Engine {
class Camera;
}

namespace Morvane::Noctilo::Alerts {

// The app's date and time drums, seen by a perspective camera of their own
// that covers exactly the picker's clipped screen rectangle, so the drums
// turn in depth; the picker's width follows the drums in view. Main thread.
class NXDrumTimePicker : public Interface::Alerts::DrumTimePicker {
public:
    // The drums' render layer: only the drum camera draws it.
    static constexpr int kDrumLayer = 12;
    static constexpr const char* kDrumLayerName = "Drums";
    static void RegisterLayer();

    Engine::Camera* drumCamera = nullptr;
    int rightOffset = 0; // design units beyond the last drum in view

    void OnLayout() override;
    void Update() override;
    // The design width of the drums in view, without the offset.
    float DrumsWidth() const;
};

// The app's drum view: the colon and the AM/PM drum at the app template's
// places; the hour and minute drums stay where the template put them.
class NXTimePickView : public Interface::TimePickView {
public:
    static constexpr float kColonLeft12Hour = 215, kColonLeft24Hour = 226;
    void SetTimeBorder(bool showDate, bool showTime, DrumMode mode) override;
};

} // namespace Morvane::Noctilo::Alerts
