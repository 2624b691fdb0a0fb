// The shipped app started in this process with the stored start counts of the
// notification question: it asks on the 6th, 12th and 18th start that finds the
// sky free, counts the starts in between, and never asks after the third time.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneManager.h"

namespace {

using Morvane::PlayerPrefsEx;
using Morvane::Interface::Alerts::AlertManager;

struct StartCase {
    const char* name;
    int launches, requests;           // stored before the start
    bool asks;                        // the question is on screen after the start
    int launchesAfter, requestsAfter; // stored after it
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class NotificationAskAtStart : public AppTestSupport::InProcessAppTest,
                               public ::testing::WithParamInterface<StartCase> {
protected:
    NotificationAskAtStart() : InProcessAppTest("noctilo-notification-ask-" + std::to_string(getpid())) {}
};

TEST_P(NotificationAskAtStart, TheStoredCountsDecideWhetherTheStartAsks) {
    const StartCase& c = GetParam();
    PlayerPrefsEx::SetInt("NotificationPermissionRequestLaunchCount", c.launches);
    PlayerPrefsEx::SetInt("NotificationPermissionRequestCount", c.requests);
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    std::string type;
    bool opened = false;
    for (int run = 0; run < 12 && !opened; ++run) {
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(360, 640, 10, std::string(c.name) + ".png")));
        auto* alerts = Morvane::ServiceInitializer::Instance<AlertManager>();
        opened = alerts && alerts->IsAlertOpened();
        if (opened && alerts->OkCancel()) type = alerts->OkCancel()->type;
    }
    player.Quit();
    EXPECT_EQ(opened && type == "RequestNotificationPermission", c.asks) << "open: " << opened << ", " << type;
    EXPECT_EQ(PlayerPrefsEx::GetInt("NotificationPermissionRequestLaunchCount", -1), c.launchesAfter);
    EXPECT_EQ(PlayerPrefsEx::GetInt("NotificationPermissionRequestCount", -1), c.requestsAfter);
}

INSTANTIATE_TEST_SUITE_P(Starts, NotificationAskAtStart,
                         ::testing::Values(StartCase{"FifthStart", 4, 0, false, 5, 0},
                                           StartCase{"SixthStart", 5, 0, true, 5, 1},
                                           StartCase{"TwelfthStart", 10, 1, true, 10, 2},
                                           StartCase{"AfterTheThirdAsk", 20, 3, false, 20, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
