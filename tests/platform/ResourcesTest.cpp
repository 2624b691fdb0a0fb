/*
 * Checks how resources are found, loaded, cached and unloaded, using files that each test writes
 * into temp folders. The fixture points NOCTILO_RESOURCES at its own folder and resets the static
 * Resources state around each test. Lookups use a path without extension, and the requested type
 * decides which of the files sharing that path is read. Later tests add further roots, listen for
 * warnings and load across a player's frame.
 */
#include "platform/Resources/Resources.h"
#include "platform/Core/Debug.h"
#include "platform/Host/Player.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Engine::ResourceEntry;
using Engine::Resources;
using Engine::TextAsset;

namespace {

// Creates missing parent folders and replaces an existing file. Binary mode keeps the bytes
// exactly as given.
void Write(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A resources tree in a temp folder, pointed at by NOCTILO_RESOURCES.
class ResourcesTest : public ::testing::Test {
protected:
    // Resources keeps static state that outlives a test, so it is reset once the variable is set
    // and again at the end.
    ResourcesTest() : env_("NOCTILO_RESOURCES", dir_.path()) { Resources::Reset(); }
    ~ResourcesTest() override { Resources::Reset(); }
    std::string res(const std::string& rel) const { return dir_ / ("Resources/" + rel); }
    // Has to stay declared before env_, whose initialiser uses its path. Members are destroyed in
    // reverse order, so env_ goes first.
    TempFolder dir_;
    ScopedEnv env_;
};

// A resource type of the tests' own, loaded by a loader registered below; source records which
// file that loader was given.
struct Sprite {
    std::string source;
};

TEST_F(ResourcesTest, TextBytesAndJsonByPathWithoutExtension) {
    Write(res("Localization/en_common.txt"), "HELLO=Hello\n");
    // The length is passed explicitly because the first byte is zero and would end a plain C
    // string at once.
    Write(res("catalogs/StarsIndex.bytes"), std::string("\x00\x01\xff", 3));
    Write(res("Data/config.json"), R"({"a": [1, 2]})");
    Write(res("catalogs/DSOInfo.json.txt"), "{}");
    auto text = Resources::Load<TextAsset>("Localization/en_common");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "HELLO=Hello\n");
    EXPECT_EQ(text->name(), "en_common");
    EXPECT_EQ(Resources::LoadBytes("catalogs/StarsIndex"), (std::vector<uint8_t>{0, 1, 255}));
    auto json = Resources::LoadJson("Data/config");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["a"][1], 2);
    // Only the last extension is the extension.
    EXPECT_TRUE(Resources::LoadText("catalogs/DSOInfo.json"));
    // Paths are case-insensitive and tolerate a leading slash.
    EXPECT_EQ(Resources::LoadText("/LOCALIZATION/EN_Common"), "HELLO=Hello\n");
}

TEST_F(ResourcesTest, MissesAndBadJsonGiveNone) {
    Write(res("Data/broken.json"), "{not json");
    Write(res("Textures/Gradient.png"), "\x89PNG");
    EXPECT_FALSE(Resources::Load<TextAsset>("Nope/Missing"));
    EXPECT_FALSE(Resources::LoadText(""));
    EXPECT_FALSE(Resources::LoadJson("Data/broken"));
    EXPECT_FALSE(Resources::LoadText("Textures/Gradient")); // images are not text assets
    // The image is in the index all the same; it is the text lookup that passes it over.
    EXPECT_EQ(Resources::Find("Textures/Gradient").size(), 1u);
    // No loader registered for a type: none, with a log line.
    struct Unregistered {};
    EXPECT_FALSE(Resources::Load<Unregistered>("Textures/Gradient"));
}

TEST_F(ResourcesTest, SharedUntilUnloaded) {
    Write(res("a.txt"), "one");
    auto first = Resources::Load<TextAsset>("a");
    // Both loads must give the same object, not two equal ones.
    EXPECT_EQ(first, Resources::Load<TextAsset>("a"));
    Write(res("a.txt"), "two");
    // While a holder remains the cached asset stays, so the changed file is not read yet.
    Resources::UnloadUnusedAssets(); // still held by `first`
    EXPECT_EQ(Resources::LoadText("a"), "one");
    // With the last outside holder gone, the next unload drops the asset and the file is read
    // again.
    first.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::LoadText("a"), "two");
    Write(res("a.txt"), "three");
    // Unloads by path, again without regard to case: "A" stands for a.txt.
    Resources::UnloadAsset("A");
    EXPECT_EQ(Resources::LoadText("a"), "three");
}

