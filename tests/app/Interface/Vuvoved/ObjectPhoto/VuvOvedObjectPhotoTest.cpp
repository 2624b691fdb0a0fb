// The photo service picks a template per body, loads and unloads surfaces with
// their loading marks and refuses captures it cannot take; the picture control
// scales, tilts and bounds the body as the user presses and drags.
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"

#include "astronomy/TimeUtils.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Morvane;
using namespace Morvane::Noctilo::VuvOved;
using Sky::SkyObjectType;

// A surface whose readiness the test sets; it counts what the service asks of it.
class CountingSurface : public BaseVuvOvedObjectSurface {
public:
    // Unloading does not reset this, so a test that wants a second load must set it to false
    // itself.
    bool ready = false;
    int loads = 0, unloads = 0, params = 0;
    double lastJd = 0;
    Engine::Vector2 lastSize;
    bool IsReady() const override { return ready; }
    void SetParams(double jd, Engine::Vector2 size, const BaseVuvOvedObjectSurfaceParams&, float& radius) override {
        ++params;
        lastJd = jd;
        lastSize = size;
        // The service places its camera from this radius; the capture test expects the distance
        // that belongs to 2.
        radius = 2;
    }
    void LoadResources() override { ++loads; }
    void UnloadResources() override { ++unloads; }
    // The loader's end: the real surfaces undo a load that ends while they are off.
    void Finish() {
        if (!sceneObject()->activeSelf()) return;
        // Set before the report, so that a listener asking IsReady during the event already gets
        // true.
        ready = true;
        OnResourcesLoaded();
    }
};

// A photo service built by hand, with counting surfaces in all six template slots. Nothing loads
// by itself: a load stays open until the test calls Finish, which lets the tests look at the
// states in between.
class PhotoService : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs for each test but the registry is shared by the process, so a static local
        // registers the types once. This must come before the templates below, which name the
        // counting surface by its string.
        static const bool registered = [] {
            Engine::RegisterRenderingComponents();
            Engine::ComponentRegistry::Register<CountingSurface>("Tests.PhotoCountingSurface")
                .Inherit<BaseVuvOvedObjectSurface>();
            VuvOvedObjectPhoto::RegisterTypes();
            return true;
        }();
        (void)registered;
        auto* node = Engine::SceneObject::Create("Photo");
        auto* cameraNode = Engine::SceneObject::Create("Camera");
        cameraNode->transform()->SetParent(node->transform());
        camera = cameraNode->AddComponent<Engine::Camera>();
        // Half of this angle, 15 degrees, is the one in the expected camera distances.
        camera->SetFieldOfView(30);
        photo = node->AddComponent<VuvOvedObjectPhoto>();
        photo->_camera = camera;
        // Numbers the templates, so each slot holds one of its own and comparing pointers tells
        // which slot was chosen.
        int n = 0;
        for (auto* slot :
             {&photo->_sunSurfaceTemplate, &photo->_moonSurfaceTemplate, &photo->_planetSurfaceTemplate,
              &photo->_saturnSurfaceTemplate, &photo->_uranusSurfaceTemplate, &photo->_milkyWaySurfaceTemplate})
            *slot = Engine::Template::FromJson(
                "PhotoTest" + std::to_string(n++),
                {{"name", "Surface"},
                 {"components", {{{"type", "Engine.MeshRenderer"}}, {{"type", "Tests.PhotoCountingSurface"}}}}});
        root = node;
    }
    // The camera, the surfaces and the picture control's node hang below the root, so destroying
    // it takes them all.
    void TearDown() override { Engine::Object::DestroyImmediate(root); }
    // The cast holds because the templates make no other kind of surface; a body without a surface
    // gives null.
    CountingSurface* Surface(PhotoBody body) { return static_cast<CountingSurface*>(photo->Surface(body)); }

    Engine::HeadlessPlayer player;
    Engine::SceneObject* root = nullptr;
    Engine::Camera* camera = nullptr;
    VuvOvedObjectPhoto* photo = nullptr;
};

