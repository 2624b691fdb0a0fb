// The shipped app off screen with its alert manager: the scene places it under
// the interface with the shipped alert templates, the registry and the house
// ads and the app's alerts find it, and an OK/Cancel alert and the star alert
// show over the sky.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Interface/Alerts/AlertController.h"
#include "app/Interface/FirstLaunch.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/States.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Alerts/ImageAlert.h"
#include "common/Interface/Alerts/Rate.h"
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

namespace {

namespace fs = std::filesystem;
using Morvane::Interface::Alerts::Alert;
using Morvane::Interface::Alerts::AlertManager;
using Morvane::Interface::Alerts::Rate;

constexpr int kWidth = 960, kHeight = 540;

using AppTestSupport::FrameScript;

std::array<int, 3> At(const AppTestSupport::Picture& p, int x, int yFromTop) {
    const uint8_t* c = &p.argb[(static_cast<size_t>(yFromTop) * p.width + x) * 4];
    return {c[1], c[2], c[3]};
}

// The shipped app in this process, under a home of its own.
class AppAlertsRun : public AppTestSupport::InProcessAppTest {
protected:
    AppAlertsRun() : InProcessAppTest("noctilo-app-alerts-" + std::to_string(getpid())) {}
    ~AppAlertsRun() override { fs::remove_all(home_); }
    Engine::HeadlessHost::Options Options(int frames, const std::string& picture) const {
        return InProcessAppTest::Options(kWidth, kHeight, frames, picture);
    }
};

TEST_F(AppAlertsRun, TheScenesAlertManagerShowsTheShippedAlertsOverTheSky) {
    AlertManager* manager = nullptr;
    bool adsSeeIt = false, shown = false, rateShown = false, imageShown = false, controllerSeesIt = false;
    Morvane::Noctilo::Alerts::AlertController* controller = nullptr;
    std::string reply;
    std::array<float, 2> box{}, okAt{}, imageBox{};
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("AlertScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<FrameScript>();
        script->step = [&](int frame) {
            if (shown || frame < 60) return;
            manager = Morvane::ServiceInitializer::Instance<AlertManager>();
            if (!manager) return;
            auto* ads = Engine::SceneObject::FindObjectOfType<Morvane::Service::AdCore::AdCoreProvider>();
            adsSeeIt = ads && ads->_alertManager.get() == manager;
            // Screens reach the app's alerts by one of their interfaces.
            controller = dynamic_cast<Morvane::Noctilo::Alerts::AlertController*>(
                Morvane::ServiceInitializer::Instance<Morvane::Noctilo::Alerts::ISpotterAlertController>());
            controllerSeesIt = controller && controller->_alertManager.get() == manager;
            shown = manager->ShowAlertOkCancel("Test", "Delete the list?", "The saved places go with it.",
                                               [&](const std::string& r) { reply = r; });
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(180, "alert.png")));
        ASSERT_NE(manager, nullptr) << "the registry holds no alert manager";
        ASSERT_NE(manager->OkCancel(), nullptr);
        box = {manager->OkCancel()->boxControl->size.x, manager->OkCancel()->boxControl->size.y};
        okAt = {manager->OkCancel()->buttonOk->position.x, manager->OkCancel()->buttonOk->position.y};
        manager->OkCancel()->buttonOk->OnClick({});
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(40, "closed.png")));
        EXPECT_FALSE(manager->IsAnyOpened());
        auto* rate = dynamic_cast<Rate*>(manager->RateView());
        ASSERT_NE(rate, nullptr) << "the star alert's template is not a star alert";
        EXPECT_EQ(rate->stars.size(), 5u);
        rateShown = manager->ShowRate("Enjoying the sky?", "Tap a star to rate.", "Send", "Later", [](int) {});
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(40, "rate.png")));
        rate->buttonCancel->OnClick({});
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(40, "rate-closed.png")));
        EXPECT_FALSE(manager->IsAlertOpened()) << "Later closes the star alert through the manager";
        ASSERT_NE(controller, nullptr) << "the scene has no app alerts";
        std::string locationReply;
        controller->LocationError([&](const std::string& r) { locationReply = r; });
        EXPECT_TRUE(manager->IsAlertOpened()) << "the app's alert did not reach the scene's manager";
        ASSERT_NE(manager->Ok(), nullptr);
        manager->Ok()->buttonOk->OnClick({});
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(20, "location-closed.png")));
        EXPECT_EQ(locationReply, Alert::kButtonOk);
        EXPECT_TRUE(manager->IsImageAlertSupported());
        auto picture = std::make_shared<Engine::Texture2D>(64, 64, Engine::TextureFormat::RGBA32, false);
        std::vector<Engine::Color32> px(64 * 64);
        for (int i = 0; i < 64 * 64; ++i)
            px[static_cast<size_t>(i)] = ((i % 64) / 8 + (i / 64) / 8) % 2 ? Engine::Color32(240, 180, 40, 255)
                                                                           : Engine::Color32(40, 90, 200, 255);
        picture->SetPixels32(px);
        picture->Apply(false);
        imageShown = manager->ShowImageAlert("Ad", "A new sky guide", "Learn the constellations in a week.", "Open",
                                             std::string("Later"), false, picture, nullptr);
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(40, "image.png")));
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
    ASSERT_EQ(open.width, kWidth);
    ASSERT_EQ(closed.width, kWidth);
    // The box in the middle of the screen over the sky, and its OK button the atlas's blue.
    EXPECT_GT(box[0], 200);
    EXPECT_GT(box[1], 100);
    const auto middle = At(open, kWidth / 2, kHeight / 2), sky = At(closed, kWidth / 2, kHeight / 2);
    EXPECT_GT(middle[0] + middle[1] + middle[2], sky[0] + sky[1] + sky[2] + 30) << "no box over the sky";
    const auto ok = At(open, kWidth / 2 + static_cast<int>(okAt[0]), kHeight / 2 - static_cast<int>(okAt[1]));
    EXPECT_GT(ok[2], ok[0] + 60) << ok[0] << "," << ok[1] << "," << ok[2];
    // The picture fills the left half of the wide image alert.
    const auto image = AppTestSupport::ReadPicture(home_ / "image.png");
    ASSERT_EQ(image.width, kWidth);
    int pictured = 0;
    for (int i = 1; i <= 8; ++i) {
        const auto c = At(image, kWidth / 2 - static_cast<int>(imageBox[0] * i / 18), kHeight / 2 + 3 * i);
        pictured += (c[0] > 150 && c[2] < 100) || (c[2] > 150 && c[0] < 100);
    }
    EXPECT_EQ(pictured, 8) << "the caller's picture is not in the left half";
    long dimmed = 0, bright = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < 100; x += 4) {
            auto a = At(open, x, y), b = At(closed, x, y);
            dimmed += a[0] + a[1] + a[2];
            bright += b[0] + b[1] + b[2];
        }
    EXPECT_LT(dimmed, bright) << "the backdrop darkens the sky";
}

} // namespace
