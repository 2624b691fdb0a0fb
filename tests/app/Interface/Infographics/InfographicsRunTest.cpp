// The shipped app in process against the loopback servers, as a user meets
// the infographics: the menu's row opens the list over the sky, a row slides
// in its slides as a grid, a tapped slide opens the viewer out of its cell,
// a flick turns to the next slide, back closes the viewer into the grid and
// the close button returns to the sky. The first list ever shown is all read;
// opened again after two new infographics, those two carry the unread dot
// until mark all read takes every dot away.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "app/Interface/Infographics/InfographicsFeedList.h"
#include "app/Interface/Infographics/InfographicsFeedView.h"
#include "app/Interface/Infographics/InfographicsView.h"
#include "app/Interface/Infographics/Viewer/InfographicsFullscreenPicture.h"
#include "app/Interface/Infographics/Viewer/InfographicsPictureView.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/MainScreenMenu.h"
#include "app/Interface/MenuController/MenuController.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Objects/Sky/States.h"
#include "app/Quizzes/QuizFeed/FeedListRows.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/GalleryView/GalleryList.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "tests/app/PictureMeasure.h"
#include "tests/app/Quizzes/QuizFeedSupport.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServedEtag.h"
#include "tests/support/ServerProcess.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Infographics::InfographicsFeedView;
namespace fs = std::filesystem;

// The pixel checks rest on this size: a square slide fitted to the width is 360 pixels high and
// covers rows 140 to 500 of 640.
constexpr int kWidth = 360, kHeight = 640;

