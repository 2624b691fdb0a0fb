/*
 * Runs RawLoader and TextureManager on DDS files in a temp folder, with frames stepped until the
 * callbacks have arrived. The RawLoader tests look at the texture produced, at failures and at the
 * queue that runs one read after another. The TextureManager tests look at sharing: requests are
 * keyed by path and size, and AddRef and RemoveRef decide how long a texture is held. Weak
 * pointers show when a texture is destroyed without keeping it alive.
 */
#include <gtest/gtest.h>

#include "../LogCapture.h"
#include "../MainLoop.h"
#include "../TempDir.h"
#include "TextureFixtures.h"
#include "common/TextureLoading/RawLoader.h"
#include "common/TextureLoading/TextureManager.h"

using Morvane::RawLoader;
using Morvane::TextureLoadItem;
using Morvane::TextureManager;
using TestSupport::TextureFixtures;
using TexPtr = std::shared_ptr<Engine::Texture2D>;

namespace {

struct Fixture {
    TestSupport::MainLoop loop;
    TestSupport::TempDir dir;
    // Returns the path without ".dds", the form that the loader and the manager take.
    std::string Dds(const std::string& name, uint32_t w, uint32_t h, uint32_t mips, const char* cc = "DXT1") {
        auto base = (dir.Path() / name).string();
        TextureFixtures::Write(base + ".dds", TextureFixtures::Dds(w, h, mips, cc));
        return base;
    }
};

} // namespace

TEST(RawLoader, TexturesHaveTheChosenLevelsSizeAndFormat) {
    Fixture f;
    RawLoader loader;
    // Wanting 512 passes over 2048 x 1024 and 1024 x 512 and stops at 512 x 256, the third level,
    // whose fill byte is 3.
    auto a = f.Dds("a", 2048, 1024, 12);
    std::vector<TexPtr> got;
    loader.Load({a, 512}, [&](const TextureLoadItem&, TexPtr t) { got.push_back(t); });
    ASSERT_TRUE(f.loop.FramesUntil([&] { return !got.empty(); }));
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->width(), 512);
    EXPECT_EQ(got[0]->height(), 256);
    EXPECT_EQ(got[0]->format(), Engine::TextureFormat::DXT1);
    EXPECT_EQ(got[0]->mipmapCount(), 1);
    // DXT1 takes half a byte a pixel, so 512 * 256 / 2 = 65536 bytes.
    EXPECT_EQ(got[0]->GetRawTextureData().size(), 512u * 256 / 2);
    EXPECT_EQ(got[0]->GetRawTextureData()[0], 3);
}

// One file is absent, one parses but has an unreadable format, one is good. The good one comes
// last, so its success shows that neither failure stalled the queue.
TEST(RawLoader, FailedReadsCompleteWithNullAndTheQueueGoesOn) {
    Fixture f;
    TestSupport::LogCapture log;
    RawLoader loader;
    auto missing = (f.dir.Path() / "missing").string();
    auto dxt3 = f.Dds("dxt3", 64, 64, 1, "DXT3");
    auto good = f.Dds("good", 64, 64, 1);
    // Records path and success in the order of completion, which must equal the order of the
    // requests.
    std::vector<std::pair<std::string, bool>> order;
    for (auto& p : {missing, dxt3, good})
        loader.Load({p, 64}, [&](const TextureLoadItem& i, TexPtr t) { order.emplace_back(i.filePath, t != nullptr); });
    ASSERT_TRUE(f.loop.FramesUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::pair<std::string, bool>>{{missing, false}, {dxt3, false}, {good, true}}));
    EXPECT_EQ(log.CountStartingWith("File not found: " + missing), 1u);
}

