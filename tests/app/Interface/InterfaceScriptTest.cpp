#include "app/Interface/InterfaceScript.h"

#include "app/Interface/VoiceSearchRoutine.h"

#include "app/Calendar/CalendarManager.h"
#include "app/Interface/HorizonLook.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/ITouchController.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyAtmosphere.h"
#include "app/Objects/Sky/States.h"
#include "common/AndroidPermissions.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Slider.h"
#include "common/Interface/Controls/Spinner.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/LocationService/Location.h"
#include "common/NotificationScript.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Application.h"
#include "platform/Input/InputDevices.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Template.h"
#include "platform/Sdk/LocalNotifications.h"
#include "sky/MilkyWay/GalaScript.h"
#include "sky/Objects/PlanetNavigator.h"
#include "starspotter/SpotterMode/RealityPlane.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"
#include "tests/app/Calendar/CountingCalendarService.h"
#include "tests/common/Interface/Alerts/AlertBuilder.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/SettingsHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Morvane::Interface::Button;
using Morvane::Interface::Control;
using Morvane::Noctilo::InfoState;
using Morvane::Noctilo::InterfaceScript;

class Recorder : public Morvane::Noctilo::ITouchController {
public:
    std::vector<std::string> calls;
    void TouchBegin(Vector2) override { calls.push_back("Begin"); }
    void TouchEnd() override { calls.push_back("End"); }
    void TouchMove(Vector2, Vector2) override { calls.push_back("Move"); }
    void TouchMove2(Vector2, Vector2, Vector2, Vector2) override { calls.push_back("Move2"); }
    void TouchZoom(Vector2, Vector2, Vector2, Vector2) override { calls.push_back("Zoom"); }
    void TouchWheel(float) override { calls.push_back("Wheel"); }
};

// A sensor-mode switch that is on until told otherwise, with no sensors behind it.
class FakeSwitcher : public Morvane::StarSpotter::SpotterSwitcher {
public:
    bool on = true;
    std::vector<bool> told;
    bool On() const override { return on; }
    void On(bool value) override {
        on = value;
        told.push_back(value);
    }
};

class MainScreen : public ::testing::Test {
protected:
    MainScreen() {
        const char* old = std::getenv("NOCTILO_RESOURCES");
        if (old) kept_ = old;
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Morvane::Noctilo::NoctiloTypes::Register();
        Engine::Screen::SetSize(800, 600);
        Engine::Screen::SetDpi(160);
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::Interface::HardwareInputManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&input);
        Morvane::ServiceInitializer::RegisterInstance<InfoState>(&info);
        InterfaceScript::Panels() = {};
    }
    ~MainScreen() override {
        player.Quit();
        InterfaceScript::Panels() = {};
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::Interface::HardwareInputManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ApplicationExtensions::ResetForTests();
        Engine::Application::ResetForTests();
        Engine::Screen::ResetForTests();
        Morvane::Utils::ResetPixelScale();
        if (!kept_.empty()) setenv("NOCTILO_RESOURCES", kept_.c_str(), 1);
        else unsetenv("NOCTILO_RESOURCES");
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
    }

    // The screen with a safe-zone child on the interface layer, started by one frame.
    InterfaceScript* Make(FakeSwitcher* switcher = nullptr) {
        if (switcher) Morvane::ServiceInitializer::RegisterInstance<Morvane::StarSpotter::SpotterSwitcher>(switcher);
        auto* root = Engine::SceneObject::Create("Interface");
        root->SetLayer(Engine::LayerMask::NameToLayer("UI"));
        auto* zone = Engine::SceneObject::Create("SafeZone", root);
        zone->SetLayer(root->layer());
        auto* safe = zone->AddComponent<Control>();
        safe->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen = root->AddComponent<InterfaceScript>();
        screen->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen->_safeZoneControl = safe;
        screen->Controller = &recorder;
        screen->voiceRecognizer = recognizerForMake;
        screen->Tap = [this](Vector2 p) { taps.push_back(p); };
        Frame();
        return screen;
    }
    void Frame() { player.Step(1.0 / 60.0); }
    static bool Shown(const Button* b) { return b && b->sceneObject()->activeSelf(); }

    Engine::HeadlessPlayer player;
    TestSupport::ScriptedInput input;
    InfoState info;
    Recorder recorder;
    std::vector<Vector2> taps;
    InterfaceScript* screen = nullptr;
    // What the next screen made listens through; the platform's when none.
    Morvane::Noctilo::IVoiceRecognizer* recognizerForMake = nullptr;
    std::string kept_;
};

