/*
 * Decides whether an integration is on: the user's stored switch and the server's setting must
 * both allow it. The server's setting comes from the remote configuration under the integration's
 * key and means on everywhere, on in listed countries, or off. Both answers are cached on first
 * use, and a new country code works the server's one out again. A change in either half sends
 * listeners the combined state.
 */
#include "app/Integration/BaseIntegration.h"

#include "common/Initializer/Contracts/IRemoteConfig.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/PlayerPrefsEx.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Morvane::Noctilo::Integration {

namespace {

// A configuration value as text: strings as they are, other values as written in JSON.
std::string AsText(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because std::tolower is undefined for the negative values a
               // plain char can hold.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

BaseIntegration::BaseIntegration(IntegrationType type, std::string key, RemoteConfigSource remoteConfig)
    : IntegrationKey(std::move(key)), type_(type), remoteConfig_(std::move(remoteConfig)) {}

Initializer::IRemoteConfig* BaseIntegration::RemoteConfig() const {
    return remoteConfig_ ? remoteConfig_() : ServiceInitializer::Instance<Initializer::IRemoteConfig>();
}

std::optional<BaseIntegration::ActivityType> BaseIntegration::ParseActivity(const std::string& text) {
    if (text == "None") return ActivityType::None;
    if (text == "All") return ActivityType::All;
    if (text == "Area") return ActivityType::Area;
    int number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must take up the whole text: "12" passes, while "12x" and an empty text give no
    // activity. A number that matches neither All nor Area later counts as off.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<ActivityType>(number);
}

// With the user's switch off, the server's setting isn't even read.
bool BaseIntegration::IsActive() { return IsActivatedByUser() && IsActivatedByServer(); }

bool BaseIntegration::IsActivatedByServer() {
    if (!_isActivatedByServer) CheckActivity();
    return _isActivatedByServer.value_or(false);
}

bool BaseIntegration::IsActivatedByUser() {
    if (!_isActivatedByUser) _isActivatedByUser = PlayerPrefsEx::GetBool(IntegrationKey + "IsActivatedByUser", true);
    return *_isActivatedByUser;
}

void BaseIntegration::IsActivatedByUser(bool value) {
    // A switch not read yet is empty and equals neither value, so the first set goes through even
    // when it repeats the stored choice.
    if (_isActivatedByUser == value) return;
    _isActivatedByUser = value;
    // Listeners run before the choice is saved, so they should take the state from the event and
    // not from the preferences.
    if (activeChanged_.HasListeners()) activeChanged_.Raise(type_, IsActive());
    PlayerPrefsEx::SetBool(IntegrationKey + "IsActivatedByUser", value);
    PlayerPrefsEx::Save();
}

void BaseIntegration::CountryCode(const std::string& code) {
    _currentCountryCode = code;
    CheckActivity();
}

void BaseIntegration::CheckActivity() { SetServerFlag(ParseActiveByServer()); }

void BaseIntegration::SetServerFlag(bool value) {
    if (_isActivatedByServer == value) return;
    // The flag is stored before the event goes out because IsActive reads it; if it were still
    // empty, IsActive would start another check and recurse.
    _isActivatedByServer = value;
    if (activeChanged_.HasListeners()) activeChanged_.Raise(type_, IsActive());
}

bool BaseIntegration::ParseActiveByServer() {
    Initializer::IRemoteConfig* config = RemoteConfig();
    const auto value = config ? config->GetValue(IntegrationKey) : std::nullopt;
    const auto activity = value ? ParseActivity(AsText(*value)) : std::nullopt;
    if (!activity) return false;
    if (*activity == ActivityType::All) return true;
    if (*activity == ActivityType::Area) return CheckLocationArea();
    return false;
}

bool BaseIntegration::CheckLocationArea() {
    // A filled list is kept for the object's life, while an empty one is looked up again at the
    // next check, so a configuration that arrives late still counts.
    if (_countryCodes.empty()) {
        Initializer::IRemoteConfig* config = RemoteConfig();
        const auto list = config ? config->GetValue(IntegrationKey + "_area") : std::nullopt;
        if (list && list->is_array())
            for (const auto& code : *list) _countryCodes.push_back(AsText(code));
    }
    // An unknown country counts as outside the area. With the list US and DE, the code "de"
    // matches and "fr" doesn't.
    if (_countryCodes.empty() || _currentCountryCode.empty()) return false;
    return std::any_of(_countryCodes.begin(), _countryCodes.end(),
                       [&](const std::string& code) { return SameIgnoringCase(code, _currentCountryCode); });
}

} // namespace Morvane::Noctilo::Integration
