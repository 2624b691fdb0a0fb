/*
 * Runs the LOD resource loader against real files, bundles and a local HTTP server, and checks
 * which file answers a request, when the answer comes and when it is released. A request goes to
 * the cache first; a hit completes inside the call without a callback, while other loads mostly
 * finish some frames later. Caches and reference counts are static, so the fixture resets them
 * around each test. Releases also need frames, which is why tests drop their handles and run the
 * loop before they look at counts or load the same thing again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../LogCapture.h"
#include "../MainLoop.h"
#include "../SettingsHome.h"
#include "../TempDir.h"
#include "../TextureLoading/TextureFixtures.h"
#include "common/AssetBundleLoader/AssetBundleLoader.h"
#include "common/LOD/EngineResourcesLoader.h"
#include "common/LOD/LodResourceCache.h"
#include "common/LOD/LodResourceLoader.h"
#include "common/LOD/LodResourceLoaderExtensions.h"
#include "common/LOD/RefCountedLodResource.h"
#include "platform/Core/Application.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using Morvane::AssetBundleLoader;
using Morvane::EngineResourcesLoader;
using Morvane::LodResourceCache;
using Morvane::LodResourceLoader;
using Morvane::LodTextureLoadParams;
using Morvane::ResourceSourceType;
using TexturePtr = LodResourceLoader::ResourcePtr<Engine::Texture>;

// Creates the missing parent folders too. The pixels are left unset, since the tests using it look
// at handles, names and counts, not at colours.
void WritePng(const fs::path& file, int edge) {
    fs::create_directories(file.parent_path());
    Engine::Texture2D t(edge, edge, Engine::TextureFormat::RGBA32, false);
    auto png = t.EncodeToPNG();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Members are destroyed in reverse order, so loader_ goes first and loop_ outlives both it and
// resources_. The destructor body runs while all of them still exist, which lets it use the loop.
class LodLoadChainTest : public ::testing::Test {
protected:
    LodLoadChainTest() {
        // Resetting comes before AddRoot, so the reset of Engine::Resources cannot touch the root
        // added for this test.
        Reset();
        Engine::Resources::AddRoot(resources_.Path().string());
    }
    ~LodLoadChainTest() override {
        // Handles left by a test release here, before the loop goes.
        for (int i = 0; i < 4; ++i) loop_.Frame();
        Reset();
    }
    // Static state would otherwise carry open counts, cached resources and reference counts from
    // one test into the next.
    static void Reset() {
        LodResourceCache::ResetForTests();
        EngineResourcesLoader::ResetForTests();
        AssetBundleLoader::ResetForTests();
        Engine::Resources::Reset();
    }
    // Frames until the callback has run, which must not happen inside the call.
    TexturePtr Await(const std::function<LodResourceLoader::WorkPtr<Engine::Texture>(
                         LodResourceLoader::ResourceCallback<Engine::Texture>)>& load) {
        bool called = false;
        TexturePtr got;
        auto work = load([&](TexturePtr t) { got = t, called = true; });
        // A request the cache can answer must not go through Await: it is complete on return and
        // its callback does not run, so these checks would fail. Tests that load the same thing
        // twice release the first result beforehand.
        EXPECT_FALSE(work->IsCompleted());
        EXPECT_FALSE(called);
        EXPECT_TRUE(loop_.FramesUntil([&] { return called; }));
        // The work and the callback must hand out the same handle. For a load that found nothing
        // both are null, so Await serves failing loads as well.
        EXPECT_EQ(work->LoadedResource, got);
        return got;
    }
    // Builds a bundle holding one texture whose entry name equals the bundle's file name. The
    // source image is rewritten on each call, so several bundles can share a folder.
    std::string PackBundle(const std::string& name, const fs::path& folder) {
        fs::create_directories(folder);
        WritePng(folder / "src.png", 4);
        std::string path = (folder / (name + "." + Engine::AssetBundleExtension)).string();
        std::string error;
        EXPECT_TRUE(Engine::AssetBundle::Pack(path, {{name, "Texture2D", "src.png"}}, folder.string(), &error))
            << error;
        return path;
    }

    TestSupport::SettingsHome home_;
    TestSupport::MainLoop loop_;
    TestSupport::TempDir resources_;
    LodResourceLoader loader_;
};

TEST_F(LodLoadChainTest, LowerLodServesTheRequestAndTheCacheAnswersItAfterwards) {
    // Only LOD 2 exists. A request for LOD 4 tries Planets/Moon04, then Planets/Moon03, and is
    // served by Planets/Moon02.
    WritePng(resources_.Path() / "Planets" / "Moon02.png", 8);
    TestSupport::LogCapture log;
    auto first = Await([&](auto cb) {
        return loader_.LoadTextureAsync(std::string("Planets/Moon"), 4, cb, ResourceSourceType::EngineResource);
    });
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->Asset);
    // The delivered handle carries the LOD that was found, 2 and not the 4 asked for, while Name
    // stays the requested name without a number.
    EXPECT_EQ(first->Lod, 2);
    EXPECT_EQ(first->Name, "Planets/Moon");
    // 04 and 03 were tried first, each failing once.
    EXPECT_EQ(log.CountStartingWith("EngineResourcesLoader.LoadCoroutine: resource is not loaded for Planets/Moon0"),
              2u);

    bool called = false;
    auto again = loader_.LoadTextureAsync(
        std::string("Planets/Moon"), 4, [&](auto) { called = true; }, ResourceSourceType::EngineResource);
    // The cache holds the answer under the requested LOD, so the repeat does not search again. Its
    // handle reports LOD 4 although it shares the asset loaded from the LOD 2 file.
    ASSERT_TRUE(again->IsCompleted());
    ASSERT_TRUE(again->LoadedResource);
    EXPECT_EQ(again->LoadedResource->Asset, first->Asset);
    EXPECT_EQ(again->LoadedResource->Lod, 4);
    loop_.Frame();
    // A frame later the callback still has not run: a caller must look at IsCompleted on the
    // returned work and take a cached result from there.
    EXPECT_FALSE(called);
    // Both handles rest on one loaded asset, which therefore counts a single reference.
    EXPECT_EQ(EngineResourcesLoader::RefCount("Planets/Moon02"), 1);
    // The LOD-2 source resource is findable under its own LOD too.
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Texture>(std::string("Planets/Moon"), 2));

    // Letting go of every handle releases the entries and then the asset.
    first.reset();
    again.reset();
    // Two cache entries, for LOD 4 and LOD 2, have to go before the asset's count can reach 0, and
    // each step of the release needs the loop to run.
    for (int i = 0; i < 6; ++i) loop_.Frame();
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Texture>(std::string("Planets/Moon"), 4));
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Texture>(std::string("Planets/Moon"), 2));
    EXPECT_EQ(EngineResourcesLoader::RefCount("Planets/Moon02"), 0);
}

TEST_F(LodLoadChainTest, BareNameIsTheLastCandidate) {
    // With no numbered file present, the request for LOD 1 falls through to the plain name, and
    // the result then has no LOD at all.
    WritePng(resources_.Path() / "Planets" / "Bare.png", 4);
    auto got = Await([&](auto cb) {
        return loader_.LoadTextureAsync(std::string("Planets/Bare"), 1, cb, ResourceSourceType::EngineResource);
    });
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->Lod.has_value());
}

TEST_F(LodLoadChainTest, CustomFullNameIsOneAttemptOnly) {
    TestSupport::LogCapture log;
    auto params = std::make_shared<LodTextureLoadParams>();
    // A custom full name replaces the whole search: the name and LOD 4 passed below produce no
    // candidates of their own.
    params->CustomFullName = "Nowhere/Custom";
    auto got = Await([&](auto cb) {
        return loader_.LoadTextureAsync(std::string("Planets/Moon"), 4, cb, ResourceSourceType::EngineResource, params);
    });
    // An engine resource that cannot be found is reported through the callback with null, unlike
    // the file sources in the next test.
    EXPECT_EQ(got, nullptr);
    // The two counts belong together: one failure in total, and that one for the custom name, so
    // nothing else was tried.
    EXPECT_EQ(log.CountStartingWith("EngineResourcesLoader.LoadCoroutine: resource is not loaded for "), 1u);
    EXPECT_EQ(log.CountStartingWith("EngineResourcesLoader.LoadCoroutine: resource is not loaded for Nowhere/Custom"),
              1u);
}

TEST_F(LodLoadChainTest, FileSourcesWithoutATextureAnswerInsideTheCall) {
    // One flag serves all three requests: a texture without a LOD, a mesh and a file that does not
    // exist. Each is complete on return with its callback left alone, so the caller learns of the
    // failure from the work.
    bool called = false;
    auto noLod = loader_.LoadTextureAsync(
        std::string("Planets/Moon"), std::nullopt, [&](auto) { called = true; },
        ResourceSourceType::StreamingAssetsFile);
    EXPECT_TRUE(noLod->IsCompleted());
    EXPECT_EQ(noLod->LoadedResource, nullptr);
    auto mesh = loader_.LoadMeshAsync(
        std::string("Planets/Moon"), 2, [&](auto) { called = true; }, ResourceSourceType::StreamingAssetsFile);
    EXPECT_TRUE(mesh->IsCompleted());
    EXPECT_EQ(mesh->LoadedResource, nullptr);
    auto missing = loader_.LoadTextureAsync(
        std::string("Planets/None"), 2, [&](auto) { called = true; }, ResourceSourceType::LocalFile);
    EXPECT_TRUE(missing->IsCompleted());
    loop_.Frame();
    EXPECT_FALSE(called);
}

TEST_F(LodLoadChainTest, LocalBundleFoundByLodAndADownloadableOneIsNotFetchedWhenPresent) {
    // Persistent data holds Planets/Earth01 as a local bundle.
    std::string local = PackBundle("Earth01", fs::path(Engine::Application::persistentDataPath()) / "Planets");
    auto got = Await([&](auto cb) {
        return loader_.LoadTextureAsync(std::string("Planets/Earth"), 1, cb, ResourceSourceType::LocalAssetBundle);
    });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Lod, 1);
    EXPECT_EQ(AssetBundleLoader::BundleLoader::OpenCount(), 1);

    // Once released, the same file serves the downloadable kind; a server
    // that is not there would fail the load, so no download was tried.
    got.reset();
    for (int i = 0; i < 4; ++i) loop_.Frame();
    // The bundle has to be closed here, otherwise the next load could reuse it and the open count
    // would not rise from 1 to 2.
    ASSERT_EQ(AssetBundleLoader::BundleLoader::LoadedBundleCount(), 0u);
    loader_.Helper->DefaultServerPrefix = "http://127.0.0.1:9/";
    auto downloaded = Await([&](auto cb) {
        return loader_.LoadTextureAsync(std::string("Planets/Earth"), 1, cb,
                                        ResourceSourceType::DownloadableAssetBundle,
                                        std::make_shared<LodTextureLoadParams>());
    });
    ASSERT_TRUE(downloaded);
    EXPECT_EQ(downloaded->Lod, 1);
    EXPECT_EQ(AssetBundleLoader::BundleLoader::OpenCount(), 2);
    // The load that could have downloaded leaves the file already on disk in place.
    EXPECT_TRUE(fs::exists(local));
}

TEST_F(LodLoadChainTest, ThreeQueuedBundleLoadsAllArriveInTheirOrderAndLeaveTheQueueIdle) {
    // As a surface asks for its parts: three bundles queued in one call, each read in its turn.
    const fs::path folder = fs::path(Engine::Application::persistentDataPath()) / "Parts";
    std::vector<std::string> arrived;
    std::vector<LodResourceLoader::WorkPtr<Engine::Texture>> works;
    for (const std::string name : {"Inner", "Outer", "Strip"}) {
        PackBundle(name + "00", folder);
        // The name is captured by value because the callback runs frames later, when the loop
        // variable is gone. A missing result is recorded as "none", so a failed load shows up in
        // the comparison of names instead of crashing.
        works.push_back(loader_.EnqueueLoadTextureAsync(
            "Parts/" + name, 0, [&arrived, name](TexturePtr t) { arrived.push_back(t && t->Asset ? name : "none"); },
            ResourceSourceType::LocalAssetBundle));
    }
    EXPECT_TRUE(arrived.empty());
    // Waits for both conditions, since the last part's arrival alone does not show that the queue
    // has finished its turn.
    ASSERT_TRUE(loop_.FramesUntil([&] { return arrived.size() == 3 && !loader_.IsProcessingEnqueuedLoads(); }))
        << arrived.size() << " of 3 arrived";
    EXPECT_EQ(arrived, (std::vector<std::string>{"Inner", "Outer", "Strip"}));
    EXPECT_EQ(AssetBundleLoader::BundleLoader::OpenCount(), 3);
    // The works returned at queueing time are the ones completed later, so a caller can keep them
    // and poll instead of passing a callback.
    for (const auto& work : works) {
        EXPECT_TRUE(work->IsCompleted());
    }
}

TEST_F(LodLoadChainTest, CancelledBundleLoadNeverCallsBackAndReleasesTheLateAsset) {
    std::string bundle = PackBundle("Mars02", resources_.Path() / "bundles");
    auto params = std::make_shared<LodTextureLoadParams>();
    // The full path, extension included, names the file directly; the name Planets/Mars and LOD 2
    // then play no part in finding it.
    params->CustomFullName = bundle;
    bool called = false;
    auto work = loader_.LoadTextureAsync(
        std::string("Planets/Mars"), 2, [&](auto) { called = true; }, ResourceSourceType::StreamingAssetsAssetBundle,
        params);
    ASSERT_FALSE(work->IsCompleted());
    work->Cancel();
    // Ten frames give the load already under way time to finish, so that a late result would show
    // up as a callback or as something still loaded.
    for (int i = 0; i < 10; ++i) loop_.Frame();
    EXPECT_FALSE(called);
    EXPECT_EQ(work->LoadedResource, nullptr);
    // Both counts matter: the asset must be let go, and the bundle it came from must be closed as
    // well.
    EXPECT_EQ(AssetBundleLoader::LoadedAssetCount(), 0u);
    EXPECT_EQ(AssetBundleLoader::BundleLoader::LoadedBundleCount(), 0u);
}

TEST_F(LodLoadChainTest, QueuedLoadIsAnsweredFromTheCacheWithoutTheQueue) {
    WritePng(resources_.Path() / "Sky" / "Star.png", 4);
    // This first request does go through the queue, and its result lands in the same cache that
    // direct loads use.
    auto first = Await([&](auto cb) {
        return loader_.EnqueueLoadTextureAsync(std::string("Sky/Star"), std::nullopt, cb,
                                               ResourceSourceType::EngineResource);
    });
    ASSERT_TRUE(first);
    // No callback is needed for a cached result, because it is read from the returned work.
    auto second = loader_.EnqueueLoadTextureAsync(std::string("Sky/Star"), std::nullopt, nullptr,
                                                  ResourceSourceType::EngineResource);
    ASSERT_TRUE(second->IsCompleted());
    EXPECT_EQ(second->LoadedResource->Asset, first->Asset);
    EXPECT_EQ(second->DependencyCount(), 0u); // never queued
}

// Ownership: two handles on one source resource; the type is in the key.
TEST_F(LodLoadChainTest, CacheReleasesTheSourceAfterTheLastHandleAndOnlyOnce) {
    WritePng(resources_.Path() / "Sky" / "Halo.png", 4);
    auto first = Await([&](auto cb) {
        return loader_.LoadTextureAsync(std::string("Sky/Halo"), std::nullopt, cb, ResourceSourceType::EngineResource);
    });
    // The work is a temporary that dies with this statement, so from here on the test holds this
    // resource through second alone.
    auto second =
        loader_.LoadTextureAsync(std::string("Sky/Halo"), std::nullopt, nullptr, ResourceSourceType::EngineResource)
            ->LoadedResource;
    ASSERT_TRUE(second);
    // The same name and LOD asked for as a mesh finds nothing, so a texture cannot be handed out
    // as another type.
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>(std::string("Sky/Halo"), std::nullopt));
    EXPECT_EQ(LodResourceCache::GetResource<Engine::Mesh>(std::string("Sky/Halo"), std::nullopt), nullptr);

    first->Dispose();
    // If the second call gave up a share again, the count would reach zero and the source would be
    // released while second is still in use.
    first->Dispose(); // one release for two disposals
    EXPECT_EQ(first->Asset, nullptr);
    // Two frames are what a full release takes, as the end of this test shows, so a release
    // started too early would be visible in the count below.
    loop_.Frame();
    loop_.Frame();
    EXPECT_EQ(EngineResourcesLoader::RefCount("Sky/Halo"), 1); // the other handle keeps it
    second.reset();
    loop_.Frame(); // the count goes, the source is released
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Texture>(std::string("Sky/Halo"), std::nullopt));
    EXPECT_EQ(EngineResourcesLoader::RefCount("Sky/Halo"), 1);
    loop_.Frame(); // and its asset the turn after
    EXPECT_EQ(EngineResourcesLoader::RefCount("Sky/Halo"), 0);
}

TEST_F(LodLoadChainTest, PersistentResultIsAnsweredAfterEveryOtherHandleWent) {
    using Morvane::LodResourceLoaderExtensions;
    WritePng(resources_.Path() / "Sky" / "Glow.png", 4);
    WritePng(resources_.Path() / "Sky" / "Dim.png", 4);
    // The final argument, true, asks for the result to be kept; the null before it stands for the
    // load parameters.
    auto kept = Await([&](auto cb) {
        return LodResourceLoaderExtensions::LoadTextureAsync(loader_, std::string("Sky/Glow"), std::nullopt, cb,
                                                             ResourceSourceType::EngineResource, nullptr, true);
    });
    ASSERT_TRUE(kept);
    auto other =
        loader_.LoadTextureAsync(std::string("Sky/Glow"), std::nullopt, nullptr, ResourceSourceType::EngineResource);
    ASSERT_TRUE(other->IsCompleted());
    other.reset();
    kept.reset(); // the persistent table holds the delivered handle itself
    // The same four frames are enough to release Sky/Dim below, so the flag is what keeps Sky/Glow
    // alive.
    for (int i = 0; i < 4; ++i) loop_.Frame();
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Texture>(std::string("Sky/Glow"), std::nullopt));
    EXPECT_EQ(EngineResourcesLoader::RefCount("Sky/Glow"), 1);

    // Without the flag a result found in the cache is not made persistent.
    auto dim = Await([&](auto cb) {
        return loader_.LoadTextureAsync(std::string("Sky/Dim"), std::nullopt, cb, ResourceSourceType::EngineResource);
    });
    auto again = LodResourceLoaderExtensions::LoadTextureAsync(loader_, std::string("Sky/Dim"), std::nullopt, nullptr,
                                                               ResourceSourceType::EngineResource, nullptr, false);
    ASSERT_TRUE(again->IsCompleted());
    dim.reset();
    again.reset();
    for (int i = 0; i < 4; ++i) loop_.Frame();
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Texture>(std::string("Sky/Dim"), std::nullopt));
}

TEST_F(LodLoadChainTest, WithParamsTakesNameAndLodFromTheParameterObject) {
    using Morvane::LodResourceLoaderExtensions;
    WritePng(resources_.Path() / "Con" / "Ori.png", 4);
    auto params = std::make_shared<LodTextureLoadParams>();
    // Lod is left unset in the object, so the plain name Con/Ori is loaded and the result has no
    // LOD.
    params->Name = "Con/Ori";
    auto got = Await([&](auto cb) {
        return LodResourceLoaderExtensions::EnqueueLoadTextureAsyncWithParams(
            loader_, ResourceSourceType::EngineResource, params, cb);
    });
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->Lod.has_value());
    // Tuning keeps what the object has.
    auto tuned =
        LodResourceLoader::TuneLoadParamsInternal<LodTextureLoadParams>(std::string("Other"), 3, std::nullopt, params);
    // The object's own name wins over "Other", while its empty LOD is filled with the 3 passed in.
    // Arguments only fill gaps.
    EXPECT_EQ(tuned->Name, "Con/Ori");
    EXPECT_EQ(tuned->Lod, 3);
}

TEST_F(LodLoadChainTest, DownloadableBundleIsDownloadedOnceAndThenReadLocally) {
    TestSupport::TempDir served;
    std::string packed = PackBundle("Earth01", served.Path() / "pack");
    fs::create_directories(served.Path() / "AssetBundles" / "Planets");
    // On the server the bundle lies under AssetBundles with its numbered name and no extension, so
    // the copy drops the extension that PackBundle added.
    fs::copy_file(packed, served.Path() / "AssetBundles" / "Planets" / "Earth01");
    auto server = TestSupport::ServerProcess::Files(served.Path().string());
    loader_.Helper->DefaultServerPrefix = server->Url("/f/");
    auto load = [&] {
        return Await([&](auto cb) {
            return loader_.LoadTextureAsync(std::string("Planets/Earth"), 1, cb,
                                            ResourceSourceType::DownloadableAssetBundle,
                                            std::make_shared<LodTextureLoadParams>());
        });
    };
    auto first = load();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Lod, 1);
    first.reset();
    // Lets the cache release the first result. Otherwise the second load would be answered at once
    // and would show nothing about the downloaded file.
    for (int i = 0; i < 4; ++i) loop_.Frame();
    auto second = load();
    ASSERT_TRUE(second);
    int gets = 0;
    // The server's own request log is the evidence; each entry whose path matches adds 1, the
    // others 0.
    for (const auto& entry : nlohmann::json::parse(TestSupport::HttpFetch(server->Url("/__log"))))
        gets += entry["path"] == "/f/AssetBundles/Planets/Earth01";
    EXPECT_EQ(gets, 1);
}

} // namespace

namespace {

// A texture file read through the loader is one level of its mip chain,
// chosen by the LOD: the fixture's level n is filled with n + 1.
std::uint8_t LevelMark(const TexturePtr& t) {
    // Returns 0 for a texture of another class or without data. Fixture marks start at 1, so 0
    // cannot be mistaken for a level.
    auto texture = std::dynamic_pointer_cast<Engine::Texture2D>(t->Asset);
    return texture && !texture->GetRawTextureData().empty() ? texture->GetRawTextureData()[0] : 0;
}

// Counts the requests the server logged for exactly this path, including ones that found no file.
int Gets(const TestSupport::ServerProcess& server, const std::string& path) {
    int gets = 0;
    for (const auto& entry : nlohmann::json::parse(TestSupport::HttpFetch(server.Url("/__log"))))
        gets += entry["path"] == path;
    return gets;
}

TEST_F(LodLoadChainTest, DownloadableTextureFileIsFetchedOnceAndReadAtTheLodsSize) {
    TestSupport::TempDir served;
    // 512 by 512 with 10 levels is a full chain down to 1 by 1. Level n is 512 >> n wide: LOD 2
    // reads level 0 at 512, LOD 1 level 1 at 256 and LOD 0 level 2 at 128. A higher LOD thus means
    // a larger picture.
    TestSupport::TextureFixtures::Write((served.Path() / "Planets" / "Earth.dds").string(),
                                        TestSupport::TextureFixtures::Dds(512, 512, 10, "DXT1"));
    auto server = TestSupport::ServerProcess::Files(served.Path().string());
    loader_.Helper->DefaultServerPrefix = server->Url("/f/");
    auto load = [&](std::int32_t lod, ResourceSourceType source) {
        return Await([&](auto cb) {
            return loader_.LoadTextureAsync(std::string("Planets/Earth"), lod, cb, source,
                                            std::make_shared<LodTextureLoadParams>());
        });
    };
    auto first = load(1, ResourceSourceType::DownloadableFile);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Lod, 1);
    EXPECT_EQ(first->Asset->width(), 256);
    EXPECT_EQ(LevelMark(first), 2);
    // The saved file has no LOD in its name, because this one file serves every LOD requested
    // below.
    EXPECT_TRUE(fs::exists(fs::path(Engine::Application::persistentDataPath()) / "Planets" / "Earth.dds"));
    first.reset();
    for (int i = 0; i < 4; ++i) loop_.Frame();

    // Read locally from then on, by the downloadable and the local kinds.
    auto again = load(0, ResourceSourceType::DownloadableFile);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Asset->width(), 128);
    EXPECT_EQ(LevelMark(again), 3);
    auto local = load(2, ResourceSourceType::LocalFile);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->Asset->width(), 512);
    EXPECT_EQ(LevelMark(local), 1);
    // One request in total for three loads: the saved file answered the later two.
    EXPECT_EQ(Gets(*server, "/f/Planets/Earth.dds"), 1);
}

TEST_F(LodLoadChainTest, DownloadableTextureFileMissingOnTheServerAnswersNothing) {
    TestSupport::TempDir served;
    auto server = TestSupport::ServerProcess::Files(served.Path().string());
    loader_.Helper->DefaultServerPrefix = server->Url("/f/");
    auto params = std::make_shared<LodTextureLoadParams>();
    // The format supplies the file extension, so the request goes to Planets/Vesta.pvr.
    params->TextureFormat = "pvr";
    auto got = Await([&](auto cb) {
        return loader_.LoadTextureAsync(std::string("Planets/Vesta"), 1, cb, ResourceSourceType::DownloadableFile,
                                        params);
    });
    EXPECT_EQ(got, nullptr);
    // At least one request, not exactly one, so the check still holds if the download is tried
    // more than once.
    EXPECT_GE(Gets(*server, "/f/Planets/Vesta.pvr"), 1);
    // A failed download must leave no file behind, or later loads would take it for a local copy.
    EXPECT_FALSE(fs::exists(fs::path(Engine::Application::persistentDataPath()) / "Planets" / "Vesta.pvr"));
}

} // namespace
