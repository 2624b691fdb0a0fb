#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/Services/Account/Token.h"
#include "common/Services/Account/User.h"

namespace Morvane::Account {

// Signs the app's user in to the account server by the implicit grant: the
// host shows AuthorizeURL in its web view and hands over every URL the view
// starts to load; the token arrives in the fragment of a callback to the
// app's own scheme. Keeps the user and token from one run to the next.
// URLs that carry the token are never logged. Main thread.
class AccountCenter {
public:
    static constexpr const char* UUIDKey = "Account.UUID";

    AccountCenter(std::string applicationIdentifier, std::string serverURL, std::string scheme);
    virtual ~AccountCenter() = default;
    AccountCenter(const AccountCenter&) = delete;
    AccountCenter& operator=(const AccountCenter&) = delete;

    const std::string ApplicationIdentifier;
    const std::string ServerURL;
    const std::string Scheme;

    const std::optional<User>& CurrentUser() const { return currentUser_; }
    void CurrentUser(std::optional<User> user);
    const std::optional<Token>& CurrentToken() const { return currentToken_; }
    void CurrentToken(std::optional<Token> token);

    std::string LogoutUri() const { return ServerURL + "/logout"; }
    std::string UUID();
    static std::string RandomState();
    // The next page for the host's web view, under "Redirect.html?".
    std::string AuthorizeURL();
    // False: the host loads AuthorizeURL again.
    bool IsURLAccepted(const std::string& url);
    void RequestUser();
    void ResetUserAndToken();

    // Form-field escaping: a space is "+", every other byte outside the
    // unreserved marks is "%" and two hex digits.
    static std::string Escape(const std::string& text);

    // Called after a token was taken from a callback with the right state.
    std::function<void()> Authorized;

    static const char* StatusName(int status);

protected:
    // The app's manager names itself in its log lines and logs each step.
    AccountCenter(std::string applicationIdentifier, std::string serverURL, std::string scheme, std::string logTag);
    void LoadRecords();
    const std::string logTag_;
    bool logSteps_ = false;
    std::weak_ptr<bool> Alive() const { return alive_; }

private:
    using Parameters = std::map<std::string, std::string>;
    std::optional<Parameters> ParseAuthorizeURL(const std::string& url) const;
    bool ParseAuthorizeError(const std::string& url);
    bool ParseAuthorizeToken(const std::string& url);
    // Error pages come from the callback's text: only https pages of the
    // account server's own host are shown.
    bool IsAccountServerPage(const std::string& url) const;

    std::optional<std::string> redirectErrorURL_;
    std::string currentState_;
    bool loginOut_ = false;
    std::optional<User> currentUser_;
    std::optional<Token> currentToken_;
    std::string uuid_;
    // Answers that arrive after the object has gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Account
