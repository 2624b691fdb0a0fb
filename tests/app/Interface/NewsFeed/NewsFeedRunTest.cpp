// The shipped app in process with no server, as a desktop user meets the news:
// the menu's news row opens the news screen over the sky, the first download
// fails at once, so the wheel gives way to the request error instead of
// turning for ever; back returns to the sky, and a news link from outside
// opens the screen waiting for its item. With a server, the first list is
// all read, a later download's items carry the unread dot until mark all
// read, a search for "Mars" finds its one article, an in-text link's pop-up
// selects the planet attached to the linked article, the article's share reaches the share panel, and the stored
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
#include <functional>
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
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Clock.h"
#include "sky/Data/SkyObjectType.h"
#include "sky/Objects/SkyObject.h"
#include "tests/app/Quizzes/QuizFeedSupport.h"
#include "tests/support/HttpFetch.h"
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
        std::filesystem::remove_all(home_);
    }
    static NewsFeedView* Panel() { return Engine::SceneObject::FindObjectOfType<NewsFeedView>(); }
    static bool Shown(Morvane::Interface::Control* c) { return c && c->sceneObject()->activeInHierarchy(); }
};

} // namespace

TEST_F(NewsFeedRun, OfflineTheMenuRowOpensTheNewsWithTheRequestErrorAndBackReturnsToTheSky) {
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
    const auto runUntil = [&](const std::function<bool()>& done, const std::string& picture) {
        for (int run = 0; run < 12 && !done(); ++run)
            if (!Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 6, picture))) return false;
        return true;
    };
    ASSERT_TRUE(runUntil([&] { return errorAt && lastFrame >= errorAt + 5; }, "newsfeed-offline.png"));
    ASSERT_TRUE(menuHadHook) << "the main screen's menu has no news hook";
    auto* nav = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
    const auto onSky = [&] { return nav && nav->IsMainScreenOpened() && !(Panel() && Panel()->IsOpened()); };
    ASSERT_TRUE(runUntil([&] { return backAt && onSky(); }, "newsfeed-back.png"));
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
    ASSERT_TRUE(runUntil([&] { return linkBackAt && onSky(); }, "newsfeed-link.png"));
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

} // namespace

