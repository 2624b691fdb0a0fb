/*
 * Renders the six-face Milky Way box with pictures that are red only along the galactic equator,
 * then measures the red pixels against that equator projected mathematically. The sky stub hands
 * the box the test camera's own view-projection, so the drawn line and the reference curve share
 * one projection. The check runs both ways: lit rows must lie near the curve, and curve points
 * must have lit pixels near them.
 */
#include "sky/MilkyWay/GalaFaces.h"
#include "sky/MilkyWay/GalaScript.h"
#include "sky/MilkyWay/GalaTypes.h"
#include "sky/MilkyWay/IGalaSky.h"
#include "tests/app/Objects/DSO/GalaEquatorFixture.h"
#include "tests/app/Objects/DSO/SkyLayersRenderSupport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace {

using Morvane::MathLib::Vector3D;
using Morvane::Sky::GalaFaces;

class SceneGalaSky : public Morvane::Sky::IGalaSky {
public:
    // Must be set before the first step: ViewProjection() calls it unchecked, and an empty
    // std::function throws. It is evaluated at each call, so it follows the camera.
    std::function<Engine::Matrix4x4()> farViewProjection;
    float ZoomScale() const override { return 0; }
    Engine::Quaternion AstroToScene(const Morvane::MathLib::QuaternionD& q) const override {
        return Engine::Quaternion(float(q.x), float(q.y), float(q.z), float(q.w));
    }
    float Magnitude() const override { return 1; }
    float VisibleSpectreFade() const override { return 0; }
    Engine::Color GalaColor() const override { return Engine::Color(1, 1, 1, 1); }
    Engine::Matrix4x4 ViewProjection() const override { return farViewProjection(); }
};

using TestSupport::EquatorFace;
using TestSupport::SeamLongitude;

using GalaRender = TestSupport::SkyLayerScene;

TEST_F(GalaRender, TheMilkyWayEquatorIsDrawnOnItsProjectionAcrossFaceSeams) {
    std::array<std::shared_ptr<Engine::Texture>, 6> faces;
    for (int i = 0; i < 6; ++i) faces[i] = EquatorFace(i, 1024);
    for (double start : {10.0, 150.0}) {
        const double seam = SeamLongitude(start);
        // The same rotation is applied to the curve samples below; the camera and the reference
        // must share it or the seam would not be in view.
        const Vector3D towards = GalaFaces::GalaRotation() * GalaFaces::FromGalactic(seam, 0);
        Look(Engine::Vector3(towards), 40);
        auto* root = Engine::SceneObject::Create("Gala");
        auto* gala = Morvane::Sky::GalaTypes::BuildBox(*root, faces);
        auto sky = std::make_shared<SceneGalaSky>();
        sky->farViewProjection = [this] { return camera_->projectionMatrix() * camera_->worldToCameraMatrix(); };
        gala->Sky = sky;
        player.Steps(2);
        const auto pixels = Frame();
        Save(pixels, (std::filesystem::temp_directory_path() / ("gala_equator_" + std::to_string(int(start)) + ".png"))
                         .string());
        // The projected equator, finely sampled, and the faces it runs over on screen.
        std::vector<std::pair<double, double>> curve;
        std::set<int> crossed;
        // 40 degrees each way reaches past the corners of a 40 degree square view, which lie about
        // 27 degrees from its centre, so the curve has no false ends on screen.
        for (double l = seam - 40; l <= seam + 40; l += 0.02) {
            double x = 0, y = 0;
            const Vector3D d = GalaFaces::GalaRotation() * GalaFaces::FromGalactic(l, 0);
            if (!Project(Engine::Vector3(d), x, y) || x < 0 || y < 0 || x >= kSide || y >= kSide) continue;
            curve.emplace_back(x, y);
            crossed.insert(TestSupport::FaceOfEquator(l));
        }
        ASSERT_GT(curve.size(), 500u);
        EXPECT_GE(crossed.size(), 2u) << "the view shows a seam";
        // The drawn line's middle, row by row, lies on the projected equator, and the equator is lit all along.
        int lit = 0;
        double worst = 0;
        std::vector<bool> covered(curve.size(), false);
        for (int y = 0; y < kSide; ++y) {
            double sum = 0, weight = 0;
            for (int x = 0; x < kSide; ++x) {
                const int r = pixels[static_cast<size_t>(y) * kSide + x].r;
                if (r < 96) continue;
                ++lit;
                sum += r * (x + 0.5), weight += r;
                for (size_t i = 0; i < curve.size(); ++i)
                    if (std::hypot(curve[i].first - (x + 0.5), curve[i].second - (y + 0.5)) < 2.0) covered[i] = true;
            }
            // A row without lit pixels has no middle to divide out; a break in the line shows up
            // in `covered` instead.
            if (weight == 0) continue;
            // Red-weighted middle of the row: pixels 10 and 11 with red 200 and 100 give (200 *
            // 10.5 + 100 * 11.5) / 300 = 10.83.
            const double cx = sum / weight;
            double best = 1e9;
            for (const auto& [px, py] : curve) best = std::min(best, std::hypot(px - cx, py - (y + 0.5)));
            worst = std::max(worst, best);
        }
        // `worst` stays 0 when nothing is lit, so the distance check alone would pass on a blank
        // frame.
        EXPECT_GT(lit, 300);
        EXPECT_LE(worst, 2.0) << "the drawn line leaves the projected equator";
        EXPECT_EQ(std::count(covered.begin(), covered.end(), false), 0) << "a gap in the drawn equator";
        // Otherwise the first pass's box would still be in the scene while the second is drawn.
        Engine::Object::DestroyImmediate(root);
        Engine::Object::DestroyImmediate(camera_->sceneObject());
    }
}

} // namespace
