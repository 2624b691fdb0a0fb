#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::Configs {
class IConfigDataProvider;
}

namespace Morvane::Service {

// Decides when the app may ask for a rating: a small usage record (days and
// launches since the last update and the last answer, content opened, a new
// version) in "RateState.json", and rules from the app configuration's
// "rateConfig", kept as "RateRules.json", saying at which triggers and after
// what the question may come. It draws nothing; the alert manager asks it and
// reports the user's answer back. One answer per run: after it, or once the
// first question of the run was answered no, nothing more is allowed until
// the next run. Files live in the persistent data folder. Main thread.
class RateNotificationCenter {
public:
    enum class ConditionType : int {
        TimeAfterUpdate = 0,
        TimeAfterLastShow = 1,
        LaunchAfterUpdateCount = 2,
        LaunchAfterLastShow = 3,
        OpenContentCount = 4,
        IsNewVersion = 5
    };
    enum class RuleType : int { None = 0, Update = 1, Ignore = 2, Like = 3, Feedback = 4, NoFeedback = 5, Native = 6 };
    enum class UserActionType : int { Ignore = 2, Like = 3, Feedback = 4, NoFeedback = 5, Native = 6 };
    // Day numbers for the two time types, counts for the rest, 1 or 0 for IsNewVersion.
    using Condition = std::map<ConditionType, std::int64_t>;
    struct Rule {
        std::vector<Condition> conditions;
        std::vector<std::string> whereToShow;
    };

    static constexpr const char* rulesFileName = "RateRules.json";
    static constexpr const char* currentStateFileName = "RateState.json";
    static constexpr const char* ConfigTag = "rateConfig";
    static constexpr std::int64_t UnixEpochDayNumber = 719162; // 1970-01-01 counted from 0001-01-01

    // The provider may be none: then only stored rules count.
    explicit RateNotificationCenter(std::shared_ptr<Configs::IConfigDataProvider> configDataProvider);
    virtual ~RateNotificationCenter();
    RateNotificationCenter(const RateNotificationCenter&) = delete;
    RateNotificationCenter& operator=(const RateNotificationCenter&) = delete;

    // Runs the action and answers true when the active rule allows the question at id.
    virtual bool TryShow(const std::string& identifier, const std::function<void()>& action);
    // The store's review: a Native rule that holds now and names id; records Native.
    virtual bool TryShowNativeRate(const std::string& identifier, const std::function<void()>& action);
    // Only where the platform reports an SDK level above 20; never on the desktop.
    virtual bool IsNativeRateSupported();
    bool AvailableToShow();
    bool AvailableToShow(const std::string& identifier);
    virtual void ChangeState(UserActionType action);
    void ShowContent();
    void Save() { SaveState(); }
    std::string ActiveRuleString() const { return Name(activeRuleType_); }
    virtual std::optional<bool> filteringEnabled() const { return filteringEnabled_; }
    void filteringEnabled(std::optional<bool> value) { filteringEnabled_ = value; }

    RuleType ActiveRuleType() const { return activeRuleType_; }
    const Condition& CurrentState() const { return currentState_; }
    const std::map<RuleType, Rule>& Rules() const { return rules_; }

    // Whole days from 0001-01-01 00:00 UTC to the clock's present.
    static std::int64_t Today();
    static std::int64_t DayNumber(std::int64_t unixMs);
    static const char* Name(RuleType type);
    static const char* Name(ConditionType type);
    static std::optional<RuleType> RuleTypeNamed(const std::string& name);
    static bool CheckCondition(const Condition& condition, const Condition& state, std::int64_t today);
    static bool CheckRule(const Rule& rule, const Condition& state, std::int64_t today);
    static std::optional<Rule> ParseRule(const Json* node);
    static std::string RulesPath();
    static std::string StatePath();

private:
    static Condition CreateNowCondition();
    static void LogError(const char* operation, const std::string& message);
    void Load();
    void LoadState();
    void UpdateState();
    void ParseRules();
    void LoadRules();
    void SaveState();

    std::shared_ptr<Configs::IConfigDataProvider> configDataProvider_;
    int subscription_ = 0;
    RuleType activeRuleType_ = RuleType::Update;
    Condition currentState_;
    std::map<RuleType, Rule> rules_;
    std::optional<bool> filteringEnabled_;
    std::optional<bool> availableToShow_;
    std::optional<bool> nativeRateSupported_;
};

} // namespace Morvane::Service