// With a server set, the first download brings the feed: the app catalogue is registered, so the request is
// made (without one the downloader sends nothing); the list shows the served items and a row opens its article.
// Then, with the server gone, the app started again on the same home shows the article and, under it, the
// list from its store.
TEST_F(NewsFeedRun,
       WithAServerTheListFillsALaterDownloadMarksItsItemsUnreadAndAnArticleStillShowsAfterAnOfflineRestart) {
    auto server = TestSupport::ServerProcess::GraphQL();
    const auto control = [&](const Morvane::Json& body) {
        TestSupport::HttpFetch(server->Url("/__control"), body.dump());
    };
    control({{"reset", true}, {"set", {{"cacheControl", "no-store"}}}});
    Morvane::Json edges = Morvane::Json::array();
    for (int i = 0; i < 3; ++i) {
        const std::string id = "n" + std::to_string(i);
        edges.push_back({{"cursor", "c" + std::to_string(i)},
                         {"removed", false},
                         {"node",
                          {{"id", id},
                           {"date", "2026-12-0" + std::to_string(3 - i) + "T00:00:00.000Z"},
                           {"shareUrl", "https://news.example/" + id},
                           {"content",
                            {{"title", "Sky news " + id},
                             {"text", "## Tonight\n\nLook **east** for [Mars](noctilo2://news/n4)."}}}}}});
    }
    control({{"set", {{"news", {{"pages", {{"", {{"totalCount", 3}, {"offset", 0}, {"edges", edges}}}}}}}}}});
    auto base = std::make_shared<QuizFeedSupport::TestStates>();
    base->url = server->Url("");
    Morvane::Noctilo::States::StatesProvider(std::make_shared<Morvane::Service::AdCore::StatesProvider>(base));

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
    int searchedAt = 0, foundAt = 0;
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
        if (!rowsAt && list->ItemCount(0) == 3) rowsAt = frame;
        if (rowsAt && frame == rowsAt + 2) {
            dottedFresh = dotted(list);
            markShownFresh = Shown(feed->_markReadButton);
            Morvane::Json later = Morvane::Json::array();
            for (int i = 3; i < 5; ++i) {
                const std::string id = "n" + std::to_string(i);
                later.push_back({{"cursor", "c" + std::to_string(i)},
                                 {"removed", false},
                                 {"node",
                                  {{"id", id},
                                   {"date", "2026-12-0" + std::to_string(i + 1) + "T00:00:00.000Z"},
                                   {"content",
                                    {{"title", i == 4 ? std::string("Mars at opposition") : "Sky news " + id},
                                     {"text", "Later news."}}}}}});
            }
            control({{"set",
                      {{"news",
                        {{"pages",
                          {{"", {{"totalCount", 3}, {"offset", 0}, {"edges", edges}}},
                           {"c2", {{"totalCount", 2}, {"offset", 3}, {"edges", later}}}}}}}}}});
            const auto twoHoursOn = Engine::Clock::UtcNowMs() + 2 * 3600 * 1000 - RealNowMs();
            Engine::Clock::SetSource([twoHoursOn] { return RealNowMs() + twoHoursOn; });
            Morvane::ServiceInitializer::Instance<Morvane::Service::NewsFeed::INewsFeedDataProvider>()->Update();
        }
        if (rowsAt && !secondAt && list->ItemCount(0) == 5) secondAt = frame;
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
        if (searchedAt && !foundAt && list->Items().size() < 5) {
            foundAt = frame;
            for (const auto& item : list->Items()) found.insert(item->ID);
            feed->OnTextChanged("");
        }
        if (foundAt && !tappedAt && frame >= foundAt + 2 && list->Items().size() == 5) {
            for (auto* row : list->sceneObject()->GetComponentsInChildren<Morvane::Interface::ListItem>()) {
                rows.insert(row->Title());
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
        }
        // A tap on the in-text link to an article with an object attached opens the pop-up; its object button
        // selects the object in the sky.
        auto* info = panel->TopDetail() ? panel->TopDetail()->_info : nullptr;
        if (sharedAt && frame == sharedAt + 2 && info) {
            info->InternalLinks = [](const std::string& key) {
                return key == "objectID_n4" ? std::string("Planet|5") : key;
            };
            for (auto* block : info->_infoBlockViews)
                if (auto* text = dynamic_cast<Morvane::Interface::NewsFeed::TextInfoBlock*>(block);
                    text && text->text->Text().find("news/n4") != std::string::npos) {
                    info->OnOpenHref(text->text, "noctilo2://news/n4", 0);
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
    const auto runUntil = [&](const std::function<bool()>& done, const std::string& picture) {
        for (int run = 0; run < 12 && !done(); ++run)
            if (!Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 6, picture))) return false;
        return true;
    };
    ASSERT_TRUE(runUntil([&] { return articleAt && lastFrame >= articleAt + 2; }, "newsfeed-article.png"));
    share = true;
    ASSERT_TRUE(runUntil([&] { return sharedAt && lastFrame >= sharedAt + 2; }, "newsfeed-shared.png"));
    ASSERT_TRUE(runUntil([&] { return selectedAt || (linkAt && lastFrame > linkAt + 60); }, "newsfeed-selected.png"));
    player.Quit();
    int requests = 0;
    for (const auto& a : Morvane::Json::parse(TestSupport::HttpFetch(server->Url("/__answered"))))
        requests += a.value("operationName", std::string()) == "GetNewsChangesFeed";
    server.reset();

    // Restarted on the same home, the server stopped and the binary given none: the item named by a link
    // comes from the store, so it opens at once over the stored list.
    std::string log;
    const auto restarted = AppTestSupport::RunHeadless(home_, home_ / "restart-article.png", kWidth, kHeight,
                                                       "noctilo2://news/n1", &log, AppTestSupport::kSettledFrames);
    const auto before = AppTestSupport::ReadPicture(home_ / "newsfeed-article.png");

    EXPECT_GE(requests, 1) << "no news request reached the server";
    ASSERT_GT(rowsAt, 0) << "the served news never reached the list";
    EXPECT_EQ(rows, (std::set<std::string>{"Sky news n0", "Sky news n1", "Sky news n2", "Sky news n3",
                                           "Mars at opposition"}));
    EXPECT_EQ(dottedFresh, std::set<std::string>{}) << "a first download leaves everything read";
    EXPECT_FALSE(markShownFresh);
    ASSERT_GT(secondAt, 0) << "the second download never reached the list";
    EXPECT_EQ(dottedNew, (std::set<std::string>{"n3", "n4"}));
    EXPECT_EQ(newCount, 2);
    EXPECT_TRUE(markShownNew);
    EXPECT_EQ(dottedAfter, std::set<std::string>{});
    EXPECT_FALSE(markShownAfter);
    EXPECT_EQ(found, std::set<std::string>{"n4"}) << "the search for Mars";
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
    EXPECT_NE(log.find("NewsFeedList: 5 items to show"), std::string::npos) << "the stored list stayed empty\n" << log;
    ASSERT_EQ(restarted.width, kWidth);
    ASSERT_EQ(before.width, kWidth);
    int changed = 0;
    const auto box = Differences(before, restarted, &changed);
    EXPECT_LT(changed, kWidth * kHeight / 100)
        << "the stored article is not drawn as it was online; changed " << box.left << "," << box.top << " to "
        << box.right << "," << box.bottom;
}