TEST_F(MainScreen, CreatesTheSixButtonsAtTheirAnchorsOneUnitNearerOnTheInterfaceLayer) {
    Make();
    struct Case {
        Button* button;
        const char* name;
        int h, v;
    };
    const Case cases[] = {{screen->realityButton, "RealityButton", Control::MAX_SIDE, Control::MAX_SIDE},
                          {screen->shareButton, "ShareRoundButton", Control::MIN_SIDE, Control::MAX_SIDE},
                          {screen->searchButton, "SearchButton", Control::MIN_SIDE, Control::MIN_SIDE},
                          {screen->spotterButton, "SpotterButton", Control::MIN_SIDE, Control::MAX_SIDE},
                          {screen->menuButton, "MenuButton", Control::MAX_SIDE, Control::MIN_SIDE},
                          {screen->infoButton, "InfoButton", Control::CENTER, Control::MIN_SIDE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->sceneObject()->name(), c.name);
        EXPECT_EQ(c.button->Anchor[0], c.h);
        EXPECT_EQ(c.button->Anchor[1], c.v);
        EXPECT_EQ(c.button->sceneObject()->layer(), Engine::LayerMask::NameToLayer("UI"));
        EXPECT_FLOAT_EQ(c.button->sceneObject()->transform()->localPosition().z, -1.0f);
        EXPECT_EQ(c.button->sceneObject()->parent(), screen->_safeZoneControl->sceneObject());
    }
    EXPECT_EQ(screen->infoButton->alpha, 0.0f);
}

TEST_F(MainScreen, AButtonWhosePanelHasNoOpenerStaysHiddenAndShowsOnceOneIsInstalled) {
    Make();
    Frame();
    EXPECT_FALSE(Shown(screen->searchButton));
    EXPECT_FALSE(Shown(screen->menuButton));
    int searches = 0, menus = 0;
    InterfaceScript::Panels().OpenSearch = [&] { ++searches; };
    InterfaceScript::Panels().OpenMenu = [&] { ++menus; };
    Frame();
    EXPECT_TRUE(Shown(screen->searchButton));
    EXPECT_TRUE(Shown(screen->menuButton));
    screen->OnButtonClick(screen->searchButton);
    screen->OnButtonClick(screen->menuButton);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(menus, 1);
}

TEST_F(MainScreen, BasicControlsFadeInAtTenPerSecond) {
    Make();
    for (int i = 0; i < 3; ++i) Frame();
    // Four frames of 1/60 s at 10 per second.
    EXPECT_NEAR(screen->spotterButton->alpha, 4 * 10.0f / 60.0f, 1e-4f);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(screen->spotterButton->alpha, 1.0f);
}

// In sensor mode a drag leaves it only past 30 pixel scales from where it began.
TEST_F(MainScreen, ADragOfThirtyOnePixelScalesLeavesTheSensorModeAndTwentyNineDoesNot) {
    const float ps = Morvane::Utils::PixelScale();
    for (float length : {29.0f, 31.0f}) {
        SCOPED_TRACE(length);
        FakeSwitcher* switcher = Engine::SceneObject::Create("Spotter")->AddComponent<FakeSwitcher>();
        Make(switcher);
        input.Finger(300, 300);
        Frame();
        input.Finger(300 + length * ps, 300);
        Frame();
        Frame();
        input.Lift();
        Frame();
        EXPECT_EQ(switcher->on, length < 30) << "told " << switcher->told.size();
        screen->sceneObject()->SetActive(false);
        Engine::Object::DestroyImmediate(screen->sceneObject());
        Engine::Object::DestroyImmediate(switcher->sceneObject());
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&input);
        Morvane::ServiceInitializer::RegisterInstance<InfoState>(&info);
    }
}