TEST(RawLoader, OneReadAtATime) {
    Fixture f;
    RawLoader loader;
    auto first = f.Dds("first", 256, 256, 9);
    auto second = (f.dir.Path() / "second").string();
    std::vector<TexPtr> got;
    loader.Load({first, 256}, [&](const TextureLoadItem&, TexPtr t) { got.push_back(t); });
    loader.Load({second, 128}, [&](const TextureLoadItem&, TexPtr t) { got.push_back(t); });
    // The second file appears after both were asked for; a read started at
    // once would not have found it.
    TextureFixtures::Write(second + ".dds", TextureFixtures::Dds(128, 128, 1, "DXT5"));
    ASSERT_TRUE(f.loop.FramesUntil([&] { return got.size() == 2; }));
    ASSERT_TRUE(got[0] && got[1]);
    // The first file is DXT1, so DXT5 in the second slot shows that the late file was the one
    // read.
    EXPECT_EQ(got[1]->format(), Engine::TextureFormat::DXT5);
}

TEST(TextureManager, JoinsRequestsSharesHeldTexturesAndDestroysAtTheLastRef) {
    Fixture f;
    TextureManager manager;
    auto path = f.Dds("earth", 512, 512, 10);
    std::vector<std::string> order;
    TexPtr a, b;
    manager.GetTexture(path, 256, [&](TexPtr t) { order.push_back("a"), a = t; });
    // The same path and size are still loading, so this request joins the first; both callbacks
    // get the same texture, in the order they asked.
    manager.GetTexture(path, 256, [&](TexPtr t) { order.push_back("b"), b = t; });
    EXPECT_TRUE(manager.IsLoading(path, 256));
    ASSERT_TRUE(f.loop.FramesUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    std::weak_ptr<Engine::Texture2D> weak = a;
    // Three references are counted before the test lets go of its own pointers, after which the
    // manager's hold alone keeps the texture alive.
    for (int i = 0; i < 3; ++i) manager.AddRef(path, 256, a);
    a.reset();
    b.reset();
    bool inside = false;
    // No frame runs between this call and the check, so the callback for a held texture must come
    // before GetTexture returns.
    manager.GetTexture(path, 256, [&](TexPtr t) { inside = t == weak.lock(); });
    EXPECT_TRUE(inside);
    manager.RemoveRef(path, 256);
    manager.RemoveRef(path, 256);
    EXPECT_FALSE(weak.expired());
    // Three references less two leave one, and the texture lives until that one is dropped too.
    EXPECT_EQ(manager.Links(path, 256), 1);
    manager.RemoveRef(path, 256);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(manager.Links(path, 256), 0);
}

TEST(TextureManager, TwoSizesAreTwoEntriesAndASecondTextureIsReleasedWithTheEntry) {
    Fixture f;
    TestSupport::LogCapture log;
    TextureManager manager;
    auto path = f.Dds("moon", 512, 512, 10);
    TexPtr small, big;
    manager.GetTexture(path, 128, [&](TexPtr t) { small = t; });
    manager.GetTexture(path, 512, [&](TexPtr t) { big = t; });
    ASSERT_TRUE(f.loop.FramesUntil([&] { return small && big; }));
    EXPECT_EQ(small->width(), 128);
    EXPECT_EQ(big->width(), 512);
    auto other = std::make_shared<Engine::Texture2D>(128, 128, Engine::TextureFormat::DXT1, false);
    // Watches both textures, since the entry for size 128 is about to be given two different ones.
    std::weak_ptr<Engine::Texture2D> weakOther = other, weakSmall = small;
    manager.AddRef(path, 128, small);
    // Moved in, so the test keeps no strong pointer and weakOther depends on the manager alone.
    manager.AddRef(path, 128, std::move(other));
    EXPECT_EQ(log.CountStartingWith("WTF???? " + path + " 128 already present and not equal"), 1u);
    // The mismatch is logged, yet the reference still counts, so two removals are needed to end
    // the entry.
    EXPECT_EQ(manager.Links(path, 128), 2);
    small.reset();
    manager.RemoveRef(path, 128);
    // One reference is left, so the second texture must still be held; the last removal releases
    // both together.
    EXPECT_FALSE(weakOther.expired());
    manager.RemoveRef(path, 128);
    EXPECT_TRUE(weakOther.expired());
    EXPECT_TRUE(weakSmall.expired());
    manager.RemoveRef(path, 128); // no entry: ignored
    // The 512 texture was loaded but AddRef was not called for it: loading alone makes no link.
    EXPECT_EQ(manager.Links(path, 512), 0);
}
