// Where a user's run of the app keeps its files.
#include "tests/app/HeadlessApp.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

} // namespace