// The sensor mode's bars: the magnitude bar slides in at the left edge, the blend bar
// at the right once the blend is wished for; a touch on either sets its setting, a
// setting changed elsewhere moves its slider, and both leave with the sensor mode.
TEST_F(MainScreen, TheSensorModeBringsTheMagnitudeBarAndTheBlendWishTheBlendBarEachSettingItsValue) {
    using Morvane::Noctilo::States;
    States::ResetForTests();
    FakeSwitcher* switcher = Engine::SceneObject::Create("Spotter")->AddComponent<FakeSwitcher>();
    Make(switcher);
    ASSERT_TRUE(screen->magnitudeBar && screen->magnitudeBarSlider && screen->blendBar && screen->blendBarSlider);
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) Frame();
    };
    auto active = [](Control* c) { return c->sceneObject()->activeSelf(); };
    frames(40);
    EXPECT_TRUE(active(screen->magnitudeBar));
    EXPECT_EQ(screen->magnitudeBar->BorderMin.x, 0) << "in at the left edge";
    EXPECT_FALSE(active(screen->blendBar)) << "no blend without the wish";
    // A touch at a point of the slider's height, in pixels from the bottom-left.
    auto touch = [this](Control* slider, float up) {
        const float x = 400 + slider->position.x, bottom = 300 + slider->position.y - slider->size.y / 2;
        input.Finger(x, bottom + up * slider->size.y);
        Frame();
        input.Lift();
        Frame();
    };
    touch(screen->magnitudeBarSlider, 0.85f);
    EXPECT_GT(States::magnitude, 0.75f);
    EXPECT_FLOAT_EQ(States::magnitude, static_cast<float>(screen->magnitudeBarSlider->Progress));
    States::magnitude = 0.25f;
    Frame();
    EXPECT_FLOAT_EQ(static_cast<float>(screen->magnitudeBarSlider->Progress), 0.25f) << "the menu's value shows";

    States::isARMode = true;
    frames(40);
    EXPECT_TRUE(active(screen->blendBar));
    EXPECT_EQ(screen->blendBar->BorderMax.x, 0) << "in at the right edge";
    touch(screen->blendBarSlider, 0.15f);
    EXPECT_LT(States::blendLimit, 0.25f);
    EXPECT_FLOAT_EQ(States::blendLimit, static_cast<float>(screen->blendBarSlider->Progress));
    EXPECT_FLOAT_EQ(States::magnitude, 0.25f) << "one bar's touch leaves the other's setting";

    switcher->on = false;
    frames(40);
    EXPECT_FALSE(active(screen->magnitudeBar));
    EXPECT_FALSE(active(screen->blendBar));
    States::ResetForTests();
}

