#pragma once
#include <optional>
#include <string>

namespace Morvane::Account {

// The signed-in user as the account server names them.
struct User {
    static constexpr const char* UserKey = "Account.User";

    std::string Name;
    std::string Username;

    bool IsValid() const { return !Name.empty() && !Username.empty(); }
    std::string ToJson() const;
    // None for a text that is not an object with two non-empty strings; the
    // reason goes to *error.
    static std::optional<User> FromJson(const std::string& text, std::string* error = nullptr);

    // Failures are logged under the tag of the class that reads.
    static std::optional<User> Load(const std::string& logTag = "Account");
    static void Save(const std::optional<User>& user);
};

} // namespace Morvane::Account
