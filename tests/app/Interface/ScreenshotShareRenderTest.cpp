/*
 * Renders a small sky with the main screen over it, shares it and reads the saved picture back.
 * The fixture gives the test a home folder of its own and clears the process-wide state around it.
 * The test builds cameras and controls by hand, steps the player until the search button is up,
 * calls Share and steps on until a picture reaches the outbox. Counts of light pixels in three
 * rectangles then tell button, watermark and plain sky apart.
 */
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/ScreenshotShare.h"
#include "app/NoctiloTypes.h"
#include "tests/app/HeadlessApp.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/MouseManager.h"
#include "common/Sharing.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Template.h"
#include "tests/support/TestHome.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Morvane::Interface::Control;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::ScreenshotShare;

constexpr int kW = 320, kH = 240;

// Counts pixels whose red, green and blue all exceed 180. The sky's strongest channel is 0.4,
// about 102 of 255, so plain sky counts as 0. The rectangle is cut off at the right and bottom
// edges only; x0 and y0 must not be negative.
int Light(const AppTestSupport::Picture& p, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h && y < p.height; ++y)
        for (int x = x0; x < x0 + w && x < p.width; ++x) {
            const uint8_t* px = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
            if (px[1] > 180 && px[2] > 180 && px[3] > 180) ++n;
        }
    return n;
}

class ScreenshotShareTest : public GLScene {
protected:
    ScreenshotShareTest() {
        home_ = fs::temp_directory_path() / "noctilo-share-test";
        // The folder name is fixed, so leftovers of an interrupted run are removed first; an old
        // picture in the outbox would otherwise pass for a new share.
        fs::remove_all(home_);
        fs::create_directories(home_);
        setenv("NOCTILO_HOME", home_.c_str(), 1);
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Morvane::Noctilo::NoctiloTypes::Register();
        Engine::Screen::SetSize(kW, kH);
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        InterfaceScript::Panels() = {};
    }
    ~ScreenshotShareTest() override {
        InterfaceScript::Panels() = {};
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::Sharing::ResetForTests();
        // The home is put back before the folder goes, so that the process is not left pointing at
        // a deleted one.
        TestSupport::RestoreProcessHome();
        fs::remove_all(home_);
    }
    fs::path home_;
};

// The sky (a blue camera), the main screen over it with its search button, then a share: the
// picture in the outbox has the watermark in the bottom-right corner and no button.
TEST_F(ScreenshotShareTest, ASharedPictureCarriesTheWatermarkAndNoButtons) {
    auto* sky = Engine::SceneObject::Create("SkyCamera")->AddComponent<Engine::Camera>();
    sky->SetOrthographic(true);
    sky->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    sky->SetBackgroundColor({0.05f, 0.1f, 0.4f, 1});
    // An empty mask: this camera draws no objects and only fills the frame with its background.
    sky->SetCullingMask(0);
    auto* root = Engine::SceneObject::Create("Interface");
    root->SetLayer(Engine::LayerMask::NameToLayer("UI"));
    root->transform()->SetPosition({0, 0, 20000});
    auto* cameraNode = Engine::SceneObject::Create("InterfaceCamera", root);
    cameraNode->transform()->SetLocalPosition({0, 0, -10});
    auto* ui = cameraNode->AddComponent<Engine::Camera>();
    ui->SetOrthographic(true);
    // Half the height in units makes one interface unit one pixel: 240 units over 240 rows.
    ui->SetOrthographicSize(kH / 2.0f);
    ui->SetNearClipPlane(-100);
    ui->SetFarClipPlane(100);
    // Clearing depth alone keeps the sky's colours, and the higher depth below draws the interface
    // after the sky.
    ui->SetClearFlags(Engine::CameraClearFlags::Depth);
    ui->SetDepth(20);
    ui->SetCullingMask(1 << root->layer());
    auto* zone = Engine::SceneObject::Create("SafeZone", root);
    zone->SetLayer(root->layer());
    auto* safe = zone->AddComponent<Control>();
    safe->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    InterfaceScript::Panels().OpenSearch = [] {};
    auto* screen = root->AddComponent<InterfaceScript>();
    screen->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    screen->camera = ui;
    screen->_safeZoneControl = safe;
    for (int i = 0; i < 20; ++i) player.Step(1.0 / 30);
    // Without this check the empty bottom-left corner further down would prove nothing, as a
    // button that never appeared leaves no light pixels either.
    ASSERT_TRUE(screen->searchButton && screen->searchButton->sceneObject()->activeInHierarchy());

    screen->Share("A clear night", "Tested");
    const fs::path outbox = Engine::Android::StandInSettings::OutboxFolder();
    auto shared = [&] {
        // The outbox may not exist yet, and iterating over a missing folder would throw.
        if (!fs::is_directory(outbox)) return false;
        for (auto& e : fs::directory_iterator(outbox))
            if (e.path().extension() == ".png") return true;
        return false;
    };
    // The share needs frames to finish, so it gets up to ten and stops at the first picture.
    for (int i = 0; i < 10 && !shared(); ++i) player.Step(1.0 / 30);
    ASSERT_TRUE(shared()) << "nothing reached the outbox " << outbox;
    // Kept beside the test for review.
    fs::copy_file(ScreenshotShare::ScreenshotPath(), fs::current_path() / "shared_sky.png",
                  fs::copy_options::overwrite_existing);
    const auto picture = AppTestSupport::ReadPicture(ScreenshotShare::ScreenshotPath());
    ASSERT_EQ(picture.width, kW);
    ASSERT_EQ(picture.height, kH);
    // The search button sits bottom left on the screen; the picture shows sky there.
    EXPECT_EQ(Light(picture, 0, kH - 100, 100, 100), 0);
    // The watermark's name and signature, bottom right.
    EXPECT_GT(Light(picture, kW - 200, kH - 90, 200, 90), 30);
    // The middle is plain sky.
    EXPECT_EQ(Light(picture, kW / 2 - 40, kH / 2 - 40, 80, 80), 0);
}

} // namespace
