#pragma once
#include <optional>
#include <string>

namespace Morvane::Account {

// An access grant. ExpireJD is the UTC instant of expiry as a Julian day;
// 0 means the server named no lifetime.
struct Token {
    static constexpr const char* TokenKey = "Account.Token";

    std::string CurrentToken;
    std::optional<std::string> RefreshToken;
    double ExpireJD = 0;

    // Expired once a known lifetime is over, with or without a refresh token.
    bool IsExpired() const;
    std::string ToJson() const;
    static std::optional<Token> FromJson(const std::string& text);

    // Kept in the protected store, never in the plain preferences.
    // Failures are logged under the tag of the class that reads.
    static std::optional<Token> Load(const std::string& logTag = "Account");
    static void Save(const std::optional<Token>& token);

    static double NowJD();
    // 0 (with a log line) for the days the Gregorian reform left out and for
    // year 0.
    static double UTCtoJD(int year, int month, int day, int hour, int minute, int second, int millisecond);
};

} // namespace Morvane::Account
