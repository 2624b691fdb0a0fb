/*
 * Checks extraction, testing and packing of zip archives and the unpacking of gzip files. Most
 * tests write an archive with the fixture, sometimes damage its bytes, run one Zip call and then
 * compare the files on disk. Names or links that lead out of the output folder are passed over and
 * the rest is extracted, while broken or oversized archives raise ZipException. The command line
 * tools unzip and gzip serve as a second opinion, so they must be installed.
 */
#include "common/Utils/Zip.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/common/Utils/LogCapture.h"
#include "tests/common/Utils/ScratchFolder.h"
#include "tests/common/Utils/ZipFixture.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Zip;
using Morvane::ZipException;
using Morvane::ZipLimits;
using NoctiloTest::FixtureEntry;
using NoctiloTest::ReadFile;
using NoctiloTest::WriteFile;
using NoctiloTest::WriteZip;

// Every regular file below root, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> out;
    // A refused archive may leave no output folder at all, which counts as no files.
    if (!fs::exists(root)) return out;
    // The iterator does not enter linked folders, and links are listed too, so a link left behind
    // shows up in the set.
    for (const auto& item : fs::recursive_directory_iterator(root))
        if (item.is_regular_file() || item.is_symlink()) out.insert(item.path().lexically_relative(root).string());
    return out;
}

// Zero means that unzip found the archive sound. Everything else counts as damaged, even a shell
// that cannot find unzip. The path is put in single quotes, so it must not contain one.
int UnzipTestStatus(const std::string& archive) {
    return std::system(("unzip -tqq '" + archive + "' >/dev/null 2>&1").c_str());
}

// The limits are process-wide; the destructor restores the defaults however the scope is left. It
// does not restore earlier custom limits, so guards cannot be nested.
class LimitsGuard {
public:
    explicit LimitsGuard(const ZipLimits& limits) { Zip::SetLimits(limits); }
    ~LimitsGuard() { Zip::SetLimits(ZipLimits{}); }
};

class ZipTest : public ::testing::Test {
protected:
    // Declared first because the two paths below are built from it.
    NoctiloTest::ScratchFolder folder;
    std::string archive = folder / "a.zip";
    std::string out = folder / "out";
};

TEST_F(ZipTest, ExtractSkipsFoldersIniFilesAndNamesThatLeaveTheFolder) {
    // Three names lead outside: "../evil.txt", "dir/../../evil2.txt" and the absolute one.
    // "ok/./x/../y.txt" stays inside and lands at ok/y.txt. Names with ".ini" are skipped even
    // when it is not at the end, as in "a.ini.txt", but "Config.INI" is kept because case matters.
    WriteZip(archive,
             {FixtureEntry::Folder("dir/"), FixtureEntry::File("dir/a.txt", "A"), FixtureEntry::File("config.ini", "x"),
              FixtureEntry::File("a.ini.txt", "x"), FixtureEntry::File("sub/config.ini", "x"),
              FixtureEntry::File("../evil.txt", "x"), FixtureEntry::File("dir/../../evil2.txt", "x"),
              FixtureEntry::File("/tmp/noctilo-zip-absolute-evil.txt", "x"), FixtureEntry::File("ok/./x/../y.txt", "Y"),
              FixtureEntry::File("Config.INI", "case matters"), FixtureEntry::File("top.txt", "T")});
    NoctiloTest::LogCapture log;
    Zip::ExtractFiles(archive, out);
    EXPECT_EQ(FilesUnder(out), (std::set<std::string>{"dir/a.txt", "ok/y.txt", "Config.INI", "top.txt"}));
    EXPECT_EQ(ReadFile(out + "/ok/y.txt"), "Y");
    EXPECT_EQ(FilesUnder(folder.Path()).size(), 5u); // the four files and the archive
    EXPECT_FALSE(fs::exists("/tmp/noctilo-zip-absolute-evil.txt"));
    EXPECT_EQ(
        log.Starting("Zip.ExtractFiles: skipped an entry that leads outside the folder: ", Engine::LogType::Warning)
            .size(),
        3u);
}

