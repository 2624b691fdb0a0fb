#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Morvane::Interface::Alerts {

// The rules deciding when to ask for a rating, and the record of what the
// user answered. Until the rules service lands this base never asks: no
// native review on the desktop, no place allows the question, and it only
// remembers the last answer. Tests derive from it to open the gates.
// Main thread.
class RateNotificationCenter {
public:
    enum class UserActionType : int { Ignore = 2, Like = 3, Feedback = 4, NoFeedback = 5, Native = 6 };

    virtual ~RateNotificationCenter() = default;

    // Runs action and records Native when the native review may show at id.
    virtual bool TryShowNativeRate(const std::string& id, const std::function<void()>& action);
    virtual bool IsNativeRateSupported() const { return false; }
    // Runs action when the app's own question may show at id.
    virtual bool TryShow(const std::string& id, const std::function<void()>& action);
    virtual void ChangeState(UserActionType action);
    // From the rules: whether low ratings become a feedback mail; none when the rules say nothing.
    virtual std::optional<bool> filteringEnabled() const { return std::nullopt; }

    std::optional<UserActionType> LastAction() const { return lastAction_; }

protected:
    virtual bool MayShowNative(const std::string&) const { return false; }
    virtual bool MayShow(const std::string&) const { return false; }

private:
    std::optional<UserActionType> lastAction_;
};

const char* UserActionTypeName(RateNotificationCenter::UserActionType action);

} // namespace Morvane::Interface::Alerts
