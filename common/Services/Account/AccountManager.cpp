/*
 * Keeps the app's shared account object and renews its token. Init creates the object, Instance
 * hands it out, and RequestNewToken posts the refresh token to the server, checks the JSON answer
 * in a parser and applies it in a completion. A usable answer replaces the token and asks for the
 * user again; an unusable one signs the user out.
 */
#include "common/Services/Account/AccountManager.h"
#include "platform/Core/JsonReader.h"

#include <nlohmann/json.hpp>

#include "common/Analytics/Analytics.h"
#include "common/Network/BaseConnectionPool.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"

namespace Morvane::Account {

std::unique_ptr<AccountManager>& AccountManager::Slot() {
    static std::unique_ptr<AccountManager> slot;
    return slot;
}

AccountManager::AccountManager(const std::string& applicationIdentifier, const std::string& serverURL,
                               const std::string& scheme)
    : AccountCenter(applicationIdentifier, serverURL, scheme, "AccountManager") {
    // Set here, before Init calls LoadRecords, so the first user request is logged step by step
    // too.
    logSteps_ = true;
    Authorized = [] { Metrics::Analytics::LogEvent("Account", "Authorization"); };
}

AccountManager& AccountManager::Init(const std::string& applicationIdentifier, const std::string& serverURL,
                                     const std::string& scheme) {
    // Later calls return the existing object and ignore their arguments.
    if (!Slot()) {
        Engine::Debug::Log("AccountManager.Init");
        Slot().reset(new AccountManager(applicationIdentifier, serverURL, scheme));
        Slot()->LoadRecords();
        Engine::Debug::Log("AccountManager.Init Done");
    }
    return *Slot();
}

// Null until Init has run, and again after ResetForTests.
AccountManager* AccountManager::Instance() { return Slot().get(); }

// Destroying the object also expires Alive, so answers still on their way are dropped.
void AccountManager::ResetForTests() { Slot().reset(); }

void AccountManager::RequestNewToken() {
    Engine::Debug::Log("AccountManager.RequestNewToken");
    // Without a refresh token nothing is sent and the current token stays as it is.
    if (!CurrentToken() || !CurrentToken()->RefreshToken || CurrentToken()->RefreshToken->empty()) return;
    using Pool = Network::BaseConnectionPool;
    std::string body = "grant_type=refresh_token&refresh_token=" + Escape(*CurrentToken()->RefreshToken);
    Pool::HeaderMap headers{{"Accept", "*/*"}, {"Content-Type", "application/x-www-form-urlencoded"}};
    auto parser = [](const std::string& text, const Pool::CompleteDelegate& done) {
        auto j = Engine::JsonReader::ParseOrDiscarded(text, "the token answer");
        std::string reason;
        // The order matters: looking up a key needs an object, and each value's presence and type
        // are checked before get reads it.
        if (!j.is_object()) reason = "not a JSON object";
        else if (!j.contains("access_token") || !j["access_token"].is_string()) reason = "no access_token";
        else if (!j.contains("refresh_token") || !j["refresh_token"].is_string()) reason = "no refresh_token";
        else if (!j.contains("expires_in") || !j["expires_in"].is_number()) reason = "no expires_in";
        if (!reason.empty()) {
            Engine::Debug::Log("AccountManager.RequestNewToken: can't parse json: " + reason);
            // Parsed with no answer tells a malformed reply from a failed request: the completion
            // signs out on the first and ignores the second.
            done(Pool::RequestStatus::Parsed, std::nullopt);
            return;
        }
        // The lifetime travels as text: 3600 becomes "3600.000000", and the completion turns it
        // back into 3600 / 86400, about 0.0417 days.
        done(Pool::RequestStatus::Parsed,
             std::map<std::string, std::string>{{"access_token", j["access_token"].get<std::string>()},
                                                {"refresh_token", j["refresh_token"].get<std::string>()},
                                                {"expires_in", std::to_string(j["expires_in"].get<double>())}});
    };
    std::weak_ptr<bool> alive = Alive();
    std::string refreshed = *CurrentToken()->RefreshToken;
    auto completion = [this, alive, refreshed](Pool::RequestStatus status, const Pool::Answer& answer) {
        if (alive.expired()) return;
        Engine::Debug::Log(std::string("AccountManager.RequestNewToken.status: ") +
                           StatusName(static_cast<int>(status)));
        if (status != Pool::RequestStatus::Parsed) return;
        // Signed out or signed in anew meanwhile: the answer is stale.
        if (!CurrentToken() || CurrentToken()->RefreshToken != refreshed) return;
        if (!answer) {
            ResetUserAndToken();
            return;
        }
        Token token;
        token.CurrentToken = answer->at("access_token");
        token.RefreshToken = answer->at("refresh_token");
        token.ExpireJD = Token::NowJD() + std::stod(answer->at("expires_in")) / 86400.0;
        CurrentToken(token);
        // A user request sent with the old token drops its answer once the token has changed, so
        // ask again with the new one.
        RequestUser();
    };
    Dispatcher::Add(std::make_shared<Engine::Routine>(
        Pool::SendRequest(ServerURL + "/oauth/token", headers, body, completion, parser)));
}

} // namespace Morvane::Account
