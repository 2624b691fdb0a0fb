// The shipped app off screen against the loopback servers, as a new user
// meets the video lessons: the main screen opens the lessons screen, the grid
// shows two cards a row with their thumbnails, and a tap on play hands the
// player the lesson's remote address at once to stream from, or the file of a
// lesson kept from before.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"
#include "tests/app/Interface/NXKVideos/LessonServers.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/NXKVideos/NXKVideoItemView.h"
#include "app/Interface/NXKVideos/NXKVideosList.h"
#include "app/Interface/NXKVideos/NXKVideosView.h"
#include "common/Analytics/Analytics.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Network/Reachability.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Video/FullScreenMovie.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::NXKVideos::NXKVideoItemView;
using Morvane::Noctilo::NXKVideos::NXKVideosView;
namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 360;

// Yields an empty string for a file that cannot be opened, so a caller that must tell the two
// apart checks for the file first.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One colour all over, 160 x 90: each lesson's own thumbnail, told apart on screen.
std::vector<std::uint8_t> SolidThumbnail(const Engine::Color32& colour) {
    // The size matches the 160 x 90 that the listing in the late-thumbnail test declares for these
    // pictures.
    Engine::Texture2D picture(160, 90, Engine::TextureFormat::RGBA32, false);
    picture.SetPixels32(std::vector<Engine::Color32>(160 * 90, colour));
    return picture.EncodeToPNG();
}

// Gives each lesson number its own colour: lesson 1 is (20, 225, 60) and lesson 12 is (240, 60,
// 200). Red is the limit, since 20 * 13 = 260 no longer fits in a byte, so numbers must stay at 12
// or below.
Engine::Color32 LessonColour(int lesson) {
    return Engine::Color32(static_cast<std::uint8_t>(20 * lesson), static_cast<std::uint8_t>(240 - 15 * lesson),
                           static_cast<std::uint8_t>(lesson % 2 ? 60 : 200), 255);
}

// Starts the servers before the app and stops them after it. Each test first changes what the
// servers answer, if it needs to, then loads the scene and drives the app from a frame script.
class NXKVideosRun : public AppTestSupport::InProcessAppTest {
protected:
    // The process id in the name keeps test processes running side by side out of each other's
    // home. Setting up lessons_ needs home_, which the base class has ready by then.
    NXKVideosRun()
        : InProcessAppTest("noctilo-nxkvideos-" + std::to_string(getpid())), lessons_(home_, 45),
          served_(lessons_.served), lesson_(lessons_.lesson), files_(lessons_.files), graph_(lessons_.graph) {}
    void Control(const Morvane::Json& body) { lessons_.Control(body); }
    // Looked up afresh on each call and null while there is no such screen, so a frame script has
    // to test the result every frame rather than hold on to it.
    static NXKVideosView* Panel() { return Engine::SceneObject::FindObjectOfType<NXKVideosView>(); }
    // A frame script that opens the lessons once the main screen's hooks are in
    // (noting the frame in `openedAt`), then hands every later frame to `then`.
    static FrameScript* OpenLessonsThen(int& openedAt, std::function<void(int)> then) {
        // The script sits on a node of its own that outlives scene changes, so it keeps running
        // whatever the app loads.
        auto* node = Engine::SceneObject::Create("VideosScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<FrameScript>();
        // openedAt is held by reference and must outlive the script's runs. Zero means not opened
        // yet, which works because opening needs a frame above 10. It also makes sure the screen
        // is opened once only.
        script->step = [&openedAt, then = std::move(then)](int frame) {
            auto* screen = InterfaceScript::Instance();
            if (!openedAt && frame > 10 && screen && InterfaceScript::Panels().OpenMenu) {
                screen->OpenNXKVideos();
                openedAt = frame;
                return;
            }
            // Frames before the opening come through here too, with openedAt still 0; only the
            // opening frame itself is left out. Callbacks therefore test openedAt or the panel
            // before they use anything.
            then(frame);
        };
        // Handed back so that a test can swap in another step for a second run of the same player.
        return script;
    }

    // Must stay ahead of the references below: members are set up in the order they are declared,
    // and those refer into this one.
    TestSupport::LessonServers lessons_;
    const fs::path& served_;
    const std::string& lesson_;
    std::unique_ptr<TestSupport::ServerProcess>& files_;
    std::unique_ptr<TestSupport::ServerProcess>& graph_;
};

} // namespace