TEST_F(PhotoService, EachBodyGetsItsTemplate) {
    struct Case {
        PhotoBody body;
        // A pointer to member lets the table name a slot, which is then read from the fixture's
        // own photo.
        std::shared_ptr<const Engine::Template> VuvOvedObjectPhoto::*slot;
    };
    // Ids 5 and 91 have no slot of their own and share the planet template.
    for (const Case& c : {Case{{SkyObjectType::Planet, 0}, &VuvOvedObjectPhoto::_sunSurfaceTemplate},
                          Case{{SkyObjectType::Planet, 6}, &VuvOvedObjectPhoto::_saturnSurfaceTemplate},
                          Case{{SkyObjectType::Planet, 7}, &VuvOvedObjectPhoto::_uranusSurfaceTemplate},
                          Case{{SkyObjectType::Planet, 31}, &VuvOvedObjectPhoto::_moonSurfaceTemplate},
                          Case{{SkyObjectType::Planet, 5}, &VuvOvedObjectPhoto::_planetSurfaceTemplate},
                          Case{{SkyObjectType::Planet, 91}, &VuvOvedObjectPhoto::_planetSurfaceTemplate},
                          Case{{SkyObjectType::DeepSpace, 0}, &VuvOvedObjectPhoto::_milkyWaySurfaceTemplate}})
        EXPECT_EQ(photo->ChooseTemplate(c.body), photo->*c.slot) << int(c.body.first) << " " << c.body.second;
    // Both parts of the body count: DeepSpace 1 differs from the Milky Way by its id alone, and
    // Star 0 from the Sun by its type alone. Loading such a body must leave no surface behind.
    for (PhotoBody none : {PhotoBody{SkyObjectType::DeepSpace, 1}, PhotoBody{SkyObjectType::Star, 0}}) {
        EXPECT_FALSE(photo->ChooseTemplate(none));
        photo->LoadResources(none);
        EXPECT_FALSE(photo->Surface(none));
        EXPECT_FALSE(photo->IsReady(none));
    }
}

TEST_F(PhotoService, LoadsOnceMarksAndClearsTheMarkEvenWhenUnloadedMidLoad) {
    const PhotoBody moon{SkyObjectType::Planet, 31};
    std::vector<PhotoBody> raised;
    // Collects the bodies reported as loaded, to show that one finished load raises the event once
    // and for the right body.
    photo->ResourcesLoaded.Add([&](PhotoBody b) { raised.push_back(b); });
    photo->LoadResources(moon);
    auto* s = Surface(moon);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ObjectId(), 31);
    EXPECT_EQ(s->transform()->parent(), photo->transform());
    EXPECT_EQ(s->sceneObject()->layer(), VuvOvedObjectPhoto::kLayer);
    EXPECT_FALSE(s->sceneObject()->GetComponent<Engine::MeshRenderer>()->enabled()) << "off outside captures";
    EXPECT_TRUE(photo->IsLoading(moon));
    EXPECT_EQ(s->loads, 1);
    photo->LoadResources(moon);
    EXPECT_EQ(s->loads, 1) << "a body that is loading is not loaded again";
    s->Finish();
    EXPECT_FALSE(photo->IsLoading(moon));
    EXPECT_TRUE(photo->IsReady(moon));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], moon);
    photo->LoadResources(moon);
    EXPECT_EQ(s->loads, 1) << "a ready body is not loaded again";

    photo->UnloadResources(moon);
    EXPECT_EQ(s->unloads, 1);
    EXPECT_FALSE(s->sceneObject()->activeSelf());
    EXPECT_EQ(photo->Surface(moon), s) << "kept, only switched off";

    // Unloaded while loading: the late load is undone, and the next request loads again.
    s->ready = false;
    // The surface from the first load is used again, so its counter goes on from 1 to 2.
    photo->LoadResources(moon);
    EXPECT_EQ(s->loads, 2);
    photo->UnloadResources(moon);
    // The surface is switched off by now, so Finish returns early: ready stays false and nothing
    // is reported. The loading mark therefore cannot rely on the loader's report to be cleared.
    s->Finish();
    EXPECT_FALSE(photo->IsLoading(moon));
    // A mark left over from the abandoned load would make this request look like a repeat, and the
    // count would stay at 2.
    photo->LoadResources(moon);
    EXPECT_EQ(s->loads, 3) << "the body never loaded again";
    photo->UnloadResources({SkyObjectType::Planet, 4}); // no surface: nothing
}

