// A new user's first three starts of the shipped app, in this process, with
// the app configuration served by the loopback GraphQL server: its rate rules
// ask after more than two launches since the update, at "launch".
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Objects/Sky/States.h"
#include "common/Initializer/Containers/ConfigInitializer.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Services/Configs/ConfigDataProvider.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Rate/RateNotificationCenter.h"
#include "common/Services/ServerServices.h"
#include "common/Utils/Singleton.h"
#include "common/Versions.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Storage/KeyValueStore.h"
#include "tests/common/MainLoop.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Interface::Alerts::AlertManager;
using Center = Morvane::Service::RateNotificationCenter;

// Gives the same address for any request type, so whatever the configuration provider asks for
// goes to the loopback server.
class LoopbackStates : public Morvane::Service::Core::BaseServiceStates {
public:
    std::string url;
    std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
};

class RateOnThirdStart : public AppTestSupport::InProcessAppTest {
protected:
    // The process id in the folder name keeps test processes running side by side out of each
    // other's saved state. The server has to be up before its address is stored, and the reset
    // goes out before the rules so that it cannot wipe them.
    RateOnThirdStart() : InProcessAppTest("noctilo-rate-third-" + std::to_string(getpid())) {
        server_ = TestSupport::ServerProcess::GraphQL();
        states_.url = server_->Url("");
        Control({{"reset", true}});
        // The 2 is a limit to be passed, not reached: launch counts 1 and 2 stay quiet and 3 asks.
        Control({{"set",
                  {{"rateConfig",
                    {{"Update", {{"whereToShow", {"launch"}}, {"conditions", {{{"LaunchAfterUpdateCount", 2}}}}}}}}}}});
        // The states the app passes in are ignored in favour of `states_`. The factory holds
        // `this` and hands out the address of `states_`, so neither it nor its providers may be
        // used once the fixture is gone.
        Morvane::Initializer::ConfigInitializer::SetProviderFactory(
            [this](Morvane::Initializer::IBaseServiceStates*,
                   const std::vector<std::string>& tags) -> std::shared_ptr<Morvane::Initializer::IConfigDataProvider> {
                return std::make_shared<Morvane::Service::Configs::ConfigDataProvider>(&states_, tags);
            });
    }
    ~RateOnThirdStart() override {
        Morvane::Service::ServerServices::Register();
        fs::remove_all(home_);
    }
    void Control(const Morvane::Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    // One start for up to `frames` frames, ended early once `done` holds; `atEnd` sees the running app.
    void Start(int frames, const std::function<bool()>& done, const std::function<void(AlertManager*)>& atEnd,
               const std::string& picture = "start.png") {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        // Frames run in batches of ten and `done` is asked after a batch: 20 frames are two
        // batches, and 25 would become 30. A null `done` runs the full count.
        for (int run = 0; run < frames; run += 10) {
            ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 10, picture)));
            if (done && done()) break;
        }
        // Has to come before Quit, while the alert manager still belongs to a running app.
        if (atEnd) atEnd(Morvane::ServiceInitializer::Instance<AlertManager>());
        player.Quit();
    }
    static Morvane::Json State() {
        std::ifstream in(Center::StatePath());
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions switched off, a missing or broken file gives a discarded value instead
        // of a throw.
        return Morvane::Json::parse(text.str(), nullptr, false);
    }

    static constexpr int kWidth = 640, kHeight = 360;
    std::unique_ptr<TestSupport::ServerProcess> server_;
    LoopbackStates states_;
};

// The first two starts are the rate rules' own start steps over the loopback
// app configuration (a second start of the whole app in one process is not
// possible yet); the third is the shipped app's.
TEST_F(RateOnThirdStart, TheThirdStartAsksAndAnUnratedCloseIsIgnoreForTheRestOfTheRun) {
    {
        TestSupport::MainLoop loop;
        auto provider = std::make_shared<Morvane::Service::Configs::ConfigDataProvider>(
            &states_, Morvane::Initializer::ConfigInitializer::Tags());
        Center first(provider);
        EXPECT_FALSE(first.TryShow("launch", [] {}));
        ASSERT_TRUE(loop.FramesUntil([] { return fs::exists(Center::RulesPath()); }))
            << "the rules never came from the app configuration";
        EXPECT_FALSE(first.TryShow("launch", [] {})) << "rules arriving in a run leave its answer";
    }
    // The process does not really restart, so the version bookkeeping is dropped by hand to let
    // the next start count as a launch of its own.
    Morvane::Versions::Reset();
    {
        // Without a provider this start can only go by the rules the first one left on disk.
        Center second(nullptr);
        EXPECT_FALSE(second.TryShow("launch", [] {})) << "two launches are not more than two";
    }
    EXPECT_EQ(State()["state"]["LaunchAfterUpdateCount"], 2);
    Morvane::Versions::Reset();

    std::string type;
    // Both begin as true so that the checks below fail if Start gives up before its callback runs;
    // an ASSERT inside Start or the callback returns from there only, not from this test.
    bool laterPrompt = true, laterOpen = true;
    Start(
        20, nullptr,
        [&](AlertManager* manager) {
            ASSERT_NE(manager, nullptr);
            ASSERT_TRUE(manager->IsAlertOpened()) << "the third start does not ask";
            type = manager->OkCancel()->type;
            manager->OkCancel()->buttonCancel->OnClick({});
            // "Menu" is asked as well as the rule's own place, since the close has to silence the
            // whole run.
            laterPrompt = manager->ShowServerAlert("launch") || manager->ShowServerAlert("Menu");
            laterOpen = manager->IsAlertOpened();
        },
        "asked.png");
    EXPECT_EQ(type, "Rate");
    EXPECT_FALSE(laterPrompt);
    EXPECT_FALSE(laterOpen);
    EXPECT_EQ(State()["ruleType"], "Ignore");

    fs::copy_file(home_ / "asked.png", fs::current_path() / "rate_on_third_start.png",
                  fs::copy_options::overwrite_existing); // for review
    const auto asked = AppTestSupport::ReadPicture(home_ / "asked.png");
    ASSERT_EQ(asked.width, kWidth);
    // The question's two blue buttons sit in a row just under the middle.
    int blue = 0;
    // Every fourth pixel is sampled: rows 190 to 226 and columns 160 to 476, so 10 x 80 = 800
    // samples, of which more than 150 must be blue.
    for (int y = kHeight / 2 + 10; y < kHeight / 2 + 50; y += 4)
        for (int x = kWidth / 4; x < 3 * kWidth / 4; x += 4) {
            // Four bytes a pixel with alpha first, so c[1] is red and c[3] is blue.
            const uint8_t* c = &asked.argb[(static_cast<size_t>(y) * kWidth + x) * 4];
            blue += c[3] > c[1] + 60 && c[3] > 150;
        }
    EXPECT_GT(blue, 150) << "no question with its buttons over the sky";
}

} // namespace
