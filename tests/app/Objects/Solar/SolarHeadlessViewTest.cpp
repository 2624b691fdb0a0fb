// The sky scene drawn off screen over London, with the bodies as points and the
// captions, checked against ephem (topocentric, no refraction).
#include "platform/Rendering/ImageDecoder.h"
#include "tests/app/HeadlessApp.h"
#include "tests/catalogs/CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr const char* kLatitude = "51.4769";
constexpr const char* kLongitude = "-0.0005";

struct Frame : AppTestSupport::Picture {
    // 0..1; channel 1 red, 2 green, 3 blue.
    float At(int x, int y, int channel) const {
        return argb[(static_cast<size_t>(y) * width + x) * 4 + channel] / 255.0f;
    }
};

// The app's last frame after 120 headless frames at a place, a date and a view; kept beside the build for review.
Frame Shoot(const std::string& view, const std::string& utc, const std::string& name,
            const std::string& place = std::string(kLatitude) + "," + kLongitude, const std::string& more = "",
            int frames = AppTestSupport::kSettledFrames, int width = kWidth, int height = kHeight) {
    const fs::path home = fs::temp_directory_path() / ("noctilo-solar-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path png = fs::current_path() / ("solar-" + name + ".png");
    Frame frame;
    static_cast<AppTestSupport::Picture&>(frame) = AppTestSupport::RunHeadless(
        home, png, width, height, "--location " + place + " --utc " + utc + " --view " + view + more, nullptr, frames);
    return frame;
}

struct Where {
    double x = 0, y = 0, altitude = 0, azimuth = 0;
};

// What ephem says of a body's disc in an upright pinhole view (body_disc_reference.py).
struct DiscReference {
    double x = 0, y = 0, altitude = 0, azimuth = 0, radius = 0, lit = 0, sunAngle = 0, poleAngle = 0, tilt = 0,
           sunTilt = 0;
};

std::vector<DiscReference> DiscReferences(const std::string& place, const std::string& utc, double az, double alt,
                                          double fov, const std::vector<std::string>& bodies, int width = kWidth,
                                          int height = kHeight) {
    const auto comma = place.find(',');
    std::ostringstream command;
    command.precision(10);
    command << "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/app/Objects/Solar/body_disc_reference.py "
            << place.substr(0, comma) << " " << place.substr(comma + 1) << " " << utc << " " << az << " " << alt << " "
            << fov << " " << width << " " << height;
    for (const auto& b : bodies) command << " " << b;
    int status = 0;
    std::istringstream out(CatalogTestSupport::RunShell(command.str(), status));
    std::vector<DiscReference> result;
    DiscReference r;
    while (out >> r.x >> r.y >> r.altitude >> r.azimuth >> r.radius >> r.lit >> r.sunAngle >> r.poleAngle >> r.tilt >>
           r.sunTilt)
        result.push_back(r);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result.size(), bodies.size());
    return result;
}

std::vector<Where> Reference(const std::string& utc, double az, double alt, const std::vector<std::string>& bodies) {
    std::vector<Where> result;
    for (const DiscReference& d : DiscReferences(std::string(kLatitude) + "," + kLongitude, utc, az, alt, 90, bodies))
        result.push_back({d.x, d.y, d.altitude, d.azimuth});
    return result;
}

struct Disc {
    double x = 0, y = 0, radius = 0;
    int pixels = 0;
};

// The centre of the pixels in the point colour "object" (warm white, blue well below red) near a place.
Disc FindDisc(const Frame& f, double cx, double cy, int radius = 20) {
    Disc d;
    double sum = 0;
    for (int y = int(cy) - radius; y <= int(cy) + radius; ++y)
        for (int x = int(cx) - radius; x <= int(cx) + radius; ++x) {
            if (x < 0 || y < 0 || x >= f.width || y >= f.height) continue;
            const float r = f.At(x, y, 1), g = f.At(x, y, 2), b = f.At(x, y, 3);
            const double w = r > 0.6f && r - b > 0.1f && g > 0.6f * r ? r - b : 0.0;
            if (w <= 0) continue;
            sum += w;
            d.x += w * (x + 0.5);
            d.y += w * (y + 0.5);
            ++d.pixels;
        }
    if (sum > 0) {
        d.x /= sum;
        d.y /= sum;
    }
    return d;
}

// The three unknowns of m u = v (Cramer's rule); false when m is singular.
bool Solve3(const double m[3][3], const double v[3], double u[3]) {
    auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double D = det(m);
    if (D == 0) return false;
    double col[3][3];
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) col[i][j] = j == k ? v[i] : m[i][j];
        u[k] = det(col) / D;
    }
    return true;
}

