/*
 * Checks the block around the graph: its sky button, its now button, its date and time texts and
 * its layout. The fixture builds the controls by hand and replaces the services with lambdas that
 * append to one log, so a test compares both which actions ran and their order. Two separate
 * clocks stand for the card and the sky, which shows when time is carried from one to the other.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphContainer.h"

#include "app/Interface/VuvOvedPanel/Graph/GraphControl.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphProviderAltitude.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/SkyObject.h"
#include "tests/app/Interface/VuvOvedPanel/Graph/GraphFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Morvane::Noctilo::GraphContainer;
using Morvane::Sky::SkyObjectType;

// A Julian date turns over at noon, so a whole number is 12:00 UTC, and adding 0.25 gives 18:00.
constexpr double kJd0 = 2461120.0;

using GraphFixture::Kind;

// Wires up the child controls and services that the container would otherwise lack, then
// initialises it with the card's clock.
struct GraphContainerTest : ::testing::Test {
    GraphContainerTest() {
        auto* node = Engine::SceneObject::Create("GraphBlock");
        container = node->AddComponent<GraphContainer>();
        container->_graphControl =
            Engine::SceneObject::Create("Graph", node)->AddComponent<Morvane::Noctilo::GraphControl>();
        container->_graphProviderAltitude =
            Engine::SceneObject::Create("Provider", node)->AddComponent<Morvane::Noctilo::GraphProviderAltitude>();
        container->_nowButton =
            Engine::SceneObject::Create("Now", node)->AddComponent<Morvane::Interface::ButtonDisabled>();
        // The disabled look the Now button switches to.
        container->_nowButton->disabled = Engine::SceneObject::Create("Disabled", container->_nowButton->sceneObject())
                                              ->AddComponent<Morvane::Interface::Control>();
        container->_nowButton->disabled->SetActive(false);
        container->_dateText =
            Engine::SceneObject::Create("Date", node)->AddComponent<Morvane::Interface::SpriteText>();
        container->_timeText =
            Engine::SceneObject::Create("Time", node)->AddComponent<Morvane::Interface::SpriteText>();
        container->_graph = Engine::SceneObject::Create("Holder", node)->AddComponent<Morvane::Interface::Control>();
        auto& s = container->services;
        s.playClick = [this] { log.push_back("click"); };
        s.skyClock = &sky;
        s.select = [this](std::shared_ptr<Morvane::Sky::SkyObject> o) {
            log.push_back(o ? "select " + std::to_string(o->id()) : "clear");
        };
        // Makes a new object with the same type and id, so what reaches the log is recognised by
        // its id and not by its address.
        s.lookUp = [](const Morvane::Sky::SkyObject& o) { return std::make_shared<Kind>(o.type(), o.id()); };
        s.turnCamera = [this](std::shared_ptr<Morvane::Sky::SkyObject> o) {
            log.push_back("turn " + std::to_string(o ? o->id() : -1));
        };
        s.goBack = [this] { log.push_back("back"); };
        s.minimizeTop = [this] { log.push_back("minimize"); };
        // Id 99 is this fixture's marker for the Milky Way centre.
        s.isMilkyWayCentre = [](const Morvane::Sky::SkyObject& o) { return o.id() == 99; };
        // Comes last, once the controls and services are all assigned.
        container->Init(&card);
    }
    // Quit runs in the destructor's body, before the members are destroyed, so the clocks and the
    // log still exist while it does its work.
    ~GraphContainerTest() override { player.Quit(); }

    // The first member, so the player exists before the constructor's body creates scene objects.
    Engine::HeadlessPlayer player;
    const Morvane::Astronomy::AstronomyTimeZoneInfo& zone = Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
    // Both clocks take the zone in their initialisers, so it has to be declared above them.
    GraphFixture::CardClock card{kJd0 + 0.3, zone};
    GraphFixture::CardClock sky{kJd0, zone};
    GraphContainer* container = nullptr;
    std::vector<std::string> log;
};

TEST_F(GraphContainerTest, TheSkyButtonCarriesTimeAndObjectOver) {
    container->SetState(std::make_shared<Kind>(SkyObjectType::Planet, 5), "graphLine");
    container->SkyButtonClick();
    // The sky started at kJd0 and must now show the card's time, 0.3 days later.
    EXPECT_NEAR(sky.Jd(), kJd0 + 0.3, 1e-9);
    EXPECT_FALSE(sky.Now());
    // The old selection is cleared before the new one is made, and the camera turns only after
    // that.
    EXPECT_EQ(log, (std::vector<std::string>{"clear", "select 5", "turn 5", "click", "minimize"}));
    // A card in now mode leaves the sky in now mode; the Milky Way centre is only looked at.
    log.clear();
    card.Now(true);
    container->SetState(std::make_shared<Kind>(SkyObjectType::DeepSpace, 99), "graphLine");
    container->SkyButtonClick();
    EXPECT_TRUE(sky.Now());
    // The clear is still there but no "select 99" follows it: the camera turns to the centre
    // without selecting it.
    EXPECT_EQ(log, (std::vector<std::string>{"clear", "turn 99", "click", "minimize"}));
    // Without a selection it only goes back.
    log.clear();
    // An empty select service is the case being tested. The sky clock and the camera are then left
    // out, and the button goes back instead of minimising.
    container->services.select = nullptr;
    container->SkyButtonClick();
    EXPECT_EQ(log, (std::vector<std::string>{"click", "back"}));
}

TEST_F(GraphContainerTest, NowReturnsToThePresentAndTheTextsFollowTheClock) {
    container->SetState(std::make_shared<Kind>(SkyObjectType::Planet, 5), "graphLine");
    // The card clock reports the change at once, so the texts and the button are up to date on the
    // next line.
    card.Jd(kJd0 + 0.25); // 18:00 UTC
    EXPECT_TRUE(container->_nowButton->Enabled());
    const std::string time = container->_timeText->Text();
    // Accepts both the 24-hour and the 12-hour form, as the test does not fix which one is used.
    EXPECT_TRUE(time.find("18:00") != std::string::npos || time.find("6:00") != std::string::npos) << time;
    EXPECT_FALSE(container->_dateText->Text().empty());
    container->NowButtonClick();
    EXPECT_TRUE(card.Now());
    EXPECT_FALSE(container->_nowButton->Enabled());
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

TEST_F(GraphContainerTest, TheBlockFollowsTheCardsRatio) {
    container->_separatorHeight = 4;
    container->_graphHeight = {80, 140};
    container->_timeFontSize = {14, 19};
    container->_graph->BorderMin.y = 6;
    container->_graph->BorderMax.y = 2;
    // Half way between 80 and 140 is 110, and the expected sizes grow from it by 8 at a time: 118,
    // 126, 134. Twice the separator height and the two borders together both come to 8. The font's
    // midpoint is 16.5, but a whole 16 is expected.
    container->LayoutControl(300, 0.5f);
    EXPECT_EQ(container->_timeText->BaseCharacterSize(), 16.0f);
    EXPECT_EQ(container->_graphControl->DesignSize.y, 110 + 8.0f);
    EXPECT_EQ(container->_graph->DesignSize.y, 118 + 8.0f);
    EXPECT_EQ(container->DesignSize.y, 126 + 8.0f);
    EXPECT_EQ(container->_timeText->BorderMin.x, (12 + 300) / 2.0f);
    // A ratio of 3 is treated as 1, so the font stops at its upper bound of 19 and does not run
    // past it.
    container->LayoutControl(300, 3);
    EXPECT_EQ(container->_timeText->BaseCharacterSize(), 19.0f) << "the ratio is clamped";
}

} // namespace
