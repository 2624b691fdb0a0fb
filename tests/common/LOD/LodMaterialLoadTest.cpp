/*
 * Loads materials, and mesh and material pairs, from small PNG files in a temporary resource root,
 * and checks both what arrives and what is released. Loads that need a file finish only while the
 * test pumps frames through the main loop; loads whose pieces are cached finish inside the call.
 * The caches and resource roots are static, so the fixture clears them around each test.
 * EngineResourcesLoader::RefCount is the usual evidence that a texture is held or has been let go.
 * The later tests drive the same loader through its extension functions and through a scene
 * component that assigns the results to a mesh filter and renderer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../MainLoop.h"
#include "../SettingsHome.h"
#include "../TempDir.h"
#include "common/AssetBundleLoader/AssetBundleLoader.h"
#include "common/LOD/EngineResourcesLoader.h"
#include "common/LOD/LodMesh.h"
#include "common/LOD/LodResourceCache.h"
#include "common/LOD/LodResourceLoader.h"
#include "common/LOD/LodResourceLoaderExtensions.h"
#include "common/LOD/LodResourceLoaderObject.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"

namespace {

namespace fs = std::filesystem;
using Morvane::EngineResourcesLoader;
using Morvane::LodMaterialLoadParams;
using Morvane::LodMaterialTextureLoadParams;
using Morvane::LodResourceCache;
using Morvane::LodResourceLoader;
using Morvane::LodResourceLoaderExtensions;
using Morvane::ResourceSourceType;
using MaterialPtr = LodResourceLoader::ResourcePtr<Engine::Material>;

// Takes three of the named textures, in another order than the name list.
const char* kSurfaceShader = R"({
  "properties": {"_BumpTex": {"type": "Texture", "default": "white"},
                 "_MainTex": {"type": "Texture", "default": "white"},
                 "_NightTex": {"type": "Texture", "default": "white"}},
  "passes": [{"name": "one"}]
})";

// Gives each test its own loader, main loop and texture files. The caches behind them are static,
// so the tests stay independent only through Reset.
class LodMaterialLoadTest : public ::testing::Test {
protected:
    // Reset has to come before AddRoot, because it also clears the resource roots. The texture
    // name sits as a folder before the last path item, so a request for "Planets/Earth" and "Main"
    // finds "Planets/Main/Earth".
    LodMaterialLoadTest() {
        Reset();
        Engine::Resources::AddRoot(resources_.Path().string());
        Engine::Shader::Register("Test/Surface", nlohmann::json::parse(kSurfaceShader));
        for (const char* texture : {"Main", "Night", "Bump"}) {
            fs::create_directories(resources_.Path() / "Planets" / texture);
            // The width of 2 is what Has later looks for.
            Engine::Texture2D t(2, 2, Engine::TextureFormat::RGBA32, false);
            auto png = t.EncodeToPNG();
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before a load can read the file.
            std::ofstream(resources_.Path() / "Planets" / texture / "Earth.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
    }
    // The destructor body runs while all members still exist, so the frames can carry pending work
    // and releases to their end before the static state is cleared.
    ~LodMaterialLoadTest() override {
        for (int i = 0; i < 4; ++i) loop_.Frame();
        Reset();
        Engine::Shader::ResetForTests();
    }
    // Registered shaders are not touched here, so a test that calls this midway has to add the
    // resource root again but not the shader.
    static void Reset() {
        LodResourceCache::ResetForTests();
        EngineResourcesLoader::ResetForTests();
        Morvane::AssetBundleLoader::ResetForTests();
        Engine::Resources::Reset();
    }
    // True only for a 2 pixel wide Texture2D under a name other than "white", which is the default
    // that the shader declares. An unset property gives false, since the null test comes before
    // the name is read.
    static bool Has(const std::shared_ptr<Engine::Material>& m, const char* property) {
        auto t = m->GetTexture(property);
        return t && t->name != "white" && std::dynamic_pointer_cast<Engine::Texture2D>(t) &&
               std::dynamic_pointer_cast<Engine::Texture2D>(t)->width() == 2;
    }

    // A mesh held in the cache under a name and LOD, as a finished load leaves it.
    static LodResourceLoader::ResourcePtr<Engine::Mesh> HoldMesh(const std::string& name,
                                                                 std::optional<std::int32_t> lod) {
        // The source is local to this function; what keeps the mesh cached afterwards is the
        // counted handle it returns. A caller therefore has to store the result for as long as it
        // wants the cache hit, even if it never reads it.
        auto source = Morvane::MakeLodResource<Morvane::LodMesh>(std::make_shared<Engine::Mesh>(), name, lod,
                                                                 ResourceSourceType::EngineResource);
        return LodResourceLoader::IncrementResourceRefCountInCache<Engine::Mesh>(source, lod);
    }
    // Loads the three textures once, so that later materials find them cached.
    MaterialPtr LoadedMaterial() {
        // A function that returns a value cannot use ASSERT_TRUE, so a load that never arrives is
        // recorded as a failure and null is returned. The textures stay cached while the caller
        // holds the returned material.
        MaterialPtr got;
        loader_.LoadMaterialAsync(
            std::string("Test/Surface"), std::string("Planets/Earth"), std::nullopt, [&](MaterialPtr m) { got = m; },
            ResourceSourceType::EngineResource);
        EXPECT_TRUE(loop_.FramesUntil([&] { return got != nullptr; }));
        return got;
    }

    // A surface object whose loader component feeds its filter and renderer
    // with Planets/Earth through this test's loader.
    Morvane::LodResourceLoaderObject* Surface(Engine::SceneObject*& object) {
        // The object is handed out through the reference because the caller has to destroy it,
        // while the component is what the tests work with.
        object = Engine::SceneObject::Create("Surface");
        auto* component = object->AddComponent<Morvane::LodResourceLoaderObject>();
        component->meshFilter = object->AddComponent<Engine::MeshFilter>();
        component->meshRenderer = object->AddComponent<Engine::MeshRenderer>();
        // The component gets the address of the fixture's loader, so the object must be destroyed
        // before the fixture is.
        component->loader = &loader_;
        component->shaders = {"Test/Surface"};
        // One path serves both kinds: the mesh is looked up as "Planets/Earth", the textures as
        // "Planets/Main/Earth" and so on.
        component->meshPath = component->texturesPath = "Planets/Earth";
        return component;
    }

    // Members are destroyed in reverse order: the loader goes first, while the main loop it worked
    // with still exists, and the settings home goes last.
    TestSupport::SettingsHome home_;
    TestSupport::MainLoop loop_;
    TestSupport::TempDir resources_;
    LodResourceLoader loader_;
};

// Parameters are given for Main alone, so Night and Bump show that a texture without an entry is
// still loaded and keeps the default offset and scale.
TEST_F(LodMaterialLoadTest, EveryTextureTheShaderTakesIsPlacedWithItsOffset) {
    auto params = std::make_shared<LodMaterialLoadParams>();
    auto main = std::make_shared<LodMaterialTextureLoadParams>();
    main->TextureOffset = Engine::Vector2(0.5f, 0);
    // The map is optional and empty at first, so it has to be created before it can be indexed.
    // Its key is the plain texture name "Main", not the shader property "_MainTex".
    params->MaterialTextureNameToParams.emplace();
    (*params->MaterialTextureNameToParams)["Main"] = main;
    MaterialPtr got;
    auto work = loader_.LoadMaterialAsync(
        std::string("Test/Surface"), std::string("Planets/Earth"), std::nullopt, [&](MaterialPtr m) { got = m; },
        ResourceSourceType::EngineResource, params);
    // Nothing is cached yet, so the load cannot finish before frames have run.
    ASSERT_FALSE(work->IsCompleted());
    ASSERT_TRUE(loop_.FramesUntil([&] { return got != nullptr; }));
    auto material = got->Asset;
    ASSERT_TRUE(material);
    for (const char* property : {"_MainTex", "_NightTex", "_BumpTex"}) EXPECT_TRUE(Has(material, property)) << property;
    EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").x, 0.5f);
    EXPECT_FLOAT_EQ(material->GetTextureOffset("_NightTex").x, 0.0f);
    EXPECT_FLOAT_EQ(material->GetTextureScale("_MainTex").x, 1.0f);
    // One material load adds one count for the texture, which is the count that has to be given
    // back below.
    EXPECT_EQ(EngineResourcesLoader::RefCount("Planets/Main/Earth"), 1);

    // Releasing the material releases its three textures.
    std::weak_ptr<Engine::Material> weak = material;
    // The material is reachable from this local, from the handle and from the finished work. All
    // three have to be dropped before the weak pointer can expire.
    material.reset();
    got.reset();
    work.reset();
    // The counts are read after some frames because a release need not reach EngineResourcesLoader
    // at the moment the last handle goes.
    for (int i = 0; i < 6; ++i) loop_.Frame();
    EXPECT_TRUE(weak.expired());
    for (const char* t : {"Planets/Main/Earth", "Planets/Night/Earth", "Planets/Bump/Earth"})
        EXPECT_EQ(EngineResourcesLoader::RefCount(t), 0) << t;
}

// Textures load one after another in the order of the loader's name list, although the shader
// declares Bump first. That makes it possible to stop between the second and the third.
TEST_F(LodMaterialLoadTest, OrderFollowsTheNameListAndCancellingAtTheThirdReleasesTheFirstTwo) {
    bool called = false;
    auto work = loader_.LoadMaterialAsync(
        std::string("Test/Surface"), std::string("Planets/Earth"), std::nullopt, [&](MaterialPtr) { called = true; },
        ResourceSourceType::EngineResource);
    // Main arrives first, then Night; Bump has not started before Night is in.
    ASSERT_TRUE(loop_.FramesUntil([] { return EngineResourcesLoader::RefCount("Planets/Main/Earth") == 1; }));
    EXPECT_EQ(EngineResourcesLoader::RefCount("Planets/Night/Earth"), 0);
    EXPECT_EQ(EngineResourcesLoader::RefCount("Planets/Bump/Earth"), 0);
    ASSERT_TRUE(loop_.FramesUntil([] { return EngineResourcesLoader::RefCount("Planets/Night/Earth") == 1; }));
    EXPECT_EQ(EngineResourcesLoader::RefCount("Planets/Bump/Earth"), 0);
    // Bump is loading now: cancel.
    ASSERT_TRUE(loop_.FramesUntil([&] {
        // The loader's count alone shows that Night was read; the cache entry shows that it has
        // been taken in as a resource. Waiting for it means that the cancel meets two finished
        // textures and one on its way.
        return LodResourceCache::HasResource<Engine::Texture>(std::string("Planets/Night/Earth"), std::nullopt);
    }));
    work->Cancel();
    // The Bump load may still finish after the cancel, so frames are run to show that its texture
    // is given back too and that the callback stays silent.
    for (int i = 0; i < 8; ++i) loop_.Frame();
    EXPECT_FALSE(called);
    for (const char* t : {"Planets/Main/Earth", "Planets/Night/Earth", "Planets/Bump/Earth"})
        EXPECT_EQ(EngineResourcesLoader::RefCount(t), 0) << t;
}

// Covers two ends of ownership: an unknown shader gives finished work without a resource, even
// with a null callback, and a material supplied by the caller is filled in place and survives the
// disposal of its handle.
TEST_F(LodMaterialLoadTest, NoShaderCompletesAtOnceAndAFilledMaterialIsNotTheLoadersToDestroy) {
    auto none = loader_.LoadMaterialAsync(std::string("No/Such"), std::string("Planets/Earth"), std::nullopt, nullptr,
                                          ResourceSourceType::EngineResource);
    EXPECT_TRUE(none->IsCompleted());
    EXPECT_EQ(none->LoadedResource, nullptr);

    auto mine = std::make_shared<Engine::Material>(Engine::Shader::Find("Test/Surface"));
    MaterialPtr got;
    loader_.LoadMaterialAsync(
        mine, std::string("Planets/Earth"), std::nullopt, [&](MaterialPtr m) { got = m; },
        ResourceSourceType::EngineResource);
    ASSERT_TRUE(loop_.FramesUntil([&] { return got != nullptr; }));
    // The handle wraps the very object that was passed in; no copy is made.
    EXPECT_EQ(got->Asset, mine);
    EXPECT_TRUE(Has(mine, "_BumpTex"));
    // Disposing the handle gives back the texture counts but leaves the material alone. The count
    // falls to 0 while the material still refers to its textures, so both checks below can hold
    // together.
    got->Dispose();
    for (int i = 0; i < 6; ++i) loop_.Frame();
    EXPECT_EQ(EngineResourcesLoader::RefCount("Planets/Main/Earth"), 0);
    EXPECT_TRUE(Has(mine, "_MainTex")); // still the caller's, with what was set on it
}

// No mesh was written or cached under "Planets/Earth", while all three textures exist. A pair is
// all or nothing, so the material half that did load has to be released again.
TEST_F(LodMaterialLoadTest, PairWithoutItsMeshGivesNothingAndReleasesTheMaterial) {
    bool called = false;
    // Starts as a real object, so that null at the end proves the callback delivered null and not
    // merely that nothing was assigned.
    std::shared_ptr<Morvane::LodMeshAndMaterial> got = std::make_shared<Morvane::LodMeshAndMaterial>();
    auto work = loader_.LoadMeshAndMaterialAsync(
        std::string("Test/Surface"), std::string("Planets/Earth"), std::nullopt, std::nullopt,
        [&](auto r) { got = r, called = true; }, ResourceSourceType::EngineResource,
        ResourceSourceType::EngineResource);
    ASSERT_FALSE(work->IsCompleted());
    ASSERT_TRUE(loop_.FramesUntil([&] { return called; }));
    EXPECT_EQ(got, nullptr);
    for (int i = 0; i < 6; ++i) loop_.Frame();
    for (const char* t : {"Planets/Main/Earth", "Planets/Night/Earth", "Planets/Bump/Earth"})
        EXPECT_EQ(EngineResourcesLoader::RefCount(t), 0) << t;
}

// When mesh and textures are all cached, the pair is ready on return and the result is read from
// the work, not from the callback.
TEST_F(LodMaterialLoadTest, PairFromTheCacheCompletesInsideTheCall) {
    // A held mesh and a held material put every piece in the cache.
    auto source = Morvane::MakeLodResource<Morvane::LodMesh>(std::make_shared<Engine::Mesh>(), "Planets/Earth",
                                                             std::nullopt, ResourceSourceType::EngineResource);
    auto mesh = LodResourceLoader::IncrementResourceRefCountInCache<Engine::Mesh>(source, std::nullopt);
    // From here the counted handle in mesh is what holds the entry.
    source.reset();
    MaterialPtr first;
    loader_.LoadMaterialAsync(
        std::string("Test/Surface"), std::string("Planets/Earth"), std::nullopt, [&](MaterialPtr m) { first = m; },
        ResourceSourceType::EngineResource);
    ASSERT_TRUE(loop_.FramesUntil([&] { return first != nullptr; }));

    bool called = false;
    auto work = loader_.LoadMeshAndMaterialAsync(
        std::string("Test/Surface"), std::string("Planets/Earth"), std::nullopt, std::nullopt,
        [&](auto) { called = true; }, ResourceSourceType::EngineResource, ResourceSourceType::EngineResource);
    // The material loaded above must still be held at this point: it keeps the three textures
    // cached.
    ASSERT_TRUE(work->IsCompleted());
    ASSERT_TRUE(work->LoadedResource);
    EXPECT_EQ(work->LoadedResource->LodMesh->Asset, mesh->Asset);
    ASSERT_TRUE(work->LoadedResource->LodMaterial->Asset);
    EXPECT_NE(work->LoadedResource->LodMaterial->Asset, first->Asset); // materials are never shared
    EXPECT_TRUE(Has(work->LoadedResource->LodMaterial->Asset, "_NightTex"));
    // A frame is run to show that the callback is not merely postponed: work that completes inside
    // the call does not call back at all.
    loop_.Frame();
    EXPECT_FALSE(called);
}

// With "A" at 0, an empty name at 1 and "B" at 2, LOD 1 falls back to "A" and LOD 5, past the end,
// takes "B". LOD -2 is below the list and still gets "A". A list of empty names gives an empty
// string.
TEST(LodResourceLoaderObjectTest, ShaderByLodTakesTheNearestNamedOneAtOrBelow) {
    Morvane::LodResourceLoaderObject object;
    object.shaders = {"A", "", "B"};
    struct Case {
        std::int32_t lod;
        const char* shader;
    };
    for (const Case& c : {Case{1, "A"}, Case{5, "B"}, Case{-2, "A"}, Case{2, "B"}, Case{0, "A"}})
        EXPECT_EQ(object.ShaderByLOD(c.lod), c.shader) << c.lod;
    object.shaders = {"", ""};
    EXPECT_EQ(object.ShaderByLOD(1), "");
}

// With automatic loading the component follows NeededLOD by itself; the test never calls
// LoadResources. It should load once for LOD 3 and fail once for LOD 4.
TEST_F(LodMaterialLoadTest, LoaderObjectLoadsOncePerNeededLodAndShowsThePair) {
    // LOD 3 of the mesh is held in the cache; the textures are built in.
    auto source = Morvane::MakeLodResource<Morvane::LodMesh>(std::make_shared<Engine::Mesh>(), "Planets/Earth", 3,
                                                             ResourceSourceType::EngineResource);
    auto held = LodResourceLoader::IncrementResourceRefCountInCache<Engine::Mesh>(source, 3);
    Engine::SceneObject* object = nullptr;
    auto* component = Surface(object);
    component->isAutoLoad = true;
    std::int32_t needed = 3;
    // Captured by reference, so that assigning to needed later changes what the component sees in
    // the following frames.
    component->NeededLOD = [&] { return needed; };
    std::vector<std::int32_t> complete, failed;
    component->LoadingComplete = [&](std::int32_t lod) { complete.push_back(lod); };
    component->LoadingFailed = [&](std::int32_t lod) { failed.push_back(lod); };
    ASSERT_TRUE(loop_.FramesUntil([&] { return !complete.empty() || !failed.empty(); }));
    // Ten more frames at an unchanged LOD would expose a repeated load as a second entry in
    // complete.
    for (int i = 0; i < 10; ++i) loop_.Frame();
    EXPECT_EQ(complete, (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(component->IsReady());
    EXPECT_EQ(component->meshFilter->sharedMesh(), source->Asset);
    EXPECT_EQ(component->meshRenderer->sharedMaterial(), component->lodMaterial->Asset);
    EXPECT_FALSE(component->IsLoading);

    // LOD 4 exists nowhere: one failed load, not retried while 4 is needed.
    needed = 4;
    for (int i = 0; i < 20; ++i) loop_.Frame();
    EXPECT_EQ(failed, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(complete.size(), 1u);
    // The failed LOD stays recorded as the target, in agreement with the single entry in failed
    // after twenty frames of the same demand.
    EXPECT_EQ(component->targetLOD, 4);

    component->UnloadResources();
    EXPECT_EQ(component->meshFilter->sharedMesh(), nullptr);
    EXPECT_FALSE(component->IsReady());
    // The callbacks refer to locals of this test, so the object has to go before they do.
    Engine::Object::DestroyImmediate(object);
}

// Runs the four extension functions, direct or queued and new or filled material, with a
// persistent entry, and two of them without one.
TEST_F(LodMaterialLoadTest, MaterialsAreMadePersistentOnlyWhenAsked) {
    struct Case {
        bool queued, fill, persistent;
    };
    for (const Case& c : {Case{false, false, true}, Case{false, true, true}, Case{true, false, true},
                          Case{true, true, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "queued " << c.queued << " fill " << c.fill << " persistent "
                                        << c.persistent);
        // A persistent entry from the previous case would make the HasResource check below pass or
        // fail for the wrong reason, so the cache starts empty each time. The root was cleared
        // with it and is added again.
        Reset();
        Engine::Resources::AddRoot(resources_.Path().string());
        std::string name = "Planets/Earth";
        MaterialPtr got;
        auto callback = [&](MaterialPtr m) { got = m; };
        // The type of the second argument picks the overload: an optional shader name makes a new
        // material, a material pointer fills that one.
        std::optional<std::string> shader("Test/Surface");
        auto mine = std::make_shared<Engine::Material>(Engine::Shader::Find("Test/Surface"));
        auto source = ResourceSourceType::EngineResource;
        LodResourceLoader::WorkPtr<Engine::Material> work;
        if (c.queued && c.fill)
            work = LodResourceLoaderExtensions::EnqueueLoadMaterialAsync(loader_, mine, name, 2, callback, source,
                                                                         nullptr, c.persistent);
        else if (c.queued)
            work = LodResourceLoaderExtensions::EnqueueLoadMaterialAsync(loader_, shader, name, 2, callback, source,
                                                                         nullptr, c.persistent);
        else if (c.fill)
            work = LodResourceLoaderExtensions::LoadMaterialAsync(loader_, mine, name, 2, callback, source, nullptr,
                                                                  c.persistent);
        else
            work = LodResourceLoaderExtensions::LoadMaterialAsync(loader_, shader, name, 2, callback, source, nullptr,
                                                                  c.persistent);
        ASSERT_TRUE(loop_.FramesUntil([&] { return got != nullptr; }));
        EXPECT_EQ(got->Asset == mine, c.fill);
        // Checked while got still holds the material, so a live handle alone does not put a
        // material in the cache; the persistent flag does.
        EXPECT_EQ(LodResourceCache::HasResource<Engine::Material>(name, 2), c.persistent);
        // The material is a type of its own in the cache: no texture entry answers for it.
        EXPECT_FALSE(LodResourceCache::HasResource<Engine::Texture>(name, 2));
        got.reset();
        // The work holds the resource as well, so both are dropped and given frames to release
        // before the next case resets the cache.
        work.reset();
        for (int i = 0; i < 4; ++i) loop_.Frame();
    }
}

// Queueing does not force a wait: with all three textures cached, the fill is done on return and,
// as with the pair, no callback follows.
TEST_F(LodMaterialLoadTest, QueuedFillWithEveryTextureCachedIsMadeInsideTheCall) {
    // Has to stay alive through the test, since it is what keeps the textures cached.
    auto first = LoadedMaterial();
    auto mine = std::make_shared<Engine::Material>(Engine::Shader::Find("Test/Surface"));
    bool called = false;
    auto work = loader_.EnqueueLoadMaterialAsync(
        mine, std::string("Planets/Earth"), std::nullopt, [&](MaterialPtr) { called = true; },
        ResourceSourceType::EngineResource);
    ASSERT_TRUE(work->IsCompleted());
    ASSERT_TRUE(work->LoadedResource);
    EXPECT_EQ(work->LoadedResource->Asset, mine);
    // The materials differ but share the same texture object, which shows that the cached texture
    // was used and not loaded anew.
    EXPECT_EQ(mine->GetTexture("_NightTex"), first->Asset->GetTexture("_NightTex"));
    loop_.Frame();
    EXPECT_FALSE(called);
}

// The mesh and the material get different names on purpose, so that a mix-up between the two
// parameter objects would leave one half unfound.
TEST_F(LodMaterialLoadTest, PairWithParamsTakesItsNamesFromTheParameterObjects) {
    auto held = HoldMesh("Planets/EarthMesh", std::nullopt);
    auto meshParams = std::make_shared<Morvane::LodMeshLoadParams>();
    meshParams->Name = "Planets/EarthMesh";
    auto materialParams = std::make_shared<LodMaterialLoadParams>();
    materialParams->Name = "Planets/Earth";
    std::shared_ptr<Morvane::LodMeshAndMaterial> got;
    bool called = false;
    auto work = LodResourceLoaderExtensions::EnqueueLoadMeshAndMaterialAsyncWithParams(
        loader_, std::string("Test/Surface"), ResourceSourceType::EngineResource, meshParams, materialParams,
        [&](auto pair) { got = pair, called = true; });
    // The mesh is cached but the textures are not, so the pair has to wait for them.
    EXPECT_FALSE(work->IsCompleted());
    ASSERT_TRUE(loop_.FramesUntil([&] { return called; }));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->LodMesh->Asset, held->Asset);
    EXPECT_FALSE(got->LodMesh->Lod.has_value());
    EXPECT_TRUE(Has(got->LodMaterial->Asset, "_BumpTex"));
    // The call writes the shader name and source type into the caller's own parameter object, so
    // they remain there after the load.
    EXPECT_EQ(materialParams->ShaderName, "Test/Surface");
    EXPECT_EQ(materialParams->SourceType, ResourceSourceType::EngineResource);
}

// Mesh and material are shown as they arrive, not as a pair. A LOD 0 material kept across an
// unload can then fill the gap until the wanted one is loaded.
TEST_F(LodMaterialLoadTest, SeparateModeShowsTheCachedZeroMaterialAtOnceAfterAnUnload) {
    auto held0 = HoldMesh("Planets/Earth", 0);
    auto held3 = HoldMesh("Planets/Earth", 3);
    Engine::SceneObject* object = nullptr;
    auto* component = Surface(object);
    component->meshAndMaterialAreNotSynced = true;
    component->CacheZeroLodIsEnabled(true);
    std::int32_t needed = 0;
    component->NeededLOD = [&] { return needed; };
    std::vector<std::int32_t> complete, failed, meshes, materials;
    component->LoadingComplete = [&](std::int32_t lod) { complete.push_back(lod); };
    component->LoadingFailed = [&](std::int32_t lod) { failed.push_back(lod); };
    component->MeshLoaded = [&](std::int32_t lod) { meshes.push_back(lod); };
    component->MaterialLoaded = [&](std::int32_t lod) { materials.push_back(lod); };

    component->LoadResources();
    // The mesh is in the cache and shown inside the call; the material comes later.
    EXPECT_EQ(meshes, (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(materials.empty());
    ASSERT_TRUE(loop_.FramesUntil([&] { return !complete.empty(); }));
    // Kept to compare with later: the same material must reappear after the unload, and must be
    // replaced in the end.
    auto zero = component->lodMaterial;
    ASSERT_TRUE(zero);
    EXPECT_EQ(component->meshRenderer->sharedMaterial(), zero->Asset);
    EXPECT_EQ(component->meshFilter->sharedMesh(), held0->Asset);

    component->UnloadResources();
    // The unload clears the renderer, yet the component still has the LOD 0 material to show again
    // below.
    EXPECT_EQ(component->meshRenderer->sharedMaterial(), nullptr);
    needed = 3;
    // Cleared so that it records the second round alone; complete is left as it is, which is why
    // the wait below is for two entries.
    materials.clear();
    component->LoadResources();
    // Before the LOD 3 material arrives, the LOD 0 one is shown with the LOD 3 mesh.
    EXPECT_EQ(materials, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(component->meshRenderer->sharedMaterial(), zero->Asset);
    EXPECT_EQ(component->meshFilter->sharedMesh(), held3->Asset);
    // Showing the LOD 0 material does not end the load: the component stays busy and reports LOD 3
    // as complete only when its own material is in.
    EXPECT_TRUE(component->IsLoading);
    ASSERT_TRUE(loop_.FramesUntil([&] { return complete.size() == 2; }));
    EXPECT_EQ(complete, (std::vector<std::int32_t>{0, 3}));
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(materials, (std::vector<std::int32_t>{0, 3}));
    EXPECT_NE(component->lodMaterial, zero);
    EXPECT_EQ(component->lodMaterial->Lod, 3);
    EXPECT_EQ(component->meshRenderer->sharedMaterial(), component->lodMaterial->Asset);
    EXPECT_FALSE(component->IsLoading);
    Engine::Object::DestroyImmediate(object);
}

} // namespace
