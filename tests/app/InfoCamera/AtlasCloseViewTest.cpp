// The shipped app off screen, flown into the Moon's close view with the card's
// atlas section opened: the Moon's body switches to its atlas surfaces, with
// the Moon's features read in, and keeps its globe; the bodies and the
// constellation figures read the one info record, so they know the close view;
// the observer's ground and day dome fade out, so the feature names on the
// body are not covered (the ground draws after them, with no depth test).
// Zoomed to about a screen and a half, the high-resolution tiles hide the
// names on the far side, and show what the globe shows there with finer detail. Choosing Tycho, then Copernicus, in the atlas turns
// the globe to each, and each name is drawn in the picture centred on its
// feature's projected place.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/InfoCamera/InfoCameraScript.h"
#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Objects/Constellations/ConstellationsScript.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyAtmosphere.h"
#include "app/Objects/Sky/SkyDome.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Solar/SolarScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "math/MathEx.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/Constellations/IConstellationView.h"
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"
#include "sky/Objects/Solar/Atlas/PlanetAtlas.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/AtlasSurface.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/HDSurface.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6.h"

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

Sky::SolarSceneObject* BodyNamed(const std::string& name) {
    auto* solar = Engine::SceneObject::FindObjectOfType<SolarScript>();
    if (!solar) return nullptr;
    for (const auto& each : solar->sceneObjects)
        if (each && each->solarObject && each->solarObject->name == name) return each.get();
    return nullptr;
}

Sky::BaseBody* MoonBody() {
    auto* moon = BodyNamed("Moon");
    return moon ? moon->BodyObject() : nullptr;
}

// What a body's info record names as shown, or "" for none.
std::string ShownTo(const std::string& body) {
    auto* scene = BodyNamed(body);
    if (!scene || !scene->infoState || !scene->infoState->SkyObject()) return "";
    return scene->infoState->SkyObject()->name;
}

// A point of a body's local space on the screen, in pixels from the top left.
Engine::Vector2 OnScreen(const Engine::Matrix4x4& mvp, const Engine::Vector3& p) {
    const Engine::Vector4 c = mvp * Engine::Vector4(p.x, p.y, p.z, 1);
    return {(c.x / c.w * 0.5f + 0.5f) * kWidth, (0.5f - c.y / c.w * 0.5f) * kHeight};
}

struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void Add(float x, float y) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    bool Empty() const { return right < left; }
    bool Meets(const Box& o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
    Box Grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// Where a label mesh lies on the screen.
Box ScreenBox(const Engine::Mesh& mesh, const Engine::Matrix4x4& mvp) {
    Box box;
    for (const Engine::Vector3& v : mesh.vertices()) {
        const Engine::Vector2 p = OnScreen(mvp, v);
        box.Add(p.x, p.y);
    }
    return box;
}

// The last frame drawn, rows from the top.
std::vector<Engine::Color32> LastFrame() {
    Engine::RenderDevice* device = Engine::RenderDevice::current();
    if (!device) return {};
    std::vector<Engine::Color32> rows = device->ReadPixels(device->screenTarget(), 0, 0, kWidth, kHeight);
    if (rows.size() != static_cast<size_t>(kWidth) * kHeight) return {};
    for (int y = 0; y < kHeight / 2; ++y)
        std::swap_ranges(rows.begin() + y * kWidth, rows.begin() + (y + 1) * kWidth,
                         rows.begin() + (kHeight - 1 - y) * kWidth);
    return rows;
}

// One chosen feature: where the globe puts it, where its name's mesh lies, and
// the box of the pixels its name changes in the picture.
struct NameCheck {
    std::string name;
    Engine::Vector2 feature;
    Box mesh, ink;
    int inkPixels = 0;
    bool alone = true; // no other shown name's mesh comes near
    bool measured = false;
};

// A view of the Moon over about a screen and a half, the high-resolution tiles drawn instead of
// the globe: the names on the far side lie in the mesh (below two screens all do) but behind the
// tiles.
struct EntryCheck {
    std::vector<Box> far, near;
    NameCheck farInk, nearInk;
    bool turned = false, tilesDrawn = false;
    // The same view without names, drawn by the tiles and then by the globe.
    int compareFrame = 0;
    std::vector<Engine::Color32> tiles, globe;
};

// Luminance over 8 x 8 blocks (the globe's map gives about one texel per block at this zoom)
// of the pixels where both pictures show the body; and each picture's detail within the blocks.
struct TilesAgainstGlobe {
    double correlation = 0, tilesDetail = 0, globeDetail = 0;
    int blocks = 0;
};

TilesAgainstGlobe Compare(const std::vector<Engine::Color32>& tiles, const std::vector<Engine::Color32>& globe) {
    TilesAgainstGlobe out;
    if (tiles.empty() || tiles.size() != globe.size()) return out;
    auto lum = [](const Engine::Color32& c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; };
    std::vector<double> a, b;
    for (int by = 0; by + 8 <= kHeight; by += 8)
        for (int bx = 0; bx + 8 <= kWidth; bx += 8) {
            double sa = 0, sb = 0;
            bool body = true;
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x) {
                    const double la = lum(tiles[size_t(y) * kWidth + x]), lb = lum(globe[size_t(y) * kWidth + x]);
                    body = body && la > 12 && lb > 12;
                    sa += la, sb += lb;
                }
            if (!body) continue;
            sa /= 64, sb /= 64;
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x) {
                    out.tilesDetail += std::abs(lum(tiles[size_t(y) * kWidth + x]) - sa);
                    out.globeDetail += std::abs(lum(globe[size_t(y) * kWidth + x]) - sb);
                }
            a.push_back(sa), b.push_back(sb);
        }
    out.blocks = static_cast<int>(a.size());
    if (a.size() < 2) return out;
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
    ma /= double(a.size()), mb /= double(b.size());
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sab += (a[i] - ma) * (b[i] - mb), saa += (a[i] - ma) * (a[i] - ma), sbb += (b[i] - mb) * (b[i] - mb);
    out.correlation = saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
    out.tilesDetail /= double(a.size()) * 64, out.globeDetail /= double(a.size()) * 64;
    return out;
}