// Uses one player for two runs. The first opens the grid and measures it; the second swaps the
// frame script and taps lesson-01 without network, twice with network, and once more with its file
// on disk. Most results are collected inside the scripts and judged after the player has quit.
TEST_F(NXKVideosRun, TheGridShowsTheLessonsAndATapStreamsALessonNotKeptAndPlaysAKeptOne) {
    int openedAt = 0, shownAt = 0, tappedAt = 0;
    int columns = 0, rows = 0, cards = 0, thumbs = 0;
    float rowSpace = 0, listWidth = 0;
    std::string firstTitle, barTitle;
    // Starts as true so that the check fails if the measuring frame is never reached.
    bool errorShown = true;
    std::vector<std::string> played;

    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* script = OpenLessonsThen(openedAt, [&](int frame) {
        auto* panel = Panel();
        // The screen and its list come up over several frames, so each link is tested before it is
        // followed.
        if (!openedAt || !panel || !panel->IsOpened() || !panel->list) return;
        auto* list = panel->list.get();
        if (!shownAt && list->thumbImageMap.size() >= 2) shownAt = frame;
        // Measures once, three frames after the second thumbnail came in, rather than in the frame
        // where the map had just changed.
        if (shownAt && frame == shownAt + 3) {
            columns = list->ItemsInRow();
            rows = list->ItemCount(0);
            rowSpace = list->GetItemSpace(0, 0);
            listWidth = list->get_size(true).x;
            thumbs = static_cast<int>(list->thumbImageMap.size());
            errorShown = panel->errorText && panel->errorText->sceneObject()->activeInHierarchy();
            // Cards are found by the lesson id they carry as their object name, since the order of
            // the search is not relied on.
            for (auto* card : Engine::SceneObject::FindObjectsOfType<NXKVideoItemView>()) {
                ++cards;
                if (card->sceneObject()->name() == "lesson-01" && card->title) firstTitle = card->title->Text();
            }
        }
    });
    // The last frame is the grid at rest with its thumbnails.
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 60, "nxkvideos-grid.png")));
    ASSERT_GT(shownAt, 0) << "the grid never showed its thumbnails";

    // Without network a tap does nothing; with it, the lesson streams from its address; once
    // its file is kept, that plays.
    TestSupport::HttpFetch(files_->Url("/__reset"), "", true);
    // Where the app looks for the kept file of lesson-01. The test writes it there itself later
    // on, because streaming leaves nothing behind.
    const fs::path kept = home_ / "cache" / "NXKVideos" / "en_lesson-01";
    int offlineAt = 0, keptAt = 0;
    std::size_t playedAtTap = 0;
    // This and fadedOffline start at the values the checks reject, so a step that never ran cannot
    // pass for a tap that did nothing.
    std::size_t playedOffline = 1;
    bool fadedOffline = true;
    float fadeHeld = 0;
    // Plays lesson-01 through its card and tells whether that card was there, so a caller can try
    // again in a later frame.
    auto tap = [] {
        for (auto* card : Engine::SceneObject::FindObjectsOfType<NXKVideoItemView>())
            if (card->sceneObject()->name() == "lesson-01") {
                card->Play();
                return true;
            }
        return false;
    };
    auto analytics = std::make_shared<TestSupport::AnalyticsRecorder>();
    bool listening = false;
    // Runs in stages, each timed from the one before: the tap without network, five frames later
    // the two taps with it, and 50 frames after those the tap on the kept lesson.
    script->step = [&](int frame) {
        if (!Panel()) return;
        if (!offlineAt) {
            // This branch repeats until the card is found, so the flag keeps the recorder from
            // being added again each time, which would upset the count of logged taps.
            if (!listening) Morvane::Metrics::Analytics::AddAnalytics(analytics);
            listening = true;
            // The network is taken away for this one tap and given back in the same frame, so the
            // rest of the app hardly notices.
            Morvane::Network::Reachability::SetOverride(Morvane::Network::NetworkReachability::NotReachable);
            if (tap()) offlineAt = frame;
            Morvane::Network::Reachability::SetOverride(std::nullopt);
            return;
        }
        // Read before the next taps, so that it counts only what the tap without network caused.
        if (frame == offlineAt + 5) {
            playedOffline = Engine::FullScreenMovie::Recorded().size();
            fadedOffline = Panel()->FadeAlpha() > 0;
            // A second tap during the fade restarts it; the first still prepares its lesson.
            if (tap() && tap()) tappedAt = frame;
        }
        // Polled because the player gets the address some frames after the tap. It stops at two
        // entries, which keeps the later play of the kept file out of this list.
        if (tappedAt && played.size() < 2) played = Engine::FullScreenMovie::Recorded();
        // Late enough for the fade to have settled, and still before the tap at frame 50 starts
        // another one.
        if (tappedAt && frame == tappedAt + 45) fadeHeld = Panel()->FadeAlpha();
        // The count is taken before the file exists, so it shows that the two taps led to two
        // plays and no more.
        if (tappedAt && frame == tappedAt + 50) {
            playedAtTap = Engine::FullScreenMovie::Recorded().size();
            fs::create_directories(kept.parent_path());
            std::ofstream(kept, std::ios::binary) << lesson_;
            if (tap()) keptAt = frame;
        }
    };
    // Carries on with the same player, so the grid is still open from the first run.
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 110, "nxkvideos-tap.png")));
    player.Quit();

    EXPECT_EQ(columns, 2) << "a 640 x 360 screen is landscape";
    EXPECT_EQ(rows, 10) << "the first 20 of 45 lessons, two a row";
    // A row is as high as a card of half the list's width, which ties the grid on screen to the
    // formula the layout test checks.
    EXPECT_FLOAT_EQ(rowSpace, NXKVideoItemView::CalcItemHeight(listWidth / 2));
    EXPECT_GE(cards, 2);
    EXPECT_GE(thumbs, 2);
    EXPECT_EQ(firstTitle, "Lesson 1");
    EXPECT_FALSE(errorShown);
    EXPECT_EQ(playedOffline, 0u);
    EXPECT_FALSE(fadedOffline) << "no network: nothing is shown";
    ASSERT_GT(tappedAt, 0);
    const auto taps = analytics->Named("NXKMovie");
    // One tap without network, two with it and one on the kept lesson make four.
    ASSERT_EQ(taps.size(), 4u) << "every tap is logged, the one without network too";
    for (const auto& t : taps) {
        EXPECT_EQ(t.action, "PlayItem");
        EXPECT_EQ(t.Get("Id"), "lesson-01");
    }
    ASSERT_EQ(played.size(), 2u) << "each tap with network hands the player the lesson";
    // Equal to the end, the timestamp included.
    EXPECT_EQ(played[0], played[1]);
    EXPECT_EQ(playedAtTap, 2u);
    ASSERT_EQ(played[0].rfind(files_->Url("/f/lesson.mp4?timestamp="), 0), 0u) << "the lesson's remote address";
    EXPECT_EQ(TestSupport::HttpFetch(played[0]), lesson_) << "an address the server streams from";
    // Adds one for each logged path that begins with the lesson's; rfind with position 0 matches
    // at the start only. The log is read after the fetch above, which therefore counts as the one
    // request expected.
    std::size_t lessonRequests = 0;
    for (const auto& request : Morvane::Json::parse(TestSupport::HttpFetch(files_->Url("/__log"))))
        lessonRequests += request["path"].get<std::string>().rfind("/f/lesson.mp4", 0) == 0;
    EXPECT_EQ(lessonRequests, 1u) << "only the check above fetched the lesson; the app downloaded nothing";
    ASSERT_GT(keptAt, 0);
    const auto all = Engine::FullScreenMovie::Recorded();
    ASSERT_EQ(all.size(), 3u);
    const std::string prefix = "file://";
    ASSERT_EQ(all[2].rfind(prefix, 0), 0u) << "a kept lesson plays from the disk: " << all[2];
    // Compared in canonical form, so that links or dots in either path do not matter. Both files
    // must exist, or canonical throws.
    EXPECT_EQ(fs::canonical(all[2].substr(prefix.size())), fs::canonical(kept));
    // The veil is held at half black while the player takes over.
    EXPECT_FLOAT_EQ(fadeHeld, 0.5f);
    // Mean over all bytes of a picture, with the alpha byte that leads each pixel left out of the
    // sum but not of the divisor. Pure white gives 191.25, so only the ratio of two results means
    // anything.
    auto brightness = [](const fs::path& shot) {
        const auto picture = AppTestSupport::ReadPicture(shot);
        double sum = 0;
        for (std::size_t i = 0; i + 3 < picture.argb.size(); i += 4)
            sum += picture.argb[i + 1] + picture.argb[i + 2] + picture.argb[i + 3];
        return sum / static_cast<double>(picture.argb.size());
    };
    // A half black veil over everything would bring the brightness to about 0.5 of the grid's; 0.7
    // leaves room for parts that differ between the two pictures.
    EXPECT_LT(brightness(home_ / "nxkvideos-tap.png"), 0.7 * brightness(home_ / "nxkvideos-grid.png"));
}

