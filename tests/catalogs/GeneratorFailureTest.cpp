// The generator stops on a bad input with the file and offset in its message
// and leaves no output, not even a partial one.
#include "tests/catalogs/CatalogTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {} // namespace

TEST(GeneratorFailure, GarbledInputNamesFileAndOffsetAndWritesNothing) {
    const auto root = std::filesystem::temp_directory_path() / ("noctilo-garbled-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since an old database
    // here would fail the check that no output exists.
    std::filesystem::remove_all(root);
    const auto d3 = root / "inputs/d3-celestial-0.7.35/package/data";
    std::filesystem::create_directories(d3);
    // The text stops after 46 bytes, where a value should follow the colon, so the parser meets
    // the end of input at offset 47, the number expected in the message.
    std::ofstream(d3 / "constellations.json") << "{\"type\":\"FeatureCollection\",\"features\":[{\"id\":";
    const auto out = root / "out/catalogs/sky_objects.sqlite";
    const std::string cmd = std::string(NOCTILO_GENERATOR) + " sky-objects --inputs " + (root / "inputs").string() +
                            " --data " NOCTILO_SOURCE_DIR "/tools/catalogs/data --schema " NOCTILO_SOURCE_DIR
                            "/sky/DB/SkyObjects/SkyObjectsSchema.sql --out " +
                            out.string();
    int status = 0;
    const std::string message = CatalogTestSupport::RunShell(cmd, status);
    EXPECT_NE(status, 0);
    EXPECT_NE(message.find("constellations.json: offset 47: not valid JSON"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(out));
    // The generator may or may not have created the output folder before it stopped; either is
    // accepted as long as nothing is in it.
    if (std::filesystem::exists(out.parent_path())) {
        EXPECT_TRUE(std::filesystem::is_empty(out.parent_path())) << "a temporary file was left behind";
    }
    std::filesystem::remove_all(root);
}

// Absent input folders must give a nonzero status and also tell the user which script fetches
// them.
TEST(GeneratorFailure, MissingInputsPointAtSetup) {
    int status = 0;
    const std::string message = CatalogTestSupport::RunShell(
        std::string(NOCTILO_GENERATOR) + " boundaries --inputs /nonexistent --data /nonexistent --out /tmp/x", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(message.find("run scripts/setup"), std::string::npos) << message;
}
