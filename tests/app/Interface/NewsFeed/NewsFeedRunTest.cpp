// The shipped app in process with a news server that does not answer, as a
// desktop user meets the news: the menu's news row opens the news screen over
// the sky, the first download fails at once, so the wheel gives way to the
// request error instead of turning for ever; back returns to the sky, and a news link from outside
// opens the screen waiting for its item. With a server, the 25 articles
// come in three pages and the list pages through them all; the first list is
// all read, a later download's items carry the unread dot until mark all
// read, a search for "Mars" finds its one article, an in-text link's pop-up
// selects the planet attached to the linked article, the article draws its
// pictures and its banner, the article's share reaches the share panel, and the stored
// articles still open after an offline restart.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"
#include "tests/app/PictureMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/MainScreenMenu.h"
#include "app/Interface/MenuController/MenuController.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/NewsFeed/NewsFeedView.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NewsFeedView/Blocks/TextBannerBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextImageBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"
#include "common/Interface/NewsFeedView/Detail/NewsFeedDetailInfo.h"
#include "common/Interface/NewsFeedView/NewsFeedControl.h"
#include "common/Interface/NewsFeedView/NewsFeedDetail.h"
#include "common/Interface/NewsFeedView/NewsFeedList.h"
#include "common/Interface/NewsFeedView/PopUp/PopUp.h"
#include "common/Interface/NewsFeedView/PopUp/PopUpButton.h"
#include "common/Localization/Localization.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/NewsFeed/INewsFeedDataProvider.h"
#include "common/Services/NewsFeed/INewsFeedProvider.h"
#include "common/Utils.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Clock.h"
#include "sky/Data/SkyObjectType.h"
#include "sky/Objects/SkyObject.h"
#include "tests/app/Quizzes/QuizFeedSupport.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServedEtag.h"
#include "tests/support/ServerProcess.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::NewsFeed::NewsFeedView;

constexpr int kWidth = 360, kHeight = 640;

std::int64_t RealNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class NewsFeedRun : public AppTestSupport::InProcessAppTest {
protected:
    NewsFeedRun() : InProcessAppTest("noctilo-newsfeed-" + std::to_string(getpid())) {}
    ~NewsFeedRun() override {
        Engine::Clock::Reset();
        // Kept for a look when asked for.
        if (const char* keep = std::getenv("NOCTILO_KEEP_PICTURES"))
            for (const auto& e : std::filesystem::directory_iterator(home_))
                if (e.path().extension() == ".png")
                    std::filesystem::copy_file(e.path(), std::filesystem::path(keep) / e.path().filename(),
                                               std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove_all(home_);
    }
    static NewsFeedView* Panel() { return Engine::SceneObject::FindObjectOfType<NewsFeedView>(); }
    static bool Shown(Morvane::Interface::Control* c) { return c && c->sceneObject()->activeInHierarchy(); }
};

} // namespace

