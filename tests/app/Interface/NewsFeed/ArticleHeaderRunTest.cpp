// The shipped app in process with the loopback news and file servers: an
// article with a main picture opens from a news link, and behind its list the
// shipped header background template shows the same picture, blurred in as
// the header and picture scroll away and gone again at the top; an article
// without a picture shows its planet's gallery picture instead.
#include "tests/app/InProcessApp.h"
#include "tests/app/PictureMeasure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/NewsFeed/NewsFeedView.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "common/Interface/NewsFeedView/BlurredSequentialView.h"
#include "common/Interface/NewsFeedView/Detail/NewsFeedDetailInfo.h"
#include "common/Interface/NewsFeedView/DetailBackrounds.h"
#include "common/Interface/NewsFeedView/NewsFeedDetail.h"
#include "common/Interface/NewsFeedView/NewsFeedPicture.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Utils.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Data/SkyObjectKeyText.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "tests/app/Quizzes/QuizFeedSupport.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServedEtag.h"
#include "tests/support/ServerProcess.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Interface::NewsFeed::BlurredSequentialView;
using Morvane::Interface::NewsFeed::DetailBackrounds;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::NewsFeed::NewsFeedView;

constexpr int kWidth = 360, kHeight = 640;
// The sizes matter to the checks below: the blurred copy is expected at these values divided by
// six, and the gallery picture at exactly these values.
constexpr int kPictureWidth = 64, kPictureHeight = 32;

// Stripes of two colours a few pixels wide: sharp edges a blur smooths away.
std::vector<std::uint8_t> StripedPng(Engine::Color32 a, Engine::Color32 b) {
    Engine::Texture2D picture(kPictureWidth, kPictureHeight, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> pixels;
    // Stripes are four pixels wide: columns 0 to 3 take b, 4 to 7 take a, and so on. The 64
    // columns make eight stripes of each colour, so the mean of the picture is the even mix of the
    // two. Pixels are pushed row by row, x running fastest.
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) pixels.push_back((x / 4) % 2 ? a : b);
    picture.SetPixels32(pixels);
    return picture.EncodeToPNG();
}

// Gives both tests the app's temporary home, the served article and the colour measure. A test
// writes its files and starts its servers first, then loads the scene and lets a script object act
// on the running app.
class ArticleHeaderRun : public AppTestSupport::InProcessAppTest {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's home folder.
    ArticleHeaderRun() : InProcessAppTest("noctilo-article-header-" + std::to_string(getpid())) {}
    // The news service answers with the one article; the app's states read the same server.
    static void ServeArticle(const TestSupport::ServerProcess& server, const Morvane::Json& node) {
        const Morvane::Json page = {
            {"totalCount", 1}, {"offset", 0}, {"edges", {{{"cursor", "c0"}, {"removed", false}, {"node", node}}}}};
        const auto control = [&](const Morvane::Json& body) {
            TestSupport::HttpFetch(server.Url("/__control"), body.dump());
        };
        // The reset goes first and in a message of its own, so the article set next is not wiped.
        // The no-store header keeps answers from being reused from a cache.
        control({{"reset", true}, {"set", {{"cacheControl", "no-store"}}}});
        control({{"set", {{"news", {{"pages", {{"", page}}}}}}}});
        // The states carry the server's address too, so what the app asks through them reaches the
        // same loopback server as the news.
        auto base = std::make_shared<QuizFeedSupport::TestStates>();
        base->url = server.Url("");
        Morvane::Noctilo::States::StatesProvider(std::make_shared<Morvane::Service::AdCore::StatesProvider>(base));
    }
    // Null until the news view exists in the scene, so callers test the result before using it.
    static NewsFeedView* Panel() { return Engine::SceneObject::FindObjectOfType<NewsFeedView>(); }
    // The mean colour of a band across the page, clear of the bars.
    static AppTestSupport::Rgb Band(const AppTestSupport::Picture& p, int top, int bottom) {
        // Rows run from top up to but not including bottom, and 20 columns are left out on either
        // side, which makes 320 of 360. The inner loop counts n once for a pixel. The band must
        // hold at least one pixel, because n is the divisor.
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 20; x < p.width - 20; ++x, ++n) {
                const auto c = AppTestSupport::PixelAt(p, x, y);
                r += c.r, g += c.g, b += c.b;
            }
        return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    }
};

} // namespace

