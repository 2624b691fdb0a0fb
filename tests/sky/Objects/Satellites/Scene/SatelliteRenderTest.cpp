/*
 * Draws the ISS through the real template, camera and graphics device, then measures the pixels
 * that come back. The fixture prepares the engine's global state, a Tokyo observer, a clock and an
 * off-screen target, and undoes it after each test. A test aims the viewer and the camera alike,
 * makes the drawing with MakeIss, advances it with Frame and reads the image with Pixels. One test
 * covers the distant point and its tail, the other the close-up model and the default that
 * replaces an unknown one.
 */
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Singleton.h"
#include "platform/Bundles/AssetBundle.h"
#include "platform/Core/Application.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Template.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Satellites/Scene/SatelliteSceneObject.h"
#include "sky/Objects/Satellites/Scene/SatelliteTypes.h"
#include "sky/Objects/Solar/Surface/PathManager.h"
#include "sky/Scene/IViewer.h"
#include "tests/common/SettingsHome.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/sky/Objects/Satellites/SatelliteSupport.h"
#include "tests/support/PngFile.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace SatelliteTestSupport;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
namespace Sky = Morvane::Sky;

// The render target, the screen size, the viewer and the pixel loops share these two numbers; if
// one of them differed, the measured positions would be off.
constexpr int kW = 480, kH = 270;
constexpr double kDeg = M_PI / 180;
// Used both for the path hook and for the folder the fixture bundles are packed into, so the
// loader looks where UnpackModels wrote.
constexpr const char* kModelPrefix = "Storage/NXStore.Satellites";

// Frame moves jd while now stays put and step stays 0, so the jumps between frames don't count as
// a fast clock.
class Clock : public Sky::ITimeData {
public:
    double NowJd() const override { return kNowJd; }
    double Jd() const override { return jd; }
    double JdStep() const override { return step; }
    bool NowMode() const override { return false; }
    double jd = 0, step = 0;
};

// The sky camera at the sky's observer, looking where it is told, upright.
class Viewer : public Sky::IViewer {
public:
    Vector3D Position() const override { return position; }
    QuaternionD Rotation() const override { return rotation; }
    // The tangent of half the vertical field: for 10 degrees, tan(5 degrees) = 0.0875.
    double Tan() const override { return std::tan(fieldDeg / 2 * kDeg); }
    double Near() const override { return 1e-6; }
    double FarMNear() const override { return 1e4; }
    std::shared_ptr<Sky::SkyObject> TrackedObject() const override { return nullptr; }
    double Height() const override { return kH; }
    double Width() const override { return kW; }
    Vector3D position;
    QuaternionD rotation = QuaternionD::identity();
    double fieldDeg = 10; // vertical
};

// The world direction of an altitude and azimuth (degrees) in the observer's frame.
Vector3D Direction(Sky::INavigator& navigator, double jd, double alt, double az) {
    // In the local frame y is up, z points to azimuth 0 and x to azimuth 90, so altitude 0 and
    // azimuth 90 give (1, 0, 0). LookRotation then turns this into the world frame for the given
    // date.
    const Vector3D local(std::cos(alt * kDeg) * std::sin(az * kDeg), std::sin(alt * kDeg),
                         std::cos(alt * kDeg) * std::cos(az * kDeg));
    return navigator.LookRotation(jd) * local;
}

struct Lit {
    double x = 0, y = 0;
    int count = 0;
};

// Centroid of the pixels brighter than `threshold` in red and green.
Lit Centroid(const std::vector<Engine::Color32>& pixels, int threshold) {
    Lit lit;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Engine::Color32 p = pixels[size_t(y * kW + x)];
            // Asking for red as well as green leaves out the blue tail and the dark blue
            // background, so the centroid belongs to the point alone.
            if (p.r < threshold || p.g < threshold) continue;
            // Adds half a pixel because positions are measured at pixel centres, while the
            // screen's middle, 240 by 135, lies on a pixel corner.
            lit.x += x + 0.5, lit.y += y + 0.5, ++lit.count;
        }
    // With nothing lit the result stays at 0, 0, which looks like a real corner position, so a
    // caller has to check count as well.
    if (lit.count) lit.x /= lit.count, lit.y /= lit.count;
    return lit;
}

