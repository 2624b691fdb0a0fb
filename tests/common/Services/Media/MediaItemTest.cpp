/*
 * Checks how media JSON becomes typed objects and goes back to JSON, and how links and the item
 * query are built. Failures climb in steps: a file with a bad field throws, the thumbnail list
 * logs it and drops that file, a content left without thumbnails is logged and dropped in turn,
 * and the item itself still stands with its id. The tests therefore compare exact exception texts
 * and the order of the log lines.
 */
#include "common/Services/Media/MediaItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Services/Media/MediaFormatException.h"
#include "common/Services/Media/MediaItemQueryDetails.h"
#include "common/Services/Media/MediaLink.h"
#include "tests/common/LogCapture.h"

namespace Morvane::Service::Media {
namespace {

Json File(const char* name = "a.jpg") {
    return Json::parse(std::string(R"({"fileName":")") + name +
                       R"(","etag":"\"e1\"","width":2048,"height":1024,"length":123456,"contentType":"image/jpeg"})");
}

struct FileCase {
    const char* name;
    const char* key;
    Json value; // null: remove the key
    const char* message;
};

class MediaFileReader : public testing::TestWithParam<FileCase> {};

TEST_P(MediaFileReader, NamesTheFirstBadField) {
    Json node = File();
    if (GetParam().value.is_null()) node.erase(GetParam().key);
    else node[GetParam().key] = GetParam().value;
    try {
        MediaFile f("item", node);
        FAIL() << "read " << node.dump();
    } catch (const MediaFormatException& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// Empty text counts as absent, and a number written as text is not converted. The length 1e12 is a
// JSON number, yet it is far above the 32-bit limit of 2147483647 and is refused with the same
// message as a length given as text.
INSTANTIATE_TEST_SUITE_P(Table, MediaFileReader,
                         testing::Values(FileCase{"NoFileName", "fileName", nullptr, "FileName is null"},
                                         FileCase{"EmptyFileName", "fileName", "", "FileName is null"},
                                         FileCase{"EmptyEtag", "etag", "", "Etag is null"},
                                         FileCase{"WidthAsText", "width", "2048", "Width is null"},
                                         FileCase{"NoHeight", "height", nullptr, "Height is null"},
                                         FileCase{"LengthAsText", "length", "1", "Length is null"},
                                         FileCase{"HugeLength", "length", 1e12, "Length is null"},
                                         FileCase{"NoContentType", "contentType", nullptr, "ContentType is null"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MediaFile, EqualityAndHashLeaveTheIdOut) {
    MediaFile a("x", File()), b("y", File());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    MediaFile c("x", File("b.jpg"));
    EXPECT_FALSE(a == c);
    // No file name and an empty file name are different values: two absent names compare equal,
    // absent and "" do not.
    MediaFile absent(std::nullopt, std::nullopt, 1, 2, 3, std::nullopt);
    EXPECT_EQ(absent, MediaFile(std::nullopt, std::nullopt, 1, 2, 3, std::nullopt));
    EXPECT_FALSE(absent == MediaFile(std::string(), std::nullopt, 1, 2, 3, std::nullopt));
}

TEST(MediaFile, WritesAndReadsBack) {
    MediaFile f("item", File());
    EXPECT_EQ(
        f.ToJson().dump(),
        R"({"fileName":"a.jpg","etag":"\"e1\"","width":2048,"height":1024,"length":123456,"contentType":"image/jpeg"})");
    // The id is not part of the written JSON and has to be passed in again.
    EXPECT_EQ(MediaFile("item", f.ToJson()), f);
}

TEST(MediaItemContent, AThumbnailWithAnAbsentContentTypeFailsOnReadBack) {
    TestSupport::LogCapture log;
    // The first file has no content type. That is allowed in memory and is written as an explicit
    // null, which the reader then refuses, so one of the two files comes back.
    std::optional<std::vector<MediaFile>> files{
        {MediaFile("a.jpg", "\"e\"", 1, 1, 1, std::nullopt), MediaFile("b.jpg", "\"e\"", 2, 2, 2, "image/png")}};
    Json written = *MediaItemContent::ToJson(files);
    EXPECT_TRUE(written[0]["contentType"].is_null());
    auto back = MediaItemContent::ParseThumbnails("item", &written);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    // These two compare equal although only the one read back was given the id "item", since
    // equality ignores ids.
    EXPECT_EQ((*back)[0], files->at(1));
    EXPECT_EQ((*back)[0].Id, "item");
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Can't parse Thumbnail: ContentType is null"});
}

TEST(MediaItemContent, ListsReadBackUnchanged) {
    std::optional<std::vector<Copyright>> credits{{Copyright("NASA", "https://nasa.gov"), Copyright()}};
    Json text = Json::parse(MediaItemContent::ToJson(credits)->dump());
    EXPECT_EQ(MediaItemContent::ParseCopyrights(&text), credits);
    EXPECT_FALSE(MediaItemContent::ParseCopyrights(nullptr));
    Json notArray = Json::object();
    EXPECT_FALSE(MediaItemContent::ParseCopyrights(&notArray));
    EXPECT_FALSE(MediaItemContent::ToJson(std::optional<std::vector<Copyright>>()));
    Json files = Json::array({File()});
    // The file is valid; the empty item id alone makes the whole list absent.
    EXPECT_FALSE(MediaItemContent::ParseThumbnails("", &files));
    Json empty = Json::array();
    EXPECT_THROW(MediaItemContent::ParseThumbnails("item", &empty), MediaFormatException);
}

TEST(MediaItem, AThumbnailWidthAsTextLeavesTheItemWithoutContent) {
    TestSupport::LogCapture log;
    Json node = {{"id", "earth"},
                 {"shareUrl", "https://share/earth"},
                 {"content", {{"langCode", "en"}, {"sourceUrl", "http://127.0.0.1/f/"}, {"thumbnails", {File()}}}}};
    // Only the width changes, to text. The single thumbnail is dropped first and the content after
    // it, which gives the two log lines in that order.
    node["content"]["thumbnails"][0]["width"] = "2048";
    ImageMediaItem item(&node);
    EXPECT_EQ(item.Id(), "earth");
    EXPECT_EQ(item.ShareUrl(), "https://share/earth");
    EXPECT_FALSE(item.Content());
    EXPECT_FALSE(item.Contents());
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Can't parse Thumbnail: Width is null", "Can't parse Content: No Thumbnail"}));
}

TEST(MediaItem, ReadsImageAndVideoContents) {
    Json image = {{"id", "earth"},
                  {"content",
                   {{"langCode", "en"},
                    {"name", "Earth"},
                    {"description", "Blue"},
                    {"copyrights", {{{"author", "NASA"}, {"url", nullptr}}}},
                    {"sourceUrl", "http://127.0.0.1/f/"},
                    {"downloadUrl", "d"},
                    {"thumbnails", {File("s.jpg"), File("l.jpg")}}}},
                  {"contents", {nullptr, {{"langCode", "de"}}, {{"langCode", "fr"}, {"sourceUrl", "u"}}}}};
    ImageMediaItem item(&image);
    ASSERT_TRUE(item.Content());
    EXPECT_EQ(item.Content()->Name(), "Earth");
    EXPECT_EQ(item.Content()->Copyrights()->at(0).Author, "NASA");
    EXPECT_FALSE(item.Content()->Copyrights()->at(0).Url);
    ASSERT_EQ(item.Content()->Thumbnails()->size(), 2u);
    EXPECT_EQ(item.Content()->Thumbnails()->at(1).Id, "earth");
    ASSERT_TRUE(item.Contents());
    ASSERT_EQ(item.Contents()->size(), 1u); // no source url: skipped
    // Thumbnails may be left out altogether; it is a list with no usable file that makes a content
    // fail.
    EXPECT_FALSE(item.Contents()->at(0)->Thumbnails());

    Json video = {{"id", "v"},
                  {"content", {{"sourceUrl", "s/"}, {"httpStreamPlaylist", "p.m3u8"}, {"durationSec", 12.5}}}};
    MediaItem<VideoContent> noVideos(&video);
    ASSERT_TRUE(noVideos.Content());
    // Without a videos key the list is absent, and an empty array gives an empty list; unlike with
    // thumbnails, the empty array does not make the content fail.
    EXPECT_FALSE(noVideos.Content()->Videos());
    EXPECT_FLOAT_EQ(noVideos.Content()->Duration(), 12.5f);
    video["content"]["videos"] = Json::array();
    EXPECT_TRUE(MediaItem<VideoContent>(&video).Content()->Videos()->empty());
    video["content"]["httpStreamPlaylist"] = "";
    TestSupport::LogCapture log;
    EXPECT_FALSE(MediaItem<VideoContent>(&video).Content());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Can't parse Content: HttpStreamPlaylist is null"});
}

TEST(MediaItem, FailsWithoutNodeOrId) {
    struct Case {
        Json node;
        const char* message;
    };
    for (const Case& c :
         {Case{nullptr, "Node in null"}, Case{{{"id", ""}}, "Id is null"}, Case{{{"shareUrl", "x"}}, "Id is null"}}) {
        try {
            ImageMediaItem item(&c.node);
            FAIL();
        } catch (const MediaFormatException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Here the pointer is valid but the node it points to is JSON null, a separate case from the
    // null pointer below.
    Json nullContent = nullptr;
    EXPECT_THROW(MediaItemContent("x", &nullContent), MediaFormatException);
    try {
        MediaItemContent("x", nullptr);
    } catch (const MediaFormatException& e) {
        EXPECT_STREQ(e.what(), "node in null! id x");
    }
}

TEST(MediaLink, SplitsRelationsAtEverySingleBlank) {
    // The two blanks in "Author  canonical" enclose an empty relation, so three entries result;
    // the names are also lower-cased.
    MediaLink link(Json{{"title", "T"}, {"href", "https://a"}, {"rel", "Author  canonical"}});
    EXPECT_EQ(link.Relations, (std::vector<std::string>{"author", "", "canonical"}));
    EXPECT_TRUE(link.IsAuthor());
    EXPECT_TRUE(link.IsCanonical());
    EXPECT_FALSE(link.IsRelated());
    // An empty href is accepted but turns the relation checks off, even though rel is the same as
    // above; leaving out href or rel throws.
    MediaLink noUrl(Json{{"href", ""}, {"rel", "Author  canonical"}});
    EXPECT_FALSE(noUrl.IsAuthor());
    EXPECT_FALSE(noUrl.IsCanonical());
    EXPECT_FALSE(noUrl.Title);
    EXPECT_THROW(MediaLink(Json{{"rel", "x"}}), std::invalid_argument);
    EXPECT_THROW(MediaLink(Json{{"href", "x"}}), std::invalid_argument);
}

TEST(MediaItemQueryDetails, PutsTheItemSelectionIntoTheFrame) {
    const std::string& q = MediaItemQueryDetails::ImageMediaDetails();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // query begins with this text.
    EXPECT_EQ(q.rfind("query imageItem($id: ImageID!, $langCode:LangCode) { image(id: $id) { id content (langCode: "
                      "$langCode) {",
                      0),
              0u);
    // The fragment's name must be gone from the text, with its fields written out in its place.
    EXPECT_EQ(q.find("MediaItemContentDetails"), std::string::npos);
    EXPECT_NE(q.find("thumbnails { fileName etag width height length contentType }"), std::string::npos);
}

} // namespace
} // namespace Morvane::Service::Media
