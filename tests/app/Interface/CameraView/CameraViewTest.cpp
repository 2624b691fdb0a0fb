#include "app/Interface/CameraView/CameraView.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/IDeviceCamera.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Android/CameraViewPluginStandIn.h"
#include "platform/Android/CameraViewPreview.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Camera/WebCamTexture.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/ImageDecoder.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsHome.h"

using Engine::Android::CameraViewPluginStandIn;
using Morvane::Interface::CameraView;
using Reason = CameraView::UnavailableReason;

namespace {

// The permission answered as the test says: at once, or when it chooses.
class FakeCamera : public Morvane::IDeviceCamera {
public:
    bool granted = true;
    // Stays null until the view asks for the permission, so a test can also tell from it whether a
    // request was made.
    std::function<void(bool)> pending;
    void RequestAuthorization(Morvane::AuthorizationGrantedCompletionHandler completion) override {
        // Nothing is answered here. The handler waits until the test calls it, and a later request
        // replaces one still waiting.
        pending = std::move(completion);
    }
    bool IsAuthorizationGranted() override { return granted; }
    float FieldOfView(const std::string&) override { return 60; }
    void TuneCamera(float, float, float) override {}
};

class CameraViewTest : public testing::Test {
protected:
    // The size is set after the screen's reset, which would otherwise discard it, and the fake is
    // registered before a view exists to ask for the service.
    void SetUp() override {
        Engine::Android::StandInSettings::ResetForTests();
        CameraViewPluginStandIn::Reset();
        Engine::Screen::ResetForTests();
        Engine::Screen::SetSize(1280, 720);
        camera = std::make_shared<FakeCamera>();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::IDeviceCamera>(camera);
        player = std::make_unique<Engine::HeadlessPlayer>();
    }
    void TearDown() override {
        player.reset();
        Morvane::ServiceInitializer::ClearAll();
        CameraViewPluginStandIn::Reset();
        Engine::Android::StandInSettings::ResetForTests();
        Engine::Screen::ResetForTests();
    }
    // A view on its own object (under a parent when given), its events written down.
    CameraView& Make(Engine::SceneObject* parent = nullptr) {
        auto* view = Engine::SceneObject::Create("CameraView", parent)->AddComponent<CameraView>();
        // Both handlers are attached before the first frame, so an event raised during
        // initialisation is not missed. They append to the fixture's lists, so a test that makes
        // several views must clear the lists between them.
        view->CameraUnavailable.Subscribe([this](CameraView*, Reason r) { reasons.push_back(r); });
        view->StillImageCaptured.Subscribe([this](CameraView*, const std::string& p) { stills.push_back(p); });
        return *view;
    }
    static std::vector<std::string> Methods() {
        std::vector<std::string> out;
        for (auto& c : CameraViewPluginStandIn::Calls()) out.push_back(c.method);
        return out;
    }
    static std::vector<std::string> Types(const std::string& method) {
        auto calls = CameraViewPluginStandIn::Calls(method);
        return calls.empty() ? std::vector<std::string>{"<none>"} : calls.back().types;
    }
    // Without a call this gives a default Call, so code that indexes its args relies on the method
    // having been called.
    static CameraViewPluginStandIn::Call Last(const std::string& method) {
        auto calls = CameraViewPluginStandIn::Calls(method);
        return calls.empty() ? CameraViewPluginStandIn::Call{} : calls.back();
    }
    // Two steps are the usual start: in the first the view makes its plug-in, in the second the
    // message with the parameter ranges arrives.
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) player->Step();
    }
    TestSupport::SettingsHome home; // stills land in its cache folder
    // Kept as the concrete type, because the tests change the answer and call the waiting handler
    // after the service was registered under its interface.
    std::shared_ptr<FakeCamera> camera;
    std::unique_ptr<Engine::HeadlessPlayer> player;
    std::vector<Reason> reasons;
    std::vector<std::string> stills;
};

} // namespace

