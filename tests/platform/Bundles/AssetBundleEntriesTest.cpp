/*
 * Tests how asset bundles treat archives whose directory, data or manifest is false. BundleArchive
 * builds the entries, WriteBundle puts them on disk, and AssetBundle loads them back. Faults in an
 * entry show up as a log line when the asset is read, while faults in the manifest stop the bundle
 * from loading and come back through the error argument. The case with huge sizes runs in a child
 * process, because it lowers that process's memory limit.
 */
#include "platform/Bundles/AssetBundle.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/Bundles/BundleArchive.h"
#include "tests/platform/EngineTestUtil.h"
#include "tests/platform/TempFolder.h"

namespace {

using namespace BundleArchive;
using Engine::AssetBundle;

// The case label becomes the file name, so labels must be unique within a folder and hold no
// slash. The returned path is also needed to build the expected messages.
std::string WriteBundle(const TempFolder& dir, const std::string& name, const std::vector<Entry>& entries) {
    const std::string path = dir / (name + ".bundle");
    const std::string bytes = Write(entries);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Lets the process map at most `headroom` bytes more than it holds now, so an
// allocation the size an entry claims fails at once.
void LimitAddressSpace(std::uint64_t headroom) {
    // VmSize is the mapped address space, the same quantity RLIMIT_AS bounds. The number starts
    // after the 7 characters of "VmSize:"; strtoull skips the blanks and stops at the unit.
    std::ifstream status("/proc/self/status");
    std::string line;
    std::uint64_t heldKiB = 0;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) heldKiB = std::strtoull(line.c_str() + 7, nullptr, 10);
    rlimit limit{};
    // Read first to keep the hard limit, as just the soft one is lowered. The new limit stays with
    // the process, so this belongs in a child that is about to exit.
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = heldKiB * 1024 + headroom;
    setrlimit(RLIMIT_AS, &limit);
}

// The reason is the start of the message after the entry's name; the log line may go on beyond it.
struct SizeCase {
    const char* label;
    Entry entry;
    std::string reason;
};

// Works on a copy and changes just the sizes the archive's records state; bytes and checksum stay
// true. A stored size of -1 makes Write use the real one.
Entry Claiming(Entry e, std::uint32_t declared, std::int64_t stored = -1) {
    e.declaredSize = declared;
    e.claimedStoredSize = stored;
    return e;
}

// A few hundred bytes whose directory claims a GiB, and a MiB of deflate that
// truly holds a GiB: each refused from its declared sizes alone, in a process
// that could not even allocate what they claim.
TEST(AssetBundleEntries, SizesThatCannotBeTrueAreRefusedBeforeAnyAllocation) {
    constexpr std::uint32_t kGiB = 1u << 30;
    // The reasons also fix the order of the checks. A stored size beyond the bundle is reported
    // before the size limit, and the limit before a mismatch with the stored bytes. Deflate
    // expands by at most about 1032 to 1, so 7 bytes can hold some 7 KB, far from 100u << 20 =
    // 104857600.
    const SizeCase cases[] = {
        {"stored, a GiB beyond the bundle", Claiming(Stored("asset", "hello"), kGiB, kGiB),
         "its 1073741824 stored bytes are more than the bundle's"},
        {"stored, a GiB in a few bytes", Claiming(Stored("asset", "hello"), kGiB),
         "declared size 1073741824 is over the limit of 268435456"},
        {"stored, more than its stored bytes", Claiming(Stored("asset", "hello"), 1000),
         "declared size 1000 is not its 5 stored bytes"},
        {"deflated, more than its bytes can hold", Claiming(Deflated("asset", "hello"), 100u << 20),
         "declared size 104857600 is more than 7 deflated bytes can hold"},
        {"a true GiB from a MiB of deflate", DeflatedZeros("asset", 1024),
         "declared size 1073741824 is over the limit of 268435456"},
    };
    TempFolder dir;
    std::vector<std::string> paths;
    for (const auto& c : cases) paths.push_back(WriteBundle(dir, c.label, {Manifest({"asset"}), c.entry}));

    // In this style the child starts the test binary afresh and runs this test up to the statement
    // below. It therefore writes its own bundles before its limit drops, and the parent's memory
    // is never limited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit status, the number of failed cases, so 0 means that all
    // passed. Assertions failing in the child would not count in the parent.
    EXPECT_EXIT(
        {
            LimitAddressSpace(192u << 20);
            int failures = 0;
            for (std::size_t i = 0; i < std::size(cases); ++i) {
                LogCapture log;
                auto bundle = AssetBundle::LoadFromFile(paths[i]);
                auto text = bundle ? bundle->LoadTextAsset("asset") : nullptr;
                const std::string expected = "AssetBundle.ReadEntry: " + paths[i] + ": asset: " + cases[i].reason;
                // The bundle itself must load, since its manifest is sound; the refusal comes from
                // reading the entry, with exactly one log line.
                if (bundle && !text && log.errors.size() == 1 && log.errors[0].rfind(expected, 0) == 0) continue;
                ++failures;
                std::fprintf(stderr, "%s: %s\n", cases[i].label,
                             log.errors.empty() ? "no error line" : log.errors[0].c_str());
            }
            std::_Exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

// Reading ends at the declared size: an entry holding more, or less, or bytes
// that fail their checksum, gives nothing; a true entry gives all of its bytes.
TEST(AssetBundleEntries, ReadingStopsAtTheDeclaredSizeAndTestsTheChecksum) {
    Entry badChecksum = Stored("asset", "hello");
    // Flipping one bit guarantees a value different from the true checksum.
    badChecksum.crc ^= 1;
    const std::string text(3000, 'x');
    // Both false sizes are believable enough to pass the checks made before reading, so the data
    // itself has to give them away. A MiB of zeros runs past its declared 1024 bytes, and 1024
    // zeros declared as 4096 end 3072 short.
    struct Case {
        const char* label;
        Entry entry;
        std::size_t size; // of the text read, or 0 for a refusal with `reason`
        std::string reason;
    } cases[] = {
        {"deflated text", Deflated("asset", text), text.size(), ""},
        {"stored text", Stored("asset", text), text.size(), ""},
        {"two MiB of deflated zeros", DeflatedZeros("asset", 2), 2u << 20, ""},
        {"a MiB declared as a KiB", Claiming(DeflatedZeros("asset", 1), 1024), 0,
         "holds more than its declared size 1024"},
        {"a KiB declared as four", Claiming(Deflated("asset", std::string(1024, '\0')), 4096), 0,
         "ends after 1024 of its 4096 declared bytes"},
        {"a wrong checksum", badChecksum, 0, "unreadable at its end: CRC error"},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = WriteBundle(dir, c.label, {Manifest({"asset"}), c.entry});
        // A fresh capture for each case, so the count of errors below belongs to this bundle
        // alone.
        LogCapture log;
        auto bundle = AssetBundle::LoadFromFile(path);
        ASSERT_TRUE(bundle);
        auto asset = bundle->LoadTextAsset("asset");
        if (c.size) {
            ASSERT_TRUE(asset);
            EXPECT_EQ(asset->bytes().size(), c.size);
            EXPECT_TRUE(log.errors.empty());
        } else {
            EXPECT_FALSE(asset);
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_EQ(log.errors[0].rfind("AssetBundle.ReadEntry: " + path + ": asset: " + c.reason, 0), 0u)
                << log.errors[0];
        }
    }
}

// The manifest comes from outside like the rest: read with the depth limit,
// and a fault named by its place and kind.
TEST(AssetBundleEntries, AManifestFaultIsNamedByPlaceAndKind) {
    // The brackets are never closed, so the text is also invalid JSON. The expected message shows
    // that the depth limit acts first, after 512 of the 200,000 levels.
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += '[';
    const struct {
        const char* label;
        std::vector<Entry> entries;
        std::string reason;
    } cases[] = {
        {"a number for a type",
         {Stored("manifest.json", R"({"assets": [{"name": "a", "type": 5, "file": "a"}]})")},
         "manifest.json: assets[0].type must be a string, not number"},
        {"no file",
         {Stored("manifest.json", R"({"assets": [{"name": "a", "type": "TextAsset"}]})")},
         "manifest.json: assets[0].file must be a string, not missing"},
        {"an object for the list",
         {Stored("manifest.json", R"({"assets": {"name": "a"}})")},
         "manifest.json: \"assets\" must be an array"},
        {"200,000 levels", {Stored("manifest.json", deep)}, "manifest.json: nested deeper than 512 levels"},
        {"no manifest", {Stored("other.json", "{}")}, "manifest.json: no entry"},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = WriteBundle(dir, c.label, c.entries);
        std::string error;
        EXPECT_FALSE(AssetBundle::LoadFromFile(path, &error));
        // Compared in full, unlike the entry messages above, which are matched by their start.
        EXPECT_EQ(error, "AssetBundle.LoadFromFile: not a bundle: " + path + ": " + c.reason);
    }
}

} // namespace