TEST_F(NewsFeedRun, OfflineTheMenuRowOpensTheNewsWithTheRequestErrorAndBackReturnsToTheSky) {
    // Nothing listens on the discard port of the loopback address.
    WriteServers("main = http://127.0.0.1:9\n");
    int openedAt = 0, errorAt = 0, backAt = 0, lastFrame = 0;
    bool menuHadHook = false, wheelWithError = true, catalogue = false;
    std::string errorText, title;

    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("NewsScript");
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    script->step = [&](int frame) {
        lastFrame = frame;
        auto* screen = InterfaceScript::Instance();
        if (!openedAt && frame > 2 && screen && screen->Menu()) {
            // As the menu's row does it.
            menuHadHook = static_cast<bool>(screen->Menu()->Controller().OpenNewsFeed);
            catalogue = Morvane::ServiceInitializer::Instance<Morvane::Apps::AppIds>() != nullptr;
            screen->Menu()->Controller().PerformAction("OpenNewsFeed", std::nullopt);
            openedAt = frame;
            return;
        }
        auto* panel = Panel();
        if (!openedAt || !panel || !panel->IsOpened() || !panel->_newsFeedControl) return;
        auto* control = panel->_newsFeedControl;
        if (!errorAt && Shown(control->_errorMessage)) errorAt = frame;
        // At rest a few frames later: the picture's frame, then back.
        if (errorAt && frame == errorAt + 4) {
            wheelWithError = Shown(control->_waitWheel);
            errorText = control->_errorMessage->Text();
            if (control->_title) title = control->_title->Text();
        }
        if (errorAt && frame == errorAt + 6 && !backAt) {
            panel->OnBackButtonPressed();
            backAt = frame;
        }
    };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 6, [&] { return errorAt && lastFrame >= errorAt + 5; }, "newsfeed-offline.png"));
    ASSERT_TRUE(menuHadHook) << "the main screen's menu has no news hook";
    auto* nav = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
    const auto onSky = [&] { return nav && nav->IsMainScreenOpened() && !(Panel() && Panel()->IsOpened()); };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 6, [&] { return backAt && onSky(); }, "newsfeed-back.png"));
    const bool skyAfterBack = onSky();

    // A news link from outside opens the screen waiting for its item; back leaves it for the sky.
    int linkedAt = 0, linkBackAt = 0;
    bool waited = false, customOpening = false;
    script->step = [&](int frame) {
        lastFrame = frame;
        auto* screen = InterfaceScript::Instance();
        if (!linkedAt && screen && screen->LaunchManager()) {
            screen->LaunchManager()->OpenedByURL("noctilo2://news/missing-1");
            linkedAt = frame;
            return;
        }
        auto* panel = Panel();
        if (linkBackAt || !panel || !panel->IsOpened() || !panel->IsWaitingForItem()) return;
        waited = true;
        customOpening = panel->State() && panel->State()->IsCustomOpening && panel->State()->IsExternalLaunch;
        panel->OnBackButtonPressed();
        linkBackAt = frame;
    };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 6, [&] { return linkBackAt && onSky(); }, "newsfeed-link.png"));
    const bool skyAfterLink = onSky();
    player.Quit();

    EXPECT_TRUE(catalogue) << "the app registers no app catalogue";
    EXPECT_FALSE(wheelWithError);
    EXPECT_EQ(errorText, Morvane::Localization::Localize("NEWS_REQUEST_ERROR"));
    EXPECT_NE(errorText, "NEWS_REQUEST_ERROR");
    EXPECT_EQ(title, "News");
    EXPECT_TRUE(skyAfterBack) << "back from the list did not return to the sky";
    EXPECT_TRUE(waited) << "an item named from outside was not waited for";
    EXPECT_TRUE(customOpening);
    EXPECT_TRUE(skyAfterLink) << "back from a linked item did not leave the screen";
}

namespace {

// The pixels where two pictures of one size differ by more than a faint shade.
AppTestSupport::PictureBox Differences(const AppTestSupport::Picture& a, const AppTestSupport::Picture& b, int* count) {
    AppTestSupport::PictureBox found{a.width, a.height, 0, 0};
    *count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = AppTestSupport::PixelAt(a, x, y), q = AppTestSupport::PixelAt(b, x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) <= 24) continue;
            ++*count;
            found.left = std::min(found.left, x), found.right = std::max(found.right, x + 1);
            found.top = std::min(found.top, y), found.bottom = std::max(found.bottom, y + 1);
        }
    return *count ? found : AppTestSupport::PictureBox{};
}

