/*
 * Tests the webcam texture against a synthetic camera, a made-up source that fails, and the choice
 * of back end. The fixture owns a fake clock: Frame moves it and begins an engine frame, after
 * which didUpdateThisFrame tells whether a picture arrived. The synthetic camera either follows
 * that clock at the requested rate or, when scripted, delivers the frames a test releases. Back
 * end, source factory and clock are process-wide, so TearDown puts them back.
 */
#include "platform/Camera/WebCamTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "../EngineTestUtil.h"
#include "platform/Camera/SyntheticWebCam.h"
#include "platform/Time/Time.h"

using Engine::SyntheticWebCam;
using Engine::Time;
using Engine::WebCamResolution;
using Engine::WebCamTexture;

namespace {

class WebCam : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        // The lambda reads `now` through the fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        Time::SetRealtimeSource([this] { return now; });
        WebCamTexture::SetBackEndForTests(WebCamTexture::BackEnd::Synthetic);
        SyntheticWebCam::ResetForTests();
    }
    void TearDown() override {
        // Dropping the override lets the environment decide again, which the back end test at the
        // end of the file relies on.
        WebCamTexture::SetBackEndForTests(std::nullopt);
        WebCamTexture::SetSourceFactoryForTests(nullptr);
        SyntheticWebCam::ResetForTests();
        Time::SetRealtimeSource(nullptr);
        Time::Reset();
    }
    // The clock moves before the frame begins, so the new frame already sees the new time. Call
    // this before asking for an update.
    void Frame(double step = 1.0 / 60) {
        now += step;
        Time::BeginFrame(step);
    }
    double now = 0;
};

// Pixels of the texture, where row 0 is the bottom of the picture.
Engine::Color32 At(Engine::Texture2D& t, int x, int yFromTop) {
    // Turns a row counted from the top into one counted from the bottom: in a picture 480 high, 20
    // from the top is row 459.
    Engine::Color c = t.GetPixel(x, t.height() - 1 - yFromTop);
    // Rounds instead of cutting off, since a byte divided by 255 and multiplied back can land just
    // below its value. Alpha is fixed at 255, not read from the texture.
    return {uint8_t(std::lround(c.r * 255)), uint8_t(std::lround(c.g * 255)), uint8_t(std::lround(c.b * 255)), 255};
}

} // namespace

TEST_F(WebCam, DeviceListFollowsTheBackEnd) {
    auto devices = WebCamTexture::devices();
    ASSERT_TRUE(devices);
    ASSERT_EQ(devices->size(), 1u);
    EXPECT_EQ((*devices)[0].name, "Test pattern");
    EXPECT_FALSE((*devices)[0].isFrontFacing);
    ASSERT_TRUE((*devices)[0].availableResolutions);
    EXPECT_EQ(*(*devices)[0].availableResolutions,
              (std::vector<WebCamResolution>{{640, 480, 30}, {1280, 720, 30}, {1920, 1080, 30}}));
    EXPECT_EQ((*(*devices)[0].availableResolutions)[2].ToString(), "1920 x 1080 @ 30Hz");

    // nullopt stands for a device that does not tell its resolutions, which is kept apart from a
    // list with entries.
    SyntheticWebCam::SetResolutions(std::nullopt);
    EXPECT_FALSE(WebCamTexture::devices()->at(0).availableResolutions);
    SyntheticWebCam::SetResolutions(std::vector<WebCamResolution>{{800, 600, 15.5}});
    EXPECT_EQ(WebCamTexture::devices()->at(0).availableResolutions->at(0).ToString(), "800 x 600 @ 15.5Hz");

    // With no back end there is no list at all, as opposed to the empty list of a back end that
    // finds no device.
    WebCamTexture::SetBackEndForTests(WebCamTexture::BackEnd::None);
    EXPECT_FALSE(WebCamTexture::devices());
}

