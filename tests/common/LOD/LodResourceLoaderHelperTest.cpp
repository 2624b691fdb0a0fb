/*
 * Checks the rules that turn a resource name, LOD and asset type into paths, addresses, sizes and
 * lookup orders. The functions work on strings and numbers alone, so no main loop, files or cache
 * are needed. Several tests change a setting on their own helper object, which leaves the others
 * unaffected.
 */
#include <gtest/gtest.h>

#include "common/LOD/LodResourceLoaderHelper.h"
#include "platform/Core/Application.h"
#include "platform/Resources/AssetBundleExtension.h"

using Morvane::LodAssetType;
using Morvane::LodResourceLoaderHelper;
using Lods = std::vector<LodResourceLoaderHelper::OptLod>;

namespace {
// The engine constant comes without the dot, so it is added once here for all expected paths.
const std::string kExt = std::string(".") + Engine::AssetBundleExtension;
}

// Two digits are a minimum, so 123 is kept whole. The minus sign does not count as a digit, which
// makes -1 into "-01". No LOD leaves the name bare, which differs from LOD 0 with its "00".
TEST(LodResourceLoaderHelper, CombineNameWithLodFormatsAtLeastTwoDigits) {
    struct Case {
        LodResourceLoaderHelper::OptLod lod;
        const char* expected;
    } cases[] = {{7, "Moon07"}, {std::nullopt, "Moon"}, {10, "Moon10"},
                 {0, "Moon00"}, {123, "Moon123"},       {-1, "Moon-01"}};
    for (auto& c : cases) EXPECT_EQ(LodResourceLoaderHelper::CombineNameWithLOD("Moon", c.lod), c.expected);
}

TEST(LodResourceLoaderHelper, InsertItemBeforeLastDropsTheExtension) {
    // The item becomes a folder before the last part, and ".c" is dropped. A name without a
    // folder, as in the next case, simply gets the item in front.
    EXPECT_EQ(LodResourceLoaderHelper::InsertItemBeforeLast("a/b.c", "X"), "a/X/b");
    EXPECT_EQ(LodResourceLoaderHelper::InsertItemBeforeLast("earth", "Mesh"), "Mesh/earth");
    EXPECT_EQ(LodResourceLoaderHelper::InsertItemBeforeLast("Planets/Earth/earth.png", "Night"),
              "Planets/Earth/Night/earth");
    EXPECT_EQ(LodResourceLoaderHelper::CombineMaterialTextureName("Planets/Earth", "Main"), "Planets/Main/Earth");
}

TEST(LodResourceLoaderHelper, MarsMeshPathsPerSource) {
    LodResourceLoaderHelper h;
    std::string name = LodResourceLoaderHelper::CombineNameWithLOD("Planets/Mars", 2);
    EXPECT_EQ(h.GetAssetBundleStreamingAssetsPath(name, LodAssetType::Mesh),
              Engine::Application::streamingAssetsPath() + "/Planets/Mesh/Mars02" + kExt);
    // Bundle paths gain a "Mesh" folder, but engine resource paths keep the name as it is.
    EXPECT_EQ(LodResourceLoaderHelper::GetEngineResourcePath(name, LodAssetType::Mesh), "Planets/Mars02");
    EXPECT_EQ(h.GetAssetBundleLocalPath("Objects/Rover", LodAssetType::Template),
              Engine::Application::persistentDataPath() + "/Objects/Template/Rover" + kExt);
    // The server address carries no bundle extension, and the slash that ends the base is not
    // doubled.
    EXPECT_EQ(h.GetAssetBundleServerUri("Planets/Mars02", std::string("https://x.test/"), LodAssetType::Mesh),
              "https://x.test/AssetBundles/Planets/Mesh/Mars02");
}

TEST(LodResourceLoaderHelper, TextureFilesUseTheFormatOrTheDdsDefault) {
    LodResourceLoaderHelper h;
    EXPECT_EQ(h.DefaultTextureFileFormat, "dds");
    EXPECT_EQ(h.GetFileStreamingAssetsPath("Planets/Earth", std::nullopt, LodAssetType::Texture),
              Engine::Application::streamingAssetsPath() + "/Planets/Earth.dds");
    // An explicit format replaces the extension already in the name.
    EXPECT_EQ(h.GetFileLocalPath("Planets/Earth.png", std::string("pvr"), LodAssetType::Texture),
              Engine::Application::persistentDataPath() + "/Planets/Earth.pvr");
    // With an empty default and no format given, the name keeps its own extension. The base has no
    // final slash here, so one is added.
    h.DefaultTextureFileFormat = "";
    EXPECT_EQ(
        h.GetFileServerUri("Planets/earth.png", std::nullopt, std::string("https://x.test"), LodAssetType::Texture),
        "https://x.test/Planets/earth.png");
}

