/*
 * Checks which movie addresses are accepted, what is recorded or logged about them, and how a
 * local file reaches the desktop player. Each test gets a scratch home with one real file in the
 * cache's NXKVideos folder and another file outside the home, so file addresses are judged against
 * files that exist. Static state in FullScreenMovie is reset before and after each test.
 */
#include "platform/Video/FullScreenMovie.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../TempFolder.h"
#include "platform/Core/Application.h"
#include "tests/common/LogCapture.h"
#include "tests/support/TestHome.h"

namespace fs = std::filesystem;
using Engine::FullScreenMovie;

namespace {

struct FullScreenMovieTest : testing::Test {
    void SetUp() override {
        home = fs::path(scratch.path()) / "home";
        // The home variable must be set before the cache path is asked for, so that the folders
        // and files made below belong to the scratch home.
        setenv("NOCTILO_HOME", home.c_str(), 1);
        cache = Engine::Application::temporaryCachePath();
        fs::create_directories(fs::path(cache) / "NXKVideos");
        lesson = (fs::path(cache) / "NXKVideos" / "en_lesson-01").string();
        std::ofstream(lesson) << "bytes";
        outside = (fs::path(scratch.path()) / "outside.mp4").string();
        std::ofstream(outside) << "bytes";
        FullScreenMovie::ResetForTests();
    }
    void TearDown() override {
        FullScreenMovie::ResetForTests();
        Engine::Application::ResetForTests();
        TestSupport::RestoreProcessHome();
    }
    TempFolder scratch;
    fs::path home;
    std::string cache, lesson, outside;
};

TEST_F(FullScreenMovieTest, OnlyCacheFilesHttpsAndLoopbackHttpAreHandedOn) {
    // The link's own path lies in the allowed folder while its target does not. Refusing it
    // requires looking at where the link leads, not just at the spelling of the path.
    fs::create_symlink(outside, fs::path(cache) / "NXKVideos" / "link");
    using H = FullScreenMovie::Handling;
    struct Case {
        std::string url;
        H handling;
    };
    // Two of the refused addresses begin with the loopback digits, yet their host is m.invalid: in
    // one the digits are merely the first labels of a longer name, in the other they are user
    // information before the @. Comparing the start of the address would wrongly accept both.
    const std::vector<Case> cases = {
        {"file://" + lesson, H::Player},
        {"file://" + cache + "/NXKVideos/../NXKVideos/en_lesson-01", H::Player},
        {"file://" + outside, H::Refused},
        {"file://" + cache + "/../outside.mp4", H::Refused},
        {"file://" + cache + "/NXKVideos/link", H::Refused},
        {"file://" + cache + "/NXKVideos/missing", H::Refused},
        {"file://" + cache + "/NXKVideos", H::Refused},
        {"file://" + cache, H::Refused},
        {"https://m.invalid/a/index.m3u8?timestamp=1&token=abc", H::Stream},
        {"https://m.invalid/a\n", H::Refused},
        {"http://m.invalid/a.mp4", H::Refused},
        {"http://127.0.0.1:8080/f/a.mp4?timestamp=1&token=abc", H::Stream},
        {"http://127.0.0.1/f/a.mp4", H::Stream},
        {"http://127.0.0.1.m.invalid/a.mp4", H::Refused},
        {"http://127.0.0.1@m.invalid/a.mp4", H::Refused},
        {"ftp://m.invalid/a.mp4", H::Refused},
        {lesson, H::Refused},
        {"", H::Refused},
    };
    for (const Case& c : cases) {
        std::string path;
        EXPECT_EQ(FullScreenMovie::Classify(c.url, &path), c.handling) << c.url;
        // A player file comes back as its canonical path, so the spelling with /../ gives the same
        // result as the plain one. A stream address comes back unchanged, query included.
        if (c.handling == H::Player) {
            EXPECT_EQ(path, fs::canonical(lesson).string());
        }
        if (c.handling == H::Stream) {
            EXPECT_EQ(path, c.url);
        }
    }
}

TEST_F(FullScreenMovieTest, RecordsWhileRecordingAndLogsNoTokenOfARefusal) {
    FullScreenMovie::SetRecording(true);
    TestSupport::LogCapture log;
    EXPECT_TRUE(FullScreenMovie::Play("file://" + lesson));
    EXPECT_TRUE(FullScreenMovie::Play("https://m.invalid/a.m3u8?token=abc"));
    // The refusal must leave exactly one message, which names just the scheme; the host and the
    // query with its token stay out of the log. The refused address is not recorded either.
    EXPECT_FALSE(FullScreenMovie::Play("http://m.invalid/a.m3u8?timestamp=1&token=secret"));
    EXPECT_EQ(FullScreenMovie::Recorded(),
              (std::vector<std::string>{"file://" + lesson, "https://m.invalid/a.m3u8?token=abc"}));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "FullScreenMovie.Play: refused an address starting \"http\"");
}

TEST_F(FullScreenMovieTest, AFileGoesToTheDesktopPlayerWithItsPathAsOneArgument) {
    // A fake xdg-open first on PATH writes what it was given.
    const fs::path bin = fs::path(scratch.path()) / "bin";
    fs::create_directories(bin);
    const fs::path out = fs::path(scratch.path()) / "args";
    {
        // The inner block closes the script, which writes it out in full before it is made
        // executable and run.
        std::ofstream script(bin / "xdg-open");
        // The script prints the argument count and then each argument, each followed by a bar, so
        // one path gives "1|path|". It writes to a temporary name and renames it, so the wait
        // below cannot see a half-written file.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '" << out.string()
               << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    // A shell would split this name at the space and the semicolon and expand the $(x). It arrives
    // whole only if it is passed as a single argument without being interpreted.
    const std::string spaced = (fs::path(cache) / "NXKVideos" / "en_a b;$(x)").string();
    std::ofstream(spaced) << "bytes";
    EXPECT_TRUE(FullScreenMovie::Play("file://" + spaced));
    // The player runs as a process of its own, so the test polls for its output for up to 200 x 10
    // ms, about two seconds.
    for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", oldPath.c_str(), 1);
    std::ifstream in(out);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "1|" + fs::canonical(spaced).string() + "|");
    EXPECT_TRUE(FullScreenMovie::Recorded().empty());
}

} // namespace