TEST_F(WebCam, ThePatternLandsUprightWithItsBarsAndFrameNumber) {
    // Scripted frames come when released, so the frame number drawn in the picture is known
    // exactly.
    SyntheticWebCam::SetScripted(true);
    WebCamTexture cam("Test pattern", 640, 480);
    // Before Play the texture reports a width of 16; the requested size shows once the camera is
    // open.
    EXPECT_EQ(cam.width(), 16);
    cam.Play();
    ASSERT_TRUE(cam.isPlaying());
    EXPECT_EQ(cam.width(), 640);
    EXPECT_EQ(cam.height(), 480);
    auto& tex = *cam.texture();
    for (int frame = 0; frame < 2; ++frame) {
        SyntheticWebCam::ReleaseFrames(1);
        Frame();
        ASSERT_TRUE(cam.didUpdateThisFrame());
    }
    EXPECT_EQ(tex.format(), Engine::TextureFormat::RGB24);
    for (int bar = 0; bar < SyntheticWebCam::BarCount; ++bar) {
        const auto& want = SyntheticWebCam::BarColor(bar);
        // Eight bars across 640 pixels are 80 wide, so this samples the middle of each: 40, 120,
        // up to 600. Row 20 from the top is well clear of the counter blocks sampled near the
        // bottom.
        Engine::Color32 got = At(tex, bar * 80 + 40, 20);
        EXPECT_EQ((std::array<int, 3>{got.r, got.g, got.b}), (std::array<int, 3>{want[0], want[1], want[2]}))
            << "bar " << bar;
    }
    // Second frame: number 1, so only the rightmost counter block is white.
    EXPECT_EQ(At(tex, 640 - 20, 470).r, 235);
    // x = 620 lies in the lit block, 580 and 20 in dark ones. The pattern's white is 235 and its
    // black 16, not 255 and 0.
    EXPECT_EQ(At(tex, 640 - 60, 470).r, 16);
    EXPECT_EQ(At(tex, 20, 470).r, 16);
}

TEST_F(WebCam, ScriptedFramesUpdateOncePerFrame) {
    SyntheticWebCam::SetScripted(true);
    WebCamTexture cam("Test pattern", 320, 240);
    cam.Play();
    std::vector<bool> seen;
    // Two frames released together are shown one per engine frame, not merged. Updates are
    // therefore seen in frames 1 and 2 and not in 3 and 4, and each answer appears twice in the
    // list.
    SyntheticWebCam::ReleaseFrames(2);
    for (int i = 0; i < 4; ++i) {
        Frame();
        seen.push_back(cam.didUpdateThisFrame());
        seen.push_back(cam.didUpdateThisFrame()); // asking twice in a frame changes nothing
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true, false, false, false, false}));
    cam.Stop();
    // A frame released after Stop must not reach the texture.
    SyntheticWebCam::ReleaseFrames(1);
    Frame();
    EXPECT_FALSE(cam.didUpdateThisFrame());
}

TEST_F(WebCam, FramesFollowTheRequestedRate) {
    struct Case {
        float fps;
        double step;
        int frames;
        int expected;
    };
    // The first two cases cover one second, so the camera's rate decides: 30 and 15 updates. In
    // the third the engine runs at 20 frames a second, slower than the camera, and can show at
    // most one picture a frame, hence 20.
    for (Case c : {Case{30, 1.0 / 60, 60, 30}, Case{15, 1.0 / 60, 60, 15}, Case{30, 1.0 / 20, 20, 20}}) {
        WebCamTexture cam("Test pattern", 64, 48, c.fps);
        cam.Play();
        int updates = 0;
        for (int i = 0; i < c.frames; ++i) {
            Frame(c.step);
            updates += cam.didUpdateThisFrame();
        }
        // Adding up the steps is inexact, so a picture due right at the edge may fall on either
        // side.
        EXPECT_NEAR(updates, c.expected, 1) << c.fps << " fps";
    }
}

TEST_F(WebCam, RotationAndMirroringAreScriptable) {
    WebCamTexture cam("Test pattern", 64, 48);
    cam.Play();
    EXPECT_EQ(cam.videoRotationAngle(), 0);
    EXPECT_FALSE(cam.videoVerticallyMirrored());
    // Changed after Play and read without a new frame, so both values must be asked of the camera
    // each time and not kept from its start.
    SyntheticWebCam::SetRotation(90);
    SyntheticWebCam::SetVerticallyMirrored(true);
    EXPECT_EQ(cam.videoRotationAngle(), 90);
    EXPECT_TRUE(cam.videoVerticallyMirrored());
}

