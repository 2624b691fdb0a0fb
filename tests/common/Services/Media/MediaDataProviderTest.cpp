/*
 * Checks the loading of pictures through two layers: a provider that keeps copies with their tags
 * on disk and limits downloads, and a cache on top that shares textures and counts their users.
 * Most tests replace the texture and download functions with FakeIO, so the test itself decides
 * when a download or read ends and how. Answers records what each caller gets. The fixture's cache
 * directory holds the copies, which WriteCopy can plant in advance. The last two tests use the
 * real functions: one through the service registry, one with a file server that is then shut down.
 */
#include "common/Services/Media/MediaDataProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "common/Initializer/Containers/MemoryWarningObserver.h"
#include "common/Initializer/ServiceFactory.h"
#include "common/Network/DownloadFile.h"
#include "common/Services/Media/CacheMediaDataProvider.h"
#include "common/Services/Media/MediaServices.h"
#include "platform/Storage/FileTimes.h"
#include "platform/Time/Clock.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/common/Services/Media/MediaPictureFixtures.h"
#include "tests/support/ServerProcess.h"

namespace Morvane::Service::Media {
namespace {

// Texture reads, downloads and destruction by hand: downloads wait until the
// test finishes them, reads answer at once (or wait, when asked), and every
// texture made and destroyed is counted.
struct FakeIO {
    struct PendingDownload {
        std::string url, path;
        std::optional<std::string> contentType;
        MediaTextureIO::Downloaded done;
    };
    std::vector<PendingDownload> downloads;
    int downloadsStarted = 0;
    bool holdReads = false;
    std::vector<std::pair<std::string, MediaTextureIO::TextureReady>> heldReads;
    int reads = 0;
    // Identity is by address. Together the two sets catch a texture destroyed twice, or one
    // destroyed that did not come from here.
    std::set<const Engine::Texture2D*> made, destroyed;
    std::vector<TexturePtr> keep; // so pointers stay unique during a test