// The circle x^2 + y^2 = a x + b y + c nearest a set of points (least squares,
// the normal equations); pixels counts the points.
Disc FitCircle(const std::vector<std::pair<double, double>>& points) {
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0, sxz = 0, syz = 0, sz = 0;
    for (const auto& [px, py] : points) {
        const double z = px * px + py * py;
        sx += px, sy += py, sxx += px * px, syy += py * py, sxy += px * py, sxz += px * z, syz += py * z, sz += z;
    }
    Disc d;
    d.pixels = static_cast<int>(points.size());
    if (d.pixels < 3) return d;
    const double n = d.pixels;
    const double m[3][3] = {{sxx, sxy, sx}, {sxy, syy, sy}, {sx, sy, n}};
    const double v[3] = {sxz, syz, sz};
    double solved[3];
    if (!Solve3(m, v, solved)) return d;
    d.x = solved[0] / 2;
    d.y = solved[1] / 2;
    d.radius = std::sqrt(std::max(0.0, solved[2] + d.x * d.x + d.y * d.y));
    return d;
}

// The circle through the outer ends of the longest grey run of each row near a
// place (a lit globe whose Sun stands to the right); pixels counts the rows used.
Disc FindLimb(const Frame& f, double cx, double cy, int radius) {
    std::vector<std::pair<double, double>> ends;
    for (int y = int(cy) - radius; y <= int(cy) + radius; ++y) {
        if (y < 0 || y >= f.height) continue;
        int best = 0, bestEnd = -1, run = 0;
        for (int x = std::max(0, int(cx) - radius); x <= std::min(f.width - 1, int(cx) + radius); ++x) {
            const float r = f.At(x, y, 1), g = f.At(x, y, 2), b = f.At(x, y, 3);
            // Grey lunar ground, not the orange ecliptic nor a caption.
            run = r + g + b > 0.6f && b > 0.75f * r ? run + 1 : 0;
            if (run > best) best = run, bestEnd = x;
        }
        if (best >= 10) ends.emplace_back(bestEnd + 1.0, y + 0.5);
    }
    return FitCircle(ends);
}

// Pixels of a caption colour (warm for planets, cool for stars) in a box under
// a place less those in the same box over it: a glow or a line through the
// place counts on both sides, a caption only under it.
int CaptionPixels(const Frame& f, double cx, double cy, bool warm) {
    auto count = [&](int from, int to) {
        int n = 0;
        for (int y = int(cy) + from; y <= int(cy) + to; ++y)
            for (int x = int(cx) - 60; x <= int(cx) + 60; ++x) {
                if (x < 0 || y < 0 || x >= f.width || y >= f.height) continue;
                const float r = f.At(x, y, 1), g = f.At(x, y, 2), b = f.At(x, y, 3);
                n += warm ? (r > 0.8f && g > 0.65f && b > 0.3f && b < 0.7f) : (b > 0.6f && b >= r && r > 0.45f);
            }
        return n;
    };
    return count(6, 40) - count(-40, -6);
}

class SolarHeadlessView : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"))
            GTEST_SKIP() << "no generated catalogue";
    }
};

