/*
 * Exercises the general helpers for text, paths, files, scene objects and materials, and the
 * application folders. File tests work in a temporary folder of their own, and scene tests need a
 * headless player alive before they create objects. The file helpers come in two kinds: the Safe
 * ones answer with false or an empty optional, the plain ones throw filesystem_error. The folder
 * settings are process-wide, so the tests that use them reset them before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../TempDir.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/SceneObject.h"
#include "tests/support/TestHome.h"

namespace {

using Morvane::Utils;
namespace fs = std::filesystem;

TEST(UtilsText, SizeStrings) {
    struct Case {
        int64_t size;
        std::string text;
    };
    // The unit changes only above 1024, not at it: 1024 stays "1024.0 b", while 1536 / 1024 gives
    // "1.5 kb". The last digit rounds half up, so 1280 / 1024 = 1.25 becomes "1.3". Negative sizes
    // count as 0.
    std::vector<Case> cases = {{0, "0.0 b"},        {1024, "1024.0 b"}, {1536, "1.5 kb"}, {1048576, "1024.0 kb"},
                               {1572864, "1.5 mb"}, {-5, "0.0 b"},      {1280, "1.3 kb"}, {3LL << 40, "3.0 tb"}};
    for (auto& c : cases) EXPECT_EQ(Utils::GetSizeString(c.size), c.text) << c.size;
}

TEST(UtilsText, GreekDesignationsInEnglish) {
    struct Case {
        std::string in, out;
    };
    // The escapes are UTF-8 bytes. The Greek letter becomes its English name and the superscript
    // digit a plain one; text without either comes back unchanged.
    std::vector<Case> cases = {{"\xCE\xB1\xC2\xB9 Cen", "Alpha1 Cen"},
                               {"\xCE\xB1 Cen", "Alpha Cen"},
                               {"\xCF\x89\xE2\x81\xB9", "Omega9"},
                               {"Vega", "Vega"},
                               {"", ""},
                               {"\xCF\x82 x", "\xCF\x82 x"}}; // final sigma has no name
    for (auto& c : cases) EXPECT_EQ(Utils::LocalizeGreekAndSuperscript(c.in, true), c.out) << c.in;
    // Every occurrence of each letter, in one pass.
    EXPECT_EQ(Utils::LocalizeGreek("\xCE\xB1 and \xCE\xB1 \xCE\xB2"), "Alpha and Alpha Beta");
    EXPECT_EQ(Utils::LocalizeGreek("none"), "none");
    EXPECT_TRUE(Utils::IsGreek(0x03B1));
    // Only small letters count here: 0x0391 is the capital alpha.
    EXPECT_FALSE(Utils::IsGreek(0x0391));
    EXPECT_TRUE(Utils::IsSuperscript(0x00B2));
    EXPECT_FALSE(Utils::IsSuperscript('2'));
}

TEST(UtilsText, SuperscriptNumbers) {
    // Superscript 1, 2 and 3 are two-byte characters outside the block that holds the other digits
    // and the signs, so the digits cannot be made by adding one offset.
    EXPECT_EQ(Utils::ConvertToSuperscript(12, false), "\xC2\xB9\xC2\xB2");
    EXPECT_EQ(Utils::ConvertToSuperscript(-3, false), "\xE2\x81\xBB\xC2\xB3");
    // The flag puts a plus sign before a positive number; a minus sign is written without it.
    EXPECT_EQ(Utils::ConvertToSuperscript(5, true), "\xE2\x81\xBA\xE2\x81\xB5");
    EXPECT_EQ(Utils::ConvertToSuperscript(0, false), "\xE2\x81\xB0");
}

TEST(UtilsPaths, PathHelpers) {
    // Two levels up from "/a/b/c" is "/a". Asking for more levels than the path has gives an empty
    // string, not an error.
    EXPECT_EQ(Utils::GetParentDirectory("/a/b/c", 2), "/a");
    EXPECT_EQ(Utils::GetParentDirectory("a/b", 5), "");
    // What counts is a file scheme in the text, even inside a jar address; a bare path has none.
    EXPECT_TRUE(Utils::IsFilePath("jar:file:///x.apk!/a"));
    EXPECT_FALSE(Utils::IsFilePath("/tmp/a"));
    EXPECT_EQ(Utils::AddFileScheme("/tmp/a"), "file:///tmp/a");
    EXPECT_EQ(Utils::AddFileScheme("file:///tmp/a"), "file:///tmp/a");
    EXPECT_EQ(Utils::ChangeExtension("/d/a.txt", ".json"), "/d/a.json");
    // An empty extension leaves the path alone and does not strip the old one.
    EXPECT_EQ(Utils::ChangeExtension("/d/a.txt", ""), "/d/a.txt");
}

TEST(UtilsFiles, SafeOperationsAnswerInsteadOfFailing) {
    TestSupport::TempDir dir;
    const std::string a = (dir.Path() / "a.txt").string(), b = (dir.Path() / "sub/b.txt").string();
    EXPECT_TRUE(Utils::WriteAllTextSafe(a, "one"));
    EXPECT_TRUE(Utils::WriteAllTextSafe((dir.Path() / "old.txt").string(), "old"));
    // The folder "sub" does not exist yet, so the move has to create it.
    EXPECT_TRUE(Utils::MoveFileSafe(a, b));
    EXPECT_EQ(Utils::ReadAllTextSafe(b), "one");
    EXPECT_FALSE(fs::exists(a));
    EXPECT_TRUE(Utils::MoveFileSafe(b, (dir.Path() / "old.txt").string())); // replaces
    EXPECT_EQ(Utils::ReadAllTextSafe((dir.Path() / "old.txt").string()), "one");
    EXPECT_FALSE(Utils::MoveFileSafe(a, b)); // source gone
    EXPECT_FALSE(Utils::ReadAllTextSafe(a).has_value());
    // Deleting a file that is already gone counts as success.
    EXPECT_TRUE(Utils::DeleteFileSafe(a));
    // Writing, unlike moving, does not create the folder.
    EXPECT_FALSE(Utils::WriteAllTextSafe((dir.Path() / "none/x.txt").string(), "x"));
}

TEST(UtilsFiles, PlainOperationsThrowAndWritesReplaceWhole) {
    TestSupport::TempDir dir;
    const std::string file = (dir.Path() / "data.bin").string();
    const std::vector<uint8_t> bytes = {0, 1, 2, 255, 0, 7};
    Utils::WriteAllBytes(file, bytes);
    EXPECT_EQ(Utils::ReadAllBytes(file), bytes);
    // The replacement is a new file and would come with default permissions, so the mode is set
    // here to check that it is carried over.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    // A reader that opened the old file still reads all of it: the new
    // content arrives as a new file renamed over the old one.
    std::ifstream reader(file, std::ios::binary);
    Utils::WriteAllText(file, "replaced");
    // Nothing has been read through this stream until now, so an overwrite in place would show up
    // here.
    std::string old((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    EXPECT_EQ(old, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(Utils::ReadAllText(file), "replaced");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);

    EXPECT_THROW(Utils::ReadAllText((dir.Path() / "missing.txt").string()), fs::filesystem_error);
    EXPECT_THROW(Utils::ReadAllBytes((dir.Path() / "missing.bin").string()), fs::filesystem_error);
    EXPECT_THROW(Utils::WriteAllText((dir.Path() / "none/x.txt").string(), "x"), fs::filesystem_error);
    EXPECT_THROW(Utils::WriteAllBytes((dir.Path() / "none/x.bin").string(), bytes), fs::filesystem_error);
    // A target that is a folder cannot be replaced; the folder stays.
    fs::create_directories(dir.Path() / "folder/inner");
    EXPECT_THROW(Utils::WriteAllText((dir.Path() / "folder").string(), "x"), fs::filesystem_error);
    EXPECT_TRUE(fs::is_directory(dir.Path() / "folder/inner"));
    // data.bin and the folder: the failed write left no temporary file either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

TEST(UtilsFiles, ExistenceReadingAndCopies) {
    TestSupport::TempDir dir;
    const std::string file = (dir.Path() / "v.json").string();
    Utils::WriteAllTextSafe(file, "{}");
    int ran = 0;
    // For a path with a scheme the answer is "unknown", and the callback does not run.
    EXPECT_FALSE(Utils::IsFileExists("file://" + file, [&] { ++ran; }).has_value());
    EXPECT_EQ(Utils::IsFileExists(file, [&] { ++ran; }), std::optional<bool>(true));
    EXPECT_EQ(ran, 0);
    // The callback runs only when a plain path is known to be absent.
    EXPECT_EQ(Utils::IsFileExists(file + ".no", [&] { ++ran; }), std::optional<bool>(false));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Utils::LoadTextFromStreamingAssets(file), "{}");
    EXPECT_EQ(Utils::LoadTextFromStreamingAssets("file://" + file), "{}");
    // Only local files are read; a web address gives an empty optional.
    EXPECT_FALSE(Utils::LoadTextFromStreamingAssets("https://example.invalid/v.json").has_value());

    fs::create_directories(dir.Path() / "src/deep");
    Utils::WriteAllTextSafe((dir.Path() / "src/1.db").string(), "1");
    Utils::WriteAllTextSafe((dir.Path() / "src/deep/2.db").string(), "2");
    Utils::WriteAllTextSafe((dir.Path() / "src/deep/3.txt").string(), "3");
    Utils::DirectoryCopy((dir.Path() / "src").string(), (dir.Path() / "dst").string(), true);
    // Finding 2.db shows that the copy went into subfolders. The pattern drops 3.txt, and the file
    // of the outer folder is expected first.
    auto files = Utils::GetAllFiles((dir.Path() / "dst").string(), "*.db");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(fs::path(files[0]).filename(), "1.db");
    EXPECT_EQ(fs::path(files[1]).filename(), "2.db");
    EXPECT_THROW(Utils::DirectoryCopy((dir.Path() / "nope").string(), (dir.Path() / "x").string(), false),
                 fs::filesystem_error);
}

TEST(UtilsScene, WalksAndPaths) {
    Engine::HeadlessPlayer player;
    auto* root = Engine::SceneObject::Create("Root");
    auto* a = Engine::SceneObject::Create("A", root);
    auto* deep = Engine::SceneObject::Create("Target", a);
    auto* b = Engine::SceneObject::Create("Target", root);
    // The inactive object must still get the layer and be visited by the walk below.
    b->SetActive(false);
    // The other "Target" is nearer, a direct child of the root, but comes after A; a search level
    // by level would return it.
    EXPECT_EQ(Utils::FindChildRecursively(root, "Target"), deep); // depth first
    EXPECT_EQ(Utils::GetSceneObjectPath(deep), "/Root/A/Target");
    Utils::SetLayerRecursively(root, 5);
    EXPECT_EQ(b->layer(), 5);
    EXPECT_EQ(deep->layer(), 5);
    std::vector<std::string> order;
    Utils::UpdateTransformRecursively(root, [&](Engine::SceneObject& o) { order.push_back(o.name()); });
    // Parents come before their children, and siblings in the order of creation.
    EXPECT_EQ(order, (std::vector<std::string>{"Root", "A", "Target", "Target"}));
}

TEST(UtilsScene, MaterialWalksReachInactiveRenderersAndKeepSharedOnesApart) {
    Engine::HeadlessPlayer player;
    auto shared = std::make_shared<Engine::Material>(std::shared_ptr<Engine::Shader>());
    auto* root = Engine::SceneObject::Create("Root");
    auto* hidden = Engine::SceneObject::Create("Hidden", root);
    hidden->SetActive(false);
    auto* r1 = root->AddComponent<Engine::MeshRenderer>();
    auto* r2 = hidden->AddComponent<Engine::MeshRenderer>();
    r1->SetSharedMaterial(shared);
    r2->SetSharedMaterial(shared);
    int shares = 0;
    Utils::UpdateSharedMaterialRecursively(root, [&](Engine::Material& m) {
        ++shares;
        m.SetFloat("_Mie", 2.0f);
    });
    // The function runs once per renderer, not once per material, so the shared one is visited
    // twice.
    EXPECT_EQ(shares, 2);
    EXPECT_EQ(shared->GetFloat("_Mie"), 2.0f);
    // This walk writes to each renderer's own material instance, so the change must not reach the
    // shared one, which stays at 2.
    Utils::UpdateMaterialRecursively(root, [](Engine::Material& m) { m.SetFloat("_Mie", 5.0f); });
    EXPECT_EQ(shared->GetFloat("_Mie"), 2.0f); // the renderers now have copies
    EXPECT_EQ(r2->materials()[0]->GetFloat("_Mie"), 5.0f);
}

TEST(UtilsFiles, FilesByPatternsAndPicturesFromThePackage) {
    TestSupport::TempDir dir;
    fs::create_directories(dir.Path() / "sub");
    for (auto name : {"a.png", "b.txt", "sub/c.png"}) Utils::WriteAllTextSafe((dir.Path() / name).string(), "x");
    auto flat = Utils::GetFiles(dir.Path().string(), {"*.txt", "*.png"}, false);
    ASSERT_EQ(flat.size(), 2u);
    // The order of the patterns decides: "*.txt" is listed first, so b.txt comes before a.png.
    EXPECT_EQ(fs::path(flat[0]).filename(), "b.txt");
    EXPECT_EQ(Utils::GetFiles(dir.Path().string(), {"*.png"}, true).size(), 2u);

    Engine::Texture2D red(3, 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) red.SetPixel(x, y, {1, 0, 0, 1});
    auto png = red.EncodeToPNG();
    const std::string file = (dir.Path() / "red.png").string();
    ASSERT_TRUE(Utils::WriteAllBytesSafe(file, png));
    auto loaded = Utils::LoadTextureFromStreamingAssets(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 3);
    // The file holds only the letter "x", so decoding fails and gives null instead of an
    // exception.
    EXPECT_EQ(Utils::LoadTextureFromStreamingAssets((dir.Path() / "a.png").string()), nullptr); // not an image
    EXPECT_EQ(Utils::LoadTextureFromStreamingAssets((dir.Path() / "none.png").string()), nullptr);
}

TEST(PathsTest, EngineFoldersFillOnlyWhatIsUnset) {
    Morvane::Paths::ResetForTests();
    // Set before the initialisation, so this value must survive while the two empty folders are
    // filled.
    Morvane::Paths::PersistentDataPath("/kept");
    Morvane::Paths::InitEngineApplicationPaths();
    EXPECT_EQ(Morvane::Paths::PersistentDataPath(), "/kept");
    EXPECT_FALSE(Morvane::Paths::TemporaryCachePath().empty());
    EXPECT_FALSE(Morvane::Paths::StreamingAssetsPath().empty());
    Morvane::Paths::ResetForTests();
}

// Nothing set: the application's folders, never "" (a file joined to it lands at the root).
TEST(PathsTest, UnsetFoldersAreTheApplicationsOwn) {
    TestSupport::TempDir home;
    Morvane::Paths::ResetForTests();
    setenv("NOCTILO_HOME", home.Path().c_str(), 1);
    EXPECT_EQ(Morvane::Paths::PersistentDataPath(), (home.Path() / "data").string());
    EXPECT_EQ(Morvane::Paths::TemporaryCachePath(), (home.Path() / "cache").string());
    // Environment and folder settings are shared by the whole process, so both go back to what
    // later tests expect.
    TestSupport::RestoreProcessHome();
    Morvane::Paths::ResetForTests();
}

} // namespace
