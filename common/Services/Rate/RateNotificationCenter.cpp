/*
 * Decides when and where the app may ask for a rating, from rules in a config and counters kept in
 * a state file. Construction loads the saved state, counts this launch, reads the rules and writes
 * the state back. A question then takes the rule of the active type, tests its conditions against
 * the counters and looks for the caller's identifier in its list. ChangeState closes the loop: it
 * makes the user's action the new active rule, restarts the counters since the last show and
 * saves.
 */
#include "common/Services/Rate/RateNotificationCenter.h"
#include "platform/Core/JsonReader.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "common/Device.h"
#include "common/Services/Configs/IConfigDataProvider.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "platform/Time/Clock.h"

namespace Morvane::Service {

namespace {

using C = RateNotificationCenter::ConditionType;
using R = RateNotificationCenter::RuleType;

// Names are looked up through these two tables, so a type left out is ignored when a file is read.
// A condition left out here also gets no starting value in CreateNowCondition.
constexpr C kConditionTypes[] = {C::TimeAfterUpdate,     C::TimeAfterLastShow, C::LaunchAfterUpdateCount,
                                 C::LaunchAfterLastShow, C::OpenContentCount,  C::IsNewVersion};
constexpr R kRuleTypes[] = {R::None, R::Update, R::Ignore, R::Like, R::Feedback, R::NoFeedback, R::Native};

std::optional<C> ConditionTypeNamed(const std::string& name) {
    for (C type : kConditionTypes)
        if (name == RateNotificationCenter::Name(type)) return type;
    return std::nullopt;
}

std::string DataPath(const char* fileName) {
    return (std::filesystem::path(Paths::PersistentDataPath()) / fileName).string();
}

} // namespace

RateNotificationCenter::RateNotificationCenter(std::shared_ptr<Configs::IConfigDataProvider> configDataProvider)
    : configDataProvider_(std::move(configDataProvider)) {
    // Set first because LoadState returns early when there is no usable file, and UpdateState then
    // counts on these values.
    currentState_ = CreateNowCondition();
    if (configDataProvider_)
        subscription_ = configDataProvider_->DataFetchCompleted().Subscribe([this](const std::string& tag) {
            if (tag == ConfigTag) ParseRules();
        });
    Load();
    // Load has already read the rules saved by an earlier run. This call replaces them with the
    // provider's config if it has one now; otherwise the saved ones stay in force.
    ParseRules();
    SaveState();
}

RateNotificationCenter::~RateNotificationCenter() {
    // The subscribed callback holds this object's address, so it has to be gone before the object
    // is.
    if (configDataProvider_ && subscription_) configDataProvider_->DataFetchCompleted().Unsubscribe(subscription_);
}

// ---- names and days

const char* RateNotificationCenter::Name(RuleType type) {
    switch (type) {
    case R::None: return "None";
    case R::Update: return "Update";
    case R::Ignore: return "Ignore";
    case R::Like: return "Like";
    case R::Feedback: return "Feedback";
    case R::NoFeedback: return "NoFeedback";
    case R::Native: return "Native";
    }
    return "None";
}

// These names are also the keys in the state and rules files, so renaming one makes stored values
// under the old name unreadable.
const char* RateNotificationCenter::Name(ConditionType type) {
    switch (type) {
    case C::TimeAfterUpdate: return "TimeAfterUpdate";
    case C::TimeAfterLastShow: return "TimeAfterLastShow";
    case C::LaunchAfterUpdateCount: return "LaunchAfterUpdateCount";
    case C::LaunchAfterLastShow: return "LaunchAfterLastShow";
    case C::OpenContentCount: return "OpenContentCount";
    case C::IsNewVersion: return "IsNewVersion";
    }
    return "";
}

std::optional<RateNotificationCenter::RuleType> RateNotificationCenter::RuleTypeNamed(const std::string& name) {
    for (R type : kRuleTypes)
        if (name == Name(type)) return type;
    return std::nullopt;
}

std::int64_t RateNotificationCenter::DayNumber(std::int64_t unixMs) {
    constexpr std::int64_t dayMs = 86400000;
    std::int64_t days = unixMs / dayMs;
    // Division rounds toward zero, so -1 ms gives 0 days with remainder -1 and is corrected to day
    // -1, while 86400000 ms gives day 1 with no correction.
    if (unixMs % dayMs < 0) --days; // whole days, rounded down before 1970 as well
    return days + UnixEpochDayNumber;
}

std::int64_t RateNotificationCenter::Today() { return DayNumber(Engine::Clock::UtcNowMs()); }

std::string RateNotificationCenter::RulesPath() { return DataPath(rulesFileName); }
std::string RateNotificationCenter::StatePath() { return DataPath(currentStateFileName); }

RateNotificationCenter::Condition RateNotificationCenter::CreateNowCondition() {
    Condition now;
    for (C type : kConditionTypes) now[type] = 0;
    const std::int64_t today = Today();
    now[C::TimeAfterUpdate] = today;
    now[C::TimeAfterLastShow] = today;
    now[C::IsNewVersion] = 1;
    return now;
}

void RateNotificationCenter::LogError(const char* operation, const std::string& message) {
    Engine::Debug::LogError(std::string("RateNotificationCenter.") + operation + ": " + message);
}

// ---- state

void RateNotificationCenter::Load() {
    // The order matters: UpdateState adds this launch to the counts that LoadState has just
    // restored, and would otherwise be overwritten by them.
    LoadState();
    UpdateState();
    LoadRules();
}

void RateNotificationCenter::LoadState() {
    const std::string path = StatePath();
    if (!Utils::IsFileExists(path)) {
        Engine::Debug::Log("RateNotificationCenter.LoadState error: File doesn't exist");
        return;
    }
    const std::string text = Utils::ReadAllTextSafe(path).value_or("");
    if (text.empty()) return LogError("LoadState", "Can't load file");
    const Json root = Engine::JsonReader::ParseOrDiscarded<Json>(text, path);
    if (!root.is_object()) return LogError("LoadState", "Can't parce file");
    const auto ruleType = root.find("ruleType");
    if (ruleType == root.end() || !ruleType->is_string()) return LogError("LoadState", "Can't find ruleType tag");
    const auto type = RuleTypeNamed(ruleType->get<std::string>());
    // An unknown name or None drops the whole file: the active rule stays as it was and the
    // counters keep their fresh values.
    if (!type || *type == R::None) return;
    activeRuleType_ = *type;
    // Starting from fresh values means a condition that is missing from the file, or is not an
    // integer there, still has a sensible entry.
    currentState_ = CreateNowCondition();
    const auto state = root.find("state");
    if (state == root.end() || !state->is_object()) return;
    for (const auto& [name, value] : state->items()) {
        const auto condition = ConditionTypeNamed(name);
        if (condition && value.is_number_integer()) currentState_[*condition] = value.get<std::int64_t>();
    }
}

void RateNotificationCenter::UpdateState() {
    // A saved count of 4 becomes 5 on an ordinary launch. On the first launch of a new version the
    // update count restarts at 1 instead, while the launches since the last show go on counting.
    currentState_[C::LaunchAfterUpdateCount] += 1;
    currentState_[C::LaunchAfterLastShow] += 1;
    if (Versions::IsNewVersionLaunch()) {
        currentState_[C::LaunchAfterUpdateCount] = 1;
        currentState_[C::TimeAfterUpdate] = Today();
        currentState_[C::IsNewVersion] = 1;
    }
}

void RateNotificationCenter::SaveState() {
    Json root = Json::object();
    root["ruleType"] = Name(activeRuleType_);
    Json state = Json::object();
    for (const auto& [type, value] : currentState_) state[Name(type)] = value;
    root["state"] = std::move(state);
    // A failed write keeps the old file whole: the next run reads the last good state.
    if (!Utils::WriteAllTextReplacing(StatePath(), root.dump())) LogError("SateState", "Can't save state");
}

// Changes memory only; the count reaches the file when SaveState next runs.
void RateNotificationCenter::ShowContent() { currentState_[C::OpenContentCount] += 1; }

void RateNotificationCenter::ChangeState(UserActionType action) {
    // The cast carries the number over, so each action must have the same value as the rule type
    // it stands for.
    const auto next = static_cast<RuleType>(static_cast<int>(action));
    Engine::Debug::Log(std::string("RateNotificationCenter.ChangeState: from: ") + Name(activeRuleType_) +
                       " to: " + Name(next));
    activeRuleType_ = next;
    currentState_[C::OpenContentCount] = 0;
    currentState_[C::LaunchAfterLastShow] = 0;
    currentState_[C::TimeAfterLastShow] = Today();
    currentState_[C::IsNewVersion] = 0;
    SaveState();
    // Stored as a definite no rather than cleared, so AvailableToShow does not test the new rule
    // and the user is not asked again straight away. The new rule gets its turn in a later run.
    availableToShow_ = false;
}

// ---- rules

void RateNotificationCenter::ParseRules() {
    if (!configDataProvider_) {
        Engine::Debug::Log("RateNotificationCenter.ParseRules(): _configDataProvider is NULL");
        return;
    }
    const auto config = configDataProvider_->Data(ConfigTag);
    // Without a config the rules already in memory are left alone.
    if (!config) return;
    if (!Utils::WriteAllTextReplacing(RulesPath(), config->dump()))
        Engine::Debug::LogError("RateNotificationCenter.ParseRules(): config file not saved: can't write " +
                                RulesPath());
    // The rules are read back from the file, not from the config in hand, so a fetched config and
    // a saved one pass through the same parsing. If the write failed, this reads the older file.
    LoadRules();
}

void RateNotificationCenter::LoadRules() {
    const std::string path = RulesPath();
    if (!Utils::IsFileExists(path)) {
        Engine::Debug::Log("RateNotificationCenter.LoadRules error: File doesn't exist");
        return;
    }
    const std::string text = Utils::ReadAllTextSafe(path).value_or("");
    if (text.empty()) return LogError("LoadRules", "Can't load file");
    const Json root = Engine::JsonReader::ParseOrDiscarded<Json>(text, path);
    if (!root.is_object()) return LogError("LoadRules", "Can't parce file");
    for (const auto& [name, value] : root.items()) {
        const auto type = RuleTypeNamed(name);
        if (!type || *type == R::None || !value.is_object()) continue;
        // Rules are replaced one by one. A type that is absent from the new file, or whose rule
        // does not parse, keeps the rule it had.
        if (auto rule = ParseRule(&value)) rules_[*type] = std::move(*rule);
    }
    // Unlike the rules, this setting does not survive a reload: a file without a boolean
    // "filtering" leaves it unset.
    filteringEnabled_.reset();
    const auto filtering = root.find("filtering");
    if (filtering != root.end() && filtering->is_boolean()) filteringEnabled_ = filtering->get<bool>();
}

std::optional<RateNotificationCenter::Rule> RateNotificationCenter::ParseRule(const Json* node) {
    if (!node || !node->is_object()) return std::nullopt;
    const auto where = node->find("whereToShow");
    if (where == node->end() || !where->is_array()) {
        LogError("ParseRule", "Can't find whereToShow tag");
        return std::nullopt;
    }
    const auto conditions = node->find("conditions");
    if (conditions == node->end() || !conditions->is_array()) {
        LogError("ParseRule", "Can't find conditions");
        return std::nullopt;
    }
    Rule rule;
    for (const auto& id : *where)
        if (id.is_string()) rule.whereToShow.push_back(id.get<std::string>());
    for (const auto& element : *conditions) {
        if (!element.is_object()) continue;
        Condition condition;
        for (const auto& [name, value] : element.items()) {
            const auto type = ConditionTypeNamed(name);
            // An unknown name or a value that is not an integer is skipped, which leaves the rest
            // of the condition to decide alone.
            if (type && value.is_number_integer()) condition[*type] = value.get<std::int64_t>();
        }
        // A condition with nothing left is dropped, because CheckCondition would find an empty one
        // true.
        if (!condition.empty()) rule.conditions.push_back(std::move(condition));
    }
    return rule;
}

// Every entry has to hold, and a type missing from the state counts as 0.
bool RateNotificationCenter::CheckCondition(const Condition& condition, const Condition& state, std::int64_t today) {
    auto at = [&state](C type) {
        const auto it = state.find(type);
        return it == state.end() ? std::int64_t{0} : it->second;
    };
    for (const auto& [type, v] : condition) {
        bool holds = false;
        switch (type) {
        // The comparison is strict, so more than v days must have passed. With v = 3 and an update
        // on day 100, day 103 fails (103 < 103) and day 104 passes.
        case C::TimeAfterUpdate: holds = at(type) + v < today; break;
        case C::TimeAfterLastShow: holds = at(type) + v < today; break;
        case C::LaunchAfterUpdateCount:
        case C::LaunchAfterLastShow:
        // Strict as well: a limit of 2 is met at the third launch or opening.
        case C::OpenContentCount: holds = at(type) > v; break;
        case C::IsNewVersion: holds = at(type) == v; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool RateNotificationCenter::CheckRule(const Rule& rule, const Condition& state, std::int64_t today) {
    // One fulfilled condition is enough, and a rule with no conditions never passes.
    return std::any_of(rule.conditions.begin(), rule.conditions.end(),
                       [&](const Condition& c) { return CheckCondition(c, state, today); });
}

// ---- questions

bool RateNotificationCenter::AvailableToShow() {
    // Worked out once and then kept, so content opened or rules fetched later do not alter the
    // answer.
    if (!availableToShow_) {
        availableToShow_ = false;
        const auto it = rules_.find(activeRuleType_);
        if (it != rules_.end()) availableToShow_ = CheckRule(it->second, currentState_, Today());
    }
    return *availableToShow_;
}

bool RateNotificationCenter::AvailableToShow(const std::string& identifier) {
    if (!AvailableToShow()) return false;
    const auto it = rules_.find(activeRuleType_);
    if (it == rules_.end()) return false;
    const auto& where = it->second.whereToShow;
    return std::find(where.begin(), where.end(), identifier) != where.end();
}

bool RateNotificationCenter::TryShow(const std::string& identifier, const std::function<void()>& action) {
    if (!action || !AvailableToShow(identifier)) return false;
    // Showing does not touch the state. Until ChangeState reports what the user did, another call
    // with the same identifier can show again.
    action();
    return true;
}

bool RateNotificationCenter::IsNativeRateSupported() {
    if (!nativeRateSupported_) {
        const auto level = Device::GetAndroidSDKInt();
        // Needs API level 21 (Android 5.0) or higher; an unknown level counts as unsupported.
        nativeRateSupported_ = level && *level > 20;
    }
    return *nativeRateSupported_;
}

bool RateNotificationCenter::TryShowNativeRate(const std::string& identifier, const std::function<void()>& action) {
    if (!action || !IsNativeRateSupported()) return false;
    // Tests the Native rule directly, whatever the active rule is, and without the kept answer, so
    // the counters are compared afresh at each call.
    const auto it = rules_.find(R::Native);
    if (it == rules_.end() || !CheckRule(it->second, currentState_, Today())) return false;
    const auto& where = it->second.whereToShow;
    if (std::find(where.begin(), where.end(), identifier) == where.end()) return false;
    action();
    // Recorded at once, without waiting for a user's choice. It also turns AvailableToShow to no,
    // so the ordinary prompt does not follow the native one.
    ChangeState(UserActionType::Native);
    return true;
}

} // namespace Morvane::Service
