// The shipped app in this process with house ad units for the menu's place: a
// back out of the menu offers the place, and the ad shows as an alert over the
// sky, a text ad as the OK/Cancel alert, an image ad with its picture from the
// loopback file server as the image alert.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Menu/MenuPanel.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Alerts/ImageAlert.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Services/AdCore/AdCoreProvider.h"
#include "common/Services/AdCore/AdParser.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/Services/AdCore/AdFixtures.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using AppTestSupport::FrameScript;
using Morvane::Interface::Alerts::Alert;
using Morvane::Interface::Alerts::AlertManager;
using Morvane::Noctilo::InterfaceScript;
using TestSupport::AdCore::GoodAd;
using TestSupport::AdCore::GoodImageAd;
using TestSupport::AdCore::Thumbnail;
using TestSupport::AdCore::Unit;

constexpr int kWidth = 640, kHeight = 360;

std::array<int, 3> At(const AppTestSupport::Picture& p, int x, int yFromTop) {
    const uint8_t* c = &p.argb[(static_cast<size_t>(yFromTop) * p.width + x) * 4];
    return {c[1], c[2], c[3]};
}

// A warm picture for the image ad, as the file server sends it.
std::vector<uint8_t> WarmPicture() {
    Engine::Texture2D picture(480, 480, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> pixels(480 * 480, Engine::Color32(235, 120, 30, 255));
    picture.SetPixels32(pixels);
    return picture.EncodeToPNG();
}

class HouseAdAfterMenuRun : public AppTestSupport::InProcessAppTest {
protected:
    HouseAdAfterMenuRun() : InProcessAppTest("noctilo-menu-ad-" + std::to_string(getpid())) {}
};

TEST_F(HouseAdAfterMenuRun, ClosingTheMenuShowsItsTextAdThenItsImageAdOverTheSky) {
    const fs::path served = home_ / "served";
    fs::create_directories(served);
    const auto png = WarmPicture();
    std::ofstream(served / "480x480.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(served / ".types.json") << R"({"480x480.png": "image/png"})";
    // The file server tags a file with the start of its SHA-1.
    std::string etag;
    if (FILE* sum = popen(("sha1sum " + (served / "480x480.png").string()).c_str(), "r")) {
        char hex[17] = {};
        if (fread(hex, 1, 16, sum) == 16) etag = hex;
        pclose(sum);
    }
    ASSERT_EQ(etag.size(), 16u);
    auto files = TestSupport::ServerProcess::Files(served.string());
    ASSERT_TRUE(files);

    Morvane::Service::AdCore::AdCoreCenter* center = nullptr;
    AlertManager* alerts = nullptr;
    std::string textTitle, imageTitle;
    bool menuOpened = false, textBeforeClose = true, imageShown = false, imageReady = false;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("AdScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<FrameScript>();
        int openedAt = 0, closedAt = 0;
        // Units for the menu's place, handed to the centre as a fetch answer.
        auto feed = [&](const Morvane::Json& ad) {
            const Morvane::Json units = Morvane::Json::array({Unit("menu", ad)});
            center->OnAdUnitsUpdated(Morvane::Service::AdCore::AdParser().ParseAdUnits(&units), 1000);
        };
        auto cycle = [&](int frame) {
            auto* nav = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
            if (!openedAt && InterfaceScript::Panels().OpenMenu) {
                InterfaceScript::Panels().OpenMenu();
                openedAt = frame;
            }
            // The back key once the menu has come in.
            if (openedAt && !closedAt && frame > openedAt + 30 && nav && !nav->IsTransitInProgress() &&
                !nav->IsMainScreenOpened()) {
                menuOpened = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::Menu::MenuPanel>() != nullptr;
                textBeforeClose = textBeforeClose && alerts->IsAlertOpened();
                if (nav->HardwareBack()) closedAt = frame;
            }
        };
        script->step = [&](int frame) {
            if (frame < 30) return;
            if (!center) {
                auto* ads = Engine::SceneObject::FindObjectOfType<Morvane::Service::AdCore::AdCoreProvider>();
                center = ads ? ads->Center() : nullptr;
                alerts = Morvane::ServiceInitializer::Instance<AlertManager>();
                if (!center || !alerts) return;
                feed(GoodAd("m1"));
            }
            cycle(frame);
            if (closedAt && frame == closedAt + 35 && alerts->OkCancel() && alerts->IsAlertOpened())
                textTitle = alerts->OkCancel()->alertTitle->Text();
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 115, "text.png")));
        ASSERT_NE(center, nullptr) << "the scene has no house ads";
        ASSERT_TRUE(alerts->IsAlertOpened()) << "no ad after the menu closed";
        // "Later": the second action, with no link.
        alerts->OkCancel()->buttonCancel->OnClick({});
        // A finished download is kept only under the tag the picture's record gives.
        auto thumbnail = Thumbnail(480, 480);
        thumbnail["length"] = png.size();
        thumbnail["etag"] = etag;
        auto ad = GoodImageAd("m2", files->Url("/f/"), Morvane::Json::array({thumbnail}));
        ad["title"] = "Picture ad";
        feed(ad);
        openedAt = closedAt = 0;
        script->step = [&](int frame) {
            // The picture arrives from the file server before the menu opens.
            if (!imageReady) {
                auto unit = center->Ad("menu");
                imageReady = unit && unit->IsReady();
                return;
            }
            cycle(frame);
            if (closedAt && frame == closedAt + 35)
                if (auto* image = Engine::SceneObject::FindObjectOfType<Morvane::Interface::Alerts::ImageAlert>()) {
                    imageShown = alerts->IsAlertOpened();
                    imageTitle = image->alertTitle->Text();
                }
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 125, "image.png")));
        player.Quit();
    }
    EXPECT_TRUE(menuOpened);
    EXPECT_FALSE(textBeforeClose) << "the ad showed before the menu closed";
    EXPECT_EQ(textTitle, "Title m1");
    EXPECT_TRUE(imageReady) << "the picture never came from the file server";
    EXPECT_TRUE(imageShown);
    EXPECT_EQ(imageTitle, "Picture ad");

    for (const char* shot : {"text.png", "image.png"})
        fs::copy_file(home_ / shot, fs::current_path() / (std::string("menu_ad_") + shot),
                      fs::copy_options::overwrite_existing);
    // The image alert carries the warm picture; the text alert has none of it.
    auto warm = [](const AppTestSupport::Picture& p) {
        int n = 0;
        for (int y = 0; y < p.height; y += 4)
            for (int x = 0; x < p.width; x += 4) {
                const auto c = At(p, x, y);
                // The picture under the alert's backdrop: strongly red over blue, some green.
                n += c[0] > 150 && c[0] > c[2] + 100 && c[1] > 70 && c[1] < 150;
            }
        return n;
    };
    const auto text = AppTestSupport::ReadPicture(home_ / "text.png");
    const auto image = AppTestSupport::ReadPicture(home_ / "image.png");
    ASSERT_EQ(text.width, kWidth);
    ASSERT_EQ(image.width, kWidth);
    EXPECT_LT(warm(text), 5);
    EXPECT_GT(warm(image), 2000) << "no picture in the image alert";
}

} // namespace
