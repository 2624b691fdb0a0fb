/*
 * Runs the sign-in as the host's web view goes through it and keeps the user and token records.
 * AuthorizeURL picks the page to show and remembers a fresh state for a sign-in; IsURLAccepted
 * then receives the URLs and reads callbacks to the app's scheme, and when it refuses one the host
 * asks for AuthorizeURL again. An accepted token is stored first and then used by RequestUser to
 * fetch the user through the Dispatcher. An answer counts only while the object lives and the same
 * token is still current.
 */
#include "common/Services/Account/AccountCenter.h"

#include <memory>

#include "common/Device.h"
#include "common/Network/BaseConnectionPool.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Guid.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Debug.h"
#include "platform/Http/HttpUrl.h"

namespace Morvane::Account {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string Get(const std::map<std::string, std::string>& p, const std::string& name) {
    auto it = p.find(name);
    return it == p.end() ? std::string() : it->second;
}

} // namespace

AccountCenter::AccountCenter(std::string applicationIdentifier, std::string serverURL, std::string scheme)
    : AccountCenter(std::move(applicationIdentifier), std::move(serverURL), std::move(scheme), "Account") {
    LoadRecords();
}

// Does not load the records: a derived class can finish its setup first and then have LoadRecords
// called, as AccountManager::Init does.
AccountCenter::AccountCenter(std::string applicationIdentifier, std::string serverURL, std::string scheme,
                             std::string logTag)
    : ApplicationIdentifier(std::move(applicationIdentifier)), ServerURL(std::move(serverURL)),
      Scheme(std::move(scheme)), logTag_(std::move(logTag)) {}

void AccountCenter::LoadRecords() {
    CurrentUser(User::Load(logTag_));
    CurrentToken(Token::Load(logTag_));
    if (currentToken_) RequestUser();
}

const char* AccountCenter::StatusName(int status) {
    // Looked up by position from a RequestStatus cast to int, so the order matters; 4 or -1 gives
    // "Unknown".
    static const char* names[] = {"Sended", "Failed", "Received", "Parsed"};
    return status >= 0 && status < 4 ? names[status] : "Unknown";
}

// Changes to the user go through this setter, so the saved record follows the one in memory; the
// token's setter does the same.
void AccountCenter::CurrentUser(std::optional<User> user) {
    currentUser_ = std::move(user);
    User::Save(currentUser_);
}

void AccountCenter::CurrentToken(std::optional<Token> token) {
    currentToken_ = std::move(token);
    Token::Save(currentToken_);
}

std::string AccountCenter::UUID() {
    if (!uuid_.empty()) return uuid_;
    uuid_ = PlayerPrefsEx::GetString(UUIDKey);
    if (uuid_.empty()) {
        uuid_ = Guid::NewGuid();
        PlayerPrefsEx::SetString(UUIDKey, uuid_);
        PlayerPrefsEx::Save();
    }
    return uuid_;
}

std::string AccountCenter::RandomState() { return Guid::NewGuid(); }

std::string AccountCenter::Escape(const std::string& text) {
    std::string encoded = Engine::HttpUrl::Encode(text), out;
    // Encode writes a space as "%20" and a "%" as "%25", so "%20" is a space.
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // The step of 2, with the loop's own, passes the three characters of "%20". The text "a
        // %20" is encoded as "a%20%2520" and comes out as "a+%2520".
        if (encoded.compare(i, 3, "%20") == 0) out += '+', i += 2;
        else out += encoded[i];
    }
    return out;
}

std::string AccountCenter::AuthorizeURL() {
    if (redirectErrorURL_) {
        std::string page = *redirectErrorURL_;
        // Shown once: the next call goes on to the token or the sign-in page.
        redirectErrorURL_.reset();
        if (page == LogoutUri()) ResetUserAndToken();
        return "Redirect.html?" + page;
    }
    if (currentToken_) return "Redirect.html?" + Escape(ServerURL + "/me?access_token=" + currentToken_->CurrentToken);
    // Each sign-in page gets its own state, which makes callbacks from earlier pages fail the
    // check. It is kept escaped because ParseAuthorizeURL returns values undecoded.
    currentState_ = Escape(RandomState());
    std::string url = ServerURL + "/dialog/authorize?response_type=token&client_id=" + ApplicationIdentifier +
                      "&state=" + currentState_ + "&device_id=" + UUID() + "&device_os=" + Device::PlatformName() +
                      "&device_model=" + Escape(Device::Model());
    return "Redirect.html?" + Escape(url);
}

bool AccountCenter::IsURLAccepted(const std::string& url) {
    if (url.empty() || StartsWith(url, "mailto")) return false;
    // The next URL after the logout page is refused, so that the host goes back to AuthorizeURL
    // and shows the sign-in page. Empty and mailto URLs return earlier and leave the flag set.
    if (loginOut_) {
        loginOut_ = false;
        return false;
    }
    if (StartsWith(url, LogoutUri())) {
        ResetUserAndToken();
        loginOut_ = true;
        return true;
    }
    // Errors must be tried first: ParseAuthorizeToken also takes a callback without a token as
    // handled, and the error page would be lost.
    if (ParseAuthorizeError(url)) return false;
    if (ParseAuthorizeToken(url)) return false;
    return true;
}

