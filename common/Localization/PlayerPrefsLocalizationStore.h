#pragma once
#include "common/Localization/ILocalizationStore.h"

namespace Morvane {

// The user's language choice in the app's stored settings (engine key-value store).
class PlayerPrefsLocalizationStore : public ILocalizationStore {
public:
    std::optional<std::string> GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
};

} // namespace Morvane