TEST_F(WebCam, UnknownDeviceDoesNotPlayAndSaysSo) {
    LogCapture log;
    WebCamTexture cam("Nothing here", 64, 48);
    cam.Play();
    EXPECT_FALSE(cam.isPlaying());
    EXPECT_EQ(log.errors, V({"WebCamTexture.Play: no camera named Nothing here"}));
}

namespace {
// A device that delivers one frame and then goes away.
class VanishingSource : public Engine::WebCamSource {
public:
    // Leaves the size arguments as they came, so the texture keeps the size it asked for.
    bool Open(int&, int&, float, std::string&) override { return true; }
    void Close() override {}
    Take TakeFrame(std::vector<uint8_t>& rgb, std::string& error) override {
        if (++calls == 1) {
            // Fills exactly one 8 x 8 RGB picture, 192 bytes, so a texture using this source must
            // ask for 8 by 8.
            rgb.assign(8 * 8 * 3, 100);
            return Take::NewFrame;
        }
        error = "VIDIOC_DQBUF: No such device";
        return Take::Lost;
    }
    int calls = 0;
};
} // namespace

TEST_F(WebCam, ADeviceThatVanishesStopsTheTextureWithOneLogLine) {
    LogCapture log;
    // Each call of the factory makes a new source whose count starts at 0, so the first frame
    // always succeeds.
    WebCamTexture::SetSourceFactoryForTests([](const std::string&) { return std::make_unique<VanishingSource>(); });
    WebCamTexture cam("Test pattern", 8, 8);
    cam.Play();
    Frame();
    EXPECT_TRUE(cam.didUpdateThisFrame());
    EXPECT_EQ(At(*cam.texture(), 3, 3).g, 100);
    Frame();
    EXPECT_FALSE(cam.didUpdateThisFrame());
    EXPECT_FALSE(cam.isPlaying());
    EXPECT_TRUE(cam.deviceLost());
    // A third frame shows that a lost device is not asked again: another attempt would return Lost
    // once more and could add a second log line.
    Frame();
    EXPECT_FALSE(cam.didUpdateThisFrame());
    EXPECT_EQ(log.errors, V({"WebCamTexture.Update: Test pattern lost: VIDIOC_DQBUF: No such device"}));
}

// Stands outside the fixture on purpose of its setup: the fixture's back end override would hide
// the variable under test.
TEST(WebCamBackEnd, TheEnvironmentPicksTheBackEnd) {
    struct Case {
        const char* value;
        WebCamTexture::BackEnd expected;
    };
    const char* old = std::getenv("NOCTILO_WEBCAM");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards `old` serves just
    // to tell whether the variable was set.
    std::string saved = old ? old : "";
    // An empty or unknown value, such as "webcam", falls back to Auto.
    for (Case c : {Case{"", WebCamTexture::BackEnd::Auto}, Case{"auto", WebCamTexture::BackEnd::Auto},
                   Case{"v4l2", WebCamTexture::BackEnd::V4l2}, Case{"synthetic", WebCamTexture::BackEnd::Synthetic},
                   Case{"none", WebCamTexture::BackEnd::None}, Case{"webcam", WebCamTexture::BackEnd::Auto}}) {
        setenv("NOCTILO_WEBCAM", c.value, 1);
        EXPECT_EQ(WebCamTexture::backEnd(), c.expected) << c.value;
    }
    setenv("NOCTILO_WEBCAM", "none", 1);
    EXPECT_FALSE(WebCamTexture::devices());
    // V4L2 answers with the capture devices it finds, an empty list on a machine without any.
    setenv("NOCTILO_WEBCAM", "v4l2", 1);
    auto v4l2 = WebCamTexture::devices();
    ASSERT_TRUE(v4l2);
    for (const auto& d : *v4l2) EXPECT_FALSE(d.isFrontFacing) << d.name;
    // Auto falls back to the pattern exactly when V4L2 finds nothing.
    setenv("NOCTILO_WEBCAM", "auto", 1);
    auto any = WebCamTexture::devices();
    ASSERT_TRUE(any);
    if (v4l2->empty()) EXPECT_EQ(any->at(0).name, "Test pattern");
    else EXPECT_EQ(any->size(), v4l2->size());
    // A variable that was unset is removed again instead of being left behind as an empty string.
    if (old) setenv("NOCTILO_WEBCAM", saved.c_str(), 1);
    else unsetenv("NOCTILO_WEBCAM");
}
