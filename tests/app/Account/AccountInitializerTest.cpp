/*
 * Checks the account initializer in two ways: the shape of the identifier it builds, and a start
 * by name through the service registry that must leave one account manager holding the identifier,
 * scheme, server address and stored user. Manager and registry are process-wide, so the second
 * test resets both before it starts and again at its end.
 */
#include "app/Account/AccountInitializer.h"

#include <gtest/gtest.h>

#include "app/Initializers/AppInitializerTypes.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Account/AccountManager.h"
#include "common/Services/Account/User.h"
#include "common/Services/Core/ServerSettings.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"

namespace {

using Morvane::Account::AccountManager;
using Morvane::Noctilo::Initializer::AccountInitializer;

TEST(AccountInitializer, TheClientIdentifierIsTwentyOneLowerCaseCharactersInThreeHyphenatedPieces) {
    const std::string id = AccountInitializer::ApplicationIdentifier();
    EXPECT_EQ(id.size(), 21u);
    // Two hyphens in 21 characters leave 19 letters or digits; the three checks below then rule
    // out an empty piece at either end or in the middle.
    EXPECT_EQ(std::count(id.begin(), id.end(), '-'), 2);
    EXPECT_NE(id.front(), '-');
    EXPECT_NE(id.back(), '-');
    EXPECT_EQ(id.find("--"), std::string::npos);
    for (char c : id) {
        EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << id;
    }
}

TEST(AccountInitializer, TheStartUpListMakesTheOneManagerWithTheStoredUser) {
    TestSupport::SettingsHome home;
    TestSupport::MainLoop loop;
    AccountManager::ResetForTests();
    Morvane::ServiceInitializer::ClearAll();
    // Stored before the start, because the manager is expected to come up with this user already
    // current.
    Morvane::PlayerPrefsEx::SetString(Morvane::Account::User::UserKey, R"({"name": "Ada", "username": "ada"})");
    Morvane::Noctilo::AppInitializerTypes::Register();
    TestSupport::LogCapture log;
    Morvane::ServiceInitializer::Initialize({"Morvane.Noctilo.Initializer.AccountInitializer"}, nullptr);
    AccountManager* manager = AccountManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->ApplicationIdentifier, AccountInitializer::ApplicationIdentifier());
    EXPECT_EQ(manager->Scheme, "noctilo2free");
    EXPECT_EQ(manager->ServerURL, Morvane::Service::Core::ServerSettings::AccountUrl());
    ASSERT_TRUE(manager->CurrentUser().has_value());
    EXPECT_EQ(manager->CurrentUser()->Username, "ada");
    // A second start keeps the first manager.
    AccountInitializer again;
    // The same pointer and a single "Init Done" line together show that the second initializer
    // neither replaced the manager nor initialised it again.
    EXPECT_EQ(AccountManager::Instance(), manager);
    EXPECT_EQ(log.CountStartingWith("AccountManager.Init Done"), 1u);
    AccountManager::ResetForTests();
    Morvane::ServiceInitializer::ClearAll();
}

} // namespace