TEST_F(ArticleHeaderRun, TheArticlesPictureBlursInBehindItsHeaderAsItScrollsAway) {
    const auto served = home_ / "served";
    std::filesystem::create_directories(served);
    const Engine::Color32 orange(240, 140, 20, 255), teal(20, 170, 190, 255);
    const auto png = StripedPng(orange, teal);
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // etag and length are read for the article.
    std::ofstream(served / "main.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Tells the file server which content type to send with the picture.
    std::ofstream(served / ".types.json") << R"({"main.png": "image/png"})";
    auto files = TestSupport::ServerProcess::Files(served.string());
    auto server = TestSupport::ServerProcess::GraphQL();
    // The etag and length are taken from the file as written, so the article describes exactly the
    // bytes that the file server delivers.
    const Morvane::Json image = {{"id", "main-a1"},
                                 {"content",
                                  {{"langCode", "en"},
                                   {"name", "main-a1"},
                                   {"sourceUrl", files->Url("/f/")},
                                   {"thumbnails",
                                    {{{"fileName", "main.png"},
                                      {"etag", TestSupport::ServedEtag(served / "main.png")},
                                      {"width", kPictureWidth},
                                      {"height", kPictureHeight},
                                      {"length", std::filesystem::file_size(served / "main.png")},
                                      {"contentType", "image/png"}}}}}}};
    std::string text = "## Tonight\n\n";
    // Twelve paragraphs make the page long enough to scroll well past the header and the picture.
    for (int i = 0; i < 12; ++i) text += "Look **east** after dusk for the bright planet low in the sky.\n\n";
    const Morvane::Json node = {
        {"id", "a1"},         {"date", "2026-01-15T20:00:00.000Z"},
        {"evergreen", false}, {"shareUrl", "https://news.example/a1"},
        {"image", image},     {"content", {{"title", "A planet at dusk"}, {"text", text}, {"readingTime", 2}}}};
    // The article and the server address are both in place before the scene loads, so the app's
    // first requests already find them.
    ServeArticle(*server, node);
    WriteServers("main = " + server->Url("") + "\n");

    bool picture0Ready = false;
    // Frame numbers at which the steps happened; zero means not yet. The script's step and the
    // callbacks hold these by reference, and they are declared before the player, so they outlive
    // it.
    int linkedAt = 0, articleAt = 0, readyAt = 0, scrolledAt = 0, topAt = 0, lastFrame = 0;
    Morvane::Interface::NewsFeed::NewsFeedDetail* detail = nullptr;
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* scriptNode = Engine::SceneObject::Create("ArticleScript");
    // Keeps the script's node alive through later scene loads, so its step goes on being called
    // while the app changes scenes.
    Engine::Object::DontDestroyOnLoad(scriptNode);
    auto* script = scriptNode->AddComponent<FrameScript>();
    script->step = [&](int frame) {
        lastFrame = frame;
        auto* screen = InterfaceScript::Instance();
        // The link is sent once, as soon as the app can take it. Returning here leaves the look at
        // the panel to a later frame.
        if (!linkedAt && frame > 2 && screen && screen->LaunchManager()) {
            screen->LaunchManager()->OpenedByURL("noctilo2://news/a1");
            linkedAt = frame;
            return;
        }
        auto* panel = Panel();
        // Waits until the panel has opened, stopped sliding and received its item, so that the
        // article is in its resting place before it is used.
        if (!articleAt && panel && panel->IsOpened() && !panel->IsSliding() && panel->TopDetail() &&
            panel->TopDetail()->Item()) {
            articleAt = frame;
            detail = panel->TopDetail();
            // The picture may be ready before this subscription is made, and then the callback
            // would come too late. The run's condition therefore looks for the blurred texture as
            // well.
            if (detail->_headerMedia)
                detail->_headerMedia->ImageReady().Subscribe([&](const auto&) { readyAt = lastFrame; });
            if (detail->_info->_mediaPicture)
                detail->_info->_mediaPicture->ImageReady().Subscribe([&](const auto&) { picture0Ready = true; });
        }
    };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 6,
        [&] {
            // The second way to notice the picture: a blurred texture that exists already proves
            // that the picture arrived, whether or not the callback was seen.
            if (!readyAt && detail && detail->_headerPicture && detail->_headerPicture->BlurTexture())
                readyAt = lastFrame;
            // Twenty more frames give the page time to come to rest before its picture is used for
            // the colour comparison.
            return readyAt && lastFrame >= readyAt + 20;
        },
        "article-header-top.png"))
        << "linked at " << linkedAt << ", article at " << articleAt << ", header media "
        << (detail && detail->_headerMedia) << ", main picture ready " << (detail && picture0Ready) << ", files asked "
        << TestSupport::HttpFetch(files->Url("/__log"));
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->Item()->ID, "a1");
    auto* backgrounds = detail->_headerBackground;
    auto* picture = detail->_headerPicture;
    ASSERT_TRUE(backgrounds) << "the header background template was not placed";
    ASSERT_TRUE(picture);
    // The template's references and settings reached the components.
    ASSERT_TRUE(backgrounds->top && backgrounds->mid && backgrounds->bot);
    // The top piece of the background is the blurring picture itself, so the alpha and height of
    // the top read below belong to that same component.
    EXPECT_EQ(backgrounds->top, picture);
    EXPECT_TRUE(picture->blurShader);
    EXPECT_EQ(picture->downsample, 6);
    ASSERT_TRUE(picture->blurImageSprite && picture->sprite1 && picture->sprite2);
    // The blurred copy is the delivered picture at a sixth of its size.
    ASSERT_TRUE(picture->BlurTexture());
    // Integer division drops the remainder: 64 / 6 = 10 and 32 / 6 = 5.
    EXPECT_EQ(picture->BlurTexture()->width(), kPictureWidth / 6);
    EXPECT_EQ(picture->BlurTexture()->height(), kPictureHeight / 6);
    // At the top of the article the pieces are clear and the blur hidden.
    EXPECT_EQ(detail->HeaderOffset(), 0.0f);
    EXPECT_EQ(backgrounds->top->alpha, 0.0f);
    EXPECT_FALSE(picture->blurImageSprite->sceneObject()->activeSelf());
    // The height that the header and picture take up together. It serves twice: as the measure for
    // the scroll distance and as the height expected of the top piece once scrolled.
    const float space = backgrounds->topmidsize;
    EXPECT_GT(space, 100.0f) << "header and picture cover the top of the page";
    const auto atTop = AppTestSupport::ReadPicture(home_ / "article-header-top.png");

    // Replaces the step that opened the link, which has done its work. The scroll is asked for
    // once, and its frame is noted for the wait that follows.
    script->step = [&](int frame) {
        lastFrame = frame;
        if (!scrolledAt) {
            // Twice the covered height is clearly past the point where the header is gone, so the
            // offset should stand at its end value of 1 and not somewhere between.
            detail->_info->ScrollToPos(space * 2, false, false);
            scrolledAt = frame;
        }
    };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 6, [&] { return scrolledAt && lastFrame >= scrolledAt + 6; },
        "article-header-scrolled.png"));
    // The values are copied now because the next run scrolls back to the top and changes them.
    const float scrolledOffset = detail->HeaderOffset();
    const float topAlpha = backgrounds->top->alpha, blurAlpha = picture->blurImageSprite->alpha;
    const bool blurShown = picture->blurImageSprite->sceneObject()->activeSelf();
    const bool midShown = backgrounds->mid->sceneObject()->activeSelf();
    const float topHeight = backgrounds->top->DesignSize.y;
    const auto scrolled = AppTestSupport::ReadPicture(home_ / "article-header-scrolled.png");

    script->step = [&](int frame) {
        lastFrame = frame;
        if (!topAt) {
            // Going back to the top shows that the blur is undone by scrolling and is not a change
            // made only once.
            detail->_info->ScrollToPos(0, false, false);
            topAt = frame;
        }
    };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 6, [&] { return topAt && lastFrame >= topAt + 6; }, "article-header-again.png"));
    const float againOffset = detail->HeaderOffset();
    const bool blurAgain = picture->blurImageSprite->sceneObject()->activeSelf();
    // The app ends here. The checks after this use the copied values and the saved pictures, not
    // components of the scene.
    player.Quit();
    // Leaves the two pictures in the working folder, where they can be looked at after a run; an
    // older copy is replaced.
    for (const char* name : {"article-header-top.png", "article-header-scrolled.png"})
        std::filesystem::copy_file(home_ / name, std::filesystem::current_path() / name,
                                   std::filesystem::copy_options::overwrite_existing);

    EXPECT_EQ(scrolledOffset, 1.0f);
    EXPECT_EQ(topAlpha, 1.0f);
    EXPECT_EQ(blurAlpha, 1.0f);
    EXPECT_TRUE(blurShown);
    EXPECT_FALSE(midShown) << "scrolled all the way, the top alone covers the header";
    // The top piece has grown to the whole covered height, which is why the middle piece can be
    // switched off.
    EXPECT_EQ(topHeight, space);
    EXPECT_EQ(againOffset, 0.0f);
    EXPECT_FALSE(blurAgain);
    // Below the title bar, the band the header covered: the page's own colour at the top
    // (where the list's picture has scrolled on), the blurred stripes' mean once scrolled.
    const int barBottom = 80, bandBottom = barBottom + 40;
    const auto before = Band(atTop, barBottom, bandBottom), after = Band(scrolled, barBottom, bandBottom);
    // The mix is (240 + 20) / 2 = 130 red, (140 + 170) / 2 = 155 green and (20 + 190) / 2 = 105
    // blue. The margin of 40 leaves room for what else is drawn over the band.
    const AppTestSupport::Rgb mix{(orange.r + teal.r) / 2, (orange.g + teal.g) / 2, (orange.b + teal.b) / 2};
    EXPECT_NEAR(after.r, mix.r, 40) << "scrolled band " << after.r << "," << after.g << "," << after.b;
    EXPECT_NEAR(after.g, mix.g, 40);
    EXPECT_NEAR(after.b, mix.b, 40);
    // Closeness to the mix alone would also hold for a page that looked like that from the start,
    // so the band must have changed between the two pictures as well.
    EXPECT_GT(std::abs(after.r - before.r) + std::abs(after.b - before.b), 60);
}

