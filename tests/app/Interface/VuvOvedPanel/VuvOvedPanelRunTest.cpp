// The shipped app off screen with the Vuv Oved panel opened as the home-screen
// shortcut opens it, then by the main screen's command: its own clock against the
// sky's, the date picker's paging, back with a card shown, animating and gone,
// and the reused panel opened again for the last frame's picture.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"
#include "tests/platform/EngineTestUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/TimeMachine/DatePicker.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphContainer.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphControl.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphObjectBase.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphProviderAltitude.h"
#include "app/Interface/VuvOvedPanel/IVuvOvedProvider.h"
#include "app/Interface/VuvOvedPanel/VuvOvedControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedList.h"
#include "app/Interface/VuvOvedPanel/VuvOvedListItem.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/SkyObject.h"

namespace {

using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Navigation::AnimationType;
using Morvane::Noctilo::Navigation::NavigationManager;
using Morvane::Noctilo::VuvOved::IVuvOvedCard;
using Morvane::Noctilo::VuvOved::VuvOvedPanel;

// A card that is shown or animating as the test says and counts its closes and unloads.
class FakeCard : public IVuvOvedCard {
public:
    // The panel's clock is kept as a bare pointer, which the test later compares with null to see
    // that the card was given one.
    void Init(Morvane::Sky::ITimeProvider* clock) override { this->clock = clock; }
    bool IsAnimating() const override { return animating; }
    bool IsShown() const override { return shown; }
    // The call is counted and nothing more: shown and animating stay as they were, so the test
    // sets them itself to play a card that is opening.
    void Expand(int, const std::shared_ptr<Morvane::Sky::SkyObject>&, Morvane::Interface::Control*,
                Morvane::Noctilo::VuvOved::VuvOvedListItem*) override {
        ++expands;
    }
    // The collapse takes no time here. With shown false at once, the next back finds no card in
    // its way and can leave the panel.
    void Close() override {
        ++closes;
        shown = false;
    }
    void UnloadResources() override { ++unloads; }

    Morvane::Sky::ITimeProvider* clock = nullptr;
    bool animating = false, shown = false;
    int closes = 0, unloads = 0, expands = 0;
};

// Drives the app from a step function called with the frame number. Nothing waits inside a step,
// so the tests note the frame at which something happened and act a few frames later.
class VuvOvedPanelRun : public AppTestSupport::InProcessAppTest {
protected:
    explicit VuvOvedPanelRun(const std::string& home = "noctilo-vuvoved-panel") : InProcessAppTest(home) {}

    // The ASSERTs in here end this helper, not the test that called it. The tests therefore assert
    // afterwards that their own marks were reached before they judge anything else.
    void Run(int frames, const std::function<void(int)>& step) {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("PanelScript");
        // The script's node has to outlive scene changes, or the steps would stop with the first
        // load.
        Engine::Object::DontDestroyOnLoad(node);
        node->AddComponent<AppTestSupport::FrameScript>()->step = step;
        // Frames is an upper limit, as a step may quit earlier. The card test reads the named
        // picture back from the home directory.
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(360, 640, frames, "vuvoved-panel.png")));
        player.Quit();
    }
    static VuvOvedPanel* Panel() { return Engine::SceneObject::FindObjectOfType<VuvOvedPanel>(); }
    // May be null in the first frames, so the steps check it before use.
    static NavigationManager* Stack() { return Morvane::ServiceInitializer::Instance<NavigationManager>(); }
    static Morvane::Sky::ITimeProvider* Sky() {
        return Morvane::ServiceInitializer::Instance<Morvane::Sky::ITimeProvider>();
    }
};

