// The shipped app off screen with its alert manager: the scene places it under
// the interface with the shipped alert templates, the registry and the house
// ads and the app's alerts find it, and an OK/Cancel alert and the star alert
// show over the sky.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Interface/Alerts/AlertController.h"
#include "app/Interface/Alerts/AlertTimePick.h"
#include "app/Interface/FirstLaunch.h"
#include "app/Interface/Location/AlertLocationPick.h"
#include "app/Interface/Location/DrumLocationPicker.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/States.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Alerts/ImageAlert.h"
#include "common/Interface/Alerts/Rate.h"
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Interface/Controls/TimePickView.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "common/Services/AdCore/AdCoreProvider.h"
#include "common/Utils/Singleton.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Storage/KeyValueStore.h"
#include "platform/Time/Clock.h"
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"
#include "tests/app/Interface/UtcDate.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Interface::Alerts::Alert;
using Morvane::Interface::Alerts::AlertManager;
using Morvane::Interface::Alerts::Rate;

constexpr int kWidth = 960, kHeight = 540;

using AppTestSupport::FrameScript;

std::array<int, 3> At(const AppTestSupport::Picture& p, int x, int yFromTop) {
    // Four bytes a pixel with alpha first, which is skipped, so the result is red, green, blue. In
    // a picture 960 wide, the pixel at 480, 270 starts at byte (270 * 960 + 480) * 4 = 1038720.
    // Nothing is checked here: callers must keep x and y inside the picture, and they assert its
    // width first.
    const uint8_t* c = &p.argb[(static_cast<size_t>(yFromTop) * p.width + x) * 4];
    return {c[1], c[2], c[3]};
}

// The shipped app in this process, under a home of its own.
class AppAlertsRun : public AppTestSupport::InProcessAppTest {
protected:
    AppAlertsRun() : InProcessAppTest("noctilo-app-alerts-" + std::to_string(getpid())) {}
    // The home goes with all the pictures in it, so a picture worth keeping must be copied out
    // before the test ends.
    ~AppAlertsRun() override { fs::remove_all(home_); }
    // Puts the size last and gives it defaults, so that most calls name only the frames and the
    // picture.
    Engine::HeadlessHost::Options Options(int frames, const std::string& picture, int width = kWidth,
                                          int height = kHeight) const {
        return InProcessAppTest::Options(width, height, frames, picture);
    }
};

