/*
 * Checks cameras from their matrices up to whole frames: projection and coordinate conversion,
 * pixel rectangles, ordering, culling, render hooks, copying and loading from JSON. The fixture
 * fixes the screen at 800x600, and the expected pixel positions and aspects follow from that size.
 * Most tests ask a camera directly; the hook test steps the player with a headless renderer and
 * reads the recorded log. The log and the screen are shared state, so the fixture clears both
 * before and after each test.
 */
#include "platform/Rendering/Camera.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/HeadlessFrameRenderer.h"
#include "platform/Rendering/Light.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

#include "../EngineTestUtil.h"

#include <gtest/gtest.h>

#include "../VectorAsserts.h"

#include <cmath>

using namespace Engine;

namespace {

using ::ExpectNear;
// Fixes the tolerance at 1e-3 for calls with two arguments. The using declaration above keeps the
// global overload visible, which this one would otherwise hide, so calls can still pass their own
// tolerance.
void ExpectNear(Vector3 a, Vector3 b) { ::ExpectNear(a, b, 1e-3f); }

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        Screen::ResetForTests();
        Screen::SetSize(800, 600);
        RenderTexture::ResetForTests();
        // The result is dropped: this only empties the log so that lines from earlier work can't
        // reach a test's expectations.
        TakeLog();
    }
    ~CameraTest() override {
        Screen::ResetForTests();
        TakeLog();
    }
    Camera* MakeCamera(const char* name, Vector3 position = {}, Quaternion rotation = {}) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetPositionAndRotation(position, rotation);
        return o->AddComponent<Camera>();
    }
    HeadlessPlayer player;
};

// Two opposite corners are enough to give bounds of one unit. There are no triangles, so the mesh
// serves culling and bounds checks, and one test relies on its vertex count of 2.
std::shared_ptr<Mesh> UnitCube() {
    auto m = std::make_shared<Mesh>("cube");
    m->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
    m->RecalculateBounds();
    return m;
}

TEST_F(CameraTest, MatricesFollowThePlacement) {
    Camera* cam = MakeCamera("Cam", {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
    // A point straight ahead (world +x after the turn) is at camera-space -z.
    Vector3 ahead = cam->worldToCameraMatrix().MultiplyPoint(Vector3(11, 2, 3));
    ExpectNear(ahead, Vector3(0, 0, -10));
    Matrix4x4 p = cam->projectionMatrix();
    // This entry puts minus the camera-space z into w, so points ahead, which have negative z, get
    // a positive w.
    EXPECT_FLOAT_EQ(p.m32, -1.0f);
    // The planes are at 0.3 and 1000. Having far alone on top is the form that maps depth to 0..1;
    // the form for -1..1 would have far plus near there.
    EXPECT_FLOAT_EQ(p.m22, -1000.0f / (1000.0f - 0.3f));
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(300);
    // The orthographic size is half the view height, so the vertical scale is one over it.
    EXPECT_NEAR(cam->projectionMatrix().m11, 1.0f / 300, 1e-7f);
    // Explicit matrices are kept until reset.
    Matrix4x4 custom = Matrix4x4::Perspective(20, 2, 0.1f, 2);
    cam->SetProjectionMatrix(custom);
    // The new size doesn't show while the explicit matrix is in force, but it is stored: after the
    // reset the scale is 1/5.
    cam->SetOrthographicSize(5);
    EXPECT_EQ(cam->projectionMatrix(), custom);
    cam->ResetProjectionMatrix();
    EXPECT_NEAR(cam->projectionMatrix().m11, 1.0f / 5, 1e-6f);
    cam->SetWorldToCameraMatrix(Matrix4x4::identity());
    EXPECT_TRUE(cam->worldToCameraMatrix().isIdentity());
    cam->ResetWorldToCameraMatrix();
    // The reset goes back to the matrix derived from the transform, which is moved and turned and
    // so can't be the identity.
    EXPECT_FALSE(cam->worldToCameraMatrix().isIdentity());
}

TEST_F(CameraTest, ScreenViewportWorldConversions) {
    Camera* cam = MakeCamera("Cam", {0, 0, -10});
    Vector3 centre = cam->WorldToScreenPoint(Vector3::zero());
    // The world origin is 10 units ahead of the camera. It lands in the middle of the 800x600
    // screen, and z carries the distance in world units, not a depth value from 0 to 1.
    ExpectNear(centre, Vector3(400, 300, 10));
    // The top edge of the view at distance d is at d * tan(fov / 2).
    float top = 10 * std::tan(30 * Mathf::Deg2Rad);
    // With a 60 degree field of view, top is about 5.77 here, and the viewport's upper edge is y =
    // 1.
    ExpectNear(cam->WorldToViewportPoint(Vector3(0, top, 0)), Vector3(0.5f, 1, 10));
    const Vector3 points[] = {{0, 0, 0}, {3, -2, 5}, {-7, 4, 100}};
    for (Vector3 w : points) {
        // The round trip goes through a matrix and its inverse in floats, and the farthest point
        // is 110 units away, so the tolerance is doubled.
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w, 2e-3f);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w)), w, 2e-3f);
    }
    Ray ray = cam->ScreenPointToRay(Vector3(400, 300, 0));
    // The ray starts on the near plane, not at the camera: -10 + 0.3 = -9.7.
    ExpectNear(ray.origin, Vector3(0, 0, -9.7f));
    ExpectNear(ray.direction, Vector3::forward());
    // Orthographic with half-height = H/2: one unit per pixel, origin at the centre.
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(300);
    // From the centre (400, 300) the point goes 100 pixels right and 50 down, since screen y grows
    // upwards.
    ExpectNear(cam->WorldToScreenPoint(Vector3(100, -50, 0)), Vector3(500, 250, 10));
    ExpectNear(cam->ScreenToWorldPoint(Vector3(0, 0, 10)), Vector3(-400, -300, 0));
    EXPECT_EQ(cam->ScreenPointToRay(Vector3(10, 20, 0)).direction, Vector3::forward());
}