TEST_F(SolarHeadlessView, JupitersPointAndCaptionOverLondon) {
    const std::string utc = "2026-01-15T22:00:00Z";
    const auto expected = Reference(utc, 178, 38, {"Jupiter"});
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_NEAR(expected[0].altitude, 54.7, 0.05);
    EXPECT_NEAR(expected[0].azimuth, 136.1, 0.05);
    const Frame frame = Shoot("178,38", utc, "jupiter");
    ASSERT_EQ(frame.width, kWidth);
    const Disc jupiter = FindDisc(frame, expected[0].x, expected[0].y);
    ASSERT_GT(jupiter.pixels, 20) << "no point near " << expected[0].x << ", " << expected[0].y;
    EXPECT_NEAR(jupiter.x, expected[0].x, 2.0);
    EXPECT_NEAR(jupiter.y, expected[0].y, 2.0);
    // So near the top edge Jupiter's caption has faded out; nearer the middle it is under the point.
    const auto nearer = Reference(utc, 150, 45, {"Jupiter"});
    ASSERT_EQ(nearer.size(), 1u);
    const Frame towards = Shoot("150,45", utc, "jupiter-caption");
    ASSERT_EQ(towards.width, kWidth);
    EXPECT_GT(FindDisc(towards, nearer[0].x, nearer[0].y).pixels, 20);
    EXPECT_GT(CaptionPixels(towards, nearer[0].x, nearer[0].y, true), 30) << "no \"Jupiter\" under the point";
    EXPECT_LT(CaptionPixels(frame, expected[0].x, expected[0].y, true), 10);
    // Sirius (catalogue id 1) where erfa has it, with its caption under it.
    std::ostringstream command;
    command << "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/app/Objects/Sky/sky_view_reference.py '"
            << (fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite").string() << "' " << kLatitude
            << " " << kLongitude << " " << utc << " 178 38 90 " << kWidth << " " << kHeight << " 1";
    int status = 0;
    std::istringstream out(CatalogTestSupport::RunShell(command.str(), status));
    Where sirius;
    ASSERT_TRUE(out >> sirius.x >> sirius.y);
    EXPECT_GT(CaptionPixels(frame, sirius.x, sirius.y, false), 30) << "no \"Sirius\" under the star";
}

TEST_F(SolarHeadlessView, TheMoonsPointOnTheTwentySixth) {
    const std::string utc = "2026-01-26T18:00:00Z";
    const auto expected = Reference(utc, 178, 38, {"Moon"});
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_NEAR(expected[0].altitude, 58.4, 0.05);
    EXPECT_NEAR(expected[0].azimuth, 172.7, 0.05);
    const Frame frame = Shoot("178,38", utc, "moon");
    ASSERT_EQ(frame.width, kWidth);
    // The Moon is always drawn enlarged, as a lit globe: its centre is the centre of its bright limb.
    const Disc moon = FindLimb(frame, expected[0].x, expected[0].y, 100);
    ASSERT_GT(moon.pixels, 40) << "no globe near " << expected[0].x << ", " << expected[0].y;
    // Across the limb the fit reads the globe's shaded, faceted edge: a few pixels inside the true circle.
    EXPECT_NEAR(moon.x, expected[0].x, 5.0);
    EXPECT_NEAR(moon.y, expected[0].y, 2.0);
}

// The view string that centres a body (ephem's altitude and azimuth) in a field of fov degrees.
std::string ViewOn(const DiscReference& body, double fov) {
    std::ostringstream view;
    view.precision(10);
    view << body.azimuth << "," << body.altitude << "," << fov;
    return view.str();
}

// The sunlit part of a globe seen near a place, the Sun towards sunAngle
// (degrees, y up): its disc is the circle through the bright limb (the last
// bright pixel of rays within 60 degrees of the Sun's side, which is lit in
// every phase); share is the part of that disc above the night side's black,
// angle the direction (y up) of the lit pixels of the disc's rim, whose middle
// faces the Sun whatever the ground's shades.
struct LitPart {
    Disc disc;
    double share = 0, angle = 0;
};

// Lunar ground at least that bright (mean of the channels): grey, not a gold caption nor the orange ecliptic.
bool Grey(const Frame& f, int x, int y, float level) {
    if (x < 0 || y < 0 || x >= f.width || y >= f.height) return false;
    const float r = f.At(x, y, 1), g = f.At(x, y, 2), b = f.At(x, y, 3);
    return (r + g + b) / 3 >= level && b >= 0.75f * r;
}

LitPart MeasureLit(const Frame& f, double cx, double cy, double sunAngle, double reach) {
    std::vector<std::pair<double, double>> limb;
    for (int a = -60; a <= 60; a += 2) {
        const double t = (sunAngle + a) * M_PI / 180, ux = std::cos(t), uy = -std::sin(t);
        // The first bright run outwards ends at the limb; a caption or a star further out is not the globe.
        // The run starts on ground clearly brighter than the soft terminator, whose glints hover about
        // the limb's level where a half Moon's terminator crosses the centre.
        double last = -1;
        for (double r = 0; r <= reach && (last < 0 || r - last < 4); r += 0.5)
            if (Grey(f, int(cx + r * ux), int(cy + r * uy), last < 0 ? 0.15f : 0.08f)) last = r;
        if (last > 0) limb.emplace_back(cx + last * ux, cy + last * uy);
    }
    LitPart part;
    part.disc = FitCircle(limb);
    const Disc& d = part.disc;
    if (d.pixels < 20 || d.radius <= 0) return part;
    int inside = 0, lit = 0;
    double sx = 0, sy = 0;
    for (int y = int(d.y - d.radius); y <= int(d.y + d.radius); ++y)
        for (int x = int(d.x - d.radius); x <= int(d.x + d.radius); ++x) {
            const double dx = x + 0.5 - d.x, dy = y + 0.5 - d.y, r = std::sqrt(dx * dx + dy * dy);
            if (r > d.radius) continue;
            ++inside;
            if (!Grey(f, x, y, 0.015f)) continue;
            ++lit;
            if (r > 0.85 * d.radius) sx += dx / r, sy += dy / r;
        }
    part.share = inside ? double(lit) / inside : 0;
    part.angle = std::atan2(-sy, sx) * 180 / M_PI;
    return part;
}

double AngleApart(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// The Moon's phases through January 2026, each seen from a place where it
// stands well up after dark, in a 4-degree field on it.
TEST_F(SolarHeadlessView, TheMoonsLitShareAndBrightLimbFollowTheSun) {
    struct Case {
        const char* utc;
        const char* place;
        double ephemPercent; // the lit share in per cent, as Tokyo sees it
    };
    const Case cases[] = {
        {"2026-01-21T18:00:00Z", "10,10", 8.8},
        {"2026-01-26T18:00:00Z", "20,40", 56.4},
        // The 28th, not the 29th: on the 29th the Moon stands in front of the Simeis 147 photograph, whose stars
        // touch its limb.
        {"2026-01-28T18:00:00Z", "30,20", 77.8},
        {"2026-02-01T18:00:00Z", "20,60", 99.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc);
        const auto where = DiscReferences(c.place, c.utc, 180, 45, 4, {"Moon"});
        ASSERT_EQ(where.size(), 1u);
        const auto moon = DiscReferences(c.place, c.utc, where[0].azimuth, where[0].altitude, 4, {"Moon"})[0];
        EXPECT_NEAR(moon.lit * 100, c.ephemPercent, 0.5); // the places see it a little apart
        ASSERT_GT(moon.altitude, 15);
        const std::string name = std::string("moon-phase-") + std::string(c.utc).substr(0, 10);
        const Frame frame = Shoot(ViewOn(moon, 4), c.utc, name, c.place);
        ASSERT_EQ(frame.width, kWidth);
        const LitPart lit = MeasureLit(frame, moon.x, moon.y, moon.sunAngle, moon.radius * 1.6);
        ASSERT_GT(lit.disc.pixels, 40) << "no lit globe at " << moon.x << ", " << moon.y;
        // The Moon is drawn a little enlarged, about its true centre.
        EXPECT_NEAR(lit.disc.x, moon.x, 3.0);
        EXPECT_NEAR(lit.disc.y, moon.y, 3.0);
        EXPECT_GE(lit.disc.radius, moon.radius - 2);
        EXPECT_NEAR(lit.share, moon.lit, 0.03) << "disc radius " << lit.disc.radius << " px";
        if (moon.lit < 0.97) {
            EXPECT_LT(AngleApart(lit.angle, moon.sunAngle), 5.0) << lit.angle;
        }
    }
}

// By day the Sun and the Moon stand over the blue of the day sky, and the
// Moon's unlit side lets the blue through rather than showing black.
TEST_F(SolarHeadlessView, BodiesShowOverTheDaySky) {
    const std::string place = std::string(kLatitude) + "," + kLongitude;
    struct Case {
        const char* utc;
        const char* body;
    };
    for (const Case c : {Case{"2026-01-15T12:00:00Z", "Sun"}, Case{"2026-01-26T15:00:00Z", "Moon"}}) {
        SCOPED_TRACE(c.body);
        const auto where = DiscReferences(place, c.utc, 180, 20, 4, {c.body});
        ASSERT_EQ(where.size(), 1u);
        const auto disc = DiscReferences(place, c.utc, where[0].azimuth, where[0].altitude, 4, {c.body})[0];
        ASSERT_GT(disc.altitude, 10);
        const Frame frame = Shoot(ViewOn(disc, 4), c.utc, std::string("day-") + c.body);
        ASSERT_EQ(frame.width, kWidth);
        auto blue = [&](double x, double y) { return frame.At(int(x), int(y), 3) - frame.At(int(x), int(y), 1); };
        auto level = [&](double x, double y) {
            return (frame.At(int(x), int(y), 1) + frame.At(int(x), int(y), 2) + frame.At(int(x), int(y), 3)) / 3;
        };
        // Outside the disc: the day sky.
        EXPECT_GT(blue(disc.x + 2.5 * disc.radius, disc.y), 0.25f);
        // Towards the Sun inside the disc: redder than the sky and far less blue, so not its blue. Averaged
        // over a fan of points, so a dark mare under one of them does not decide it. The day sky washes
        // the lit Moon too, so its red stands only about 0.15 over the sky's.
        const double t = disc.sunAngle * M_PI / 180;
        const double skyX = disc.x + 2.5 * disc.radius, skyY = disc.y;
        double litRed = 0, litBlue = 0;
        int points = 0;
        for (double r = 0.4; r < 0.85; r += 0.1)
            for (double a = -0.5; a <= 0.5; a += 0.25, ++points) {
                const double x = disc.x + r * disc.radius * std::cos(t + a),
                             y = disc.y - r * disc.radius * std::sin(t + a);
                litRed += frame.At(int(x), int(y), 1);
                litBlue += blue(x, y);
            }
        EXPECT_GT(litRed / points, frame.At(int(skyX), int(skyY), 1) + 0.1f);
        EXPECT_LT(litBlue / points, blue(skyX, skyY) - 0.15f);
        if (disc.lit < 0.8) {
            // Away from the Sun on a part-lit Moon: the sky's blue, not black.
            const double darkX = disc.x - 0.6 * disc.radius * std::cos(t),
                         darkY = disc.y + 0.6 * disc.radius * std::sin(t);
            EXPECT_GT(blue(darkX, darkY), 0.15f) << darkX << ", " << darkY;
            EXPECT_GT(level(darkX, darkY), 0.3f);
        }
    }
}

// In twilight the sky's light lies in front of the Moon: a day-old Moon's
// unlit disc is the twilight's colour, not a darker disc on it.
TEST_F(SolarHeadlessView, TheUnlitMoonTakesTheTwilightsColour) {
    const std::string place = std::string(kLatitude) + "," + kLongitude, utc = "2026-03-20T18:40:00Z";
    const auto where = DiscReferences(place, utc, 270, 10, 4, {"Moon"});
    ASSERT_EQ(where.size(), 1u);
    const auto moon = DiscReferences(place, utc, where[0].azimuth, where[0].altitude, 4, {"Moon"})[0];
    ASSERT_LT(moon.lit, 0.05);
    const Frame frame = Shoot(ViewOn(moon, 4), utc, "twilight-moon", place);
    ASSERT_EQ(frame.width, kWidth);
    // Away from the Sun inside the disc, against the sky just beside it at the same height.
    const double t = moon.sunAngle * M_PI / 180;
    const int darkX = int(moon.x - 0.5 * moon.radius * std::cos(t)),
              darkY = int(moon.y + 0.5 * moon.radius * std::sin(t));
    const int skyX = int(darkX + 2.5 * moon.radius), skyY = darkY;
    for (int channel = 1; channel <= 3; ++channel) {
        EXPECT_NEAR(frame.At(darkX, darkY, channel), frame.At(skyX, skyY, channel), 0.04) << "channel " << channel;
    }
    EXPECT_GT(frame.At(skyX, skyY, 3), 0.15f); // the twilight is there to be seen
}

float Level(const Frame& f, int x, int y) { return (f.At(x, y, 1) + f.At(x, y, 2) + f.At(x, y, 3)) / 3; }

// Picked by name with a start field far below the unselected 4-degree floor,
// Jupiter is flown to and drawn some 600 px across: centred, at ephem's size,
// flattened at the poles, its belts and zones alternating along the central
// meridian.
TEST_F(SolarHeadlessView, JupiterPickedAndZoomedToSixHundredPixels) {
    const std::string place = "35.6895,139.6917", utc = "2026-01-12T13:00:00Z";
    const auto where = DiscReferences(place, utc, 115, 64, 4, {"Jupiter"});
    ASSERT_EQ(where.size(), 1u);
    EXPECT_NEAR(where[0].altitude, 64.63, 0.03);
    EXPECT_NEAR(where[0].azimuth, 115.26, 0.03);
    const double fov = 4.0 * where[0].radius / 300.0;
    const auto jupiter = DiscReferences(place, utc, where[0].azimuth, where[0].altitude, fov, {"Jupiter"})[0];
    ASSERT_NEAR(jupiter.radius, 300, 1);
    const Frame frame =
        Shoot(ViewOn(jupiter, fov), utc, "jupiter-disc", place, " --select Jupiter", AppTestSupport::kFadedInFrames);
    ASSERT_EQ(frame.width, kWidth);
    // The lit pixels' centre, and their spread across the pole: a quarter of the equatorial radius squared.
    const double t = jupiter.poleAngle * M_PI / 180, px = std::cos(t), py = -std::sin(t);
    const int reach = int(jupiter.radius * 1.1);
    double sx = 0, sy = 0, across = 0;
    std::vector<std::pair<double, double>> lit;
    for (int y = int(jupiter.y) - reach; y <= int(jupiter.y) + reach; ++y)
        for (int x = int(jupiter.x) - reach; x <= int(jupiter.x) + reach; ++x)
            if (x >= 0 && y >= 0 && x < frame.width && y < frame.height && Level(frame, x, y) >= 0.05f)
                lit.emplace_back(x + 0.5, y + 0.5), sx += x + 0.5, sy += y + 0.5;
    ASSERT_GT(lit.size(), 0.85 * M_PI * jupiter.radius * jupiter.radius);
    const double cx = sx / lit.size(), cy = sy / lit.size();
    EXPECT_NEAR(cx, jupiter.x, 2.0);
    EXPECT_NEAR(cy, jupiter.y, 2.0);
    double along = 0;
    for (const auto& [x, y] : lit) {
        across += std::pow((x - cx) * py - (y - cy) * px, 2);
        along += std::pow((x - cx) * px + (y - cy) * py, 2);
    }
    const double equatorial = 2 * std::sqrt(across / lit.size()), polar = 2 * std::sqrt(along / lit.size());
    EXPECT_NEAR(equatorial, jupiter.radius, 0.01 * jupiter.radius);
    // Flattened at the poles: the Earth stands within 4 degrees of Jupiter's equator, so the drawn ratio is the body's.
    EXPECT_NEAR(polar / equatorial, 0.935, 0.01);
    // Along the meridian, a 5-px strip smoothed over 9 px: each crossing of the
    // mean by 0.05 is an edge between a belt and a zone. A plain limb-darkened
    // disc rises and falls once: two.
    std::vector<double> profile;
    for (int s = -270; s <= 270; ++s) {
        double sum = 0;
        for (int w = -2; w <= 2; ++w) sum += Level(frame, int(cx + s * px + w * py), int(cy + s * py - w * px));
        profile.push_back(sum / 5);
    }
    std::vector<double> smooth;
    for (size_t i = 4; i + 4 < profile.size(); ++i) {
        double sum = 0;
        for (size_t j = i - 4; j <= i + 4; ++j) sum += profile[j];
        smooth.push_back(sum / 9);
    }
    double mean = 0;
    for (double v : smooth) mean += v / smooth.size();
    int edges = 0, side = 0;
    for (double v : smooth) {
        const int now = v > mean + 0.05 ? 1 : v < mean - 0.05 ? -1 : 0;
        if (now != 0 && side != 0 && now != side) ++edges;
        if (now != 0) side = now;
    }
    EXPECT_GE(edges, 4) << "belts and zones along the meridian";
}

// The light-weighted centre of the bright, not gold, pixels in a box round a place.
Disc BrightCentre(const Frame& f, double cx, double cy, int radius) {
    Disc d;
    double sum = 0;
    for (int y = int(cy) - radius; y <= int(cy) + radius; ++y)
        for (int x = int(cx) - radius; x <= int(cx) + radius; ++x) {
            if (x < 0 || y < 0 || x >= f.width || y >= f.height) continue;
            const float r = f.At(x, y, 1), g = f.At(x, y, 2), b = f.At(x, y, 3);
            const bool gold = r > 0.8f && g > 0.7f && b < 0.3f; // the selection marks
            const double w = (r + g + b) / 3;
            if (w <= 0.15 || gold) continue;
            sum += w;
            d.x += w * (x + 0.5);
            d.y += w * (y + 0.5);
            ++d.pixels;
        }
    if (sum > 0) {
        d.x /= sum;
        d.y /= sum;
    }
    return d;
}

// Jupiter picked from Tokyo on 2026-01-12 in a portrait view 0.3 degrees
// high: its four large moons stand where ephem sees them, a light time late.
// Drawn where they are now, Io would be 4 px out and Callisto 2.
TEST_F(SolarHeadlessView, JupitersMoonsStandWhereEphemSeesThem) {
    const std::string place = "35.6895,139.6917", utc = "2026-01-12T13:00:00Z";
    constexpr int width = 360, height = 640;
    const auto where = DiscReferences(place, utc, 115, 64, 4, {"Jupiter"}, width, height);
    ASSERT_EQ(where.size(), 1u);
    const std::vector<std::string> names = {"Jupiter", "Io", "Europa", "Ganymede", "Callisto"};
    const auto bodies = DiscReferences(place, utc, where[0].azimuth, where[0].altitude, 0.3, names, width, height);
    ASSERT_EQ(bodies.size(), names.size());
    // The pick's zoom to 0.3 degrees has ended by frame 80 here; 120 would only add time.
    const Frame frame =
        Shoot(ViewOn(where[0], 0.3), utc, "jupiter-moons", place, " --select Jupiter", 90, width, height);
    ASSERT_EQ(frame.width, width);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // One pixel is 1.7 arcseconds here, three of a 1920-pixel view of the same field.
        const Disc d = BrightCentre(frame, bodies[i].x, bodies[i].y, i == 0 ? 16 : 5);
        ASSERT_GT(d.pixels, i == 0 ? 300 : 20) << "nothing drawn near " << bodies[i].x << ", " << bodies[i].y;
        EXPECT_NEAR(d.x, bodies[i].x, 1.0);
        EXPECT_NEAR(d.y, bodies[i].y, 1.0);
    }
}

// An ellipse about the image point (x, y): semi-axes in pixels and the image
// angle of the major axis (degrees, y up).
struct Ellipse {
    double x = 0, y = 0, major = 0, minor = 0, angle = 0;
    int points = 0;
};

// Grey ring ground at least that bright: not the gold selection marks, not the
// warmer globe (blue under 0.8 of red), not the black sky.
bool RingPixel(const Frame& f, double x, double y) {
    if (x < 0 || y < 0 || x >= f.width || y >= f.height) return false;
    const float r = f.At(int(x), int(y), 1), g = f.At(int(x), int(y), 2), b = f.At(int(x), int(y), 3);
    return (r + g + b) / 3 >= 0.06f && b >= 0.8f * r;
}

// The rings' outer edge: from `reach` inwards along every degree round a
// centre, the first ring pixel. An ellipse about the centre, A x^2 + B xy +
// C y^2 = 1, is fitted, the points off it by more than 3 times the median
// (a moon, a caption) dropped, and the centre moved to the kept points' mean
// (exact for an edge sampled by equal angles round its own centre).
Ellipse RingEdge(const Frame& f, double cx, double cy, double reach) {
    Ellipse e;
    double A = 0, B = 0, C = 0;
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<std::pair<double, double>> edge;
        for (int k = 0; k < 360; ++k) {
            const double t = k * M_PI / 180, ux = std::cos(t), uy = -std::sin(t);
            double d = reach;
            while (d > reach / 5 && !RingPixel(f, cx + d * ux, cy + d * uy)) d -= 0.5;
            edge.emplace_back(d * ux, d * uy);
        }
        std::vector<bool> keep(edge.size(), true);
        for (int fit = 0; fit < 3; ++fit) {
            double m[3][3] = {}, v[3] = {};
            for (size_t i = 0; i < edge.size(); ++i) {
                if (!keep[i]) continue;
                const auto [x, y] = edge[i];
                const double row[3] = {x * x, x * y, y * y};
                for (int a = 0; a < 3; ++a) {
                    v[a] += row[a];
                    for (int b = 0; b < 3; ++b) m[a][b] += row[a] * row[b];
                }
            }
            double u[3];
            if (!Solve3(m, v, u)) return e;
            A = u[0], B = u[1], C = u[2];
            std::vector<double> off;
            for (const auto& [x, y] : edge) {
                const double q = A * x * x + B * x * y + C * y * y;
                off.push_back(std::fabs(std::sqrt(std::max(q, 1e-12)) - 1) * std::hypot(x, y));
            }
            std::vector<double> sorted = off;
            std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
            const double limit = std::max(2.0, 3 * sorted[sorted.size() / 2]);
            for (size_t i = 0; i < edge.size(); ++i) keep[i] = off[i] < limit;
        }
        double sx = 0, sy = 0;
        e.points = 0;
        for (size_t i = 0; i < edge.size(); ++i)
            if (keep[i]) sx += edge[i].first, sy += edge[i].second, ++e.points;
        if (e.points == 0) return e;
        cx += sx / e.points;
        cy += sy / e.points;
    }
    // The quadratic form's eigenvalues are 1 / semi-axis^2; the smaller one belongs to the major axis.
    const double mean = (A + C) / 2, spread = std::hypot((A - C) / 2, B / 2);
    const double small = mean - spread, large = mean + spread;
    if (small <= 0) return e;
    e.x = cx;
    e.y = cy;
    e.major = 1 / std::sqrt(small);
    e.minor = 1 / std::sqrt(large);
    const double vx = B / 2, vy = small - A; // eigenvector of `small`, image y down
    e.angle = (vx == 0 && vy == 0) ? (A <= C ? 0 : 90) : std::atan2(-vy, vx) * 180 / M_PI;
    return e;
}

