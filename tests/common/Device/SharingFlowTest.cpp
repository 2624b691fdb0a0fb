/*
 * Takes sharing pictures with a headless OpenGL device and follows them to the share panel or the
 * gallery. The state passed to Capture selects a card template by its component type; the manager
 * renders the card with the sharing camera, writes a PNG and calls the handler in a later frame.
 * Tests then give the file paths to a SharingManager and look at the outbox, the pictures folder,
 * the stored preferences and the alert counters. Frames advance time by 0.1 seconds, which decides
 * whether a capture has had time to finish.
 */
#include "common/CaptureScreenshotManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../LogCapture.h"
#include "../MainLoop.h"
#include "../SettingsHome.h"
#include "common/AndroidPermissions.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Colored.h"
#include "common/Interface/SharingCardHost.h"
#include "common/Interface/Styles.h"
#include "common/Sharing.h"
#include "common/Utils.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Android/PluginThread.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "tests/platform/Rendering/OpenGL/HeadlessDevice.h"

using namespace Morvane;
namespace fs = std::filesystem;
using Engine::Android::StandInSettings;

namespace {

// A card that reports itself ready only when told to. With the flag off it never does, and the
// capture has to go ahead by its time limit.
class TestCard : public BaseSharing {
public:
    // Static because the template builder creates the card and a test has no instance to set
    // beforehand. SetUp turns it off again.
    static bool readyAtStart;
    void Start() override {
        if (readyAtStart) OnControlIsReady();
    }
};
bool TestCard::readyAtStart = false;

// No template carries this component, so a request with UnknownState cannot be served.
class OtherCard : public BaseSharing {};

struct CardState : BaseSharingState<TestCard> {};
struct UnknownState : BaseSharingState<OtherCard> {};

// Stands in for the alert windows. It counts the calls and replies at once, inside the request,
// with the prepared answer; the default one declines.
class Alerts : public ISharingAlertController {
public:
    int asked = 0, notAllowed = 0;
    std::string answer = "ButtonCancel";
    void RequestPermissionToSaveInGallery(std::function<void(const std::string&)> reply) override {
        ++asked;
        reply(answer);
    }
    void NotAllowedToSaveInGallery() override { ++notAllowed; }
};

// What a capture handler received. The counter tells a completion that never came from one that
// reported failure, and would show a second call.
struct Captured {
    int calls = 0;
    bool success = false;
    std::string preview, sharing;
};

class SharingFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // A resource folder already given in the environment is kept; the source tree is only the
        // fallback.
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        Engine::RenderTexture::ResetForTests();
        Sharing::ResetForTests();
        AndroidPermissions::ResetForTests();
        ServiceInitializer::ClearAll();
        TestCard::readyAtStart = false;
        device = HeadlessTestDevice();
        // A fatal failure here skips the test body, but TearDown still runs, and resetting the
        // empty renderer pointer there does no harm.
        ASSERT_NE(device, nullptr) << "no headless OpenGL context";
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        // Must come before the Template::Load call below, which asks for this name.
        Engine::Template::RegisterBuilder("Test/SharingCard",
                                          [](Engine::SceneObject& root) { root.AddComponent<TestCard>(); });

        auto* camNode = Engine::SceneObject::Create("SharingCamera");
        camera = camNode->AddComponent<Engine::Camera>();
        camera->SetEnabled(false); // renders only when asked
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        // Solid red is the known colour that the picture test looks for in the saved pixels.
        camera->SetBackgroundColor(Engine::Color(1, 0, 0, 1));
        camera->SetOrthographic(true);

