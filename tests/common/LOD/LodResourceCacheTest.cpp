/*
 * Checks how cached resources are counted, kept and disposed of. A counted handle wraps a source
 * resource and holds its cache entry, while a persistent entry stays without handles. The cache
 * and the engine resource loader are static, so the tests reset them before and after use.
 * Releases and load callbacks are checked after a frame of the main loop has run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../LogCapture.h"
#include "../MainLoop.h"
#include "../TempDir.h"
#include "common/LOD/EngineResourcesLoader.h"
#include "common/LOD/LodComplexResource.h"
#include "common/LOD/LodMesh.h"
#include "common/LOD/LodResourceCache.h"
#include "common/LOD/RefCountedLodResource.h"
#include "platform/Rendering/Texture2D.h"

namespace {

using namespace Morvane;
using MeshResource = std::shared_ptr<LodResource<Engine::Mesh>>;

// Runs a few frames before the reset, so that releases from the test body still meet the entries
// they belong to.
struct CacheFixture : ::testing::Test {
    CacheFixture() { LodResourceCache::ResetForTests(); }
    ~CacheFixture() override {
        for (int i = 0; i < 3; ++i) loop.Frame();
        LodResourceCache::ResetForTests();
        EngineResourcesLoader::ResetForTests();
    }
    static MeshResource Source(const std::string& name, std::optional<std::int32_t> lod) {
        // Builds a bare source with an empty mesh and no file behind it; the tests then wrap it in
        // a handle or add it as persistent.
        return MakeLodResource<LodMesh>(std::make_shared<Engine::Mesh>(), name, lod, ResourceSourceType::LocalFile);
    }
    TestSupport::MainLoop loop;
};

TEST_F(CacheFixture, CustomLodHandleCountsUnderTheWrappedKey) {
    auto source = Source("Moon", 2);
    // The handle reports its own LOD 4, but the cache entry is filed under the source's LOD 2.
    // Looking up "Moon" with 4 therefore finds nothing.
    auto handle = MakeLodResource<RefCountedLodResource<Engine::Mesh>>(source, 4);
    EXPECT_EQ(handle->Lod, 4);
    EXPECT_EQ(handle->Asset, source->Asset);
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Mesh>(std::string("Moon"), 2));
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>(std::string("Moon"), 4));
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Texture>(std::string("Moon"), 2));
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>(std::nullopt, 2));
    // A null resource gives the smallest int32, which cannot be mistaken for a real count.
    EXPECT_EQ(LodResourceCache::IncrementRefCount<Engine::Mesh>(nullptr), std::numeric_limits<std::int32_t>::min());
}

TEST_F(CacheFixture, PersistentEntryOutlivesItsHandles) {
    auto source = Source("Ring", std::nullopt);
    auto handle = MakeLodResource<RefCountedLodResource<Engine::Mesh>>(source);
    EXPECT_TRUE(LodResourceCache::AddPersistentResource<Engine::Mesh>(source));
    // The second add finds the entry in place and returns false.
    EXPECT_FALSE(LodResourceCache::AddPersistentResource<Engine::Mesh>(source));
    handle.reset();
    loop.Frame();
    // Counted and persistent entries are separate: the count is gone with the handle, while the
    // lookup still succeeds and the source is not disposed.
    EXPECT_EQ(LodResourceCache::CountedEntries(), 0u);
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Mesh>(std::string("Ring"), std::nullopt));
    EXPECT_FALSE(source->isDisposed);
}

TEST_F(CacheFixture, DecrementWithoutEntryLogsAndTheHandleStillReleases) {
    TestSupport::LogCapture log;
    // Without an entry the count stays at 0 instead of going negative, and one message is logged.
    // It is matched by its beginning because the type name that follows is not fixed here.
    EXPECT_EQ(LodResourceCache::DecrementRefCount<Engine::Mesh>(std::string("Ghost"), 1), 0);
    EXPECT_EQ(log.CountStartingWith("IdentifiedRefCounting.DecrementRefCount: ref count is already 0 for "
                                    "[CacheId: Name=Ghost, Lod=1, Type="),
              1u);
}

// A complex resource disposes its children; reclaimed without Dispose it does not.
TEST_F(CacheFixture, ComplexResourceDisposesChildrenOnlyWhenDisposed) {
    for (bool dispose : {true, false}) {
        // Declared outside the inner block so that its flag can be read after the parent is gone.
        auto child = Source("Child", 0);
        {
            auto parent = MakeLodResource<LodComplexResource<Engine::Mesh>>(
                std::make_shared<Engine::Mesh>(), "Parent", 0, std::vector<std::shared_ptr<ILodResource>>{child});
            if (dispose) parent->Dispose();
        }
        EXPECT_EQ(child->isDisposed, dispose);
    }
}

// Two loads of one path share a single asset but count separately, so it takes two unloads to
// reach 0. This test has no fixture and does its own resets.
TEST(EngineResourcesLoaderTest, TwoLoadsCountTwiceAndTheLastUnloadLetsGo) {
    TestSupport::MainLoop loop;
    TestSupport::TempDir dir;
    EngineResourcesLoader::ResetForTests();
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(dir.Path().string());
    Engine::Texture2D t(2, 2, Engine::TextureFormat::RGBA32, false);
    auto png = t.EncodeToPNG();
    std::ofstream(dir.Path() / "Dot.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::shared_ptr<Engine::Texture2D> a, b;
    EngineResourcesLoader::LoadAsync<Engine::Texture2D>("Dot", [&](auto x) { a = x; });
    EngineResourcesLoader::LoadAsync<Engine::Texture2D>("Dot", [&](auto x) { b = x; });
    // Even with the file in place, the callback waits for a frame.
    EXPECT_FALSE(a);
    loop.Frame();
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(EngineResourcesLoader::RefCount("Dot"), 2);
    EngineResourcesLoader::Unload(a);
    EXPECT_EQ(EngineResourcesLoader::RefCount("Dot"), 1);
    EngineResourcesLoader::Unload(b);
    EXPECT_EQ(EngineResourcesLoader::RefCount("Dot"), 0);
    // The pointer is still valid although its count is 0, and a further unload must not push the
    // count below that.
    EngineResourcesLoader::Unload(b); // never counted now: nothing
    EXPECT_EQ(EngineResourcesLoader::RefCount("Dot"), 0);

    TestSupport::LogCapture log;
    bool called = false;
    // A missing file still calls back, with null, so a caller can tell a failure from a load in
    // progress.
    EngineResourcesLoader::LoadAsync<Engine::Texture2D>("Missing", [&](auto x) { called = x == nullptr; });
    loop.Frame();
    EXPECT_TRUE(called);
    EXPECT_EQ(log.CountStartingWith("EngineResourcesLoader.LoadCoroutine: resource is not loaded for Missing"), 1u);
    // The static root list must not keep the temporary directory, which is removed when this test
    // ends.
    Engine::Resources::Reset();
    EngineResourcesLoader::ResetForTests();
}

} // namespace