TEST_F(ZipTest, Utf8NamesWithAndWithoutTheFlag) {
    const std::string name = "\xc3\x9c"
                             "n"
                             "\xc3\xaf"
                             "code/\xe6\x97\xa5\xe6\x9c\xac.txt"; // "Ünïcode/日本.txt"
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "flag set" : "no flag");
        auto entry = FixtureEntry::File(name, "sky");
        if (!flag) entry.WithoutUtf8Flag();
        WriteZip(archive, {entry});
        // General purpose bit 11 of the first local header.
        std::string bytes = ReadFile(archive);
        // Byte 7 is read next, so a shorter file must end the test here.
        ASSERT_GT(bytes.size(), 8u);
        EXPECT_EQ((static_cast<unsigned char>(bytes[7]) & 0x08) != 0, flag);
        EXPECT_EQ(NoctiloTest::ZipEntryNames(archive), (std::vector<std::string>{name}));
        EXPECT_EQ(UnzipTestStatus(archive), 0);
        // Clears the first round's file, which would otherwise satisfy the check in the second.
        fs::remove_all(out);
        Zip::ExtractFiles(archive, out);
        EXPECT_EQ(ReadFile(out + "/" + name), "sky");
    }
}

TEST_F(ZipTest, LinkEntriesAreSkippedAndExistingLinksAreNotWrittenThrough) {
    std::string outside = folder / "outside.txt";
    WriteFile(outside, "keep");
    fs::create_directories(out);
    fs::create_symlink(outside, out + "/victim.txt");
    // A link entry is one whose mode says S_IFLNK; its data is the path it points to. The second
    // entry has the name of the link that already stands in the output folder.
    WriteZip(archive,
             {FixtureEntry::File("link", outside).Mode(S_IFLNK | 0777),
              FixtureEntry::File("victim.txt", "new").Mode(S_IFREG | 0644), FixtureEntry::File("plain.txt", "p")});
    Zip::ExtractFiles(archive, out);
    // symlink_status looks at the link itself; a plain exists would follow it.
    EXPECT_FALSE(fs::exists(fs::symlink_status(out + "/link")));
    EXPECT_FALSE(fs::is_symlink(out + "/victim.txt"));
    EXPECT_EQ(ReadFile(out + "/victim.txt"), "new");
    EXPECT_EQ(ReadFile(outside), "keep");
    EXPECT_EQ(ReadFile(out + "/plain.txt"), "p");
}

TEST_F(ZipTest, EmptyOutputFolderWritesOnlySubfolderEntriesRelativeToTheCurrentFolder) {
    WriteZip(archive, {FixtureEntry::File("top.txt", "t"), FixtureEntry::File("sub/x.txt", "x")});
    fs::create_directories(out);
    auto previous = fs::current_path();
    // An empty output folder means the current one, so the test moves into its own folder. There
    // "top.txt", which has no folder part, is not written, while "sub/x.txt" is.
    fs::current_path(out);
    Zip::ExtractFiles(archive, "");
    fs::current_path(previous);
    EXPECT_EQ(FilesUnder(out), (std::set<std::string>{"sub/x.txt"}));
}

TEST_F(ZipTest, ExistingFilesAreReplaced) {
    fs::create_directories(out);
    // Longer than the new content, so a file that was overwritten but not cut would keep a visible
    // tail.
    WriteFile(out + "/a.txt", "a much longer old content");
    WriteZip(archive, {FixtureEntry::File("a.txt", "new")});
    Zip::ExtractFiles(archive, out);
    EXPECT_EQ(ReadFile(out + "/a.txt"), "new");
}