        auto* node = Engine::SceneObject::Create("CaptureScreenshotManager");
        // The node stays inactive until the camera and templates are assigned, so the manager does
        // not become active half set up.
        node->SetActive(false);
        manager = node->AddComponent<CaptureScreenshotManager>();
        manager->sharingCamera = camera;
        manager->presetTemplates = {Engine::Template::Load("Test/SharingCard")};
        node->SetActive(true);
        ServiceInitializer::RegisterInstance<ISharingAlertController>(alerts);
    }
    void TearDown() override {
        ServiceInitializer::ClearAll();
        // The loop shuts down while the renderer still exists; the shared templates, shaders and
        // resources are cleared only after both are gone.
        loop.Shutdown();
        renderer.reset();
        Sharing::ResetForTests();
        AndroidPermissions::ResetForTests();
        StandInSettings::ResetForTests();
        Engine::Template::ClearCache();
        Engine::Shader::ResetForTests();
        Engine::Resources::Reset();
        // A case sets a small screen; later tests in this process expect the usual one.
        Engine::Screen::ResetForTests();
    }
    // The handler writes through a reference, so the Captured object must outlive the capture.
    ScreenshotCapturedHandler Into(Captured& c) {
        return [&c](bool ok, std::shared_ptr<IPanelState>, const std::string& p, const std::string& s, SharingTypes) {
            ++c.calls;
            c.success = ok;
            c.preview = p;
            c.sharing = s;
        };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Android::PluginThread::WaitIdle();
            loop.Frame(0.1);
        }
    }
    static int OutboxCount(const std::string& kind) {
        int n = 0;
        // Each comparison adds 1 for a matching file and 0 otherwise.
        for (auto& e : fs::directory_iterator(StandInSettings::OutboxFolder()))
            n += e.path().filename().string().rfind(kind + "-", 0) == 0 && e.path().extension() == ".json";
        return n;
    }

    // Members are destroyed in reverse order, so the settings home outlives the loop and
    // everything declared after it.
    TestSupport::SettingsHome home;
    TestSupport::MainLoop loop;
    // Borrowed from HeadlessTestDevice; the fixture never deletes it.
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    Engine::Camera* camera = nullptr;
    CaptureScreenshotManager* manager = nullptr;
    // Shared, because the registered service and the test both need it: the test reads the
    // counters afterwards.
    std::shared_ptr<Alerts> alerts = std::make_shared<Alerts>();
};

} // namespace

TEST_F(SharingFlow, ACardNeverReadyIsCapturedAfterTwoSecondsIntoTheSharingFile) {
    Captured c;
    manager->Capture(std::make_shared<CardState>(), Into(c));
    ASSERT_TRUE(manager->HasCard());
    // 15 frames make 1.5 seconds, still short of the limit; the next 10 bring it to 2.5.
    Frames(15);
    EXPECT_EQ(c.calls, 0);
    Frames(10);
    ASSERT_EQ(c.calls, 1);
    EXPECT_TRUE(c.success);
    fs::path expected = fs::path(Engine::Application::temporaryCachePath()) / "sharing" / "noctilo2image.png";
    EXPECT_EQ(c.sharing, expected.string());
    EXPECT_EQ(c.preview, c.sharing);
    EXPECT_FALSE(manager->HasCard());
    // After the capture the camera must be off the list and detached from the picture's texture,
    // or it would go on drawing there.
    EXPECT_TRUE(Sharing::screenshotCameras.empty());
    EXPECT_EQ(camera->targetTexture(), nullptr);

    std::ifstream in(expected, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size given here does not matter, since LoadImage takes the size from the PNG.
    Engine::Texture2D decoded(2, 2);
    ASSERT_TRUE(decoded.LoadImage(png));
    EXPECT_EQ(decoded.width(), 1080);
    EXPECT_EQ(decoded.height(), 1350);
    auto px = decoded.GetPixels32();
    EXPECT_EQ(px[0].r, 255);
    EXPECT_EQ(px[0].g, 0);
    // 1080 * 1350 / 2 = 729,000, which is the first pixel of row 675. The background therefore
    // reaches the middle of the picture, not only its corner.
    EXPECT_EQ(px[px.size() / 2].r, 255);
}

TEST_F(SharingFlow, AHostedCardTakesTheStyleAndIsLaidOutAtOnePixelAPointOnThePicturesSize) {
    // Three pixels a point on this screen: a card left at the screen's scale would show it.
    Engine::Screen::SetSize(400, 300);
    Engine::Screen::SetDpi(480);
    // Drops the scale kept from before, so that the new DPI takes effect.
    Utils::ResetPixelScale();
    Interface::Styles::ResetForTests();
    Interface::Styles::Instance().LoadText(R"({"colors": {"ink": [0, 51, 255, 255]}, "alpha": {}, "fontSizes": {},
                                              "modes": {"normal": {"CardInk": "ink"}}})");
    Interface::Styles::Instance().CurrentModeTag("normal");
    using Interface::Control;
    Engine::Template::RegisterBuilder("Test/FramedCard", [](Engine::SceneObject& root) {
        root.AddComponent<TestCard>();
        root.AddComponent<Control>()->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* frame = Engine::SceneObject::Create("Frame", &root)->AddComponent<Interface::Colored>();
        frame->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        // The same offset on all four sides makes the frame narrower and lower than the picture by
        // twice that offset, which the size checks at the end rely on.
        frame->BorderMin = frame->BorderMax = {BaseSharing::DEFAULT_FRAME_OFFSET, BaseSharing::DEFAULT_FRAME_OFFSET};
        frame->colorTag = "CardInk";
    });
    // A second manager beside the fixture's own, using the same camera. It too is wired up while
    // inactive.
    auto* node = Engine::SceneObject::Create("HostedManager");
    node->SetActive(false);
    auto* host = node->AddComponent<Interface::SharingCardHost>();
    auto* hosted = node->AddComponent<CaptureScreenshotManager>();
    hosted->sharingCamera = camera;
    hosted->_debugSharing = true; // the card stays after the capture, for the checks
    hosted->presetTemplates = {Engine::Template::Load("Test/FramedCard")};
    node->SetActive(true);

    Captured c;
    hosted->Capture(std::make_shared<CardState>(), Into(c));
    ASSERT_TRUE(hosted->HasCard());
    auto frames = node->GetComponentsInChildren<Interface::Colored>(true);
    ASSERT_EQ(frames.size(), 1u);
    Interface::Colored* frame = frames[0];
    // No frame has run since Capture, so scale and style must have been applied inside that call.
    EXPECT_FLOAT_EQ(frame->PixelScale(), 1);
    // CardInk leads to ink in the normal mode, and ink has green 51 and blue 255: 51 / 255 = 0.2
    // and 255 / 255 = 1.
    EXPECT_NEAR(frame->color.g, 0.2f, 1e-3f) << "restyled as the card arrives";
    EXPECT_NEAR(frame->color.b, 1.0f, 1e-3f);
    // This card never reports ready either, so 2.5 seconds are needed to pass the limit.
    Frames(25);
    ASSERT_EQ(c.calls, 1);
    EXPECT_TRUE(c.success);
    EXPECT_FLOAT_EQ(host->PixelScale(), 1);
    EXPECT_FLOAT_EQ(host->size.x, CaptureScreenshotManager::DEFAULT_SHARING_WIDTH);
    EXPECT_FLOAT_EQ(host->size.y, CaptureScreenshotManager::DEFAULT_SHARING_HEIGHT);
    EXPECT_FLOAT_EQ(frame->size.x, BaseSharing::DefaultFrameWidth) << "the picture's size less the frame offsets";
    EXPECT_FLOAT_EQ(frame->size.y, BaseSharing::DefaultFrameHeight);
    Engine::Object::Destroy(node);
    // TearDown does not cover the styles or the pixel scale, so the test puts them back itself.
    Interface::Styles::ResetForTests();
    Utils::ResetPixelScale();
}