TEST_F(CameraTest, PixelRectFollowsTargetAndViewport) {
    Camera* cam = MakeCamera("Cam");
    cam->SetRect(Rect(0.5f, 0, 0.5f, 0.5f));
    // The rect holds fractions of the target: half of 800 is 400 and half of 600 is 300.
    EXPECT_EQ(cam->pixelRect(), Rect(400, 0, 400, 300));
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 300.0f);
    cam->SetTargetTexture(std::make_shared<RenderTexture>(256, 128, 24));
    // The fractions stay as they were and now apply to the 256x128 texture instead of the screen.
    EXPECT_EQ(cam->pixelRect(), Rect(128, 0, 128, 64));
    cam->SetPixelRect(Rect(0, 0, 64, 64));
    // Setting pixels writes the fractions back: 64/256 is 0.25 and 64/128 is 0.5.
    EXPECT_EQ(cam->rect(), Rect(0, 0, 0.25f, 0.5f));
    EXPECT_EQ(cam->pixelWidth(), 64);
    cam->SetRect(Rect(-1, -1, 5, 5)); // clamped to the target
    EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 256, 128));
    // The pixel rectangle has an aspect of 2, so 2.5 shows that an explicit aspect wins over it.
    cam->SetAspect(2.5f);
    EXPECT_EQ(cam->aspect(), 2.5f);
}

TEST_F(CameraTest, AllCamerasByDepthAndMain) {
    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    Camera* c = MakeCamera("C");
    a->SetDepth(5);
    b->SetDepth(-1);
    c->SetDepth(5);
    // Lower depth comes first. A and C tie at 5 and keep the order in which they were made.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
    EXPECT_EQ(Camera::main(), nullptr);
    c->sceneObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), c);
    c->SetEnabled(false);
    a->sceneObject()->SetActive(false);
    // A disabled component and an inactive object both take their camera out of the list. C still
    // has its tag, but it no longer counts as the main camera.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b}));
    EXPECT_EQ(Camera::main(), nullptr);
    Object::DestroyImmediate(b->sceneObject());
    // A and C still exist, yet the count covers only cameras that are enabled and active.
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(CameraTest, FrustumAndLayerCulling) {
    Camera* cam = MakeCamera("Cam", {0, 0, -10});
    // Puts a unit cube with its own mesh on the given layer and returns its renderer, which is
    // what the visibility check takes.
    auto place = [](const char* name, Vector3 p, int layer) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetPosition(p);
        o->SetLayer(layer);
        o->AddComponent<MeshFilter>()->SetSharedMesh(UnitCube());
        return o->AddComponent<MeshRenderer>();
    };
    MeshRenderer* front = place("Front", {0, 0, 0}, 0);
    MeshRenderer* behind = place("Behind", {0, 0, -20}, 0);
    MeshRenderer* side = place("Side", {100, 0, 0}, 0);
    MeshRenderer* edge = place("Edge", {5.9f, 0, 0}, 0); // box pokes into the view
    MeshRenderer* otherLayer = place("Other", {0, 0, 0}, 8);
    // Beyond the far plane, which is at 1000.
    MeshRenderer* beyondFar = place("Far", {0, 0, 2000}, 0);
    EXPECT_TRUE(cam->CanSee(*otherLayer)); // every layer by default
    // Clears bit 8 and leaves the other bits set, so layer 8 disappears while layer 0 stays
    // visible.
    cam->SetCullingMask(~(1 << 8));
    EXPECT_TRUE(cam->CanSee(*front));
    EXPECT_FALSE(cam->CanSee(*behind));
    EXPECT_FALSE(cam->CanSee(*side));
    EXPECT_TRUE(cam->CanSee(*edge));
    EXPECT_FALSE(cam->CanSee(*otherLayer));
    EXPECT_FALSE(cam->CanSee(*beyondFar));
    cam->SetCullingMask(1 << 8);
    EXPECT_TRUE(cam->CanSee(*otherLayer));
    EXPECT_FALSE(cam->CanSee(*front));
    // Bounds that are never culled.
    auto huge = std::make_shared<Mesh>();
    // The size is close to the largest float. The object itself sits behind the camera, so it can
    // be seen only through these bounds.
    huge->SetBounds(Bounds(Vector3::zero(), Vector3::one() * 3.4e38f));
    behind->GetComponent<MeshFilter>()->SetSharedMesh(huge);
    // The mask now lets through layer 8 alone, so the object has to move there or the layer test
    // would reject it.
    behind->sceneObject()->SetLayer(8);
    EXPECT_TRUE(cam->CanSee(*behind));
}

