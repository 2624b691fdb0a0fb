#include "starspotter/SpotterMode/RealityPlane.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Device.h"
#include "common/IDeviceCamera.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Camera/SyntheticWebCam.h"
#include "platform/Camera/WebCamTexture.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Storage/KeyValueStore.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

using namespace Morvane::StarSpotter;
using Engine::SyntheticWebCam;
using Engine::WebCamResolution;
using Engine::WebCamTexture;

namespace {

// The permission and field of view as the device camera service answers them.
class CameraService : public Morvane::IDeviceCamera {
public:
    // Answers inside the call, and the completion runs before granted changes. Code that asks
    // IsAuthorizationGranted from within its completion still sees the old value, so it has to act
    // on the answer it is handed. A refusal leaves granted as it was.
    void RequestAuthorization(Morvane::AuthorizationGrantedCompletionHandler completion) override {
        ++requests;
        if (completion) completion(answer);
        if (answer) granted = true;
    }
    bool IsAuthorizationGranted() override { return granted; }
    float FieldOfView(const std::string& device) override {
        // Each query is recorded, which lets a test tell on which frames the plane asked.
        asked.push_back(device);
        return fov;
    }
    void TuneCamera(float, float, float) override {}
    bool granted = true;
    bool answer = true;
    float fov = 60;
    int requests = 0;
    std::vector<std::string> asked;
};

class Reality : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::ResetForTests();
        Engine::Screen::SetSize(1920, 1080);
        Engine::LayerMask::SetLayerName(9, "Reality");
        Morvane::Device::DynamicQuality(10);
        WebCamTexture::SetBackEndForTests(WebCamTexture::BackEnd::Synthetic);
        SyntheticWebCam::ResetForTests();
        // In scripted mode images arrive when a test releases them, so the number of images seen
        // is exact.
        SyntheticWebCam::SetScripted(true);
        // The front and the camera service are registered before a test makes a plane, so the
        // plane can find both from the moment it becomes active.
        auto front = std::make_shared<ARGyroCompass>();
        Morvane::ServiceInitializer::RegisterInstance(front);
        Morvane::ServiceInitializer::RegisterInstance<Morvane::IDeviceCamera>(camera);
    }
    void TearDown() override {
        // The loop goes first, while the services and the synthetic camera are still in place; the
        // global settings are put back afterwards so they do not leak into other suites.
        loop.reset();
        Morvane::ServiceInitializer::ClearAll();
        SyntheticWebCam::ResetForTests();
        WebCamTexture::SetBackEndForTests(std::nullopt);
        Morvane::Device::DynamicQuality(-1);
        Engine::LayerMask::ResetNames();
        Engine::Screen::ResetForTests();
    }
    // Builds a plane wired to its camera and to the recording lists. The object stays inactive
    // until realityCamera is set, so activation already finds the camera. Subscriptions come after
    // activation, so the lists hold what happens from opening onward.
    RealityPlane& Make() {
        auto* camObject = Engine::SceneObject::Create("RealityCamera");
        auto* cam = camObject->AddComponent<Engine::Camera>();
        cam->SetOrthographic(true);
        camObject->SetActive(false);
        auto* o = Engine::SceneObject::Create("RealityPlane");
        o->SetActive(false);
        auto* p = o->AddComponent<RealityPlane>();
        p->realityCamera = cam;
        o->SetActive(true);
        p->RealityChanged.Subscribe([this](bool v) { changes.push_back(v); });
        p->ErrorOccured.Subscribe([this](SpotterError e) { errors.push_back(e); });
        p->RealityImageStarted.Subscribe([this] { ++started; });
        return *p;
    }
    // One frame, with a camera image arriving in it when asked.
    void Frame(bool image = true, double dt = 1.0 / 60) {
        // The image is released before the step, so the frame being run can pick it up.
        if (image) SyntheticWebCam::ReleaseFrames(1);
        loop->Frame(dt);
    }
    static Engine::KeyValueStore& Store() { return Engine::KeyValueStore::Default(); }

    TestSupport::SettingsHome home;
    std::unique_ptr<TestSupport::MainLoop> loop = std::make_unique<TestSupport::MainLoop>();
    std::shared_ptr<CameraService> camera = std::make_shared<CameraService>();
    std::vector<bool> changes;
    std::vector<SpotterError> errors;
    int started = 0;
};

} // namespace

