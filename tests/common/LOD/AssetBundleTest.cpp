/*
 * Checks asset bundles from packing to unloading: source files are written to a temporary
 * directory, packed into one bundle on disk, and read back by name and type. The entries name
 * their sources relative to that directory, so the files must be there before Pack runs. A wrong
 * name, a wrong type or damaged content gives a null pointer instead of an asset. The open tests
 * cover the direct call, the callback form and the route through LoadManager.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../MainLoop.h"
#include "../TempDir.h"
#include "common/Utils/LoadManager.h"
#include "platform/Bundles/AssetBundle.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFile.h"

using Engine::AssetBundle;

namespace {

// Fills all eight pixels with one colour and forces alpha to 1, so c.a has no effect. The unequal
// sides, 4 by 2, let a width check notice swapped dimensions.
std::string WritePng(const std::filesystem::path& dir, const std::string& file, Engine::Color32 c) {
    Engine::Texture2D t(4, 2, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel(x, y, Engine::Color(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1));
    auto png = t.EncodeToPNG();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Pack reads it.
    std::ofstream(dir / file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    return file;
}

std::string PackSample(const TestSupport::TempDir& dir) {
    WritePng(dir.Path(), "mars.png", {200, 10, 10, 255});
    TestSupport::TempDir::Write(dir.Path() / "info.txt", "hello");
    std::string bundle = (dir.Path() / (std::string("Mars02.") + Engine::AssetBundleExtension)).string();
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failed
    // pack the path is still returned, and the caller's check of the opened bundle stops the test.
    EXPECT_TRUE(AssetBundle::Pack(bundle, {{"Mars02", "Texture2D", "mars.png"}, {"Info", "TextAsset", "info.txt"}},
                                  dir.Path().string(), &error))
        << error;
    return bundle;
}

} // namespace

TEST(AssetBundle, PackedBundleLoadsNamedAssetsWithATypeTest) {
    TestSupport::TempDir dir;
    auto bundle = AssetBundle::LoadFromFile("file://" + PackSample(dir));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"Mars02", "Info"}));
    auto tex = bundle->LoadTexture("Mars02");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->GetPixels32()[0].r, 200);
    // An entry of another type is answered like a missing name, with null.
    EXPECT_EQ(bundle->LoadTexture("Info"), nullptr);
    EXPECT_EQ(bundle->LoadTexture("Nope"), nullptr);
    auto text = bundle->LoadTextAsset("Info");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello");
    // Two successful loads are counted; the two failed lookups above add nothing.
    EXPECT_EQ(bundle->LoadedObjectCount(), 2u);
    bundle->Unload(true);
    EXPECT_TRUE(bundle->IsUnloaded());
    EXPECT_EQ(bundle->LoadedObjectCount(), 0u);
    EXPECT_EQ(bundle->LoadTextAsset("Info"), nullptr);
}

TEST(AssetBundle, OpenFailuresCarryAnErrorText) {
    TestSupport::TempDir dir;
    TestSupport::TempDir::Write(dir.Path() / "junk.bundle", "not a zip");
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromFile((dir.Path() / "junk.bundle").string(), &error), nullptr);
    EXPECT_NE(error.find("AssetBundle.LoadFromFile: cannot open"), std::string::npos) << error;
    TestSupport::MainLoop loop;
    std::string asyncError;
    bool done = false;
    // done is set only by a null bundle, so an unexpected success would fail the wait below.
    AssetBundle::LoadFromFileAsync((dir.Path() / "missing.bundle").string(), [&](auto b, const std::string& e) {
        done = b == nullptr;
        asyncError = e;
    });
    ASSERT_TRUE(loop.FramesUntil([&] { return done; }));
    EXPECT_FALSE(asyncError.empty());
}

TEST(AssetBundle, LoadManagerOpensRealBundles) {
    TestSupport::MainLoop loop;
    TestSupport::TempDir dir;
    // The manager's state is static and shared by the whole process, so it is cleared before the
    // test and again after it.
    Morvane::LoadManager::ResetForTests();
    std::shared_ptr<AssetBundle> got;
    Morvane::LoadManager::LoadAsset(PackSample(dir), [&](std::shared_ptr<AssetBundle> b) { got = b; });
    ASSERT_TRUE(loop.FramesUntil([&] { return got != nullptr; }));
    EXPECT_TRUE(got->Contains("Mars02"));
    loop.Shutdown();
    Morvane::LoadManager::ResetForTests();
}

TEST(AssetBundle, AMeshAssetIsReadFromItsBinaryFileAndADamagedOneGivesNone) {
    TestSupport::TempDir dir;
    Engine::Mesh cloud("Galaxy_Sb");
    cloud.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    cloud.SetColors({Engine::Color(1, 0, 0, 1), Engine::Color(0, 1, 0, 1), Engine::Color(0, 0, 1, 1)});
    cloud.SetTriangles({0, 1, 2});
    const auto bytes = Engine::MeshFile::Write(cloud);
    std::ofstream(dir.Path() / "cloud.mesh", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Pack takes this six-character file without complaint; the damage shows only when the mesh is
    // loaded.
    TestSupport::TempDir::Write(dir.Path() / "broken.mesh", "NXMESH");
    const std::string path = (dir.Path() / (std::string("Galaxy_Sb.") + Engine::AssetBundleExtension)).string();
    std::string error;
    ASSERT_TRUE(AssetBundle::Pack(path, {{"Galaxy_Sb", "Mesh", "cloud.mesh"}, {"Broken", "Mesh", "broken.mesh"}},
                                  dir.Path().string(), &error))
        << error;
    auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle);
    auto mesh = bundle->LoadMesh("Galaxy_Sb");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name(), "Galaxy_Sb");
    EXPECT_EQ(mesh->vertexCount(), 3);
    EXPECT_EQ(mesh->vertices()[1].x, 1.0f);
    EXPECT_EQ(bundle->LoadMesh("Broken"), nullptr);
    EXPECT_EQ(bundle->LoadTexture("Galaxy_Sb"), nullptr);
    // Only the good mesh counts, not the broken one or the request for the wrong type.
    EXPECT_EQ(bundle->LoadedObjectCount(), 1u);
}
