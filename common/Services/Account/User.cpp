/*
 * Converts the signed-in user to JSON and back and keeps the text in the preferences under
 * UserKey. Load and FromJson give a user only when both names are filled in.
 */
#include "common/Services/Account/User.h"
#include "platform/Core/JsonReader.h"

#include <nlohmann/json.hpp>

#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Debug.h"

namespace Morvane::Account {

std::string User::ToJson() const { return nlohmann::json{{"name", Name}, {"username", Username}}.dump(); }

std::optional<User> User::FromJson(const std::string& text, std::string* error) {
    // Writes the reason only if the caller passed a place for it, and returns none so that each
    // check can leave in one statement.
    auto fail = [error](const std::string& why) -> std::optional<User> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto j = Engine::JsonReader::ParseOrDiscarded(text, "the user");
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object()) return fail("Wrong json format");
    User user;
    // A missing or non-string member leaves its field empty, and the IsValid check below then
    // refuses the user.
    if (auto it = j.find("name"); it != j.end() && it->is_string()) user.Name = it->get<std::string>();
    if (auto it = j.find("username"); it != j.end() && it->is_string()) user.Username = it->get<std::string>();
    if (!user.IsValid()) return fail("Wrong json format");
    return user;
}

std::optional<User> User::Load(const std::string& logTag) {
    std::string text = PlayerPrefsEx::GetString(UserKey);
    // An empty text counts as no saved user and is not logged.
    if (text.empty()) return std::nullopt;
    auto user = FromJson(text);
    if (!user) Engine::Debug::Log(logTag + ".LoadLocalUser: can't load local user");
    return user;
}

void User::Save(const std::optional<User>& user) {
    if (user) PlayerPrefsEx::SetString(UserKey, user->ToJson());
    else PlayerPrefsEx::DeleteKey(UserKey);
    // Saving follows both branches, so a removal is handed on to storage just as a new value is.
    PlayerPrefsEx::Save();
}

} // namespace Morvane::Account
