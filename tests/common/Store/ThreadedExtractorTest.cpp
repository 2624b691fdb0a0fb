/*
 * Runs ThreadedExtractor on good, damaged and missing sources and checks which result reaches the
 * callback, then tests how TuneStore reads versions and chooses its storage address. Extraction is
 * asynchronous, so Run starts it and then steps frames until the answer comes. FolderMode is used
 * with zip archives and FileMode with a single gzip file. The TuneStore test replaces the remote
 * config with a fake whose values and fetch events it controls.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "../NetFixture.h"
#include "../TempDir.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Store/ThreadedExtractor.h"
#include "common/Store/TuneStore.h"
#include "common/Utils/Zip.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Store::ThreadedExtractor;
using Morvane::Store::TuneStore;
using Result = ThreadedExtractor::ExtractResult;
using Mode = ThreadedExtractor::ExtractMode;
using TestSupport::TempDir;

class ExtractorTest : public TestSupport::NetFixture {
protected:
    void SetUp() override { Morvane::Store::ThreadedExtractorRunner::ResetForTests(); }
    void TearDown() override { Morvane::Store::ThreadedExtractorRunner::ResetForTests(); }
    std::optional<Result> Run(const std::string& src, const std::string& dst, Mode mode) {
        std::optional<Result> got;
        ThreadedExtractor::Extract(src, dst, mode, [&](Result r) {
            // The work may run elsewhere, but the answer has to come on the main thread, where the
            // callback can touch got without a lock.
            EXPECT_TRUE(Engine::MainThread::IsCurrent());
            got = r;
        });
        // The callback must not run inside Extract itself; it comes with a later frame. Waiting
        // here also keeps got alive for as long as the callback refers to it.
        EXPECT_FALSE(got.has_value());
        EXPECT_TRUE(FramesUntil([&] { return got.has_value(); }));
        return got;
    }
    std::string Archive() {
        auto dir = home_.Path() / "content";
        fs::create_directories(dir / "sub");
        // One entry at the top and one in a subfolder, so extraction has to create directories
        // too.
        TempDir::Write(dir / "a.txt", std::string(50000, 'a'));
        TempDir::Write(dir / "sub" / "b.txt", "bee");
        auto zip = (home_.Path() / "pack.zip").string();
        Morvane::Zip::ZipDirectory(dir.string(), zip);
        return zip;
    }
};

TEST_F(ExtractorTest, ValidArchiveIsExtracted) {
    auto out = home_.Path() / "out";
    EXPECT_EQ(Run(Archive(), out.string(), Mode::FolderMode), Result::Extracted);
    EXPECT_EQ(TempDir::Read(out / "sub" / "b.txt"), "bee");
}

TEST_F(ExtractorTest, TruncatedArchiveIsBad) {
    auto zip = Archive();
    auto bytes = TempDir::Read(zip);
    auto cut = (home_.Path() / "cut.zip").string();
    // A zip ends with a directory record of at least 22 bytes, so cutting 40 takes away all or
    // part of it.
    TempDir::Write(cut, bytes.substr(0, bytes.size() - 40));
    EXPECT_EQ(Run(cut, (home_.Path() / "out").string(), Mode::FolderMode), Result::ErrorBadArchive);
    // Damaged data with an intact directory fails the integrity test too.
    std::string damaged = bytes;
    // Flipping all eight bits is sure to change the byte, while the file keeps its length.
    damaged[100] = static_cast<char>(damaged[100] ^ 0xff);
    TempDir::Write(cut, damaged);
    EXPECT_EQ(Run(cut, (home_.Path() / "out2").string(), Mode::FolderMode), Result::ErrorBadArchive);
}

TEST_F(ExtractorTest, UnreadableSourceIsUndefined) {
    // A source that cannot be opened is told apart from one that opens but fails the test.
    EXPECT_EQ(Run((home_.Path() / "none.zip").string(), (home_.Path() / "out").string(), Mode::FolderMode),
              Result::ErrorUndefined);
}

TEST_F(ExtractorTest, MissingGzipSourceIsAFailureNotExtracted) {
    auto dst = home_.Path() / "out" / "file.bin";
    EXPECT_EQ(Run((home_.Path() / "none.gz").string(), dst.string(), Mode::FileMode), Result::ErrorUndefined);
    // The failed run leaves no empty target behind that could be taken for a result.
    EXPECT_FALSE(fs::exists(dst));
}

TEST_F(ExtractorTest, GzipFileIsUnpacked) {
    auto src = (home_.Path() / "f.gz").string();
    gzFile gz = gzopen(src.c_str(), "wb");
    gzputs(gz, "unpacked text");
    // Closing writes out what zlib still buffers, so it has to come before the extraction reads
    // the file.
    gzclose(gz);
    // The test does not create the out folder, so that is left to the extractor.
    auto dst = home_.Path() / "out" / "f.txt";
    EXPECT_EQ(Run(src, dst.string(), Mode::FileMode), Result::Extracted);
    EXPECT_EQ(TempDir::Read(dst), "unpacked text");
}

// Answers one key, and only while storage is not empty; other lookups give nullopt. A fetch
// completes when the test raises the event.
class FakeRemote : public Morvane::Initializer::IRemoteConfig {
public:
    std::string storage;
    Morvane::Event<> fetched;
    void Init(std::shared_ptr<Morvane::Initializer::IConfigDataProvider>) override {}
    int SubscribeFetchComplete(std::function<void()> h) override { return fetched.Subscribe(std::move(h)); }
    void UnsubscribeFetchComplete(int id) override { fetched.Unsubscribe(id); }
    std::optional<nlohmann::json> GetValue(const std::string& key) override {
        if (key == "storage_url" && !storage.empty()) return nlohmann::json(storage);
        return std::nullopt;
    }
};

TEST_F(ExtractorTest, TuneStoreVersionsAndRemoteStorageAddress) {
    TuneStore::ResetForTests();
    Morvane::Initializer::RemoteConfigLocator::Reset();
    EXPECT_EQ(TuneStore::GetProductVersion("NXStore.ExtSS"), -1); // no file: error and retry later
    fs::create_directories(streaming_ / "Store");
    // One version is a number and the other a string; both have to be read as integers. The same
    // key gave -1 above, so the failed load was not kept.
    TempDir::Write(streaming_ / "Store" / "TuneStore_android.json",
                   R"({"StorageURL": "https://shipped.example", "versions": {"NXStore.ExtSS": 3, "other": "7"}})");
    auto remote = std::make_shared<FakeRemote>();
    // The creator returns the very object the test holds, so later changes to storage are seen by
    // whoever asks the locator.
    Morvane::Initializer::RemoteConfigLocator::SetCreator([remote] { return remote; });
    Morvane::Initializer::RemoteConfigLocator::Instance();
    remote->storage = "https://remote.example";
    EXPECT_EQ(TuneStore::GetProductVersion("NXStore.ExtSS"), 3);
    EXPECT_EQ(TuneStore::GetProductVersion("other"), 7);
    EXPECT_EQ(TuneStore::GetProductVersion("missing"), -1);
    // The remote address wins over the one in the shipped file.
    EXPECT_EQ(TuneStore::StorageURL(), "https://remote.example");
    // Changing the value is not enough by itself; the store takes it over when the fetch event is
    // raised.
    remote->storage = "https://later.example";
    remote->fetched.Raise();
    EXPECT_EQ(TuneStore::StorageURL(), "https://later.example");
    remote->storage = "https://third.example";
    remote->fetched.Raise(); // only the first load after start counts
    EXPECT_EQ(TuneStore::StorageURL(), "https://later.example");
    // The store is reset while the fake remote it subscribed to is still alive.
    TuneStore::ResetForTests();
    Morvane::Initializer::RemoteConfigLocator::Reset();
}

} // namespace