    // The functions keep a pointer to this object, so it has to be declared before the provider
    // that uses them.
    MediaTextureIO IO() {
        MediaTextureIO io;
        io.ReadTexture = [this](const std::string& path, MediaTextureIO::TextureReady ready) {
            ++reads;
            // The texture is made when the read is released, not when it is asked for. Each read
            // makes a new one, so two callers holding the same pointer prove that they shared a
            // read.
            if (holdReads) heldReads.emplace_back(path, std::move(ready));
            else ready(Make());
        };
        io.DestroyTexture = [this](const TexturePtr& t) {
            EXPECT_TRUE(made.count(t.get())) << "destroyed a texture never made";
            EXPECT_FALSE(destroyed.count(t.get())) << "destroyed twice";
            destroyed.insert(t.get());
        };
        io.Download = [this](const std::string& url, const std::string& path, const std::optional<std::string>& type,
                             MediaTextureIO::Downloaded done) {
            ++downloadsStarted;
            downloads.push_back({url, path, type, std::move(done)});
        };
        return io;
    }
    TexturePtr Make() {
        auto t = std::make_shared<Engine::Texture2D>(2, 2);
        made.insert(t.get());
        keep.push_back(t);
        return t;
    }
    // Writes the copy and its tag as the downloader would, then reports.
    void Finish(std::size_t index, const std::string& etag, bool complete = true) {
        // The entry is taken out before its callback runs, so the callback may start downloads
        // without disturbing it. Later entries move up by one: after Finish(0) the second download
        // has index 0.
        PendingDownload d = downloads.at(index);
        downloads.erase(downloads.begin() + static_cast<long>(index));
        // An incomplete download leaves neither copy nor tag on disk and just reports false.
        if (complete) {
            std::ofstream(d.path) << "picture";
            Network::DownloadFile::SaveEtagToFile(d.path, etag);
        }
        d.done(complete);
    }
    void ReleaseReads() {
        // The list is emptied before any callback runs. A read asked for from inside a callback is
        // then held for the next release and does not change the list being walked.
        auto held = std::move(heldReads);
        heldReads.clear();
        for (auto& [path, ready] : held) ready(Make());
    }
};

// Number n gives an fn.png of 10n by 5n. All of them share the id "item", so only the file name
// keeps their copies apart on disk.
MediaFile File(int n, const std::string& etag = "\"e\"") {
    MediaFile f("f" + std::to_string(n) + ".png", etag, 10 * n, 5 * n, 100, "image/png");
    f.Id = "item";
    return f;
}

struct Answers {
    std::vector<std::pair<MediaFile, TexturePtr>> got;
    // Each call makes a new request object. That matters to the provider, which treats the same
    // object given twice as one request and two objects as two. The callback points back to this
    // struct, which must outlive the load.
    LoadingArgsPtr Args() {
        return std::make_shared<LoadingArgs>(
            [this](const MediaFile& f, const TexturePtr& t) { got.emplace_back(f, t); });
    }
};

class MediaDataProviderTest : public TestSupport::NetFixture {
protected:
    void WriteCopy(const MediaFile& f, const std::optional<std::string>& etag) {
        std::filesystem::create_directories(cache_ / "Media");
        std::string path = (cache_ / "Media" / (*f.Id + "_" + *f.FileName)).string();
        std::ofstream(path) << "picture";
        if (etag) std::ofstream(path + ".etag") << *etag;
    }
    FakeIO io;
    const std::string src = "http://127.0.0.1:1/f/";
};

TEST_F(MediaDataProviderTest, ElevenFilesStartTenAtOnceAndTheEleventhTheFrameAfterOneEnds) {
    MediaDataProvider provider(io.IO());
    Answers a;
    // Ten downloads may run at once. The eleventh file waits, and its caller hears nothing yet.
    for (int i = 1; i <= 11; ++i) provider.LoadTexture(File(i), src, a.Args());
    EXPECT_EQ(io.downloadsStarted, 10);
    EXPECT_EQ(provider.InFlightCount(), 10u);
    EXPECT_EQ(provider.WaitingCount(), 1u);
    EXPECT_EQ(io.downloads[0].url, src + "f1.png");
    EXPECT_EQ(io.downloads[0].contentType, "image/png");
    io.Finish(0, "\"e\"");
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_TRUE(a.got[0].second);
    EXPECT_EQ(io.downloadsStarted, 10); // not within the same frame
    Frames(1);
    EXPECT_EQ(io.downloadsStarted, 11);
    EXPECT_EQ(io.downloads.back().url, src + "f11.png");
}

TEST_F(MediaDataProviderTest, WaitingDuplicatesShareOneDownloadAndTexture) {
    MediaDataProvider provider(io.IO());
    Answers busy, first, second;
    // Ten other files take up all the download slots, so the requests for f42 below have to wait.
    for (int i = 1; i <= 10; ++i) provider.LoadTexture(File(i), src, busy.Args());
    auto argsA = first.Args();
    provider.LoadTexture(File(42), src, argsA);
    provider.LoadTexture(File(42), src, argsA); // the same request object: queued once
    EXPECT_EQ(provider.WaitingCount(), 1u);
    // Another request object for the same file gets a place of its own in the queue, since its
    // caller needs an answer too.
    provider.LoadTexture(File(42), src, second.Args());
    EXPECT_EQ(provider.WaitingCount(), 2u);
    io.Finish(0, "\"e\"");
    Frames(1);
    ASSERT_EQ(io.downloads.back().url, src + "f42.png");
    // One finished download answers both waiting requests with the same texture and leaves the
    // queue empty.
    io.Finish(io.downloads.size() - 1, "\"e\"");
    ASSERT_EQ(first.got.size(), 1u);
    ASSERT_EQ(second.got.size(), 1u);
    EXPECT_TRUE(first.got[0].second);
    EXPECT_EQ(first.got[0].second, second.got[0].second);
    EXPECT_EQ(provider.WaitingCount(), 0u);
    int started = io.downloadsStarted;
    Frames(2);
    EXPECT_EQ(io.downloadsStarted, started); // no second download of f42
}

TEST_F(MediaDataProviderTest, AStoredTagDecidesWhetherTheCopyCounts) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::string expected;
        bool downloads;
    };
    // A copy counts if its stored tag is well formed and equals the item's, leaving aside quotes
    // missing on the item's side. Stored "e" in quotes matches a bare e, but not E, as case
    // matters; a bare e in the tag file is not accepted even for the same letter. The case without
    // a tag file has to come first, because all cases share one path and a later one would find
    // the tag left there.
    for (const Case& c :
         {Case{"missing tag file", std::nullopt, "\"e\"", true},
          Case{"tag neither quoted nor weak", "e", "\"e\"", true}, Case{"other tag", "\"x\"", "\"e\"", true},
          Case{"same tag", "\"e\"", "\"e\"", false}, Case{"same tag without quotes in the item", "\"e\"", "e", false},
          Case{"quotes are not the only difference", "\"e\"", "E", true}}) {
        FakeIO fresh;
        MediaDataProvider provider(fresh.IO());
        MediaFile f = File(1, c.expected);
        WriteCopy(f, c.stored);
        Answers a;
        provider.LoadTexture(f, src, a.Args());
        EXPECT_EQ(fresh.downloadsStarted, c.downloads ? 1 : 0) << c.name;
        // When the copy counts, the answer has already arrived inside the call, since the fake
        // read does not wait.
        EXPECT_EQ(a.got.size(), c.downloads ? 0u : 1u) << c.name;
    }
}

