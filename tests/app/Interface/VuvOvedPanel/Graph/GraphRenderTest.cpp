// The Sun's altitude graph for Berlin at 21:00 on 20 March 2026, drawn on the
// GPU at 640 x 360 and read back: the curve meets the horizon at the
// calculators' rise and set, its point sits on the curve at the centre, and
// the bands start and end at the Sun's -6° and 0° crossings.
#include "app/Interface/VuvOvedPanel/Graph/GraphControl.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphDayItem.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphGridItem.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphLineMesh.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphProviderAltitude.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphTypes.h"
#include "astronomy/AstroDate.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteRepeat.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/app/Interface/VuvOvedPanel/Graph/GraphFixture.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/sky/RealSkyFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Interface::Control;
using Morvane::Noctilo::GraphControl;
using Morvane::Noctilo::GraphProviderAltitude;
using Morvane::Sky::SkyObjectCalculator;

constexpr int kWidth = 640, kHeight = 360;
// Insets and offsets are in points; the tests multiply them by the root's PixelScale to get
// pixels.
constexpr float kInset = 20;  // points around the graph
constexpr float kOffset = 18; // the plot's bottom and top margins
constexpr const char* kFolder = "Templates/Interface/VuvOvedPanel/Graph/";

class GraphRender : public SkyTestSupport::RealSky {
protected:
    void SetUp() override {
        SkyTestSupport::RealSky::SetUp();
        // GTEST_SKIP in the base's SetUp leaves only that function, so the skip has to be checked
        // here before anything is built on it.
        if (IsSkipped()) return;
        if (!TestSupport::PackagedInterface::HasFont()) GTEST_SKIP() << "system fonts missing";
        packaged = std::make_unique<TestSupport::PackagedInterface>();
        // The graph's types are registered before Build loads templates that use them.
        Morvane::Noctilo::GraphTypes::Register();
        // Shader and screen state is static and would otherwise carry over from an earlier test.
        Engine::Shader::ResetForTests();
        Engine::Screen::ResetForTests();
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        // The screen has the size of the render texture, so layout and the pixels read back share
        // one scale.
        Engine::Screen::SetSize(kWidth, kHeight);
        screen = std::make_shared<Engine::RenderTexture>(kWidth, kHeight, 24);
    }
    // GoogleTest calls this after a skip in SetUp too, when the renderer and the packaged
    // interface may still be null. The player lets go of the renderer first, because the renderer
    // is declared after it and so is destroyed before it.
    void TearDown() override {
        player.SetRenderer(nullptr);
        player.Quit();
        packaged.reset();
        Engine::Shader::ResetForTests();
        SkyTestSupport::RealSky::TearDown();
    }

