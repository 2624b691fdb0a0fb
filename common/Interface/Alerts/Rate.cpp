/*
 * Runs a row of rating stars and reports the result through two callbacks, once as an action and
 * once as a count. Start lights the stars and listens to their clicks, StarClicked relights the
 * row, and a button or the back key ends in Submit or Cancel followed by Close.
 */
#include "common/Interface/Alerts/Rate.h"

#include <algorithm>

namespace Morvane::Interface::Alerts {

void Rate::Start() {
    for (auto& star : stars) {
        if (!star) continue;
        star->SetOn(true);
        // The handler captures this, so the id is kept with its star for OnDestroy to unsubscribe.
        starSubscriptions_.emplace_back(star, star->OnButtonClick.Subscribe([this](Button* b) { StarClicked(b); }));
    }
}

void Rate::OnDestroy() {
    for (auto& [star, id] : starSubscriptions_)
        if (star) star->OnButtonClick.Unsubscribe(id);
    starSubscriptions_.clear();
    Alert::OnDestroy();
}

void Rate::StarClicked(Button* clicked) {
    bool on = true;
    for (auto& star : stars) {
        if (!star) continue;
        star->SetOn(on);
        // Switches off after the clicked star: clicking the third of five leaves three lit.
        if (star.get() == clicked) on = false;
    }
}

int Rate::StarsOn() const {
    return int(std::count_if(stars.begin(), stars.end(), [](const Engine::Ref<CheckBox>& s) { return s && s->On; }));
}

Rate::UserActionType Rate::SubmittedAction() const {
    if (stars.empty() || !stars.front() || !stars.front()->On) return UserActionType::Ignore;
    // With five stars this is the fourth, so four lit give Like and three give Feedback. One or
    // two stars use the last.
    const auto& high = stars.size() < 3 ? stars.back() : stars[stars.size() - 2];
    return high && high->On ? UserActionType::Like : UserActionType::Feedback;
}

void Rate::Submit() {
    // Either callback may close the alert through its owner; read the stars first.
    const UserActionType action = SubmittedAction();
    const int count = StarsOn();
    if (OnSubmit) OnSubmit(action);
    if (OnSubmitWithValue) OnSubmitWithValue(count);
}

void Rate::Cancel() {
    if (OnSubmit) OnSubmit(UserActionType::Ignore);
    if (OnSubmitWithValue) OnSubmitWithValue(0);
}

void Rate::PressButton(Button* button) {
    if (buttonOk && button == buttonOk.get()) Submit();
    else Cancel();
    Close();
}

void Rate::OnBackButtonPressed() {
    Cancel();
    Close();
}

} // namespace Morvane::Interface::Alerts