// A chain of phases, each held back by a frame mark that is zero until it is reached: shortcut
// opening, main screen's command, scripted steps counted from readyAt, leaving, opening again.
// Readings go into locals and are judged after the run.
TEST_F(VuvOvedPanelRun, RunsOnItsOwnClockAndBackClosesTheCardBeforeLeaving) {
    // Declared outside Run so that it outlives the player, since the panel is handed its bare
    // address.
    FakeCard card;
    bool fromShortcut = false, opened = false, skyLive = false, panelLive = false, fixedAfterNext = false;
    bool liveAfterPrev = false, skyLiveAfterPaging = false, stayedWhileAnimating = false, stayedForCard = false;
    bool left = false, skyLiveAfterClosing = false;
    double pickerDay = 0, panelDay = 0, nowJd = 0;
    int closes = 0, unloadsAfterLeaving = 0, entries = 0, tapExpands = 0, animatingExpands = 0;
    int readyAfterLeaving = 0;
    std::string stillReady;
    // Tells a true count of zero ready pictures from a count that was never made because a service
    // was missing.
    bool photoFound = false;
    std::string dateText;
    // Both start at the value the test does not expect, so a reading that was never taken fails
    // its check.
    AnimationType shortcutAnimation = AnimationType::Bottom, animation = AnimationType::Alpha;
    bool shortcutAsked = false;
    int shortcutShownAt = 0, openedAt = 0, readyAt = 0, leftAt = 0;
    auto settled = [] { return Stack() && !Stack()->IsTransitInProgress(); };
    // Has to exist before Run, so that style errors logged while the app loads are caught as well.
    LogCapture log;
    Run(260, [&](int frame) {
        auto* stack = Stack();
        auto* panel = Panel();
        if (!stack) return;
        if (!shortcutShownAt) {
            // The shortcut's opening, once the main screen is up.
            if (!shortcutAsked && frame > 30 && settled() && stack->IsMainScreenOpened() &&
                InterfaceScript::Panels().OpenVuvOved) {
                // Opening takes several frames. Without the flag the following line sets, the
                // command would be given again in the frames before the panel is up.
                InterfaceScript::Panels().OpenVuvOved(true);
                shortcutAsked = true;
            }
            // The readings come before the back press, because the panel object is reused and
            // opened again in another way.
            if (panel && panel->IsOpened() && settled()) {
                shortcutShownAt = frame;
                fromShortcut = panel->IsShortcut();
                shortcutAnimation = panel->AnimationType();
                panel->OnBackButtonPressed();
            }
            return;
        }
        // The main screen's command, once the shortcut's panel has gone.
        if (!openedAt) {
            // The main screen being open and settled is the sign that the shortcut's panel has
            // gone. Asking sooner would run into its closing transition.
            if (settled() && stack->IsMainScreenOpened() && InterfaceScript::Panels().OpenVuvOved) {
                InterfaceScript::Panels().OpenVuvOved(false);
                openedAt = frame;
            }
            return;
        }
        // Stands ahead of the return for a missing panel, because it concerns the time after
        // leaving. With leftAt at 100 the first look is at frame 103, which gives the back press
        // time to start its transition.
        if (leftAt && !left && frame > leftAt + 2 && stack->IsMainScreenOpened() && settled()) {
            left = true;
            unloadsAfterLeaving = card.unloads;
            // The listed objects' pictures went with the finished back.
            auto* photo = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::VuvOved::VuvOvedObjectPhoto>();
            auto* provider = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::VuvOved::IVuvOvedProvider>();
            if (photo && provider) {
                photoFound = true;
                for (int i = 0; i < provider->ItemCount(); ++i)
                    // The Milky Way centre's star mesh is built in: it has nothing to let go of.
                    if (auto o = provider->GetSkyObject(i); o && o->type() != Morvane::Sky::SkyObjectType::DeepSpace &&
                                                            photo->IsReady({o->type(), o->id()})) {
                        // The names are gathered beside the count so that a failure says which
                        // objects kept their pictures.
                        ++readyAfterLeaving;
                        stillReady += provider->GetName(o) + " ";
                    }
            }
            skyLiveAfterClosing = Sky() && Sky()->Now();
            // Open for the picture of the last frame.
            InterfaceScript::Panels().OpenVuvOved(false);
        }
        // Overwritten every frame while the reopened panel is up, so the last frame's count is the
        // one judged.
        if (left && panel && panel->IsOpened())
            if (auto* list = panel->_vuvOvedList.get()) entries = int(list->Entries().size());
        if (!panel || !panel->Clock() || !panel->Picker()) return;
        auto* clock = panel->Clock();
        // Set once and then used in the same frame by the block below. The reopened panel does not
        // repeat the steps, as the frame number is past all of them by then.
        if (!readyAt) {
            if (!panel->IsOpened() || !settled()) return;
            readyAt = frame;
            opened = true;
        }
        if (frame == readyAt) {
            animation = panel->AnimationType();
            // Both clocks are read before the picker is paged, since OnNext takes the panel off
            // the live time.
            skyLive = Sky() && Sky()->Now();
            panelLive = clock->Now();
            nowJd = clock->NowJd();
            pickerDay = panel->Picker()->Jd();
            panel->SetCard(&card);
            panel->Picker()->OnNext();
        }
        // Two frames after OnNext the panel should stand a day ahead and no longer be live. OnPrev
        // then pages back onto today, which is judged at readyAt + 4.
        if (frame == readyAt + 2) {
            fixedAfterNext = !clock->Now();
            panelDay = clock->Jd();
            if (panel->Picker()->_dateText) dateText = panel->Picker()->_dateText->Text();
            panel->Picker()->OnPrev();
            // A tap on an entry goes to the card.
            if (auto* list = panel->_vuvOvedList.get(); list && !list->Entries().empty())
                list->Entries().front()->ExpandButtonClick();
        }
        if (frame == readyAt + 4) {
            liveAfterPrev = clock->Now();
            skyLiveAfterPaging = Sky() && Sky()->Now();
            card.animating = true;
            card.shown = true;
            // Read before the second tap, so that tapExpands holds the first tap's result and
            // animatingExpands, read two frames later, shows whether the second got through.
            tapExpands = card.expands;
            // No second expansion while the card animates.
            if (auto* list = panel->_vuvOvedList.get(); list && !list->Entries().empty())
                list->Entries().front()->ExpandButtonClick();
            panel->OnBackButtonPressed();
        }
        if (frame == readyAt + 6) {
            stayedWhileAnimating = !stack->IsMainScreenOpened() && card.closes == 0;
            animatingExpands = card.expands;
            // Shown is still true, so this back meets an open card at rest and should close it
            // instead of leaving.
            card.animating = false;
            panel->OnBackButtonPressed();
        }
        if (frame == readyAt + 8) {
            stayedForCard = !stack->IsMainScreenOpened() && settled();
            closes = card.closes;
            // FakeCard cleared shown in Close, so nothing is left to collapse and this back should
            // leave the panel.
            panel->OnBackButtonPressed();
            leftAt = frame;
        }
    });
    ASSERT_GT(shortcutShownAt, 0) << "the shortcut never opened the panel";
    EXPECT_TRUE(fromShortcut);
    EXPECT_EQ(shortcutAnimation, AnimationType::Alpha) << "opened from the shortcut, it fades in";
    ASSERT_TRUE(opened) << "the main screen's command never opened the panel";
    EXPECT_EQ(animation, AnimationType::Bottom);
    EXPECT_TRUE(skyLive);
    EXPECT_TRUE(panelLive) << "a live sky opens a live panel";
    // Julian days count in days, so 1/1440 is one minute.
    EXPECT_NEAR(pickerDay, nowJd, 1.0 / 1440);
    EXPECT_TRUE(card.clock != nullptr) << "the card is handed the panel's clock";
    EXPECT_TRUE(fixedAfterNext);
    // panelDay was read two frames after nowJd. The minute of tolerance takes up the time that
    // passed between them.
    EXPECT_NEAR(panelDay, nowJd + 1, 1.0 / 1440);
    EXPECT_FALSE(dateText.empty());
    EXPECT_TRUE(liveAfterPrev) << "paging onto today goes back to the live clock";
    EXPECT_TRUE(skyLiveAfterPaging) << "the sky clock is not the panel's";
    EXPECT_EQ(tapExpands, 1) << "a tapped entry expands the card";
    // Two taps were made, and both this count and the next must be 1: the second tap fell while
    // the card was animating.
    EXPECT_EQ(animatingExpands, 1) << "no tap while the card animates";
    EXPECT_TRUE(stayedWhileAnimating) << "back during the card's animation is dropped";
    EXPECT_TRUE(stayedForCard);
    EXPECT_EQ(closes, 1) << "the first back collapses the card";
    EXPECT_TRUE(left) << "the second back leaves";
    EXPECT_GE(unloadsAfterLeaving, 1) << "the card's pictures go after a finished back";
    EXPECT_TRUE(photoFound);
    EXPECT_EQ(readyAfterLeaving, 0) << "the list's pictures go after a finished back: " << stillReady;
    EXPECT_TRUE(skyLiveAfterClosing);
    EXPECT_GT(entries, 0) << "the list shows entries";
    // Every object's colour key is the prefixed name the style table has.
    for (const auto& line : log.errors) EXPECT_EQ(line.find("Styles Error"), std::string::npos) << line;
}

} // namespace

