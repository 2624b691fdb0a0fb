// The shipped app started in this process: the start-up lists install the
// downloadable text overrides when the build names an HTTPS content server, so a
// table the last run downloaded answers before the shipped one; without the
// server nothing is installed and the start logs no error.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Interface/InterfaceScript.h"
#include "common/Localization/Localization.h"
#include "common/Localization/LocalizationModifier.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneManager.h"

namespace {

using Morvane::Noctilo::InterfaceScript;

class TextOverridesRun : public AppTestSupport::InProcessAppTest, public ::testing::WithParamInterface<bool> {
protected:
    TextOverridesRun() : InProcessAppTest("noctilo-text-overrides-" + std::to_string(getpid())) {}
};

TEST_P(TextOverridesRun, ADownloadedTableAnswersFirstOnlyWithTheContentServer) {
    const bool server = GetParam();
    // Nothing listens there: the run's own check for a newer archive fails on this machine.
    if (server) WriteServers("content = https://127.0.0.1:9\n");
    const auto folder = home_ / "data" / Morvane::LocalizationModifier::DirectoryName;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "en_panels.strings")
        << "\"SEARCH_NAVIGATION_BACK_BUTTON_NAME\" = \"Return to the finder\";\n";
    TestSupport::LogCapture log;
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    for (int run = 0; run < 30 && !InterfaceScript::Instance(); ++run)
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(360, 640, 10, "overrides.png")));
    ASSERT_NE(InterfaceScript::Instance(), nullptr);
    const bool installed =
        dynamic_cast<Morvane::LocalizationModifier*>(Morvane::Localization::LocalizationModifier()) != nullptr;
    const std::string caption = InterfaceScript::PanelBackCaption("search");
    player.Quit();
    EXPECT_EQ(installed, server);
    EXPECT_EQ(caption, server ? "Return to the finder" : "Back to search");
    EXPECT_EQ(log.CountStartingWith("LocalizationModifierInitializer: no HTTPS content server"), server ? 0u : 1u);
    for (const auto& line : log.Lines())
        if (line.message.rfind("LocalizationModifierInitializer", 0) == 0) {
            EXPECT_NE(line.type, Engine::LogType::Error) << line.message;
        }
}

INSTANTIATE_TEST_SUITE_P(ContentServer, TextOverridesRun, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Named" : "None"; });

} // namespace
