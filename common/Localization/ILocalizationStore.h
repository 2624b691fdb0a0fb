#pragma once
#include <map>
#include <optional>
#include <string>

namespace Morvane {

// Where the user's language choice is kept (the settings store of the app).
class ILocalizationStore {
public:
    virtual ~ILocalizationStore() = default;
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

// A store that lives as long as the process; the default until the app's
// settings store is installed.
class MemoryLocalizationStore : public ILocalizationStore {
public:
    std::optional<std::string> GetString(const std::string& key) override {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }

private:
    std::map<std::string, std::string> values;
};

} // namespace Morvane