    // Builds the camera, the control tree and the provider, then runs frames until the graph can
    // be read. The navigator must be set before the call, since the provider takes it here.
    void Build(double jd) {
        auto* camNode = Engine::SceneObject::Create("InterfaceCamera");
        auto* cam = camNode->AddComponent<Engine::Camera>();
        cam->SetTargetTexture(screen);
        cam->SetOrthographic(true);
        // Half the height in world units, which makes one unit one pixel.
        cam->SetOrthographicSize(kHeight / 2.0f);
        cam->SetNearClipPlane(-100);
        cam->SetFarClipPlane(100);
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        // Black passes neither IsCurve nor IsBand, so empty background is never counted.
        cam->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
        camNode->transform()->SetPosition({0, 0, -10});

        auto* rootNode = Engine::SceneObject::Create("Root");
        root = rootNode->AddComponent<Control>();
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* graphNode = Engine::SceneObject::Create("Graph", rootNode);
        graph = graphNode->AddComponent<GraphControl>();
        graph->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        graph->BorderMin = graph->BorderMax = {kInset, kInset};
        // Goes through the addresses of the graph's three layer pointers and fills each with a new
        // control, which must be done before SetState on the graph.
        for (auto* slot : {&graph->_horizontalGridControl, &graph->_verticalGridControl, &graph->_lineGridControl}) {
            auto* layer = Engine::SceneObject::Create("Layer", graphNode)->AddComponent<Control>();
            *slot = layer;
        }
        provider = Engine::SceneObject::Create("Provider")->AddComponent<GraphProviderAltitude>();
        provider->_horizontalItemTemplate = Engine::Template::Load(std::string(kFolder) + "HorizontalItem");
        provider->_verticalItemTemplate = Engine::Template::Load(std::string(kFolder) + "VerticalItem");
        provider->_lineMeshTemplate = Engine::Template::Load(std::string(kFolder) + "Line");
        provider->_objectPointTemplate = Engine::Template::Load(std::string(kFolder) + "Point");
        provider->_dayTemplate = Engine::Template::Load(std::string(kFolder) + "Day");
        // Keeps the curve 18 points off the graph's bottom and top; the test's plot height
        // subtracts the same margins.
        provider->_fullBottomTopOffsets = {kOffset, kOffset};
        provider->navigator = navigator;
        provider->sun = byId_.at(0);
        // The provider gets only a raw pointer, so the clock lives in the fixture.
        clock = std::make_unique<GraphFixture::CardClock>(jd, Zone());
        provider->SetState({byId_.at(0)}, clock.get(), "graphLine");
        // The provider has its objects, clock and templates by now; the graph gets it last.
        graph->SetState(provider);
        for (int i = 0; i < 3; ++i) {
            // Layout comes before the frame so that each frame draws with the sizes just worked
            // out.
            root->Layout(nullptr);
            player.RunFrame(1.0 / 60);
        }
    }

    // Reads the target back and also leaves it as a PNG in the working directory for a look at a
    // failure. A failed write marks the test as failed but still returns the pixels.
    std::vector<Engine::Color32> Shot(const std::string& name) {
        auto px = device->ReadPixels(screen, 0, 0, kWidth, kHeight);
        Engine::Texture2D shot(kWidth, kHeight, Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        EXPECT_TRUE(Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / (name + ".png")).string(),
                                                    shot.EncodeToPNG()));
        return px;
    }
    static const AstronomyTimeZoneInfo& Zone() {
        return AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
    }

    // Screen x (pixels from the left) of a date on the graph centred on c.
    double X(double jd, double c) const {
        // The width is what the insets leave. At a pixel scale of 1 it is 600, and with a period
        // of 1.5 days a day takes 400 pixels: six hours before the centre is x = 320 - 100 = 220.
        const double w = kWidth - 2 * kInset * root->PixelScale();
        return kWidth / 2.0 + (jd - c) * w / provider->TrajectoryPeriod();
    }

    std::unique_ptr<TestSupport::PackagedInterface> packaged;
    Engine::HeadlessPlayer player;
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> screen;
    std::shared_ptr<Morvane::Sky::INavigator> navigator;
    std::unique_ptr<GraphFixture::CardClock> clock;
    Control* root = nullptr;
    GraphControl* graph = nullptr;
    GraphProviderAltitude* provider = nullptr;
};

// The curve is told by its warm colour: bright red, well above the blue. (255, 200, 80) passes
// with a difference of 175.
bool IsCurve(Engine::Color32 c) { return c.r > 150 && c.r - c.b > 70; }
// A band is bluish by a small margin, so its faint twilight part counts as well.
bool IsBand(Engine::Color32 c) { return c.b > c.r + 15 && !IsCurve(c); }