// An article with no picture of its own but an attached planet shows the
// planet's first gallery picture in its picture place, from the loopback
// gallery: the tags view, the planet's folder, the picture document and its
// attachment.
TEST_F(ArticleHeaderRun, AnArticleWithoutAPictureShowsItsPlanetsGalleryPicture) {
    const auto served = home_ / "served";
    std::filesystem::create_directories(served);
    // Turns a raw path into a flat file name and returns that name for the types list:
    // cdn/mars1/64x32 is stored as cdn%2Fmars1%2F64x32. Slashes are the one character it encodes,
    // which is enough for the paths used here.
    const auto write = [&](const std::string& raw, const std::string& bytes) {
        // The file server's /g/ names: the raw path percent-encoded whole.
        std::string name;
        for (char c : raw) name += c == '/' ? std::string("%2F") : std::string(1, c);
        std::ofstream(served / name, std::ios::binary) << bytes;
        return name;
    };
    const auto png = StripedPng(Engine::Color32(200, 60, 40, 255), Engine::Color32(250, 220, 60, 255));
    const std::string attachment = write("cdn/mars1/64x32", std::string(png.begin(), png.end()));
    // The attachment key 64x32 is also the last part of the picture's path, so the document leads
    // to the file written just before it. Its id is the one that the folder lists.
    const std::string document =
        write("-/mars1", Morvane::Json({{"_id", "mars1"},
                                        {"data", {{"name", "Mars"}}},
                                        {"_attachments", {{"64x32", {{"content_type", "image/png"}}}}}})
                             .dump());
    const std::string folder = write("-/folders/planets", R"({"rows": [{"id": "mars1"}]})");
    // The tags view is listed here although its file is written later, once the running app has
    // named the tag. Its entry must match the name that write makes of that path.
    std::ofstream(served / ".types.json") << Morvane::Json({{attachment, "image/png"},
                                                            {document, "application/json"},
                                                            {folder, "application/json"},
                                                            {"-%2Ftags%2F", "application/json"}})
                                                 .dump();
    auto files = TestSupport::ServerProcess::Files(served.string());
    auto server = TestSupport::ServerProcess::GraphQL();
    // The node has no image entry; the attached planet is what the app has to find a picture by.
    const Morvane::Json node = {
        {"id", "a2"},
        {"date", "2026-01-15T20:00:00.000Z"},
        {"evergreen", false},
        {"shareUrl", "https://news.example/a2"},
        {"skyObjects", {{{"__typename", "Planet"}, {"id", "5"}}}},
        {"content",
         {{"title", "Mars in the evening"}, {"text", "Mars stands high in the south."}, {"readingTime", 1}}}};
    ServeArticle(*server, node);
    // The gallery address ends in the raw prefix -/, so a request for tags, a folder or a document
    // lands on the names written above. The files address does the same for the cdn paths.
    WriteServers("main = " + server->Url("") + "\ngallery = " + files->Url("/g/-/") +
                 "\ngallery_files = " + files->Url("/g/cdn") + "\n");

    int linkedAt = 0, shownAt = 0, lastFrame = 0;
    std::string tag;
    Morvane::Interface::NewsFeed::NewsFeedDetail* detail = nullptr;
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* scriptNode = Engine::SceneObject::Create("ArticleScript");
    Engine::Object::DontDestroyOnLoad(scriptNode);
    auto* script = scriptNode->AddComponent<FrameScript>();
    script->step = [&](int frame) {
        lastFrame = frame;
        auto* screen = InterfaceScript::Instance();
        if (!linkedAt && frame > 2 && screen && screen->LaunchManager()) {
            // The planet's gallery tag, as the sky names it, leads to the served folder.
            auto* objects = Morvane::ServiceInitializer::Instance<Morvane::Sky::ISkyObjectsInfoProvider>();
            const auto key = Morvane::Sky::ParseSkyObjectKey("Planet", "5");
            // The tag stays empty if the provider or the key is missing. The run then goes on, and
            // the tag is printed if the wait fails and checked at the end.
            if (objects && key) tag = objects->GetGalleryTag(*key).value_or("");
            // Written before the link is opened, so the view is there when the article asks for
            // its gallery. Its row leads from the tag to the planets folder.
            write("-/tags/", Morvane::Json({{"rows", {{{"key", tag}, {"id", "folder_2_planets"}}}}}).dump());
            screen->LaunchManager()->OpenedByURL("noctilo2://news/a2");
            linkedAt = frame;
            return;
        }
        auto* panel = Panel();
        if (!detail && panel && panel->IsOpened() && !panel->IsSliding() && panel->TopDetail() &&
            panel->TopDetail()->Item())
            detail = panel->TopDetail();
        // Null both before the article is there and while its gallery picture is not of this type,
        // so the poll simply goes on to the next frame.
        auto* gallery =
            detail ? dynamic_cast<Morvane::Interface::NewsFeed::NewsFeedPicture*>(detail->_info->_galleryPicture)
                   : nullptr;
        // The dummy flag is cleared once a real picture has taken the place, which makes it the
        // sign to wait for.
        if (!shownAt && gallery && !gallery->isDummy) shownAt = frame;
    };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 6, [&] { return shownAt && lastFrame >= shownAt + 10; }, "article-gallery.png"))
        << "tag [" << tag << "], article " << (detail != nullptr) << ", gallery asked "
        << TestSupport::HttpFetch(files->Url("/__log"));
    // Looked up again because the pointer in the step was local to it.
    auto* gallery = dynamic_cast<Morvane::Interface::NewsFeed::NewsFeedPicture*>(detail->_info->_galleryPicture);
    ASSERT_TRUE(gallery);
    // Visibility, id and size are copied before the player quits, since the component belongs to
    // the running scene.
    const bool shown = gallery->sceneObject()->activeInHierarchy();
    const auto id = gallery->imageId;
    const auto size = gallery->imageSize;
    player.Quit();
    std::filesystem::copy_file(home_ / "article-gallery.png", std::filesystem::current_path() / "article-gallery.png",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(tag.empty());
    EXPECT_TRUE(shown);
    // The id is that of the served document, so the picture came by way of the tag and the folder
    // and is not some default.
    EXPECT_EQ(id, std::optional<std::string>("mars1"));
    EXPECT_EQ(size.x, kPictureWidth);
    EXPECT_EQ(size.y, kPictureHeight);
    // The picture place shows the served stripes' colours.
    const auto picture = AppTestSupport::ReadPicture(home_ / "article-gallery.png");
    const auto band = Band(picture, 140, 240);
    // The two stripe colours average to about 225 red, 140 green and 50 blue. An empty dark place
    // would fail the red bound, and an empty white one the blue bound.
    EXPECT_GT(band.r, 180) << band.r << "," << band.g << "," << band.b;
    EXPECT_LT(band.b, 120);
}