TEST_F(SharingFlow, EveryRequestGetsItsCompletion) {
    TestSupport::LogCapture log;
    Captured first, second, unknown;
    manager->Capture(std::make_shared<CardState>(), Into(first));
    manager->Capture(std::make_shared<CardState>(), Into(second));
    // The first capture is still under way, so the second request is refused inside its own call.
    // It does not wait in a queue, and the first goes on undisturbed.
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.success);
    Frames(25);
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.success);
    // Made after the first capture has finished, so the refusal is due to the unknown card type
    // and not to a busy manager.
    manager->Capture(std::make_shared<UnknownState>(), Into(unknown));
    EXPECT_EQ(unknown.calls, 1);
    EXPECT_FALSE(unknown.success);
    EXPECT_EQ(log.CountStartingWith("SharingManager.Capture: sharing control of type "), 1u);
}

TEST_F(SharingFlow, ShareOpensThePanelAndAsksTheGalleryQuestionOnce) {
    TestCard::readyAtStart = true;
    for (int round = 0; round < 2; ++round) {
        Captured c;
        manager->Capture(std::make_shared<CardState>(), Into(c));
        // The card is ready at its start, so 0.4 seconds are enough and the time limit plays no
        // part.
        Frames(4);
        ASSERT_EQ(c.calls, 1) << round;
        // A new manager each round: that the question was already asked can be known only from the
        // stored preferences.
        SharingManager share;
        int done = 0;
        share.ScreenshotCaptured(std::make_shared<CardState>(), c.preview, c.sharing, SharingTypes::VuvOved,
                                 [&] { ++done; });
        EXPECT_EQ(done, 1);
    }
    EXPECT_EQ(OutboxCount("openSharePanel"), 2);
    // Cancelling is remembered as asked but not agreed, so the second round goes straight to the
    // panel.
    EXPECT_EQ(alerts->asked, 1);
    EXPECT_TRUE(PlayerPrefsEx::GetBool(SharingManager::AskedKey));
    EXPECT_FALSE(PlayerPrefsEx::GetBool(SharingManager::AgreeKey));
}