// Blue over red in a small patch round an image point: near 1 for the grey rings, lower for the warm globe.
double BlueOverRed(const Frame& f, double x, double y) {
    double r = 0, b = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            r += f.At(int(x) + dx, int(y) + dy, 1);
            b += f.At(int(x) + dx, int(y) + dy, 3);
        }
    return r > 0 ? b / r : 0;
}

// A body as ephem has it in a view centred on it whose field makes its
// equatorial radius `pixels`: the reference and that field (degrees).
std::pair<DiscReference, double> CentredOn(const std::string& place, const std::string& utc, double az, double alt,
                                           const std::string& body, double pixels, int width = kWidth,
                                           int height = kHeight) {
    const auto where = DiscReferences(place, utc, az, alt, 4, {body}, width, height);
    if (where.size() != 1) return {};
    const double fov = 4.0 * where[0].radius / pixels;
    const auto centred = DiscReferences(place, utc, where[0].azimuth, where[0].altitude, fov, {body}, width, height);
    if (centred.size() != 1) return {};
    return {centred[0], fov};
}

// Saturn picked and drawn some 100 px in radius from Tokyo on 2032-10-15: its
// rings open by ephem's tilt of the Earth over the ring plane, their major
// axis square to the projected pole, their outer edge at the A ring's 2.27
// radii; seen from the south, the rings' near half crosses the globe on the
// side of the north pole.
TEST_F(SolarHeadlessView, SaturnsRingsOpenAsEphemTiltsThem) {
    const std::string place = "35.6895,139.6917", utc = "2032-10-15T18:00:00Z";
    const auto centred = CentredOn(place, utc, 117, 65, "Saturn", 100);
    const DiscReference& saturn = centred.first;
    const double fov = centred.second;
    ASSERT_NEAR(saturn.radius, 100, 1);
    EXPECT_NEAR(saturn.tilt, -25.70, 0.01);
    const Frame frame =
        Shoot(ViewOn(saturn, fov), utc, "saturn-rings", place, " --select Saturn", AppTestSupport::kFadedInFrames);
    ASSERT_EQ(frame.width, kWidth);
    const Ellipse rings = RingEdge(frame, saturn.x, saturn.y, 2.6 * saturn.radius);
    ASSERT_GT(rings.points, 300) << "no ring edge round " << saturn.x << ", " << saturn.y;
    EXPECT_NEAR(rings.x, saturn.x, 8.0);
    EXPECT_NEAR(rings.y, saturn.y, 8.0);
    const double opening = std::asin(rings.minor / rings.major) * 180 / M_PI;
    EXPECT_NEAR(opening, std::fabs(saturn.tilt), 1.0) << rings.minor << " / " << rings.major << " px";
    // The faint outermost texels of the A ring fall under the threshold: the edge shows a little inside.
    EXPECT_NEAR(rings.major / saturn.radius, 2.27, 0.06);
    EXPECT_NEAR(std::fabs(std::remainder(rings.angle - saturn.poleAngle, 180.0)), 90, 2.0) << rings.angle;
    // At 0.75 radii along the pole, inside the disc: the B ring in front on the north side, the globe on the south.
    const double t = saturn.poleAngle * M_PI / 180, px = std::cos(t), py = -std::sin(t);
    const double north = BlueOverRed(frame, rings.x + 0.75 * saturn.radius * px, rings.y + 0.75 * saturn.radius * py);
    const double south = BlueOverRed(frame, rings.x - 0.75 * saturn.radius * px, rings.y - 0.75 * saturn.radius * py);
    EXPECT_GT(north, south + 0.1) << "north " << north << ", south " << south;
}