// A slide: a band of one colour over a dark ground, 256 x 256.
std::vector<std::uint8_t> Slide(Engine::Color32 band) {
    // The band covers rows 96 to 159, which is 64 of 256 or a quarter of the height, with 96 dark
    // rows on either side. Being symmetric, it lands in the same place whether rows count from the
    // top or the bottom.
    Engine::Texture2D picture(256, 256, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> pixels(256 * 256, Engine::Color32(20, 24, 60, 255));
    for (int y = 96; y < 160; ++y)
        for (int x = 0; x < 256; ++x) pixels[static_cast<std::size_t>(y) * 256 + x] = band;
    picture.SetPixels32(pixels);
    return picture.EncodeToPNG();
}

// Prepares all the app will ask for before it starts: a file server with three slide pictures, a
// GraphQL server with four infographics, and a states provider pointing at that server. The JSON
// lists stay in members so that a test can add to them and send them again.
class InfographicsRun : public AppTestSupport::InProcessAppTest {
protected:
    // The process id in the folder name keeps runs that go on at the same time out of each other's
    // files.
    InfographicsRun() : InProcessAppTest("noctilo-infographics-" + std::to_string(getpid())) {
        served_ = home_ / "served";
        fs::create_directories(served_);
        const Engine::Color32 bands[] = {{230, 80, 40, 255}, {60, 200, 90, 255}, {240, 220, 60, 255}};
        Morvane::Json types = Morvane::Json::object();
        Morvane::Json slides = Morvane::Json::array();
        for (int i = 0; i < 3; ++i) {
            const std::string name = "slide" + std::to_string(i) + ".png";
            auto png = Slide(bands[i]);
            // The stream is a temporary and closes at the end of this statement, so the file is
            // complete when ServedEtag reads it below.
            std::ofstream(served_ / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            types[name] = "image/png";
            // The source address is only a placeholder at this point, because the file server has
            // not started and its address is not known; the loop after the start fills it in.
            slides.push_back({{"id", "slide-" + std::to_string(i)},
                              {"content",
                               {{"langCode", "en"},
                                {"name", "Slide " + std::to_string(i)},
                                {"sourceUrl", "@files@"},
                                {"thumbnails",
                                 {{{"fileName", name},
                                   {"etag", TestSupport::ServedEtag(served_ / name)},
                                   {"width", 256},
                                   {"height", 256},
                                   {"length", png.size()},
                                   {"contentType", "image/png"}}}}}}});
        }
        // The table of content types is written into the served folder before the server starts on
        // it.
        std::ofstream(served_ / ".types.json") << types.dump();
        files_ = TestSupport::ServerProcess::Files(served_.string());
        for (auto& s : slides) s["content"]["sourceUrl"] = files_->Url("/f/");
        server_ = TestSupport::ServerProcess::GraphQL();
        // The server is reset before it gets its data further down; a reset after that would be
        // out of order.
        Control({{"reset", true}, {"set", {{"cacheControl", nullptr}}}});
        for (int i = 0; i < 4; ++i) {
            char date[32];
            // The dates run backwards from 20 to 17 November, so info-0 is the newest and the list
            // is already sorted with the newest first.
            std::snprintf(date, sizeof date, "2026-11-%02dT08:00:00Z", 20 - i);
            Morvane::Json node = {{"id", "info-" + std::to_string(i)},
                                  {"content", {{"title", "Phases of the Moon " + std::to_string(i)}}},
                                  {"date", date},
                                  {"shareUrl", "https://example.invalid/i/" + std::to_string(i)}};
            // The node goes into the list before its slides are added, and the copy with slides
            // goes into full_ under its id. The list entries therefore carry no slides, and these
            // exist only in the full record.
            nodes_.push_back(node);
            node["slides"] = slides;
            full_[node["id"].get<std::string>()] = node;
        }
        Control({{"set", {{"infographics", {{"nodes", nodes_}, {"full", full_}}}}}});
        // The provider is installed here, before a test loads the scene, so that the app starts
        // out with the test server's address.
        auto base = std::make_shared<QuizFeedSupport::TestStates>();
        base->url = server_->Url("");
        Morvane::Noctilo::States::StatesProvider(std::make_shared<Morvane::Service::AdCore::StatesProvider>(base));
    }
    // Pictures are copied out before the home folder is deleted. The folder named by the variable
    // has to exist already, since copy_file does not create it.
    ~InfographicsRun() override {
        // Kept for a look when asked for.
        if (const char* keep = std::getenv("NOCTILO_KEEP_PICTURES"))
            for (const auto& e : fs::directory_iterator(home_))
                if (e.path().extension() == ".png")
                    fs::copy_file(e.path(), fs::path(keep) / e.path().filename(), fs::copy_options::overwrite_existing);
        std::filesystem::remove_all(home_);
    }
    void Control(const Morvane::Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    // Searches the scene on each call and gives null while there is no panel, so callers check the
    // result instead of keeping it.
    static InfographicsFeedView* Panel() { return Engine::SceneObject::FindObjectOfType<InfographicsFeedView>(); }
    static bool Shown(Morvane::Interface::Control* c) { return c && c->sceneObject()->activeInHierarchy(); }

    // Titles of the shown rows whose unread dot shows.
    static std::set<std::string> DottedRows(InfographicsFeedView* panel) {
        // Goes only through the items that the list holds as visible, and skips those that are not
        // rows or whose node is inactive. A set makes the result independent of the order in which
        // the rows are stored.
        std::set<std::string> titles;
        for (const auto& entry : panel->_list->VisibleItems())
            if (auto* row = dynamic_cast<Morvane::Interface::ListItem*>(entry.second.get()); row && Shown(row))
                if (auto* dot = Morvane::Noctilo::Quizzes::FeedListRows::Dot(row); dot && dot->activeInHierarchy())
                    titles.insert(row->Title());
        return titles;
    }

    // Both are filled by the constructor; the test later inserts into nodes_ and sends the pair
    // again.
    Morvane::Json nodes_ = Morvane::Json::array(), full_ = Morvane::Json::object();
    fs::path served_;
    std::unique_ptr<TestSupport::ServerProcess> files_, server_;
};

} // namespace

// Two parts work together here. A script that runs each frame plays the user and notes the frame
// at which each stage was reached, while the test body runs the player until a stage has been held
// long enough, saves a picture and then sets a flag that lets the script go on. The flags keep an
// action from starting before the picture of the stage before it is saved.
TEST_F(InfographicsRun, TheMenuRowOpensTheListARowItsSlidesASlideTheViewerAndCloseTheSkyThenNewOnesShowUnread) {
    // Zero means not reached yet. Each step asks for the number of the one before it and for its
    // own to be zero, which makes every step happen once and in order.
    int openedAt = 0, listedAt = 0, tappedAt = 0, gridAt = 0, slideAt = 0, viewerAt = 0, backAt = 0, gridAgainAt = 0,
        closedAt = 0, lastFrame = 0;
    // The flags start at the opposite of what the test expects at the end, so a step that never
    // ran fails its check instead of passing by default.
    bool menuHadHook = false, errorShown = true, detailBarHidden = false, viewerShot = false, swipedShot = false;
    int rows = 0, cells = 0, swipedAt = 0, slideIndex = -1;
    bool swiped = false;
    std::string firstTitle, shownId;
    // Opened again after the server gained two infographics, then marked all read.
    bool reopen = false, unreadShot = false, markShownFresh = true, markShownNew = false, markShownAfter = true;
    int reopenedAt = 0, relistedAt = 0, markedAt = 0, newCount = -1, countAfter = -1;
    // The two sets expected to end up empty start with a dummy title, since an empty start would
    // look like success.
    std::set<std::string> dottedFresh{"unset"}, dottedNew, dottedAfter{"unset"};

    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("InfographicsScript");
    // Keeps the script's node alive when the app changes scenes; otherwise the steps would stop
    // with the first change.
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    // The step captures the locals by reference, so it may run only while this test body is alive.
    script->step = [&](int frame) {
        lastFrame = frame;
        auto* screen = InterfaceScript::Instance();
        // Waits some frames and for the menu to exist, then opens the feed by the action's name.
        // Whether the hook was set is noted before the action uses it.
        if (!openedAt && frame > 10 && screen && screen->Menu()) {
            menuHadHook = static_cast<bool>(screen->Menu()->Controller().OpenInfographicsFeed);
            screen->Menu()->Controller().PerformAction("OpenInfographicsFeed", std::nullopt);
            openedAt = frame;
            return;
        }
        // This has to stand above the check for an opened panel, because the panel is closed when
        // the second opening is due.
        if (reopen && !reopenedAt && screen && screen->Menu()) {
            screen->Menu()->Controller().PerformAction("OpenInfographicsFeed", std::nullopt);
            reopenedAt = frame;
            return;
        }
        auto* panel = Panel();
        // The steps below touch the panel and its list, so they wait until both exist and the
        // panel is open.
        if (!openedAt || !panel || !panel->IsOpened() || !panel->_list) return;
        auto* detail = panel->_detailView;
        if (!listedAt && panel->_list->ItemCount(0) >= 4 && !panel->_list->VisibleItems().empty()) listedAt = frame;
        // Six rows are the four old ones plus the two new ones, so a list still showing only the
        // first four does not count as refreshed.
        if (reopenedAt && !relistedAt && panel->_list->ItemCount(0) >= 6 && !panel->_list->VisibleItems().empty())
            relistedAt = frame;
        if (unreadShot && !markedAt) {
            // The dots, the button and the count are read before the click, because the click is
            // what clears them.
            dottedNew = DottedRows(panel);
            markShownNew = Shown(panel->_markReadButton);
            newCount = panel->Feed()->NewItemCount();
            panel->_markReadButton->OnButtonClick.Raise(panel->_markReadButton);
            markedAt = frame;
        }
        // The result of the click is read two frames later, which gives the list time to redraw
        // its rows.
        if (markedAt && frame == markedAt + 2) {
            dottedAfter = DottedRows(panel);
            markShownAfter = Shown(panel->_markReadButton);
            countAfter = panel->Feed()->NewItemCount();
        }
        // The fresh list is read at four frames, its picture is due at five and the row is tapped
        // at six, so neither the reading nor the picture can catch the list sliding away.
        if (listedAt && frame == listedAt + 4) {
            dottedFresh = DottedRows(panel);
            markShownFresh = Shown(panel->_markReadButton);
            errorShown = Shown(panel->_errorText);
            for (const auto& [key, ref] : panel->_list->VisibleItems())
                if (auto* row = dynamic_cast<Morvane::Interface::ListItem*>(ref.get()); row && Shown(row)) {
                    ++rows;
                    // The second part of the key is the row's place in its section, so this picks
                    // the title of the top row.
                    if (key.second == 0) firstTitle = row->Title();
                }
        }
        if (listedAt && frame == listedAt + 6 && !tappedAt) {
            // Section 0, row 1 is the second infographic, info-1, which is the id checked at the
            // end. Taking the second row instead of the first shows that the tapped row decides
            // what opens.
            auto it = panel->_list->VisibleItems().find({0, 1});
            if (auto* row = it == panel->_list->VisibleItems().end()
                                ? nullptr
                                : dynamic_cast<Morvane::Interface::ListItem*>(it->second.get())) {
                row->OnButtonClick.Raise(row);
                tappedAt = frame;
            }
        }
        // The grid counts as ready only when the slide-in is over and it holds a cell for each of
        // the three slides.
        if (tappedAt && !gridAt && !panel->IsSliding() && Shown(detail->_grid) && detail->_grid->Pictures().size() == 3)
            gridAt = frame;
        // A tap on the first cell, once its picture had time to arrive (the list picture is taken first).
        if (gridAt && frame == gridAt + 20 && !slideAt) {
            auto pictures = detail->_grid->Pictures();
            cells = static_cast<int>(pictures.size());
            if (auto it = pictures.find(0); it != pictures.end()) {
                // The cell's own id is passed on, as a tap on the picture would do, and the viewer
                // opens with that slide.
                it->second->PictureClick.Raise(it->second->Id());
                slideAt = frame;
            }
        }
        // The viewer has to be shown, ready and done with its zoom, since the picture taken next
        // is measured to within a few pixels.
        if (slideAt && !viewerAt && detail->PictureViewShown() && detail->_pictureView->ViewIsReady() &&
            !detail->_pictureView->ProcessingAnimation()) {
            viewerAt = frame;
            detailBarHidden = !Shown(detail->_navigationBar);
            // The item noted here is the infographic and not the slide, so its id is compared with
            // info-1.
            if (auto item = detail->ShownItem()) shownId = item->Id();
        }
        // After the picture of the viewer at rest, a flick to the left turns to the next slide.
        auto* pager = detail->_pictureView ? detail->_pictureView->FullscreenPicture() : nullptr;
        if (viewerShot && !swiped && pager) {
            // The whole gesture happens within one frame: a move of 120 pixels to the left, from
            // 200 to 80, then the same distance as a slide in 0.1 seconds, then the release.
            pager->OnMove({200, 320}, {-120, 0});
            pager->OnSlide({80, 320}, {-120, 0}, 0.1f);
            pager->OnEnd();
            swiped = true;
        }
        // The index is read only after the pager has stopped moving, when the page turned to is
        // the current one.
        if (swiped && !swipedAt && pager && !pager->IsShifted() && !pager->ProcessingAnimation()) {
            swipedAt = frame;
            slideIndex = pager->CurrentIndex();
        }
        if (swipedShot && !backAt) { // after the picture of the next slide
            panel->OnBackButtonPressed();
            backAt = frame;
        }
        // The viewer is closed only when it is gone and the detail's bar, hidden while the viewer
        // was open, shows again.
        if (backAt && !gridAgainAt && !detail->PictureViewShown() && Shown(detail->_navigationBar)) gridAgainAt = frame;
        if (gridAgainAt && frame == gridAgainAt + 3 && !closedAt) {
            detail->_closeButton->OnButtonClick.Raise(detail->_closeButton);
            closedAt = frame;
        }
    };
    // Each of these calls runs the player until its condition holds and leaves a picture under the
    // given name in the home folder. A condition that never holds fails the assertion and ends the
    // test there.
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10, [&] { return listedAt && lastFrame >= listedAt + 5; }, "infographics-list.png"));
    ASSERT_TRUE(menuHadHook) << "the main screen's menu has no infographics hook";
    ASSERT_GT(listedAt, 0) << "the list never showed rows";
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10, [&] { return viewerAt && lastFrame >= viewerAt + 8; }, "infographics-viewer.png"));
    ASSERT_GT(gridAt, 0) << "the slides never showed as a grid";
    ASSERT_GT(viewerAt, 0) << "the viewer never came to rest";
    // Set after the picture is saved, this lets the script make its flick; set earlier, the
    // picture could show a slide in motion.
    viewerShot = true;
    // At rest the square slide fills the width, centred: its band runs edge to edge through the middle
    // (measured below the grid's first row, whose cells show through the viewer's dimmed ground).
    const auto viewer = AppTestSupport::ReadPicture(home_ / "infographics-viewer.png");
    const auto band = AppTestSupport::Near({230, 80, 40}, 24);
    // The search box starts at row 170 and still holds the whole band: the slide begins at row 140
    // and the band 135 pixels lower, so it runs from 275 to 365 with its middle at 320.
    const auto bounds = AppTestSupport::PixelBounds(viewer, {0, 170, kWidth, kHeight}, band);
    EXPECT_LE(bounds.left, 2);
    EXPECT_GE(bounds.right, kWidth - 2);
    // The band is a quarter of the slide's height, 90 of its 360 pixels, across the middle of the screen.
    EXPECT_NEAR(bounds.bottom - bounds.top, 90, 4);
    EXPECT_NEAR((bounds.top + bounds.bottom) / 2, kHeight / 2, 4);
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10, [&] { return swipedAt && lastFrame >= swipedAt + 2; }, "infographics-swiped.png"));
    ASSERT_GT(swipedAt, 0) << "the flick never came to rest";
    swipedShot = true;
    // The second slide's green band now fills the middle, the first one's orange is gone.
    const auto swipedPicture = AppTestSupport::ReadPicture(home_ / "infographics-swiped.png");
    const auto next =
        AppTestSupport::PixelBounds(swipedPicture, {0, 170, kWidth, kHeight}, AppTestSupport::Near({60, 200, 90}, 24));
    EXPECT_LE(next.left, 2);
    EXPECT_GE(next.right, kWidth - 2);
    // A single orange pixel left in the box would mean that the first slide is still partly on
    // screen, so the count has to be exactly zero.
    EXPECT_EQ(AppTestSupport::CountPixels(swipedPicture, {0, 170, kWidth, kHeight}, band), 0);
    auto* nav = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
    // A panel that does not exist counts as closed, but the main screen must be reported as open
    // as well.
    const auto onSky = [&] { return nav && nav->IsMainScreenOpened() && !(Panel() && Panel()->IsOpened()); };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10, [&] { return closedAt && onSky(); }, "infographics-closed.png"));
    // Noted at once, because the panel is opened again below and the sky is then no longer the
    // open screen.
    const bool skyAfterClose = onSky();
    // Two newer infographics on the server; the panel fetches the first page each time it opens.
    for (int i = 0; i < 2; ++i) {
        // The dates become 22 and 21 November, both later than the newest of the first four.
        Morvane::Json node = {{"id", "new-" + std::to_string(i)},
                              {"content", {{"title", "Eclipse season " + std::to_string(i)}}},
                              {"date", "2026-11-2" + std::to_string(2 - i) + "T08:00:00Z"},
                              {"shareUrl", "https://example.invalid/n/" + std::to_string(i)}};
        // Inserting at position i keeps the order new-0, new-1, info-0 and so on, so the list
        // stays sorted with the newest first.
        nodes_.insert(nodes_.begin() + i, node);
    }
    // The whole set is sent again with full_ unchanged; the two new entries have no full record
    // because the test never opens them.
    Control({{"set", {{"infographics", {{"nodes", nodes_}, {"full", full_}}}}}});
    // Set last, after the server has the new data, so that the second opening cannot fetch the old
    // list.
    reopen = true;
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10, [&] { return relistedAt && lastFrame >= relistedAt + 3; },
        "infographics-unread.png"));
    // Lets the script press mark all read, now that the dots have been saved in a picture.
    unreadShot = true;
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10, [&] { return markedAt && lastFrame >= markedAt + 2; }, "infographics-read.png"));
    player.Quit();
    // The dots as drawn: beside the two newest rows only, then none.
    const auto yellow = [](AppTestSupport::Rgb p) { return p.r > 200 && p.g > 150 && p.b < 150; };
    // The box covers the rightmost 40 pixels from row 50 down, so yellow elsewhere on the screen
    // does not count as a dot.
    const AppTestSupport::PictureBox dotColumn{kWidth - 40, 50, kWidth, kHeight};
    const auto unreadPicture = AppTestSupport::ReadPicture(home_ / "infographics-unread.png");
    const auto dots = AppTestSupport::PixelBounds(unreadPicture, dotColumn, yellow);
    EXPECT_GT(AppTestSupport::CountPixels(unreadPicture, dotColumn, yellow), 50);
    // Only the lowest yellow pixel matters here: a dot beside any row further down would push the
    // bound past 220.
    EXPECT_LT(dots.bottom, 220) << "a dot beside an old row";
    EXPECT_EQ(
        AppTestSupport::CountPixels(AppTestSupport::ReadPicture(home_ / "infographics-read.png"), dotColumn, yellow), 0)
        << "dots left after mark all read";
    // The grid's cells fetched the served slides.
    const std::string requests = TestSupport::HttpFetch(files_->Url("/__log"));

    // The checks from here on compare what the script noted during the run, so they still work
    // after the player has quit.
    EXPECT_FALSE(errorShown);
    EXPECT_GE(rows, 4);
    EXPECT_EQ(firstTitle, "Phases of the Moon 0") << "newest first";
    EXPECT_EQ(cells, 3);
    EXPECT_EQ(slideIndex, 1) << "the flick did not turn to the next slide";
    EXPECT_EQ(shownId, "info-1");
    EXPECT_TRUE(detailBarHidden) << "the viewer shows over the detail's bar";
    EXPECT_GT(gridAgainAt, 0) << "back did not close the viewer into the grid";
    EXPECT_TRUE(skyAfterClose);
    // The first page ever fetched counts as read; the refreshed one marks only what it added.
    EXPECT_EQ(dottedFresh, std::set<std::string>{});
    EXPECT_FALSE(markShownFresh) << "mark all read offered with nothing unread";
    // This is an assertion because the values below keep their starting state if the refreshed
    // list never came, and comparing them would say nothing.
    ASSERT_GT(relistedAt, 0) << "the reopened list never showed the new infographics";
    EXPECT_EQ(dottedNew, (std::set<std::string>{"Eclipse season 0", "Eclipse season 1"}));
    EXPECT_TRUE(markShownNew);
    EXPECT_EQ(newCount, 2);
    EXPECT_EQ(dottedAfter, std::set<std::string>{});
    EXPECT_FALSE(markShownAfter);
    EXPECT_EQ(countAfter, 0);
    // Each file name has to appear in the file server's log, which shows that the pictures were
    // requested over HTTP and that no cell was left out.
    for (const char* name : {"slide0.png", "slide1.png", "slide2.png"})
        EXPECT_NE(requests.find(name), std::string::npos) << name << " was never asked for";
}
