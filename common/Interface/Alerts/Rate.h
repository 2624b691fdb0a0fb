#pragma once
#include <functional>
#include <vector>

#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Services/Rate/RateNotificationCenter.h"

namespace Morvane::Interface::Alerts {

using RateNotificationCenter = Service::RateNotificationCenter;

// The star-rating alert: a row of check-box stars, lowest first, that light up
// to the one clicked. OK submits the stars as an action and as a count, Cancel
// and the back key submit "no rating"; neither plays the click sound.
// Main thread.
class Rate : public Alert {
public:
    using UserActionType = RateNotificationCenter::UserActionType;

    std::function<void(UserActionType)> OnSubmit;
    std::function<void(int stars)> OnSubmitWithValue;
    std::vector<Engine::Ref<CheckBox>> stars;

    void Start() override;
    void OnDestroy() override;
    // Always the Cancel path, so an alert without a Cancel button still answers its caller.
    void OnBackButtonPressed() override;

    // The action the lit stars stand for: none lit Ignore, the one before last lit Like, else Feedback.
    UserActionType SubmittedAction() const;
    int StarsOn() const;
    void StarClicked(Button* star);

protected:
    void PressButton(Button* button) override;

private:
    void Submit();
    void Cancel();

    std::vector<std::pair<Engine::Ref<CheckBox>, int>> starSubscriptions_;
};

} // namespace Morvane::Interface::Alerts