// Saturn from Tokyo on 2026-01-10, its rings nearly edge on: the Sun stands
// further south of the ring plane than the Earth, so the rings' shadow lies
// on the northern globe just north of the rings' line, where a strip across
// the pole axis is far darker than its mirror image south of the centre.
TEST_F(SolarHeadlessView, TheRingsShadowFallsOnSaturnJustNorthOfTheirLine) {
    const std::string place = "35.6895,139.6917", utc = "2026-01-10T09:30:00Z";
    const auto centred = CentredOn(place, utc, 226, 40, "Saturn", 100);
    const DiscReference& saturn = centred.first; // a plain name: lambdas below capture it
    const double fov = centred.second;
    ASSERT_NEAR(saturn.radius, 100, 1);
    ASSERT_GT(saturn.altitude, 30);
    EXPECT_NEAR(saturn.tilt, -1.26, 0.01);
    EXPECT_NEAR(saturn.sunTilt, -3.71, 0.01);
    const Frame frame = Shoot(ViewOn(saturn, fov), utc, "saturn-ring-shadow", place, " --select Saturn",
                              AppTestSupport::kFadedInFrames);
    ASSERT_EQ(frame.width, kWidth);
    // Near the centre the B ring's shadow (about 1.7 radii out) shows displaced from the rings by the two tilts' sines.
    const double sinEarth = std::sin(std::fabs(saturn.tilt) * M_PI / 180);
    const double offset = 1.7 * saturn.radius * (std::sin(std::fabs(saturn.sunTilt) * M_PI / 180) - sinEarth);
    ASSERT_GT(offset - 2, 2.27 * saturn.radius * sinEarth) << "the shadow would hide under the rings";
    const double t = saturn.poleAngle * M_PI / 180, px = std::cos(t), py = -std::sin(t);
    auto strip = [&](double s) {
        double sum = 0;
        for (double d = s - 1; d <= s + 1; d += 1)
            for (int w = -3; w <= 3; ++w)
                sum += Level(frame, int(saturn.x + d * px + w * py), int(saturn.y + d * py - w * px));
        return sum / 21;
    };
    const double shade = strip(offset), mirror = strip(-offset);
    EXPECT_GT(mirror, 0.4) << "the lit globe";
    EXPECT_LT(shade, 0.6 * mirror) << "shadow " << shade << " at " << offset << " px, mirror " << mirror;
}