TEST_F(CameraTest, RenderRunsHooksInOrderWithCurrentCamera) {
    HeadlessFrameRenderer renderer;
    player.SetRenderer(&renderer);
    Camera* late = MakeCamera("Late", {0, 0, -10});
    // Late is made first but has the greater depth, so the expected order can come only from
    // depth, not from creation.
    late->SetDepth(2);
    late->sceneObject()->AddComponent<Recorder>();
    Camera* early = MakeCamera("Early", {0, 0, -10});
    early->sceneObject()->AddComponent<Recorder>();
    SceneObject* box = SceneObject::Create("Box");
    box->AddComponent<MeshFilter>()->SetSharedMesh(UnitCube());
    auto* mr = box->AddComponent<MeshRenderer>();
    box->AddComponent<Recorder>();
    SceneObject* hidden = SceneObject::Create("Hidden");
    // Behind both cameras, so it gets no render hook and is not marked visible.
    hidden->transform()->SetPosition({0, 0, -50});
    hidden->AddComponent<MeshFilter>()->SetSharedMesh(UnitCube());
    hidden->AddComponent<MeshRenderer>();
    hidden->AddComponent<Recorder>();

    player.Step();
    std::vector<std::string> render;
    // Keeps the lines that name a render or cull hook; whatever else the step logged doesn't
    // matter here.
    for (auto& line : TakeLog())
        if (line.find("Render") != std::string::npos || line.find("Cull") != std::string::npos) render.push_back(line);
    // The box's hook runs once for each camera that sees it, between that camera's cull and
    // post-render hooks.
    EXPECT_EQ(render, V({"Early.OnPreCull", "Box.OnWillRenderObject", "Early.OnPostRender", "Late.OnPreCull",
                         "Box.OnWillRenderObject", "Late.OnPostRender"}));
    EXPECT_TRUE(mr->isVisible());
    EXPECT_FALSE(hidden->GetComponent<MeshRenderer>()->isVisible());

    // A disabled camera renders only by hand, into its target; current() is set meanwhile.
    struct Probe : Component {
        Camera* seen = nullptr;
        void OnPostRender() override { seen = Camera::current(); }
    };
    Camera* manual = MakeCamera("Manual", {0, 0, -10});
    auto* probe = manual->sceneObject()->AddComponent<Probe>();
    manual->SetEnabled(false);
    auto target = RenderTexture::GetTemporary(64, 64, 24);
    manual->SetTargetTexture(target);
    // The version is compared before and after, which shows that the target was written without
    // reading its pixels.
    uint64_t before = target->version();
    player.Step();
    // The step skipped the disabled camera, so its hook hasn't run yet.
    EXPECT_EQ(probe->seen, nullptr);
    manual->Render();
    EXPECT_EQ(probe->seen, manual);
    EXPECT_EQ(Camera::current(), nullptr);
    EXPECT_GT(target->version(), before);
    // The renderer is local and dies before the fixture's player, so it has to be detached here.
    player.SetRenderer(nullptr);
}