TEST_F(AppAlertsRun, TheScenesAlertManagerShowsTheShippedAlertsOverTheSky) {
    // These stand outside the block because they are checked after the player is gone. Sizes and
    // positions are copied into arrays for that reason; the manager itself is used only while the
    // player lives.
    AlertManager* manager = nullptr;
    bool adsSeeIt = false, shown = false, rateShown = false, imageShown = false, controllerSeesIt = false;
    Morvane::Noctilo::Alerts::AlertController* controller = nullptr;
    std::string reply;
    std::array<float, 2> box{}, okAt{}, imageBox{};
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("AlertScript");
        // The script must outlive any scene change the app makes while it starts up.
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<FrameScript>();
        script->step = [&](int frame) {
            // The first 60 frames are left to the app's start. Once an alert has been shown the
            // step does nothing more, so the question is asked only once.
            if (shown || frame < 60) return;
            manager = Morvane::ServiceInitializer::Instance<AlertManager>();
            // With no manager registered yet, the step simply tries again on the next frame.
            if (!manager) return;
            auto* ads = Engine::SceneObject::FindObjectOfType<Morvane::Service::AdCore::AdCoreProvider>();
            // The same object is required, not just any manager: two managers would each hold
            // their own idea of whether an alert is open.
            adsSeeIt = ads && ads->_alertManager.get() == manager;
            // Screens reach the app's alerts by one of their interfaces.
            controller = dynamic_cast<Morvane::Noctilo::Alerts::AlertController*>(
                Morvane::ServiceInitializer::Instance<Morvane::Noctilo::Alerts::ISpotterAlertController>());
            controllerSeesIt = controller && controller->_alertManager.get() == manager;
            // If the manager turns the alert down, shown stays false and the next frame asks
            // again. The reply is stored by the callback when OK is clicked further down.
            shown = manager->ShowAlertOkCancel("Test", "Delete the list?", "The saved places go with it.",
                                               [&](const std::string& r) { reply = r; });
        };
        // The script begins to ask at frame 60, which leaves up to 120 frames for the alert to
        // open before the picture is taken.
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(180, "alert.png")));
        ASSERT_NE(manager, nullptr) << "the registry holds no alert manager";
        ASSERT_NE(manager->OkCancel(), nullptr);
        // Copied now, because the alert is gone by the time the pictures are examined.
        box = {manager->OkCancel()->boxControl->size.x, manager->OkCancel()->boxControl->size.y};
        okAt = {manager->OkCancel()->buttonOk->position.x, manager->OkCancel()->buttonOk->position.y};
        // The click is made between two runs; the frames of the next run play the closing and give
        // the sky without a box, which later serves as the reference picture.
        manager->OkCancel()->buttonOk->OnClick({});
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(40, "closed.png")));
        EXPECT_FALSE(manager->IsAnyOpened());
        // The manager hands out the star alert by a more general type, so the cast is also the
        // test that the right template was wired.
        auto* rate = dynamic_cast<Rate*>(manager->RateView());
        ASSERT_NE(rate, nullptr) << "the star alert's template is not a star alert";
        EXPECT_EQ(rate->stars.size(), 5u);
        // Asked only after the check that nothing is open, so the two alerts cannot get in each
        // other's way.
        rateShown = manager->ShowRate("Enjoying the sky?", "Tap a star to rate.", "Send", "Later", [](int) {});
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(40, "rate.png")));
        rate->buttonCancel->OnClick({});
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(40, "rate-closed.png")));
        EXPECT_FALSE(manager->IsAlertOpened()) << "Later closes the star alert through the manager";
        ASSERT_NE(controller, nullptr) << "the scene has no app alerts";
        std::string locationReply;
        // Goes through the app's controller rather than the manager, and the manager must then
        // report an open alert. That shows the two are joined in the running scene.
        controller->LocationError([&](const std::string& r) { locationReply = r; });
        EXPECT_TRUE(manager->IsAlertOpened()) << "the app's alert did not reach the scene's manager";
        ASSERT_NE(manager->Ok(), nullptr);
        manager->Ok()->buttonOk->OnClick({});
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(20, "location-closed.png")));
        // Checked inside the block, as the string is local to it and the callback holds a
        // reference to it.
        EXPECT_EQ(locationReply, Alert::kButtonOk);
        EXPECT_TRUE(manager->IsImageAlertSupported());
        auto picture = std::make_shared<Engine::Texture2D>(64, 64, Engine::TextureFormat::RGBA32, false);
        // A board of 8 by 8 squares, each 8 pixels wide, in orange and blue. Pixel 0 is in column
        // 0, row 0, an even sum, so blue; pixel 8 is in column 1, row 0, so orange; pixel 520 is
        // in column 1, row 1, so blue again. Both colours are easy to tell from the alert's own.
        std::vector<Engine::Color32> px(64 * 64);
        for (int i = 0; i < 64 * 64; ++i)
            px[static_cast<size_t>(i)] = ((i % 64) / 8 + (i / 64) / 8) % 2 ? Engine::Color32(240, 180, 40, 255)
                                                                           : Engine::Color32(40, 90, 200, 255);
        picture->SetPixels32(px);
        // SetPixels32 changes only the copy in memory; Apply sends it to the texture that is
        // drawn.
        picture->Apply(false);
        imageShown = manager->ShowImageAlert("Ad", "A new sky guide", "Learn the constellations in a week.", "Open",
                                             std::string("Later"), false, picture, nullptr);
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(40, "image.png")));
        // Looked up after the run, once the box has its final size. If there is no image alert,
        // imageBox stays at zero and the width check below fails.
        if (auto* alert = Engine::SceneObject::FindObjectOfType<Morvane::Interface::Alerts::ImageAlert>())
            imageBox = {alert->boxControl->size.x, alert->boxControl->size.y};
        player.Quit();
    }
    EXPECT_TRUE(adsSeeIt) << "the house ads have another alert manager or none";
    EXPECT_TRUE(controllerSeesIt) << "the app's alerts show through another alert manager or none";
    EXPECT_TRUE(shown);
    EXPECT_TRUE(rateShown);
    EXPECT_EQ(reply, Alert::kButtonOk);
    EXPECT_TRUE(imageShown);
    EXPECT_NEAR(imageBox[0], 720, 1) << "a landscape window gets the wide image alert";
    EXPECT_NEAR(imageBox[1], 360, 1);

    // Kept in the working folder for review.
    for (const char* shot : {"alert.png", "rate.png", "image.png"})
        fs::copy_file(home_ / shot, fs::current_path() / (std::string("app_alerts_") + shot),
                      fs::copy_options::overwrite_existing);
    const auto open = AppTestSupport::ReadPicture(home_ / "alert.png");
    const auto closed = AppTestSupport::ReadPicture(home_ / "closed.png");
    // The width is asserted before any pixel is read, since At would index past the end of a
    // picture that failed to load.
    ASSERT_EQ(open.width, kWidth);
    ASSERT_EQ(closed.width, kWidth);
    // The box in the middle of the screen over the sky, and its OK button the atlas's blue.
    EXPECT_GT(box[0], 200);
    EXPECT_GT(box[1], 100);
    // The same point with and without the alert: the box must be brighter than the sky by more
    // than 30 over the three channels together.
    const auto middle = At(open, kWidth / 2, kHeight / 2), sky = At(closed, kWidth / 2, kHeight / 2);
    EXPECT_GT(middle[0] + middle[1] + middle[2], sky[0] + sky[1] + sky[2] + 30) << "no box over the sky";
    // The button's position is taken from the screen's middle with y upwards, while the picture
    // counts rows from the top. A button at 90, -60 is therefore at 480 + 90 = 570 and 270 + 60 =
    // 330.
    const auto ok = At(open, kWidth / 2 + static_cast<int>(okAt[0]), kHeight / 2 - static_cast<int>(okAt[1]));
    // Blue is compared with red rather than with a fixed shade, so small changes in the atlas
    // colour do not break the test.
    EXPECT_GT(ok[2], ok[0] + 60) << ok[0] << "," << ok[1] << "," << ok[2];
    // The picture fills the left half of the wide image alert.
    const auto image = AppTestSupport::ReadPicture(home_ / "image.png");
    ASSERT_EQ(image.width, kWidth);
    int pictured = 0;
    for (int i = 1; i <= 8; ++i) {
        // With a box 720 wide the steps are 40 pixels, so the samples run from 440 down to 160,
        // inside a left half that spans 120 to 480. The row moves down by 3 each time, from 273 to
        // 294.
        const auto c = At(image, kWidth / 2 - static_cast<int>(imageBox[0] * i / 18), kHeight / 2 + 3 * i);
        // Counts a sample that is clearly orange or clearly blue. White, grey or the box's own
        // background meets neither test, because red and blue are then close together.
        pictured += (c[0] > 150 && c[2] < 100) || (c[2] > 150 && c[0] < 100);
    }
    EXPECT_EQ(pictured, 8) << "the caller's picture is not in the left half";
    // Adds up every fourth pixel of a strip 100 pixels wide at the left edge, which the box does
    // not reach. A sum over the strip evens out single stars that differ between the two pictures.
    long dimmed = 0, bright = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < 100; x += 4) {
            auto a = At(open, x, y), b = At(closed, x, y);
            dimmed += a[0] + a[1] + a[2];
            bright += b[0] + b[1] + b[2];
        }
    EXPECT_LT(dimmed, bright) << "the backdrop darkens the sky";
}

