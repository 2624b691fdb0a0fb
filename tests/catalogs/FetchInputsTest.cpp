// The fetch step on local archives only: a download already in the cache is
// verified and unpacked, a second run does nothing, and a changed checksum
// fails loudly and removes the bad file.
#include "tests/catalogs/CatalogTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const std::string kFetch = NOCTILO_SOURCE_DIR "/tools/catalogs/fetch-inputs";

// Prepares a private cache per test: SetUp packs a tiny package, places it where a finished
// download would be and computes its checksum. Fetch then writes a one-entry manifest and runs the
// real script, so no network is needed while the archive is present.
class FetchInputs : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("noctilo-fetch-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "cache/downloads");
        std::filesystem::create_directories(root_ / "src/package");
        std::ofstream(root_ / "src/package/LICENSE") << "BSD\n";
        int status = 0;
        CatalogTestSupport::RunShell("tar -czf " + (root_ / "cache/downloads/tiny-1.0.0.tgz").string() + " -C " +
                                         (root_ / "src").string() + " package",
                                     status);
        ASSERT_EQ(status, 0);
        // The digest is taken as raw bytes and then encoded, and -w0 prevents line breaks, so the
        // text fits into one manifest line.
        integrity_ = CatalogTestSupport::RunShell(
            "openssl dgst -sha512 -binary " + (root_ / "cache/downloads/tiny-1.0.0.tgz").string() + " | base64 -w0",
            status);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The manifest is rewritten on each call, so a test can change the checksum between runs. Both
    // environment variables point the script into the temporary directory instead of the user's
    // own cache.
    std::string Fetch(const std::string& checksum, int& status) {
        std::ofstream(root_ / "inputs.lock") << "# test\nnpm tiny 1.0.0 tiny-1.0.0.tgz " << checksum << "\n";
        return CatalogTestSupport::RunShell("NOCTILO_INPUT_MANIFEST=" + (root_ / "inputs.lock").string() +
                                                " NOCTILO_INPUT_CACHE=" + (root_ / "cache").string() + " " + kFetch,
                                            status);
    }

    std::filesystem::path root_;
    std::string integrity_;
};

} // namespace

TEST_F(FetchInputs, UnpacksOnceAndThenDoesNothing) {
    int status = 0;
    const std::string first = Fetch("sha512:" + integrity_, status);
    ASSERT_EQ(status, 0) << first;
    EXPECT_TRUE(std::filesystem::exists(root_ / "cache/tiny-1.0.0/package/LICENSE"));
    EXPECT_NE(first.find("unpacked tiny 1.0.0"), std::string::npos) << first;
    const std::string second = Fetch("sha512:" + integrity_, status);
    EXPECT_EQ(status, 0);
    // RunShell captures standard error too, so an empty string means that the second run gave no
    // message of any kind.
    EXPECT_EQ(second, "");
}

TEST_F(FetchInputs, AChangedChecksumFailsLoudlyAndRemovesTheDownload) {
    int status = 0;
    std::string wrong = integrity_;
    // Swapping one character keeps the length and the base64 alphabet, so the run has to fail on
    // the comparison and not on the format.
    wrong[0] = wrong[0] == 'A' ? 'B' : 'A';
    const std::string out = Fetch("sha512:" + wrong, status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("checksum mismatch for tiny-1.0.0.tgz"), std::string::npos) << out;
    // The download must go as well, otherwise the next run would find the same bad archive. The
    // missing target directory shows that nothing was unpacked before the check.
    EXPECT_FALSE(std::filesystem::exists(root_ / "cache/downloads/tiny-1.0.0.tgz"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "cache/tiny-1.0.0"));
}