// An archive over a limit is refused on its declared sizes before anything is written.
TEST_F(ZipTest, LimitsRefuseAnArchiveBombBeforeWritingAnything) {
    // Zeros pack to almost nothing, so the size of the archive itself gives no hint. Each case
    // breaks one limit only: 300000 is over 250000 for one entry; 1 + 300000 + 300000 + 1 = 600002
    // is over 350000 in total; 4 entries are over 2.
    const std::string big(300000, '\0');
    struct Case {
        const char* label;
        ZipLimits limits;
        const char* message;
    } cases[] = {
        {"entry size", {.maxEntries = 100, .maxEntryBytes = 250000, .maxTotalBytes = 1 << 30}, "larger than the limit"},
        {"total size", {.maxEntries = 100, .maxEntryBytes = 1 << 30, .maxTotalBytes = 350000}, "more than the limit"},
        {"entry count", {.maxEntries = 2, .maxEntryBytes = 1 << 30, .maxTotalBytes = 1 << 30}, "entries"},
    };
    WriteZip(archive, {FixtureEntry::File("first.txt", "1"), FixtureEntry::File("d/second.bin", big),
                       FixtureEntry::File("third.bin", big), FixtureEntry::File("fourth.txt", "4")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(out);
        LimitsGuard guard(c.limits);
        try {
            Zip::ExtractFiles(archive, out);
            FAIL() << "no error";
        } catch (const ZipException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Even "first.txt", which is small and comes first, must not have been written.
        EXPECT_EQ(FilesUnder(out), std::set<std::string>{});
    }
    // The last guard has ended, so the default limits apply and the same archive passes.
    Zip::ExtractFiles(archive, out);
    EXPECT_EQ(FilesUnder(out).size(), 4u);
}

// An entry whose headers declare 1000 bytes but which inflates to 300000 stops at
// the declared size and leaves no file.
TEST_F(ZipTest, EntryLargerThanItDeclaresIsStoppedWhileInflating) {
    WriteZip(archive, {FixtureEntry::File("small.txt", "s"), FixtureEntry::File("liar.bin", std::string(300000, 'z'))});
    std::string b = ReadFile(archive);
    auto u16 = [&](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
    };
    // Writes the number lowest byte first: 1000 becomes E8 03 00 00.
    auto put32 = [&](size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<char>(v >> (8 * k));
    };
    size_t eocd = b.rfind(std::string("PK\x05\x06", 4));
    size_t at = u16(eocd + 16) | u16(eocd + 18) << 16;
    for (size_t i = 0, n = u16(eocd + 10); i < n; ++i) {
        size_t nameLen = u16(at + 28);
        if (b.substr(at + 46, nameLen) == "liar.bin") {
            // The unpacked size is stored twice, at 24 in the central header and at 22 in the
            // local one. Both are changed, so the two headers agree and only inflating shows the
            // difference.
            put32(at + 24, 1000);
            size_t local = u16(at + 42) | u16(at + 44) << 16;
            put32(local + 22, 1000);
        }
        at += 46 + nameLen + u16(at + 30) + u16(at + 32);
    }
    WriteFile(archive, b);
    EXPECT_THROW(Zip::ExtractFiles(archive, out), ZipException);
    EXPECT_FALSE(fs::exists(out + "/liar.bin"));
}

// A folder link already in the output folder is never followed.
TEST_F(ZipTest, FolderLinkInsideTheOutputFolderIsNotFollowed) {
    std::string outside = folder / "outside";
    fs::create_directories(outside);
    fs::create_directories(out);
    // One link stands directly in the output folder, the other below a real folder, so checking
    // just the first part of a path is not enough.
    fs::create_directory_symlink(outside, out + "/sub");
    fs::create_directories(out + "/real");
    fs::create_directory_symlink(outside, out + "/real/inner");
    // "sub/x.txt" would have to pass through the link; the later entry "sub" has the link's own
    // name.
    WriteZip(archive, {FixtureEntry::File("sub/x.txt", "x"), FixtureEntry::File("real/inner/deeper/y.txt", "y"),
                       FixtureEntry::File("sub", "file over the link"), FixtureEntry::File("real/z.txt", "z")});
    Zip::ExtractFiles(archive, out);
    EXPECT_EQ(FilesUnder(outside), std::set<std::string>{});
    EXPECT_EQ(ReadFile(out + "/real/z.txt"), "z");
    // The link itself is replaced by the plain file of that name, not written through.
    EXPECT_FALSE(fs::is_symlink(out + "/sub"));
    EXPECT_EQ(ReadFile(out + "/sub"), "file over the link");
}

TEST_F(ZipTest, TestArchiveAgreesWithUnzipOnGoodAndCorruptArchives) {
    std::string text;
    // Enough text that byte 200 lies in the data of a.txt: its local header and name take only the
    // first bytes. The end record is 22 bytes long, so the byte 30 from the end falls in the
    // central directory.
    for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + " of the sky\n";
    struct Case {
        const char* label;
        bool stored;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"good deflated", false, [](std::string&) {}},
        {"good stored", true, [](std::string&) {}},
        {"deflated data byte flipped", false, [](std::string& b) { b[200] = static_cast<char>(b[200] ^ 0x55); }},
        {"stored data byte flipped", true, [](std::string& b) { b[200] = static_cast<char>(b[200] ^ 0x01); }},
        {"cut in half", false, [](std::string& b) { b.resize(b.size() / 2); }},
        {"central directory damaged", false, [](std::string& b) { b[b.size() - 30] ^= 0x7f; }},
        {"not an archive", false, [](std::string& b) { b = "just some text, not a zip archive at all"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteZip(archive, {c.stored ? FixtureEntry::File("a.txt", text).Stored() : FixtureEntry::File("a.txt", text),
                           FixtureEntry::File("b.txt", "b")});
        std::string bytes = ReadFile(archive);
        c.damage(bytes);
        WriteFile(archive, bytes);
        // Asked after the damage, so both judge the same bytes.
        bool unzipSaysSound = UnzipTestStatus(archive) == 0;
        EXPECT_EQ(Zip::TestArchive(archive), unzipSaysSound);
        // The label fixes the expected answer as well; otherwise the two could agree on a wrong
        // one.
        if (std::string(c.label).rfind("good", 0) == 0) EXPECT_TRUE(unzipSaysSound);
        else EXPECT_FALSE(unzipSaysSound);
    }
    // An archive that is not there is an error, not a false.
    EXPECT_THROW(Zip::TestArchive(folder / "missing.zip"), ZipException);
}

TEST_F(ZipTest, ExtractRaisesOnMissingOrCorruptArchives) {
    EXPECT_THROW(Zip::ExtractFiles(folder / "missing.zip", out), ZipException);
    std::string text(50000, 'q');
    // Stored without compression, so the run of q can be found in the file, and changing one
    // letter breaks the checksum but not the structure.
    WriteZip(archive, {FixtureEntry::File("ok.txt", "fine"), FixtureEntry::File("bad.txt", text).Stored()});
    std::string bytes = ReadFile(archive);
    size_t at = bytes.find(std::string(100, 'q'));
    ASSERT_NE(at, std::string::npos);
    bytes[at + 10] = 'Q';
    WriteFile(archive, bytes);
    EXPECT_THROW(Zip::ExtractFiles(archive, out), ZipException);
    // Unlike the limits, a bad checksum is found only while unpacking: the entry before it stays,
    // the bad one leaves no file.
    EXPECT_EQ(FilesUnder(out), std::set<std::string>{"ok.txt"});
}

std::string Gzip(const std::string& data) {
    NoctiloTest::ScratchFolder tmp;
    std::string path = tmp / "x.gz";
    gzFile f = gzopen(path.c_str(), "wb");
    gzwrite(f, data.data(), static_cast<unsigned>(data.size()));
    // Closing writes out what zlib still holds, so it must come before the file is read.
    gzclose(f);
    return ReadFile(path);
}

TEST_F(ZipTest, GunzipRoundTripAndFailures) {
    std::string data;
    // Gives 0, 138, 25 and so on up to 250, so zero bytes and bytes above 127 are covered too.
    for (int i = 0; i < 5000; ++i) data += static_cast<char>((i * 7919) % 251);
    WriteFile(folder / "data.gz", Gzip(data));
    // Neither "deep" nor "deep/er" exists, so the call has to create them.
    Zip::UnzipFile(folder / "data.gz", folder / "deep/er/data.bin");
    EXPECT_EQ(ReadFile(folder / "deep/er/data.bin"), data);

    // Made by the gzip tool as well.
    WriteFile(folder / "tool.txt", data);
    // -k keeps tool.txt and -f stops gzip from asking. The / binds tighter than +, so the path is
    // joined before the quotes go around it.
    ASSERT_EQ(std::system(("gzip -kf '" + folder / "tool.txt" + "'").c_str()), 0);
    Zip::UnzipFile(folder / "tool.txt.gz", folder / "tool.out");
    EXPECT_EQ(ReadFile(folder / "tool.out"), data);

    // Missing source, destination without a folder part: nothing happens.
    Zip::UnzipFile(folder / "missing.gz", folder / "m.out");
    EXPECT_FALSE(fs::exists(folder / "m.out"));
    auto previous = fs::current_path();
    // Were the bare name written after all, it would land in the scratch folder, where the check
    // looks.
    fs::current_path(folder.Path());
    Zip::UnzipFile(folder / "data.gz", "bare.out");
    fs::current_path(previous);
    EXPECT_FALSE(fs::exists(folder / "bare.out"));

    struct Case {
        const char* label;
        std::string bytes;
    } bad[] = {{"not gzip", "plain text"}, {"truncated", Gzip(data).substr(0, 200)}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.label);
        WriteFile(folder / "bad.gz", c.bytes);
        EXPECT_THROW(Zip::UnzipFile(folder / "bad.gz", folder / "bad.out"), ZipException);
        // Truncated data may have been partly unpacked before the error, and even then no output
        // may remain.
        EXPECT_FALSE(fs::exists(folder / "bad.out"));
    }

    // The data has 5000 bytes, over the 4096 for one entry but far below the total, so the entry
    // limit is the one that stops it.
    LimitsGuard guard({.maxEntries = 10, .maxEntryBytes = 4096, .maxTotalBytes = 1 << 20});
    EXPECT_THROW(Zip::UnzipFile(folder / "data.gz", folder / "bomb.out"), ZipException);
    EXPECT_FALSE(fs::exists(folder / "bomb.out"));
}

TEST_F(ZipTest, PackingAFileAndAFolder) {
    fs::create_directories(folder / "src/sub");
    WriteFile(folder / "src/a.txt", "alpha");
    WriteFile(folder / "src/sub/b.txt", "beta");
    fs::create_directories(folder / "src/empty");
    // Neither the link nor the empty folder may appear in the archive.
    fs::create_symlink(folder / "src/a.txt", folder / "src/link.txt");

    // A trailing slash must not change the entry names, which are relative to the folder. The
    // second round writes over the first archive.
    for (std::string src : {folder / "src", folder / "src/"}) {
        SCOPED_TRACE(src);
        Zip::ZipDirectory(src, folder / "packs/dir.zip");
        auto names = NoctiloTest::ZipEntryNames(folder / "packs/dir.zip");
        // Folder listings come in no fixed order, so the names are sorted before comparing.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "sub/b.txt"}));
        EXPECT_TRUE(Zip::TestArchive(folder / "packs/dir.zip"));
        EXPECT_EQ(UnzipTestStatus(folder / "packs/dir.zip"), 0);
    }
    Zip::ExtractFiles(folder / "packs/dir.zip", out);
    EXPECT_EQ(ReadFile(out + "/sub/b.txt"), "beta");

    Zip::ZipFile(folder / "src/sub/b.txt", folder / "packs/one.zip");
    // A single file is stored under its bare name, without the folders that lead to it.
    EXPECT_EQ(NoctiloTest::ZipEntryNames(folder / "packs/one.zip"), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(UnzipTestStatus(folder / "packs/one.zip"), 0);

    // A source that does not exist raises nothing and leaves no archive, not even an empty one.
    Zip::ZipFile(folder / "src/missing.txt", folder / "packs/none.zip");
    Zip::ZipDirectory(folder / "nowhere", folder / "packs/none2.zip");
    EXPECT_FALSE(fs::exists(folder / "packs/none.zip"));
    EXPECT_FALSE(fs::exists(folder / "packs/none2.zip"));
}

} // namespace