// The spectrum drum's band names show while it turns, brightest in the middle, and
// fade at one a second once it rests; switched off, the Milky Way goes back to the
// visible band and the drum leaves.
TEST_F(MainScreen, TheSpectrumNamesShowWhileTheDrumTurnsAndFadeAtOneASecondOnceItRests) {
    using Morvane::Noctilo::States;
    States::ResetForTests();
    States::isSpectrumBarVisible = true;
    auto* sky = Engine::SceneObject::Create("Sky");
    auto* gala = Engine::SceneObject::Create("Gala", sky)->AddComponent<Morvane::Sky::GalaScript>();
    Make();
    ASSERT_TRUE(screen->spectrumBar);
    ASSERT_EQ(screen->spectrumLabels.size(), 7u);
    for (int i = 0; i < 35; ++i) Frame();
    auto* bar = screen->spectrumBar;
    EXPECT_TRUE(bar->sceneObject()->activeSelf());
    EXPECT_EQ(bar->BorderMin.x, 0);
    for (auto* label : screen->spectrumLabels) EXPECT_FALSE(label->sceneObject()->activeSelf()) << "none at rest";
    // Turning slowly upwards through the visible band.
    bar->physicsType = Morvane::Interface::Spinner::INFINITE_INNERTION;
    bar->sliderSpeed = 1;
    Frame();
    // The screen reads the drum before the drum's own step of the frame.
    const double cells = bar->sliderPos / bar->discretization;
    Frame();
    EXPECT_NEAR(screen->spectrumLabels[2]->alpha, 1 - 0.4 * std::abs(cells), 1e-4);
    EXPECT_NEAR(screen->spectrumLabels[3]->alpha, 1 - 0.4 * std::abs(cells - 1), 1e-4);
    EXPECT_TRUE(screen->spectrumLabels[3]->sceneObject()->activeSelf());
    EXPECT_FALSE(screen->spectrumLabels[6]->sceneObject()->activeSelf()) << "radio is four cells away";
    bar->sliderSpeed = 0;
    const float was = screen->spectrumLabels[2]->alpha;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(screen->spectrumLabels[2]->alpha, was - 0.5f, 1e-3) << "half a second at one a second";
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(screen->spectrumLabels[2]->alpha, 0);
    EXPECT_FALSE(screen->spectrumLabels[2]->sceneObject()->activeSelf());
    // Come to rest two bands up, then switched off: the Milky Way blends back to the
    // visible band over half a second and the drum goes back to it as it leaves.
    bar->sliderPos = 2 * bar->discretization;
    bar->Stop();
    EXPECT_EQ(gala->GalaMode(), Morvane::Sky::GalaModes::Infrared);
    Frame();
    EXPECT_EQ(States::visibleSpectreFade, 0);
    States::isSpectrumBarVisible = false;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(gala->GalaMode(), Morvane::Sky::GalaModes::Infrared) << "still blending";
    EXPECT_EQ(gala->BlendedMode(), Morvane::Sky::GalaModes::Visible);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(gala->GalaMode(), Morvane::Sky::GalaModes::Visible);
    EXPECT_FALSE(gala->BlendedMode());
    EXPECT_EQ(bar->sliderPos, 0);
    EXPECT_EQ(States::visibleSpectreFade, 1);
    EXPECT_FALSE(bar->sceneObject()->activeSelf());
    States::ResetForTests();
}

// The sensor mode's share button brings up the share strip along the bottom: the
// buttons above it ride up with it and the time drum's quad moves up by half of it;
// Cancel sends it down again and everything back where it was.
TEST_F(MainScreen, TheShareStripComesUpUnderTheButtonsAndCancelPutsItAway) {
    FakeSwitcher* switcher = Engine::SceneObject::Create("Spotter")->AddComponent<FakeSwitcher>();
    Make(switcher);
    ASSERT_TRUE(screen->shareView && screen->shareViewCancel && screen->shareViewShare && screen->timeSpinner);
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) Frame();
    };
    frames(15);
    ASSERT_TRUE(Shown(screen->shareButton)) << "shown in sensor mode";
    const float searchBottom = screen->searchButton->BorderMin.y, menuBottom = screen->menuButton->BorderMin.y;
    const float drumBottom = screen->timeSpinner->insetMin.y, drumTop = screen->timeSpinner->insetMax.y;
    const float height = screen->shareView->DesignSize.y;
    EXPECT_FALSE(screen->shareView->sceneObject()->activeSelf());
    screen->OnButtonClick(screen->shareButton);
    EXPECT_TRUE(screen->ShowShare());
    frames(3);
    EXPECT_TRUE(screen->shareView->sceneObject()->activeSelf());
    EXPECT_LT(screen->shareView->BorderMin.y, 0) << "still sliding up";
    frames(30);
    EXPECT_EQ(screen->shareView->BorderMin.y, 0);
    EXPECT_EQ(screen->searchButton->BorderMin.y, searchBottom + height);
    EXPECT_EQ(screen->menuButton->BorderMin.y, menuBottom + height);
    EXPECT_EQ(screen->timeSpinner->insetMin.y, drumBottom + height / 2);
    EXPECT_EQ(screen->timeSpinner->insetMax.y, drumTop - height / 2);
    // A tap on Cancel, in pixels from the bottom-left.
    auto* cancel = screen->shareViewCancel;
    input.Finger(400 + cancel->position.x, 300 + cancel->position.y);
    Frame();
    input.Lift();
    Frame();
    EXPECT_FALSE(screen->ShowShare());
    frames(35);
    EXPECT_FALSE(screen->shareView->sceneObject()->activeSelf());
    EXPECT_EQ(screen->shareView->BorderMin.y, -height);
    EXPECT_EQ(screen->searchButton->BorderMin.y, searchBottom);
    EXPECT_EQ(screen->timeSpinner->insetMin.y, drumBottom);
    EXPECT_EQ(screen->timeSpinner->insetMax.y, drumTop);
    EXPECT_TRUE(taps.empty()) << "the tap was the strip's, not the sky's";
}

