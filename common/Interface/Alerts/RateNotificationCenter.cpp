/*
 * Gates the two ways of asking for a rating and keeps the latest action; both gates return false
 * unless a derived class opens them.
 */
#include "common/Interface/Alerts/RateNotificationCenter.h"

namespace Morvane::Interface::Alerts {

bool RateNotificationCenter::TryShowNativeRate(const std::string& id, const std::function<void()>& action) {
    if (!IsNativeRateSupported() || !MayShowNative(id)) return false;
    if (action) action();
    // Recorded after action has run, so Native replaces any state that action itself set.
    ChangeState(UserActionType::Native);
    return true;
}

bool RateNotificationCenter::TryShow(const std::string& id, const std::function<void()>& action) {
    if (!MayShow(id)) return false;
    if (action) action();
    return true;
}

void RateNotificationCenter::ChangeState(UserActionType action) { lastAction_ = action; }

const char* UserActionTypeName(RateNotificationCenter::UserActionType action) {
    using A = RateNotificationCenter::UserActionType;
    switch (action) {
    case A::Ignore: return "Ignore";
    case A::Like: return "Like";
    case A::Feedback: return "Feedback";
    case A::NoFeedback: return "NoFeedback";
    case A::Native: return "Native";
    }
    // Reached by an integer cast to the enum without a matching enumerator, such as 1.
    return "Unknown";
}

} // namespace Morvane::Interface::Alerts