// Extends the satellite fixture with a device, a renderer and a player that runs without a window.
// Much of what it touches is global, so SetUp resets it before use and TearDown clears it again
// for the next test.
class SatelliteRender : public SatelliteSky {
protected:
    void SetUp() override {
        SatelliteSky::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here before
        // the device is touched.
        if (IsSkipped()) return;
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        Engine::RenderTexture::ResetForTests();
        Engine::Template::ClearCache();
        Engine::Screen::SetSize(kW, kH);
        Engine::Shader::SetGlobalVector("_DeviceScreenParams", Engine::Vector4(kW, kH, float(kW) / kH, 1));
        // The registry outlives a single test, so the rendering components are registered only
        // when they are not there yet.
        if (!Engine::ComponentRegistry::Find("Engine.MeshFilter")) Engine::RegisterRenderingComponents();
        Sky::RegisterSatelliteTypes();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Sky::PathManager::SatelliteModelPathPrefix = [] { return std::string(kModelPrefix); };
        device_ = &TestDevice();
        renderer_ = std::make_unique<Engine::DeviceFrameRenderer>(*device_);
        player_.SetRenderer(renderer_.get());
        target_ = std::make_shared<Engine::RenderTexture>(kW, kH, 24);
        auto& hooks = Sky::DezOdirBase::Instance();
        // The hook captures this fixture, so TearDown has to reset the hooks before the fixture is
        // gone.
        hooks.GetViewer.Set([this] { return viewer_; });
        hooks.GetProjectionHighQuality.Set([] { return true; });
        navigator_ = At(kTokyo);
        iss_ = Iss();
        clock_.jd = Jd(2018, 1, 25, 9, 29, 38);
        // Set once for the starting date. Frame moves the clock but not the viewer.
        viewer_->position = navigator_->Position(clock_.jd);
    }
    void TearDown() override {
        // The player holds a plain pointer to the renderer, so it is detached before the player
        // quits.
        player_.SetRenderer(nullptr);
        player_.Quit();
        Sky::DezOdirBase::ResetForTests();
        Sky::PathManager::ResetForTests();
        // The player's end marks the singletons as quit, the dispatcher among them.
        Morvane::Dispatcher::ResetForTests();
        Morvane::ResetAllSingletonsForTests();
        Engine::Screen::ResetForTests();
        Engine::Shader::ResetForTests();
        SatelliteSky::TearDown();
    }
    // The template's copy, drawing the ISS for the viewer.
    Sky::SatelliteSceneObject* MakeIss() {
        auto original = Engine::Template::Load("Prefabs/Satellites/Satellite");
        EXPECT_TRUE(original);
        Engine::SceneObject* node = original ? Engine::Instantiate(original) : nullptr;
        // Returns null when the template can't be loaded or lacks the component, so the tests
        // assert on the result before using it.
        auto* drawing = node ? node->GetComponent<Sky::SatelliteSceneObject>() : nullptr;
        if (!drawing) return nullptr;
        // Clock, navigator and viewer go in as plain pointers owned by the fixture. The satellite
        // is whatever iss_ holds at this moment, so a test that wants another one swaps iss_
        // first.
        drawing->Create(iss_, &clock_, navigator_.get(), nullptr, viewer_.get());
        // Visibility is forced on, so the pixel checks don't depend on daylight or the Earth's
        // shadow.
        drawing->IsVisible = [](Sky::Satellite&, double) { return true; };
        drawing->UpdateColors({1, 1, 0.6f, 1}, {0.3f, 0.8f, 1, 1}, {1, 1, 1, 1});
        return drawing;
    }
    Engine::Camera* MakeCamera() {
        auto* camera = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
        camera->SetTargetTexture(target_);
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Engine::Color(0.01f, 0.015f, 0.04f, 1));
        // Equal to the viewer's near distance, so the camera and the viewer describe the same
        // view.
        camera->SetNearClipPlane(1e-6f);
        // The field is read once here, so a test has to set fieldDeg before it makes the camera.
        camera->SetFieldOfView(float(viewer_->fieldDeg));
        return camera;
    }
    // A frame of 1/60 s with the clock moved by `seconds`.
    void Frame(Sky::SatelliteSceneObject& drawing, double seconds) {
        // The clock counts days, hence the division. The drawing is updated after the clock moves
        // and before the player steps, so the image shows the new date.
        clock_.jd += seconds / 86400;
        drawing.UpdateVisibility(false, 1.0f / 60, true);
        player_.Step(1.0 / 60);
    }
    // Frames with the clock held until the condition holds or 20 s have gone by: bundles open on a worker.
    void FramesUntil(Sky::SatelliteSceneObject& drawing, const std::function<bool()>& condition) {
        // A bundle that never arrives ends the wait after the time limit; the caller then asserts
        // the condition again to turn that into a failure.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < giveUp) {
            Frame(drawing, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::vector<Engine::Color32> Pixels(const char* png) {
        auto pixels = device_->ReadPixels(target_, 0, 0, kW, kH);
        TestSupport::WritePng(png, pixels, kW, kH);
        return pixels;
    }

    // The fixture pack of models, as the content download leaves it in the data folder.
    void UnpackModels() {
        const std::filesystem::path folder =
            std::filesystem::path(Engine::Application::persistentDataPath()) / kModelPrefix / "bundles" / "Template";
        std::filesystem::create_directories(folder);
        for (const std::string name : {"Default", "iss"}) {
            std::string error;
            // Packs one JSON fixture per bundle under the model's own name, which is also the last
            // part of the path the drawing asks for.
            ASSERT_TRUE(Engine::AssetBundle::Pack((folder / (name + ".bundle")).string(),
                                                  {{name, "TextAsset", name + ".json"}},
                                                  NOCTILO_FIXTURES_DIR "/satellites/models", &error))
                << error;
        }
    }

    TestSupport::SettingsHome home_;
    Engine::GraphicsDevice* device_ = nullptr;
    // Declared before the target and the player, so it is destroyed after both of them.
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer_;
    std::shared_ptr<Engine::RenderTexture> target_;
    Engine::HeadlessPlayer player_;
    std::shared_ptr<Viewer> viewer_ = std::make_shared<Viewer>();
    std::unique_ptr<Sky::PlanetNavigator> navigator_;
    std::shared_ptr<Sky::Satellite> iss_;
    Clock clock_;
};

TEST_F(SatelliteRender, TheIssPointStandsWhereEphemSeesItOverTokyoWithItsTailBehind) {
    const double jd = clock_.jd;
    const auto ref = Ephem("state", kTokyo, {Num(jd)}, 3);
    ASSERT_EQ(ref.size(), 3u);
    // The camera looks where ephem puts the ISS; the point must sit at the centre.
    const Vector3D look = Direction(*navigator_, jd, ref[0], ref[1]);
    viewer_->rotation = QuaternionD::LookRotation(look, navigator_->Up(jd));
    // The sky's own answer points the same way as its drawing.
    const Vector3D own =
        Direction(*navigator_, jd, iss_->GetAltitude(jd, *navigator_), iss_->GetAzimuth(jd, *navigator_));
    // Altitude and azimuth, turned back into a direction, must agree with the position used for
    // drawing. The two come from separate calls, so a different observer in one of them would show
    // here.
    EXPECT_LT(Vector3D::Angle(own, (iss_->GetPosition(jd, *navigator_) - viewer_->position).normalized()), 1e-6);
    Engine::Camera* camera = MakeCamera();
    camera->transform()->SetRotation(static_cast<Engine::Quaternion>(viewer_->rotation));
    auto* drawing = MakeIss();
    ASSERT_NE(drawing, nullptr);
    drawing->OnEnable(true); // opaque from the first frame
    Frame(*drawing, 0);
    const Lit point = Centroid(Pixels("satellite-iss-point.png"), 120);
    ASSERT_GT(point.count, 10) << "no point drawn";
    // One pixel is 10 / 270 = 0.037 degrees, so the limit of 0.2 degrees allows the point to sit
    // about 5 pixels off centre.
    const double pixelDeg = viewer_->fieldDeg / kH;
    EXPECT_LT(std::hypot(point.x - kW / 2.0, point.y - kH / 2.0) * pixelDeg, 0.2)
        << "point at " << point.x << ", " << point.y;

    // At 60 times the clock's speed the tail trails the last eight frames.
    for (int i = 0; i < 12; ++i) Frame(*drawing, 1.0);
    ASSERT_TRUE(drawing->tail.shown);
    ASSERT_EQ(drawing->tail.points.size(), 8u);
    // The satellite has moved on by twelve seconds, so the view is aimed at it again. Viewer and
    // camera must turn together, because the tail point below is placed by the one and projected
    // by the other.
    viewer_->rotation =
        QuaternionD::LookRotation((drawing->position - viewer_->position).normalized(), navigator_->Up(clock_.jd));
    camera->transform()->SetRotation(static_cast<Engine::Quaternion>(viewer_->rotation));
    Frame(*drawing, 1.0);
    const auto pixels = Pixels("satellite-iss-tail.png");
    const Lit now = Centroid(pixels, 120);
    ASSERT_GT(now.count, 10);
    // Where the oldest tail point falls on screen: the tail's light lies on that side of the point.
    const Engine::Vector3 oldest =
        camera->WorldToScreenPoint(viewer_->AstroToScene(drawing->tail.points.front(), false, false));
    const double ox = oldest.x - now.x, oy = oldest.y - now.y;
    // With a shorter tail the direction from the point to its end would be too uncertain to tell
    // one side from the other.
    ASSERT_GT(std::hypot(ox, oy), 10) << "the tail is too short to see";
    // The sign of the dot product with the direction to the oldest tail point sorts the pixels:
    // positive lies behind the satellite, the rest ahead. A circle of 6 pixels around the point is
    // left out, since its own glow falls on both sides.
    int behind = 0, ahead = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Engine::Color32 p = pixels[size_t(y * kW + x)];
            const double px = x + 0.5 - now.x, py = y + 0.5 - now.y;
            // Tail-coloured pixels (blue over red) away from the point itself.
            if (p.b < 60 || p.b < p.r + 30 || px * px + py * py < 36) continue;
            (px * ox + py * oy > 0 ? behind : ahead) += 1;
        }
    EXPECT_GT(behind, 20);
    // A few stray pixels are tolerated: with 50 behind, at most 5 may lie ahead.
    EXPECT_LT(ahead, behind / 10 + 1);
}

