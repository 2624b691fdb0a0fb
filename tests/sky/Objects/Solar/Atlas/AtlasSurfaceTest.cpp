/*
 * Checks which feature labels of a body's atlas are shown, and that the mesh combined from them
 * follows the view and the font. The rule for a single label is tested directly on numbers. The
 * rest runs the component in a headless player: the fixture points the asset path at a temporary
 * directory, the test writes a small atlas there and loads it, and each player step lets the
 * component choose its labels again. Provider, paths and screen are shared state, so the fixture
 * resets them afterwards.
 */
#include "sky/Objects/Solar/Surface/AtlasSurface.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"
#include "sky/Objects/Solar/Atlas/LocationConverter.h"
#include "sky/Scene/IViewer.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using namespace Morvane::Sky;
namespace fs = std::filesystem;
using V = Engine::Vector3;
namespace MathLib = Morvane::MathLib;

TEST(AtlasLabelRule, FarBodiesShowEveryReadableLabelCloseOnesOnlyThoseFacingTheView) {
    // A label faces the viewer when its normal points against the line to the body. The cases
    // agree with judging readability by pss times size: 0.05 is too small, 0.15 readable and 1.98
    // too large.
    const V toBody(0, 0, 1), ahead(0, 0, 1);
    const V facing(0, 0, -1), away(0, 0, 1), side(1, 0, 0);
    const struct {
        const char* what;
        float pss, size;
        V n, v;
        bool shown;
    } cases[] = {
        {"small body, far side", 0.33f, 0.5f, away, ahead, true},
        {"too small to read", 1, 0.05f, facing, ahead, false},
        {"too large to read", 0.33f, 6, facing, ahead, false},
        {"close, facing, in view", 3, 0.05f, facing, ahead, true},
        {"close, turned away", 3, 0.05f, side, ahead, false},
        {"close, facing, off to the side", 3, 0.05f, facing, side, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AtlasSurface::LabelShown(c.pss, c.size, c.n, c.v, toBody, ahead), c.shown) << c.what;
}

// Reports whatever pixel size the test sets, so the body can appear larger or smaller without
// anything moving.
class FixedViewer : public IViewer {
public:
    float pixels = 0;
    MathLib::Vector3D Position() const override { return {}; }
    MathLib::QuaternionD Rotation() const override { return MathLib::QuaternionD::identity(); }
    double Tan() const override { return 1; }
    double Near() const override { return 0.1; }
    double FarMNear() const override { return 100; }
    std::shared_ptr<SkyObject> TrackedObject() const override { return nullptr; }
    float PixelSize(SkyObject&, double) const override { return pixels; }
};

// A constant date, so changes between steps come only from what the test does.
class StillTime : public ITimeData {
public:
    double NowJd() const override { return 2461000.5; }
    double Jd() const override { return 2461000.5; }
    double JdStep() const override { return 0; }
    bool NowMode() const override { return true; }
};

class AtlasSurfaceLabels : public ::testing::Test {
protected:
    AtlasSurfaceLabels() {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::RegisterRenderingComponents();
        Engine::Screen::SetSize(640, 360);
        fs::create_directories(dir / "Atlas");
        Morvane::Paths::StreamingAssetsPath(dir.string());
        // The provider is shared by the whole process, so an atlas loaded by an earlier test has
        // to go before this one loads its own.
        AtlasProvider::ResetForTests();
    }
    ~AtlasSurfaceLabels() override {
        // The node goes first, while the player and the shared state its component uses still
        // exist. It is null if the test stopped before creating it.
        if (node) Engine::Object::DestroyImmediate(node);
        player.Quit();
        AtlasProvider::ResetForTests();
        Morvane::Paths::ResetForTests();
        Engine::Screen::ResetForTests();
        fs::remove_all(dir);
    }
    Engine::HeadlessPlayer player;
    // The process id keeps test processes running side by side out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("noctilo-atlas-labels-" + std::to_string(::getpid()));
    Engine::SceneObject* node = nullptr;
};

TEST_F(AtlasSurfaceLabels, TheMeshHoldsTheReadableLabelsAndFollowsAFontRebuildOnce) {
    // Three craters on a 1000 km body: 1 km (floor 0.005), 100 km (0.1) and 600 km (0.6) labels.
    std::vector<FeatureData> features = {FeatureData{{0, 0, -1}, "Pit", 0, 0, 270, 0, 1},
                                         FeatureData{{0, 0, -1}, "Middle", 0, 0, 270, 0, 100},
                                         FeatureData{{0, 0, -1}, "Wide", 0, 0, 270, 0, 600}};
    std::vector<Category> categories = {Category{"Craters", 0, "AA", {}}};
    // Written with the converter's own functions, so the files match the format the provider
    // reads. The names carry the planet's name in lower case.
    const auto f = LocationConverter::FeaturesBinary(features), c = LocationConverter::CategoriesBinary(categories);
    std::ofstream(dir / "Atlas" / "test_features.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(f.data()), long(f.size()));
    std::ofstream(dir / "Atlas" / "test_categories.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(c.data()), long(c.size()));
    // The body's size is given in units of 6371 km. On 1000 km the labels come to 0.1 and 0.6,
    // while the smallest would be 0.001 and is raised to the floor.
    AtlasProvider::Instance().LoadAtlasForPlanet("Test", 1000 / 6371.0);
    ASSERT_EQ(AtlasProvider::Instance().CurrentAtlas()->FeatureDataCount(), 3);

    auto viewer = std::make_shared<FixedViewer>();
    node = Engine::SceneObject::Create("Atlas");
    node->transform()->SetPosition(Engine::Vector3(0, 0, 10)); // ahead of the camera; the labels face it
    auto* labels = node->AddComponent<AtlasSurface>();
    labels->Init(nullptr, std::make_shared<StillTime>(), viewer, nullptr, "Tag");
    labels->solarObject = SolarTestSupport::Body(9, SkyObjectType::Planet, SolarTestSupport::At({0, 0, 10}));
    // One mesh per feature exists before the first step; the steps only choose which of them to
    // combine. The assertion guards the indexing below.
    ASSERT_EQ(labels->poiMeshes.size(), 3u);
    ASSERT_GT(labels->poiMeshes[1]->vertexCount(), 0);

    // PSS = 1280 / 1280 = 1: only the 0.1 and 0.6 labels are readable.
    viewer->pixels = 1280;
    player.Step();
    EXPECT_EQ(labels->shownLabels(), 2);
    // The sum shows which labels were combined, where the count above shows only how many.
    EXPECT_EQ(labels->meshFilter->sharedMesh()->vertexCount(),
              labels->poiMeshes[1]->vertexCount() + labels->poiMeshes[2]->vertexCount());
    EXPECT_EQ(labels->uvRefreshes(), 1); // once on enabling
    // PSS 10: the 0.6 label is too large, the 0.005 one still too small; 0.1 faces the camera and is ahead.
    viewer->pixels = 12800;
    player.Step();
    // Times 10 the three sizes become 0.05, 1 and 6, and only the middle one is readable.
    EXPECT_EQ(labels->shownLabels(), 1);
    // A rebuilt atlas of another font changes nothing; of the labels' font, one refresh.
    Engine::Font::textureRebuilt().Invoke(nullptr);
    player.Step();
    EXPECT_EQ(labels->uvRefreshes(), 1);
    Engine::Font::textureRebuilt().Invoke(labels->font.get());
    // Two steps, so that a refresh repeated on every frame would show as 3.
    player.Steps(2);
    EXPECT_EQ(labels->uvRefreshes(), 2);
    // Drawn with the body's own matrix, the recombined mesh keeps bounds the engine's camera never culls.
    DezOdirBase::Instance().GetProjectionHighQuality.Set([] { return true; });
    player.Step();
    // Read before the reset below, which ends the projection override this mesh was built under.
    const float extent = labels->meshFilter->sharedMesh()->bounds().extents.x;
    DezOdirBase::ResetForTests();
    EXPECT_EQ(labels->shownLabels(), 1);
    // Bounds computed from the label's vertices would be far smaller, so this fails if recombining
    // the mesh recalculates them.
    EXPECT_GE(extent, 1e30f);
}

} // namespace