TEST_F(PhotoService, CaptureRefusesWhatItCannotTakeAndRestoresTheSurface) {
    const PhotoBody mars{SkyObjectType::Planet, 4};
    BaseVuvOvedObjectSurfaceParams params;
    EXPECT_FALSE(photo->Capture(mars, 2461000.5, {64, 64}, params)) << "no surface";
    photo->LoadResources(mars);
    auto* s = Surface(mars);
    ASSERT_TRUE(s);
    EXPECT_FALSE(photo->Capture(mars, 2461000.5, {64, 64}, params)) << "not ready";
    s->Finish();
    // The surface is ready from here on, so each refusal below comes from its one bad argument: a
    // date that is not positive, or a side under one pixel.
    EXPECT_FALSE(photo->Capture(mars, 0, {64, 64}, params));
    EXPECT_FALSE(photo->Capture(mars, -1, {64, 64}, params));
    EXPECT_FALSE(photo->Capture(mars, 2461000.5, {0.5f, 64}, params));
    EXPECT_FALSE(photo->Capture(mars, 2461000.5, {64, 0}, params));
    // The refusals come before the surface is given any parameters.
    EXPECT_EQ(s->params, 0);

    const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(30, Engine::Vector3(0, 1, 0));
    // An uneven scale, so that putting back a plain 1 instead of the saved value would be noticed.
    s->transform()->SetLocalScale(Engine::Vector3(1, 2, 1));
    params.ExtraScale = 0.5f;
    params.ExtraRotation = turn;
    // Halves round to the even number: 100.5 goes down to 100 and 99.5 up to 100. Rounding halves
    // up would give 101 for the width.
    auto picture = photo->Capture(mars, 2461000.5, VuvOvedObjectPhotoImage::PixelSize({100.5f, 99.5f}), params);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 100);
    EXPECT_EQ(picture->height(), 100);
    EXPECT_EQ(s->lastSize, Engine::Vector2(100, 100));
    // The surface set the radius to 2: the camera backs off to 2 / sin 15 degrees.
    EXPECT_NEAR(camera->transform()->localPosition().z, -2 / std::sin(15 * 3.14159265 / 180), 1e-4);
    EXPECT_EQ(s->transform()->localScale(), Engine::Vector3(1, 2, 1)) << "scale restored";
    EXPECT_EQ(s->transform()->localRotation(), Engine::Quaternion::identity()) << "rotation restored";
    EXPECT_FALSE(s->sceneObject()->GetComponent<Engine::MeshRenderer>()->enabled());
    // A sphere of radius r touches the edges of the view at r / sin(half the angle), so radius 1
    // needs about 3.86 units, on the negative z side.
    EXPECT_NEAR(photo->CalcCamPosition(1).z, -1 / std::sin(15 * 3.14159265 / 180), 1e-5);
}

// Adds the picture control to the service above, so its captures can be counted on the surface it
// loads.
class PhotoImage : public PhotoService {
protected:
    void SetUp() override {
        PhotoService::SetUp();
        auto* node = Engine::SceneObject::Create("Image");
        // Kept off until the id is set, because enabling the control is what loads its body;
        // otherwise it would start with another id.
        node->SetActive(false);
        node->transform()->SetParent(root->transform());
        image = node->AddComponent<VuvOvedObjectPhotoImage>();
        image->_objectId = 5;
        node->SetActive(true);
        image->size = Engine::Vector2(300, 300);
    }
    VuvOvedObjectPhotoImage* image = nullptr;
};