std::optional<AccountCenter::Parameters> AccountCenter::ParseAuthorizeURL(const std::string& url) const {
    const std::string prefix = Scheme + "://authorize#";
    if (!StartsWith(url, prefix)) return std::nullopt;
    Parameters parameters;
    std::string rest = url.substr(prefix.size());
    std::size_t start = 0;
    // The text "state=x&flag" gives state the value "x" and flag an empty one. Of a repeated name
    // the last value stays, and an item with several "=" is kept whole as a name with an empty
    // value.
    while (start <= rest.size()) {
        std::size_t end = rest.find('&', start);
        if (end == std::string::npos) end = rest.size();
        std::string item = rest.substr(start, end - start);
        std::size_t eq = item.find('=');
        if (eq != std::string::npos && item.find('=', eq + 1) == std::string::npos)
            parameters[item.substr(0, eq)] = item.substr(eq + 1);
        else if (!item.empty()) parameters[item] = "";
        start = end + 1;
    }
    return parameters;
}

bool AccountCenter::IsAccountServerPage(const std::string& url) const {
    auto host = Engine::HttpUrl::Authority(url);
    // Two absent authorities would compare equal, so the host must be present.
    return StartsWith(url, "https://") && host && host == Engine::HttpUrl::Authority(ServerURL);
}

bool AccountCenter::ParseAuthorizeError(const std::string& url) {
    auto p = ParseAuthorizeURL(url);
    if (!p || Get(*p, "error").empty()) return false;
    std::string state = Get(*p, "state"), page = Get(*p, "error_uri");
    bool trusted = !state.empty() && state == currentState_ && !page.empty() && IsAccountServerPage(page);
    // Falling back to the logout page makes the next AuthorizeURL drop the user and token as well.
    redirectErrorURL_ = trusted ? page : LogoutUri();
    return true;
}

// True means the callback has been dealt with, not that a token was taken: a missing token or a
// wrong state also sends the host back to AuthorizeURL.
bool AccountCenter::ParseAuthorizeToken(const std::string& url) {
    auto p = ParseAuthorizeURL(url);
    if (!p) return false;
    std::string access = Get(*p, "access_token"), state = Get(*p, "state");
    if (access.empty()) return true;
    // The state check keeps a callback made for someone else's request out.
    if (state.empty() || state != currentState_) {
        if (logSteps_) Engine::Debug::Log(logTag_ + ".ParseAuthorizeToken: can't verify state: ");
        return true;
    }
    Token token;
    token.CurrentToken = access;
    std::string expiresIn = Get(*p, "expires_in"), refresh = Get(*p, "refresh_token");
    if (!refresh.empty()) token.RefreshToken = refresh;
    if (!expiresIn.empty()) {
        std::size_t used = 0;
        long long seconds = -1;
        try {
            seconds = std::stoll(expiresIn, &used);
        } catch (const std::exception&) {
            // The text is not empty here, so 0 fails the length test below, as "36x" does with
            // only two characters read.
            used = 0;
        }
        if (used != expiresIn.size() || seconds < 0) {
            Engine::Debug::Log(logTag_ + ".ParseAuthorizeToken: can't parse url: expires_in is not a whole number");
            return false;
        }
        // A lifetime counts with or without a refresh token.
        token.ExpireJD = Token::NowJD() + static_cast<double>(seconds) / 86400.0;
    }
    // A grant used once per state.
    currentState_.clear();
    CurrentToken(token);
    if (Authorized) Authorized();
    RequestUser();
    return true;
}

void AccountCenter::RequestUser() {
    if (logSteps_) Engine::Debug::Log(logTag_ + ".RequestUser");
    if (!currentToken_) {
        CurrentUser(std::nullopt);
        return;
    }
    using Pool = Network::BaseConnectionPool;
    // A copy, since the current token may change before the answer comes; the completion compares
    // the two.
    std::string tokenSent = currentToken_->CurrentToken;
    // The answer names the user: it is never logged.
    std::string parseFailure =
        logTag_ + (logSteps_ ? ".RequestUser: can't parse json: " : ".RequestUser.error: can't parse json: ");
    // Captures only a ready-made string, so it does not depend on the account object still being
    // there.
    auto parser = [parseFailure](const std::string& text, const Pool::CompleteDelegate& done) {
        std::string error;
        auto user = User::FromJson(text, &error);
        if (!user) {
            Engine::Debug::Log(parseFailure + error);
            done(Pool::RequestStatus::Failed, std::map<std::string, std::string>{{"error", "parse"}});
            return;
        }
        done(Pool::RequestStatus::Parsed,
             std::map<std::string, std::string>{{"name", user->Name}, {"username", user->Username}});
    };
    std::weak_ptr<bool> alive = alive_;
    auto completion = [this, alive, tokenSent](Pool::RequestStatus status, const Pool::Answer& answer) {
        // Must come before any member is touched, logTag_ included.
        if (alive.expired()) return;
        if (logSteps_) Engine::Debug::Log(logTag_ + ".RequestUser.status: " + StatusName(static_cast<int>(status)));
        // A sign-out or a new sign-in meanwhile makes this answer stale.
        if (!currentToken_ || currentToken_->CurrentToken != tokenSent) return;
        // Only a 401 signs the user out; other failures, the parser's "parse" among them, leave
        // the user and token in place.
        if (status == Pool::RequestStatus::Failed && answer && StartsWith(Get(*answer, "error"), "401")) {
            if (logSteps_) Engine::Debug::Log(logTag_ + ".RequestUser: ResetUser: " + Get(*answer, "error"));
            ResetUserAndToken();
        }
        if (status == Pool::RequestStatus::Parsed && answer)
            CurrentUser(User{Get(*answer, "name"), Get(*answer, "username")});
    };
    Dispatcher::Add(std::make_shared<Engine::Routine>(Pool::SendRequest(
        ServerURL + "/api/user", {{"Authorization", "Bearer " + tokenSent}}, std::string(), completion, parser)));
}

void AccountCenter::ResetUserAndToken() {
    if (logSteps_) Engine::Debug::Log(logTag_ + ".ResetUserAndToken");
    CurrentToken(std::nullopt);
    CurrentUser(std::nullopt);
}

} // namespace Morvane::Account
