/*
 * Runs a logger component inside a headless player and reads back the files it writes. Messages
 * sent through Engine::Debug reach the logger between StartLog and StopLog, get a running number,
 * go to current_log.txt and are also passed to the static crash report sink. Each real start first
 * moves the existing current file to prev_log.txt. The tests pin the line format, rotation,
 * numbering, the size cap, threading and re-entry from the sink. Files must be flushed or the
 * logger stopped or destroyed before their text is compared.
 */
#include "common/Utils/FileLogger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "common/Utils/CrashReportLog.h"
#include "platform/Core/Debug.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"

using Morvane::CrashReportLog;
using Morvane::FileLogger;
using TestSupport::TempDir;

namespace {

// The sink is static, so one left in place would carry over into later tests and refer to locals
// that no longer exist.
struct SinkReset {
    ~SinkReset() { CrashReportLog::SetSink({}); }
};

// "<digits><rest>": the number, and what follows it; none without digits.
std::optional<std::pair<unsigned long, std::string>> SplitNumber(const std::string& line) {
    // The cast to unsigned char below is needed because isdigit is undefined for negative char
    // values. For example "12: Log" splits into 12 and ": Log".
    std::size_t n = 0;
    while (n < line.size() && std::isdigit(static_cast<unsigned char>(line[n]))) ++n;
    if (n == 0) return std::nullopt;
    return std::pair{std::stoul(line.substr(0, n)), line.substr(n)};
}

// getline yields no extra empty entry after a final newline, so the size equals the number of
// lines in the file.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A player whose scene holds the loggers of a test.
class FileLoggerTest : public ::testing::Test {
protected:
    // The logger class keeps static state that outlives its instances, so it is reset before and
    // after each test.
    FileLoggerTest() { FileLogger::ResetForTests(); }
    ~FileLoggerTest() override {
        // The player quits first, so whatever the loggers change in the static state while
        // shutting down is wiped by the reset that follows.
        player_.Quit();
        FileLogger::ResetForTests();
    }
    FileLogger& NewLogger() { return *Engine::SceneObject::Create("Logger")->AddComponent<FileLogger>(); }

private:
    Engine::HeadlessPlayer player_;
};

TEST_F(FileLoggerTest, FirstStartCreatesEmptyCurrentFileAndNoPrevious) {
    TempDir dir;
    FileLogger& logger = NewLogger();
    logger.SetFolder(dir.Path());
    logger.StartLog();
    // Starting creates the file before any message arrives, and with no earlier current file there
    // is nothing to move to prev_log.txt.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "current_log.txt"));
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / "current_log.txt"), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prev_log.txt"));
}

TEST_F(FileLoggerTest, WritesExactLineFormatAndRotatesAtStart) {
    TempDir dir;
    {
        FileLogger& first = NewLogger();
        first.SetFolder(dir.Path());
        first.StartLog();
        Engine::Debug::LogWarning("first run");
        Engine::Debug::LogException("boom", "at A\nat B");
        Engine::Debug::Log("plain");
        first.StopLog();
        // Sent after StopLog, so it must be missing from the text compared below.
        Engine::Debug::Log("after stop");
    }
    std::string firstRun = TempDir::Read(dir.Path() / "current_log.txt");
    // An entry is number, type, message and stack, closed by a newline. The stack text goes in
    // unchanged, so the entry with a two-line trace takes up two lines of the file.
    EXPECT_EQ(firstRun, "0: Warning: first run stack: \n"
                        "1: Exception: boom stack: at A\nat B\n"
                        "2: Log: plain stack: \n");
    FileLogger& second = NewLogger();
    second.SetFolder(dir.Path());
    second.StartLog();
    Engine::Debug::LogError("second run");
    // The second logger is still running, so its text has to be pushed out before the file is
    // read.
    second.Flush();
    EXPECT_EQ(TempDir::Read(dir.Path() / "prev_log.txt"), firstRun);
    // The number belongs to the logger instance: a new logger starts at 0 although the first one
    // had reached 2.
    EXPECT_EQ(TempDir::Read(dir.Path() / "current_log.txt"), "0: Error: second run stack: \n");
}

TEST_F(FileLoggerTest, NumbersRunOnAcrossStopAndStart) {
    TempDir dir;
    FileLogger& logger = NewLogger();
    logger.SetFolder(dir.Path());
    logger.Flush(); // not logging: nothing happens
    logger.StopLog();
    logger.StartLog();
    Engine::Debug::Log("a");
    logger.StopLog();
    logger.StartLog();
    Engine::Debug::Log("b");
    logger.StopLog();
    EXPECT_EQ(TempDir::Read(dir.Path() / "prev_log.txt"), "0: Log: a stack: \n");
    EXPECT_EQ(TempDir::Read(dir.Path() / "current_log.txt"), "1: Log: b stack: \n");
}

