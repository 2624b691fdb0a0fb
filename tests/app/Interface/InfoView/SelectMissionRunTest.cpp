// The main screen asked for a mission by id, as the search and links do: the
// body carrying it is selected, its card opens on the Missions section once
// the close view arrives, and the mission itself ends up selected. The sky
// clock, turning at two days a second when asked, holds still under the card
// and turns on at that speed once back closes the card.
#include "app/Interface/InfoView/InfoView.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Objects/MissionsProvider.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Sky/DezOdir.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/SkyObject.h"
#include "sky/TimeProvider.h"
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

namespace {

using Morvane::ServiceInitializer;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Sky::SkyObjectType;

class SelectMissionRun : public AppTestSupport::InProcessAppTest {
protected:
    SelectMissionRun() : InProcessAppTest("noctilo-select-mission") {}
};

// Everything here happens inside a script stepped once a frame: it asks for the mission, waits for
// the card, goes back and reads the clock. What it sees is stored in locals, and the checks wait
// until the run is over. The stages are ordered by flags, asked, then doneAt, then backAsked, so a
// later stage can't start on a frame where an earlier one hasn't finished.
TEST_F(SelectMissionRun, AMissionIdSelectsItsBodyAndOpensTheMissionsSectionOnIt) {
    std::string mission;
    bool unknownRefused = false, asked = false;
    int selectedType = -1, selectedId = -1, askedAt = 0;
    std::string section, lastSelectedTag;
    bool missionSelected = false;
    int doneAt = 0;
    // The starting values are ones the final checks reject: 1 under the card where 0 is expected,
    // and true for nowAfter where false is expected. A stage that never ran therefore fails its
    // check. The -1 in speedAfter also marks it as not read yet.
    double speedBefore = 0, speedUnderCard = 1, speedAfter = -1;
    bool backAsked = false, nowAfter = true;
    int backAt = 0, backs = 0;

    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("SelectMissionScript");
    // Keeps the node through scene loads, so the step goes on running if the scene changes.
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<AppTestSupport::FrameScript>();
    script->step = [&](int frame) {
        auto* screen = InterfaceScript::Instance();
        auto* selection = ServiceInitializer::Instance<Morvane::Noctilo::ISelection>();
        // Tried again each frame until SelectMission accepts: the early returns below leave asked
        // false, so a catalogue or clock that isn't ready only costs a frame.
        if (!asked && frame > 3 && screen && selection) {
            auto* missions = Morvane::Noctilo::MissionsProvider::Registered();
            const auto tags = missions ? missions->MissionsTag(SkyObjectType::Planet, 5) : std::vector<std::string>{};
            if (tags.empty()) return;
            mission = tags.front();
            auto* clock = screen->sky ? screen->sky->TimeProvider() : nullptr;
            if (!clock) return;
            clock->Now(false);
            screen->JDspeed(2);
            speedBefore = screen->JDspeed();
            unknownRefused = !screen->SelectMission("999999", "Search", nullptr);
            asked = screen->SelectMission(mission, "Search", [&backs] { ++backs; });
            askedAt = frame;
            // Read on the same frame as the request. Later the selection moves on to the mission,
            // and the planet could no longer be seen here.
            if (auto object = selection->SelectedObject()) {
                selectedType = static_cast<int>(object->type());
                selectedId = object->id();
            }
        }
        auto* nav = ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
        // The cast gives null while another kind of panel is on top, so the block below runs only
        // with the card there.
        auto* card = nav ? dynamic_cast<Morvane::Noctilo::InfoView::InfoView*>(nav->TopPanel()) : nullptr;
        if (card && asked) {
            section = card->selectedItem;
            if (auto object = selection ? selection->SelectedObject() : nullptr)
                missionSelected = object->type() == SkyObjectType::Mission && std::to_string(object->id()) == mission;
            // Taken once, on the first frame the mission is seen selected. Zero can stand for "not
            // yet" because the request itself waits for frame 4 or later.
            if (missionSelected && !doneAt) {
                doneAt = frame;
                speedUnderCard = screen->JDspeed();
            }
            // Back is held until the opening transition ends. If it is refused, backAsked stays
            // false and the next frame tries again.
            if (doneAt && !backAsked && !nav->IsTransitInProgress()) {
                backAsked = nav->HardwareBack();
                backAt = frame;
            }
        }
        // With back at frame 60 the first possible reading is at frame 63, and only once the main
        // screen is open and no transition is running.
        if (backAsked && frame > backAt + 2 && speedAfter < 0 && nav && nav->IsMainScreenOpened() &&
            !nav->IsTransitInProgress()) {
            speedAfter = screen->JDspeed();
            nowAfter = screen->sky->TimeProvider()->Now();
        }
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(160, 90, 180, "select-mission.png")));
    ASSERT_TRUE(asked) << "no mission of Jupiter's in the catalogue";
    EXPECT_TRUE(unknownRefused) << "an id no body carries does nothing";
    EXPECT_EQ(selectedType, static_cast<int>(SkyObjectType::Planet));
    EXPECT_EQ(selectedId, 5) << "Jupiter is selected at once";
    EXPECT_EQ(section, "MenuMissions");
    EXPECT_TRUE(missionSelected) << "mission " << mission << ", asked at frame " << askedAt << ", picked at " << doneAt;
    EXPECT_NEAR(speedBefore, 2, 1e-9);
    EXPECT_EQ(speedUnderCard, 0) << "the clock holds still under the card";
    ASSERT_TRUE(backAsked);
    EXPECT_NEAR(speedAfter, 2, 1e-9) << "back on the sky it turns on as before (back at frame " << backAt << ")";
    EXPECT_FALSE(nowAfter);
    EXPECT_EQ(backs, 1) << "leaving the card runs the caller's way back once";
}

} // namespace