// A small picture, its left half one colour and its right half another.
void WritePicture(const std::filesystem::path& file, Engine::Color32 left, Engine::Color32 right) {
    constexpr int w = 64, h = 32;
    Engine::Texture2D picture(w, h, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = x < w / 2 ? left : right;
    picture.SetPixels32(pixels);
    const auto png = picture.EncodeToPNG();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// The served feed: 25 articles in Markdown, n0 newest of the first 23 and n23, n24 newer still. Each has a
// header, a list and an in-text link to the Mars article n24; every third has a picture in its text, and n1
// a main picture and a quiz banner as well.
class ServedNews {
public:
    ServedNews(std::string base, const std::filesystem::path& served) : base_(std::move(base)) {
        for (const char* name : {"picture.png", "banner.png", "main.png"})
            etags_[name] = TestSupport::ServedEtag(served / name),
            lengths_[name] = std::filesystem::file_size(served / name);
    }
    Morvane::Json Image(const std::string& id, const std::string& name) const {
        return {{"id", id},
                {"content",
                 {{"langCode", "en"},
                  {"name", id},
                  {"sourceUrl", base_},
                  {"thumbnails",
                   {{{"fileName", name},
                     {"etag", etags_.at(name)},
                     {"width", 64},
                     {"height", 32},
                     {"length", lengths_.at(name)},
                     {"contentType", "image/png"}}}}}}};
    }
    Morvane::Json Node(int i) const {
        const std::string id = "n" + std::to_string(i);
        const int hour = 23 - i;
        const std::string date =
            i < 23 ? "2026-12-03T" + std::string(hour < 10 ? "0" : "") + std::to_string(hour) + ":00:00.000Z"
                   : "2026-12-0" + std::to_string(i - 19) + "T00:00:00.000Z";
        std::string text = "## Tonight\n\nLook **east** for [Mars](noctilo2://news/n24).\n\n";
        Morvane::Json node = {
            {"id", id}, {"date", date}, {"evergreen", false}, {"shareUrl", "https://news.example/" + id}};
        if (i % 3 == 1) {
            text += "![image](" + id + "_0)\n\n";
            node["textImages"] = Morvane::Json::array({Image("picture-" + id, "picture.png")});
        }
        if (i == 1) {
            node["image"] = Image("main-n1", "main.png");
            node["image"]["content"]["copyrights"] = {{{"author", "Ben Oak"}, {"url", "https://news.example/ben"}}};
            node["copyright"] = {{"author", "Ann Ray"}, {"url", "https://news.example/ann"}};
            text += "<!--BANNER:Quiz:q1-->\n\n";
            node["textBannersItems"] = Morvane::Json::array(
                {{{"__typename", "Quiz"},
                  {"id", "q1"},
                  {"webUrl", "https://news.example/quiz/q1"},
                  {"content",
                   {{"metaDescription", "Test what you know of Mars"}, {"image", Image("q1", "banner.png")}}}}});
        }
        text += "* a planet low in the east\n* a bright star above it";
        node["content"] = {{"title", i == 24 ? std::string("Mars at opposition") : "Sky news " + id},
                           {"text", text},
                           {"readingTime", 2}};
        return node;
    }
    // The articles `from` to `to` (not included) as a page of the changes feed.
    Morvane::Json Page(int from, int to, int total) const {
        Morvane::Json edges = Morvane::Json::array();
        for (int i = from; i < to; ++i)
            edges.push_back({{"cursor", "c" + std::to_string(i)}, {"removed", false}, {"node", Node(i)}});
        return {{"totalCount", total}, {"offset", from < 23 ? from : from - 23}, {"edges", edges}};
    }

private:
    std::string base_;
    std::map<std::string, std::string> etags_;
    std::map<std::string, std::uintmax_t> lengths_;
};

} // namespace

// With a server set, the first download brings the feed in two pages: the app catalogue is registered, so the
// request is made (without one the downloader sends nothing); the list shows the served items, pages through all
// of them, and a row opens its article, drawn with its text picture and its banner.
// Then, with the server gone, the app started again on the same home shows the article and, under it, the
// list from its store.
TEST_F(NewsFeedRun,
       WithAServerTheListFillsALaterDownloadMarksItsItemsUnreadAndAnArticleStillShowsAfterAnOfflineRestart) {
    // The pictures come from the loopback file server: the article's picture in two colours side by side, the
    // quiz banner's in a third.
    const auto served = home_ / "served";
    std::filesystem::create_directories(served);
    const Engine::Color32 left(230, 120, 30, 255), right(40, 90, 220, 255), green(40, 200, 80, 255);
    WritePicture(served / "picture.png", left, right);
    WritePicture(served / "banner.png", green, green);
    const Engine::Color32 yellow(230, 210, 40, 255), purple(150, 60, 200, 255);
    WritePicture(served / "main.png", yellow, purple);
    std::ofstream(served / ".types.json")
        << R"({"picture.png": "image/png", "banner.png": "image/png", "main.png": "image/png"})";
    auto files = TestSupport::ServerProcess::Files(served.string());
    const ServedNews news(files->Url("/f/"), served);
    auto server = TestSupport::ServerProcess::GraphQL();
    const auto control = [&](const Morvane::Json& body) {
        TestSupport::HttpFetch(server->Url("/__control"), body.dump());
    };
    control({{"reset", true}, {"set", {{"cacheControl", "no-store"}}}});
    // The first download comes in two pages, 23 articles in all; a later one brings the last two in a third.
    const Morvane::Json firstPages = {{"", news.Page(0, 12, 23)}, {"c11", news.Page(12, 23, 23)}};
    control({{"set", {{"news", {{"pages", firstPages}}}}}});
    auto base = std::make_shared<QuizFeedSupport::TestStates>();
    base->url = server->Url("");
    Morvane::Noctilo::States::StatesProvider(std::make_shared<Morvane::Service::AdCore::StatesProvider>(base));
    // The links inside the articles lead to screens of this server.
    WriteServers("main = " + server->Url("") + "\n");

    int openedAt = 0, rowsAt = 0, tappedAt = 0, articleAt = 0, lastFrame = 0;
    // A second download two hours on brings two newer items, which alone carry the unread dot until mark all read.
    int secondAt = 0, markedAt = 0, newCount = -1;
    bool markShownFresh = true, markShownNew = false, markShownAfter = true;
    std::set<std::string> dottedFresh{"unset"}, dottedNew, dottedAfter{"unset"};
    const auto dotted = [](Morvane::Interface::NewsFeed::NewsFeedList* list) {
        std::set<std::string> ids;
        for (auto* row : list->sceneObject()->GetComponentsInChildren<Morvane::Interface::ListItem>())
            if (row->Right() && row->Right()->sceneObject()->activeInHierarchy())
                ids.insert(row->sceneObject()->name());
        return ids;
    };
    std::set<std::string> rows;
    std::string article;
    bool share = false, shareShown = false;
    int linkAt = 0, objectTappedAt = 0, selectedAt = 0;
    std::string objectCaption, readMore;
    int sharedAt = 0;
    int searchedAt = 0, foundAt = 0, pagedAt = 0;
    bool picturesHooked = false;
    int pictureAt = 0, bannerAt = 0, topAgainAt = 0;
    bool linkNow = false;
    std::string bannerButton, creditsText;
    std::set<std::string> found;
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("NewsScript");
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    script->step = [&](int frame) {
        lastFrame = frame;
        auto* screen = InterfaceScript::Instance();
        if (!openedAt && frame > 2 && screen && screen->Menu()) {
            screen->Menu()->Controller().PerformAction("OpenNewsFeed", std::nullopt);
            openedAt = frame;
            return;
        }
        // The selection minimises the news screen, so it is looked for first.
        if (objectTappedAt && !selectedAt)
            if (auto* selection = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::SelectionScript>())
                if (auto object = selection->SelectedObject();
                    object && object->type() == Morvane::Sky::SkyObjectType::Planet && object->id() == 5)
                    selectedAt = frame;
        auto* panel = Panel();
        if (!openedAt || !panel || !panel->IsOpened() || !panel->_newsFeedControl) return;
        auto* list = panel->_newsFeedControl->_list;
        auto* feed = panel->_newsFeedControl;
        if (!rowsAt && list->ItemCount(0) == 23) rowsAt = frame;
        if (rowsAt && frame == rowsAt + 2) {
            dottedFresh = dotted(list);
            markShownFresh = Shown(feed->_markReadButton);
            Morvane::Json pages = firstPages;
            pages["c22"] = news.Page(23, 25, 2);
            control({{"set", {{"news", {{"pages", pages}}}}}});
            const auto twoHoursOn = Engine::Clock::UtcNowMs() + 2 * 3600 * 1000 - RealNowMs();
            Engine::Clock::SetSource([twoHoursOn] { return RealNowMs() + twoHoursOn; });
            Morvane::ServiceInitializer::Instance<Morvane::Service::NewsFeed::INewsFeedDataProvider>()->Update();
        }
        if (rowsAt && !secondAt && list->ItemCount(0) == 25) secondAt = frame;
        if (secondAt && frame == secondAt + 2) {
            dottedNew = dotted(list);
            markShownNew = Shown(feed->_markReadButton);
            newCount =
                Morvane::ServiceInitializer::Instance<Morvane::Service::NewsFeed::INewsFeedProvider>()->NewItemCount();
            feed->_markReadButton->OnButtonClick.Raise(feed->_markReadButton);
            markedAt = frame;
        }
        if (markedAt && frame == markedAt + 2) {
            dottedAfter = dotted(list);
            markShownAfter = Shown(feed->_markReadButton);
            feed->OnTextChanged("Mars");
            searchedAt = frame;
        }
        // The search shows what it found, then an emptied field the whole list again.
        if (searchedAt && !foundAt && list->Items().size() < 25) {
            foundAt = frame;
            for (const auto& item : list->Items()) found.insert(item->ID);
            feed->OnTextChanged("");
        }
        // The whole list again, paged through a few rows at a frame to its end and back to the top.
        if (foundAt && !pagedAt && frame >= foundAt + 2 && list->Items().size() == 25) {
            for (auto* row : list->sceneObject()->GetComponentsInChildren<Morvane::Interface::ListItem>())
                rows.insert(row->Title());
            if (rows.size() < 25 && frame < foundAt + 30) {
                list->ScrollToPos(list->scrollPosition + 3 * Morvane::Interface::NewsFeed::NewsFeedList::kRowHeight,
                                  false, false);
            } else {
                list->ScrollToPos(0, false, false);
                pagedAt = frame;
            }
        }
        if (pagedAt && !tappedAt && frame >= pagedAt + 2) {
            for (auto* row : list->sceneObject()->GetComponentsInChildren<Morvane::Interface::ListItem>()) {
                if (row->sceneObject()->name() == "n1") {
                    row->OnButtonClick.Raise(row);
                    tappedAt = frame;
                }
            }
        }
        if (tappedAt && !articleAt && !panel->IsSliding() && panel->TopDetail()) {
            articleAt = frame;
            article = panel->TopDetail()->Item() ? panel->TopDetail()->Item()->ID : "";
        }
        // After the article's picture, as the share sheet dims the screen.
        if (share && !sharedAt) {
            sharedAt = frame;
            shareShown = Shown(panel->_detailShareButton);
            if (shareShown) panel->_detailShareButton->OnButtonClick.Raise(panel->_detailShareButton);
            // The share picture shows the article's end: its text picture, its banner and its credits.
            if (auto* detail = panel->TopDetail(); detail && detail->_info) {
                detail->_info->ScrollToPos(detail->_info->TotalSpace(), false, false);
                if (auto* credits =
                        dynamic_cast<Morvane::Interface::NewsFeed::TextInfoBlock*>(detail->_info->_copyrightControl))
                    creditsText = credits->text->Text();
            }
        }
        // A tap on the in-text link to an article with an object attached opens the pop-up; its object button
        // selects the object in the sky.
        auto* info = panel->TopDetail() ? panel->TopDetail()->_info : nullptr;
        // The article's picture is taken once its pictures have arrived from the file server.
        if (tappedAt && !picturesHooked && info) {
            picturesHooked = true;
            std::vector<std::pair<int*, Morvane::Service::Media::MediaPicture*>> pictures;
            for (auto* block : info->_infoBlockViews) {
                if (auto* image = dynamic_cast<Morvane::Interface::NewsFeed::TextImageBlock*>(block))
                    pictures.emplace_back(&pictureAt, image->_mediaPicture);
                if (auto* banner = dynamic_cast<Morvane::Interface::NewsFeed::TextBannerBlock*>(block)) {
                    pictures.emplace_back(&bannerAt, banner->_mediaPicture);
                    bannerButton = banner->_buttonText ? banner->_buttonText->Text() : "";
                }
            }
            for (const auto& entry : pictures) {
                int* readyAt = entry.first;
                if (entry.second)
                    entry.second->ImageReady().Subscribe([readyAt, &lastFrame](const auto&) { *readyAt = lastFrame; });
            }
        }
        if (linkNow && !topAgainAt && info) {
            info->ScrollToPos(0, false, false);
            topAgainAt = frame;
        }
        if (topAgainAt && frame == topAgainAt + 2 && info) {
            info->InternalLinks = [](const std::string& key) {
                return key == "objectID_n24" ? std::string("Planet|5") : key;
            };
            for (auto* block : info->_infoBlockViews)
                if (auto* text = dynamic_cast<Morvane::Interface::NewsFeed::TextInfoBlock*>(block);
                    text && text->text->Text().find("news/n24") != std::string::npos) {
                    info->OnOpenHref(text->text, "noctilo2://news/n24", 0);
                    linkAt = frame;
                }
        }
        if (linkAt && frame == linkAt + 3 && info && info->_popUp->sceneObject()->activeSelf()) {
            objectCaption = info->_popUp->_firstInSkyButton->_caption->Text();
            readMore = info->_popUp->_reedMoreButton->_caption->Text();
            info->_popUp->_firstInSkyButton->_button->OnButtonClick.Raise(info->_popUp->_firstInSkyButton->_button);
            objectTappedAt = frame;
        }
    };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 6,
        [&] {
            return articleAt && (lastFrame > articleAt + 60 ||
                                 (pictureAt && bannerAt && lastFrame >= std::max(pictureAt, bannerAt) + 12));
        },
        "newsfeed-article.png"));
    share = true;
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 6, [&] { return sharedAt && lastFrame >= sharedAt + 3; }, "newsfeed-shared.png"));
    linkNow = true;
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 6, [&] { return selectedAt || (linkAt && lastFrame > linkAt + 60); },
        "newsfeed-selected.png"));
    player.Quit();
    // Each page was asked for after the cursor the one before ended on.
    std::multiset<std::string> pagesAsked;
    for (const auto& a : Morvane::Json::parse(TestSupport::HttpFetch(server->Url("/__answered"))))
        if (a.value("operationName", std::string()) == "GetNewsChangesFeed") {
            const auto& after = a["variables"]["after"];
            pagesAsked.insert(after.is_string() ? after.get<std::string>() : "");
        }
    const std::string stopped = server->Url("");
    server.reset();

    // Restarted on the same home with the server stopped: the item named by a link comes from the store, so
    // it opens at once over the stored list.
    std::string log;
    const auto restarted =
        AppTestSupport::RunHeadless(home_, home_ / "restart-article.png", kWidth, kHeight, "noctilo2://news/n1", &log,
                                    AppTestSupport::kSettledFrames, "NOCTILO_SERVER_MAIN=" + stopped);
    const auto before = AppTestSupport::ReadPicture(home_ / "newsfeed-article.png");

    EXPECT_EQ(pagesAsked, (std::multiset<std::string>{"", "c11", "c22"}));
    ASSERT_GT(rowsAt, 0) << "the served news never reached the list";
    std::set<std::string> titles{"Mars at opposition"};
    for (int i = 0; i < 24; ++i) titles.insert("Sky news n" + std::to_string(i));
    EXPECT_EQ(rows, titles) << "paging through the list";
    EXPECT_EQ(dottedFresh, std::set<std::string>{}) << "a first download leaves everything read";
    EXPECT_FALSE(markShownFresh);
    ASSERT_GT(secondAt, 0) << "the second download never reached the list";
    EXPECT_EQ(dottedNew, (std::set<std::string>{"n23", "n24"}));
    EXPECT_EQ(newCount, 2);
    EXPECT_TRUE(markShownNew);
    EXPECT_EQ(dottedAfter, std::set<std::string>{});
    EXPECT_FALSE(markShownAfter);
    EXPECT_EQ(found, std::set<std::string>{"n24"}) << "the search for Mars";
    EXPECT_EQ(article, "n1");
    ASSERT_GT(linkAt, 0) << "no text block holds the link";
    ASSERT_GT(objectTappedAt, 0) << "the link's pop-up never showed";
    EXPECT_FALSE(objectCaption.empty());
    EXPECT_EQ(readMore, "Mars at opposition");
    EXPECT_GT(selectedAt, 0) << "the pop-up's object button did not select the planet";
    // The bar's share button handed the share panel the article's address.
    std::vector<std::string> shared;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Android::StandInSettings::OutboxFolder()))
        if (entry.path().filename().string().rfind("openSharePanel", 0) == 0)
            shared.push_back(Morvane::Utils::ReadAllText(entry.path().string()));
    EXPECT_TRUE(shareShown);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_NE(shared[0].find("https://news.example/n1"), std::string::npos) << shared[0];

    EXPECT_EQ(log.find("Item not found"), std::string::npos) << log;
    EXPECT_NE(log.find("VIEW_ACTION \"Sky news n1\""), std::string::npos) << "the stored article was not opened";
    // The list under the article is given the stored items in the same run.
    EXPECT_NE(log.find("NewsFeedList: 25 items to show"), std::string::npos) << "the stored list stayed empty\n" << log;
    // The article opens with its main picture; at its end it shows its text picture and, below, its banner. Each
    // picture is told by its halves' colours drawn side by side across most of the width.
    EXPECT_GT(pictureAt, 0) << "the text picture never arrived";
    EXPECT_GT(bannerAt, 0) << "the banner's picture never arrived";
    const auto near = [](Engine::Color32 c) { return AppTestSupport::Near({c.r, c.g, c.b}, 40); };
    const auto drawn = [&](const AppTestSupport::Picture& picture, AppTestSupport::PictureBox within, Engine::Color32 a,
                           Engine::Color32 b, const std::string& what) {
        const auto left = AppTestSupport::PixelBounds(picture, within, near(a));
        const auto right = AppTestSupport::PixelBounds(picture, within, near(b));
        EXPECT_GT(AppTestSupport::CountPixels(picture, left, near(a)), 4000) << what;
        EXPECT_GT(AppTestSupport::CountPixels(picture, right, near(b)), 4000) << what;
        // The halves blend over a few pixels where the small picture is stretched.
        EXPECT_LE(std::abs(left.right - right.left), 10) << what << ": the halves are not side by side";
        EXPECT_LE(std::abs(left.top - right.top), 2) << what;
        EXPECT_GT(right.right - left.left, kWidth * 3 / 4) << what << " is not drawn across the article";
        return left;
    };
    drawn(before, {}, yellow, purple, "the main picture");
    const auto end = AppTestSupport::ReadPicture(home_ / "newsfeed-shared.png");
    ASSERT_EQ(end.width, kWidth);
    // Above the banner: the credits' link colour is near the picture's blue.
    const auto bannerBox = AppTestSupport::PixelBounds(end, {}, near(green));
    EXPECT_GT(AppTestSupport::CountPixels(end, bannerBox, near(green)), 4000) << "no banner picture";
    const auto picture = drawn(end, {0, 0, kWidth, bannerBox.top}, left, right, "the text picture");
    EXPECT_GE(bannerBox.top, picture.bottom) << "the banner is not below the text picture";
    EXPECT_GT(picture.bottom, 0);
    EXPECT_EQ(bannerButton, Morvane::Localization::Localize("COMMON_QUIZ_BUTTON", "common"));
    EXPECT_NE(bannerButton, "COMMON_QUIZ_BUTTON") << "the quiz banner's button has no English text";
    EXPECT_NE(
        creditsText.find(">" + Morvane::Localization::Localize("NEWSFEED_CREDIT_IMAGE", "newsfeed") + " Ben Oak<"),
        std::string::npos)
        << creditsText;
    EXPECT_NE(creditsText.find(">" + Morvane::Localization::Localize("NEWSFEED_CREDIT_TEXT", "newsfeed") + " Ann Ray<"),
              std::string::npos)
        << creditsText;
    ASSERT_EQ(restarted.width, kWidth);
    ASSERT_EQ(before.width, kWidth);
    int changed = 0;
    const auto box = Differences(before, restarted, &changed);
    EXPECT_LT(changed, kWidth * kHeight / 100)
        << "the stored article is not drawn as it was online; changed " << box.left << "," << box.top << " to "
        << box.right << "," << box.bottom;
}