TEST_F(FileLoggerTest, LinesFromTwoThreadsAreWholeAndConsecutive) {
    TempDir dir;
    SinkReset reset;
    // Atomic because the sink can be called from both worker threads.
    std::atomic<int> forwarded{0};
    CrashReportLog::SetSink([&](const std::string&) { ++forwarded; });
    FileLogger& logger = NewLogger();
    logger.SetFolder(dir.Path());
    logger.StartLog();
    // Keeps 600 test lines out of stderr; it is a global switch, so it is turned back on once the
    // threads have joined.
    Engine::Debug::SetEchoToStderr(false);
    constexpr int kPerThread = 300;
    auto work = [](char tag) {
        for (int i = 0; i < kPerThread; ++i) Engine::Debug::Log(std::string(40, tag) + std::to_string(i));
    };
    std::thread a(work, 'a'), b(work, 'b');
    a.join();
    b.join();
    Engine::Debug::SetEchoToStderr(true);
    logger.StopLog();
    auto lines = Lines(TempDir::Read(dir.Path() / "current_log.txt"));
    ASSERT_EQ(lines.size(), 2u * kPerThread);
    // The two threads may interleave in any way, but each one's own messages must stay in order,
    // so each tag has its own next index.
    int nextA = 0, nextB = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto numbered = SplitNumber(lines[i]);
        ASSERT_TRUE(numbered) << lines[i];
        // The number equals the position in the file, which holds only if numbering and writing
        // happen as one step across threads.
        EXPECT_EQ(numbered->first, i);
        const std::string& rest = numbered->second; // ": Log: " + 40 tags + index + " stack: "
        ASSERT_GT(rest.size(), 7u + 40u);
        // The prefix ": Log: " is 7 characters long, so index 7 is the first tag letter.
        char tag = rest[7];
        ASSERT_TRUE(tag == 'a' || tag == 'b') << lines[i];
        int& next = tag == 'a' ? nextA : nextB;
        EXPECT_EQ(rest, ": Log: " + std::string(40, tag) + std::to_string(next++) + " stack: ");
    }
    EXPECT_EQ(forwarded.load(), 2 * kPerThread);
}

TEST_F(FileLoggerTest, CrashSinkGetsEachLineOnceEvenWhenItLogs) {
    TempDir dir;
    SinkReset reset;
    FileLogger& logger = NewLogger();
    std::vector<std::string> crashLines;
    // The sink logs in two ways from inside its own call, and either would recurse without end if
    // the logger forwarded it again.
    CrashReportLog::SetSink([&](const std::string& line) {
        crashLines.push_back(line);
        // What a crash reporter does while no dispatcher exists: it logs an error.
        Engine::Debug::LogError("Instance of Dispatcher hasn't been created.");
        // And a direct call back into the logger must not recurse either.
        logger.HandleLog("nested", "", Engine::LogType::Error);
    });
    logger.SetFolder(dir.Path());
    logger.StartLog();
    Engine::Debug::Log("one");
    Engine::Debug::Log("two");
    logger.StopLog();
    ASSERT_EQ(crashLines.size(), 2u);
    EXPECT_EQ(crashLines[0], "0: Log: one stack: ");
    EXPECT_EQ(crashLines[1], "2: Log: two stack: ");
    EXPECT_EQ(TempDir::Read(dir.Path() / "current_log.txt"),
              "0: Log: one stack: \n1: Error: nested stack: \n2: Log: two stack: \n3: Error: nested stack: \n");
}

TEST_F(FileLoggerTest, ASecondStartWhileLoggingChangesNothing) {
    TempDir dir;
    FileLogger& logger = NewLogger();
    logger.SetFolder(dir.Path());
    logger.StartLog();
    Engine::Debug::Log("a");
    logger.StartLog(); // neither a second copy of each line nor a rotation
    Engine::Debug::Log("b");
    logger.StopLog();
    EXPECT_EQ(TempDir::Read(dir.Path() / "current_log.txt"), "0: Log: a stack: \n1: Log: b stack: \n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prev_log.txt"));
}

TEST_F(FileLoggerTest, CurrentFileStaysUnderItsCapDroppingOldestLines) {
    TempDir dir;
    FileLogger& logger = NewLogger();
    logger.SetFolder(dir.Path());
    logger.SetMaxFileBytes(1000);
    logger.StartLog();
    Engine::Debug::SetEchoToStderr(false);
    for (int i = 0; i < 500; ++i) {
        Engine::Debug::Log("line " + std::to_string(i));
        // Flushing after each entry checks the cap at every step, not just once at the end.
        logger.Flush();
        ASSERT_LE(std::filesystem::file_size(dir.Path() / "current_log.txt"), 1000u) << i;
    }
    Engine::Debug::Log(std::string(5000, 'x')); // one huge entry is cut, not allowed to burst the cap
    Engine::Debug::Log("last");
    Engine::Debug::SetEchoToStderr(true);
    logger.StopLog();
    auto lines = Lines(TempDir::Read(dir.Path() / "current_log.txt"));
    ASSERT_GE(lines.size(), 2u);
    // The loop used numbers 0 to 499, so the huge entry is 500 and this one 501. Numbers keep
    // counting even though older lines were dropped.
    EXPECT_EQ(lines.back(), "501: Log: last stack: ");
    // rfind with position 0 tests for a prefix: the cut entry keeps its number, its type and the
    // start of its message.
    EXPECT_EQ(lines[lines.size() - 2].rfind("500: Log: xxx", 0), 0u);
    EXPECT_LE(std::filesystem::file_size(dir.Path() / "current_log.txt"), 1000u);
}

