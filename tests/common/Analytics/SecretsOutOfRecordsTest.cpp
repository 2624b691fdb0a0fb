// What the app writes about itself (the log file, the crash-report queue,
// analytics) keeps no secret of a link and no e-mail address, and is readable
// by the user alone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "SdkFixture.h"
#include "common/Network/LogRedaction.h"
#include "common/Utils/CrashReportLog.h"
#include "common/Utils/FileLogger.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"

namespace {

using Engine::Sdk::AnalyticsSdk;
using Engine::Sdk::CrashReportSdk;
using Morvane::CrashReportLog;
using Morvane::FileLogger;
using TestSupport::TempDir;

// Returns the permission bits alone, without the file type. A file that cannot be examined gives
// 0, so a missing file fails a comparison with 0600 instead of passing unnoticed.
unsigned Mode(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// The logger and the crash-log sink are static state which the fixture member does not reset, so
// this class clears them itself.
class SecretsOutOfRecords : public ::testing::Test {
protected:
    SecretsOutOfRecords() { FileLogger::ResetForTests(); }
    ~SecretsOutOfRecords() override {
        // The sink would otherwise stay installed after the test and pass later log lines on to
        // the crash queue.
        CrashReportLog::SetSink({});
        FileLogger::ResetForTests();
    }
    TestSupport::SdkFixture f;
};

TEST_F(SecretsOutOfRecords, LinksAndAddressesAreMaskedInEveryFileAndTheFilesAreTheUsersOwn) {
    const std::string data = Engine::Application::persistentDataPath();
    FileLogger& logger = *Engine::SceneObject::Create("Logger")->AddComponent<FileLogger>();
    logger.SetFolder(data);
    logger.StartLog();
    // Joins the log lines to the crash queue, so that they are among the things checked in its
    // file.
    CrashReportLog::SetSink([](const std::string& line) { CrashReportSdk::Log(line); });
    AnalyticsSdk::SetAnalyticsCollectionEnabled(true);

    // Each link hides its secret in another place: a query value with a harmless one after it, a
    // path segment, a percent-encoded address and a plain address.
    const std::string links[] = {
        "https://api.example.org/v1/sky?session_key=S3CRET-1&lang=en",
        "noctilo2://login/AuthTicket=S3CRET-2",
        "https://example.org/share?to=jane.doe%40example.com",
        "mailto:jane.doe@example.com",
    };
    // Every link takes all four ways out: a log line, a custom key, an exception message and an
    // event parameter. A way that skips the masking leaves S3CRET or jane.doe in one of the files.
    for (const auto& link : links) {
        Engine::Debug::Log("OpenURLManager.OpenURL: url " + link);
        CrashReportSdk::SetCustomKey("LastLink", link);
        CrashReportSdk::LogException("std.runtime_error", "cannot open " + link);
        AnalyticsSdk::LogEvent("MenuItem", {{"URL", link}});
        EXPECT_EQ(Morvane::Network::LogRedaction::Link(link).find("S3CRET"), std::string::npos) << link;
    }
    // The log is read back from disk below, so lines the logger still holds must be written first.
    logger.Flush();

    const std::string files[] = {data + "/current_log.txt", CrashReportSdk::filePath(), AnalyticsSdk::filePath()};
    for (const auto& file : files) {
        const std::string text = TempDir::Read(file);
        // The three positive checks matter because an empty file would pass the two absence
        // checks. This one also shows where the mask ends: session_key=S3CRET-1&lang=en must
        // become session_key=***&lang=en, with the harmless parameter kept.
        EXPECT_NE(text.find("session_key=***&lang=en"), std::string::npos) << file;
        EXPECT_NE(text.find("AuthTicket=***"), std::string::npos) << file;
        EXPECT_NE(text.find("mailto:***@***"), std::string::npos) << file;
        EXPECT_EQ(text.find("S3CRET"), std::string::npos) << file << ":\n" << text;
        // This part of the address is the same in the plain and the percent-encoded link, so one
        // search covers both.
        EXPECT_EQ(text.find("jane.doe"), std::string::npos) << file << ":\n" << text;
        EXPECT_EQ(Mode(file), 0600u) << file;
    }
}

// Files that an older build left open to others are closed on the next write.
TEST_F(SecretsOutOfRecords, FilesLeftOpenToOthersAreClosedToThem) {
    const std::string data = Engine::Application::persistentDataPath();
    for (const char* name : {"/current_log.txt", "/crash.jsonl", "/analytics.jsonl"}) {
        TempDir::Write(data + name, "");
        // The mode is set explicitly, since the one given at creation depends on the umask of the
        // process.
        chmod((data + name).c_str(), 0644);
    }
    FileLogger& logger = *Engine::SceneObject::Create("Logger")->AddComponent<FileLogger>();
    logger.SetFolder(data);
    logger.StartLog();
    AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
    CrashReportSdk::Log("a line");
    AnalyticsSdk::LogEvent("Event");
    // The test never creates prev_log.txt, so the logger has to; were it absent, Mode would give 0
    // and the check would fail.
    for (const char* name : {"/current_log.txt", "/prev_log.txt", "/crash.jsonl", "/analytics.jsonl"})
        EXPECT_EQ(Mode(data + name), 0600u) << name;
}

} // namespace
