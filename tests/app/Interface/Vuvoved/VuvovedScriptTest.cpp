// The earlier Vuv Oved screen over a tree of the test's making and services
// that record: which body a tap shows and when, the day a date change shows
// and the Moon roll's item, the still-frame material and the layout's places.
#include "app/Interface/Vuvoved/VuvovedScript.h"

#include "tests/common/Interface/InterfaceFixture.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Interface/Vuvoved/InfoPanel.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Lines/MilkyWayObject.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Sprite.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Template.h"
#include "tests/app/Interface/VuvOvedPanel/NowClock.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::Vuvoved::InfoPanel;
using Morvane::Noctilo::Vuvoved::VuvovedScript;

// Julian days begin at noon, so a midnight ends in .5. Adding 2.3 therefore means 07:12 UTC two
// days later.
constexpr double kToday = 2461119.5; // the clock's local day, UTC

// Builds a small tree with one gap on purpose, Mars without a block, and replaces the panel's
// services with ones that write to the log. Tests then drive the panel directly and read back the
// log, the time shown or the controls.
class VuvovedScreen : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Morvane::Noctilo::NoctiloTypes::Register();
        Engine::Screen::SetSize(360, 640);
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Vuvoved", root->sceneObject());
        // The node stays inactive until the tree, the content and the services are all in place.
        // It is activated last, and one frame then runs before a test starts.
        node->SetActive(false);
        auto* contentNode = Engine::SceneObject::Create("Content", node);
        auto* contentControl = contentNode->AddComponent<Control>();
        contentControl->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        for (const char* name : VuvovedScript::planetName) {
            const std::string n = name;
            // The Moon gets a block but no sprite or button, so loops over the sprites do not
            // cover it.
            if (n != "Moon") {
                auto* s = Make<Morvane::Interface::Sprite>(n + "Sprite", contentNode, {40, 40});
                sprites.push_back(s);
                Make<Morvane::Interface::Button>(n, s->sceneObject(), {40, 40});
                // Made after the button, so the button stays the sprite's first child.
                if (n == "Saturn") Make(std::string("rings"), s->sceneObject(), {80, 20});
            }
            // This also keeps Mars out of the blocks map, so the loops that set times or check
            // bounds pass it by.
            if (n == "Mars") continue; // one body without its block
            auto* block = Make<InfoPanel>(n + "Info", contentNode);
            block->planetName = n;
            blocks[n] = block;
        }
        panel = node->AddComponent<VuvovedScript>();
        panel->forcedScale = 1;
        panel->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        panel->content = contentControl;
        auto& s = panel->services;
        s.timeProvider = &clock;
        // Returns a body for whatever tag it is given, so a tap that only clicks cannot be
        // explained by a failed lookup.
        s.findBody = [this](const std::string& tag) {
            auto body = std::make_shared<Morvane::Noctilo::MilkyWayObject>();
            body->name = tag;
            return body;
        };
        s.playClick = [this] { log.push_back("click"); };
        // Name and time are recorded apart: the log gives the order of click and show, and the
        // time is compared on its own as a number.
        s.showInSky = [this](std::shared_ptr<Morvane::Sky::SkyObject> body, double jd) {
            log.push_back("show " + body->name);
            shownAt = jd;
        };
        panel->servicesSet = true;
        node->SetActive(true);
        Frame();
    }
    void TearDown() override {
        // The player goes first, while the templates and resources are still there, and the
        // variable set for this test is removed last.
        player.reset();
        Engine::Template::ClearCache();
        Engine::Resources::Reset();
        unsetenv("NOCTILO_RESOURCES");
    }

    TestSupport::NowClock clock;
    VuvovedScript* panel = nullptr;
    std::vector<Morvane::Interface::Sprite*> sprites;
    std::map<std::string, InfoPanel*> blocks;
    double shownAt = 0;
};