TEST_F(CameraViewTest, OldAndroidAndARefusedPermissionMakeNoPlugIn) {
    // In the last case, for instance, the SDK is unknown and the permission not yet granted; the
    // view asks, the answer is true, and a plug-in is made without any reason being reported.
    struct Case {
        std::optional<int> sdk;
        bool granted, answer;
        std::vector<Reason> reasons;
        bool plugin;
    };
    for (const Case& c :
         {Case{20, true, true, {Reason::AndroidLessThan5}, false}, Case{21, true, true, {}, true},
          Case{std::nullopt, true, true, {}, true}, // unknown counts as supported
          Case{std::nullopt, false, false, {Reason::NoPermission}, false}, Case{std::nullopt, false, true, {}, true}}) {
        SCOPED_TRACE(testing::Message() << c.sdk.value_or(-1) << " " << c.granted << " " << c.answer);
        reasons.clear();
        CameraViewPluginStandIn::Reset();
        // Set in each round, also to nullopt, so that the 21 of an earlier case does not carry
        // over.
        Engine::Android::StandInSettings::SetSdkInt(c.sdk);
        camera->granted = c.granted;
        // Without this a handler left by an earlier round, and belonging to that round's view,
        // could be called below.
        camera->pending = nullptr;
        auto& view = Make();
        Frames(1);
        // No frame is stepped between the answer and the checks, so Init or the reason has to
        // follow from the answer itself.
        if (camera->pending) camera->pending(c.answer);
        EXPECT_EQ(reasons, c.reasons);
        EXPECT_EQ(view.HasPlugin(), c.plugin);
        EXPECT_EQ(CameraViewPluginStandIn::Calls("Init").size(), c.plugin ? 1u : 0u);
        view.sceneObject()->SetActive(false);
    }
}

TEST_F(CameraViewTest, InitialisationSendsTheStoredStateAndTheRangesArrive) {
    TestSupport::LogCapture log;
    auto& view = Make();
    int ready = 0;
    view.ParamsReady.Subscribe([&](CameraView*) { ++ready; });
    view.SetRect(10, 20, 300, 200, false);
    view.SetIsMirrored(true); // before the plug-in: recorded only, never sent
    Frames(1);
    ASSERT_TRUE(view.HasPlugin());
    EXPECT_EQ(log.CountStartingWith("CameraView init " + view.cameraViewId()), 1u);
    EXPECT_EQ(view.cameraViewId(), std::to_string(view.GetInstanceID()));
    ASSERT_NE(view.sceneObject()->Find(view.cameraViewId()), nullptr);
    // The order counts as well: Init comes first, then the stored state. The auto mode is not in
    // this list, as it is sent only once the ranges have arrived.
    EXPECT_EQ(Methods(), (std::vector<std::string>{"Init", "SetVisibility", "SetAlpha", "SetMargins"}));
    EXPECT_EQ(Last("Init").args[0].AsString(), view.cameraViewId());
    // Java methods are looked up by their argument types, so a float in place of an int would name
    // another signature. This is why types are checked besides values.
    EXPECT_EQ(Types("Init"), std::vector<std::string>{"string"});
    EXPECT_EQ(Types("SetVisibility"), std::vector<std::string>{"bool"});
    EXPECT_EQ(Types("SetAlpha"), std::vector<std::string>{"float"});
    EXPECT_EQ(Types("SetMargins"), (std::vector<std::string>{"int", "int", "int", "int"}));
    // The four values are distances from the left, top, right and bottom edges, not a width and
    // height: 300 wide at 10 leaves 970 on the right, and 200 high at 20 leaves 500 below.
    auto m = Last("SetMargins").args;
    EXPECT_EQ(m[0].AsInt(), 10);
    EXPECT_EQ(m[1].AsInt(), 20);
    EXPECT_EQ(m[2].AsInt(), 1280 - 10 - 300);
    EXPECT_EQ(m[3].AsInt(), 720 - 20 - 200);
    EXPECT_FALSE(view.IsoRange());
    Frames(1); // the plug-in's message arrives
    EXPECT_EQ(ready, 1);
    ASSERT_TRUE(view.IsoRange() && view.ExposureRange() && view.FocusRange());
    EXPECT_EQ(view.IsoRange()->Low(), 50.0f);
    EXPECT_EQ(view.IsoRange()->High(), 3200.0f);
    EXPECT_NEAR(view.ExposureRange()->Low(), 0.0001f, 1e-9f);
    EXPECT_NEAR(view.ExposureRange()->High(), 30.0f, 1e-5f);
    EXPECT_EQ(view.FocusRange()->High(), 10.0f);
    EXPECT_TRUE(CameraViewPluginStandIn::Calls("SetIsMirrored").empty());
}