TEST_F(GraphRender, TheSunsGraphAtBerlinMeetsTheCalculators) {
    const SkyTestSupport::Place berlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
    navigator = NavigatorAt(berlin);
    // At 21:00 the day's rise and set both lie on the drawn past (the future is dotted).
    const double c = AstroDate(2026, 3, 20, 21, 0, 0, Zone()).jd;
    // The window reaches 18 hours to each side, from 03:00 on this day to 15:00 on the next.
    Build(c);
    ASSERT_EQ(provider->LineMeshes().size(), 1u);
    const auto px = Shot("graph_sun_berlin");
    // The pixels start with the bottom row, so a row counted from the top is flipped: row 0 is
    // read from row 359.
    auto at = [&px](int x, int yFromTop) { return px[static_cast<size_t>(kHeight - 1 - yFromTop) * kWidth + x]; };
    const double horizon = kHeight / 2.0; // the plot's middle, rows from the top
    // At a pixel scale of 1 this is 360 - 2 * 38 = 284, about 1.58 pixels a degree.
    const double plot = kHeight - 2 * (kInset + kOffset) * root->PixelScale();

    // The curve's centre row in each column.
    std::vector<std::optional<double>> rows(kWidth);
    for (int x = 0; x < kWidth; ++x) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            if (IsCurve(at(x, y))) sum += y, ++n;
        // A thin line covers few pixels of a column. Columns with none, or with 12 or more, get no
        // row, so a larger patch of the same colour can't pull the mean away.
        if (n > 0 && n < 12) rows[x] = sum / n;
    }
    // Where it crosses the horizon, interpolated between columns.
    std::vector<double> crossings;
    for (int x = 1; x < kWidth; ++x) {
        // Both columns need a row; nothing is interpolated across a gap in the line.
        if (!rows[x] || !rows[x - 1]) continue;
        const double a = *rows[x - 1] - horizon, b = *rows[x] - horizon;
        // The sign changes between two columns, and a / (a - b) is the share of the step up to
        // zero: a = 1, b = -3 gives 0.25. The 0.5 is there because a column's centre lies half a
        // pixel right of its index. Zero counts as not negative, so a row exactly on the horizon
        // gives one crossing, not two.
        if ((a < 0) != (b < 0)) crossings.push_back(x - 1 + a / (a - b) + 0.5);
    }
    const double d0 = AstroDate(2026, 3, 20, 0, 0, 0, Zone()).jd;
    const auto today = SkyObjectCalculator::GetTodayAppearance(Sun(), c, *navigator, Zone());
    // The dates must be real and in order before they are turned into columns.
    ASSERT_GT(today.rise, d0);
    ASSERT_GT(today.set, today.rise);
    ASSERT_EQ(crossings.size(), 2u) << "one rise and one set in the window";
    EXPECT_NEAR(crossings[0], X(today.rise, c), 1.0);
    EXPECT_NEAR(crossings[1], X(today.set, c), 1.0);

    // The curve at the centre is at the Sun's corrected altitude, and so is the point.
    const double nowRow = horizon - Sun().GetCorrectedAltitude(c, *navigator) * plot / 180;
    // The row is optional and must exist before it is read.
    ASSERT_TRUE(rows[kWidth / 2]);
    EXPECT_NEAR(*rows[kWidth / 2], nowRow, 1.0);
    ASSERT_EQ(provider->LinePoints().size(), 1u);
    const Engine::Vector2 point = provider->LinePoints()[0]->get_position();
    EXPECT_NEAR(point.x, 0, 0.5);
    // The point's position is measured from the centre with y upwards, hence the flip into a row.
    EXPECT_NEAR(kHeight / 2.0 - point.y, nowRow, 1.0);

    // The day's band, along a row clear of the curve: bluish from the -6° dawn
    // to the -6° dusk, the day colour from the rise to the set.
    const int row = static_cast<int>(horizon + plot / 2 - 10);
    const auto bands =
        GraphProviderAltitude::DayBands(GraphProviderAltitude::DayBandPoints(Sun(), *navigator, d0, d0 + 1));
    ASSERT_EQ(bands.size(), 3u);
    const double dawn = bands[0].from.first, rise = bands[0].to.first, dusk = bands[2].to.first;
    int first = -1, last = -1;
    // The scan stops at 0.9 of the day, before the next morning's dawn, which is in the window too
    // and would move the last column.
    for (int x = static_cast<int>(X(d0 + 0.1, c)); x < X(d0 + 0.9, c); ++x) {
        if (!IsBand(at(x, row))) continue;
        if (first < 0) first = x;
        last = x;
    }
    EXPECT_NEAR(first, X(dawn, c), 1.0) << "dawn at -6°";
    // last is the index of a pixel, and the band ends at that pixel's right side. One pixel is
    // about 3.6 minutes at 400 pixels a day.
    EXPECT_NEAR(last + 1, X(dusk, c), 1.0) << "dusk at -6°";
    const Engine::Color day = Morvane::Interface::Styles::Instance().ColorByKey("graphDayColor");
    auto isDay = [&day](Engine::Color32 p) {
        // Three levels of 255 allow for rounding in drawing and reading back.
        return std::abs(p.b - day.b * 255) <= 3 && std::abs(p.g - day.g * 255) <= 3;
    };
    int dayFirst = -1;
    // Dawn blends towards the day colour, so the first pixel that has it marks the end of the
    // blend, the rise.
    for (int x = first; x <= last; ++x)
        if (isDay(at(x, row))) {
            dayFirst = x;
            break;
        }
    EXPECT_NEAR(dayFirst, X(rise, c), 1.0) << "the rise at 0°";
    // The band's edge and the calculator find the rise separately and must agree within two
    // seconds.
    EXPECT_NEAR(rise, today.rise, 2.0 / 86400);

    // The time grid: every 2 hours, labels at 0, 6, 12 and 18, midnight in bold
    // with the date, the rest dotted; items fade near the right edge.
    const auto& items = provider->HorizontalGridItems();
    // The even hours from 04:00 to 14:00 on the next day are 18; the grid also starts one item
    // before the window, at 02:00.
    ASSERT_GE(items.size(), 19u);
    int labels = 0;
    for (const auto& item : items) {
        // About 9 ms are added so that an hour stored slightly low doesn't read as minute 59 of
        // the hour before.
        const AstroDate local(item->Jd() + 1e-7, Zone());
        EXPECT_EQ(local.minute, 0);
        EXPECT_EQ(local.hour % 2, 0);
        const bool labelled = local.hour % 6 == 0;
        EXPECT_EQ(item->Label()->sceneObject()->activeSelf(), labelled) << local.hour;
        EXPECT_EQ(item->Line()->sceneObject()->activeSelf(), labelled);
        // Each item shows exactly one of its two lines: the solid one with a label, the dotted one
        // without.
        EXPECT_NE(item->DottedLine()->sceneObject()->activeSelf(), labelled);
        if (local.hour == 0) {
            EXPECT_EQ(item->Label()->Text(), "<b>Mar 21</b>");
        }
        labels += labelled;
    }
    // 06:00, 12:00, 18:00, midnight, 06:00 and 12:00 lie in the window.
    EXPECT_GE(labels, 6);
    const Engine::Vector2 layer = graph->_horizontalGridControl->DesignSize;
    EXPECT_NEAR(provider->LineAlphaFunc(layer.x - 20, layer), 0.4f, 1e-6);
    const auto& ticks = provider->VerticalGridItems();
    ASSERT_EQ(ticks.size(), 5u);
    EXPECT_EQ(ticks[2]->Label()->Text(), "0°");
    // Tick 1 is -45°, whose text is empty; its label is switched off, not just left blank.
    EXPECT_FALSE(ticks[1]->Label()->sceneObject()->activeSelf());

    // A new size remakes the curves in the pass; the released line still sees
    // that frame's late update and must not reach the replaced viewer.
    graph->BorderMax.x = kInset + 10;
    root->Layout(nullptr);
    player.RunFrame(1.0 / 60);
    // One creation in Build, although it ran three frames, and one for the new width. The list
    // still holds a single mesh, the new one.
    EXPECT_EQ(graph->LineCreations(), 2);
    ASSERT_EQ(provider->LineMeshes().size(), 1u);
    EXPECT_NEAR(provider->LineMeshes()[0]->CurrentY, Sun().GetCorrectedAltitude(c, *navigator) * plot / 180, 1.0);
}

} // namespace