// The pixels inside `within` that differ between the frames with and without the names.
void MeasureInk(NameCheck& check, const std::vector<Engine::Color32>& with, const std::vector<Engine::Color32>& without,
                const Box& within) {
    if (with.empty() || with.size() != without.size()) return;
    const int x0 = std::max(0, int(within.left)), x1 = std::min(kWidth - 1, int(within.right));
    const int y0 = std::max(0, int(within.top)), y1 = std::min(kHeight - 1, int(within.bottom));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Engine::Color32 a = with[size_t(y) * kWidth + x], b = without[size_t(y) * kWidth + x];
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 90) continue;
            ++check.inkPixels;
            check.ink.Add(float(x), float(y));
            check.ink.Add(float(x + 1), float(y + 1));
        }
    check.measured = true;
}

} // namespace

TEST_F(AtlasCloseView, TheMoonsAtlasSectionSwitchesItsBodyToTheAtlasSurfaces) {
    // Near full Moon over Greenwich: Tycho in daylight.
    Engine::Clock::SetUtcNowMs(1769896800000); // 2026-01-31T22:00:00Z
    auto& start = SkyStartOptions::Current();
    start.place = SkyStartOptions::Place{51.4769, -0.0005};
    start.select = "Moon";
    start.info = 1.0;
    start.infoSection = "Atlas";
    start.speed = 0.0; // the globe keeps still between the frames compared
    NameCheck checks[2];
    checks[0].name = "Tycho";
    checks[1].name = "Copernicus";
    EntryCheck entry;
    int chosen = -1, still = 0, measureFrame = 0;
    std::vector<Engine::Color32> withNames;
    bool atlasMode = false, mainKept = false, tychoRead = false, figuresInInfoMode = false;
    bool groundFound = false, groundShown = false, domeFaded = false;
    std::string shownToMoon, shownToJupiter;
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
            shownToMoon = ShownTo("Moon");
            shownToJupiter = ShownTo("Jupiter");
            auto* figures = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::ConstellationsScript>();
            figuresInInfoMode = figures && figures->InfoState() && figures->InfoState()->IsInfoMode();
            mainKept = !body->mainSurfaceNames.empty() && body->SurfaceEnabled(body->mainSurfaceNames.front());
            auto* core = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::DezOdir>();
            auto* ground = core ? core->atmosphereGround.get() : nullptr;
            groundFound = ground && ground->Water() && ground->Horizon();
            groundShown =
                groundFound && (ground->Water()->enabled() || ground->Horizon()->enabled() || ground->Covers(-10));
            domeFaded = core && core->dome && core->dome->infoFade == 0.0f && core->dome->zoomAlpha == 0.0f;
            tychoRead = std::any_of(atlas->fdata.begin(), atlas->fdata.end(),
                                    [](const auto& feature) { return feature.name == "Tycho"; });
            // Then each name in turn: chosen in the atlas, looked at once the turn has ended,
            // with its names drawn and, one frame later, without them.
            auto* camera = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::InfoCamera::InfoCameraScript>();
            auto info = core ? core->SharedInfoState() : nullptr;
            const auto& moonAtlas = Sky::AtlasProvider::Instance().CurrentAtlas();
            if (!camera || !info || !moonAtlas || !atlas->meshRenderer) return;
            if (measureFrame > 0) {
                NameCheck& check = checks[std::max(chosen, 0)];
                if (measureFrame == 1) {
                    withNames = LastFrame();
                    atlas->meshRenderer->SetEnabled(false);
                    measureFrame = 2;
                } else if (chosen < 0) {
                    const std::vector<Engine::Color32> without = LastFrame();
                    for (const Box& box : entry.far) MeasureInk(entry.farInk, withNames, without, box.Grown(2));
                    for (const Box& box : entry.near) MeasureInk(entry.nearInk, withNames, without, box.Grown(2));
                    atlas->meshRenderer->SetEnabled(true);
                    measureFrame = 0;
                } else {
                    MeasureInk(check, withNames, LastFrame(), check.mesh.Grown(6));
                    atlas->meshRenderer->SetEnabled(true);
                    measureFrame = 0;
                    if (chosen == 1) player.RequestQuit();
                }
                return;
            }
            if (entry.compareFrame > 0) {
                // Names off; the tiles' picture, then the globe's in their place for one frame.
                auto* hd = dynamic_cast<Sky::HDSurface*>(body->GetSurface("HD"));
                if (entry.compareFrame == 1) {
                    atlas->meshRenderer->SetEnabled(false);
                } else if (entry.compareFrame == 2) {
                    entry.tiles = LastFrame();
                    if (hd && hd->quadtree()) {
                        hd->SetEnabled(false);
                        hd->quadtree()->ShouldRender(false);
                    }
                } else {
                    entry.globe = LastFrame();
                    if (hd) hd->SetEnabled(true);
                    atlas->meshRenderer->SetEnabled(true);
                    entry.compareFrame = -1;
                    return;
                }
                ++entry.compareFrame;
                return;
            }
            const bool turning =
                info->IsAnimating() || camera->Viewer().IsRotationAnimating() || camera->Viewer().IsZoomAnimating();
            still = turning ? 0 : still + 1;
            if (still < 3) return;
            if (chosen >= 0 && !checks[chosen].measured) {
                NameCheck& check = checks[chosen];
                const Sky::FeatureData f = moonAtlas->GetFeatureDataByName(check.name);
                const Morvane::MathLib::Vector3D p = Morvane::MathLib::MathEx::LonLatDegToDecart(f.lon, f.lat);
                const Sky::BaseSurface* globe = body->GetSurface(body->mainSurfaceNames.front());
                check.feature = OnScreen(globe->mvp1, Engine::Vector3(float(p.x), float(p.y), float(p.z)));
                for (size_t i = 0; i < atlas->fdata.size(); ++i) {
                    const auto& mesh = atlas->combineMeshes[i].mesh;
                    if (!mesh || mesh == atlas->emptyMesh.get() || mesh->vertices().empty()) continue;
                    const Box box = ScreenBox(*mesh, atlas->mvp1);
                    if (atlas->fdata[i].name == check.name) check.mesh = box;
                }
                for (size_t i = 0; i < atlas->fdata.size(); ++i) {
                    const auto& mesh = atlas->combineMeshes[i].mesh;
                    if (!mesh || mesh == atlas->emptyMesh.get() || atlas->fdata[i].name == check.name) continue;
                    if (!check.mesh.Empty() && ScreenBox(*mesh, atlas->mvp1).Meets(check.mesh.Grown(6)))
                        check.alone = false;
                }
                measureFrame = 1;
                return;
            }
            if (chosen < 0 && !entry.turned) {
                // First a view where the tiles take over while the body is still small enough
                // (under two screens) for the far side's names to be in the mesh.
                const Sky::FeatureData f = moonAtlas->GetFeatureDataByName("Tycho");
                camera->SetRotationAndZoom(f.lon, f.lat, 0.2);
                entry.turned = true;
                still = 0;
                return;
            }
            if (chosen < 0 && !entry.nearInk.measured) {
                // Near side or far side by the depth along the view, against the body's centre.
                const Sky::BaseSurface* globe = body->GetSurface(body->mainSurfaceNames.front());
                entry.tilesDrawn = globe && globe->meshRenderer && !globe->meshRenderer->enabled();
                if (!entry.tilesDrawn) return; // the tiles of the nearer view are still being read
                const Engine::Matrix4x4& m = atlas->mvp1;
                const float w0 = (m * Engine::Vector4(0, 0, 0, 1)).w;
                const float gx = (m * Engine::Vector4(1, 0, 0, 1)).w - w0,
                            gy = (m * Engine::Vector4(0, 1, 0, 1)).w - w0,
                            gz = (m * Engine::Vector4(0, 0, 1, 1)).w - w0;
                const float radius = std::sqrt(gx * gx + gy * gy + gz * gz);
                for (size_t i = 0; i < atlas->fdata.size(); ++i) {
                    const auto& mesh = atlas->combineMeshes[i].mesh;
                    if (!mesh || mesh == atlas->emptyMesh.get() || mesh->vertices().empty()) continue;
                    const float depth =
                        (m * Engine::Vector4(atlas->fdata[i].loc.x, atlas->fdata[i].loc.y, atlas->fdata[i].loc.z, 1))
                            .w -
                        w0;
                    if (depth > 0.25f * radius) entry.far.push_back(ScreenBox(*mesh, m));
                    if (depth < -0.25f * radius) entry.near.push_back(ScreenBox(*mesh, m));
                }
                // Far names whose place on the screen a near one shares cannot be told apart.
                std::erase_if(entry.far, [&](const Box& box) {
                    return std::any_of(entry.near.begin(), entry.near.end(),
                                       [&](const Box& n) { return n.Meets(box.Grown(2)); });
                });
                measureFrame = 1;
                return;
            }
            if (chosen < 0 && entry.compareFrame == 0) {
                entry.compareFrame = 1;
                return;
            }
            if (chosen < 1) {
                const Sky::FeatureData f = moonAtlas->GetFeatureDataByName(checks[++chosen].name);
                Morvane::Noctilo::InfoView::InfoProvider::Instance().AtlasItemSelected(f.name, f.lon, f.lat,
                                                                                       f.drawSize);
                still = 0;
            }
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 420, "atlas.png")));
        player.Quit();
    }
    ASSERT_TRUE(atlasMode) << "the Moon never switched to its atlas surfaces";
    EXPECT_TRUE(mainKept) << "the atlas mode keeps the Moon's globe";
    EXPECT_TRUE(tychoRead) << "the Moon's atlas surface holds no Tycho";
    EXPECT_EQ(shownToMoon, "Moon");
    EXPECT_EQ(shownToJupiter, "Moon") << "every body reads the same record";
    EXPECT_TRUE(figuresInInfoMode) << "the constellation figures still think they are in the sky view";
    ASSERT_TRUE(groundFound);
    EXPECT_FALSE(groundShown) << "the observer's ground still lies over the body's close view";
    EXPECT_TRUE(domeFaded) << "the day dome never learnt that the close view is open";
    // A screen and a half wide: names on the near side drawn, none of the far side through the tiles.
    EXPECT_TRUE(entry.tilesDrawn) << "the high-resolution tiles did not take over the globe";
    EXPECT_FALSE(entry.far.empty());
    EXPECT_GT(entry.nearInk.inkPixels, 100) << "no name on the near side is drawn";
    EXPECT_LT(entry.farInk.inkPixels, 10) << "names on the far side show through the tiles";
    // The tiles show what the globe shows, with finer detail.
    const TilesAgainstGlobe compared = Compare(entry.tiles, entry.globe);
    EXPECT_GT(compared.blocks, 500);
    EXPECT_GT(compared.correlation, 0.9);
    EXPECT_GT(compared.tilesDetail, compared.globeDetail) << compared.tilesDetail << " " << compared.globeDetail;
    for (const NameCheck& check : checks) {
        SCOPED_TRACE(check.name);
        ASSERT_TRUE(check.measured) << "the globe never turned to the chosen feature";
        ASSERT_FALSE(check.mesh.Empty()) << "the chosen feature's name is not among the shown labels";
        EXPECT_TRUE(check.alone) << "another name lies too near to measure this one";
        // Turned to, the feature is in the middle of the view.
        EXPECT_NEAR(check.feature.x, kWidth / 2.0, 2);
        EXPECT_NEAR(check.feature.y, kHeight / 2.0, 2);
        ASSERT_GT(check.inkPixels, 200) << "the name is not drawn";
        // The whole name, not a part of it, and centred on the feature's place.
        EXPECT_GT(check.ink.right - check.ink.left, 0.8f * (check.mesh.right - check.mesh.left));
        EXPECT_NEAR((check.ink.left + check.ink.right) / 2, check.feature.x, 2);
        EXPECT_NEAR((check.ink.top + check.ink.bottom) / 2, check.feature.y, 2);
    }
}
