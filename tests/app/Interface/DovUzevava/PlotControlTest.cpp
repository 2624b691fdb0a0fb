// The night plot of the night's screen: its scales, its failures, the tags
// it keeps apart and the zones it shades, and one picture per body drawn on
// the GPU at 640 x 360 and read back against the calculators and ephem.
#include "app/Interface/DovUzevava/PlotControl.h"
#include "app/Interface/DovUzevava/DovUzevavaTypes.h"
#include "app/Interface/DovUzevava/PlaneLineMesh.h"
#include "astronomy/AstroDate.h"
#include "astronomy/TimeUtils.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/UIUtils.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/sky/RealSkyFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace {

using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Astronomy::TimeUtils;
using Morvane::Interface::Control;
using Morvane::Interface::SpriteText;
using Morvane::Noctilo::PlotControl;
using Morvane::Sky::INavigator;
using Morvane::Sky::SkyObjectCalculator;

constexpr int kWidth = 640, kHeight = 360;
// Dates here are counted in days, so a minute is 1/1440 of one.
constexpr double kMinute = 1.0 / 1440;

// An object whose altitude is a day-long cosine: base + amplitude cos(2 pi (jd - peak)).
class Swing : public Morvane::Sky::SkyObject {
public:
    Swing(double base, double amplitude, double peak) : base_(base), amplitude_(amplitude), peak_(peak) {}
    Morvane::Sky::SkyObjectType type() const override { return Morvane::Sky::SkyObjectType::Star; }
    double GetMagnitude(Morvane::Sky::SolarObject*, double, INavigator&) override { return 0; }
    double GetAltitude(double jd, INavigator&) override { return Value(jd); }
    // Equal to the plain altitude, so no refraction moves a rise or set away from the point where
    // the curve crosses zero.
    double GetCorrectedAltitude(double jd, INavigator&) override { return Value(jd); }

private:
    // The value repeats daily: base + amplitude at the peak, base - amplitude half a day away.
    // With 50 and 20 it swings between 70 and 30 and never reaches the horizon.
    double Value(double jd) const { return base_ + amplitude_ * std::cos(2 * M_PI * (jd - peak_)); }
    double base_, amplitude_, peak_;
};

// Holds the scene, the plot and the times the tests share. The order matters: Build makes the plot
// and sets the zone, Night needs that zone to set from and to, and now has to be set before Apply,
// since the plot reads it through nowJd.
class Plot : public SkyTestSupport::RealSky {
protected:
    void SetUp() override {
        SkyTestSupport::RealSky::SetUp();
        // A skip in the base class returns only from its own SetUp, so it is tested here before
        // anything else is prepared.
        if (IsSkipped()) return;
        if (!TestSupport::PackagedInterface::HasFont()) GTEST_SKIP() << "system fonts missing";
        packaged = std::make_unique<TestSupport::PackagedInterface>();
        // Registered before Build loads the Plot template and asks its node for a PlotControl.
        Morvane::Noctilo::DovUzevavaTypes::Register();
        // Shader and screen state is static and would otherwise carry over from an earlier test.
        Engine::Shader::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        // The player keeps a plain pointer to the renderer, and renderer, declared after player,
        // is destroyed before it; detaching first keeps the player from using a dead object.
        player.SetRenderer(nullptr);
        player.Quit();
        packaged.reset();
        Engine::Shader::ResetForTests();
        SkyTestSupport::RealSky::TearDown();
    }