TEST_F(PhotoImage, PressScalesAndADragTiltsTheBodyWithinItsLimit) {
    // The resting scale is the pressed one divided by 1.3, about 0.308, so a full press brings the
    // body to 0.4.
    EXPECT_FLOAT_EQ(image->CalcExtraScale(), 0.4f / 1.3f);
    EXPECT_EQ(image->Photo(), photo);
    image->OnMove({0, 0}, {1, 0});
    // 1 / (0.4 / 1.3 x 300 x 0.5) x 90 = 1.95 degrees, a tenth of it applied.
    float angle = 0;
    Engine::Vector3 axis;
    image->ExtraRotation().ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 0.195f, 0.002f);
    EXPECT_NEAR(axis.normalized().y, -1, 1e-3) << "a drag to the right turns about -y";
    // Each drag asks for 20 x 0.195 = 3.9 degrees, 1560 in all, so the limit of 45 is what stops
    // the body.
    for (int i = 0; i < 400; ++i) image->OnMove({0, 0}, {20, 0});
    image->ExtraRotation().ToAngleAxis(angle, axis);
    EXPECT_LE(angle, 45.01f);
    // The lower bound shows the body really came near the limit, which also gives the later return
    // to upright something to undo.
    EXPECT_GT(angle, 40.0f);
    image->OnBegin({0, 0});
    player.Steps(20);
    EXPECT_FLOAT_EQ(image->CalcExtraScale(), 0.4f) << "fully pressed";
    image->OnEnd();
    player.Steps(16, 1.0 / 60.0); // 0.267 s
    EXPECT_FLOAT_EQ(image->CalcExtraScale(), 0.4f / 1.3f);
    image->ExtraRotation().ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 0, 0.01f) << "upright again after 0.25 s";
}

// The surface's params counter stands for captures here: it rises by one with each picture taken.
TEST_F(PhotoImage, RedrawsOnChangeAndNowForJdZeroAndKeepsOneTexture) {
    const PhotoBody jupiter{SkyObjectType::Planet, 5};
    auto* s = Surface(jupiter);
    ASSERT_TRUE(s) << "enabling loads the body";
    image->OnLayout();
    EXPECT_EQ(s->params, 0) << "not ready: nothing yet";
    s->Finish();
    image->OnLayout();
    EXPECT_EQ(s->params, 1);
    // The tolerance is one minute, 1/1440 of a day, for the time that passes between the capture
    // and this check.
    EXPECT_NEAR(s->lastJd, Astronomy::TimeUtils::GetNowJD(), 1.0 / 1440) << "Jd 0 is now";
    auto first = image->Picture();
    ASSERT_TRUE(first);
    // The weak pointer watches the picture without owning it. The test's own reference is dropped
    // next, or it would keep the old picture alive by itself.
    std::weak_ptr<Engine::Texture2D> gone = first;
    first.reset();
    image->OnLayout();
    EXPECT_EQ(s->params, 1) << "nothing changed";
    // Setting the date asks for a redraw, but the capture waits for the next layout.
    image->Jd(2461000.5);
    image->OnLayout();
    EXPECT_EQ(s->params, 2);
    EXPECT_DOUBLE_EQ(s->lastJd, 2461000.5);
    EXPECT_TRUE(gone.expired()) << "the old picture is freed";
    image->Jd(2461000.5);
    image->OnLayout();
    EXPECT_EQ(s->params, 3) << "the same date again still redraws once";
    image->size = Engine::Vector2(0, 300);
    image->OnLayout();
    EXPECT_EQ(s->params, 3) << "a zero width never captures";

    // The control has shown this body since SetUp, so setting it again changes nothing.
    image->SkyObject(jupiter);
    EXPECT_EQ(s->unloads, 0) << "the same body twice unloads nothing";
    // Changing the body unloads the old one and loads the new, whose surface exists at once though
    // it is not ready.
    image->SkyObject({SkyObjectType::Planet, 31});
    EXPECT_EQ(s->unloads, 1);
    EXPECT_TRUE(Surface({SkyObjectType::Planet, 31}));
}

} // namespace
