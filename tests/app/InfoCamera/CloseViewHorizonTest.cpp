// The shipped app off screen, flown into Saturn's close view from Paris while
// Saturn stands low in the west: the observer's horizon ring, in the sky's own
// projection, then runs across the body's disc. The close view hides the sky
// around the body (stars, ground, day dome) and must hide the ring with it:
// along the ring's row the disc is drawn the same with the ring as without it.
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/InfoCamera/InfoCameraScript.h"
#include "app/Objects/Lines/HorizonLine.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::SkyStartOptions;
using Morvane::Noctilo::InfoCamera::InfoCameraScript;

constexpr int kWidth = 640, kHeight = 360;

class CloseViewHorizon : public AppTestSupport::InProcessAppTest {
protected:
    CloseViewHorizon() : InProcessAppTest("noctilo-close-view-horizon") {}
    ~CloseViewHorizon() override { SkyStartOptions::Current() = SkyStartOptions(); }
};

// The last frame drawn, rows from the bottom.
std::vector<Engine::Color32> LastFrame() {
    Engine::RenderDevice* device = Engine::RenderDevice::current();
    if (!device) return {};
    std::vector<Engine::Color32> rows = device->ReadPixels(device->screenTarget(), 0, 0, kWidth, kHeight);
    return rows.size() == static_cast<size_t>(kWidth) * kHeight ? rows : std::vector<Engine::Color32>{};
}

// The row (from the bottom) where the ring's matrix puts it on the middle column; -1 when it misses the screen.
double RingRow(const Morvane::Noctilo::StaticLine& ring) {
    const auto mesh = ring.mesh();
    const auto& material = ring.meshRenderer ? ring.meshRenderer->sharedMaterial() : nullptr;
    if (!mesh || !material) return -1;
    const Engine::Matrix4x4 mvp = material->GetMatrix("mvp1");
    const std::vector<Engine::Vector3>& points = mesh->vertices(); // four vertices per point
    for (size_t i = 0; i < points.size(); i += 4) {
        const Engine::Vector3 &a = points[i], &b = points[(i + 4) % points.size()];
        const Engine::Vector4 ca = mvp * Engine::Vector4(a.x, a.y, a.z, 1),
                              cb = mvp * Engine::Vector4(b.x, b.y, b.z, 1);
        if (ca.w <= 0 || cb.w <= 0) continue;
        const double xa = ca.x / ca.w, xb = cb.x / cb.w;
        if ((xa < 0) == (xb < 0)) continue;
        const double t = xa / (xa - xb), y = ca.y / ca.w + t * (cb.y / cb.w - ca.y / ca.w);
        if (std::fabs(y) < 1) return (y * 0.5 + 0.5) * kHeight;
    }
    return -1;
}

int Luma(const Engine::Color32& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

} // namespace

TEST_F(CloseViewHorizon, TheHorizonRingDoesNotCrossSaturnsDisc) {
    Engine::Clock::SetUtcNowMs(1769378400000); // 2026-01-25T22:00:00Z
    auto& start = SkyStartOptions::Current();
    start.place = SkyStartOptions::Place{48.8566, 2.3522}; // Paris
    start.select = "Saturn";
    start.info = 1.0;
    start.speed = 0.0; // the frames compared show the same sky
    double row = -1;
    int still = 0, step = 0;
    bool ringWasOn = false;
    std::vector<Engine::Color32> withRing, withoutRing;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("HorizonScript");
        Engine::Object::DontDestroyOnLoad(node);
        node->AddComponent<FrameScript>()->step = [&](int) {
            auto* camera = Engine::SceneObject::FindObjectOfType<InfoCameraScript>();
            auto* core = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::DezOdir>();
            auto* ring = core ? core->horizon.get() : nullptr;
            if (!camera || !ring || !ring->meshRenderer || step > 1) return;
            if (step == 1) {
                // The same view with the ring switched off by hand.
                withoutRing = LastFrame();
                ring->meshRenderer->SetEnabled(ringWasOn);
                step = 2;
                player.RequestQuit();
                return;
            }
            const bool resting = camera->CurrentPhase() == InfoCameraScript::Phase::CloseView &&
                                 !camera->Viewer().IsRotationAnimating() && !camera->Viewer().IsZoomAnimating();
            still = resting ? still + 1 : 0;
            if (still < 5) return;
            row = RingRow(*ring);
            withRing = LastFrame();
            ringWasOn = ring->meshRenderer->enabled();
            ring->meshRenderer->SetEnabled(false);
            step = 1;
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 600, "saturn.png")));
        player.Quit();
    }
    ASSERT_EQ(step, 2) << "Saturn's close view never came to rest";
    ASSERT_FALSE(withRing.empty());
    ASSERT_FALSE(withoutRing.empty());
    // Saturn low in the west is looked at from just above the horizon: the ring's row crosses the view.
    ASSERT_GT(row, 0) << "the horizon ring does not cross the close view";
    // The body's lit pixels along the ring's row (the ring is a few pixels wide).
    int disc = 0, changed = 0;
    const int y0 = static_cast<int>(std::lround(row));
    for (int y = std::max(0, y0 - 3); y <= std::min(kHeight - 1, y0 + 3); ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Engine::Color32 a = withRing[static_cast<size_t>(y) * kWidth + x];
            const Engine::Color32 b = withoutRing[static_cast<size_t>(y) * kWidth + x];
            if (Luma(b) < 40) continue;
            ++disc;
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++changed;
        }
    ASSERT_GT(disc, 100) << "the ring's row at " << row << " misses Saturn's disc";
    EXPECT_EQ(changed, 0) << "the horizon ring is drawn over " << changed << " of the disc's " << disc
                          << " pixels at row " << row;
}