    // The plot over the whole screen, seen by an interface camera when drawn.
    void Build(const SkyTestSupport::Place& place, bool draw) {
        navigator = NavigatorAt(place);
        zone = &AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
        // Without draw there is no device, renderer or screen. Layout and tags still work, but
        // Shot must not be called.
        if (draw) {
            device = &TestDevice();
            renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
            player.SetRenderer(renderer.get());
            screen = std::make_shared<Engine::RenderTexture>(kWidth, kHeight, 24);
            auto* cam = Engine::SceneObject::Create("InterfaceCamera")->AddComponent<Engine::Camera>();
            cam->SetTargetTexture(screen);
            cam->SetOrthographic(true);
            // Half the height: the camera spans 360 units over 360 rows, so one unit covers one
            // pixel.
            cam->SetOrthographicSize(kHeight / 2.0f);
            cam->SetNearClipPlane(-100);
            cam->SetFarClipPlane(100);
            cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
            cam->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
            // From z -10 the clip range of -100 to 100 leaves ample room on both sides of z 0, so
            // parts of the interface at slightly different depths are all kept.
            cam->sceneObject()->transform()->SetPosition({0, 0, -10});
        }
        auto* rootNode = Engine::SceneObject::Create("Root");
        root = rootNode->AddComponent<Control>();
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* node =
            Engine::Instantiate(Engine::Template::Load("Templates/Interface/DovUzevava/Plot"), rootNode->transform());
        ASSERT_NE(node, nullptr);
        auto& styles = Morvane::Interface::Styles::Instance();
        // Gives the nodes their colours and font sizes by style key. The picture test later looks
        // for zone colours taken from the same styles.
        Morvane::Interface::UIUtils::ChangeStyleRecursively(
            node, [&styles](const std::string& k) { return styles.ColorByKey(k); },
            [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
        plot = node->GetComponent<PlotControl>();
        ASSERT_NE(plot, nullptr);
        ASSERT_TRUE(plot->planeLineMesh);
        plot->navigator = navigator;
        plot->sun = byId_.at(0);
        // The plot's clock is replaced by the fixture's now, so each test decides which part of
        // the curve is past and where the marker stands.
        plot->nowJd = [this] { return now; };
        // The tests read sizes and scales right after Build, so the first layout has to be done
        // here.
        root->Layout(nullptr);
    }
    // The night of a local date: 21:00 on its eve to noon the day after.
    void Night(int y, int m, int d) {
        // The span is 1.625 days or 39 hours, so 640 columns give about 16.4 per hour, and the two
        // midnights lie 0.125 and 1.125 days from the left edge.
        const double d0 = TimeUtils::StartOfDay(y, m, d, *zone);
        from = d0 - 0.125;
        to = d0 + 1.5;
    }
    void Frames() {
        // Two rounds, so that whatever the first frame changes is laid out again before the second
        // one, whose picture Shot reads.
        for (int i = 0; i < 2; ++i) {
            root->Layout(nullptr);
            player.RunFrame(1.0 / 60);
        }
    }
    std::vector<Engine::Color32> Shot(const std::string& name) {
        // The pixels start with the bottom row, so readers index them with kHeight - 1 - y. The
        // PNG is for looking at; the checks use the returned pixels.
        auto px = device->ReadPixels(screen, 0, 0, kWidth, kHeight);
        Engine::Texture2D shot(kWidth, kHeight, Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        EXPECT_TRUE(Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / (name + ".png")).string(),
                                                    shot.EncodeToPNG()));
        return px;
    }
    // Screen pixels from the left of a date, and rows from the top of an altitude.
    double Px(double jd) const { return (jd - from) * kWidth / (to - from); }
    // DegToY measures pixels from the bottom when passed false, so it is turned over here; the
    // horizon comes out at row 180.
    double Row(double deg) const { return kHeight - plot->DegToY(deg, false); }
    // In points, the unit of tags, zones and control borders, whereas Px gives pixels; the two are
    // not to be mixed.
    float W() const { return plot->get_size(true).x; }

    std::unique_ptr<TestSupport::PackagedInterface> packaged;
    Engine::HeadlessPlayer player;
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> screen;
    std::shared_ptr<INavigator> navigator;
    const AstronomyTimeZoneInfo* zone = nullptr;
    Control* root = nullptr;
    PlotControl* plot = nullptr;
    double from = 0, to = 0, now = 0;
};

const SkyTestSupport::Place kBerlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};

TEST(PlotIndex, TheCurrentPointSplitsTheIntervalsEvenly) {
    // The expected index is the fraction times 100, rounded with halves going to the even
    // neighbour: 50.5 gives 50 and 51.5 gives 52. Fractions outside 0 to 1 are held at 0 and 100.
    struct Case {
        double fraction;
        int index;
    } cases[] = {{-0.2, 0}, {0, 0}, {0.004, 0}, {0.006, 1}, {0.505, 50}, {0.515, 52}, {0.7, 70}, {1, 100}, {3, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlotControl::CurrentIndex(10 + c.fraction * 2, 10, 12), c.index) << c.fraction;
    }
}