TEST_F(FileLoggerTest, OversizedPreviousFileIsTrimmedToNewestLinesAtRotation) {
    TempDir dir;
    std::string old;
    for (int i = 0; i < 100; ++i) old += std::to_string(i) + ": Log: old line stack: \n";
    // Plays the part of a log left by an earlier run, about 2.5 kB long and so well over the cap
    // set below.
    TempDir::Write(dir.Path() / "current_log.txt", old);
    FileLogger& logger = NewLogger();
    logger.SetFolder(dir.Path());
    logger.SetMaxFileBytes(500);
    logger.StartLog();
    std::string prev = TempDir::Read(dir.Path() / "prev_log.txt");
    EXPECT_LE(prev.size(), 500u);
    // What is kept must be an exact tail of the old text, so nothing is rewritten or reordered.
    EXPECT_EQ(prev, old.substr(old.size() - prev.size()));
    // The newest line is 26 bytes with its newline, so finding it 26 bytes before the end proves
    // it comes last. At most 19 such lines fit into 500 bytes.
    EXPECT_EQ(prev.rfind("99: Log: old line stack: \n"), prev.size() - 26);
    auto first = SplitNumber(Lines(prev).front());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->second, ": Log: old line stack: "); // a whole line, not the tail of one
}

TEST_F(FileLoggerTest, UnwritableFolderDoesNotStopLoggingOrRecurse) {
    TempDir dir;
    SinkReset reset;
    TempDir::Write(dir.Path() / "not_a_folder", "x");
    std::vector<std::string> crashLines;
    CrashReportLog::SetSink([&](const std::string& line) { crashLines.push_back(line); });
    FileLogger& logger = NewLogger();
    // The path names a regular file, so no log file can be created beneath it.
    logger.SetFolder(dir.Path() / "not_a_folder");
    logger.StartLog();
    EXPECT_TRUE(logger.IsRunning());
    Engine::Debug::Log("still counted");
    Engine::Debug::Log("and again");
    logger.StopLog();
    // Lines are still numbered and still reach the crash sink although no file could be opened.
    ASSERT_EQ(crashLines.size(), 2u);
    EXPECT_EQ(crashLines[1], "1: Log: and again stack: ");
}

} // namespace

#include "common/Utils/NativeLog.h"

namespace {

TEST_F(FileLoggerTest, TaggedLineIsTheSameLineAndTagsRegisterOnce) {
    TempDir dir;
    FileLogger& logger = NewLogger();
    logger.SetFolder(dir.Path());
    logger.StartLog();
    // The tag does not appear in the file: this call and the untagged one below differ only in
    // their line number.
    Morvane::NativeLog::Log("graphql", "request sent");
    Morvane::NativeLog::Log("request sent");
    Morvane::NativeLog::LogError("failed");
    // The tag table lives for the process: a tag of this test's own.
    const std::string tag = "graphql" + std::to_string(std::random_device()());
    Morvane::NativeLog::RegisterTagColor(tag, {1, 0, 1, 1});
    Morvane::NativeLog::RegisterTagColor(tag, {0, 1, 0, 1});
    logger.StopLog();
    EXPECT_EQ(TempDir::Read(dir.Path() / "current_log.txt"),
              "0: Log: request sent stack: \n1: Log: request sent stack: \n2: Error: failed stack: \n"
              "3: Error: NativeLog.RegisterTagColor: tag " +
                  tag + " is already registered stack: \n");
    auto colors = Morvane::NativeLog::RegisteredTagColors();
    ASSERT_EQ(colors.count(tag), 1u);
    EXPECT_EQ(colors[tag].g, 0.0f);
}

} // namespace

#include "SettingsHome.h"
#include "platform/Core/Application.h"

namespace {

TEST_F(FileLoggerTest, LogsIntoThePersistentDataFolderUntilDestroyed) {
    TestSupport::SettingsHome home;
    FileLogger* logger = FileLogger::Instance();
    ASSERT_NE(logger, nullptr);
    // SetFolder is not called here, so the logger falls back on the persistent data folder.
    logger->StartLog();
    Engine::Debug::Log("kept");
    // Destroying the scene object ends logging like StopLog: the file is complete without a flush,
    // and the next message is not written.
    Engine::Object::DestroyImmediate(logger->sceneObject());
    Engine::Debug::Log("after the end");
    EXPECT_TRUE(FileLogger::IsDestroyed());
    auto path = std::filesystem::path(Engine::Application::persistentDataPath()) / "current_log.txt";
    EXPECT_EQ(TempDir::Read(path), "0: Log: kept stack: \n");
}

} // namespace