TEST_F(MediaDataProviderTest, LocalRequestsNeverDownload) {
    MediaDataProvider provider(io.IO());
    Answers a;
    // The true flag asks for local data only. With no copy on disk the caller is answered at once
    // with an empty texture, so it is not left waiting.
    provider.LoadTexture(File(1), src, true, a.Args());
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_FALSE(a.got[0].second);
    WriteCopy(File(2), "\"e\"");
    provider.LoadTexture(File(2), src, true, a.Args());
    ASSERT_EQ(a.got.size(), 2u);
    EXPECT_TRUE(a.got[1].second);
    Frames(2);
    EXPECT_EQ(io.downloadsStarted, 0);
}

TEST_F(MediaDataProviderTest, ADownloadWithAnotherTagGivesNoTextureAndTheNextRequestDownloadsAgain) {
    MediaDataProvider provider(io.IO());
    Answers a;
    provider.LoadTexture(File(1), src, a.Args());
    // The download itself succeeds and writes its copy, but under a tag the item does not expect,
    // so the caller gets no texture.
    io.Finish(0, "\"other\"");
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_FALSE(a.got[0].second);
    // The mismatched copy is still not used: the same file is requested from the server again.
    provider.LoadTexture(File(1), src, a.Args());
    EXPECT_EQ(io.downloadsStarted, 2);
    io.Finish(0, "\"e\"", false);
    EXPECT_FALSE(a.got.back().second);
}

TEST_F(MediaDataProviderTest, RefusedRequestsGetNoCallback) {
    MediaDataProvider provider(io.IO());
    int started = 0, completed = 0;
    // The second function decides whether the load may go on. Returning false ends it silently, so
    // neither the started nor the completed function runs.
    auto args =
        std::make_shared<LoadingArgs>([&](const MediaFile&, const TexturePtr&) { ++completed; },
                                      [](const MediaFile&) { return false; }, [&](const MediaFile&) { ++started; });
    provider.LoadTexture(File(1), src, args);
    Frames(2);
    // All three counters can only grow, so a sum of zero means each of them is zero.
    EXPECT_EQ(started + completed + io.downloadsStarted, 0);
}

TEST_F(MediaDataProviderTest, UnusableNamesFailWithOneLineAndWriteNothing) {
    MediaDataProvider provider(io.IO());
    using namespace std::string_literals;
    // The s suffix is needed for the name with a zero character: as a plain literal it would end
    // at "nul", which is a usable name.
    for (const std::string& id : {"../up"s, "a/b"s, "a\\b"s, ".."s, "nul\0x"s, "tab\t"s}) {
        for (bool badName : {false, true}) {
            TestSupport::LogCapture log;
            MediaFile f = File(1);
            // On disk the file name follows the id and an underscore, so ".." would become
            // item_.., an ordinary name. It takes a slash to make that case unusable as a file
            // name.
            if (badName) f.FileName = id == ".." ? "../x" : id;
            else f.Id = id;
            Answers a;
            provider.LoadTexture(f, src, a.Args());
            EXPECT_EQ(log.CountStartingWith("MediaDataProvider.LoadTexture: unusable file "), 1u) << id;
            // A refused name still answers its caller, with an empty texture, unlike a request
            // that its own check turns down.
            ASSERT_EQ(a.got.size(), 1u);
            EXPECT_FALSE(a.got[0].second);
        }
    }
    MediaFile typed = File(1);
    // A content type may not contain a line break, which in HTTP would end the header line and
    // begin another. It is refused like a bad name, with one log line and no download.
    typed.ContentType = "image/png\r\nX: y";
    TestSupport::LogCapture log;
    Answers a;
    provider.LoadTexture(typed, src, a.Args());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(io.downloadsStarted, 0);
    EXPECT_FALSE(std::filesystem::exists(cache_ / "up"));
}

