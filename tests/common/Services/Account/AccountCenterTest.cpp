/*
 * Runs AccountCenter against a local account server in a child process and checks sign-in, stored
 * grants, refusals and sign-out, then tests Token's date and JSON code alone. Navigate plays the
 * web view: it opens the address from AuthorizeURL, offers each URL to IsURLAccepted and follows
 * redirects until one is refused or a page comes. The client id given to AccountCenter selects how
 * the server answers. The user record arrives over later frames, so tests wait with FramesUntil. A
 * grant stays in storage after its AccountCenter is gone, and the next one loads it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../../LogCapture.h"
#include "../../NetFixture.h"
#include "AccountWebView.h"
#include "common/Services/Account/AccountCenter.h"
#include "common/Services/Account/ProtectedStore.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Http/HttpUrl.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using Morvane::Account::AccountCenter;
using Morvane::Account::ProtectedStore;
using Morvane::Account::Token;
using Morvane::Account::User;
using TestSupport::GetOnce;
using TestSupport::RedirectTarget;

// Returns the value as it stands, without unescaping, or an empty string when the name is missing.
// In "x?state=ab&y=1" the name is at 2 and the & at 10, so 10 - 2 - 5 - 1 = 2 characters remain,
// "ab".
std::string QueryValue(const std::string& url, const std::string& name) {
    auto at = url.find(name + "=");
    if (at == std::string::npos) return {};
    auto end = url.find('&', at);
    return url.substr(at + name.size() + 1, end == std::string::npos ? std::string::npos : end - at - name.size() - 1);
}

class AccountCenterTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        server_ = std::make_unique<TestSupport::ServerProcess>(
            std::vector<std::string>{"/usr/bin/python3", NOCTILO_ACCOUNT_SERVER, "noctilo"});
        base_ = server_->Url("");
    }
    // The host's web view: loads AuthorizeURL, reports every URL it starts to
    // load, follows redirects, and stops at a page or a refused URL. Gives
    // each URL with its answer.
    std::vector<std::pair<std::string, bool>> Navigate(AccountCenter& account) {
        std::vector<std::pair<std::string, bool>> seen;
        std::string url = RedirectTarget(account.AuthorizeURL());
        // The hop limit ends a redirect loop. Each URL is recorded before the checks that stop the
        // walk, so a refused callback is still in the list; with a scheme other than http it could
        // not be fetched anyway.
        for (int hop = 0; hop < 5; ++hop) {
            bool accepted = account.IsURLAccepted(url);
            seen.emplace_back(url, accepted);
            if (!accepted || url.rfind("http", 0) != 0) break;
            auto answer = GetOnce(url);
            if (answer.status / 100 != 3) break;
            url = answer.location;
        }
        return seen;
    }
    nlohmann::json Log() { return nlohmann::json::parse(TestSupport::HttpFetch(server_->Url("/__log"))); }
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<TestSupport::ServerProcess> server_;
    std::string base_;
};

TEST_F(AccountCenterTest, SignInEndToEndKeepsTheTokenPrivateAndFetchesTheUser) {
    TestSupport::LogCapture log;
    {
        // The block ends this account's life, so the one created after it can know the sign-in
        // only from storage.
        AccountCenter account("plain", base_, "noctilo");
        auto seen = Navigate(account);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].first.rfind(base_ + "/dialog/authorize?response_type=token&client_id=plain&state=", 0), 0u);
        EXPECT_TRUE(seen[0].second);
        EXPECT_EQ(seen[1].first.rfind("noctilo://authorize#access_token=tok-1&state=", 0), 0u);
        EXPECT_FALSE(seen[1].second); // taken: the host shows the next page
        ASSERT_TRUE(account.CurrentToken());
        EXPECT_EQ(account.CurrentToken()->CurrentToken, "tok-1");
        ASSERT_TRUE(FramesUntil([&] { return account.CurrentUser().has_value(); }));
        EXPECT_EQ(account.CurrentUser()->Name, "Ada Lovelace");
        EXPECT_EQ(account.CurrentUser()->Username, "ada");
        bool bearer = false;
        for (auto& r : Log()) bearer |= r["path"] == "/api/user" && r["headers"]["Authorization"] == "Bearer tok-1";
        EXPECT_TRUE(bearer);
        // Signed in, the next page is the profile.
        EXPECT_EQ(RedirectTarget(account.AuthorizeURL()), base_ + "/me?access_token=tok-1");
        auto profile = Navigate(account);
        ASSERT_EQ(profile.size(), 1u);
        EXPECT_TRUE(profile[0].second);
    }
    // The grant is in a file only this user may read, not in the preferences.
    struct stat st {};
    ASSERT_EQ(stat(ProtectedStore::FilePath().c_str(), &st), 0);
    // The mask drops the file type bits, which leaves read and write for the owner as the only
    // rights.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(ReadFile(ProtectedStore::FilePath()).find("tok-1"), std::string::npos);
    EXPECT_FALSE(Morvane::PlayerPrefsEx::HasKey(Token::TokenKey));
    for (const auto& m : log.Messages()) EXPECT_EQ(m.find("tok-1"), std::string::npos) << m;
    for (const auto& m : log.Messages()) EXPECT_EQ(m.find("Lovelace"), std::string::npos) << m;

    // The next run starts signed in.
    AccountCenter again("plain", base_, "noctilo");
    ASSERT_TRUE(again.CurrentToken());
    EXPECT_EQ(again.CurrentToken()->CurrentToken, "tok-1");
    // No frame has run since the constructor, so the user comes from the stored record and not
    // from a new request.
    ASSERT_TRUE(again.CurrentUser());
    EXPECT_EQ(again.CurrentUser()->Username, "ada");
}

TEST_F(AccountCenterTest, LifetimeAndRefreshTokenAsTheServerGivesThem) {
    struct Case {
        const char* mode;
        bool expires;
        bool refresh;
    };
    for (const Case& c : {Case{"plain", false, false}, Case{"short", true, false}, Case{"full", true, true}}) {
        SCOPED_TRACE(c.mode);
        AccountCenter account(c.mode, base_, "noctilo");
        // The previous case left its grant in storage; kept, it would make AuthorizeURL lead to
        // the profile, and no new sign-in would happen.
        account.ResetUserAndToken();
        double before = Token::NowJD();
        Navigate(account);
        double after = Token::NowJD();
        ASSERT_TRUE(account.CurrentToken());
        const Token& token = *account.CurrentToken();
        EXPECT_EQ(token.RefreshToken.has_value(), c.refresh);
        // The grant is taken somewhere between before and after, so the expiry is bracketed; the
        // slack of 1e-6 day is about 0.09 s.
        if (c.expires) {
            // 3600 s is 1/24 day.
            EXPECT_GE(token.ExpireJD, before + 1.0 / 24 - 1e-6);
            EXPECT_LE(token.ExpireJD, after + 1.0 / 24 + 1e-6);
        } else {
            // Zero stands for no known lifetime, and such a token does not count as expired.
            EXPECT_EQ(token.ExpireJD, 0.0);
        }
        EXPECT_FALSE(token.IsExpired());
        if (c.expires) {
            Token late = token;
            // 1e-3 day is 86.4 s, so the copy ran out before this case signed in.
            late.ExpireJD = before - 1e-3;
            EXPECT_TRUE(late.IsExpired());
        }
        // The stored form reads back the same instant.
        auto stored = Token::Load();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->ExpireJD, token.ExpireJD);
        EXPECT_EQ(stored->RefreshToken, token.RefreshToken);
        FramesUntil([&] { return account.CurrentUser().has_value(); });
    }
}

TEST_F(AccountCenterTest, OldForeignAndMissingStatesAndMailLinksAreRefused) {
    AccountCenter account("plain", base_, "noctilo");
    // Each AuthorizeURL call makes a new state and retires the one before, so first is stale once
    // second exists.
    std::string first = QueryValue(RedirectTarget(account.AuthorizeURL()), "state");
    std::string second = QueryValue(RedirectTarget(account.AuthorizeURL()), "state");
    // 32 hex digits and four hyphens make 36. Grouped 8-4-4-4-12, index 8 + 1 + 4 + 1 = 14 opens
    // the third group, where the version digit stands.
    ASSERT_EQ(first.size(), 36u);
    EXPECT_NE(first, second);
    EXPECT_EQ(first[14], '4'); // a random (version 4) identifier
    // In turn: a retired state, the current one with a character too many, none at all, a mail
    // link and an empty URL. None of them may use up the current state, which is still needed
    // below.
    for (const std::string& url :
         {"noctilo://authorize#access_token=x&state=" + first,
          "noctilo://authorize#access_token=x&state=" + second + "0", std::string("noctilo://authorize#access_token=x"),
          std::string("mailto:someone@example.com"), std::string()}) {
        EXPECT_FALSE(account.IsURLAccepted(url)) << url;
        EXPECT_FALSE(account.CurrentToken()) << url;
    }
    // The current state is taken once.
    std::string ok = "noctilo://authorize#access_token=x&state=" + second;
    // False means only that the web view should not load the URL; the token assertion tells a
    // taken callback from a refused one.
    EXPECT_FALSE(account.IsURLAccepted(ok));
    ASSERT_TRUE(account.CurrentToken());
    account.ResetUserAndToken();
    EXPECT_FALSE(account.IsURLAccepted(ok));
    EXPECT_FALSE(account.CurrentToken());
    EXPECT_TRUE(account.IsURLAccepted(base_ + "/help"));
}

TEST_F(AccountCenterTest, ErrorPagesAreShownOnlyFromTheAccountServersOwnHttpsHost) {
    // Sign in first, so that a sign-out shows.
    AccountCenter account("plain", base_, "noctilo");
    Navigate(account);
    ASSERT_TRUE(account.CurrentToken());
    // Same host and port as the server, so the row with base_ differs from the accepted one in the
    // scheme alone.
    std::string https = "https://" + *Engine::HttpUrl::Authority(base_);
    struct Case {
        bool rightState;
        std::string page;
        bool shown;
    };
    for (const Case& c : {Case{true, https + "/denied", true}, Case{false, https + "/denied", false},
                          Case{true, "https://elsewhere.example/denied", false}, Case{true, base_ + "/denied", false},
                          Case{true, "", false}}) {
        SCOPED_TRACE(c.page);
        account.ResetUserAndToken();
        std::string state = QueryValue(RedirectTarget(account.AuthorizeURL()), "state");
        std::string url = "noctilo://authorize#error=access_denied&error_uri=" + c.page +
                          "&state=" + (c.rightState ? state : "other");
        EXPECT_FALSE(account.IsURLAccepted(url));
        // The callback itself is answered with false either way; what differs is the next address,
        // the error page or the sign-out page.
        EXPECT_EQ(account.AuthorizeURL(), "Redirect.html?" + (c.shown ? c.page : account.LogoutUri()));
    }
    // Through the server: an error callback with the right state.
    AccountCenter denied("error", base_, "noctilo");
    auto seen = Navigate(denied);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1].second);
    EXPECT_EQ(denied.AuthorizeURL(), "Redirect.html?" + https + "/denied");
}

TEST_F(AccountCenterTest, SignOutPageAndA401SignOut) {
    AccountCenter account("plain", base_, "noctilo");
    Navigate(account);
    ASSERT_TRUE(FramesUntil([&] { return account.CurrentUser().has_value(); }));
    // Loading the sign-out page is allowed and clears the token, the user and both stored records.
    // The next URL is then refused one time, and the same URL passes on the second try.
    EXPECT_TRUE(account.IsURLAccepted(account.LogoutUri()));
    EXPECT_FALSE(account.CurrentToken());
    EXPECT_FALSE(account.CurrentUser());
    EXPECT_FALSE(Morvane::PlayerPrefsEx::HasKey(User::UserKey));
    EXPECT_FALSE(Token::Load());
    EXPECT_FALSE(account.IsURLAccepted(base_ + "/anything")); // once, whatever it is
    EXPECT_TRUE(account.IsURLAccepted(base_ + "/anything"));

    // A revoked token: the user request answers 401 and signs out.
    Navigate(account);
    ASSERT_TRUE(FramesUntil([&] { return account.CurrentUser().has_value(); }));
    TestSupport::HttpFetch(server_->Url("/__revoke"), {}, true);
    account.RequestUser();
    ASSERT_TRUE(FramesUntil([&] { return !account.CurrentToken().has_value(); }));
    EXPECT_FALSE(account.CurrentUser());
}

TEST_F(AccountCenterTest, UnreadableStoredRecordsAreLoggedAndDropped) {
    TestSupport::LogCapture log;
    // Both records are valid JSON but unusable: a user with an empty name, and an array where an
    // object belongs. They are planted before the constructor, which does the loading.
    Morvane::PlayerPrefsEx::SetString(User::UserKey, R"({"name": "", "username": "x"})");
    ProtectedStore::Set(Token::TokenKey, std::string("[1, 2]"));
    AccountCenter account("plain", base_, "noctilo");
    EXPECT_FALSE(account.CurrentUser());
    EXPECT_FALSE(account.CurrentToken());
    EXPECT_EQ(log.CountStartingWith("Account.LoadLocalUser: can't load local user"), 1u);
    EXPECT_EQ(log.CountStartingWith("Account.LoadLocalToken: can't load local token"), 1u);
    // The records leave storage as well, so the next start does not meet them again.
    EXPECT_FALSE(Morvane::PlayerPrefsEx::HasKey(User::UserKey));
    EXPECT_FALSE(ProtectedStore::Get(Token::TokenKey));
}

// Julian days start at noon, hence the whole number for 2000-01-01 12:00 and the .5 at midnight.
// The tolerance of 1e-8 day is 0.86 ms, less than one unit of the last field (1 ms is 1.16e-8
// day), so an error of a single millisecond fails.
TEST(AccountTokenTest, JulianDaysOfUtcTimesMatchErfa) {
    // From tests/common/Services/Account/jd_reference.py.
    struct Case {
        int y, m, d, h, n, s, f;
        double jd;
    } cases[] = {
        {2000, 1, 1, 12, 0, 0, 0, 2451545.000000000},       {1582, 10, 15, 12, 0, 0, 0, 2299161.000000000},
        {1858, 11, 17, 0, 0, 0, 0, 2400000.500000000},      {1987, 6, 19, 12, 0, 0, 0, 2446966.000000000},
        {2026, 12, 28, 18, 30, 15, 250, 2461403.271009838}, {2024, 2, 29, 6, 45, 30, 500, 2460369.781603009},
        {1900, 3, 1, 23, 59, 59, 999, 2415080.499999988},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Token::UTCtoJD(c.y, c.m, c.d, c.h, c.n, c.s, c.f), c.jd, 1e-8) << c.y << "-" << c.m << "-" << c.d;
}

TEST(AccountTokenTest, MissingGregorianDaysAndYearZeroGiveZeroWithTheirMessage) {
    TestSupport::LogCapture log;
    // The days 5 to 14 give ten messages. The 4th, the last day before the gap, is still a valid
    // date.
    for (int d = 5; d <= 14; ++d) EXPECT_EQ(Token::UTCtoJD(1582, 10, d, 12, 0, 0, 0), 0.0) << d;
    EXPECT_EQ(log.CountStartingWith("The dates 5 through 14 October, 1582, do not exist in the Gregorian system!"),
              10u);
    EXPECT_NE(Token::UTCtoJD(1582, 10, 4, 12, 0, 0, 0), 0.0);
    EXPECT_EQ(Token::UTCtoJD(0, 6, 1, 0, 0, 0, 0), 0.0);
    EXPECT_EQ(log.CountStartingWith("There is no year 0 in the Julian system!"), 1u);
}

TEST(AccountTokenTest, StoredFormReadsBackAndOddFieldsAreNone) {
    Token t{"abc", std::string("r"), 2461403.25};
    auto back = Token::FromJson(t.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CurrentToken, "abc");
    EXPECT_EQ(back->RefreshToken, "r");
    EXPECT_EQ(back->ExpireJD, 2461403.25);
    // A refresh token of the wrong type is dropped while the rest is kept; a token of the wrong
    // type voids the whole record. Day 2451545.5 is the midnight that ends 2000-01-01, long past.
    auto odd = Token::FromJson(R"({"token": "abc", "refresh_token": 5, "expire_jd": 2451545.5})");
    ASSERT_TRUE(odd);
    EXPECT_FALSE(odd->RefreshToken);
    EXPECT_TRUE(odd->IsExpired()); // without a refresh token, a known lifetime still counts
    EXPECT_EQ(odd->ExpireJD, 2451545.5);
    EXPECT_FALSE(Token::FromJson(R"({"token": 1})"));
    // A space becomes +, reserved characters become %XX, and é becomes one escape for each of its
    // two UTF-8 bytes.
    EXPECT_EQ(AccountCenter::Escape("a b&c=d/é"), "a+b%26c%3Dd%2F%C3%A9");
}

} // namespace