TEST_F(MainScreen, TouchesReachTheSkyCameraAndATapReachesTheSelectionScreenCentred) {
    Make();
    input.Finger(100, 100);
    Frame();
    input.Finger(160, 100);
    Frame();
    input.Lift();
    Frame();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Begin", "Move", "Move", "End"}));
    EXPECT_TRUE(taps.empty());
    input.Finger(500, 450);
    Frame();
    input.Lift();
    Frame();
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], Vector2(100, 150));
}

TEST_F(MainScreen, InInfoModeTheSkyCameraGetsNoTouch) {
    Make();
    info.IsInfoMode = true;
    input.Finger(100, 100);
    Frame();
    input.Finger(160, 100);
    Frame();
    input.Lift();
    Frame();
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(MainScreen, EscapeOnTheBareSkyLeavesTheWindowOpen) {
    Make();
    EXPECT_FALSE(screen->OnBackButtonPressed());
    Morvane::Interface::HardwareInputManager::ExternalClick(
        Morvane::Interface::HardwareInputManager::HardwareButton::Back);
    Frame();
    Frame();
    EXPECT_FALSE(Engine::Application::isQuitRequested());
}

// The back key while an alert slides in is the alert's: nothing behind it acts on
// it, and once open the alert answers the next press.
TEST_F(MainScreen, BackWhileAnAlertOpensIsTakenByTheAlert) {
    Make();
    auto* alerts = TestSupport::MakeAlertManager(screen->sceneObject());
    alerts->sceneObject()->SetActive(true);
    Frame();
    ASSERT_EQ(Morvane::ServiceInitializer::Instance<Morvane::Interface::Alerts::AlertManager>(), alerts);
    std::string reply;
    ASSERT_TRUE(alerts->ShowAlert("T", "Title", "Text", "OK", std::nullopt, false,
                                  [&reply](const std::string& r) { reply = r; }));
    ASSERT_TRUE(alerts->IsAnyAnimating());
    EXPECT_TRUE(screen->OnBackButtonPressed());
    EXPECT_TRUE(reply.empty());
    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_TRUE(alerts->IsAnyOpened()) << "the key sent the opening alert away";
    EXPECT_TRUE(screen->OnBackButtonPressed());
    EXPECT_EQ(reply, Morvane::Interface::Alerts::Alert::kButtonOk);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(alerts->IsAnyOpened() || alerts->IsAnyAnimating());
    EXPECT_FALSE(screen->OnBackButtonPressed()) << "with the alert gone the bare sky keeps the window open";
}

TEST_F(MainScreen, CtrlQQuitsThroughTheCanQuitChecks) {
    Make();
    bool allow = false;
    Morvane::ApplicationExtensions::AddCanQuitCheck([&] { return allow; });
    auto& keys = Engine::InputDevices::Current();
    keys.keyboard.emplace();
    using Key = Engine::InputDevices::Key;
    for (bool permit : {false, true}) {
        allow = permit;
        keys.Press(Key::Ctrl);
        keys.Press(Key::Q);
        Frame();
        keys.Release(Key::Q);
        keys.Release(Key::Ctrl);
        keys.EndFrame();
        EXPECT_EQ(Engine::Application::isQuitRequested(), permit);
    }
    keys.Reset();
}

} // namespace