TEST_F(SatelliteRender, CloseUpTheModelLoadsByItsIdAndFallsBackToTheDefault) {
    UnpackModels();
    const double jd = clock_.jd;
    // A half-degree field: the ISS, 450 km off, spans far more than twice the point's 8 pixels.
    viewer_->fieldDeg = 0.5;
    viewer_->rotation = QuaternionD::LookRotation((iss_->GetPosition(jd, *navigator_) - viewer_->position).normalized(),
                                                  navigator_->Up(jd));
    Engine::Camera* camera = MakeCamera();
    camera->transform()->SetRotation(static_cast<Engine::Quaternion>(viewer_->rotation));
    // The id is set before the drawing is made, because the path checked below is already settled
    // at creation.
    iss_->ModelId = "iss";
    auto* drawing = MakeIss();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(drawing->model);
    EXPECT_EQ(drawing->model->SourcePath(), std::string(kModelPrefix) + "/bundles/iss");
    drawing->OnEnable(true);
    FramesUntil(*drawing, [&] { return drawing->model->active; });
    ASSERT_TRUE(drawing->model->active) << "the model never came";
    // Sixteen is twice the point's 8 pixels, the size from which the model stands in for the
    // point; the two must not be shown together.
    EXPECT_GE(drawing->model->PixelSize(), 16);
    EXPECT_FALSE(drawing->point.active);
    Engine::SceneObject* loaded = drawing->model->LoadedModel();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), "iss(Clone)");
    Frame(*drawing, 0);
    const auto pixels = Pixels("satellite-iss-model.png");
    // A lower threshold than for the point, so the dimmer parts of the model count too.
    const Lit body = Centroid(pixels, 60);
    EXPECT_GT(body.count, 200) << "the model covers little of the screen";
    EXPECT_LT(std::hypot(body.x - kW / 2.0, body.y - kH / 2.0), 40);

    // A model the pack lacks fails once; the next load takes the default one.
    auto other = Iss();
    other->ModelId = "no-such-model";
    // MakeIss draws whatever iss_ holds, so the satellite with the unknown id has to take its
    // place first.
    iss_ = other;
    auto* second = MakeIss();
    ASSERT_NE(second, nullptr);
    second->OnEnable(true);
    FramesUntil(*second, [&] { return second->model->active; });
    ASSERT_TRUE(second->model->active);
    // The path itself has switched to the default, so the name check below proves a real load and
    // not a leftover of the first model.
    EXPECT_EQ(second->model->SourcePath(), std::string(kModelPrefix) + "/bundles/Default");
    ASSERT_TRUE(second->model->LoadedModel());
    EXPECT_EQ(second->model->LoadedModel()->name(), "Default(Clone)");
}

} // namespace
