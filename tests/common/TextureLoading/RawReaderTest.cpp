/*
 * Feeds hand-built DDS, PVR and zip bytes to the texture readers and checks which mip level they
 * pick, how much they skip, which format they report and what they log. The DDSImage and PVRImage
 * tests work on in-memory streams: Parse takes the header first, then ReadDataLevel takes the same
 * stream to reach the wanted level. The RawLoaderImpl tests need real files, since it works from a
 * path without extension, which ChooseSource turns into a source type and ReadFile into a reader
 * or null. The fixtures fill each level with its own byte value, so the data itself proves which
 * level was read.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "../LogCapture.h"
#include "../TempDir.h"
#include "TextureFixtures.h"
#include "common/TextureLoading/DDSImage.h"
#include "common/TextureLoading/PVRImage.h"
#include "common/TextureLoading/RawLoaderImpl.h"

using Morvane::DDSImage;
using Morvane::PVRImage;
using Morvane::RawLoaderImpl;
using TestSupport::TextureFixtures;

namespace {

std::istringstream Stream(const std::vector<uint8_t>& bytes) {
    return std::istringstream(std::string(bytes.begin(), bytes.end()));
}

// Empty data counts as a mismatch; all_of alone would accept a read that returned nothing.
bool AllBytes(const std::vector<uint8_t>& data, uint8_t v) {
    return !data.empty() && std::all_of(data.begin(), data.end(), [v](uint8_t b) { return b == v; });
}

} // namespace

// Level sizes follow from 4 x 4 blocks. In the first row 2048 pixels take 512 * 512 * 8 = 2097152
// bytes and 1024 take 524288; both are skipped, and the 512 level of 131072 bytes is read. The
// second row asks for more than the file has, so the first level is taken. In the third the walk
// stops at 256 x 128: the width meets the wanted 256, not the smaller height.
TEST(DDSImage, MipWalkSkipsLargerLevelsAndReadsTheWantedOne) {
    // skipped and read are byte counts, lw and lh the size of the level read, and level its fill
    // byte, counted from 1.
    struct Case {
        uint32_t w, h, mips;
        const char* fourcc;
        int wanted;
        uint64_t skipped, read;
        uint32_t lw, lh;
        uint8_t level;
    } cases[] = {
        {2048, 2048, 12, "DXT1", 512, 2097152 + 524288, 131072, 512, 512, 3},
        {256, 256, 9, "DXT1", 512, 0, 32768, 256, 256, 1},
        {1024, 512, 11, "DXT5", 256, 524288 + 131072, 32768, 256, 128, 3},
        // One level only: the file ends after it, so it is read whole.
        {1024, 1024, 1, "DXT1", 256, 0, 524288, 1024, 1024, 1},
    };
    for (auto& c : cases) {
        auto in = Stream(TextureFixtures::Dds(c.w, c.h, c.mips, c.fourcc));
        DDSImage img;
        ASSERT_TRUE(img.Parse(in));
        ASSERT_TRUE(img.ReadDataLevel(in, c.wanted)) << c.w;
        EXPECT_EQ(img.SkippedBytes(), c.skipped) << c.w;
        EXPECT_EQ(img.ImageData().size(), c.read) << c.w;
        EXPECT_EQ(img.LevelWidth(), c.lw);
        EXPECT_EQ(img.LevelHeight(), c.lh);
        EXPECT_TRUE(AllBytes(img.ImageData(), c.level)) << c.w;
    }
}

TEST(DDSImage, CountWithoutTheMipFlagIsIgnoredAndShortDataFails) {
    // Byte 28 is the low byte of the mip count: the four-byte magic and six words (size, flags,
    // height, width and two zeros) come before it.
    auto bytes = TextureFixtures::Dds(512, 512, 1, "DXT1", false);
    // A stale count in a file without the flag must not send the walk past the end.
    bytes[28] = 10;
    auto in = Stream(bytes);
    DDSImage img;
    ASSERT_TRUE(img.Parse(in));
    ASSERT_TRUE(img.ReadDataLevel(in, 128));
    // With the count ignored the file has a single level, so the full 512 comes back although 128
    // was asked for.
    EXPECT_EQ(img.LevelWidth(), 512u);
    auto shortFile = TextureFixtures::Dds(512, 512, 10, "DXT1");
    // The levels of 32 pixels and below take 512 + 128 + 32 + 8 + 8 + 8 = 696 bytes, so cutting
    // 2000 removes them all and part of the 64-pixel level. The header still parses; the walk to
    // the 4-pixel level must fail.
    shortFile.resize(shortFile.size() - 2000);
    auto in2 = Stream(shortFile);
    DDSImage img2;
    ASSERT_TRUE(img2.Parse(in2));
    EXPECT_FALSE(img2.ReadDataLevel(in2, 4));
}

// A header can parse and still be unreadable: DXT3 is accepted by Parse, reports the
// value-initialised format and then fails in ReadDataLevel.
TEST(DDSImage, FormatsAndRejectedHeaders) {
    TestSupport::LogCapture log;
    struct Case {
        const char* fourcc;
        Engine::TextureFormat format;
        bool readable;
    } cases[] = {{"DXT1", Engine::TextureFormat::DXT1, true},
                 {"DXT5", Engine::TextureFormat::DXT5, true},
                 {"DXT3", Engine::TextureFormat{}, false}};
    for (auto& c : cases) {
        auto in = Stream(TextureFixtures::Dds(64, 64, 1, c.fourcc));
        DDSImage img;
        ASSERT_TRUE(img.Parse(in));
        EXPECT_EQ(img.TexFormat(), c.format) << c.fourcc;
        EXPECT_EQ(img.ReadDataLevel(in, 64), c.readable) << c.fourcc;
    }
    // DXT3 is a recognised pixel format even though it cannot be read, so no line has been logged
    // yet. The header without a fourcc below logs the first one.
    EXPECT_EQ(log.CountStartingWith("PixelFormat: UNKNOWN"), 0u);
    auto in = Stream(TextureFixtures::Dds(64, 64, 1, ""));
    DDSImage plain;
    ASSERT_TRUE(plain.Parse(in));
    EXPECT_EQ(plain.pixelFormat, DDSImage::PixelFormat::UNKNOWN);
    EXPECT_EQ(log.CountStartingWith("PixelFormat: UNKNOWN"), 1u);
    auto bad = TextureFixtures::Dds(64, 64, 1, "DXT1");
    // Byte 4 is the low byte of the header size, which the fixture writes as 124.
    bad[4] = 100;
    auto in3 = Stream(bad);
    DDSImage rejected;
    EXPECT_FALSE(rejected.Parse(in3));
    // A rejected header must not leave its dimensions behind.
    EXPECT_EQ(rejected.Width(), 0u);
}

TEST(PVRImage, MipWalkAndFormats) {
    auto in = Stream(TextureFixtures::Pvr(1024, 1024, 10, PVRImage::OGL_PVRTC4, 4));
    PVRImage img;
    ASSERT_TRUE(img.Parse(in));
    ASSERT_TRUE(img.ReadDataLevel(in, 256));
    // At 4 bits a pixel the 1024 level takes 1024 * 1024 / 2 = 524288 bytes and the 512 level
    // 131072; the 256 level read next holds 32768 bytes of value 3.
    EXPECT_EQ(img.SkippedBytes(), 524288u + 131072u);
    EXPECT_EQ(img.ImageData().size(), 32768u);
    EXPECT_TRUE(AllBytes(img.ImageData(), 3));
    EXPECT_EQ(img.TexFormat(), Engine::TextureFormat::PVRTC_RGB4);
    // The alpha mask decides between the two PVRTC variants: the same type gave RGB4 above with a
    // zero mask and gives RGBA4 here with 0xff.
    struct Case {
        uint32_t type, alpha;
        Engine::TextureFormat format;
    } cases[] = {{PVRImage::OGL_PVRTC4, 0xff, Engine::TextureFormat::PVRTC_RGBA4},
                 {PVRImage::MGLPT_PVRTC2, 0, Engine::TextureFormat::PVRTC_RGB2},
                 {PVRImage::ETC_RGB_4BPP, 0, Engine::TextureFormat::ETC_RGB4},
                 {PVRImage::OGL_RGBA_8888, 0, Engine::TextureFormat::RGBA32},
                 {PVRImage::D3D_DXT5, 0, Engine::TextureFormat::DXT5},
                 {77, 0, Engine::TextureFormat{}}};
    for (auto& c : cases) {
        auto s = Stream(TextureFixtures::Pvr(16, 16, 0, c.type, 8, c.alpha));
        PVRImage p;
        ASSERT_TRUE(p.Parse(s));
        EXPECT_EQ(p.TexFormat(), c.format) << c.type;
    }
    // As with DXT3, an unknown type is refused when the data is read, not when the header is
    // parsed.
    auto s = Stream(TextureFixtures::Pvr(16, 16, 0, 77, 8));
    PVRImage unknown;
    ASSERT_TRUE(unknown.Parse(s));
    EXPECT_FALSE(unknown.ReadDataLevel(s, 16));
}

TEST(RawLoaderImpl, ChoosesDdsOverPvrAndReportsMissingFiles) {
    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    auto base = (dir.Path() / "tex").string();
    TextureFixtures::Write(base + ".pvr", TextureFixtures::Pvr(64, 64, 0, PVRImage::D3D_DXT1, 4));
    EXPECT_EQ(RawLoaderImpl::ChooseSource(base), RawLoaderImpl::SOURCETYPE::PVR);
    TextureFixtures::Write(base + ".dds", TextureFixtures::Dds(64, 64, 1, "DXT5"));
    EXPECT_EQ(RawLoaderImpl::ChooseSource(base), RawLoaderImpl::SOURCETYPE::DDS);
    // The PVR file beside it holds DXT1, so a DXT5 reader can only have come from the DDS file.
    auto reader = RawLoaderImpl::ReadFile(base, 64, RawLoaderImpl::ChooseSource(base));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->TexFormat(), Engine::TextureFormat::DXT5);
    auto missing = (dir.Path() / "none").string();
    EXPECT_EQ(RawLoaderImpl::ReadFile(missing, 64, RawLoaderImpl::ChooseSource(missing)), nullptr);
    // The whole message list is compared, so the failure must log exactly this line, with the path
    // as given and no extension.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"File not found: " + missing});
}

// PVRTC parses in PVRImage but ReadFile refuses it with null and one log line. ETC goes through
// the same path and succeeds.
TEST(RawLoaderImpl, PvrtcIsAFailedReadWithOneLine) {
    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    auto base = (dir.Path() / "pvrtc").string();
    TextureFixtures::Write(base + ".pvr", TextureFixtures::Pvr(64, 64, 0, PVRImage::OGL_PVRTC4, 4));
    EXPECT_EQ(RawLoaderImpl::ReadFile(base, 64, RawLoaderImpl::SOURCETYPE::PVR), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    auto etc = (dir.Path() / "etc").string();
    TextureFixtures::Write(etc + ".pvr", TextureFixtures::Pvr(64, 64, 2, PVRImage::ETC_RGB_4BPP, 4));
    auto reader = RawLoaderImpl::ReadFile(etc, 32, RawLoaderImpl::SOURCETYPE::PVR);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->TexFormat(), Engine::TextureFormat::ETC_RGB4);
    // 32 * 32 pixels at 4 bits are 512 bytes, the second of the file's three levels.
    EXPECT_EQ(reader->ImageData().size(), 512u);
}

// Data starts after the 30-byte local header and the 40-byte name, so the second entry, at 1000,
// has its first data byte at 1070. An offset wrong by even one byte would break the PVR header
// parse that follows.
TEST(RawLoaderImpl, PackageEntryIsReadFromItsFirstDataByte) {
    TestSupport::TempDir dir;
    auto pvr = TextureFixtures::Pvr(32, 32, 1, PVRImage::OGL_RGBA_8888, 32);
    std::string name(36, 'n');
    name += ".pvr"; // 40 bytes
    // A first entry of 30 + 3 + 967 bytes puts the second local header at 1000.
    auto zip = TextureFixtures::StoredZip({{"pad", std::vector<uint8_t>(967, 0)}, {name, pvr}});
    auto apk = dir.Path() / "app.apk";
    TextureFixtures::Write(apk, zip);
    std::string jar = "jar:file://" + apk.string() + "!/" + name;
    auto offset = RawLoaderImpl::PackageEntryDataOffset(jar);
    ASSERT_TRUE(offset);
    EXPECT_EQ(*offset, 1070);
    // ChooseSource and ReadFile take the path without its four-character extension, for package
    // entries just as for plain files.
    std::string withoutExt = jar.substr(0, jar.size() - 4);
    EXPECT_EQ(RawLoaderImpl::ChooseSource(withoutExt), RawLoaderImpl::SOURCETYPE::PVR);
    auto reader = RawLoaderImpl::ReadFile(withoutExt, 16, RawLoaderImpl::SOURCETYPE::PVR);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->LevelWidth(), 16u);
    // The entry has levels of 32 and 16 pixels; value 2 shows that the smaller one was read from
    // inside the archive.
    EXPECT_TRUE(AllBytes(reader->ImageData(), 2));
    // Created after the successful lookups, so the exact comparison covers the failing one.
    TestSupport::LogCapture log;
    EXPECT_FALSE(RawLoaderImpl::PackageEntryDataOffset("jar:file://" + apk.string() + "!/other.pvr"));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"zEntry not found"});
}
