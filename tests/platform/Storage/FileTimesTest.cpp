/*
 * Sets and reads a file's access time in UTC milliseconds, and checks that the write time is left
 * alone and what the calls give once the file is gone.
 */
#include "platform/Storage/FileTimes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Time/Clock.h"

namespace {

TEST(FileTimes, AccessTimesAreSetReadAndStampedWithTheEngineClock) {
    auto path = (std::filesystem::temp_directory_path() / "noctilo_filetimes_test").string();
    std::ofstream(path) << "x";
    std::int64_t written = Engine::FileTimes::LastWriteTimeUtcMs(path);
    // One time with odd milliseconds, which must not be cut to seconds, one a day after the epoch,
    // and one before 1970.
    for (std::int64_t ms : {1'800'000'000'123LL, 86'400'000LL, -1'000LL}) {
        ASSERT_TRUE(Engine::FileTimes::SetLastAccessTimeUtcMs(path, ms));
        EXPECT_EQ(Engine::FileTimes::LastAccessTimeUtcMs(path), ms);
    }
    EXPECT_EQ(Engine::FileTimes::LastWriteTimeUtcMs(path), written); // the write time stays
    // Touch must take its time from the engine's clock, so the clock is set to a value the
    // system's would not show.
    Engine::Clock::SetUtcNowMs(1'700'000'000'000LL);
    ASSERT_TRUE(Engine::FileTimes::Touch(path));
    EXPECT_EQ(Engine::FileTimes::LastAccessTimeUtcMs(path), 1'700'000'000'000LL);
    Engine::Clock::Reset();
    std::filesystem::remove(path);
    EXPECT_EQ(Engine::FileTimes::LastAccessTimeUtcMs(path), Engine::FileTimes::kMissingFileMs);
    EXPECT_EQ(Engine::FileTimes::LastWriteTimeUtcMs(path), Engine::FileTimes::kMissingFileMs);
    EXPECT_FALSE(Engine::FileTimes::SetLastAccessTimeUtcMs(path, 0));
}

} // namespace
