#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GalleryFixtures.h"
#include "common/Localization/Localization.h"
#include "common/Services/Gallery/GalleryProvider.h"
#include "common/Services/Gallery/PictureProvider.h"
#include "tests/common/LogCapture.h"

namespace {

using namespace Morvane::Service::Gallery;
using Morvane::Json;
namespace fs = std::filesystem;

struct ActiveLanguage {
    explicit ActiveLanguage(const std::string& language) { Morvane::Localization::activeLanguage(language); }
    ~ActiveLanguage() { Morvane::Localization::activeLanguage("en"); }
};

TEST(GalleryDocumentTest, AttachmentsGiveSizesAndTypesAndSafeExtensions) {
    auto item =
        GalleryProvider::ParseDocument(TestSupport::GalleryFixture::Document("pic", {{"300x200", "image/png"},
                                                                                     {"1024x768", ""},
                                                                                     {"full", "video/mp4"},
                                                                                     {"1x2x3", "image/../../x"},
                                                                                     {"10xa", "image/svg+xml"}}));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ID, "pic");
    EXPECT_EQ(item->MediaID, "pic");
    ASSERT_EQ(item->Sizes.size(), 2u);
    EXPECT_EQ(item->Sizes[0], std::make_pair(300, 200));
    EXPECT_EQ(item->Sizes[1], std::make_pair(1024, 768));
    EXPECT_EQ(item->Types.size(), 5u);
    EXPECT_EQ(item->Extension("300x200"), ".png");
    EXPECT_EQ(item->Extension("1024x768"), ".jpeg");
    EXPECT_EQ(item->Extension("full"), ".mp4");
    TestSupport::LogCapture log;
    EXPECT_EQ(item->Extension("1x2x3"), "");
    EXPECT_EQ(item->Extension("10xa"), "");
    EXPECT_EQ(log.CountStartingWith("Gallery provider: attachment type not usable"), 2u);
    EXPECT_EQ(item->ContentType("1024x768"), "image/jpeg");
    EXPECT_EQ(item->ContentType("full"), "video/mp4");
    ASSERT_TRUE(item->Copyright);
    EXPECT_EQ(*item->Copyright, "NASA");
    EXPECT_TRUE(item->CanBeShared());
    EXPECT_EQ(item->ShareURL.value_or(""), "https://example.org/pic");
}

TEST(GalleryDocumentTest, NamesFollowTheActiveLanguageThenEnglish) {
    Json doc = {{"_id", "m"},
                {"data",
                 {{"name", "Moon"},
                  {"auto", true},
                  {"links", Json::array({{{"href", "a"}, {"rel", "Canonical author"}},
                                         {{"href", "b"}},
                                         7,
                                         {{"href", "c"}, {"rel", "canonical"}}})},
                  {"localization", Json::array({{{"language", "de"}, {"name", "Mond"}, {"auto", false}},
                                                {{"language", ""}, {"name", "nobody"}},
                                                {{"language", "en"}, {"description", "English text"}}})}}},
                {"_attachments", Json::object()}};
    {
        ActiveLanguage german("de");
        MediaItem item(doc);
        EXPECT_EQ(item.Name.value_or(""), "Mond");
        EXPECT_EQ(item.AutoLocalization.at("de"), false);
        EXPECT_EQ(item.AutoLocalization.at("en"), true);
        EXPECT_EQ(item.Description.value_or(""), "English text");
        ASSERT_EQ(item.Links.size(), 2u);
        EXPECT_EQ(item.Links[0].Relations, (std::vector<std::string>{"canonical", "author"}));
        EXPECT_EQ(item.ShareURL.value_or(""), "c");
    }
    {
        ActiveLanguage french("fr");
        MediaItem item(doc);
        EXPECT_EQ(item.Name.value_or(""), "Moon");
        EXPECT_EQ(item.Names.size(), 2u);
    }
}

TEST(GalleryDocumentTest, ADocumentWithoutIdDataOrAttachmentsIsNone) {
    TestSupport::LogCapture log;
    for (const char* text : {R"({"data":{},"_attachments":{}})", R"({"_id":"","data":{},"_attachments":{}})",
                             R"({"_id":"x","_attachments":{}})", R"({"_id":"x","data":[],"_attachments":{}})",
                             R"({"_id":"x","data":{}})", "not json", "[1,2"})
        EXPECT_FALSE(GalleryProvider::ParseDocument(text)) << text;
    EXPECT_EQ(log.CountStartingWith("Gallery provider: can't parse folder json "), 7u);
    EXPECT_EQ(log.CountStartingWith("Gallery provider: can't parse folder json Document id is null"), 2u);
}