// Thumbnails held by their server until the cards that asked for them are gone: scrolled away,
// then with the screen closed. A late answer is dropped, never kept or shown on the card that
// took the place of the one that asked; every card left shows its own lesson's picture.
TEST_F(NXKVideosRun, AThumbnailArrivingAfterItsCardOrScreenWentIsDropped) {
    constexpr int kLessons = 12;
    const fs::path hold = home_ / "hold-thumbnails";
    std::ofstream(hold) << "held";
    // A second file server over the same folder. It holds back files for as long as the hold file
    // exists, yet still answers for its log, which the script reads meanwhile.
    auto held = TestSupport::ServerProcess::Files(served_.string(), {"--hold-while", hold.string()});
    Morvane::Json items = Morvane::Json::array();
    for (int i = 1; i <= kLessons; ++i) {
        // Padded to two digits, as in lesson-01 and lesson-12, so that ids have one length.
        const std::string id = (i < 10 ? "lesson-0" : "lesson-") + std::to_string(i);
        const auto png = SolidThumbnail(LessonColour(i));
        std::ofstream(served_ / (id + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Each lesson has its own id and picture, and its source address is that of the holding
        // server, so the thumbnails are requested there.
        items.push_back({{"id", id},
                         {"shareUrl", "https://share.invalid/" + id},
                         {"content",
                          {{"name", "Lesson " + std::to_string(i)},
                           {"description", "Video lesson"},
                           {"durationSec", 60},
                           {"copyrights", Morvane::Json::array()},
                           {"httpStreamPlaylist", id + "/index.m3u8"},
                           {"sourceUrl", held->Url("/f/")},
                           {"thumbnails", TestSupport::LessonServers::Files(id + ".png", "\"" + id + "\"", 160, 90,
                                                                            png.size(), "image/png")},
                           {"videos", TestSupport::LessonServers::Files("lesson.mp4", "\"v\"", 640, 360, lesson_.size(),
                                                                        "video/mp4")}}}});
    }
    // Puts these listed lessons in place of the 45 counted ones. It has to come before the scene
    // is loaded, so that the app's first listing already has them.
    Control({{"set", {{"media", {{"categories", {{"nxk-videos", {{"items", items}}}}}}}}}});
    // The ids of the lessons whose pictures were requested so far, each once. "/f/lesson-01.png"
    // has 16 characters: skipping the 3 in front and taking 16 - 7 = 9 leaves "lesson-01". The
    // test for more than 7 rules out an empty id and keeps size() - 4 from wrapping.
    auto thumbnailRequests = [&] {
        std::set<std::string> asked;
        for (const auto& r : Morvane::Json::parse(TestSupport::HttpFetch(held->Url("/__log")))) {
            const std::string path = r["path"];
            if (path.size() > 7 && path.rfind(".png") == path.size() - 4) asked.insert(path.substr(3, path.size() - 7));
        }
        return asked;
    };
    // The lessons that have a card at this moment.
    auto cardNames = [] {
        std::set<std::string> names;
        for (auto* card : Engine::SceneObject::FindObjectsOfType<NXKVideoItemView>())
            names.insert(card->sceneObject()->name());
        return names;
    };

    // Each of these marks a finished stage, and 0 means still to come. The branches of the script
    // hang on them, so at most one stage is passed in a frame.
    int openedAt = 0, scrolledAt = 0, releasedAt = 0, checkedAt = 0;
    std::set<std::string> first, second, kept;
    // Copied out during the run, since the cards themselves are gone by the time the checks are
    // made.
    struct Shown {
        std::string card;
        bool hasPicture = false;
        Engine::Color colour;
    };
    std::vector<Shown> shown;
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* script = OpenLessonsThen(openedAt, [&](int frame) {
        auto* panel = Panel();
        if (!openedAt || !panel || !panel->IsOpened() || !panel->list) return;
        auto* list = panel->list.get();
        if (!scrolledAt) {
            const auto names = cardNames();
            const auto asked = thumbnailRequests();
            // Waits until each card on screen has its request at the server; scrolling sooner
            // could remove a card that never asked, and nothing would arrive late. std::includes
            // needs sorted ranges, which sets provide.
            if (names.empty() || !std::includes(asked.begin(), asked.end(), names.begin(), names.end())) return;
            first = names;
            // A position far beyond the six rows of twelve lessons, so that cards from the end
            // take over.
            list->ScrollToPos(1e6f, false, false);
            scrolledAt = frame;
        } else if (!releasedAt && frame >= scrolledAt + 5) {
            // Their own requests may wait behind the held ones in the download queue.
            second = cardNames();
            // Removing the file lets the held answers go, now that the cards that asked first have
            // been scrolled away.
            fs::remove(hold);
            releasedAt = frame;
        } else if (releasedAt && !checkedAt && list->thumbImageMap.size() >= second.size() &&
                   frame >= releasedAt + 20) {
            // Reached when there are as many pictures as cards and at least 20 frames have passed,
            // which gives the late answers time to arrive and be stored wrongly if they were going
            // to be.
            checkedAt = frame;
            for (const auto& [id, texture] : list->thumbImageMap) kept.insert(id);
            for (auto* card : Engine::SceneObject::FindObjectsOfType<NXKVideoItemView>()) {
                auto texture = card->image ? card->image->OptionalTexture() : nullptr;
                Shown s{card->sceneObject()->name(), texture != nullptr, Engine::Color()};
                // One pixel is enough, as each picture is a single colour; the middle stays clear
                // of the edges.
                if (texture) s.colour = texture->GetPixel(texture->width() / 2, texture->height() / 2);
                shown.push_back(s);
            }
        }
    });
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 240, "nxkvideos-late-thumbnails.png")));
    ASSERT_GT(scrolledAt, 0) << "the first cards never asked for their thumbnails";
    ASSERT_GT(releasedAt, 0);
    ASSERT_GT(checkedAt, 0) << "the thumbnails never came after their release";
    std::set<std::string> gone;
    // Lessons that had a card before the scroll and have none after it. Both inputs are sets and
    // so sorted, as set_difference requires.
    std::set_difference(first.begin(), first.end(), second.begin(), second.end(), std::inserter(gone, gone.end()));
    ASSERT_FALSE(gone.empty()) << "scrolling replaced no card";
    for (const auto& id : gone) EXPECT_EQ(kept.count(id), 0u) << id << ": its card went, its answer stays unkept";
    for (const auto& id : second) EXPECT_EQ(kept.count(id), 1u) << id;
    ASSERT_EQ(shown.size(), second.size());
    for (const auto& s : shown) {
        SCOPED_TRACE(s.card);
        ASSERT_TRUE(s.hasPicture);
        // Takes the number after the dash: "lesson-07" gives 7, which leads back to the colour its
        // picture was made with.
        const int lesson = std::stoi(s.card.substr(s.card.find('-') + 1));
        const Engine::Color want = LessonColour(lesson);
        // The tolerance is about 5 steps in 255, while neighbouring lessons are 20 apart in red,
        // so a neighbour's picture cannot pass.
        EXPECT_NEAR(s.colour.r, want.r, 0.02f);
        EXPECT_NEAR(s.colour.g, want.g, 0.02f);
        EXPECT_NEAR(s.colour.b, want.b, 0.02f);
    }

    // Back to the top with the answers held again, then the screen closes before they come.
    std::ofstream(hold) << "held";
    // Starts the request log anew, so that what is found in it below was asked for after the
    // scroll back.
    TestSupport::HttpFetch(held->Url("/__reset"), "", true);
    int rewoundAt = 0, closedAt = 0;
    std::set<std::string> askedAgain;
    // Scrolls to the top, waits for new requests, closes the screen while they are held, and lets
    // the answers go 30 frames later, when there is no card left to take them.
    script->step = [&](int frame) {
        auto* panel = Panel();
        if (!rewoundAt) {
            if (!panel || !panel->list) return;
            panel->list->ScrollToPos(0, false, false);
            rewoundAt = frame;
        } else if (!closedAt && frame >= rewoundAt + 5) {
            askedAgain = thumbnailRequests();
            // Closing before any request is out would leave no late answer to test, so the script
            // tries again in the next frame.
            if (askedAgain.empty()) return;
            panel->Back();
            closedAt = frame;
        } else if (closedAt && frame == closedAt + 30) {
            fs::remove(hold);
        }
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 120, "nxkvideos-closed.png")));
    player.Quit();
    ASSERT_GT(closedAt, 0);
    // Had a late answer been stored in the first part, its lesson would have no need to ask again.
    for (const auto& id : gone) EXPECT_EQ(askedAgain.count(id), 1u) << id << " is asked for again, not taken as kept";
    EXPECT_FALSE(Panel() && Panel()->IsOpened());
    EXPECT_TRUE(cardNames().empty()) << "no card outlives the closed screen";
}