// The two picking alerts over the sky at a small size: each shows its drums
// at the sky's moment or place, and answers with what the drums show.
TEST_F(AppAlertsRun, TheTimeAndPlaceAlertsShowTheirDrumsOverTheSkyAndAnswer) {
    using Morvane::Noctilo::Alerts::AlertLocationPick;
    using Morvane::Noctilo::Alerts::AlertTimePick;
    constexpr int w = 640, h = 360;
    Morvane::Noctilo::Alerts::AlertController* controller = nullptr;
    Morvane::Sky::ITimeProvider* clock = nullptr;
    AlertTimePick* timeAlert = nullptr;
    AlertLocationPick* placeAlert = nullptr;
    std::vector<std::string> replies;
    double pickedJd = 0, skyJd = 0, expectedJd = 0;
    // The location pointers share ownership, so both places can still be read after the player has
    // gone.
    Morvane::LocationService::LocationPtr picked, skyPlace;
    bool refusedOutside = false, drumsAtSkyTime = false;
    std::array<float, 2> okAt{};
    std::array<float, 5> timeBox{}, placeBox{}; // box x, y, width, height; the drums' row y
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("PickScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<FrameScript>();
        script->step = [&](int frame) {
            // Finding the controller also marks the step as done, so the alert is asked for at
            // most once.
            if (controller || frame < 20) return;
            controller = dynamic_cast<Morvane::Noctilo::Alerts::AlertController*>(
                Morvane::ServiceInitializer::Instance<Morvane::Noctilo::IDateTimeAlert>());
            clock = Morvane::ServiceInitializer::Instance<Morvane::Sky::ITimeProvider>();
            if (!controller || !clock) return;
            // Taken at the moment the alert is asked for. The sky's clock may run on while the
            // alert is open, so later checks compare with this value and not with the clock.
            skyJd = clock->Jd();
            const Morvane::Sky::SkyParams params(skyJd, nullptr, clock->TimeZone());
            // OK is taken later only if the sky's date lies in 2026, between these limits.
            controller->SetTime(params, TestSupport::UtcDate(2026, 1, 1, 0, 0), TestSupport::UtcDate(2027, 1, 1, 0, 0),
                                Morvane::Noctilo::DrumMode::DateAndTime,
                                [&](const std::string& r, const Morvane::Sky::SkyParams& p) {
                                    replies.push_back(r);
                                    pickedJd = p.Jd;
                                });
            // The alert exists as soon as SetTime returns, so it can be looked up in the same
            // frame.
            timeAlert = Engine::SceneObject::FindObjectOfType<AlertTimePick>();
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(60, "time.png", w, h)));
        ASSERT_NE(controller, nullptr) << "the scene has no app alerts";
        ASSERT_NE(timeAlert, nullptr) << "no time-pick alert from the shipped template";
        ASSERT_TRUE(timeAlert->timePickView && timeAlert->timePickView->timePicker);
        auto* drums = timeAlert->timePickView->timePicker;
        // The Julian day is turned into a calendar date in the clock's own zone, the same zone
        // given to the alert. The drums have no seconds, so the comparison stops at the minute.
        const Morvane::Astronomy::AstroDate local(skyJd, clock->TimeZone());
        drumsAtSkyTime = drums->Time() == Morvane::Interface::Alerts::DrumTimePicker::PickedTime(
                                              local.year, local.month, local.day, local.hour, local.minute);
        timeBox = {timeAlert->boxControl->position.x, timeAlert->boxControl->position.y, timeAlert->boxControl->size.x,
                   timeAlert->boxControl->size.y, drums->position.y};
        okAt = {timeAlert->buttonOk->position.x, timeAlert->buttonOk->position.y};
        // A year past the upper limit: OK is refused until the drums come back.
        drums->Year->ScrollToIndex(local.year + 1);
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(30, "time-refused.png", w, h)));
        // Both halves are needed: OK could also be refused because the drums are still turning, so
        // the year must have arrived as well.
        refusedOutside = !timeAlert->IsButtonOkActive() && std::get<0>(drums->Time()) == local.year + 1;
        // The year must come back inside the limits before the click, or OK would still be
        // refused.
        drums->Year->ScrollToIndex(local.year);
        drums->Hour->ScrollToIndex(drums->Hour->CurrentIndex() + 1);
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(30, "time-back.png", w, h)));
        EXPECT_TRUE(timeAlert->IsButtonOkActive());
        const auto [year, month, day, hour, minute] = drums->Time();
        // Read from the drums instead of adding an hour to skyJd, so the expected moment is
        // whatever they show, with the seconds at zero.
        expectedJd = Morvane::Astronomy::AstroDate(year, month, day, hour, minute, 0, clock->TimeZone()).jd;
        timeAlert->buttonOk->OnClick({});
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(20, "time-closed.png", w, h)));
        EXPECT_FALSE(controller->IsAlertOpened());

        auto* places = Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>();
        // Read before the alert opens, so it is the place that the drums start from.
        skyPlace = places ? places->CurrentLocation() : nullptr;
        controller->LocationPick([&](const std::string& r, Morvane::LocationService::LocationPtr l) {
            replies.push_back(r);
            picked = std::move(l);
        });
        placeAlert = Engine::SceneObject::FindObjectOfType<AlertLocationPick>();
        ASSERT_NE(placeAlert, nullptr) << "no location-pick alert from the shipped template";
        ASSERT_NE(placeAlert->locationPicker, nullptr);
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(40, "place.png", w, h)));
        placeBox = {placeAlert->boxControl->position.x, placeAlert->boxControl->position.y,
                    placeAlert->boxControl->size.x, placeAlert->boxControl->size.y,
                    placeAlert->locationPicker->position.y};
        auto* latitude = placeAlert->locationPicker->LatDeg;
        // The degree drum holds the size of the latitude without its sign, since the hemisphere
        // has a drum of its own. Two steps on therefore lead away from the equator on either side.
        latitude->ScrollToIndex(latitude->CurrentIndex() + 2);
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(30, "place-turned.png", w, h)));
        placeAlert->buttonOk->OnClick({});
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(30, "place-closed.png", w, h)));
        // The alerts, drums and controller are not used past this point; what follows works on
        // copied values and saved pictures.
        player.Quit();
    }
    EXPECT_TRUE(drumsAtSkyTime) << "the drums do not show the sky's moment";
    EXPECT_TRUE(refusedOutside) << "OK taken outside the limits";
    // Exactly one reply from each alert, the time first and then the place.
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], Alert::kButtonOk);
    EXPECT_NEAR(pickedJd, expectedJd, 1e-9) << "the reply does not carry the drums' moment";
    // The difference in days times 1440 gives minutes. The limit is 59 and not 60 because the
    // drums drop the seconds: from 12:30:45 to 13:30:00 is only 59.25 minutes, and the least
    // possible is just above 59.
    EXPECT_GT(std::abs(pickedJd - skyJd) * 1440, 59) << "the hour drum did not turn";
    EXPECT_EQ(replies[1], Alert::kButtonOk);
    ASSERT_NE(picked, nullptr);
    ASSERT_NE(skyPlace, nullptr);
    // Two more degrees away from the equator, the longitude as it was, both to the whole second.
    EXPECT_NEAR(std::abs(picked->Latitude), std::abs(skyPlace->Latitude) + 2, 1.0 / 3600 + 1e-9)
        << "the reply is not the turned place";
    EXPECT_NEAR(picked->Longitude, skyPlace->Longitude, 1.0 / 3600 + 1e-9);

    // The refused OK button is drawn dimmer than the one that takes a touch.
    {
        const auto open = AppTestSupport::ReadPicture(home_ / "time.png");
        const auto refused = AppTestSupport::ReadPicture(home_ / "time-refused.png");
        ASSERT_EQ(refused.width, w);
        const int x = w / 2 + static_cast<int>(okAt[0]), y = h / 2 - static_cast<int>(okAt[1]);
        // Both pictures are read at the same point, 30 pixels left of the button's middle, so that
        // only the state of the button differs.
        const auto a = At(open, x - 30, y), b = At(refused, x - 30, y);
        EXPECT_GT(a[0] + a[1] + a[2], b[0] + b[1] + b[2] + 40) << "the refused OK looks the same";
    }
    for (const char* shot : {"time.png", "time-refused.png", "place.png"})
        fs::copy_file(home_ / shot, fs::current_path() / (std::string("app_alerts_") + shot),
                      fs::copy_options::overwrite_existing);
    // Each box is in the middle over the sky, lighter than the dimmed sky beside it, and its
    // drums draw: the rows they read are brighter than the box's background between them.
    for (const auto& [shot, box] : {std::pair{"time.png", timeBox}, std::pair{"place.png", placeBox}}) {
        SCOPED_TRACE(shot);
        const auto p = AppTestSupport::ReadPicture(home_ / shot);
        ASSERT_EQ(p.width, w);
        EXPECT_GT(box[2], 250);
        EXPECT_GT(box[3], 200);
        EXPECT_LT(box[3], h);
        // The row is that of the drums, not of the box's middle, as the message and the buttons
        // may push the drums up or down.
        const int cx = w / 2 + static_cast<int>(box[0]), cy = h / 2 - static_cast<int>(box[4]);
        int lit = 0;
        const int half = static_cast<int>(box[2] / 2);
        // Leaves out 20 pixels at each side, so the edge of the box is not counted as text. A box
        // 300 wide in the middle of the screen is scanned from 190 to 449.
        for (int x = cx - half + 20; x < cx + half - 20; ++x) {
            const auto c = At(p, x, cy);
            // A sum above 450 means an average above 150 a channel, which only light text should
            // reach.
            lit += c[0] + c[1] + c[2] > 450;
        }
        EXPECT_GT(lit, 20) << "no drum text across the middle of the box";
        // The first point is 6 pixels inside the box's left edge, before the drums begin; the
        // second is near the left edge of the screen, where only the dimmed sky shows.
        const auto inside = At(p, cx - half + 6, cy), outside = At(p, 10, cy);
        EXPECT_GT(inside[0] + inside[1] + inside[2], outside[0] + outside[1] + outside[2]);
    }
}

} // namespace
