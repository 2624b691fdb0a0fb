// The shipped app off screen with the place list opened through the main screen's
// hook: the list drawn over the whole window against a committed picture, and a
// city found by typing part of its name moving the sky and the clock's zone.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Interface/FirstLaunch.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Location/LocationList.h"
#include "app/Interface/Location/LocationListPanel.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/States.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "common/Utils/Singleton.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Storage/KeyValueStore.h"
#include "platform/Time/Clock.h"
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/PlanetNavigator.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Menu::LocationListPanel;

constexpr int kWidth = 480, kHeight = 640;

using AppTestSupport::FrameScript;

// The player has already quit when Run returns, so the per-frame callbacks copy what they see into
// locals and the checks read only those.
class LocationListRun : public AppTestSupport::InProcessAppTest {
protected:
    // The running test's name goes into the name given to the base, so the tests of this fixture
    // do not share one.
    LocationListRun()
        : InProcessAppTest("noctilo-location-list-" +
                           std::string(testing::UnitTest::GetInstance()->current_test_info()->name())) {}

    // Runs the app for `frames`, calling `step` each frame; the last frame goes to `picture`.
    void Run(int frames, const std::string& picture, const std::function<void(int)>& step) {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("ListScript");
        // The node that carries the callback has to outlive a change of scene, or the steps would
        // stop partway through the run.
        Engine::Object::DontDestroyOnLoad(node);
        node->AddComponent<FrameScript>()->step = step;
        // A fatal assertion in here leaves only Run, not the test that called it, which is why
        // each test first asserts that the list opened.
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, frames, picture)));
        player.Quit();
    }
    static LocationListPanel* Panel() { return Engine::SceneObject::FindObjectOfType<LocationListPanel>(); }
    // Opens the list once the main screen is up (its menu hook is installed then); the frame it
    // opened on, or 0.
    static int OpenWhenReady(int frame, int& openedAt) {
        // openedAt is also the guard: it stays 0 until the hook has been called, so the list is
        // opened once and later frames just get the stored number back.
        if (!openedAt && frame > 30 && InterfaceScript::Panels().OpenMenu &&
            InterfaceScript::Panels().OpenLocationList) {
            InterfaceScript::Panels().OpenLocationList();
            openedAt = frame;
        }
        return openedAt;
    }
    static bool Shown() {
        // The panel may be missing, closed or still without its list. The null test has to come
        // first, and callers may use Panel()->List() in the same frame once this holds.
        auto* panel = Panel();
        return panel && panel->IsOpened() && panel->List();
    }
};

} // namespace

TEST_F(LocationListRun, TheMainScreensHookOpensTheWholeListOfPlacesOverTheSky) {
    int rows = 0, cities = 0;
    std::string firstTitle, thirdTitle;
    int openedAt = 0, shownAt = 0;
    Run(240, "location-list.png", [&](int frame) {
        if (!OpenWhenReady(frame, openedAt)) return;
        if (!shownAt && Shown()) shownAt = frame;
        // Read near the end of the 240 frames, when the list has had time to lay out its rows. The
        // shownAt test matters because Panel() is null if the list never appeared.
        if (frame == 230 && shownAt) {
            auto* list = Panel()->List();
            rows = list->ItemCount(0);
            cities = list->ShownCities();
            if (auto* row = dynamic_cast<Morvane::Interface::ListItem*>(list->GetItem(0, 0))) firstTitle = row->Title();
            // Rows 0 and 1 are the fixed ones, so row 2 is the first city.
            if (auto* row = dynamic_cast<Morvane::Interface::ListItem*>(list->GetItem(0, 2))) thirdTitle = row->Title();
        }
    });
    ASSERT_GT(shownAt, 0) << "the list never opened";
    EXPECT_GT(cities, 1000) << "the cities of the shipped database";
    // The two fixed rows are counted as items too: 1500 cities would give 1502 rows.
    EXPECT_EQ(rows, cities + 2);
    EXPECT_EQ(firstTitle, "Current location");
    EXPECT_FALSE(thirdTitle.empty());
}

TEST_F(LocationListRun, TypingPartOfACitysNameAndChoosingItMovesTheSkyAndTheClocksZone) {
    std::string zone, clockZone, chosen;
    double latitude = 0, longitude = 0;
    int found = 0;
    int openedAt = 0, typedAt = 0, chosenAt = 0;
    bool closedOnPick = false;
    Run(300, "location-search.png", [&](int frame) {
        // The list goes away once a city is picked: what the pick did is read after it.
        if (chosenAt && frame == chosenAt + 10) {
            // This reading has to stand before the Shown() test below, which returns early once
            // the list has closed; after it, a successful pick would never be read.
            closedOnPick = !Shown();
            if (auto* places = Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>())
                zone = places->TimeZone().Id();
            if (auto* clock = Morvane::ServiceInitializer::Instance<Morvane::Sky::ITimeProvider>())
                clockZone = clock->TimeZone().Id();
            auto& navigator = Morvane::Noctilo::DezOdir::navigator;
            // If a link of this chain is null the coordinates stay 0, and the checks at the end
            // fail instead of the run crashing.
            if (navigator && navigator->Observer() && navigator->Observer()->CurrentLocation()) {
                latitude = navigator->Observer()->CurrentLocation()->Latitude;
                longitude = navigator->Observer()->CurrentLocation()->Longitude;
            }
        }
        if (!OpenWhenReady(frame, openedAt) || !Shown()) return;
        auto* panel = Panel();
        if (!typedAt && panel->SearchField()) {
            // Where the field's keyboard step leaves typed text; its next update reports it.
            panel->SearchField()->editString = "tokyo";
            // Remembering the frame keeps the text from being set again and starts the ten-frame
            // wait below.
            typedAt = frame;
        }
        // The wait lets the field report its text and the list rebuild its rows. Picked too early,
        // row 0 would still be "Current location", because the fixed rows go only when a search
        // text is set.
        if (typedAt && !chosenAt && frame == typedAt + 10) {
            found = panel->List()->ShownCities();
            if (auto* row = dynamic_cast<Morvane::Interface::ListItem*>(panel->List()->GetItem(0, 0))) {
                chosen = row->Title();
                // The click is raised on the row's own event, so the list has to work out by
                // itself which city the row stands for.
                row->OnButtonClick.Raise(row);
                chosenAt = frame;
            }
        }
    });
    ASSERT_GT(typedAt, 0) << "the list never opened";
    EXPECT_GE(found, 1);
    EXPECT_EQ(chosen, "Tokyo");
    EXPECT_TRUE(closedOnPick) << "the list closed once the city was picked";
    EXPECT_EQ(zone, "Asia/Tokyo");
    EXPECT_EQ(clockZone, "Asia/Tokyo") << "the sky clock reads the place's zone";
    EXPECT_NEAR(latitude, 35.69, 0.1) << "the observer stands in Tokyo";
    EXPECT_NEAR(longitude, 139.69, 0.1);
}