TEST(LodResourceLoaderHelper, PathJoinAndExtensionRules) {
    EXPECT_EQ(LodResourceLoaderHelper::Combine("", "b"), "b");
    EXPECT_EQ(LodResourceLoaderHelper::Combine("a/", "b"), "a/b");
    // A second path that starts with a slash replaces the first.
    EXPECT_EQ(LodResourceLoaderHelper::Combine("a", "/b"), "/b");
    // The dot belongs to the folder, not to the last part, so "x" is appended and nothing is
    // replaced.
    EXPECT_EQ(LodResourceLoaderHelper::ChangeExtension("a.b/c", std::string("x")), "a.b/c.x");
    // An empty extension means no change, not removal.
    EXPECT_EQ(LodResourceLoaderHelper::ChangeExtension("a/c.y", std::string("")), "a/c.y");
    // An extension that is already there is not added twice, whereas ".x" is kept and followed by
    // the bundle extension.
    EXPECT_EQ(LodResourceLoaderHelper::AppendAssetBundleExtension("a" + kExt), "a" + kExt);
    EXPECT_EQ(LodResourceLoaderHelper::AppendAssetBundleExtension("a.x"), "a.x" + kExt);
}

// LOD 5 gives 128 << 5 = 4096 and LOD 16 gives 8388608, the largest size accepted. From 17 on the
// result is 0, well before the shift would overflow at 24, and a negative LOD gives 0 too.
TEST(LodResourceLoaderHelper, DesiredSizeDoublesAndRefusesWrappingLods) {
    for (int lod = 0; lod <= 5; ++lod) EXPECT_EQ(LodResourceLoaderHelper::LODToDesiredSize(lod), 128 << lod);
    EXPECT_EQ(LodResourceLoaderHelper::LODToDesiredSize(5), 4096);
    EXPECT_EQ(LodResourceLoaderHelper::LODToDesiredSize(16), 1 << 23);
    for (int lod : {17, 24, 25, -1}) EXPECT_EQ(LodResourceLoaderHelper::LODToDesiredSize(lod), 0) << lod;
}

TEST(LodResourceLoaderHelper, LodLookupOrder) {
    LodResourceLoaderHelper h;
    // The search goes from the wanted LOD down to 0 and ends with the name without a LOD.
    EXPECT_EQ(h.EnumerateLodsToLookup(5), (Lods{5, 4, 3, 2, 1, 0, std::nullopt}));
    EXPECT_EQ(h.EnumerateLodsToLookup(0), (Lods{0, std::nullopt}));
    auto twenty = h.EnumerateLodsToLookup(20);
    // LOD 20 starts at 16, the highest with a desired size: 17 LODs from 16 to 0 and the bare name
    // make 18.
    ASSERT_EQ(twenty.size(), 18u);
    EXPECT_EQ(twenty.front(), 16);
    EXPECT_EQ(h.EnumerateLodsToLookup(-3), (Lods{std::nullopt}));
    // Switched off, the list is empty; not even the requested LOD is in it.
    h.ResourceLODLookupEnabled = false;
    EXPECT_TRUE(h.EnumerateLodsToLookup(5).empty());
}

TEST(LodResourceLoaderHelper, SourcesByType) {
    LodResourceLoaderHelper h;
    EXPECT_EQ(h.GetSourceTypePriorityList(LodAssetType::Mesh).size(), 3u);
    EXPECT_EQ(h.GetSourceTypePriorityList(LodAssetType::Texture).size(), 5u);
    // Templates have no default sources, unlike meshes and textures.
    EXPECT_TRUE(h.GetSourceTypePriorityList(LodAssetType::Template).empty());
    EXPECT_EQ(LodResourceLoaderHelper::GetShaderTextureName("CloudsGlossLight"), "_CloudsGlossLightTex");
    EXPECT_EQ(h.MaterialTextureNames.size(), 13u);
}