// Saturn picked from Tokyo on 2025-03-23, by day, the Earth 0.04 degrees over
// its ring plane: the rings are a line along the equator, at most 2 px thick
// beside the globe (5 px were they opened by the Sun's 0.66 degrees), and
// across the globe a dark line (the rings and their shadow) lies on the
// equator square to the projected pole.
TEST_F(SolarHeadlessView, EdgeOnSaturnsRingsAreAThinLineAlongItsEquator) {
    const std::string place = "35.6895,139.6917", utc = "2025-03-23T02:15:00Z";
    constexpr int width = 640, height = 360;
    const auto centred = CentredOn(place, utc, 179, 50, "Saturn", 100, width, height);
    const DiscReference& saturn = centred.first;
    const double fov = centred.second;
    ASSERT_NEAR(saturn.radius, 100, 1);
    EXPECT_NEAR(saturn.tilt, 0.037, 0.005);
    const Frame frame = Shoot(ViewOn(saturn, fov), utc, "saturn-edge-on", place, " --select Saturn", 90, width, height);
    ASSERT_EQ(frame.width, width);
    const double t = saturn.poleAngle * M_PI / 180, px = std::cos(t), py = -std::sin(t);
    const double ux = std::sin(t), uy = std::cos(t); // along the rings, square to the pole
    auto at = [&](double along, double across, int channel) {
        const int x = int(std::floor(saturn.x + along * ux + across * px));
        const int y = int(std::floor(saturn.y + along * uy + across * py));
        return x >= 0 && y >= 0 && x < width && y < height ? frame.At(x, y, channel) : 0.0f;
    };
    auto level = [&](double along, double across) {
        return (at(along, across, 1) + at(along, across, 2) + at(along, across, 3)) / 3;
    };
    for (double s : {-0.6, -0.3, 0.0, 0.3, 0.6}) {
        SCOPED_TRACE(s);
        double darkest = 1, where = 0;
        for (double d = -6; d <= 6; d += 0.5) {
            if (level(s * saturn.radius, d) < darkest) {
                darkest = level(s * saturn.radius, d);
                where = d;
            }
        }
        EXPECT_LE(std::fabs(where), 2.0) << "the dark line off the equator";
        EXPECT_LT(darkest, 0.9 * std::min(level(s * saturn.radius, -6), level(s * saturn.radius, 6)));
    }
    // Beside the globe (past the selection marks), the pixels across the rings'
    // line that stand out from the day sky 12 px to either side; the median
    // over the line leaves out the moons and their captions on it.
    for (int side : {-1, 1}) {
        SCOPED_TRACE(side);
        std::vector<int> thickness;
        for (double s = 1.45; s <= 2.25; s += 0.01) {
            const double along = side * s * saturn.radius;
            int n = 0;
            for (int d = -8; d <= 8; ++d) {
                float off = 0;
                for (int c = 1; c <= 3; ++c)
                    off = std::max(off, std::fabs(at(along, d, c) - (at(along, -12, c) + at(along, 12, c)) / 2));
                n += off > 0.04f;
            }
            thickness.push_back(n);
        }
        std::nth_element(thickness.begin(), thickness.begin() + thickness.size() / 2, thickness.end());
        EXPECT_LE(thickness[thickness.size() / 2], 2);
    }
}

} // namespace
