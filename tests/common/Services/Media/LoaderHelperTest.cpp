/*
 * Checks how one picture file is picked from a list for a wanted size: the smallest that covers
 * it, else the largest, either over the whole list or among files shaped like the screen. F names
 * each file after its size and Size turns an answer back into text, so a case comes down to one
 * string comparison. ScreenSize is a replaceable function shared by the whole process, so the test
 * that sets it ends by making it return a zero size.
 */
#include "common/Services/Media/MediaPicture/LoaderHelper.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/common/LogCapture.h"

namespace Morvane::Service::Media {
namespace {

MediaFile F(int w, int h) {
    return MediaFile("f" + std::to_string(w) + "x" + std::to_string(h), "\"e\"", w, h, 1, "image/png");
}
std::string Size(const std::optional<MediaFile>& f) {
    return f ? std::to_string(f->Width) + "x" + std::to_string(f->Height) : "none";
}
const float kInf = std::numeric_limits<float>::infinity();

struct Case {
    float w, h;
    const char* expected;
};

TEST(LoaderHelper, ChoosesTheSmallestFileThatCoversThePreferredSize) {
    // Fractions are dropped before comparing: a width of 400.9 still gets 400x300, while 401 needs
    // 1600x1200. Nothing covers 2000x2000, so the largest file is the answer. With an infinite
    // width the result is the one that height 250 alone would give.
    for (Case c :
         {Case{300, 300, "400x300"}, Case{2000, 2000, "1600x1200"}, Case{0, 0, "100x100"}, Case{kInf, 250, "400x300"},
          Case{399.9f, 299.9f, "400x300"}, Case{400.9f, 300, "400x300"}, Case{401, 300, "1600x1200"}}) {
        // Built afresh for each case, because the call reorders the list it is given.
        LoaderHelper::Files files{F(1600, 1200), F(100, 100), F(400, 300)};
        EXPECT_EQ(Size(LoaderHelper::GetClosestMediaFile(&files, {c.w, c.h}, false)), c.expected) << c.w << "," << c.h;
        EXPECT_EQ(files.front().Width, 100); // sorted by area in place
    }
}

TEST(LoaderHelper, KeepsTheScreensAspect) {
    LoaderHelper::ScreenSize = [] { return Engine::Vector2(1080, 1920); };
    // The screen is 9:16, so the landscape file is out even where it would fit: 1900x1000 is
    // covered by 1920x1080, yet the largest portrait file is returned.
    for (Case c : {Case{1000, 1000, "1080x1920"}, Case{0, 0, "720x1280"}, Case{3000, 3000, "1440x2560"},
                   Case{1900, 1000, "1440x2560"}}) {
        LoaderHelper::Files files{F(1920, 1080), F(1440, 2560), F(720, 1280), F(1080, 1920)};
        EXPECT_EQ(Size(LoaderHelper::GetClosestMediaFile(&files, {c.w, c.h}, true)), c.expected) << c.w;
    }
    // With no file of the screen's shape the choice falls back to what there is, not to an empty
    // answer.
    LoaderHelper::Files landscapeOnly{F(1920, 1080)};
    EXPECT_EQ(Size(LoaderHelper::GetClosestMediaFileWithScreenAscpect(&landscapeOnly, {1, 1})), "1920x1080");
    LoaderHelper::ScreenSize = [] { return Engine::Vector2(0, 0); };
}

TEST(LoaderHelper, LogsMissingListsAndPrefersReadyFiles) {
    TestSupport::LogCapture log;
    LoaderHelper::Files empty;
    EXPECT_FALSE(LoaderHelper::GetClosestMediaFile(&empty, {0, 0}, false));
    EXPECT_FALSE(LoaderHelper::GetClosestMediaFile(nullptr, {0, 0}, true));
    auto content = std::make_shared<const ImageContent>(
        "en", "http://127.0.0.1/f/", std::vector<MediaFile>{F(1600, 1200), F(100, 100), F(400, 300)});
    ImageMediaItem item("x", std::nullopt, content);
    ImageMediaItem bare("y", std::nullopt, nullptr);
    EXPECT_FALSE(LoaderHelper::GetReadyMediaFile(bare, {0, 0}, {}, false));
    // An empty list is logged as a null one, and with the screen flag set the line carries the
    // name of the aspect method.
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"LoaderHelper.GetClosestMediaFile: mediaFiles is null!",
                                        "LoaderHelper.GetClosestMediaFileWithScreenAscpect: mediaFiles is null!",
                                        "LoaderHelper.GetReadyMediaFiles: mediaFiles is null!"}));
    auto onlyLargest = [](const MediaFile& f, const std::string&) { return f.Width == 1600; };
    // A wanted size of 0x0 would pick 100x100, so getting 1600x1200 shows that unready files are
    // left out before the size is considered.
    EXPECT_EQ(Size(LoaderHelper::GetReadyMediaFile(item, {0, 0}, onlyLargest, false)), "1600x1200");
    EXPECT_EQ(Size(LoaderHelper::GetReadyMediaFile(
                  item, {0, 0}, [](auto&, auto&) { return false; }, false)),
              "none");
    EXPECT_EQ(log.Lines().size(), 3u);                     // nothing ready is no error
    EXPECT_EQ(content->Thumbnails()->front().Width, 1600); // the ready choice sorts a copy
    EXPECT_EQ(Size(LoaderHelper::GetClosestMediaFile(item, {0, 0}, false)), "100x100");
    EXPECT_EQ(content->Thumbnails()->front().Width, 100); // the item's own list, in place
}

} // namespace
} // namespace Morvane::Service::Media
