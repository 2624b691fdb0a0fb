#include "sky/Objects/DSO/DSOScript.h"
#include "sky/Objects/DSO/DeepSkyTypes.h"
#include "tests/app/Objects/DSO/SkyLayersRenderSupport.h"
#include "tests/sky/Objects/DSO/FakeDeepSkyContext.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using TestSupport::FakeDeepSkyContext;

constexpr float kFov = 20.0f;

// Projects the layer's nodes through the test camera, which looks along +z from the origin
// with the viewer's field: the point then shows at its minimum pixel size on the target.
class ProjectingContext : public FakeDeepSkyContext {
public:
    Engine::Camera* camera = nullptr;
    int side = 0; // the target's height in pixels
    double ViewerHeight() const override { return side; }
    double ViewerTan() const override { return std::tan(kFov / 2 * std::numbers::pi / 180); }
    bool ProjectionHighQuality() const override { return true; }
    void UpdateMatrix(Engine::Matrix4x4& out, const Engine::Matrix4x4& model, double, double) const override {
        out = camera->projectionMatrix() * camera->worldToCameraMatrix() * model;
    }
};

class DeepSkyRender : public TestSupport::SkyLayerScene {
protected:
    DeepSkyRender() {
        Morvane::Sky::DeepSkyTypes::Register();
        Look(Engine::Vector3(0, 0, 1), kFov);
        camera_->SetFarClipPlane(10.0f);
        context_->camera = camera_;
        context_->side = kSide;
    }
    static int Red(const std::vector<Engine::Color32>& frame, int x, int y) {
        return frame[static_cast<size_t>(y) * kSide + x].r;
    }
    static std::string TempPng(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

    std::shared_ptr<ProjectingContext> context_ = std::make_shared<ProjectingContext>();
};

// Stars are sharp; a deep-sky object too small for its picture is a soft patch, brightest in
// the middle and fading to nothing, with no rim that would make it read as a marker ring.
TEST_F(DeepSkyRender, APointIsASoftPatchWithoutARim) {
    auto* node = Engine::SceneObject::Create("Point");
    // In front of the camera, so it is not culled; it is drawn with its own matrix.
    node->transform()->SetPosition({0, 0, 1});
    Morvane::Sky::DeepSkyTypes::AddQuad(*node);
    auto material = MakeMaterial("Sky/DSOPoint", Engine::Color(1, 1, 1, 1));
    ASSERT_TRUE(material);
    node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    // The quad's corners at ±1 span three quarters of the target's half width round its centre.
    material->SetMatrix("mvp1", Engine::Matrix4x4::Scale(Engine::Vector3(0.75f, 0.75f, 1)));
    player.Steps(1);
    const auto frame = Frame();
    Save(frame, TempPng("noctilo-dso-point.png"));
    const int c = kSide / 2, kEdge = kSide * 3 / 8;
    const int peak = Red(frame, c, c);
    EXPECT_GT(peak, 150) << "the middle of the patch is its brightest part";
    // Along a radius the light never rises again: a rim would.
    for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {1, 1}}) {
        int previous = peak, outer = 0;
        for (int k = 1; k < kEdge; ++k) {
            const int v = Red(frame, c + k * dx, c + k * dy);
            EXPECT_LE(v, previous + 1) << "a brighter ring " << k << " pixels out along (" << dx << "," << dy << ")";
            previous = v;
            if (k > kEdge - 6) outer = std::max(outer, v);
        }
        EXPECT_LE(outer, 2) << "the patch fades to nothing at its edge";
    }
    // Half way out it is still a glow, not a dot.
    EXPECT_GT(Red(frame, c + kEdge / 2, c), 15);
}

// The layer builds an object in its frame step; that frame's drawing comes before the
// object's own first step has placed it, so its quads must not draw yet. A camera standing
// back from the layer's origin, as the close-up of the information screen does, sees the
// new node where it was made; with the identity for its matrix a quad would fill the view.
TEST_F(DeepSkyRender, AnObjectBuiltThisFrameDrawsNothingUntilItIsPlaced) {
    camera_->transform()->SetPosition({0, 0, -2});
    auto* layerNode = Engine::SceneObject::Create("DeepSpaceObjects");
    auto* layer = layerNode->AddComponent<Morvane::Sky::DSOScript>();
    layer->Context = context_;
    auto dso = TestSupport::MakeDso(1, 1);
    layer->Objects.push_back(dso);
    // Five times the minimum size: the point at full strength, the picture not yet loaded.
    context_->pixelSize[dso.get()] = dso->MinPixelSize() * 5;
    player.Steps(1);
    ASSERT_EQ(layer->SceneObjectCount(), 1u) << "the layer built the object";
    const auto first = Frame();
    Save(first, TempPng("noctilo-dso-first-frame.png"));
    EXPECT_EQ(Brightest(first), 0) << "an unplaced quad was drawn";
    player.Steps(2);
    const auto placed = Frame();
    Save(placed, TempPng("noctilo-dso-placed.png"));
    EXPECT_GT(Red(placed, kSide / 2, kSide / 2), 60) << "the placed point shows at the object";
    EXPECT_EQ(Red(placed, 4, 4), 0) << "and only there";
}

// A galaxy model is thousands of overlapping points of a fixed pixel size: drawn small they
// pile up, drawn large they spread out. Each point's share of light follows the model's size
// on screen, so the cloud neither burns out nor fades as the view zooms.
TEST_F(DeepSkyRender, AModelCloudKeepsItsBrightnessAsTheViewZooms) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Vector2> uv;
    std::vector<Engine::Color> colors;
    std::vector<int> triangles;
    for (int i = 0; i < 4000; ++i) {
        const float r = std::sqrt(u(rng)), t = u(rng) * 2 * std::numbers::pi_v<float>;
        const int base = static_cast<int>(vertices.size());
        for (const auto& corner :
             {Engine::Vector2(-1, -1), Engine::Vector2(1, -1), Engine::Vector2(-1, 1), Engine::Vector2(1, 1)}) {
            vertices.emplace_back(r * std::cos(t), r * std::sin(t), 0);
            normals.emplace_back(1, 0, 0);
            uv.push_back(corner);
            colors.emplace_back(1, 1, 1, 1);
        }
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
    }
    auto mesh = std::make_shared<Engine::Mesh>("Cloud");
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUV(uv);
    mesh->SetColors(colors);
    mesh->SetTriangles(triangles);
    auto material = MakeMaterial("Sky/DSOModel", Engine::Color(1, 1, 1, 0.5f));
    ASSERT_TRUE(material);
    material->SetFloat("_Scale", 18);
    material->SetFloat("_MinScale", 4);
    auto* node = AddObject(mesh, material, 1, "Cloud");
    std::vector<double> means;
    for (const float radius : {120.0f, 240.0f}) {
        const float k = radius / (kSide / 2.0f);
        material->SetMatrix("mvp1", Engine::Matrix4x4::Scale(Engine::Vector3(k, k, 1)));
        player.Steps(1);
        const auto frame = Frame();
        Save(frame, TempPng(("noctilo-dso-cloud-" + std::to_string(int(radius)) + ".png").c_str()));
        double sum = 0;
        int n = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0) < radius / 2) sum += Red(frame, x, y), ++n;
        means.push_back(sum / n);
    }
    for (double m : means) {
        EXPECT_GT(m, 25) << "the cloud fades away";
        EXPECT_LT(m, 170) << "the cloud burns out";
    }
    EXPECT_LT(std::max(means[0], means[1]) / std::min(means[0], means[1]), 1.5);
    Engine::Object::DestroyImmediate(node);
}

} // namespace
