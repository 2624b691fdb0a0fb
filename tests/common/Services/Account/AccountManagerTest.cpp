/*
 * Tests the single process-wide AccountManager against a local account server: one instance
 * however often Init is called, one report for a sign-in, and the trade of a refresh token for a
 * new grant. SignIn walks the authorize page and its callback by hand, then waits for the user
 * record. Which answer the server gives depends on the client id passed to Init and on the refresh
 * token, and Requests reads the server's log to show what was sent. The manager must be reset
 * between tests, or Init would return the old one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../LogCapture.h"
#include "../../NetFixture.h"
#include "AccountWebView.h"
#include "common/Services/Account/AccountManager.h"
#include "platform/Http/HttpUrl.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using Morvane::Account::AccountManager;
using Morvane::Account::Token;

class AccountManagerTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        AccountManager::ResetForTests();
        server_ = std::make_unique<TestSupport::ServerProcess>(
            std::vector<std::string>{"/usr/bin/python3", NOCTILO_ACCOUNT_SERVER, "noctilo2free"});
    }
    // Runs while the server is still up, since fixture members are destroyed after TearDown.
    void TearDown() override { AccountManager::ResetForTests(); }
    // Signs in through the server's authorize page, as the menu's web view would.
    void SignIn(AccountManager& account) {
        // A failed ASSERT leaves only this helper, so the calling test goes on after it.
        std::string authorize = TestSupport::RedirectTarget(account.AuthorizeURL());
        ASSERT_TRUE(account.IsURLAccepted(authorize));
        std::string callback = TestSupport::GetOnce(authorize).location;
        // GetOnce does not follow the redirect, so its location is the callback. A taken callback
        // is answered with false, because the web view has nothing to load.
        ASSERT_FALSE(account.IsURLAccepted(callback));
        ASSERT_TRUE(FramesUntil([&] { return account.CurrentUser().has_value(); }));
    }
    nlohmann::json Requests(const std::string& path) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& r : nlohmann::json::parse(TestSupport::HttpFetch(server_->Url("/__log"))))
            if (r["path"] == path) out.push_back(r);
        return out;
    }
    std::unique_ptr<TestSupport::ServerProcess> server_;
};

TEST_F(AccountManagerTest, OneManagerAndItsSignInIsReportedOnce) {
    TestSupport::LogCapture log;
    auto& account = AccountManager::Init("full", server_->Url(""), "noctilo2free");
    // The second call ignores its arguments and returns the first manager, as the identifier below
    // confirms. It logs no Init line either, or the count would exceed 2.
    EXPECT_EQ(&AccountManager::Init("other", "https://elsewhere.example", "x"), &account);
    EXPECT_EQ(AccountManager::Instance(), &account);
    EXPECT_EQ(account.ApplicationIdentifier, "full");
    SignIn(account);
    EXPECT_EQ(analytics_->Named("Account").size(), 1u);
    EXPECT_EQ(analytics_->Named("Account")[0].action, "Authorization");
    EXPECT_EQ(log.CountStartingWith("AccountManager.Init"), 2u); // Init and Init Done
    EXPECT_EQ(log.CountStartingWith("AccountManager.RequestUser.status: Parsed"), 1u);
    for (const auto& m : log.Messages()) {
        EXPECT_EQ(m.find("tok-"), std::string::npos) << m;
        EXPECT_EQ(m.find("Lovelace"), std::string::npos) << m;
        EXPECT_EQ(m.find("\"ada\""), std::string::npos) << m;
    }
}

TEST_F(AccountManagerTest, RefreshTradesTheRefreshTokenForANewGrant) {
    auto& account = AccountManager::Init("full", server_->Url(""), "noctilo2free");
    SignIn(account);
    ASSERT_EQ(account.CurrentToken()->RefreshToken, "ref-1");
    double before = Token::NowJD();
    account.RequestNewToken();
    ASSERT_TRUE(FramesUntil([&] { return account.CurrentToken() && account.CurrentToken()->CurrentToken == "tok-2"; }));
    double after = Token::NowJD();
    EXPECT_EQ(account.CurrentToken()->RefreshToken, "ref-2");
    // The new lifetime of 3600 s, 1/24 day, counts from the refresh and not from the sign-in.
    EXPECT_GE(account.CurrentToken()->ExpireJD, before + 1.0 / 24 - 1e-6);
    EXPECT_LE(account.CurrentToken()->ExpireJD, after + 1.0 / 24 + 1e-6);
    EXPECT_EQ(Token::Load()->CurrentToken, "tok-2");
    auto sent = Requests("/oauth/token");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["method"], "POST");
    // The old refresh token goes out; ref-2 came only with the answer.
    EXPECT_EQ(sent[0]["body"], "grant_type=refresh_token&refresh_token=ref-1");
    EXPECT_EQ(sent[0]["headers"]["Content-Type"], "application/x-www-form-urlencoded");
    // The new grant is used for the user request it starts.
    ASSERT_TRUE(FramesUntil([&] {
        for (auto& r : Requests("/api/user"))
            if (r["headers"]["Authorization"] == "Bearer tok-2") return true;
        return false;
    }));
}

TEST_F(AccountManagerTest, RefreshFailuresAndAnswersWithoutALifetime) {
    TestSupport::LogCapture log;
    auto& account = AccountManager::Init("plain", server_->Url(""), "noctilo2free");
    SignIn(account);
    // No refresh token: nothing is sent.
    account.RequestNewToken();
    // Ten frames give a request the chance to go out, so that the empty list means something.
    Frames(10);
    EXPECT_TRUE(Requests("/oauth/token").empty());

    // A refused refresh leaves the grant as it was.
    account.CurrentToken(Token{"tok-1", std::string("ref-unknown"), Token::NowJD() + 1});
    account.RequestNewToken();
    ASSERT_TRUE(
        FramesUntil([&] { return log.CountStartingWith("AccountManager.RequestNewToken.status: Failed") == 1; }));
    ASSERT_TRUE(account.CurrentToken());
    EXPECT_EQ(account.CurrentToken()->CurrentToken, "tok-1");

    // An answer without expires_in signs out.
    account.CurrentToken(Token{"tok-1", std::string("noexp-1"), Token::NowJD() + 1});
    account.RequestNewToken();
    ASSERT_TRUE(FramesUntil([&] { return !account.CurrentToken().has_value(); }));
    EXPECT_FALSE(account.CurrentUser());
    EXPECT_EQ(log.CountStartingWith("AccountManager.RequestNewToken: can't parse json: no expires_in"), 1u);
    EXPECT_GE(log.CountStartingWith("AccountManager.ResetUserAndToken"), 1u);
}

} // namespace