TEST_F(MediaDataProviderTest, ClearOldDataGoesByWholeDaysSinceTheLastRead) {
    const std::int64_t now = 1'800'000'000'000;
    const std::int64_t day = 86'400'000;
    // Set before the provider is made, because the old copies are cleared during its construction
    // and their age is measured against this clock.
    Engine::Clock::SetUtcNowMs(now);
    for (int n : {1, 2}) WriteCopy(File(n), "\"e\"");
    std::string base = (cache_ / "Media" / "item_").string();
    // Exactly 30 days old goes, together with its tag file. The second copy is one second short of
    // that, which makes 29 whole days, so it stays.
    Engine::FileTimes::SetLastAccessTimeUtcMs(base + "f1.png", now - 30 * day);
    Engine::FileTimes::SetLastAccessTimeUtcMs(base + "f1.png.etag", now - 30 * day);
    Engine::FileTimes::SetLastAccessTimeUtcMs(base + "f2.png", now - 30 * day + 1000);
    Engine::FileTimes::SetLastAccessTimeUtcMs(base + "f2.png.etag", now - 29 * day);
    MediaDataProvider provider(io.IO());
    EXPECT_FALSE(std::filesystem::exists(base + "f1.png"));
    EXPECT_FALSE(std::filesystem::exists(base + "f1.png.etag"));
    EXPECT_TRUE(std::filesystem::exists(base + "f2.png"));
    EXPECT_TRUE(std::filesystem::exists(base + "f2.png.etag"));
    // A read stamps the copy with the engine clock.
    Engine::Clock::SetUtcNowMs(now + 5 * day);
    Answers a;
    provider.LoadTexture(File(2), src, a.Args());
    EXPECT_EQ(Engine::FileTimes::LastAccessTimeUtcMs(base + "f2.png"), now + 5 * day);
    Engine::Clock::Reset();
}

// Adds nothing to the fixture; it gives the cache tests a suite name of their own.
class CacheMediaDataProviderTest : public MediaDataProviderTest {};

TEST_F(CacheMediaDataProviderTest, TexturesInUseAreSharedParkedAndGivenBackSynchronously) {
    CacheMediaDataProvider cache(io.IO());
    WriteCopy(File(1), "\"e\"");
    Answers a, b, c;
    cache.LoadTexture(File(1), src, a.Args());
    ASSERT_EQ(a.got.size(), 1u);
    TexturePtr t = a.got[0].second;
    EXPECT_TRUE(cache.CanFastLoad(File(1), src));
    // The texture is in use, so the second caller gets it without another read and counts as a
    // second user.
    cache.LoadTexture(File(1), src, b.Args());
    ASSERT_EQ(b.got.size(), 1u); // inside the call
    EXPECT_EQ(b.got[0].second, t);
    EXPECT_EQ(io.reads, 1);
    // Two loads need two unloads. The first leaves the texture in use, the second parks it among
    // the released ones, where it can still be handed out.
    cache.Unload(t, false);
    EXPECT_EQ(cache.InUseCount(), 1u);
    cache.Unload(t, false);
    EXPECT_EQ(cache.InUseCount(), 0u);
    EXPECT_EQ(cache.ReleasedCount(), 1u);
    EXPECT_TRUE(cache.CanFastLoad(File(1), src));
    // Takes the parked texture back into use. The read count stays at 1, so the file was not
    // opened again.
    cache.LoadTexture(File(1), src, c.Args());
    ASSERT_EQ(c.got.size(), 1u);
    EXPECT_EQ(c.got[0].second, t);
    EXPECT_EQ(io.reads, 1);
    // With true the texture is destroyed as soon as its last user gives it back, and is not
    // parked.
    cache.Unload(t, true);
    EXPECT_TRUE(io.destroyed.count(t.get()));
    EXPECT_FALSE(cache.CanFastLoad(File(1), src));
}