TEST(GalleryViewsTest, TagsAreEscapedFolderIdsAndFoldersKeepTheirIds) {
    std::map<std::string, std::string> tags;
    EXPECT_TRUE(GalleryProvider::ParseTags(
        R"({"rows":[{"key":"moon","id":"folder_2_moon/craters"},{"key":"sun","id":"folder_2_a"},
                    {"key":"sun","id":"folder_2_b c"}]})",
        tags));
    EXPECT_EQ(tags.at("moon"), "moon%2Fcraters");
    EXPECT_EQ(tags.at("sun"), "b%20c");
    std::vector<GalleryFolderData> folders;
    EXPECT_TRUE(GalleryProvider::ParseFolders(
        R"({"rows":[{"key":"1","value":"Craters","id":"folder_2_moon/craters"}]})", folders));
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].id, "moon/craters");
    EXPECT_EQ(folders[0].sortOrderValue, "1");
    EXPECT_EQ(folders[0].name, "Craters");
    EXPECT_EQ(folders[0].pathComponents, (std::vector<std::string>{"moon", "craters"}));
    // A broken row keeps what was read before it.
    std::vector<std::string> media;
    EXPECT_FALSE(GalleryProvider::ParseFolderMedia(R"({"rows":[{"id":"a"},{"id":3},{"id":"c"}]})", media));
    EXPECT_EQ(media, (std::vector<std::string>{"a"}));
    EXPECT_EQ(EscapeDataString("a/b c~._-%"), "a%2Fb%20c~._-%25");
    EXPECT_EQ(UnescapeDataString("moon%2Fcraters%2"), "moon/craters%2");
}

class GalleryProviderTest : public TestSupport::GalleryFixture {};

TEST_F(GalleryProviderTest, TwoCallersOfOneDocumentShareOneDownloadAndItem) {
    Serve("-/pic", Document("pic", {{"320x160", "image/png"}}));
    GalleryProvider gallery(Settings());
    std::vector<GalleryProvider::MediaPtr> got;
    gallery.RequestMediaData("pic", nullptr, [&](auto item) { got.push_back(item); });
    gallery.RequestMediaData("pic", nullptr, [&](auto item) { got.push_back(item); });
    ASSERT_TRUE(FramesUntil([&] { return got.size() == 2; }));
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(Count("/g/-/pic"), 1);
    EXPECT_TRUE(fs::exists(cache_ / "Gallery" / "pic"));
    // Held for the run: a third caller is answered at once.
    bool third = false;
    gallery.RequestMediaData("pic", nullptr, [&](auto item) { third = item == got[0]; });
    EXPECT_TRUE(third);
}

TEST_F(GalleryProviderTest, AnUnparsableDocumentIsNoneForEveryCaller) {
    Serve("-/bad", R"({"_id":"bad","data":{}})");
    GalleryProvider gallery(Settings());
    int answers = 0, nones = 0;
    for (int i = 0; i < 2; ++i)
        gallery.RequestMediaData("bad", nullptr, [&](auto item) {
            ++answers;
            nones += !item;
        });
    ASSERT_TRUE(FramesUntil([&] { return answers == 2; }));
    EXPECT_EQ(nones, 2);
}

TEST_F(GalleryProviderTest, AFailedDownloadCallsTheErrorAndLeavesCallersWaitingForTheNext) {
    GalleryProvider gallery(Settings());
    int errors = 0, answers = 0;
    gallery.RequestMediaData(
        "late", nullptr, [&](auto) { ++answers; }, [&] { ++errors; });
    ASSERT_TRUE(FramesUntil([&] { return errors == 1; }));
    EXPECT_EQ(answers, 0);
    Serve("-/late", Document("late", {{"320x160", "image/png"}}));
    gallery.RequestMediaData("late", nullptr, [&](auto) { ++answers; });
    ASSERT_TRUE(FramesUntil([&] { return answers == 2; }));
}

TEST_F(GalleryProviderTest, AnEscapedTagFolderIsAskedForAndCachedUnderItsEscapedName) {
    Serve("-/tags/", R"({"rows":[{"key":"moon","id":"folder_2_moon/craters"}]})");
    Serve("-/folders/moon%2Fcraters", R"({"rows":[{"id":"a"},{"id":"b"}]})");
    GalleryProvider gallery(Settings());
    GalleryImageProvider pictures(&gallery);
    std::vector<std::string> list;
    bool done = false;
    pictures.MediaListByObjectTag("moon", [&](std::vector<std::string> l) {
        list = std::move(l);
        done = true;
    });
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Count("/g/-/folders/moon%2Fcraters"), 1);
    EXPECT_TRUE(fs::exists(cache_ / "Gallery" / "moon%2Fcraters"));
    EXPECT_EQ(pictures.MediaListByObjectTag("moon"), list);
    // An unknown tag gets a new empty list.
    done = false;
    pictures.MediaListByObjectTag("mars", [&](std::vector<std::string> l) { done = l.empty(); });
    EXPECT_TRUE(done);
    EXPECT_EQ(Count("/g/-/tags/"), 1);
}