// A home of its own, so it runs beside the panel's run.
class VuvOvedCardRun : public VuvOvedPanelRun {
protected:
    // The process id keeps concurrent runs apart. A picture left in a shared outbox would be taken
    // for this run's card.
    VuvOvedCardRun() : VuvOvedPanelRun("noctilo-vuvoved-card-" + std::to_string(getpid())) {}
    ~VuvOvedCardRun() override {
        std::error_code ec;
        // The error code form does not throw on a failed removal, which matters inside a
        // destructor.
        std::filesystem::remove_all(home_, ec);
    }
    // The share card's picture the sharing stand-in received; empty while there is none.
    std::filesystem::path SharedPicture() const {
        std::error_code ec;
        const auto outbox = home_ / "data" / "outbox";
        // The outbox may not exist before something is shared, and an empty path then tells the
        // step to go on waiting.
        if (!std::filesystem::is_directory(outbox, ec)) return {};
        for (const auto& e : std::filesystem::directory_iterator(outbox, ec))
            if (e.path().extension() == ".png") return e.path();
        return {};
    }
};

// Uses the panel's own card in place of FakeCard. It taps the first entry, shares the card when it
// comes to rest, then checks the graph's state, the pixels of the last frame and the shared
// picture.
TEST_F(VuvOvedCardRun, ACardShowsTheAltitudeGraphOfItsObject) {
    using Morvane::Noctilo::VuvOved::VuvOvedControl;
    bool tapped = false;
    int restedAt = 0, creations = 0;
    float alpha = 0;
    std::string date, time, objectName;
    bool sameObject = false;
    Engine::Vector2 graphPos, graphSize;
    Run(150, [&](int frame) {
        auto* stack = Stack();
        auto* panel = Panel();
        if (!stack || stack->IsTransitInProgress()) return;
        // The return for a transition in progress, just above, keeps the command from being
        // repeated while the panel is moving in.
        if (!panel || !panel->IsOpened()) {
            if (stack->IsMainScreenOpened() && InterfaceScript::Panels().OpenVuvOved)
                InterfaceScript::Panels().OpenVuvOved(false);
            return;
        }
        auto* card = dynamic_cast<VuvOvedControl*>(panel->Card());
        auto* list = panel->_vuvOvedList.get();
        if (!card || !list || list->Entries().empty()) return;
        if (!tapped) {
            list->Entries().front()->ExpandButtonClick();
            tapped = true;
            return;
        }
        // At rest the card is shared; once its picture is in the outbox (or after 40 frames) the run ends.
        if (restedAt && frame >= restedAt + 3 && (!SharedPicture().empty() || frame >= restedAt + 40))
            Engine::Application::Quit();
        // The measurements below are taken once, in the first frame in which the card is shown and
        // still.
        if (restedAt || !card->IsShown() || card->IsAnimating()) return;
        // With restedAt at 60 the run can end from frame 63 if the picture has arrived, and ends
        // at 100 if it has not.
        restedAt = frame;
        card->ShareClick();
        auto* graph = card->_graphContainer.get();
        // Leaving here keeps creations at 0, so a missing graph shows up as a failed expectation
        // after the run.
        if (!graph || !graph->_graphControl) return;
        auto* control = graph->_graphControl.get();
        creations = control->LineCreations();
        alpha = graph->FinalAlpha();
        date = graph->_dateText ? graph->_dateText->Text() : "";
        time = graph->_timeText ? graph->_timeText->Text() : "";
        auto* provider = control->GraphProvider();
        auto main = std::dynamic_pointer_cast<Morvane::Noctilo::GraphObjectBase>(
            provider ? provider->MainTrajectoryObject() : nullptr);
        sameObject = main && card->ShownObject() && main->SkyObject == card->ShownObject();
        // Position and size are copied out because the control is gone once the player has quit,
        // while the pixels are examined later.
        graphPos = control->get_position();
        graphSize = control->get_size(false);
    });
    ASSERT_GT(restedAt, 0) << "the card never came to rest";
    EXPECT_GE(creations, 1) << "the graph made no curves";
    EXPECT_NEAR(alpha, 1.0f, 1e-3) << "the graph faded in with the card";
    EXPECT_TRUE(sameObject) << "the graph follows the card's object";
    EXPECT_FALSE(date.empty());
    EXPECT_FALSE(time.empty());
    EXPECT_GT(graphSize.x, 200);
    EXPECT_GT(graphSize.y, 60);

    // The picture: the Sun's gold curve inside the graph, the day band's blue
    // there too, and no band spilling past the graph's left edge.
    const auto picture = AppTestSupport::ReadPicture(home_ / "vuvoved-panel.png");
    ASSERT_EQ(picture.width, 360);
    auto rgb = [&](int x, int y) {
        // Four bytes a pixel with alpha first, hence the colours at 1 to 3. There is no bounds
        // check, so callers must stay inside the picture.
        const uint8_t* p = picture.argb.data() + (static_cast<size_t>(y) * picture.width + x) * 4;
        return std::array<int, 3>{p[1], p[2], p[3]};
    };
    // Interface positions count from the screen's centre with y upwards, pixels from the top left
    // with y downwards. A 300 by 120 graph at (0, -100) gives left 180 - 150 = 30 and top 320 +
    // 100 - 60 = 360.
    const int left = int(std::lround(180 + graphPos.x - graphSize.x / 2));
    const int top = int(std::lround(320 - graphPos.y - graphSize.y / 2));
    const int right = left + int(graphSize.x), bottom = top + int(graphSize.y);
    // The spill check reads from left - 10, so a smaller margin would take it off the picture's
    // edge.
    ASSERT_GT(left, 12);
    ASSERT_TRUE(top > 0 && bottom < picture.height);
    // Gold needs blue under 130 and the day band blue over 135, so no pixel counts as both. (230,
    // 180, 60) is gold, (70, 120, 180) is day, and white is neither.
    auto isGold = [](std::array<int, 3> c) { return c[0] > 200 && c[1] > 140 && c[2] < 130; };
    auto isDay = [](std::array<int, 3> c) { return c[2] > 135 && c[1] > 85 && c[0] < 110; };
    int gold = 0, day = 0, spilled = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            gold += isGold(rgb(x, y));
            day += isDay(rgb(x, y));
        }
        // Covers eight columns, left - 10 to left - 3. The two next to the edge are left out, so
        // that rounding or a blended border is not taken for a spill.
        for (int x = left - 10; x < left - 2; ++x) spilled += isDay(rgb(x, y));
    }
    EXPECT_GT(gold, 80) << "no curve in the graph";
    EXPECT_GT(day, 500) << "no day band in the graph";
    EXPECT_EQ(spilled, 0) << "a band is drawn past the graph's edge";

    // The shared card: the Sun's day on the card's frame, its picture to the right of the events.
    const auto shared = SharedPicture();
    std::string sheet;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(home_ / "data" / "outbox", ec))
        if (e.path().extension() == ".json") {
            std::ifstream in(e.path());
            sheet += std::string(std::istreambuf_iterator<char>(in), {});
        }
    // Matches the file's exact spacing and the English text, so a change of either the writer's
    // format or the language fails here.
    EXPECT_NE(sheet.find("\"subject\": \"The sky today\""), std::string::npos) << sheet;
    EXPECT_EQ(sheet.find("SHARING_VUVOVED"), std::string::npos) << "an untranslated share text: " << sheet;
    // Must stop the test, since the lines below open this path.
    ASSERT_FALSE(shared.empty()) << "the share card never reached the outbox: " << sheet;
    // With the variable set, the picture is copied to that path before its size and pixels are
    // judged, so it can be looked at even when those checks fail. The home itself is deleted with
    // the fixture.
    if (const char* keep = std::getenv("NOCTILO_KEEP_SHARE_PNG"))
        std::filesystem::copy_file(shared, keep, std::filesystem::copy_options::overwrite_existing);
    const auto card = AppTestSupport::ReadPicture(shared);
    ASSERT_EQ(card.width, 1080);
    ASSERT_EQ(card.height, 1350);
    const auto at = [&](int x, int y) {
        const uint8_t* p = card.argb.data() + (static_cast<size_t>(y) * card.width + x) * 4;
        return std::array<int, 3>{p[1], p[2], p[3]};
    };
    // A corner pixel stands for the background, so the ink counts do not depend on a fixed colour.
    const auto background = at(20, 20);
    const auto differs = [&](std::array<int, 3> c) {
        // The three channel differences are summed. Against (10, 20, 40), a grey of 200 differs by
        // 190 + 180 + 160 = 530 and counts, while (40, 50, 80) differs by 100 and does not.
        return std::abs(c[0] - background[0]) + std::abs(c[1] - background[1]) + std::abs(c[2] - background[2]) > 150;
    };
    int titleInk = 0, leftInk = 0, sunRight = 0;
    for (int y = 80; y < 160; ++y)
        for (int x = 80; x < 700; ++x) titleInk += differs(at(x, y));
    for (int y = 400; y < 1270; ++y) {
        for (int x = 80; x < 540; ++x) leftInk += differs(at(x, y));
        // Red and green together must pass 440, so 230 + 215 counts and 230 + 210 does not. Blue
        // is ignored, which lets both yellow and white parts count.
        for (int x = 560; x < 1000; ++x) sunRight += at(x, y)[0] + at(x, y)[1] > 440;
    }
    EXPECT_GT(titleInk, 300) << "no title";
    EXPECT_GT(leftInk, 1000) << "no event lines";
    // The area searched is 440 by 870, or 382800 pixels, so the bright part must fill about 8 % of
    // it. Stray text could hardly reach that.
    EXPECT_GT(sunRight, 30000) << "no Sun in the right half";
}