TEST_F(CameraTest, CopyFromTakesSettingsAndPlacement) {
    Camera* a = MakeCamera("A", {1, 2, 3}, Quaternion::Euler(10, 20, 0));
    a->SetFieldOfView(35);
    a->SetCullingMask(1 << 3);
    a->SetClearFlags(CameraClearFlags::Depth);
    a->sceneObject()->SetLayer(5);
    Camera* b = MakeCamera("B");
    b->CopyFrom(*a);
    EXPECT_EQ(b->fieldOfView(), 35.0f);
    EXPECT_EQ(b->cullingMask(), 1 << 3);
    EXPECT_EQ(b->clearFlags(), CameraClearFlags::Depth);
    // The copy reaches past the camera's own settings to the object's placement and layer.
    EXPECT_EQ(b->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(b->sceneObject()->layer(), 5);
}

TEST_F(CameraTest, RendererMaterialsAndMeshCopies) {
    auto shader = Shader::FromJson("Test/Plain", nlohmann::json::object());
    auto shared = std::make_shared<Material>(shader);
    shared->name = "Plain";
    SceneObject* o = SceneObject::Create("Thing");
    auto* filter = o->AddComponent<MeshFilter>();
    auto mesh = UnitCube();
    filter->SetSharedMesh(mesh);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(shared);
    EXPECT_EQ(r->sharedMaterial(), shared);
    // The first call makes an instance for this renderer and puts it in place of the shared
    // material. From then on both getters return the instance, and writes to it leave the original
    // alone.
    auto own = r->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Plain (Instance)");
    EXPECT_EQ(r->material(), own); // made once
    own->SetFloat("_X", 1);
    EXPECT_EQ(shared->GetFloat("_X"), 0.0f);
    EXPECT_EQ(r->sharedMaterial(), own);
    // The filter's own mesh is a copy; the shared one stays.
    auto& copy = filter->mesh();
    EXPECT_NE(copy, mesh);
    // The copy drops to one vertex while the original keeps its two.
    copy->SetVertices({{0, 0, 0}});
    EXPECT_EQ(mesh->vertexCount(), 2);
    o->transform()->SetPosition({10, 0, 0});
    o->transform()->SetLocalScale({2, 2, 2});
    // The unit cube goes back in because the copy now has a single point. Scaled by 2 and moved to
    // x = 10, it gives the bounds checked next.
    filter->SetSharedMesh(mesh);
    EXPECT_EQ(r->bounds().center, Vector3(10, 0, 0));
    EXPECT_EQ(r->bounds().size(), Vector3(2, 2, 2));
}

TEST_F(CameraTest, ComponentsFromTemplateJson) {
    RegisterRenderingComponents();
    // A second registration must leave the types usable, so it is done twice before anything is
    // loaded.
    RegisterRenderingComponents();
    // The types are named once with the namespace and once without, and both must be found. Enums
    // are given as numbers: 3 becomes Depth and 1 becomes Directional.
    auto t = Template::FromJson("test", nlohmann::json::parse(R"({
        "name": "Rig",
        "components": [
          {"type": "Engine.Camera", "fields": {"fieldOfView": 42, "orthographic": true, "orthographicSize": 3,
                                               "depth": 50, "clearFlags": 3, "cullingMask": 256,
                                               "backgroundColor": [0, 0, 0, 0], "rect": [0, 0, 0.5, 1]}},
          {"type": "Light", "fields": {"type": 1, "intensity": 0.5, "color": [1, 0.5, 0]}}
        ]})"));
    ASSERT_TRUE(t);
    SceneObject* rig = Instantiate(t);
    ASSERT_TRUE(rig);
    auto* cam = rig->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->fieldOfView(), 42.0f);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_EQ(cam->depth(), 50.0f);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::Depth);
    EXPECT_EQ(cam->cullingMask(), 256);
    EXPECT_EQ(cam->rect(), Rect(0, 0, 0.5f, 1));
    auto* light = rig->GetComponent<Light>();
    ASSERT_TRUE(light);
    EXPECT_EQ(light->type, LightType::Directional);
    // The JSON colour has three entries, so alpha falls back to 1.
    EXPECT_EQ(light->color, Color(1, 0.5f, 0, 1));
    // A live copy keeps the settings.
    SceneObject* copy = Instantiate(*rig);
    // This Instantiate takes a live object instead of a template, and the size of 3 from the JSON
    // must survive the copy.
    EXPECT_EQ(copy->GetComponent<Camera>()->orthographicSize(), 3.0f);
}

} // namespace
