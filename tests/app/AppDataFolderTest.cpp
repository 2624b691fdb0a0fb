// Where a user's run of the app keeps its files.
#include "tests/app/HeadlessApp.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Started from another folder, the app writes only under its home: the
// folder it was started from stays empty and its data folder fills.
TEST(AppDataFolder, ARunKeepsItsFilesInItsOwnFolders) {
    TestSupport::TempDir home, startedFrom;
    std::string output;
    AppTestSupport::RunHeadless(home.Path(), home.Path() / "sky.png", 320, 180, "--skip-intro", &output, 5,
                                "cd '" + startedFrom.Path().string() + "' &&");
    EXPECT_TRUE(fs::is_empty(startedFrom.Path())) << fs::directory_iterator(startedFrom.Path())->path();
    ASSERT_TRUE(fs::is_directory(home.Path() / "data")) << output;
    EXPECT_FALSE(fs::is_empty(home.Path() / "data"));
}

// Asking the program what it is writes nothing: no data or cache folder under a
// fresh home, in the user's own folders or where it was started from.
TEST(AppDataFolder, VersionAndHelpWriteNothing) {
    struct Case {
        std::string argument, printed;
    };
    for (const Case& c :
         std::vector<Case>{{"--version", "Noctilo "}, {"--help", "Usage: noctilo"}, {"-h", "Usage: noctilo"}}) {
        TestSupport::TempDir home, user, startedFrom;
        int status = 0;
        const std::string output = CatalogTestSupport::RunShell(
            "cd '" + startedFrom.Path().string() +
                "' && env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME HOME='" + user.Path().string() +
                "' NOCTILO_HOME='" + home.Path().string() + "' '" NOCTILO_BINARY "' " + c.argument,
            status);
        EXPECT_EQ(status, 0) << c.argument << ": " << output;
        EXPECT_NE(output.find(c.printed), std::string::npos) << c.argument << ": " << output;
        for (const fs::path& folder : {home.Path(), user.Path(), startedFrom.Path()})
            EXPECT_TRUE(fs::is_empty(folder)) << c.argument << " wrote " << fs::directory_iterator(folder)->path();
    }
}

} // namespace