namespace {

// A link's day text is outside input: only a date the clock can show is taken.
TEST(MainScreenPlanets, ALinksDayTextOutsideTheClocksLimitsOrNotFiniteOpensAtTheStartOfToday) {
    const double minJd = 1356538.5, maxJd = 3182029.5, today = 2461000.25;
    struct Case {
        std::optional<std::string> text;
        double expected;
    };
    const Case cases[] = {{std::nullopt, today},   {"", today},        {"0", today},     {"abc", today},
                          {"1e308", today},        {"inf", today},     {"nan", today},   {"-2461000.5", today},
                          {"2461000.5x", today},   {"4000000", today}, {"1e-50", today}, {"2461000.5", 2461000.5},
                          {"1356538.5", 1356538.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        EXPECT_EQ(InterfaceScript::PlanetsPanelJd(c.text, minJd, maxJd, today), c.expected);
    }
}

} // namespace

namespace {

// The place due north of the Pelmo centre at this distance, found on the distance the horizon uses.
Morvane::LocationService::Location NorthOfPelmo(double metres) {
    using Morvane::Noctilo::HorizonLook;
    double lo = 0, hi = 10;
    for (int i = 0; i < 80; ++i) {
        const double mid = (lo + hi) / 2;
        const Morvane::LocationService::Location probe(HorizonLook::kPelmoLatitude + mid, HorizonLook::kPelmoLongitude,
                                                       0);
        const Morvane::LocationService::Location centre(HorizonLook::kPelmoLatitude, HorizonLook::kPelmoLongitude, 0);
        (Morvane::LocationService::Location::Distance(probe, centre) < metres ? lo : hi) = mid;
    }
    return Morvane::LocationService::Location(HorizonLook::kPelmoLatitude + lo, HorizonLook::kPelmoLongitude, 0);
}

TEST(MainScreenHorizon, FourHundredNinetyNineKilometresFromThePelmoPointGetItsHorizonAndFiveHundredOneDoNot) {
    using Morvane::Noctilo::HorizonLook;
    struct Case {
        double metres;
        bool pelmo;
        const char *horizon, *mirror, *water;
        float fog, height;
    };
    const Case cases[] = {
        {499e3, true, "Materials/HorizontPelmo", "Materials/HorizontMirrorPelmo", "Materials/WaterPelmo", 0.75f, 1.0f},
        {501e3, false, "Materials/Horizont", "Materials/HorizontMirror", "Materials/Water", 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        const HorizonLook look = HorizonLook::For(NorthOfPelmo(c.metres));
        EXPECT_EQ(look.pelmo, c.pelmo);
        EXPECT_EQ(look.horizon, c.horizon);
        EXPECT_EQ(look.mirror, c.mirror);
        EXPECT_EQ(look.water, c.water);
        EXPECT_FLOAT_EQ(look.fogColorBias, c.fog);
        EXPECT_FLOAT_EQ(look.viewerHeight, c.height);
        // The ground's three objects get the place's materials from the packaged resources.
        auto* node = Engine::SceneObject::Create("Sky Atmosphere");
        auto* ground = node->AddComponent<Morvane::Noctilo::SkyAtmosphere>();
        look.ApplyTo(*ground);
        const std::pair<Engine::MeshRenderer*, const char*> parts[] = {
            {ground->Horizon(), c.horizon}, {ground->HorizonReflection(), c.mirror}, {ground->Water(), c.water}};
        for (const auto& [part, path] : parts) {
            ASSERT_NE(part, nullptr);
            EXPECT_NE(part->sharedMaterial(), nullptr) << path;
            EXPECT_EQ(part->sharedMaterial(), Engine::Resources::Load<Engine::Material>(path)) << path;
        }
        EXPECT_FLOAT_EQ(ground->fogColorBias, c.fog);
        EXPECT_FLOAT_EQ(ground->viewerHeight, c.height);
        Engine::Object::DestroyImmediate(node);
    }
}

} // namespace

namespace {

class MainScreenFirstLaunch : public MainScreen {
protected:
    ~MainScreenFirstLaunch() override { Morvane::Noctilo::States::ResetForTests(); }
};

// The terms open on the first free frame; the intro only once they are accepted, and again on
// every return to the screen while the first-run flag is set.
TEST_F(MainScreenFirstLaunch, TheTermsComeFirstAndTheIntroWaitsForThem) {
    using Morvane::Noctilo::States;
    States::isPrivacyAccepted = false;
    States::shouldShowTutorial = true;
    std::vector<std::string> opened;
    InterfaceScript::Panels().OpenTerms = [&] { opened.push_back("terms"); };
    InterfaceScript::Panels().OpenIntro = [&] { opened.push_back("intro"); };
    Make();
    Frame();
    EXPECT_EQ(opened, std::vector<std::string>{"terms"});
    States::isPrivacyAccepted = true;
    // A return to the screen: covered by an animating info state for one frame, then free.
    info.IsAnimating = true;
    Frame();
    info.IsAnimating = false;
    Frame();
    Frame();
    EXPECT_EQ(opened, (std::vector<std::string>{"terms", "intro"}));
    States::shouldShowTutorial = false;
    info.IsAnimating = true;
    Frame();
    info.IsAnimating = false;
    Frame();
    EXPECT_EQ(opened.size(), 2u);
}

} // namespace

namespace {

// Game time of the clock hold: 0.69 s is a click, 0.7 s opens the date alert.
TEST_F(MainScreen, AClockHeldForPointSixNineSecondsIsAClickAndForPointSevenAHold) {
    Make();
    for (float held : {0.69f, 0.7001f}) {
        SCOPED_TRACE(held);
        screen->ClockHoldStart();
        // Frames below the longest step the clock takes (a third of a second).
        for (int i = 0; i < 4; ++i) player.Step(held / 4);
        EXPECT_EQ(screen->SkipTimeSpinnerClickAfterPick(), held >= 0.7f);
        screen->ClockHoldStop();
        // Released, a hold that had not fired never fires.
        player.Step(0.3);
        player.Step(0.3);
        EXPECT_EQ(screen->SkipTimeSpinnerClickAfterPick(), held >= 0.7f);
    }
}

TEST_F(MainScreen, RemindersAreRescheduledAtOnceAtAStartWithAPlaceAndWhenThePermissionComes) {
    using Engine::Sdk::LocalNotifications;
    // The permission and settings live in a home of this test's own.
    TestSupport::SettingsHome home;
    // Earlier screens' quits ended the singletons; this one starts them as a fresh run does.
    Morvane::ResetAllSingletonsForTests();
    Morvane::Dispatcher::ResetForTests();
    Morvane::Dispatcher::Instance();
    LocalNotifications::ResetForTests();
    LocalNotifications::SetPermissionStatus(LocalNotifications::PermissionStatus::NotRequested);
    Morvane::NotificationScript::ResetForTests();
    auto service = std::make_shared<CalendarTestSupport::CountingCalendarService>();
    Morvane::Noctilo::Calendar::CalendarManager::Instance()->Service(service);
    const auto kept = Morvane::Noctilo::DezOdir::navigator;
    Morvane::Noctilo::DezOdir::navigator = std::make_shared<Morvane::Sky::PlanetNavigator>(
        nullptr, std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0));
    // Not permitted yet: the start asks for nothing, but it loaded the settings.
    Make();
    EXPECT_TRUE(service->requests.empty());
    EXPECT_NE(Morvane::Noctilo::Calendar::CalendarManager::Instance()->Settings(), nullptr);
    LocalNotifications::SetPermissionStatus(LocalNotifications::PermissionStatus::Allowed);
    Morvane::NotificationScript::Instance()->UpdateRegisterNotifications(false);
    EXPECT_EQ(service->requests.size(), 1u);
    Frame();
    Morvane::NotificationScript::Instance()->UpdateRegisterNotifications(false);
    EXPECT_EQ(service->requests.size(), 1u);
    // A second screen started while permitted asks at once.
    screen->sceneObject()->SetActive(false);
    Make();
    EXPECT_EQ(service->requests.size(), 2u);
    Morvane::Noctilo::DezOdir::navigator = kept;
    player.Quit();
    LocalNotifications::ResetForTests();
    Morvane::NotificationScript::ResetForTests();
    Morvane::Dispatcher::ResetForTests();
    Morvane::ResetAllSingletonsForTests();
}

// The Milky Way gives way to the camera's own picture of the sky and comes back with the sky.
TEST_F(MainScreen, TheMilkyWayHidesWhileTheCameraPictureShows) {
    auto* sky = Engine::SceneObject::Create("Sky");
    auto* gala = Engine::SceneObject::Create("Gala", sky)->AddComponent<Morvane::Sky::GalaScript>();
    auto* plane = Engine::SceneObject::Create("Reality")->AddComponent<Morvane::StarSpotter::RealityPlane>();
    Morvane::ServiceInitializer::RegisterInstance<Morvane::StarSpotter::RealityPlane>(plane);
    Make();
    Frame();
    EXPECT_TRUE(gala->sceneObject()->activeSelf());
    plane->CameraPermissionCallback(true);
    ASSERT_TRUE(plane->Opened()) << "no test camera";
    Frame();
    EXPECT_FALSE(gala->sceneObject()->activeSelf());
    plane->Opened(false);
    Frame();
    EXPECT_TRUE(gala->sceneObject()->activeSelf());
}

// A recognizer that grants the microphone and records what it is told.
class ListeningRecognizer : public Morvane::Noctilo::IVoiceRecognizer {
public:
    std::vector<std::string> calls;
    bool Available() override { return true; }
    void RequestAuthorization() override {
        calls.push_back("authorize");
        permission.Raise(true);
    }
    void Start(const std::string&) override { calls.push_back("start"); }
    void Stop() override { calls.push_back("stop"); }
    Morvane::Event<bool>& Permission() override { return permission; }
    Morvane::Event<bool>& AvailabilityChanged() override { return availability; }
    Morvane::Event<int, std::string>& Error() override { return error; }
    Morvane::Event<std::vector<std::string>>& Result() override { return result; }
    Morvane::Event<bool> permission, availability;
    Morvane::Event<int, std::string> error;
    Morvane::Event<std::vector<std::string>> result;
};

// A press of the search button released after 0.69 s opens the search screen; one held
// 0.7 s starts a voice search, and its release opens nothing.
TEST_F(MainScreen, TheSearchButtonHeldSevenTenthsListensAndItsReleaseOpensNoSearch) {
    ListeningRecognizer recognizer;
    recognizerForMake = &recognizer;
    int searches = 0;
    InterfaceScript::Panels().OpenSearch = [&] { ++searches; };
    Make();
    for (int i = 0; i < 15; ++i) Frame();
    Button* search = screen->searchButton;
    ASSERT_TRUE(Shown(search));
    auto press = [&](int frames) {
        search->OnButtonDown.Raise(search);
        for (int i = 0; i < frames; ++i) Frame();
        search->OnButtonUp.Raise(search);
        screen->OnButtonClick(search);
        Frame();
    };
    press(41); // 0.683 s
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(recognizer.calls.empty());
    press(43); // 0.717 s
    EXPECT_EQ(searches, 1) << "the release of a voice search opened the search screen";
    ASSERT_NE(screen->VoiceSearch(), nullptr);
    EXPECT_TRUE(screen->VoiceSearch()->SkipSearchClick());
    ASSERT_FALSE(recognizer.calls.empty());
    EXPECT_EQ(recognizer.calls.front(), "authorize");
    // The screen goes before the recognizer it listens through.
    Engine::Object::DestroyImmediate(screen->sceneObject());
    recognizerForMake = nullptr;
}

} // namespace
