/*
 * Passes the store's calls on to PlayerPrefsEx; HasKey is asked before reading, so a missing key
 * comes back as nullopt and not as some default text.
 */
#include "common/Localization/PlayerPrefsLocalizationStore.h"

#include "common/Utils/PlayerPrefsEx.h"

namespace Morvane {

std::optional<std::string> PlayerPrefsLocalizationStore::GetString(const std::string& key) {
    if (!PlayerPrefsEx::HasKey(key)) return std::nullopt;
    return PlayerPrefsEx::GetString(key);
}

void PlayerPrefsLocalizationStore::SetString(const std::string& key, const std::string& value) {
    PlayerPrefsEx::SetString(key, value);
}

void PlayerPrefsLocalizationStore::DeleteKey(const std::string& key) { PlayerPrefsEx::DeleteKey(key); }

} // namespace Morvane
