#pragma once
#include <optional>
#include <string>

namespace Morvane::Account {

// Key-value texts that only this user may read: one JSON file in the
// persistent data folder, created with mode 0600 and replaced whole on every
// write, so a crash leaves the previous contents. Holds the access grant.
class ProtectedStore {
public:
    static constexpr const char* kFileName = "protected.json";

    static std::optional<std::string> Get(const std::string& key);
    // None deletes the key.
    static void Set(const std::string& key, const std::optional<std::string>& value);
    static std::string FilePath();
};

} // namespace Morvane::Account
