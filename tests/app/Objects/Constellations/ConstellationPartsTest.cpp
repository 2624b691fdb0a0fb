/*
 * Checks three parts of constellation drawing separately: how a boundary path is cut into points,
 * which colours the shipped styles give by mode, and how an artwork treats a mesh load it has
 * given up. The path test needs only the static PathPoints function. The style test changes the
 * mode tag on the shared Styles instance and the artwork test swaps the static mesh loader, so
 * both put that state back at their end. Mesh answers are called by hand, which lets one arrive
 * after the artwork was hidden.
 */
#include "app/Objects/Constellations/ConstellationBoundaryLines.h"
#include "app/Objects/Constellations/ConstellationSceneObject.h"
#include "common/Interface/Styles.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Utils/SkyUtils.h"
#include "tests/sky/Objects/Constellations/ConstellationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

using namespace Morvane;
using namespace Morvane::Noctilo;
using namespace ConstellationTestSupport;

namespace {

double DeclinationOf(const Engine::Vector3& p) { return Sky::SkyUtils::WorldToRaDec(MathLib::Vector3D(p)).second; }

TEST(BoundaryLines, LongEdgesAreDividedAlongTheirDeclination) {
    // 3 h along +20 degrees is about 42 degrees of arc; a short step along a meridian stays one piece.
    const auto points = ConstellationBoundaryLines::PathPoints({{1.0f, 20.0f}, {4.0f, 20.0f}, {4.0f, 20.5f}});
    // 3 h is 45 degrees of right ascension, and 45 * cos(20) is about 42.3, so 43 pieces; with the
    // single meridian piece that makes 44 segments and 45 points.
    ASSERT_EQ(points.size(), 45u);
    for (const auto& p : points) {
        EXPECT_NEAR(p.magnitude(), ConstellationBoundaryLines::kRadius, 0.05);
        EXPECT_GE(DeclinationOf(p), 19.999);
        // A great circle between the first two corners would climb to about 21.5 degrees half way,
        // so this bound also fails a path that leaves the declination circle.
        EXPECT_LE(DeclinationOf(p), 20.501);
    }
    // Stops before the last pair, which is the 0.5 degree step along the meridian.
    for (std::size_t i = 0; i + 2 < points.size(); ++i) {
        const double step =
            std::acos(
                std::clamp(Engine::Vector3::Dot(points[i].normalized(), points[i + 1].normalized()), -1.0f, 1.0f)) *
            180.0 / std::numbers::pi;
        EXPECT_LE(step, ConstellationBoundaryLines::kMaxStepDegrees + 1e-3) << i;
    }
    const Engine::Vector3 end = static_cast<Engine::Vector3>(Sky::SkyUtils::RaDecToWorld(4.0, 20.5) * 1024.0);
    EXPECT_LT((points.back() - end).magnitude(), 0.01f);
    // Across 0 h the short way round.
    const auto wrap = ConstellationBoundaryLines::PathPoints({{23.9f, 0.0f}, {0.09f, 0.0f}});
    // 0.19 h is 2.85 degrees, so three pieces; the long way round would be about 357 degrees.
    EXPECT_EQ(wrap.size(), 4u);
}

TEST(ConstellationStyles, TheLayersColoursAreStyledByDayAndByNight) {
    LoadShippedStyles();
    auto& styles = Interface::Styles::Instance();
    for (const char* key : {"objectConstellationLines", "objectConstellationImage", "objectConstellationBoundaries"}) {
        styles.CurrentModeTag("normal");
        Engine::Color day, night;
        ASSERT_TRUE(styles.ColorByKey(key, day)) << key;
        styles.CurrentModeTag("night");
        ASSERT_TRUE(styles.ColorByKey(key, night)) << key;
        EXPECT_NE(day, night) << key;
        // Night keeps the eye dark-adapted: red only.
        EXPECT_GT(night.r, 3 * std::max(night.g, night.b)) << key;
    }
    styles.CurrentModeTag("normal");
}

TEST(ConstellationArtwork, AnAnswerToAGivenUpLoadIsIgnored) {
    Engine::HeadlessPlayer player;
    std::vector<std::function<void(ConstellationSceneObject::MeshResource)>> pending;
    const auto previous = ConstellationSceneObject::LoadMesh();
    ConstellationSceneObject::LoadMesh() = [&](const std::string&, auto done) { pending.push_back(std::move(done)); };
    auto* node = Engine::SceneObject::Create("Artwork");
    Engine::SceneObject::Create("Image")->transform()->SetParent(node->transform());
    auto* artwork = node->AddComponent<ConstellationSceneObject>();
    TestView view;
    auto orion = MakeConstellation(1, "Ori", 5.5f, 0.0f, {});
    orion->model = "orion";
    artwork->Create(orion, nullptr, &view, nullptr);
    EXPECT_EQ(node->name(), "Ori");
    artwork->UpdateImageVisibility(true);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(artwork->ImageLodLoading());
    artwork->UpdateImageVisibility(false); // released before it arrived
    artwork->ImageLodLoading(false);
    // The answer holds a real mesh, so only the release above can be the reason it is refused.
    pending[0](std::make_shared<LodResource<Engine::Mesh>>(std::make_shared<Engine::Mesh>("m"), "m", std::nullopt));
    EXPECT_FALSE(artwork->ImageLodMesh());
    EXPECT_FALSE(artwork->image->activeSelf());
    // Asked again, it loads again; this answer is taken and shows the image.
    artwork->UpdateImageVisibility(true);
    ASSERT_EQ(pending.size(), 2u);
    pending[1](std::make_shared<LodResource<Engine::Mesh>>(std::make_shared<Engine::Mesh>("m"), "m", std::nullopt));
    EXPECT_TRUE(artwork->ImageLodMesh());
    EXPECT_TRUE(artwork->image->activeSelf());
    ConstellationSceneObject::LoadMesh() = previous;
    player.Quit();
}

} // namespace
