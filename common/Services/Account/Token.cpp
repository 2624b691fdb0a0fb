/*
 * Turns an access grant into JSON text and back, keeps that text in ProtectedStore under TokenKey,
 * and tells whether the grant has run out. Expiry is a comparison of two Julian days: the stored
 * ExpireJD and NowJD, which feeds the UTC clock through UTCtoJD.
 */
#include "common/Services/Account/Token.h"
#include "platform/Core/JsonReader.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <nlohmann/json.hpp>

#include "common/Services/Account/ProtectedStore.h"
#include "platform/Core/Debug.h"

namespace Morvane::Account {

// The zero test comes first because any current Julian day is greater than 0, and a grant without
// a lifetime would otherwise count as expired.
bool Token::IsExpired() const { return ExpireJD != 0 && NowJD() > ExpireJD; }

std::string Token::ToJson() const {
    nlohmann::json j{{"token", CurrentToken}, {"expire_jd", ExpireJD}};
    // A missing refresh token is written as null, which FromJson reads back as none because it is
    // not a string.
    j["refresh_token"] = RefreshToken ? nlohmann::json(*RefreshToken) : nlohmann::json(nullptr);
    return j.dump();
}

std::optional<Token> Token::FromJson(const std::string& text) {
    auto j = Engine::JsonReader::ParseOrDiscarded(text, "the token");
    if (!j.is_object()) return std::nullopt;
    Token token;
    auto it = j.find("token");
    // Only the token text is required; a missing or mistyped refresh token or expiry leaves that
    // field at its default.
    if (it == j.end() || !it->is_string()) return std::nullopt;
    token.CurrentToken = it->get<std::string>();
    if (auto r = j.find("refresh_token"); r != j.end() && r->is_string()) token.RefreshToken = r->get<std::string>();
    if (auto e = j.find("expire_jd"); e != j.end() && e->is_number()) token.ExpireJD = e->get<double>();
    return token;
}

std::optional<Token> Token::Load(const std::string& logTag) {
    auto text = ProtectedStore::Get(TokenKey);
    // Nothing stored is the ordinary signed-out case and is not logged, unlike a text that cannot
    // be read.
    if (!text) return std::nullopt;
    auto token = FromJson(*text);
    if (!token) Engine::Debug::Log(logTag + ".LoadLocalToken: can't load local token");
    return token;
}

void Token::Save(const std::optional<Token>& token) {
    ProtectedStore::Set(TokenKey, token ? std::optional<std::string>(token->ToJson()) : std::nullopt);
}

double Token::NowJD() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // tm counts years from 1900 and months from 0, while UTCtoJD takes calendar numbers.
    return UTCtoJD(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
}

double Token::UTCtoJD(int y, int m, int d, int h, int n, int s, int f) {
    if (y == 1582 && m == 10 && d >= 5 && d <= 14) {
        Engine::Debug::Log("The dates 5 through 14 October, 1582, do not exist in the Gregorian system!");
        return 0;
    }
    if (y == 0) {
        Engine::Debug::Log("There is no year 0 in the Julian system!");
        return 0;
    }
    int jy = y, jm = m + 1;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. For 1 January 2000, jy is 1999 and jm is 14, so j starts at
    // 2451558; the Gregorian step takes off 13 and gives 2451545.
    if (m < 3) jy = y - 1, jm = m + 13;
    double j = std::floor(365.25 * jy) + std::floor(30.6001 * jm) + d + 1720995;
    // From 15 October 1582 on the Gregorian leap rule applies.
    if ((12 * y + m) * 31 + d >= 588829) {
        double a = std::floor(0.01 * jy);
        j += 2 - a + std::floor(0.25 * a);
    }
    // A Julian day begins at noon, so hours before noon belong to the previous day number: 06:00
    // gives t = -0.25, which becomes 0.75 with j one lower.
    double t = h / 24.0 - 0.5;
    if (t < 0) t += 1, j -= 1;
    return j + t + (s / 60.0 + n + f / 60000.0) / 1440.0;
}

} // namespace Morvane::Account
