/*
 * Downloads a file from a local test server through RemoteFileLoader and breaks the transfer in
 * many ways, then checks that the local file is either the old one or one whole version. Faults
 * come from the query string or the server's options; the server's log shows which requests were
 * sent, and the delegates registered in Make collect the reports. Between runs the state is on
 * disk: a partial file and a validator beside the target path. Most tests follow the same path:
 * start the server, make the file, start processing, then run frames until a report arrives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "../NetFixture.h"
#include "../TempDir.h"
#include "common/Store/RemoteFileLoader.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Store::RemoteFile;
using Morvane::Store::RemoteFileLoader;
using TestSupport::TempDir;
using LoadStatus = RemoteFile::LoadStatus;

// Bytes that differ from any other seed's almost everywhere, so two versions
// spliced together equal neither.
std::string Version(unsigned seed, std::size_t size) {
    // The arithmetic wraps at 32 bits on purpose. Each byte is taken from the top of x, because
    // the low bits of such a generator repeat after short periods.
    std::string out(size, '\0');
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& c : out) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return out;
}

class RemoteFileTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        RemoteFileLoader::ResetForTests();
        root_ = home_.Path() / "served";
        fs::create_directories(root_);
        // 2500000 bytes, so the last byte offset is 2499999, the end that Range() writes into its
        // expected header.
        content_ = Version(1, 2500000);
        Serve(content_);
        StartServer();
        local_ = (home_.Path() / "pack.bin").string();
        // Both side paths depend on the local path alone, so a file with an empty address is
        // enough to ask for them.
        part_ = RemoteFile("", local_).PartialPath();
        validator_ = RemoteFile("", local_).ValidatorPath();
        loader_ = RemoteFileLoader::Instance();
    }
    void TearDown() override { RemoteFileLoader::ResetForTests(); }

    void Serve(const std::string& bytes) { TempDir::Write(root_ / "pack.bin", bytes); }
    // Started again on the same port, so a download keeps its address.
    void StartServer(std::vector<std::string> options = {}) {
        // The old process has to be gone before the new one can take over its port. The first
        // start passes no port and remembers the one it got. The request log starts anew with each
        // process.
        if (server_) server_->Kill();
        if (port_ != 0) options.insert(options.end(), {"--port", std::to_string(port_)});
        server_ = TestSupport::ServerProcess::Files(root_.string(), options);
        port_ = server_->Port();
    }
    // Kills the server as soon as a request held by --stall-after has its bytes out.
    bool KillWhenStalled() {
        bool stalled = FramesUntil([&] {
            // The log is fetched from the same server while it holds the download back, once per
            // check. Entries without a stalled field count as not stalled.
            auto log = Log();
            return std::any_of(log.begin(), log.end(), [](auto& r) { return r.value("stalled", false); });
        });
        // Runs even if no stall was seen, so the caller has to check the result.
        server_->Kill();
        return stalled;
    }
    // A new start of the app: nothing of the last run but the files on disk.
    void Relaunch() {
        // The component is destroyed first and the static state reset after it, so that Instance()
        // can build a new loader. Clearing the results makes index 0 the first report of the new
        // run.
        Engine::Object::DestroyImmediate(loader_->sceneObject());
        RemoteFileLoader::ResetForTests();
        loader_ = RemoteFileLoader::Instance();
        results_.clear();
    }
    void RemoveLocalFiles() {
        // Removing a file that is not there is no error, so this works from any earlier state.
        for (auto& p : {local_, part_, validator_}) fs::remove(p);
    }

    std::shared_ptr<RemoteFile> Make(const std::string& query = "", const std::string& path = "/f/pack.bin") {
        // The loader finds a download by its local path, which is why later calls pass local_ and
        // not the address. Delegates are registered for requester a; a requester b has none of its
        // own.
        auto file = loader_->CreateRemoteFile(server_->Url(path + query), local_);
        loader_->RegisterDelegates(
            "a", local_, [this](std::int64_t n, const std::string&) { progress_ = n; },
            [this](LoadStatus s, const std::string& at) {
                EXPECT_EQ(at, local_);
                results_.push_back(s);
            });
        return file;
    }
    // One run of the download to its report.
    std::optional<LoadStatus> Run(const std::string& query = "") {
        // Relaunching first means a run can continue from nothing but the files on disk. No report
        // at all gives nullopt, which equals neither status.
        Relaunch();
        Make(query);
        loader_->StartFileProcessing(local_, "a");
        if (!WaitResults(1)) return std::nullopt;
        return results_[0];
    }
    bool WaitResults(std::size_t n) {
        return FramesUntil([&] { return results_.size() >= n; });
    }
    nlohmann::json Log() { return nlohmann::json::parse(TestSupport::HttpFetch(server_->Url("/__log"))); }
    std::vector<nlohmann::json> Gets() {
        std::vector<nlohmann::json> out;
        for (auto& r : Log())
            if (r["method"] == "GET") out.push_back(r);
        return out;
    }
    // Holds for files of 2500000 bytes only, since the end is written out. Range(300000) asks for
    // the remaining 2200000 bytes.
    std::string Range(std::size_t from) const { return "bytes=" + std::to_string(from) + "-2499999"; }

    fs::path root_;
    std::string content_, local_, part_, validator_;
    std::unique_ptr<TestSupport::ServerProcess> server_;
    int port_ = 0;
    RemoteFileLoader* loader_ = nullptr;
    std::vector<LoadStatus> results_;
    std::int64_t progress_ = 0;
};

TEST_F(RemoteFileTest, DownloadsWithHeadThenRangeAndValidator) {
    auto file = Make();
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(results_[0], LoadStatus::Complete);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing millions of binary bytes.
    EXPECT_TRUE(TempDir::Read(local_) == content_);
    EXPECT_FALSE(fs::exists(part_));
    EXPECT_FALSE(fs::exists(validator_));
    EXPECT_EQ(file->CurrentFileSize(), static_cast<std::int64_t>(content_.size()));
    EXPECT_EQ(progress_, static_cast<std::int64_t>(content_.size()));
    auto gets = Gets();
    ASSERT_EQ(gets.size(), 1u);
    // A fresh download asks for a range as well, from byte 0, so its normal answer is
    // PartialContent and not OK.
    EXPECT_EQ(gets[0]["headers"]["Range"], Range(0));
    EXPECT_TRUE(gets[0]["headers"].contains("If-Range"));
    auto events = analytics_->Named("RemoteFile");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Get("Type"), "Header");
    EXPECT_EQ(events[0].Get("Status"), "OK");
    EXPECT_EQ(events[1].Get("Status"), "PartialContent");
    EXPECT_EQ(events[1].Get("Tag"), "pack.bin");
    EXPECT_EQ(events[1].Get("Info"), "127.0.0.1");
}

TEST_F(RemoteFileTest, LocalFileAsLargeAsTheRemoteCompletesWithoutAGet) {
    TempDir::Write(local_, content_);
    Make();
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(results_[0], LoadStatus::Complete);
    // The HEAD gives the size to compare with, so an equal file needs no transfer.
    EXPECT_TRUE(Gets().empty());
}

TEST_F(RemoteFileTest, OtherLocalFilesAreReplacedOnlyByAWholeCopy) {
    // Larger, or smaller without a validator: neither can be continued.
    for (std::string old : {content_ + "extra", content_.substr(0, 1000)}) {
        TempDir::Write(local_, old);
        // The two old files hold 2500005 and 1000 bytes. Each first run starts at 0 and is cut
        // after 300000, which land in the partial file and not in the old one.
        EXPECT_EQ(Run("?drop=300000"), LoadStatus::Interrupted);
        EXPECT_TRUE(TempDir::Read(local_) == old); // still there while the new copy is partial
        EXPECT_EQ(Run(), LoadStatus::Complete);
        EXPECT_TRUE(TempDir::Read(local_) == content_);
        EXPECT_EQ(Gets().at(0)["headers"]["Range"], Range(0));
        EXPECT_EQ(Gets().at(1)["headers"]["Range"], Range(300000));
        // Clears the request log, so the next pass reads its own requests at index 0 and 1.
        TestSupport::HttpFetch(server_->Url("/__reset"), "", true);
    }
}

TEST_F(RemoteFileTest, ResumesAfterADroppedConnectionWithTheValidatorItKept) {
    EXPECT_EQ(Run("?drop=300000"), LoadStatus::Interrupted);
    EXPECT_TRUE(TempDir::Read(part_) == content_.substr(0, 300000));
    auto kept = TempDir::Read(validator_);
    EXPECT_EQ(Gets().at(0)["headers"]["If-Range"], kept); // the ETag the HEAD gave
    // The target path stays empty until the copy is whole, so its existence can be taken as
    // completion.
    EXPECT_FALSE(fs::exists(local_));
    EXPECT_EQ(Run(), LoadStatus::Complete);
    EXPECT_TRUE(TempDir::Read(local_) == content_);
    EXPECT_EQ(Gets().back()["headers"]["Range"], Range(300000));
    EXPECT_EQ(Gets().back()["headers"]["If-Range"], kept);
}

TEST_F(RemoteFileTest, AResumeAfterARestartNeverSplicesTwoVersions) {
    // The server sends 700000 bytes and then holds the connection, which fixes how much is on disk
    // when it is killed.
    StartServer({"--stall-after", "700000"});
    Relaunch();
    Make();
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(KillWhenStalled());
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(results_[0], LoadStatus::Interrupted);
    EXPECT_TRUE(TempDir::Read(part_) == content_.substr(0, 700000));
    auto kept = TempDir::Read(validator_);
    // Same length, other bytes: only the validator tells the two apart.
    auto changed = Version(2, content_.size());
    // The new run finds 700000 bytes and an unchanged total of 2500000, which looks like a plain
    // resume. Its GET carries the old validator, which no longer matches, so the server sends the
    // whole new file and those bytes replace the partial ones.
    Serve(changed);
    StartServer();
    EXPECT_EQ(Run(), LoadStatus::Complete);
    EXPECT_TRUE(TempDir::Read(local_) == changed);
    EXPECT_FALSE(fs::exists(part_));
    EXPECT_FALSE(fs::exists(validator_));
    auto gets = Gets();
    ASSERT_EQ(gets.size(), 1u); // the whole new file came in answer to the resume
    EXPECT_EQ(gets[0]["headers"]["Range"], Range(700000));
    EXPECT_EQ(gets[0]["headers"]["If-Range"], kept);
}

TEST_F(RemoteFileTest, ACutBeforeTheFirstByteCompletesOnceTheFileChanged) {
    // The request is answered but no byte of the body arrives, so nothing of the old version is
    // there to continue.
    StartServer({"--stall-after", "0"});
    Relaunch();
    auto file = Make();
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(KillWhenStalled());
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(results_[0], LoadStatus::Interrupted);
    // Shorter than the first version, so a size remembered from the earlier attempt would be wrong
    // as well.
    auto changed = Version(3, 1800000);
    Serve(changed);
    StartServer();
    // The same download again: its If-Range still names the old file.
    loader_->StartFileProcessing(local_, "a");
    // There was no relaunch, so the first report is still in the list and the new one is the
    // second.
    ASSERT_TRUE(WaitResults(2));
    EXPECT_EQ(results_[1], LoadStatus::Complete);
    EXPECT_TRUE(TempDir::Read(local_) == changed);
    EXPECT_EQ(file->CurrentFileSize(), static_cast<std::int64_t>(changed.size()));
}

TEST_F(RemoteFileTest, AnAnswerThatIgnoresTheRangeIsTakenFromTheFirstByte) {
    for (bool partial : {false, true}) {
        RemoveLocalFiles();
        TestSupport::HttpFetch(server_->Url("/__reset"), "", true);
        if (partial) {
            EXPECT_EQ(Run("?drop=300000"), LoadStatus::Interrupted);
        }
        // The server sends all 2500000 bytes although a later start was asked for. Appending them
        // to the 300000 already kept would give 2800000, so the partial file has to be started
        // over.
        EXPECT_EQ(Run("?ignorerange=1"), LoadStatus::Complete) << partial;
        EXPECT_TRUE(TempDir::Read(local_) == content_) << partial;
        EXPECT_EQ(Gets().back()["headers"]["Range"], Range(partial ? 300000 : 0));
    }
}

TEST_F(RemoteFileTest, AnAnswerLongerThanItsRangeIsRefusedNotAppended) {
    // The surplus announced in Content-Length, or found only as the bytes arrive.
    for (std::string query : {"?extra=5000", "?extra=5000&close=1"}) {
        RemoveLocalFiles();
        EXPECT_EQ(Run("?drop=300000"), LoadStatus::Interrupted);
        // 2200000 bytes are missing and 2205000 come. The partial file ends at 300000 again, so
        // not even the bytes inside the range are kept, and the next run can resume from there.
        EXPECT_EQ(Run(query), LoadStatus::Interrupted) << query;
        EXPECT_TRUE(TempDir::Read(part_) == content_.substr(0, 300000)) << query;
        EXPECT_FALSE(fs::exists(local_)) << query;
        EXPECT_EQ(Run(), LoadStatus::Complete) << query;
        EXPECT_TRUE(TempDir::Read(local_) == content_) << query;
    }
}

TEST_F(RemoteFileTest, KilledAndResumedTwentyTimesWhileTheFileChangesEndsAsOneVersion) {
    std::vector<std::string> versions{content_};
    for (unsigned run = 0; run < 20; ++run) {
        // Gives 20000, 27919, 35838 and so on, always below 50000. The smallest version has 900000
        // bytes, so no run gets to the end.
        StartServer({"--stall-after", std::to_string(20000 + (run * 7919) % 30000)});
        Relaunch();
        Make();
        loader_->StartFileProcessing(local_, "a");
        ASSERT_TRUE(KillWhenStalled()) << run;
        ASSERT_TRUE(WaitResults(1)) << run;
        ASSERT_EQ(results_[0], LoadStatus::Interrupted) << run;
        // What is kept is the beginning of one version, never a mix.
        auto part = TempDir::Read(part_);
        EXPECT_TRUE(std::any_of(versions.begin(), versions.end(), [&](auto& v) {
            return v.size() >= part.size() && v.compare(0, part.size(), part) == 0;
        })) << run;
        // The file changes after runs 0 and 1, stays after run 2, and so on. Run 3 therefore
        // resumes an unchanged file, while run 1 meets a new one. Run 19 changes it once more, so
        // the final download also starts from an outdated part.
        if (run % 3 != 2) {
            versions.push_back(Version(10 + run, 900000 + run * 10007));
            Serve(versions.back());
        }
    }
    StartServer();
    EXPECT_EQ(Run(), LoadStatus::Complete);
    EXPECT_TRUE(TempDir::Read(local_) == versions.back());
}

TEST_F(RemoteFileTest, TwoRequestersShareOneDownload) {
    // The stall keeps the download open long enough to start and stop it from two sides.
    auto file = Make("?stall=8");
    loader_->StartFileProcessing(local_, "a");
    loader_->StartFileProcessing(local_, "b");
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(FramesUntil([&] { return progress_ > 0; }));
    EXPECT_TRUE(loader_->IsLoadingAnyFile("a"));
    EXPECT_EQ(Gets().size(), 1u); // starting again while it runs sends nothing
    // Requester a started twice but leaves with one stop, so starts are not counted. The download
    // goes on for b, and nothing is reported yet.
    loader_->StopFileProcessing(local_, "a");
    Frames(3);
    EXPECT_TRUE(results_.empty());
    EXPECT_FALSE(loader_->IsLoadingAnyFile("a"));
    // With the last requester gone the transfer ends, and the report arrives inside this call,
    // without a frame. It comes through the delegate of a, as b registered none.
    loader_->StopFileProcessing(local_, "b");
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], LoadStatus::Interrupted);
    Frames(5);
    EXPECT_EQ(results_.size(), 1u);
}

TEST_F(RemoteFileTest, StallEndsWithStreamTimeoutAndRestartResumes) {
    Make("?stall=9");
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(results_[0], LoadStatus::Interrupted);
    auto events = analytics_->Named("RemoteFile");
    EXPECT_EQ(events.back().Get("Status"), "StreamTimeout");
    auto have = fs::file_size(part_);
    // The server stops halfway, so 1250000 bytes are kept and the second request has to begin at
    // that offset.
    EXPECT_EQ(have, content_.size() / 2);
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(FramesUntil([&] { return Gets().size() == 2; }));
    EXPECT_EQ(Gets().back()["headers"]["Range"], Range(have));
    // The address still carries the stall, so the second transfer is stopped and not awaited.
    loader_->StopFileProcessing(local_, "a");
}

TEST_F(RemoteFileTest, HeadFailuresGiveNoCompletionAndLeaveTheLocalFile) {
    TempDir::Write(root_ / "empty.bin", "");
    // A missing file, an answer without a length, and a length of zero: none gives a size to
    // download against.
    struct Case {
        std::string path, query;
    } cases[] = {{"/f/pack.bin", "?status=404"}, {"/f/pack.bin", "?nolength=1"}, {"/f/empty.bin", ""}};
    for (auto& c : cases) {
        // The local file has the full size, so a wrongly accepted HEAD could show up as a
        // completion.
        TempDir::Write(local_, content_);
        Relaunch();
        auto file = Make(c.query, c.path);
        loader_->StartFileProcessing(local_, "a");
        ASSERT_TRUE(FramesUntil([&] { return Log().size() >= 1; }));
        // Nothing is expected to happen, so there is nothing to wait for; the extra frames leave
        // room for a late report or GET.
        Frames(20);
        EXPECT_FALSE(file->StatusCodeOK()) << c.path << c.query;
        EXPECT_TRUE(results_.empty()) << c.path << c.query;
        EXPECT_TRUE(Gets().empty()) << c.path << c.query;
        EXPECT_TRUE(TempDir::Read(local_) == content_) << c.path << c.query;
        // Without this the wait for the first log entry would be met at once by the previous case.
        TestSupport::HttpFetch(server_->Url("/__reset"), "", true);
    }
}

} // namespace