TEST_F(Plot, ScalesFailuresAndAnEventWithoutObjects) {
    Build(kBerlin, false);
    // A skip raised inside Build would end only Build, so the test body has to ask before it uses
    // the plot.
    if (IsSkipped()) return;
    const float s = plot->PixelScale();
    const float h = plot->get_size(true).y;
    // The scale leaves 30 points free at both ends. If h were 360, -90 would give 30, 0 would give
    // 180, 45 would give 180 + 75 = 255 and 90 would give 330.
    struct Case {
        double deg;
        float points;
    } cases[] = {{-90, 30}, {0, h / 2}, {90, h - 30}, {45, h / 2 + (h / 2 - 30) / 2}};
    for (const auto& c : cases) {
        EXPECT_NEAR(plot->DegToY(c.deg, true), c.points, 1e-3) << c.deg;
        EXPECT_NEAR(plot->DegToY(c.deg, false), c.points * s, 1e-3) << c.deg;
    }
    // The line after the call is reached only if nothing was thrown, so it reports the missing
    // exception itself.
    try {
        plot->LinePoints(nullptr, 1, 2);
        ADD_FAILURE() << "no object accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Provide sky object");
    }
    try {
        plot->LinePoints(byId_.at(0), 2461120.5, 2461120.5);
        ADD_FAILURE() << "an empty interval accepted";
    } catch (const std::invalid_argument& e) {
        // rfind with position 0 tests the start of the message only, leaving open what follows the
        // first date.
        EXPECT_EQ(std::string(e.what()).rfind("Invalid time interval: 2461120.5", 0), 0u) << e.what();
    }
    // An event without objects shows no plot and throws nowhere, also in later layouts.
    Night(2026, 3, 20);
    now = from + 0.5;
    plot->Apply(byId_.at(0), from, to, *zone);
    EXPECT_FALSE(plot->Tags().empty());
    // From 21:00 to noon the day after next the span touches two nights, the first of them already
    // under way at the left edge.
    EXPECT_EQ(plot->Zones().size(), 2u);
    // Applied over a plot that already has tags and zones, so this also proves that leftovers of
    // the previous object are cleared.
    EXPECT_NO_THROW(plot->Apply(nullptr, from, to, *zone));
    EXPECT_FALSE(plot->planeLineMesh->sceneObject()->activeSelf());
    EXPECT_TRUE(plot->Zones().empty());
    EXPECT_NO_THROW(root->Layout(nullptr));
    EXPECT_EQ(plot->SelectedObject(), nullptr);
    EXPECT_TRUE(plot->Tags().empty());
}

TEST_F(Plot, TagsOfObjectsThatNeverSetNeverRiseOrBarelyRise) {
    Build(kBerlin, false);
    if (IsSkipped()) return;
    Night(2026, 3, 20);
    now = from + 0.5;
    const double peak = from + 0.6; // 11:24 local, then every day
    // For "half the day" the peak is at 0.6 days from the left, so it rises at 0.35, sets at 0.85
    // and rises again at 1.35. The next culmination, at 1.6, is too close to the edge at 1.625 for
    // its name, and the next set would be at 1.85.
    struct Case {
        const char* name;
        double base, amplitude;
        // In order of time: 0 is a rise, 1 a culmination, 2 a set.
        std::vector<int> kinds;
    } cases[] = {
        // The next culmination lies within half a name of the right edge.
        {"circumpolar", 50, 20, {1}},
        {"never rising", -50, 20, {1}},
        // Up for about 12 minutes, 3 points: only the set.
        {"barely rising", -29.99, 30, {2}},
        // Up half the day: rise, culmination and set have room; the next day's
        // set lies beyond the edge, so its rise stands alone.
        {"half the day", 0, 30, {0, 1, 2, 0}},
    };
    for (const auto& c : cases) {
        plot->Apply(std::make_shared<Swing>(c.base, c.amplitude, peak), from, to, *zone);
        std::vector<int> kinds;
        for (const auto& t : plot->Tags()) kinds.push_back(t.kind);
        EXPECT_EQ(kinds, c.kinds) << c.name;
        for (const auto& t : plot->Tags()) {
            const double x = (t.jdUtc - from) * W() / (to - from);
            EXPECT_GE(x, 0) << c.name;
            EXPECT_LE(x, W()) << c.name;
            if (t.kind == 1) {
                // remainder gives the signed distance to the nearest whole day, so a culmination
                // one day after the peak also comes out near 0.
                EXPECT_NEAR(std::remainder(t.jdUtc - peak, 1.0), 0, 2 * kMinute) << c.name;
            }
        }
    }
    // The active tag controls sit at their times.
    auto* tags = plot->tagTransform->sceneObject();
    int active = 0;
    for (int i = 0; i < tags->childCount(); ++i) {
        if (!tags->GetChild(i)->activeSelf()) continue;
        auto* tag = tags->GetChild(i)->GetComponent<Control>();
        // Inactive controls are passed over, so active, not i, is the index that pairs a control
        // with its tag.
        const double jd = plot->Tags()[static_cast<size_t>(active++)].jdUtc;
        EXPECT_NEAR(tag->BorderMin.x, (jd - from) * W() / (to - from), 1e-3);
        EXPECT_FALSE(tag->sceneObject()->GetChild(0)->GetComponent<SpriteText>()->Text().empty());
    }
    EXPECT_EQ(active, 4);
}