TEST_F(GalleryProviderTest, IdsThatAreNoFileNamesNeverReachAPath) {
    GalleryProvider gallery(Settings());
    TestSupport::LogCapture log;
    int answers = 0, errors = 0;
    for (const char* id : {"../x", "a/b", ".."})
        gallery.RequestMediaData(
            id, nullptr, [&](auto item) { answers += !item; }, [&] { ++errors; });
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(errors, 3);
    bool called = false;
    gallery.RequestGalleryFolderMedia("../up", [&](auto&) { called = true; });
    Frames(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(Requests().size(), 0u);
    EXPECT_EQ(log.CountStartingWith("Gallery provider: media id is not a file name"), 3u);
    // A stored document whose attachment id would leave the folder gives no path.
    Serve("-/pic", Document("pic", {{"320x160", "image/png"}}));
    GalleryProvider::MediaPtr item;
    gallery.RequestMediaData("pic", nullptr, [&](auto i) { item = i; });
    ASSERT_TRUE(FramesUntil([&] { return item != nullptr; }));
    EXPECT_FALSE(gallery.ImagePath("pic", "/../../x"));
    EXPECT_EQ(gallery.ImageUrl("pic", "a/b"), server_->Url("/g/cdn") + "/pic/a%2Fb");
}

TEST_F(GalleryProviderTest, AttachmentsDownloadOnceMoveLegacyFilesAndAreNeverRefreshed) {
    Serve("-/pic", Document("pic", {{"320x160", "image/png"}, {"1024x512", ""}}));
    ServeBytes("cdn/pic/320x160", {1, 2, 3}, "image/png");
    GalleryProvider gallery(Settings());
    bool held = false;
    gallery.RequestMediaData("pic", nullptr, [&](auto item) { held = item != nullptr; });
    ASSERT_TRUE(FramesUntil([&] { return held; }));
    std::vector<std::string> paths;
    for (int i = 0; i < 2; ++i) gallery.RequestMediaAttachment("pic", "320x160", [&](auto& p) { paths.push_back(p); });
    ASSERT_TRUE(FramesUntil([&] { return paths.size() == 2; }));
    EXPECT_EQ(paths[0], (cache_ / "Gallery" / "pic_320x160.png").string());
    EXPECT_EQ(paths[1], paths[0]);
    EXPECT_EQ(Count("/g/cdn/pic/320x160"), 1);
    EXPECT_FALSE(fs::exists(paths[0] + "_tmp"));
    // The old name without extension is moved, not downloaded.
    std::ofstream(cache_ / "Gallery" / "pic_1024x512") << "old";
    std::string legacy;
    gallery.RequestMediaAttachment("pic", "1024x512", [&](auto& p) { legacy = p; });
    EXPECT_EQ(legacy, (cache_ / "Gallery" / "pic_1024x512.jpeg").string());
    EXPECT_FALSE(fs::exists(cache_ / "Gallery" / "pic_1024x512"));
    EXPECT_EQ(Count("/g/cdn/pic/1024x512"), 0);
    // A file of the wrong type is not taken.
    Serve("-/txt", Document("txt", {{"320x160", "image/png"}}));
    ServeBytes("cdn/txt/320x160", {1}, "text/html");
    gallery.RequestMediaData("txt", nullptr, [&](auto item) { held = item != nullptr; });
    bool got = false;
    ASSERT_TRUE(FramesUntil([&] { return gallery.getMedia("txt") != nullptr; }));
    gallery.RequestMediaAttachment("txt", "320x160", [&](auto&) { got = true; });
    ASSERT_TRUE(FramesUntil([&] { return Count("/g/cdn/txt/320x160") == 1; }));
    Frames(5);
    EXPECT_FALSE(got);
    EXPECT_FALSE(fs::exists(cache_ / "Gallery" / "txt_320x160.png"));
}

TEST_F(GalleryProviderTest, TheAttachmentServerFollowsTheRemoteConfiguration) {
    GalleryProvider gallery({server_->Url("/g/-/"), "https://default.invalid/db", &remote_});
    EXPECT_EQ(gallery.CDNUrl(), server_->Url("/g/cdn"));
    remote_.values["gallery_cdn"] = "";
    remote_.Fetch();
    EXPECT_EQ(gallery.CDNUrl(), "https://default.invalid/db");
}

} // namespace