TEST_F(SharingFlow, AgreedSharesGoToTheGalleryAndADenialShowsOneAlert) {
    TestCard::readyAtStart = true;
    // Agreement stored in advance replaces the question: the picture goes to the gallery and no
    // panel opens.
    PlayerPrefsEx::SetBool(SharingManager::AgreeKey, true);
    Captured c;
    manager->Capture(std::make_shared<CardState>(), Into(c));
    Frames(4);
    ASSERT_TRUE(c.success);
    {
        // The manager is kept alive while the frames run, so that the save can finish before it is
        // destroyed. The null completion is allowed.
        SharingManager share;
        share.ScreenshotCaptured(std::make_shared<CardState>(), c.preview, c.sharing, SharingTypes::VuvOved, nullptr);
        Frames(2);
    }
    EXPECT_EQ(OutboxCount("openSharePanel"), 0);
    fs::path pictures = StandInSettings::PicturesFolder();
    bool saved = false;
    // The search goes through subfolders, so the test does not depend on which album folder
    // receives the picture.
    for (auto& e : fs::recursive_directory_iterator(pictures))
        saved = saved || e.path().filename() == "noctilo2image.png";
    EXPECT_TRUE(saved);

    StandInSettings::SetPermissionsPreGranted(false);
    StandInSettings::SetPermissionAnswer("android.permission.READ_EXTERNAL_STORAGE", StandInSettings::Denied);
    SharingManager share;
    // The second share has the same agreement but a refused permission. It must end in the
    // not-allowed alert, without the question being asked again.
    share.ScreenshotCaptured(std::make_shared<CardState>(), c.preview, c.sharing, SharingTypes::VuvOved, nullptr);
    Frames(3);
    EXPECT_EQ(alerts->notAllowed, 1);
    EXPECT_EQ(alerts->asked, 0);
}

TEST_F(SharingFlow, WithNoCamerasTheScreenIsCapturedInPlaceOfTheOldFile) {
    fs::path old = fs::path(Engine::Application::temporaryCachePath()) / "screenshot.png";
    // Not a valid PNG, so if this file were left in place the decoding below would fail.
    std::ofstream(old) << "stale";
    Engine::Screen::SetSize(64, 32);
    auto screen = std::make_shared<Engine::RenderTexture>(64, 32, 24);
    // The texture plays the part of the screen. Its blue content shows later that the file came
    // from this capture.
    device->SetScreenTarget(screen);
    device->SetRenderTarget(screen);
    device->Clear(true, true, Engine::Color(0, 0, 1, 1));
    // The card serves here only as an object on which the two routines can run.
    auto* host = Engine::SceneObject::Create("Host")->AddComponent<TestCard>();
    host->StartRoutine(Sharing::CaptureScreenshot(nullptr, nullptr, "", 0, 0));
    TestSupport::LogCapture log;
    int ran = 0;
    host->StartRoutine(Sharing::actionWithScreenshot([&] { ++ran; }, ""));
    Frames(3);
    // The device outlives this test and must not keep the test's texture as its screen.
    device->SetScreenTarget(nullptr);
    EXPECT_FALSE(Sharing::screenshotReady);
    // The action ran before the capture was written and found no file, not the old one.
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(log.CountStartingWith("FAIL!"), 1u);
    std::string seen = TestSupport::TempDir::Read(old);
    Engine::Texture2D decoded(2, 2);
    ASSERT_TRUE(decoded.LoadImage(std::vector<uint8_t>(seen.begin(), seen.end())));
    EXPECT_EQ(decoded.width(), 64);
    EXPECT_EQ(decoded.GetPixels32()[0].b, 255);
}

// Covers the three padding cases: one byte left over gives two padding signs, two bytes give one,
// and a length divisible by three, such as the six of "foobar", gives none.
TEST(SharingSupport, FeedbackMailCarriesTheBase64Attachment) {
    EXPECT_EQ(Base64Encode(""), "");
    EXPECT_EQ(Base64Encode("f"), "Zg==");
    EXPECT_EQ(Base64Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64Encode("foobar"), "Zm9vYmFy");
}