TEST_F(ResourcesTest, RegisteredLoaderPicksItsExtension) {
    Write(res("Textures/arrows@1.5.png"), "png-bytes");
    Write(res("Textures/arrows@1.5.txt"), "notes");
    // A static local can be used by a lambda without captures, and it stays valid however long the
    // loader remains registered.
    static int calls = 0;
    Resources::RegisterLoader<Sprite>({"png"}, [](const ResourceEntry& e) {
        ++calls;
        return std::make_shared<Sprite>(Sprite{e.relativePath});
    });
    // Two files share this path, and the type chooses: the Sprite loader takes the png, text takes
    // the txt. Only the last extension is cut off, so "@1.5" remains part of the name.
    auto sprite = Resources::Load<Sprite>("Textures/arrows@1.5");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->source, "Textures/arrows@1.5.png");
    EXPECT_EQ(Resources::LoadText("Textures/arrows@1.5"), "notes");
    // Another spelling of the same path has to find the cached sprite, so the loader is not called
    // again.
    Resources::Load<Sprite>("textures/ARROWS@1.5");
    EXPECT_EQ(calls, 1); // cached
    EXPECT_FALSE(Resources::Load<Sprite>("Textures/arrows@2"));
}

TEST_F(ResourcesTest, NameClashIsLoggedAndStable) {
    Write(res("Mixed/VuvOved.txt"), "upper");
    // Needs a file system that keeps names apart when they differ only in case.
    Write(res("Mixed/Vuvoved.txt"), "lower");
    std::vector<std::string> warnings;
    int id = Engine::Debug::AddListener([&warnings](const std::string& m, const std::string&, Engine::LogType t) {
        if (t == Engine::LogType::Warning) warnings.push_back(m);
    });
    // In byte order "O" (79) comes before "o" (111), so VuvOved.txt is the one found.
    EXPECT_EQ(Resources::LoadText("mixed/vuvoved"), "upper"); // sorted by the name on disk
    Engine::Debug::RemoveListener(id);
    ASSERT_EQ(warnings.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(warnings[0].rfind("Resources.Index: ", 0), 0u);
}

TEST_F(ResourcesTest, ExtraRootsAreSearchedAfterThePackage) {
    TempFolder generated;
    Write(res("catalogs/A.bytes"), "packaged");
    Write(generated / "catalogs/A.bytes", "generated");
    Write(generated / "catalogs/B.bytes", "only-generated");
    // Files lie directly under an added root, whereas the fixture's folder holds them inside
    // "Resources".
    Resources::AddRoot(generated.path());
    EXPECT_EQ(Resources::LoadText("catalogs/A"), "packaged");
    EXPECT_EQ(Resources::LoadText("catalogs/B"), "only-generated");
}

TEST_F(ResourcesTest, ARootAddedTwiceIsIndexedOnce) {
    TempFolder generated;
    Write(generated / "catalogs/B.bytes", "only-generated");
    Resources::AddRoot(generated.path());
    Resources::AddRoot(generated.path());
    std::vector<std::string> warnings;
    int id = Engine::Debug::AddListener([&warnings](const std::string& m, const std::string&, Engine::LogType t) {
        if (t == Engine::LogType::Warning) warnings.push_back(m);
    });
    EXPECT_EQ(Resources::LoadText("catalogs/B"), "only-generated");
    Engine::Debug::RemoveListener(id);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ResourcesTest, LoadAsyncCompletesInTheNextFrame) {
    Engine::HeadlessPlayer player;
    Write(res("Sounds/sounds.txt"), "click");
    auto request = Resources::LoadAsync<TextAsset>("Sounds/sounds");
    auto missing = Resources::LoadAsync<TextAsset>("Sounds/none");
    bool completed = false;
    request->OnCompleted([&completed](Engine::AsyncOperation&) { completed = true; });
    EXPECT_FALSE(request->isDone());
    EXPECT_FALSE(request->asset<TextAsset>()); // not before it is done
    // Requests complete during a player's frame, and the callback runs in that same step.
    player.Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(completed);
    ASSERT_TRUE(request->asset<TextAsset>());
    EXPECT_EQ(request->asset<TextAsset>()->text(), "click");
    // A miss completes as well, with no asset, so isDone alone does not mean that something was
    // loaded.
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset<TextAsset>());
}

} // namespace