TEST_F(CacheMediaDataProviderTest, TheFiftyFirstParkedTextureEvictsTheOldestAndAWarningClearsThem) {
    CacheMediaDataProvider cache(io.IO());
    Answers a;
    for (int i = 1; i <= 52; ++i) {
        WriteCopy(File(i), "\"e\"");
        cache.LoadTexture(File(i), src, a.Args());
    }
    ASSERT_EQ(a.got.size(), 52u);
    // Gives back files 1 to 51 and keeps 52 in use. At most 50 can be parked, so giving back the
    // last of them destroys the texture parked first, that of file 1.
    for (int i = 0; i < 51; ++i) cache.Unload(a.got[static_cast<std::size_t>(i)].second, false);
    EXPECT_EQ(cache.ReleasedCount(), 50u);
    EXPECT_EQ(io.destroyed, std::set<const Engine::Texture2D*>{a.got[0].second.get()});
    EXPECT_FALSE(cache.CanFastLoad(File(1), src));
    EXPECT_TRUE(cache.CanFastLoad(File(2), src));
    // The warning destroys the 50 parked textures, which with the one evicted earlier makes 51.
    // Textures in use are left alone, because callers still show them.
    cache.OnMemoryWarning();
    EXPECT_EQ(cache.ReleasedCount(), 0u);
    EXPECT_EQ(io.destroyed.size(), 51u);
    EXPECT_FALSE(io.destroyed.count(a.got[51].second.get())); // still in use
    EXPECT_TRUE(cache.CanFastLoad(File(52), src));
}

TEST_F(CacheMediaDataProviderTest, CallersAskingTogetherGetOneTextureAndTheCountsBalance) {
    CacheMediaDataProvider cache(io.IO());
    // Holding the read keeps the first load open while the second caller asks, so the second has
    // to join it and cannot be served from a finished texture.
    io.holdReads = true;
    WriteCopy(File(1), "\"e\"");
    Answers a, b;
    cache.LoadTexture(File(1), src, a.Args());
    cache.LoadTexture(File(1), src, b.Args());
    io.ReleaseReads();
    ASSERT_EQ(a.got.size(), 1u);
    ASSERT_EQ(b.got.size(), 1u);
    EXPECT_EQ(a.got[0].second, b.got[0].second);
    EXPECT_EQ(io.reads, 1);
    // Both callers count as users although there was a single read, so the first unload must
    // neither destroy nor park the texture the other still holds.
    cache.Unload(a.got[0].second, false);
    EXPECT_TRUE(io.destroyed.empty());
    cache.Unload(b.got[0].second, false);
    EXPECT_EQ(cache.InUseCount(), 0u);
    EXPECT_EQ(cache.ReleasedCount(), 1u);
    EXPECT_TRUE(io.destroyed.empty());
}

TEST_F(CacheMediaDataProviderTest, LoadingStartedReachesTheCaller) {
    CacheMediaDataProvider cache(io.IO());
    std::vector<std::string> events;
    // The arguments are, in order, the completed, the permission and the started function. The
    // cache has to pass the last two on to the loading below it, and the permission is asked for
    // once, not by each layer.
    auto args = std::make_shared<LoadingArgs>(
        [&](const MediaFile&, const TexturePtr& t) { events.push_back(t ? "done" : "none"); },
        [&](const MediaFile&) {
            events.push_back("asked");
            return true;
        },
        [&](const MediaFile&) { events.push_back("started"); });
    cache.LoadTexture(File(1), src, args);
    io.Finish(0, "\"e\"");
    EXPECT_EQ(events, (std::vector<std::string>{"asked", "started", "done"}));
}

TEST_F(CacheMediaDataProviderTest, AFailedLoadCachesNothingAndUnknownTexturesAreDestroyed) {
    CacheMediaDataProvider cache(io.IO());
    Answers a;
    cache.LoadTexture(File(1), src, a.Args());
    // A failed load answers with an empty texture and leaves nothing counted as in use, so no
    // unload is due for it.
    io.Finish(0, "\"e\"", false);
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_FALSE(a.got[0].second);
    EXPECT_EQ(cache.InUseCount(), 0u);
    // Made by the fake but not handed out by the cache. With no count to lower, the cache destroys
    // it at once even though the flag asks for parking.
    TexturePtr stranger = io.Make();
    cache.Unload(stranger, false);
    EXPECT_TRUE(io.destroyed.count(stranger.get()));
    // A null texture must be ignored: passing it on for destruction would fail the fake's check,
    // as it was not made there.
    cache.Unload(nullptr, false);
}