TEST_F(CameraViewTest, LayoutSendsMarginsOnlyOnChangeAndAtLeastOnePixel) {
    auto& view = Make();
    Frames(1);
    // Drops the margins sent during initialisation, so the counts below start at zero.
    CameraViewPluginStandIn::ClearCalls();
    // Centre 100 right and 50 up of the screen centre, 200 x 100.
    view.position = {100, 50};
    view.size = {200, 100};
    view.OnLayout();
    ASSERT_EQ(CameraViewPluginStandIn::Calls("SetMargins").size(), 1u);
    auto m = Last("SetMargins").args;
    // The centre lies at 640 + 100 = 740 across and 360 - 50 = 310 down. Half the size to each
    // side gives left 640, top 260, right 1280 - 840 = 440 and bottom 720 - 360 = 360.
    EXPECT_EQ(m[0].AsInt(), 640);
    EXPECT_EQ(m[1].AsInt(), 260);
    EXPECT_EQ(m[2].AsInt(), 440);
    EXPECT_EQ(m[3].AsInt(), 360);
    view.OnLayout();
    EXPECT_EQ(CameraViewPluginStandIn::Calls("SetMargins").size(), 1u); // unchanged: nothing sent
    view.size = {0, 0};
    view.OnLayout();
    ASSERT_EQ(CameraViewPluginStandIn::Calls("SetMargins").size(), 2u);
    m = Last("SetMargins").args;
    // What the margins leave free is the view's size. An empty view still keeps one pixel each
    // way, so the pairs add up to 1279 and 719.
    EXPECT_EQ(1280 - m[0].AsInt() - m[2].AsInt(), 1);
    EXPECT_EQ(720 - m[1].AsInt() - m[3].AsInt(), 1);
}

TEST_F(CameraViewTest, AlphaIsMultipliedByTheParentsAndVisibilityFollowsTheObject) {
    auto* parentNode = Engine::SceneObject::Create("Parent");
    auto* parent = parentNode->AddComponent<Morvane::Interface::Control>();
    parent->finalAlpha = 0.5f;
    auto& view = Make(parentNode);
    Frames(1);
    EXPECT_FLOAT_EQ(Last("SetAlpha").args[0].AsFloat(), 0.5f);
    // The view's own finalAlpha must not enter the product; 0.25 times the parent's 0.5 would show
    // up as 0.125.
    view.finalAlpha = 0.25f;
    view.OnLayout();
    EXPECT_FLOAT_EQ(Last("SetAlpha").args[0].AsFloat(), 0.5f); // own alpha 1 times the parent's
    view.sceneObject()->SetActive(false);
    // Checked without a frame in between, so the visibility has to be sent while the object is
    // being switched.
    EXPECT_FALSE(Last("SetVisibility").args[0].AsBool());
    view.sceneObject()->SetActive(true);
    EXPECT_TRUE(Last("SetVisibility").args[0].AsBool());
}