// Every block gets the same rise and set, so the time shown tells which of the two was picked.
// Both lie within the chosen day, which runs from 2 to 3 days after the clock's day.
TEST_F(VuvovedScreen, ATapShowsItsBodyAtItsTimeOfTheChosenDay) {
    for (auto& [name, block] : blocks) {
        block->RiseTime = kToday + 2.3;
        block->SetTime = kToday + 2.8;
    }
    panel->OnDateChanged(kToday + 2.4);
    EXPECT_DOUBLE_EQ(panel->Jd(), kToday + 2) << "the start of the chosen local day";
    struct Case {
        const char* tapped;
        std::vector<std::string> log;
        double at;
    };
    // Venus and the Sun have equal times in their blocks, yet Venus must give 2.3 and the Sun 2.8.
    // An expected time of 0 means that nothing was shown.
    const Case cases[] = {
        {"Venus", {"click", "show Venus"}, kToday + 2.3}, // another day: the rise
        {"Sun", {"click", "show Sun"}, kToday + 2.8},     // the Sun: its set
        {"Moon", {"click", "show Moon"}, kToday + 2.3},   // the Moon's block, no Sun rule
        {"Mars", {"click"}, 0},                           // no block: only the click
        {"Pluto", {"click"}, 0},                          // not one of the six
    };
    for (const Case& c : cases) {
        log.clear();
        // Cleared for each case, or a tap that shows nothing would still hold the time of the case
        // before.
        shownAt = 0;
        panel->OnPlanetClick(c.tapped);
        EXPECT_EQ(log, c.log) << c.tapped;
        EXPECT_DOUBLE_EQ(shownAt, c.at) << c.tapped;
    }
    // The sprite's own button reports its name.
    log.clear();
    // Raises the event on the button itself, the first child of the first sprite, so the panel's
    // own wiring is tested and not just the handler called above.
    sprites[0]
        ->sceneObject()
        ->transform()
        ->GetChild(0)
        ->sceneObject()
        ->GetComponent<Morvane::Interface::Button>()
        ->OnButtonClick.Raise(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "show Venus"}));
}

// The item is the nearest whole number of days, not the day the time falls in: 2.6 gives 3, though
// that moment still belongs to day 2. The negative cases tell rounding from other ways: cutting
// off the fraction would turn -0.6 into 0, and rounding down would turn -0.4 into -1.
TEST_F(VuvovedScreen, TheMoonRollGoesToTheRoundedDayFromToday) {
    struct Case {
        double jd;
        int item;
    };
    for (const Case& c : {Case{kToday + 0.2, 0}, Case{kToday + 2.4, 2}, Case{kToday + 2.6, 3}, Case{kToday - 0.4, 0},
                          Case{kToday - 0.6, -1}})
        EXPECT_EQ(panel->MoonRollIndex(c.jd), c.item) << c.jd - kToday;
}

TEST_F(VuvovedScreen, TheBodiesShareACopyOfTheStillFrameMaterial) {
    panel->WillOpen();
    auto material = panel->MovieMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_NE(material, Engine::Resources::Load<Engine::Material>(VuvovedScript::kMovieMaterial))
        << "a copy, so the packaged one keeps its texture";
    // Compares pointers: each sprite must hold the very same material, not an equal one of its
    // own.
    for (auto* s : sprites) EXPECT_EQ(s->material, material) << s->sceneObject()->name();
    // The build's still: five squares side by side, clamped at its edges.
    auto still = material->mainTexture();
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->width(), 5 * still->height());
    EXPECT_EQ(still->wrapMode(), Engine::TextureWrapMode::Clamp);
    // Opened again: the same material.
    panel->WillOpen();
    EXPECT_EQ(panel->MovieMaterial(), material);
}

// The content is anchored to both sides of a 360 by 640 screen, so the limits here must match the
// size given in SetUp.
TEST_F(VuvovedScreen, TheLayoutPlacesEveryBlockInsideTheContent) {
    Frame();
    const float w = 360, h = 640;
    for (auto& [name, block] : blocks) {
        EXPECT_GE(block->BorderMin.x, 0) << name;
        EXPECT_GE(block->BorderMin.y, 0) << name;
        // Places are rounded to whole pixels, so the far edges get half a point of slack while the
        // near edges get none.
        EXPECT_LE(block->BorderMin.x + block->DesignSize.x, w + 0.5f) << name;
        EXPECT_LE(block->BorderMin.y + block->DesignSize.y, h + 0.5f) << name;
        // An empty block would pass the bounds above, so its width is checked too.
        EXPECT_GT(block->DesignSize.x, 0) << name;
    }
    EXPECT_GT(panel->Sprite("Sun")->DesignSize.x, panel->Sprite("Venus")->DesignSize.x);
}

} // namespace