TEST_F(CacheMediaDataProviderTest, TheRegistryHandsOutTheCacheAndItsMemoryWarnings) {
    auto observer = std::make_shared<Initializer::MemoryWarningObserver>();
    // The observer is registered before the cache is created, so that the cache can be connected
    // to its event. Raising that event below must then clear the parked texture.
    ServiceInitializer::RegisterInstance(observer);
    MediaServices::Register();
    const auto* entry = ServiceFactory::Find(MediaServices::ProviderClassName);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->create(nullptr));
    auto* cache = dynamic_cast<CacheMediaDataProvider*>(ServiceInitializer::Instance<IMediaDataProvider>());
    ASSERT_TRUE(cache);
    WriteCopy(File(1), "\"e\"");
    // This cache uses the real texture reader, so the placeholder text in the copy is overwritten
    // with a real PNG. The tag file written before stays valid, and no download is needed.
    auto png = Engine::Texture2D(4, 4).EncodeToPNG();
    std::ofstream((cache_ / "Media" / "item_f1.png").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    Answers a;
    bool read = false;
    cache->LoadTexture(File(1), src, std::make_shared<LoadingArgs>([&](const MediaFile&, const TexturePtr& t) {
                           a.got.emplace_back(File(1), t);
                           read = true;
                       }));
    // A real read may end in a later frame, so the test pumps frames until the callback has run.
    ASSERT_TRUE(FramesUntil([&] { return read; }));
    ASSERT_TRUE(a.got[0].second);
    cache->Unload(a.got[0].second, false);
    EXPECT_EQ(cache->ReleasedCount(), 1u);
    observer->MemoryWarningOccurred().Raise();
    EXPECT_EQ(cache->ReleasedCount(), 0u);
    // The factory's entries outlive the test, so the one made by Register is taken out again.
    ServiceFactory::Remove(MediaServices::ProviderClassName);
}

// Real pictures through the real downloader and texture loader: the loopback
// file server sends each cut with an ETag equal to its "etag".
TEST_F(CacheMediaDataProviderTest, PicturesFromTheFileServerAndOfflineFromTheDiskCache) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    auto served = home_.Path() / "served";
    std::filesystem::create_directories(served);
    auto server = TestSupport::ServerProcess::Files(served.string());
    // Cut writes the scaled pictures into the served directory and returns the item node that
    // describes them with this server's address, so the server has to be running by now.
    auto earth = TestSupport::MediaPictureFixtures::Cut("earth.jpg", "earth", served, server->Url("/f/"));
    auto iss = TestSupport::MediaPictureFixtures::Cut("iss.png", "iss", served, server->Url("/f/"));
    ImageMediaItem earthItem(&earth.node), issItem(&iss.node);
    const auto& earthFiles = *earthItem.Content()->Thumbnails();
    // The cuts come in the order 128, 512 and 2048 wide. The size check below ties the length in
    // the node to the file that is really served.
    EXPECT_EQ(earthFiles[2].Width, 2048);
    EXPECT_EQ(earthFiles[2].Height, 1024);
    EXPECT_EQ(earthFiles[0].Width, 128);
    EXPECT_EQ(earthFiles[1].Width, 512);
    EXPECT_EQ(static_cast<std::uintmax_t>(earthFiles[0].Length),
              std::filesystem::file_size(served / *earthFiles[0].FileName));

    // The outer optional tells whether an answer has come, the pointer inside whether it holds a
    // texture, so a failure differs from still waiting. It is shared with the callback because the
    // answer may arrive after this function has returned.
    auto load = [](CacheMediaDataProvider& cache, const MediaFile& f, const std::string& src, bool local) {
        auto answer = std::make_shared<std::optional<TexturePtr>>();
        cache.LoadTexture(f, src, local, std::make_shared<LoadingArgs>([answer](const MediaFile&, const TexturePtr& t) {
                              *answer = t;
                          }));
        return answer;
    };
    {
        // This cache lives in a block of its own. Once it is gone no texture is left in memory,
        // and the second cache can get the picture from the disk copy alone.
        CacheMediaDataProvider cache;
        auto got = load(cache, earthFiles[0], *earthItem.Content()->SourceUrl(), false);
        ASSERT_TRUE(FramesUntil([&] { return got->has_value(); }));
        ASSERT_TRUE(**got);
        EXPECT_EQ((**got)->width(), 128);
        EXPECT_EQ((**got)->height(), 64);
        cache.Unload(**got, true);
    }
    server.reset(); // offline from here on
    CacheMediaDataProvider cache;
    auto cached = load(cache, earthFiles[0], *earthItem.Content()->SourceUrl(), false);
    // This picture was not loaded while the server ran, so there is no copy to fall back on. The
    // download fails and the caller is answered with an empty texture.
    auto missing = load(cache, issItem.Content()->Thumbnails()->at(0), *issItem.Content()->SourceUrl(), false);
    ASSERT_TRUE(FramesUntil([&] { return cached->has_value() && missing->has_value(); }));
    ASSERT_TRUE(**cached);
    EXPECT_EQ((**cached)->width(), 128);
    EXPECT_FALSE(**missing);
}

} // namespace
} // namespace Morvane::Service::Media