// Each row stores its settings first and then opens a new plane, because the choice is made during
// opening. The stored index refers to the sizes sorted by pixel count: 0 is 640 x 480, 1 is 1280 x
// 720 and 2 is 1920 x 1080.
TEST_F(Reality, ChoosesTheResolutionFromTheScreenTheStoredIndexAndTheQuality) {
    struct Case {
        const char* name;
        int screenW, screenH, quality;
        std::optional<int> stored;
        CameraResolution expected;
        int index;
        std::optional<int> storedAfter;
        const char* indexLog;
    };
    // A size fits when it covers the screen's long and short sides, whichever way the screen is
    // turned. At 2340 wide even 1920 is too small, so the plane falls back to 1280 x 720 with
    // index -1 and stores nothing, although that size is in the list. Quality 9 takes the same
    // path. A stored 7 is used as 2, the last index, but the stored value itself is not rewritten.
    const Case cases[] = {
        {"fits the screen",
         1920,
         1080,
         10,
         std::nullopt,
         {1920, 1080},
         2,
         2,
         "RealityPlane.ChooseCameraResolutionAndResetSearch: update resolution index: 2 / 3"},
        {"portrait screen",
         1080,
         1920,
         10,
         std::nullopt,
         {1920, 1080},
         2,
         2,
         "RealityPlane.ChooseCameraResolutionAndResetSearch: update resolution index: 2 / 3"},
        {"none large enough", 2340, 1080, 10, std::nullopt, {1280, 720}, -1, std::nullopt, nullptr},
        {"stored index", 1920, 1080, 10, 0, {640, 480}, 0, 0, nullptr},
        {"stored index clamped", 1920, 1080, 10, 7, {1920, 1080}, 2, 7, nullptr},
        {"low quality", 1920, 1080, 9, std::nullopt, {1280, 720}, -1, std::nullopt, nullptr},
    };
    // Listed out of order: the choice sorts by pixel count.
    SyntheticWebCam::SetResolutions(std::vector<WebCamResolution>{{1280, 720, 30}, {1920, 1080, 30}, {640, 480, 30}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        if (c.stored) Store().SetInt(RealityPlane::CameraResolutionIndexKey, *c.stored);
        Engine::Screen::SetSize(c.screenW, c.screenH);
        Morvane::Device::DynamicQuality(c.quality);
        TestSupport::LogCapture log;
        auto& p = Make();
        p.Opened(true);
        ASSERT_TRUE(p.Opened());
        EXPECT_EQ(p.GetCurrentCameraConfiguration(), (CameraConfiguration{c.expected, 30}));
        EXPECT_EQ(p.currentCamResolutionIndex(), c.index);
        EXPECT_EQ(p.searchCamResolutionIndex(), c.index);
        if (c.storedAfter) {
            // The default of -9 matches no expected index, so a missing key cannot pass for a
            // stored one.
            EXPECT_EQ(Store().GetInt(RealityPlane::CameraResolutionIndexKey, -9), *c.storedAfter);
        } else {
            EXPECT_FALSE(Store().HasKey(RealityPlane::CameraResolutionIndexKey));
        }
        EXPECT_EQ(log.CountStartingWith("RealityPlane.ChooseCameraResolutionAndResetSearch"), c.indexLog ? 1u : 0u);
        if (c.indexLog) {
            EXPECT_EQ(log.CountStartingWith(c.indexLog), 1u);
        }
        std::string opened = "RealityPlane.TurnCameraOn: WebCamTexture: Test pattern " +
                             std::to_string(c.expected.width) + " X " + std::to_string(c.expected.height) +
                             " Screen: " + std::to_string(c.screenW) + " X " + std::to_string(c.screenH);
        EXPECT_EQ(log.CountStartingWith(opened), 1u);
        EXPECT_EQ(log.CountStartingWith(
                      "RealityPlane.SetWebCamTextureConfigurationImplementation: " + c.expected.ToString() + " FPS 30"),
                  1u);
        p.Opened(false);
        Engine::Object::Destroy(p.sceneObject());
        // Runs one frame without an image after Destroy, so the old plane is out of the way before
        // the next row makes its own.
        Frame(false);
    }
}

TEST_F(Reality, TheFrameRateSearchProposesAnIndexForNextTime) {
    struct Case {
        double fps;
        int startIndex;
        int proposal;
        bool logged;
    };
    // The rates are judged against the configured 30. At 25 the proposal drops one step; at 30 it
    // rises one step unless index 2, the largest, is already in use. 29.2 lies between the two
    // limits and changes nothing, which keeps the index from swinging back and forth.
    for (Case c : {Case{25, 2, 1, true}, Case{30, 2, 2, false}, Case{30, 1, 2, true}, Case{29.2, 1, 1, false}}) {
        SCOPED_TRACE(c.fps);
        Store().DeleteAll();
        Store().SetInt(RealityPlane::CameraResolutionIndexKey, c.startIndex);
        TestSupport::LogCapture log;
        auto& p = Make();
        p.Opened(true);
        // One image comes with each frame, so the frame time sets the measured camera rate. 200
        // frames at 25 a second last 8 s, long enough for the search to decide.
        for (int i = 0; i < 200; ++i) Frame(true, 1.0 / c.fps);
        EXPECT_EQ(p.searchCamResolutionIndex(), c.proposal);
        EXPECT_EQ(p.currentCamResolutionIndex(), c.startIndex); // the open camera stays as it is
        EXPECT_EQ(Store().GetInt(RealityPlane::CameraResolutionIndexKey), c.proposal);
        EXPECT_EQ(log.CountStartingWith("RealityPlane.CameraResolutionSearchUpdate: update resolution index: " +
                                        std::to_string(c.proposal) + " / 3"),
                  c.logged ? 1u : 0u);
        p.Opened(false);
        Engine::Object::Destroy(p.sceneObject());
        Frame(false);
    }
}

TEST_F(Reality, AFrameRateRoundedToZeroSkipsTheSearch) {
    Store().SetInt(RealityPlane::CameraResolutionIndexKey, 2);
    auto& p = Make();
    p.Opened(true);
    ASSERT_TRUE(p.SetCameraConfiguration({1920, 1080}, 0));
    EXPECT_EQ(p.GetCurrentCameraConfiguration(), (CameraConfiguration{{1920, 1080}, 0}));
    TestSupport::LogCapture log;
    // The same 25 images a second made the search step down from index 2 in the test above, and
    // here it gets twice as many frames.
    for (int i = 0; i < 400; ++i) Frame(true, 1.0 / 25);
    EXPECT_EQ(p.searchCamResolutionIndex(), 2);
    EXPECT_EQ(log.CountStartingWith("RealityPlane.CameraResolutionSearchUpdate"), 0u);
}

// A repeated request for the state already held is ignored, so listeners see each change once. The
// image event is separate from opening: it waits for the first real image and does not repeat for
// the second.
TEST_F(Reality, OpeningAndClosingTwiceRaiseOnceEach) {
    auto& p = Make();
    Frame(false);
    p.Opened(true);
    p.Opened(true);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(p.meshRenderer()->enabled());
    EXPECT_TRUE(p.realityCamera->sceneObject()->activeSelf());
    EXPECT_EQ(started, 0);
    Frame(false);
    EXPECT_EQ(started, 0);
    Frame(true);
    Frame(true);
    EXPECT_EQ(started, 1);
    p.Opened(false);
    p.Opened(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(p.meshRenderer()->enabled());
    EXPECT_FALSE(p.realityCamera->sceneObject()->activeSelf());
    // Closing keeps the material but takes the camera texture off it.
    ASSERT_TRUE(p.meshRenderer()->sharedMaterial());
    EXPECT_EQ(p.meshRenderer()->sharedMaterial()->mainTexture(), nullptr);
    EXPECT_EQ(p.deviceName(), "Test pattern"); // kept after closing
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(p.sceneObject()->layer(), 9);
    // The mask holds the Reality layer alone, 1 << 9 = 512, so this camera draws the picture and
    // none of the sky's layers.
    EXPECT_EQ(p.realityCamera->cullingMask(), 1 << 9);
}

// Three attempts on one plane show that a failure leaves it usable. A failed attempt raises an
// error but no change event, because the picture was never open.
TEST_F(Reality, NoCameraAndARefusedPermissionLeaveThePictureClosed) {
    auto& p = Make();
    WebCamTexture::SetBackEndForTests(WebCamTexture::BackEnd::None);
    p.Opened(true);
    EXPECT_FALSE(p.Opened());
    WebCamTexture::SetBackEndForTests(WebCamTexture::BackEnd::Synthetic);
    camera->granted = false;
    camera->answer = false;
    p.Opened(true);
    EXPECT_FALSE(p.Opened());
    // The first attempt found no camera while permission was still granted, so this single request
    // belongs to the second.
    EXPECT_EQ(camera->requests, 1);
    EXPECT_EQ(errors,
              (std::vector<SpotterError>{SpotterError::CameraUnavailable, SpotterError::CameraPermissionDenied}));
    EXPECT_TRUE(changes.empty());
    camera->answer = true;
    // Permission is still not granted here; the plane asks again and opens within the same call
    // because the service answers at once.
    p.Opened(true);
    EXPECT_TRUE(p.Opened());
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(Reality, TheFieldOfViewKeepsTheScreensAspectAndIsRefreshedEveryTenthFrame) {
    EXPECT_EQ(RealityPlane::CropToScreenLandscapeAspect(1280, 720), (CameraResolution{1280, 720}));
    struct Case {
        int screenW, screenH;
        CameraResolution crop;
        float fov;
    };
    Morvane::Device::DynamicQuality(5); // 1280 x 720 whatever the screen
    // One side of the image is kept and the other is cut to the screen's aspect. At 2340 x 1080
    // the width stays and the height becomes 1280 * 1080 / 2340 = 590.8, rounded to 591, so the
    // field stays 60. At 4:3 the height stays, the width becomes 720 * 4 / 3 = 960, and the field
    // shrinks in proportion: 60 * 960 / 1280 = 45. A portrait screen counts as if it were turned.
    for (Case c :
         {Case{2340, 1080, {1280, 591}, 60}, Case{2048, 1536, {960, 720}, 45}, Case{1536, 2048, {960, 720}, 45}}) {
        Engine::Screen::SetSize(c.screenW, c.screenH);
        EXPECT_EQ(RealityPlane::CropToScreenLandscapeAspect(1280, 720), c.crop);
        auto& p = Make();
        EXPECT_EQ(p.FieldOfView(), RealityPlane::DefaultFieldOfView); // nothing open, nothing cached
        p.Opened(true);
        EXPECT_FLOAT_EQ(p.FieldOfView(), c.fov);
        p.Opened(false);
        Engine::Object::Destroy(p.sceneObject());
        Frame(false);
    }
    camera->asked.clear();
    auto& p = Make();
    p.Opened(true);
    std::vector<int> askedOn;
    for (int frame = 0; frame < 25; ++frame) {
        // Counted from just before the frame, so a query made while opening is not mistaken for
        // one made by a frame.
        size_t before = camera->asked.size();
        Frame();
        if (camera->asked.size() > before) askedOn.push_back(frame);
    }
    EXPECT_EQ(askedOn, (std::vector<int>{0, 10, 20}));
    // An implausible answer keeps what was cached.
    camera->fov = 200;
    // Ten frames contain one refresh, so the plane has received the 200 by the time the field is
    // read. The last screen was 4:3, hence 45.
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_FLOAT_EQ(p.FieldOfView(), 45);
}

TEST_F(Reality, TheQuadCoversTheScreenAndFollowsTurnAndMirroring) {
    Morvane::Device::DynamicQuality(5);
    Engine::Screen::SetSize(2340, 1080);
    auto& p = Make();
    p.Opened(true);
    SyntheticWebCam::SetRotation(90);
    SyntheticWebCam::SetVerticallyMirrored(true);
    Frame();
    auto v = p.meshFilter()->sharedMesh()->vertices();
    ASSERT_EQ(v.size(), 4u);
    // The image is scaled to the screen's width, 2340 / 1280 = 1.828, which makes it 1316.25 high.
    // That is more than the 1080 visible, so the surplus falls outside the view at top and bottom
    // and no edge shows.
    float hw = 2340.0f / 2, hh = 720 * (2340.0f / 1280) / 2;
    EXPECT_FLOAT_EQ(v[0].x, -hw);
    EXPECT_FLOAT_EQ(v[0].y, -hh);
    EXPECT_FLOAT_EQ(v[3].x, hw);
    EXPECT_FLOAT_EQ(v[3].y, hh);
    // Half the screen height, which makes one world unit equal one pixel.
    EXPECT_FLOAT_EQ(p.realityCamera->orthographicSize(), 540);
    auto expected = Engine::Quaternion::AngleAxis(-90, {0, 0, 1});
    auto q = p.transform()->localRotation();
    // A quaternion and its negative are the same turn, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(q.x * expected.x + q.y * expected.y + q.z * expected.z + q.w * expected.w), 1.0, 1e-6);
    // Mirroring is undone by flipping y on the transform; the vertices and texture coordinates
    // stay as they are.
    EXPECT_EQ(p.transform()->localScale(), (Engine::Vector3{1, -1, 1}));
    SyntheticWebCam::SetVerticallyMirrored(false);
    Frame();
    EXPECT_EQ(p.transform()->localScale(), (Engine::Vector3{1, 1, 1}));
    auto uv = p.meshFilter()->sharedMesh()->uv();
    // The corners run bottom left, top left, bottom right, top right. The triangles index this
    // order and share the diagonal from 1 to 2, so the three lists have to change together.
    EXPECT_EQ(uv, (std::vector<Engine::Vector2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(p.meshFilter()->sharedMesh()->triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
}

// --- still capture ---------------------------------------------------------

namespace {

// The reality plane drawn by the GPU: the capture renders its camera.
class RealityCapture : public Reality {
protected:
    void SetUp() override {
        // The base runs first because it sets up the services and the synthetic camera.
        Reality::SetUp();
        // A resource directory chosen in the environment wins; the source tree is the fallback.
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        // Cached resources, shaders and render textures are dropped before the renderer is made,
        // so nothing made earlier is reused.
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        Engine::RenderTexture::ResetForTests();
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        loop->player().SetRenderer(renderer.get());
    }
    void TearDown() override {
        // The player holds a plain pointer to the renderer, so it is taken away before the base
        // destroys the loop.
        loop->player().SetRenderer(nullptr);
        Reality::TearDown();
        Engine::Shader::ResetForTests();
    }
    RealityPlane& MakeDrawn() {
        auto& p = Make();
        auto* cam = p.realityCamera.get();
        // A solid black background makes uncovered areas show as black. From z = -10 the plane z =
        // 0 lies 10 units ahead, between the clip distances of 0.1 and 100.
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor({0, 0, 0, 1});
        cam->SetNearClipPlane(0.1f);
        cam->SetFarClipPlane(100);
        cam->transform()->SetPosition({0, 0, -10});
        return p;
    }
    // What one capture reported: the number of completions, the final texture, and the early
    // texture with the camera configuration in force when it arrived. The callbacks write through
    // a reference, so a Result has to outlive its capture.
    struct Result {
        int calls = 0;
        std::shared_ptr<Engine::Texture2D> tex;
        std::shared_ptr<Engine::Texture2D> early;
        std::optional<CameraConfiguration> configAtEarly;
    };
    void Capture(RealityPlane& p, bool highest, Result& r) {
        p.CaptureImage(
            highest, true,
            [&r](std::shared_ptr<Engine::Texture2D> t) {
                ++r.calls;
                r.tex = std::move(t);
            },
            [&r, &p](std::shared_ptr<Engine::Texture2D> t) {
                r.early = std::move(t);
                r.configAtEarly = p.GetCurrentCameraConfiguration();
            });
    }
    // Frames with an image each until the capture completes; how many it took.
    int FramesUntilDone(Result& r, int limit = 200) {
        int frames = 0;
        // The limit turns a capture that never completes into a failed check instead of an endless
        // loop. If the completion has already run, no frame is run and the result is 0.
        while (r.calls == 0 && frames < limit) {
            Frame(true);
            ++frames;
        }
        return frames;
    }
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
};

} // namespace

TEST_F(RealityCapture, WithoutCompletionNothingHappensAndAClosedPictureAnswersNone) {
    auto& p = MakeDrawn();
    int early = 0;
    p.Opened(true);
    // The completion is what makes a request count: without it the early callback is not used
    // either, and 30 frames later it still has not run.
    p.CaptureImage(true, true, nullptr, [&](auto) { ++early; });
    EXPECT_FALSE(p.capturingImage());
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(early, 0);
    p.Opened(false);
    Result r;
    Capture(p, true, r);
    // A closed picture answers inside the call, before any frame runs.
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.tex, nullptr);
    EXPECT_EQ(r.early, nullptr);
}

// Follows one capture from 1280 x 720 up to 1920 x 1080 and back. The early callback comes while
// the large size is still active, and the completion comes after the old size is restored, with
// the same texture. A request made meanwhile is refused at once and does not disturb the first.
TEST_F(RealityCapture, SwitchesToTheLargestSizeCapturesAndRestores) {
    Store().SetInt(RealityPlane::CameraResolutionIndexKey, 1);
    auto& p = MakeDrawn();
    p.Opened(true);
    Frame();
    // Capturing the log starts after opening, so the counts below cover the switch up and the
    // switch back but not the opening itself.
    TestSupport::LogCapture log;
    Result r, second;
    Capture(p, true, r);
    Capture(p, true, second);
    EXPECT_EQ(second.calls, 1); // the second request in the frame gets none at once
    EXPECT_EQ(second.tex, nullptr);
    int frames = FramesUntilDone(r);
    ASSERT_EQ(r.calls, 1);
    ASSERT_NE(r.tex, nullptr);
    EXPECT_GE(frames, 40); // 20 images at the large size, 20 after going back
    EXPECT_EQ(r.early, r.tex);
    EXPECT_EQ(r.configAtEarly, (CameraConfiguration{{1920, 1080}, 30}));
    EXPECT_EQ(p.GetCurrentCameraConfiguration(), (CameraConfiguration{{1280, 720}, 30}));
    EXPECT_EQ(log.CountStartingWith("RealityPlane.SetHighestResolutionCameraConfiguration: Count: 3 Configs: "
                                    "640 x 480 @ 30Hz | 1280 x 720 @ 30Hz | 1920 x 1080 @ 30Hz"),
              1u);
    EXPECT_EQ(log.CountStartingWith("RealityPlane.SetWebCamTextureConfigurationImplementation: 1920 x 1080 FPS 30"),
              1u);
    EXPECT_EQ(log.CountStartingWith("RealityPlane.SetWebCamTextureConfigurationImplementation: 1280 x 720 FPS 30"), 1u);
    EXPECT_EQ(log.CountStartingWith("RealityPlane.CaptureImage: FOV 60 -> 60 | 1"), 1u);
    EXPECT_EQ(r.tex->width(), 1920);
    EXPECT_EQ(r.tex->height(), 1080);
    EXPECT_FALSE(p.capturingImage());
    // The search stays suppressed after the capture and is released on closing, so the images
    // around the switches cannot lead to a new proposal.
    EXPECT_TRUE(p.suppressCameraResolutionSearch());
    p.Opened(false);
    EXPECT_FALSE(p.suppressCameraResolutionSearch());
}

TEST_F(RealityCapture, AtTheLargestSizeItStillWaitsAndRestoresNothing) {
    auto& p = MakeDrawn();
    p.Opened(true); // 1920 x 1080 on this screen, the largest
    Frame();
    TestSupport::LogCapture log;
    Result r;
    Capture(p, true, r);
    int frames = FramesUntilDone(r);
    ASSERT_NE(r.tex, nullptr);
    EXPECT_GE(frames, 20);
    // Fewer than 40 shows that the second wait of 20 images is skipped when there is no size to go
    // back to.
    EXPECT_LT(frames, 40);
    EXPECT_EQ(log.CountStartingWith("RealityPlane.SetWebCamTextureConfigurationImplementation"), 0u);
    EXPECT_EQ(log.CountStartingWith("RealityPlane.CaptureImage: FOV"), 0u);
}

TEST_F(RealityCapture, APortraitScreenTurnsTheCaptureAndClosingDuringTheWaitGivesNone) {
    Engine::Screen::SetSize(1080, 2340);
    Store().SetInt(RealityPlane::CameraResolutionIndexKey, 2);
    auto& p = MakeDrawn();
    p.Opened(true);
    Result r;
    Capture(p, false, r);
    FramesUntilDone(r);
    ASSERT_NE(r.tex, nullptr);
    // The 1920 x 1080 image is cut to the screen's long aspect, 1920 * 1080 / 2340 = 886.2,
    // rounded to 886, and turned upright, so the long side becomes the height.
    EXPECT_EQ(r.tex->width(), 886);
    EXPECT_EQ(r.tex->height(), 1920);

    Result closed;
    // The smallest size is stored before reopening, so the capture has to switch to a larger one
    // and is still waiting when the picture closes. Five frames are well short of the 20 images it
    // waits for.
    Store().SetInt(RealityPlane::CameraResolutionIndexKey, 0);
    p.Opened(false);
    p.Opened(true);
    Capture(p, true, closed);
    for (int i = 0; i < 5; ++i) Frame();
    p.Opened(false);
    FramesUntilDone(closed, 60);
    // An interrupted capture still completes once, with no texture, so a caller waiting for it is
    // not left hanging.
    EXPECT_EQ(closed.calls, 1);
    EXPECT_EQ(closed.tex, nullptr);
    EXPECT_EQ(closed.early, nullptr);
    EXPECT_FALSE(p.capturingImage());
}

TEST_F(RealityCapture, TheCaptureShowsThePatternsBarsInPlace) {
    Morvane::Device::DynamicQuality(5); // 1280 x 720 on a 1920 x 1080 screen
    auto& p = MakeDrawn();
    p.Opened(true);
    Frame();
    Result r;
    Capture(p, false, r);
    FramesUntilDone(r);
    ASSERT_NE(r.tex, nullptr);
    ASSERT_EQ(r.tex->width(), 1280);
    ASSERT_EQ(r.tex->height(), 720);
    // When the variable names a directory, the capture is also written there for a look by eye;
    // the checks do not depend on it.
    if (const char* out = std::getenv("NOCTILO_PNG_OUT")) {
        auto png = r.tex->EncodeToPNG();
        std::ofstream(std::string(out) + "/reality-capture.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    for (int bar = 0; bar < SyntheticWebCam::BarCount; ++bar) {
        const auto& want = SyntheticWebCam::BarColor(bar);
        // Bars are 160 pixels wide, so bar 0 is sampled at x = 80 and bar 1 at 240, away from
        // blended edges. GetPixel counts rows from the bottom, so 100 rows below the top is y =
        // 619. A mirrored or upside-down capture would show here as colours out of place.
        Engine::Color c = r.tex->GetPixel(bar * 160 + 80, 720 - 1 - 100); // 100 rows below the top
        EXPECT_NEAR(c.r * 255, want[0], 3) << "bar " << bar;
        EXPECT_NEAR(c.g * 255, want[1], 3) << "bar " << bar;
        EXPECT_NEAR(c.b * 255, want[2], 3) << "bar " << bar;
    }
}

namespace {
// A camera that delivers two images and then goes away.
class VanishingCamera : public Engine::WebCamSource {
public:
    bool Open(int& w, int& h, float, std::string&) override {
        // A size of zero or less means no preference and becomes 64 x 48; otherwise the requested
        // size is accepted. Either way the caller reads the final size back through the
        // references.
        w = w > 0 ? w : 64;
        h = h > 0 ? h : 48;
        // Three bytes per pixel: 64 x 48 needs 9216.
        size = size_t(w) * h * 3;
        return true;
    }
    void Close() override {}
    Take TakeFrame(std::vector<uint8_t>& rgb, std::string& error) override {
        // Calls 1 and 2 deliver a flat grey image; from call 3 on the source reports itself lost.
        // The error text is the one the test later finds in the log.
        if (++calls <= 2) {
            rgb.assign(size, 50);
            return Take::NewFrame;
        }
        error = "VIDIOC_DQBUF: No such device";
        return Take::Lost;
    }
    size_t size = 0;
    int calls = 0;
};
} // namespace

TEST_F(Reality, ACameraThatVanishesClosesThePictureLikeAFailedOpen) {
    // The factory has to be in place before opening, since opening creates the source.
    WebCamTexture::SetSourceFactoryForTests([](const std::string&) { return std::make_unique<VanishingCamera>(); });
    TestSupport::LogCapture log;
    auto& p = Make();
    p.Opened(true);
    ASSERT_TRUE(p.Opened());
    // Five frames go past the two good images, so the loss happens within the loop and the
    // remaining frames run on a closed picture.
    for (int i = 0; i < 5; ++i) Frame();
    WebCamTexture::SetSourceFactoryForTests(nullptr);
    EXPECT_FALSE(p.Opened());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // The loss is reported once, with the same error as a camera that was missing from the start,
    // although frames kept running afterwards.
    EXPECT_EQ(errors, std::vector<SpotterError>{SpotterError::CameraUnavailable});
    EXPECT_EQ(log.CountStartingWith("WebCamTexture.Update: Test pattern lost: VIDIOC_DQBUF: No such device"), 1u);
    EXPECT_EQ(started, 1);
}