TEST_F(CameraViewTest, ValuesAreConvertedToThePlugInsUnits) {
    auto& view = Make();
    // The second frame is needed because a focus value can be converted only when its range is
    // known.
    Frames(2);
    view.SetExposure(0.2f);
    EXPECT_EQ(Types("SetExposure"), std::vector<std::string>{"long"});
    // Seconds become nanoseconds. As a float 0.2 is slightly too large: the product rounds to
    // exactly 200000000 in float arithmetic but comes to about 200000003 in double, so the exact
    // comparison depends on how the conversion is computed.
    EXPECT_EQ(Last("SetExposure").args[0].AsLong(), 200000000);
    view.SetIso(199.9f);
    EXPECT_EQ(Types("SetIso"), std::vector<std::string>{"int"});
    // The fraction is cut off, not rounded to 200.
    EXPECT_EQ(Last("SetIso").args[0].AsInt(), 199);
    struct Focus {
        float app, plugin;
    };
    // The two scales run in opposite directions: with a range up to 10 the plug-in's value is (1 -
    // app) * 10, so 0.25 becomes 7.5. The way back is 1 - 2.5 / 10 = 0.75.
    for (Focus f : {Focus{1, 0}, {0, 10}, {0.25f, 7.5f}}) {
        view.SetFocus(f.app);
        EXPECT_EQ(Types("SetFocus"), std::vector<std::string>{"float"});
        EXPECT_FLOAT_EQ(Last("SetFocus").args[0].AsFloat(), f.plugin) << f.app;
    }
    EXPECT_FLOAT_EQ(CameraView::ConvertFromAndroidFocus(2.5f, *view.FocusRange()), 0.75f);
    auto& v = CameraViewPluginStandIn::values();
    EXPECT_FALSE(view.GetActualIso());
    v.actualIso = 400;
    v.actualExposure = 5'000'000;
    v.actualFocus = 2.5f;
    EXPECT_EQ(view.GetActualIso(), 400.0f);
    EXPECT_NEAR(*view.GetActualExposure(), 0.005f, 1e-9f);
    EXPECT_FLOAT_EQ(*view.GetActualFocus(), 0.75f);
    v.actualFocus = 12; // beyond the near end
    // 12 would convert to 1 - 1.2 = -0.2, and the view is expected to report no value rather than
    // a clamped one.
    EXPECT_FALSE(view.GetActualFocus());
}

TEST_F(CameraViewTest, FocusWaitsForItsRangeAndAMissingBoundKeepsTheRangesAway) {
    // Set before the view exists, so that the first message already lacks this bound. One missing
    // bound holds back all three ranges and the ParamsReady event.
    CameraViewPluginStandIn::values().maxFocus = -1;
    auto& view = Make();
    int ready = 0;
    view.ParamsReady.Subscribe([&](CameraView*) { ++ready; });
    view.SetFocus(0.5f);
    Frames(2);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(view.IsoRange());
    EXPECT_FALSE(view.FocusRange());
    EXPECT_TRUE(CameraViewPluginStandIn::Calls("SetFocus").empty());
    EXPECT_FALSE(view.GetActualFocus());
    // The next message with every bound known sends the focus asked for before.
    CameraViewPluginStandIn::values().maxFocus = 10;
    view.OnParamsReady("again");
    EXPECT_EQ(ready, 1);
    ASSERT_EQ(CameraViewPluginStandIn::Calls("SetFocus").size(), 1u);
    // The stored 0.5 is converted with the range that has just become known: (1 - 0.5) * 10 = 5.
    EXPECT_FLOAT_EQ(Last("SetFocus").args[0].AsFloat(), 5.0f);
}

// A subscriber's own change is sent once, by the subscriber; a value it left
// as it was is sent again by the view.
TEST_F(CameraViewTest, ValuesSetDuringParamsReadyAreNotSentTwice) {
    // With 200 stored, the subscriber changes the value to 100 and its own call is the only one.
    // With 100 stored, its call changes nothing, so the view sends the value too and there are
    // two.
    for (float earlier : {200.0f, 100.0f}) {
        SCOPED_TRACE(earlier);
        CameraViewPluginStandIn::Reset();
        auto& view = Make();
        view.SetIso(earlier);
        view.ParamsReady.Subscribe([](CameraView* v) { v->SetIso(100); });
        Frames(1);
        // ParamsReady is raised in the next frame, so only calls made around that event are
        // counted.
        CameraViewPluginStandIn::ClearCalls();
        Frames(1);
        auto isos = CameraViewPluginStandIn::Calls("SetIso");
        ASSERT_EQ(isos.size(), earlier == 100.0f ? 2u : 1u);
        for (auto& c : isos) EXPECT_EQ(c.args[0].AsInt(), 100);
        // The auto mode nobody touched is sent with what it was.
        ASSERT_EQ(CameraViewPluginStandIn::Calls("SetIsAutoModeEnabled").size(), 1u);
        EXPECT_TRUE(Last("SetIsAutoModeEnabled").args[0].AsBool());
        view.sceneObject()->SetActive(false);
    }
}

