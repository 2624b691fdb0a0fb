// The astrophoto screen drawn by the GPU: after a capture the last photo
// opens full screen, filling it with the camera's still (the test pattern).
#include "../../../common/Interface/InterfaceFixture.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#include "app/Interface/PhotoView/LastPhotoView.h"
#include "app/Interface/PhotoView/PhotoView.h"
#include "app/NoctiloTypes.h"
#include "common/IDeviceCamera.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Singleton.h"
#include "platform/Android/CameraViewPluginStandIn.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Camera/WebCamTexture.h"
#include "platform/Scene/Template.h"
#include "tests/support/PngFile.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

namespace {

constexpr int kW = 360, kH = 640;

// A camera service that grants access at once: the completion is called with true inside the
// request, and an empty completion is skipped. The field of view is 60 for any camera name, and
// tuning has no effect.
class GrantedCamera : public Morvane::IDeviceCamera {
public:
    void RequestAuthorization(Morvane::AuthorizationGrantedCompletionHandler completion) override {
        if (completion) completion(true);
    }
    bool IsAuthorizationGranted() override { return true; }
    float FieldOfView(const std::string&) override { return 60; }
    void TuneCamera(float, float, float) override {}
};

// The view depends on state shared by the whole process, so the constructor clears it before
// setting it up and the destructor clears it again.
class LastPhotoRender : public GLScene {
protected:
    LastPhotoRender() {
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Engine::Android::StandInSettings::ResetForTests();
        Engine::Android::CameraViewPluginStandIn::Reset();
        // Selects the synthetic camera, so the picture does not depend on a device; the destructor
        // lifts the choice with nullopt.
        Engine::WebCamTexture::SetBackEndForTests(Engine::WebCamTexture::BackEnd::Synthetic);
        Engine::Screen::SetSize(kW, kH);
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        // Clearing must come before the registrations below, or it would remove them too.
        Morvane::ServiceInitializer::ClearAll();
        // Registered by plain pointer, so the fixture keeps ownership. The destructor's body
        // clears the services before the member itself is destroyed.
        Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&input);
        Morvane::ServiceInitializer::RegisterInstance<Morvane::IDeviceCamera>(std::make_shared<GrantedCamera>());
        Morvane::Noctilo::NoctiloTypes::Register();
    }
    ~LastPhotoRender() override {
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Dispatcher::ResetForTests();
        Engine::WebCamTexture::SetBackEndForTests(std::nullopt);
        Engine::Android::CameraViewPluginStandIn::Reset();
        Engine::Template::ClearCache();
    }
    // Steps up to 2000 frames of simulated time. The one millisecond sleep gives work on other
    // threads real time to finish, which simulated frames alone would not. A condition that
    // already holds returns true without a step.
    bool FramesUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 2000 && !condition(); ++i) {
            player.Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    TestSupport::ScriptedInput input;
};

TEST_F(LastPhotoRender, TheLastPhotoFillsTheScreenUnderItsBar) {
    const int ui = Engine::LayerMask::NameToLayer("UI");
    auto* rootNode = Engine::SceneObject::Create("Interface");
    rootNode->SetLayer(ui);
    // The interface sits far out on z with its camera 10 units in front, at 19990. The clip planes
    // of -100 and 100 then cover 19890 to 20090, so only things near the interface can be drawn.
    rootNode->transform()->SetPosition({0, 0, 20000});
    auto* eye = Engine::SceneObject::Create("InterfaceCamera", rootNode);
    eye->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Engine::Camera>();
    // Drawing goes into a texture of the screen's size, which can be read back pixel by pixel
    // afterwards.
    auto screen = std::make_shared<Engine::RenderTexture>(kW, kH, 24);
    camera->SetTargetTexture(screen);
    camera->SetOrthographic(true);
    // The orthographic size is half the visible height: 320 up and 320 down make 640 units on 640
    // pixels, so one interface unit is one pixel.
    camera->SetOrthographicSize(kH / 2.0f);
    camera->SetNearClipPlane(-100);
    camera->SetFarClipPlane(100);
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0, 0, 0, 1});
    // The mask has only the UI layer's bit set, so objects on other layers stay out of the
    // picture.
    camera->SetCullingMask(1 << ui);
    auto* root = rootNode->AddComponent<Morvane::Noctilo::BaseInterfaceScript>();
    root->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
    auto* o = Engine::Instantiate(Engine::Template::Load("Templates/Interface/Photo/PhotoView"), rootNode->transform());
    ASSERT_NE(o, nullptr);
    auto* view = o->GetComponent<Morvane::Noctilo::PhotoView>();
    ASSERT_NE(view, nullptr);
    // There is no navigation manager here to open the view, so the test makes the opening call
    // itself.
    view->DidOpen();
    for (int i = 0; i < 10; ++i) player.Step(1.0 / 60);
    view->OnCaptureClicked();
    // The photo arrives some frames after the capture, and OpenLastPhoto needs it to be there.
    ASSERT_TRUE(FramesUntil([&] { return view->lastPhoto() != nullptr; }));
    view->OpenLastPhoto();
    // Forty frames are about two thirds of a second, time for the full screen view to open before
    // the pixels are read.
    for (int i = 0; i < 40; ++i) player.Step(1.0 / 60);
    ASSERT_TRUE(view->lastPhotoView());
    const std::vector<Engine::Color32> pixels = device->ReadPixels(screen, 0, 0, kW, kH);
    TestSupport::WritePng("last_photo_full_screen.png", pixels, kW, kH); // kept beside the test for review
    // Rows from the bottom. Under the bar the photo's bars: several strong colours across one row.
    std::set<int> hues;
    // Row 400 of 640, which is 80 pixels above the middle and well below the bar.
    const int row = kH / 2 + 80;
    for (int x = 4; x < kW - 4; x += 8) {
        const Engine::Color32 c = pixels[static_cast<size_t>(row) * kW + x];
        const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        // Greys, black and white are left out by asking for a wide gap between the strongest and
        // weakest channel. The rest get a code with one bit per channel: yellow (255, 255, 0)
        // gives 4 + 2 = 6. The set keeps one entry per code, so its size counts distinct colours.
        if (hi > 150 && hi - lo > 100) hues.insert((c.r > 127) * 4 + (c.g > 127) * 2 + (c.b > 127));
    }
    EXPECT_GE(hues.size(), 3u) << "the photo's colour bars fill the screen";
    // The bar covers the top 48 points with its own dark colour, not the photo.
    const Engine::Color32 top = pixels[static_cast<size_t>(kH - 10) * kW + kW / 2 + 60];
    EXPECT_LT(std::max({top.r, top.g, top.b}), 120);
}

} // namespace
