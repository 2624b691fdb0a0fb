#include <gtest/gtest.h>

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

class RemoteFileTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        RemoteFileLoader::ResetForTests();
        root_ = home_.Path() / "served";
        fs::create_directories(root_);
        content_.resize(2500000);
        for (std::size_t i = 0; i < content_.size(); ++i) content_[i] = static_cast<char>((i * 31 + 7) % 253);
        TempDir::Write(root_ / "pack.bin", content_);
        server_ = TestSupport::ServerProcess::Files(root_.string());
        local_ = (home_.Path() / "pack.bin").string();
        loader_ = RemoteFileLoader::Instance();
    }
    void TearDown() override { RemoteFileLoader::ResetForTests(); }

    std::shared_ptr<RemoteFile> Make(const std::string& query = "") {
        auto file = loader_->CreateRemoteFile(server_->Url("/f/pack.bin" + query), local_);
        loader_->RegisterDelegates(
            "a", local_, [this](std::int64_t n, const std::string&) { progress_ = n; },
            [this](LoadStatus s, const std::string& path) {
                EXPECT_EQ(path, local_);
                results_.push_back(s);
            });
        return file;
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

    fs::path root_;
    std::string content_, local_;
    std::unique_ptr<TestSupport::ServerProcess> server_;
    RemoteFileLoader* loader_ = nullptr;
    std::vector<LoadStatus> results_;
    std::int64_t progress_ = 0;
};

TEST_F(RemoteFileTest, DownloadsWithHeadThenRangeAndValidator) {
    auto file = Make();
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(results_[0], LoadStatus::Complete);
    EXPECT_EQ(TempDir::Read(local_), content_);
    EXPECT_EQ(file->CurrentFileSize(), static_cast<std::int64_t>(content_.size()));
    EXPECT_EQ(progress_, static_cast<std::int64_t>(content_.size()));
    auto gets = Gets();
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0]["headers"]["Range"], "bytes=0-" + std::to_string(content_.size() - 1));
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
    EXPECT_TRUE(Gets().empty());
}

TEST_F(RemoteFileTest, LargerLocalFileIsReplacedFromTheFirstByte) {
    TempDir::Write(local_, content_ + "extra");
    Make();
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(TempDir::Read(local_), content_);
    EXPECT_EQ(Gets().at(0)["headers"]["Range"], "bytes=0-" + std::to_string(content_.size() - 1));
}

TEST_F(RemoteFileTest, ResumesAfterADroppedConnection) {
    TempDir::Write(local_, content_.substr(0, 1000));
    auto file = Make("?drop=300000");
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(results_[0], LoadStatus::Interrupted);
    auto got = TempDir::Read(local_);
    ASSERT_EQ(got.size(), 301000u);
    EXPECT_EQ(got, content_.substr(0, got.size()));
    // The same address now answers whole ranges once the drop parameter is gone.
    auto file2 = loader_->CreateRemoteFile(server_->Url("/f/pack.bin"), local_ + "2");
    TempDir::Write(local_ + "2", got);
    std::vector<LoadStatus> second;
    file2->RegisterDelegates(nullptr, [&](LoadStatus s, const std::string&) { second.push_back(s); });
    loader_->StartFileProcessing(local_ + "2", "a");
    ASSERT_TRUE(FramesUntil([&] { return !second.empty(); }));
    EXPECT_EQ(second[0], LoadStatus::Complete);
    EXPECT_EQ(TempDir::Read(local_ + "2"), content_);
    EXPECT_EQ(Gets().back()["headers"]["Range"], "bytes=301000-" + std::to_string(content_.size() - 1));
}

TEST_F(RemoteFileTest, AFileChangedOnTheServerRestartsInsteadOfSplicing) {
    auto file = Make("?drop=100000");
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(WaitResults(1));
    ASSERT_EQ(TempDir::Read(local_).size(), 100000u);
    std::string changed = content_;
    for (auto& c : changed) c = static_cast<char>(c ^ 0x5a);
    TempDir::Write(root_ / "pack.bin", changed);
    results_.clear();
    // The ranged request carries the old validator; the server answers the new file whole.
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(results_[0], LoadStatus::Interrupted); // the drop parameter still cuts the fresh copy
    auto got = TempDir::Read(local_);
    EXPECT_EQ(got, changed.substr(0, got.size())); // no old bytes before new ones
    auto gets = Gets();
    EXPECT_EQ(gets.back()["headers"]["Range"], "bytes=0-" + std::to_string(content_.size() - 1));
}

TEST_F(RemoteFileTest, TwoRequestersShareOneDownload) {
    auto file = Make("?stall=8");
    loader_->StartFileProcessing(local_, "a");
    loader_->StartFileProcessing(local_, "b");
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(FramesUntil([&] { return progress_ > 0; }));
    EXPECT_TRUE(loader_->IsLoadingAnyFile("a"));
    EXPECT_EQ(Gets().size(), 1u); // starting again while it runs sends nothing
    loader_->StopFileProcessing(local_, "a");
    Frames(3);
    EXPECT_TRUE(results_.empty());
    EXPECT_FALSE(loader_->IsLoadingAnyFile("a"));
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
    auto have = fs::file_size(local_);
    EXPECT_EQ(have, content_.size() / 2);
    loader_->StartFileProcessing(local_, "a");
    ASSERT_TRUE(FramesUntil([&] { return Gets().size() == 2; }));
    EXPECT_EQ(Gets().back()["headers"]["Range"],
              "bytes=" + std::to_string(have) + "-" + std::to_string(content_.size() - 1));
    loader_->StopFileProcessing(local_, "a");
}

TEST_F(RemoteFileTest, HeadFailuresGiveNoCompletion) {
    for (std::string query : {"?status=404", "?nolength=1"}) {
        results_.clear();
        RemoteFileLoader::ResetForTests();
        loader_ = RemoteFileLoader::Instance();
        auto file = Make(query);
        loader_->StartFileProcessing(local_, "a");
        Frames(5);
        ASSERT_TRUE(FramesUntil([&] { return Log().size() >= 1; }));
        Frames(20);
        EXPECT_FALSE(file->StatusCodeOK()) << query;
        EXPECT_TRUE(results_.empty()) << query;
        EXPECT_TRUE(Gets().empty()) << query;
        TestSupport::HttpFetch(server_->Url("/__reset"), "", true);
    }
}

} // namespace