TEST_F(CameraViewTest, StillsArriveAsDecodableFilesAndDestroyReleasesThePlugIn) {
    auto& view = Make();
    Frames(2);
    view.CaptureStillImage();
    Frames(1);
    ASSERT_EQ(stills.size(), 1u);
    std::ifstream in(stills[0], std::ios::binary);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Engine::ImageHeader header;
    std::string error;
    ASSERT_TRUE(Engine::ImageDecoder::ReadHeader(bytes.data(), bytes.size(), header, error)) << error;
    EXPECT_EQ(header.kind, Engine::ImageKind::Jpeg);
    EXPECT_EQ(header.width, 640);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // path begins with the test's own folder.
    EXPECT_EQ(stills[0].rfind(home.Path().string(), 0), 0u);
    Engine::Object::Destroy(view.sceneObject());
    Frames(1);
    EXPECT_EQ(CameraViewPluginStandIn::Calls("Destroy").size(), 1u);
}

TEST_F(CameraViewTest, WithoutAPlugInNothingIsSentAndTelephotoOnlyWarns) {
    TestSupport::LogCapture log;
    camera->granted = false;
    auto& view = Make();
    // No frame has run and the permission is never answered, so there is no plug-in yet and these
    // setters can only record.
    view.CaptureStillImage();
    view.SetIso(100);
    view.SetIsTelephotoCameraEnabled(true);
    EXPECT_FALSE(view.GetIsTelephotoCameraAvailable());
    EXPECT_EQ(view.desiredIso(), 100.0f);
    EXPECT_FALSE(view.GetActualIso());
    Engine::Object::Destroy(view.sceneObject()); // before initialisation: nothing sent
    Frames(2);
    EXPECT_TRUE(CameraViewPluginStandIn::Calls().empty());
    EXPECT_TRUE(stills.empty());
    EXPECT_EQ(log.CountStartingWith("CameraView.GetIsTelephotoCameraAvailable: Not implemented. "), 1u);
    // Only the getter is expected to log; the setter, called without a plug-in, leaves no such
    // line.
    EXPECT_EQ(log.CountStartingWith("CameraView.SetIsTelephotoCameraEnabled: Not implemented. "), 0u);
}

TEST_F(CameraViewTest, TheStandInDrawsThePictureInTheViewsRectangleWithItsAlpha) {
    // Chosen before the view starts its picture. The setting is static, so the last line of the
    // test puts it back.
    Engine::WebCamTexture::SetBackEndForTests(Engine::WebCamTexture::BackEnd::Synthetic);
    auto& view = Make();
    view.SetRect(10, 20, 300, 200, false);
    Frames(2);
    auto* preview = Engine::SceneObject::FindObjectOfType<Engine::CameraViewPreview>(true);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->left(), 10);
    EXPECT_EQ(preview->top(), 20);
    EXPECT_EQ(preview->right(), 1280 - 10 - 300);
    EXPECT_EQ(preview->bottom(), 720 - 20 - 200);
    ASSERT_NE(preview->webCam(), nullptr) << "the test pattern stands in for a camera";
    // The quad: 300 x 200 pixels, 10 from the left and 20 from the top of a 1280 x 720 screen.
    auto* quad = preview->sceneObject()->Find("Picture");
    ASSERT_NE(quad, nullptr);
    // Vertex units are pixels from the screen's centre with y upwards. Vertex 0 is the bottom left
    // corner at (-630, 140) and vertex 3 the top right one at (-330, 340), which is 300 x 200.
    const auto& v = quad->GetComponent<Engine::MeshFilter>()->sharedMesh()->vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, -640 + 10);
    EXPECT_FLOAT_EQ(v[3].x, -640 + 310);
    EXPECT_FLOAT_EQ(v[3].y, 360 - 20);
    EXPECT_FLOAT_EQ(v[0].y, 360 - 220);
    view.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(preview->alpha(), 0.5f);
    view.sceneObject()->SetActive(false);
    EXPECT_FALSE(preview->sceneObject()->activeSelf());
    view.sceneObject()->SetActive(true);
    EXPECT_TRUE(preview->sceneObject()->activeSelf());
    Engine::Object::Destroy(view.sceneObject());
    Frames(2);
    EXPECT_EQ(Engine::SceneObject::FindObjectOfType<Engine::CameraViewPreview>(true), nullptr);
    Engine::WebCamTexture::SetBackEndForTests(std::nullopt);
}