// The server fails from the start, so the screen never gets a listing to fall back on.
TEST_F(NXKVideosRun, AFailedLoadWithNoLessonsSaysSoAndLeavesTheGridEmpty) {
    Control({{"set", {{"status", 500}}}});
    // Starts at -1, so that the 0 expected below can only come from a list that was really read.
    int openedAt = 0, rows = -1;
    std::string shown;
    bool visible = false;
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    // Overwrites the results every frame, so the checks see the state the screen ended in, after
    // the load has failed.
    OpenLessonsThen(openedAt, [&](int) {
        auto* panel = Panel();
        if (!panel || !panel->errorText || !panel->list) return;
        visible = panel->errorText->sceneObject()->activeInHierarchy();
        shown = panel->errorText->Text();
        rows = panel->list->ItemCount(0);
    });
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 50, "nxkvideos-error.png")));
    player.Quit();
    EXPECT_TRUE(visible);
    EXPECT_EQ(shown, "The video lessons could not be loaded. Check the connection and try again.");
    EXPECT_EQ(rows, 0);
}

TEST_F(NXKVideosRun, InAWindowATapStreamsTheLessonInTheDesktopPlayer) {
    NOCTILO_NEEDS_DISPLAY();
    // A fake desktop opener first on PATH writes what it was given.
    const fs::path bin = home_ / "bin", out = home_ / "opened";
    fs::create_directories(bin);
    // Prints the number of arguments and then each argument, all followed by a bar. The text goes
    // to a temporary name and is moved into place, so once the file exists it is complete.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '"
                                    << out.string() << ".tmp' '" << out.string() << "'\n";
    // Without the right to execute, the search along PATH would pass it over.
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // Kept so that it can be put back after the run; an unset PATH counts as empty.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    // The fixture turned recording on, and a recorded movie is not handed to any player.
    Engine::FullScreenMovie::SetRecording(false);
    int openedAt = 0, tappedAt = 0;
    {
        // Lives in a block of its own, so the player is gone before PATH is restored and the
        // results are read.
        Engine::Player player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        OpenLessonsThen(openedAt, [&](int frame) {
            auto* panel = Panel();
            // One tap only, once a first thumbnail shows that the grid is up.
            if (!tappedAt && panel && panel->list && !panel->list->thumbImageMap.empty()) {
                for (auto* card : Engine::SceneObject::FindObjectsOfType<NXKVideoItemView>())
                    if (card->sceneObject()->name() == "lesson-01") {
                        card->Play();
                        tappedAt = frame;
                    }
            }
            // Ends the run as soon as the opener has written its file. The error code keeps a
            // failed look at the disk from throwing inside a frame.
            std::error_code ec;
            if (fs::exists(out, ec)) Engine::Application::Quit();
        });
        Engine::WindowHost::Options o;
        o.width = kWidth;
        o.height = kHeight;
        // Bounds the run if the opener is never started; the checks below then report it.
        o.maxFrames = 900;
        Engine::WindowHost::Run(player, o);
    }
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_GT(tappedAt, 0) << "the grid never showed its thumbnails";
    ASSERT_TRUE(fs::exists(out)) << "the desktop player was not started";
    const std::string given = Read(out);
    // The leading 1 says that the opener got the address as its single argument, not split or
    // joined by others.
    const std::string start = "1|" + files_->Url("/f/lesson.mp4?timestamp=");
    ASSERT_EQ(given.rfind(start, 0), 0u) << given;
    ASSERT_EQ(given.back(), '|');
    // Drops the "1|" in front and the bar at the end: of "1|abc|", six characters long, substr(2,
    // 3) leaves "abc".
    EXPECT_EQ(TestSupport::HttpFetch(given.substr(2, given.size() - 3)), lesson_);
    EXPECT_FALSE(fs::exists(home_ / "cache" / "NXKVideos" / "en_lesson-01")) << "streamed, not downloaded";
}
