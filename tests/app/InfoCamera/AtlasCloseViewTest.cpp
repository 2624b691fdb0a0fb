// The shipped app off screen, flown into the Moon's close view with the card's
// atlas section opened: the Moon's body switches to the atlas surfaces and
// writes the feature names where the atlas places them.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Solar/SolarScript.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/AtlasSurface.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::SkyStartOptions;
using Morvane::Noctilo::SolarScript;
namespace Sky = Morvane::Sky;

constexpr int kWidth = 640, kHeight = 360;

class AtlasCloseView : public AppTestSupport::InProcessAppTest {
protected:
    AtlasCloseView() : InProcessAppTest("noctilo-atlas-close-view") {}
    ~AtlasCloseView() override { SkyStartOptions::Current() = SkyStartOptions(); }
};

Sky::BaseBody* MoonBody() {
    auto* solar = Engine::SceneObject::FindObjectOfType<SolarScript>();
    if (!solar) return nullptr;
    for (const auto& each : solar->sceneObjects)
        if (each && each->solarObject && each->solarObject->name == "Moon") return each->BodyObject();
    return nullptr;
}

} // namespace

TEST_F(AtlasCloseView, TheMoonsAtlasSectionWritesTychoOnTychosPlace) {
    // Near full Moon over Greenwich: Tycho in daylight.
    Engine::Clock::SetUtcNowMs(1769896800000); // 2026-01-31T22:00:00Z
    auto& start = SkyStartOptions::Current();
    start.place = SkyStartOptions::Place{51.4769, -0.0005};
    start.select = "Moon";
    start.info = 1.0;
    start.infoSection = "Atlas";
    bool atlasMode = false, mainKept = false;
    int labelsShown = 0;
    std::optional<Engine::Vector2> tycho;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("AtlasScript");
        Engine::Object::DontDestroyOnLoad(node);
        node->AddComponent<FrameScript>()->step = [&](int) {
            Sky::BaseBody* body = MoonBody();
            auto* atlas = body ? dynamic_cast<Sky::AtlasSurface*>(body->GetSurface("Atlas")) : nullptr;
            if (!atlas || !body->SurfaceEnabled("Atlas")) return;
            atlasMode = true;
            labelsShown = atlas->shownLabels();
            mainKept = !body->mainSurfaceNames.empty() && body->SurfaceEnabled(body->mainSurfaceNames.front());
            // Only Tycho's name, so the picture shows which label lies where.
            for (size_t i = 0; i < atlas->fdata.size(); ++i) {
                if (atlas->fdata[i].name != "Tycho") {
                    atlas->poiMeshes[i] = atlas->emptyMesh;
                    continue;
                }
                const Engine::Vector3& p = atlas->fdata[i].loc;
                const Engine::Vector4 clip = atlas->mvp1 * Engine::Vector4(p.x, p.y, p.z, 1.0f);
                if (clip.w <= 0) continue;
                // Rows counted from the top, as the picture stores them.
                tycho = Engine::Vector2((clip.x / clip.w * 0.5f + 0.5f) * kWidth,
                                        (0.5f - clip.y / clip.w * 0.5f) * kHeight);
            }
            // The globe under the names goes dark for the picture; the names stay.
            for (const auto& name : body->mainSurfaceNames)
                if (auto* globe = body->GetSurface(name); globe && globe->meshRenderer)
                    globe->meshRenderer->SetEnabled(false);
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 360, "atlas.png")));
        player.Quit();
    }
    ASSERT_TRUE(atlasMode) << "the Moon never switched to its atlas surfaces";
    EXPECT_TRUE(mainKept) << "the atlas mode keeps the Moon's globe";
    EXPECT_GT(labelsShown, 10);
    ASSERT_TRUE(tycho.has_value()) << "Tycho not in the Moon's atlas or behind the camera";
    const auto picture = AppTestSupport::ReadPicture(home_ / "atlas.png");
    ASSERT_EQ(picture.width, kWidth);
    // The lit pixels of the name around its place: their middle is the label's.
    double sx = 0, sy = 0, n = 0;
    const int cx = static_cast<int>(tycho->x), cy = static_cast<int>(tycho->y);
    for (int y = std::max(0, cy - 30); y < std::min(kHeight, cy + 30); ++y)
        for (int x = std::max(0, cx - 60); x < std::min(kWidth, cx + 60); ++x) {
            const auto* px = &picture.argb[(static_cast<size_t>(y) * kWidth + x) * 4];
            if (px[1] + px[2] + px[3] < 300) continue;
            sx += x;
            sy += y;
            ++n;
        }
    ASSERT_GT(n, 10) << "no label near Tycho's place " << cx << "," << cy << "; see " << (home_ / "atlas.png");
    EXPECT_NEAR(sx / n, tycho->x, 3.0);
    EXPECT_NEAR(sy / n, tycho->y, 3.0);
}