TEST_F(Plot, PolarNightIsOneZoneOfDarknessAndMidnightsNameTheirDays) {
    const SkyTestSupport::Place tromso{"Tromso", 69.649, 18.955, "Europe/Oslo"};
    Build(tromso, false);
    if (IsSkipped()) return;
    Night(2026, 12, 21);
    now = to + 1;
    plot->Apply(byId_.at(0), from, to, *zone);
    // The sun does not rise within the span, so no rise or set divides it: one zone starts at 0,
    // has no twilight on either side and is dark over the full width.
    ASSERT_EQ(plot->Zones().size(), 1u);
    const auto z = plot->Zones()[0];
    EXPECT_EQ(z.offset, 0);
    EXPECT_EQ(z.evening, 0);
    EXPECT_NEAR(z.darkness, W(), 1e-3);
    EXPECT_EQ(z.morning, 0);
    std::vector<std::pair<std::string, std::string>> labels;
    auto* lines = plot->midnightLineTransform->sceneObject();
    for (int i = 0; i < lines->childCount(); ++i) {
        auto* line = lines->GetChild(i);
        if (!line->activeSelf()) continue;
        labels.emplace_back(line->GetChild(0)->GetComponent<SpriteText>()->Text(),
                            line->GetChild(1)->GetComponent<SpriteText>()->Text());
    }
    // Each line names the day that ends on its left and the one that begins on its right. On the
    // first line, an eighth of a day from the edge, the left name is expected to be empty.
    const std::vector<std::pair<std::string, std::string>> expected = {{"", "Dec 21"}, {"Dec 21", "Dec 22"}};
    EXPECT_EQ(labels, expected);
}

// Rows of the curve's centre per column (from the top), where the curve is drawn.
std::vector<std::optional<double>> CurveRows(const std::vector<Engine::Color32>& px) {
    // Picks warm colours only: strong red that exceeds blue by more than 70.
    auto isCurve = [](Engine::Color32 c) { return c.r > 150 && c.r - c.b > 70; };
    std::vector<std::optional<double>> rows(kWidth);
    for (int x = 0; x < kWidth; ++x) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            if (isCurve(px[static_cast<size_t>(kHeight - 1 - y) * kWidth + x])) sum += y, ++n;
        // A column with 12 or more matching pixels is not taken for the curve and stays empty.
        // Matches in rows 100, 101 and 102 give 101.5.
        if (n > 0 && n < 12) rows[x] = sum / n + 0.5; // a row's centre
    }
    return rows;
}

