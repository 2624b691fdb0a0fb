/*
 * Checks how the bundle loader shares, counts and releases bundles and assets. A load is requested
 * with a callback, the frame loop is run until the callback fires, and the loader's static
 * counters are then compared with the holds the test still has. Each delivered asset is one hold
 * that needs one UnloadAsset, and a bundle stays loaded until its last asset is released. The
 * other tests cover failures, which must answer with null and leave nothing held, and the form of
 * bundle addresses.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../LogCapture.h"
#include "../MainLoop.h"
#include "../TempDir.h"
#include "common/AssetBundleLoader/AssetBundleLoader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/TextAsset.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace {

using Engine::AssetBundle;
using Engine::TextAsset;
using Engine::Texture2D;
using Morvane::AssetBundleLoader;
using Bundles = AssetBundleLoader::BundleLoader;

// Packs a small real bundle with one texture and one text asset for each test, in a folder of its
// own. The loader's state is static, so it is reset on both sides of the test.
class AssetBundleLoaderTest : public ::testing::Test {
protected:
    AssetBundleLoaderTest() {
        AssetBundleLoader::ResetForTests();
        // Encoding a real texture gives the bundle a valid PNG without a binary file among the
        // test data.
        Engine::Texture2D t(2, 2, Engine::TextureFormat::RGBA32, false);
        auto png = t.EncodeToPNG();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before Pack reads it.
        std::ofstream(dir_.Path() / "mars.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        TestSupport::TempDir::Write(dir_.Path() / "info.txt", "hello");
        bundle_ = (dir_.Path() / (std::string("Mars02.") + Engine::AssetBundleExtension)).string();
        std::string error;
        // EXPECT is used since the fatal ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(AssetBundle::Pack(bundle_, {{"Mars02", "Texture2D", "mars.png"}, {"Info", "TextAsset", "info.txt"}},
                                      dir_.Path().string(), &error))
            << error;
    }
    // Runs before the members go, so the loader lets go of its bundles while the folder and the
    // loop still exist.
    ~AssetBundleLoaderTest() override { AssetBundleLoader::ResetForTests(); }

    TestSupport::MainLoop loop_;
    TestSupport::TempDir dir_;
    std::string bundle_;
};

TEST_F(AssetBundleLoaderTest, TwoLoadsOfOneAssetShareOneBundleOpenAndCountTwice) {
    std::shared_ptr<Texture2D> first, second;
    int calls = 0;
    AssetBundleLoader::LoadAsset<Texture2D>(bundle_, "Mars02", [&](auto t) { first = t, ++calls; });
    AssetBundleLoader::LoadAsset<Texture2D>(bundle_, "Mars02", [&](auto t) { second = t, ++calls; });
    EXPECT_EQ(calls, 0); // never inside the call
    ASSERT_TRUE(loop_.FramesUntil([&] { return calls == 2; }));
    ASSERT_TRUE(first);
    // Compares the pointers: both callers must get the very same object, not two equal textures.
    EXPECT_EQ(first, second);
    // OpenCount adds up the opens since the last reset, while LoadedBundleCount tells how many
    // bundles are held now.
    EXPECT_EQ(Bundles::OpenCount(), 1);
    EXPECT_EQ(Bundles::LoadedBundleCount(), 1u);
    EXPECT_EQ(AssetBundleLoader::LoadedAssetCount(), 1u);

    // Two loads made two holds on one asset. The first unload takes the count from 2 to 1 and
    // changes nothing visible; the second takes it to 0, and the bundle goes with the asset.
    AssetBundleLoader::UnloadAsset(first);
    EXPECT_EQ(AssetBundleLoader::LoadedAssetCount(), 1u); // one count left
    EXPECT_EQ(Bundles::LoadedBundleCount(), 1u);
    AssetBundleLoader::UnloadAsset(second);
    EXPECT_EQ(AssetBundleLoader::LoadedAssetCount(), 0u);
    EXPECT_EQ(Bundles::LoadedBundleCount(), 0u);
    AssetBundleLoader::UnloadAsset(second); // unrecorded now: ignored
    AssetBundleLoader::UnloadAsset(nullptr);
    EXPECT_EQ(Bundles::LoadedBundleCount(), 0u);
}

TEST_F(AssetBundleLoaderTest, TwoAssetsOfOneBundleOpenItOnceAndUnloadingOneKeepsIt) {
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<TextAsset> text;
    AssetBundleLoader::LoadAsset<Texture2D>(bundle_, "Mars02", [&](auto t) { texture = t; });
    AssetBundleLoader::LoadAsset<TextAsset>(bundle_, "Info", [&](auto t) { text = t; });
    ASSERT_TRUE(loop_.FramesUntil([&] { return texture && text; }));
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(Bundles::OpenCount(), 1);
    // The text asset still holds the bundle, so releasing the texture must leave it loaded.
    AssetBundleLoader::UnloadAsset(texture);
    EXPECT_EQ(Bundles::LoadedBundleCount(), 1u);
    AssetBundleLoader::UnloadAsset(text);
    EXPECT_EQ(Bundles::LoadedBundleCount(), 0u);
}

TEST_F(AssetBundleLoaderTest, AHeldAssetIsServedNextTurnWithoutBundleWork) {
    std::shared_ptr<Texture2D> first, again;
    AssetBundleLoader::LoadAsset<Texture2D>(bundle_, "Mars02", [&](auto t) { first = t; });
    ASSERT_TRUE(loop_.FramesUntil([&] { return first != nullptr; }));
    // The asset is in memory now, yet the answer still waits for the next frame. Callers can
    // therefore rely on the callback never running inside LoadAsset, whether or not the asset was
    // held.
    AssetBundleLoader::LoadAsset<Texture2D>(bundle_, "Mars02", [&](auto t) { again = t; });
    EXPECT_FALSE(again);
    loop_.Frame();
    EXPECT_EQ(again, first);
    EXPECT_EQ(Bundles::OpenCount(), 1);
    // The load served from memory added a hold too, so both pointers must be unloaded before the
    // bundle goes.
    AssetBundleLoader::UnloadAsset(first);
    EXPECT_EQ(Bundles::LoadedBundleCount(), 1u);
    AssetBundleLoader::UnloadAsset(again);
    EXPECT_EQ(Bundles::LoadedBundleCount(), 0u);
}

TEST_F(AssetBundleLoaderTest, MissingFilesNamesAndWrongTypesGiveNullAndHoldNothing) {
    struct Case {
        std::string path, name;
        // Tells whether the failure comes after the bundle was opened. The first two cases fail
        // before that and expect 0 opens; the last two open it once and must then give it back.
        bool opens;
    };
    const Case cases[] = {
        {(dir_.Path() / "none.bundle").string(), "Mars02", false}, // checked inside the call
        {"", "Mars02", false},
        {bundle_, "Nope", true}, // no such asset: the bundle count goes back
        {bundle_, "Info", true}, // a text asset asked as a texture
    };
    for (const auto& c : cases) {
        AssetBundleLoader::ResetForTests();
        bool called = false;
        // Starts as a real texture, so the null check below proves that the callback was handed
        // null and not merely that nothing was assigned.
        std::shared_ptr<Texture2D> got = std::make_shared<Texture2D>(1, 1, Engine::TextureFormat::RGBA32, false);
        AssetBundleLoader::LoadAsset<Texture2D>(c.path, c.name, [&](auto t) { got = t, called = true; });
        EXPECT_FALSE(called) << c.name;
        ASSERT_TRUE(loop_.FramesUntil([&] { return called; })) << c.path;
        EXPECT_EQ(got, nullptr) << c.path << " " << c.name;
        EXPECT_EQ(Bundles::OpenCount(), c.opens ? 1 : 0) << c.path;
        EXPECT_EQ(Bundles::LoadedBundleCount(), 0u) << c.path << " " << c.name;
        EXPECT_EQ(AssetBundleLoader::LoadedAssetCount(), 0u);
    }
}

TEST_F(AssetBundleLoaderTest, BrokenBundleIsLoggedAndACrashingCompletionDoesNotStopTheOthers) {
    TestSupport::TempDir::Write(dir_.Path() / "junk.bundle", "not a zip");
    TestSupport::LogCapture log;
    std::string junk = (dir_.Path() / "junk.bundle").string();
    bool called = false;
    // Only a null texture sets the flag, so a wrong non-null answer leaves the wait unfinished and
    // fails the test.
    AssetBundleLoader::LoadAsset<Texture2D>(junk, "Mars02", [&](auto t) { called = t == nullptr; });
    ASSERT_TRUE(loop_.FramesUntil([&] { return called; }));
    EXPECT_EQ(log.CountStartingWith("BundleLoader.LoadBundleCoroutine: file://" + junk + " ERROR: "), 1u);

    std::shared_ptr<Texture2D> kept;
    // The throwing callback is queued first for the same asset. The second caller gets its texture
    // only if the exception is caught around that one callback.
    AssetBundleLoader::LoadAsset<Texture2D>(bundle_, "Mars02", [](auto) { throw std::runtime_error("boom"); });
    AssetBundleLoader::LoadAsset<Texture2D>(bundle_, "Mars02", [&](auto t) { kept = t; });
    ASSERT_TRUE(loop_.FramesUntil([&] { return kept != nullptr; }));
    EXPECT_EQ(log.CountStartingWith("AssetBundleLoader.LoadAssetCoroutine: " + bundle_ + " Exception: boom"), 1u);
}

// A bundle's template is read with the depth limit: 200,000 levels give none
// and one line, and a flat one beside it still loads.
TEST_F(AssetBundleLoaderTest, ATemplateTooDeepGivesNoneAndOneLine) {
    const int levels = 200000;
    // The brackets are balanced, so the text is well-formed JSON and depth is the only reason to
    // refuse it.
    TestSupport::TempDir::Write(dir_.Path() / "deep.json", R"({"name": "Deep", "template": )" +
                                                               std::string(levels, '[') + std::string(levels, ']') +
                                                               "}");
    TestSupport::TempDir::Write(dir_.Path() / "flat.json", R"({"name": "Flat", "layer": 5})");
    const std::string path = (dir_.Path() / "Templates.bundle").string();
    ASSERT_TRUE(AssetBundle::Pack(path, {{"Deep", "TextAsset", "deep.json"}, {"Flat", "TextAsset", "flat.json"}},
                                  dir_.Path().string()));
    TestSupport::LogCapture log;
    std::shared_ptr<Engine::Template> deep, flat;
    bool deepCame = false;
    AssetBundleLoader::LoadAsset<Engine::Template>(path, "Deep", [&](auto t) { deep = t, deepCame = true; });
    AssetBundleLoader::LoadAsset<Engine::Template>(path, "Flat", [&](auto t) { flat = t; });
    // Waits on a flag for the deep template, because its pointer is expected to stay null and
    // could not show that the answer came.
    ASSERT_TRUE(loop_.FramesUntil([&] { return deepCame && flat; }));
    // A tree taken whole would be built, and its error line would print every level.
    if (deep) Engine::Instantiate(std::shared_ptr<const Engine::Template>(deep));
    EXPECT_FALSE(deep);
    EXPECT_EQ(log.CountStartingWith("AssetBundleLoader.AssetRoutine: " + path + "/Deep: nested deeper than 512 levels"),
              1u);
    // Layer 5 on the created object shows that the flat template's content was read, not only that
    // some template was returned.
    Engine::SceneObject* made = Engine::Instantiate(std::shared_ptr<const Engine::Template>(flat));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->layer(), 5);
    AssetBundleLoader::UnloadAsset(flat);
}

TEST_F(AssetBundleLoaderTest, BundleAddressesKeepAFileScheme) {
    EXPECT_EQ(Bundles::BundleUrl("/a/b.bundle"), "file:///a/b.bundle");
    EXPECT_EQ(Bundles::BundleUrl("file:///a/b.bundle"), "file:///a/b.bundle");
    EXPECT_EQ(Bundles::BundleUrl("jar:file:///app.apk!/assets/b"), "jar:file:///app.apk!/assets/b");
    EXPECT_EQ(AssetBundleLoader::CombineAssetId("a/b", "c"), "a/b:c");
}

} // namespace