// Each body goes through the same checks: drawn curve, rise tag, altitudes and shaded zones. The
// zones follow the sun even while Jupiter is plotted.
TEST_F(Plot, TheSunAndJupiterAtBerlinMeetTheCalculators) {
    Build(kBerlin, true);
    if (IsSkipped()) return;
    Night(2026, 3, 20);
    now = to + 1; // the whole curve is past, the marker lies outside
    const auto& sun = byId_.at(0);
    const auto& jupiter = byId_.at(5);
    // The checks rely on id 5 being Jupiter, so that is confirmed before anything is drawn.
    ASSERT_NE(jupiter->name.find("Jupiter"), std::string::npos) << jupiter->name;
    auto& nav = *navigator;
    for (const auto& body : {sun, jupiter}) {
        SCOPED_TRACE(body->name);
        plot->Apply(body, from, to, *zone);
        Frames();
        const auto px = Shot(body == sun ? "plot_sun_berlin" : "plot_jupiter_berlin");
        auto at = [&px](int x, int yFromTop) { return px[static_cast<size_t>(kHeight - 1 - yFromTop) * kWidth + x]; };
        EXPECT_GT(plot->point->BorderMin.x, W()) << "the marker is outside";

        // The curve crosses the horizon where the geometric altitude is 0.
        const auto rows = CurveRows(px);
        const double horizon = Row(0);
        std::vector<double> crossings;
        for (int x = 1; x < kWidth; ++x) {
            // A gap in the curve never counts as a crossing, since both neighbouring columns must
            // have a row.
            if (!rows[x] || !rows[x - 1]) continue;
            const double a = *rows[x - 1] - horizon, b = *rows[x] - horizon;
            // Interpolates between two column centres. With x = 100, a = -2 and b = 1, the
            // crossing lies at 99 + 2/3 + 0.5, about 100.17.
            if ((a < 0) != (b < 0)) crossings.push_back(x - 1 + a / (a - b) + 0.5);
        }
        const Morvane::Sky::VisualAltitudeDelegate geometric = [&body](double jd, INavigator& n) {
            return body->GetAltitude(jd, n);
        };
        std::vector<double> zeros;
        // Each search starts a minute after the last zero so that it is not found again; a result
        // of 0 or less ends the loop.
        for (double t = from; (t = SkyObjectCalculator::NextCrossZeroTime(nav, geometric, t + kMinute, to, false)) > 0;)
            zeros.push_back(t);
        // The lists are paired by index below, so their lengths must agree first.
        ASSERT_EQ(crossings.size(), zeros.size());
        for (std::size_t i = 0; i < zeros.size(); ++i) {
            // One column stands for about 3.7 minutes, which is how closely the drawn crossing has
            // to match.
            EXPECT_NEAR(crossings[i], Px(zeros[i]), 1.0) << i;
        }
        // It peaks at the culmination's height.
        const double c = SkyObjectCalculator::GetCulminationTime(*body, nav, from + 0.3, from + 1.2, 1);
        // Rows count from the top, so the smallest row is the highest point of the curve.
        std::optional<double> top;
        for (int x = 0; x < kWidth; ++x)
            if (rows[x] && (!top || *rows[x] < *top)) top = rows[x];
        ASSERT_TRUE(top);
        EXPECT_NEAR(*top, Row(body->GetAltitude(c, nav)), 1.0);

        // The rise tag marks the corrected rise, minutes before the curve's crossing.
        for (const auto& tag : plot->Tags()) {
            if (tag.kind != 0) continue;
            // Becomes the nearest zero after the tag; it stays 0 if there is none, which the
            // assertion catches.
            double next = 0;
            for (double z : zeros)
                if (z > tag.jdUtc && (next == 0 || z < next)) next = z;
            ASSERT_GT(next, 0);
            EXPECT_GT((next - tag.jdUtc) / kMinute, 1);
            EXPECT_LT((next - tag.jdUtc) / kMinute, 15);
        }

        // The altitudes agree with ephem's airless ones.
        std::vector<std::string> args = {"alt", SkyTestSupport::Num(kBerlin.latitude),
                                         SkyTestSupport::Num(kBerlin.longitude), body == sun ? "sun" : "jupiter"};
        // Five dates 0.4 days apart, the last at 1.6 and so still inside the span of 1.625.
        for (int i = 0; i < 5; ++i) args.push_back(SkyTestSupport::Num(from + 0.4 * i));
        const auto ref = SkyTestSupport::Reference(args, 5);
        for (std::size_t i = 0; i < ref.size(); ++i) {
            EXPECT_NEAR(body->GetAltitude(from + 0.4 * static_cast<double>(i), nav), ref[i], 0.05) << i;
        }

        // Zones: twilight from the set to -6°, darkness, twilight from -6° to the rise,
        // along a row above the tags; the midnight line's column is left out.
        const auto apps = SkyObjectCalculator::GetAppearances(*sun, nav, 7, from - 1, to + 1, 0);
        const Engine::Color twilight = Morvane::Interface::Styles::Instance().ColorByKey("VisibleTonightPlotTwilight");
        const Engine::Color dark = Morvane::Interface::Styles::Instance().ColorByKey("VisibleTonightPlotDarkness");
        auto is = [](Engine::Color32 p, Engine::Color c) {
            // The style colours run from 0 to 1 and the pixels from 0 to 255; a difference of 2
            // per channel allows for rounding.
            return std::abs(p.r - c.r * 255) <= 2 && std::abs(p.g - c.g * 255) <= 2 && std::abs(p.b - c.b * 255) <= 2;
        };
        const int row = 8;
        // 1 is twilight, 2 is darkness and 0 is anything else, such as a midnight line.
        auto shade = [&](int x) { return is(at(x, row), twilight) ? 1 : is(at(x, row), dark) ? 2 : 0; };
        // Runs of one shade; a run under 3 columns (a midnight line, a blended
        // edge column) joins its neighbours: the previous when both sides match.
        std::vector<std::pair<int, int>> runs; // shade, first column
        for (int x = 0; x < kWidth; ++x)
            if (runs.empty() || runs.back().first != shade(x)) runs.emplace_back(shade(x), x);
        std::vector<std::pair<int, int>> kept;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const int end = i + 1 < runs.size() ? runs[i + 1].second : kWidth;
            const bool brief = end - runs[i].second < 3 && i > 0 && i + 1 < runs.size();
            if (brief) {
                // Where the shades on both sides differ, the next run takes over the short one's
                // columns: (2, 0), (0, 200), (1, 201) becomes (2, 0), (1, 200). Where they match,
                // the next run is dropped below as a repeat and no edge appears.
                if (runs[i + 1].first != kept.back().first) runs[i + 1].second = runs[i].second;
                continue;
            }
            if (kept.empty() || kept.back().first != runs[i].first) kept.push_back(runs[i]);
        }
        std::vector<int> edges; // columns where the shade changes
        for (std::size_t i = 1; i < kept.size(); ++i) edges.push_back(kept[i].second);
        const Morvane::Sky::VisualAltitudeDelegate civil = [&sun](double jd, INavigator& n) {
            // Zero when the sun's corrected altitude is -6 degrees, so the zero search finds the
            // border between twilight and darkness.
            return sun->GetCorrectedAltitude(jd, n) + 6;
        };
        std::vector<double> expected;
        for (std::size_t i = 0; i + 1 < apps.size(); ++i) {
            // A night runs from one appearance's set to the next one's rise; nights wholly outside
            // the plot are skipped.
            const double set = apps[i].set, rise = apps[i + 1].rise;
            if (rise <= from || set >= to) continue;
            // The sun sinks until this moment and climbs after it, so searching each half
            // separately finds the evening and the morning crossing of -6 degrees.
            const double low = SkyObjectCalculator::GetCulminationTime(*sun, nav, set, rise, -1);
            for (double t : {set, SkyObjectCalculator::NextCrossZeroTime(nav, civil, set, low),
                             SkyObjectCalculator::NextCrossZeroTime(nav, civil, low, rise), rise})
                if (t > from && t < to) expected.push_back(t);
        }
        // Of the two nights' eight times, the first evening's set and -6 degree crossing fall
        // before 21:00, which leaves six edges.
        ASSERT_EQ(edges.size(), expected.size());
        for (std::size_t i = 0; i < edges.size(); ++i) {
            EXPECT_NEAR(edges[i], Px(expected[i]), 1.0) << i;
        }
    }
    // Three ticks, two midnights.
    std::vector<std::string> ticks;
    auto* t = plot->ticksTransform->sceneObject();
    for (int i = 0; i < t->childCount(); ++i)
        ticks.push_back(t->GetChild(i)->GetChild(0)->GetComponent<SpriteText>()->Text());
    EXPECT_EQ(ticks, (std::vector<std::string>{"-90°", "0°", "90°"}));
    // Child 1 is the second midnight, between 20 and 21 March, which has room for a name on both
    // sides.
    auto* first = plot->midnightLineTransform->sceneObject()->GetChild(1);
    EXPECT_EQ(first->GetChild(0)->GetComponent<SpriteText>()->Text(), "Mar 20");
    EXPECT_EQ(first->GetChild(1)->GetComponent<SpriteText>()->Text(), "Mar 21");
}

} // namespace
