// Orion's drawing in the shipped app run off screen, with the menu's
// constellation choice saved as a user leaves it: "Images" and "Both" against
// "None". Where the drawing lands is measured against python3-ephem: the
// texture point of each anchor, carried through the linear map that sends the
// three anchors onto their catalogue stars, must be drawn within 2 px of its star.
#include "tests/app/HeadlessApp.h"
#include "tests/app/Objects/Constellations/SavedConstellationChoice.h"
#include "tests/catalogs/CatalogTestSupport.h"
#include "tests/common/SettingsHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 960, kHeight = 540;
// Orion high in the south from New York before dawn, all three anchors in the frame.
constexpr const char *kLat = "40", *kLon = "-74", *kUtc = "2026-01-15T03:00:00Z";
constexpr double kAz = 180, kAlt = 55, kFov = 60;
// The drawing's mesh is queued behind the start's deep-sky loads, then fades in.
constexpr int kFrames = 420;

const fs::path kGenerated = NOCTILO_GENERATED_RESOURCES;

// The brightest channel of each pixel, 0..1.
struct Luma {
    std::vector<float> v;
    float At(double x, double y) const {
        const long px = std::lround(x), py = std::lround(y);
        if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) return 0;
        return v[static_cast<size_t>(py) * kWidth + px];
    }
};

Luma Render(const std::string& choice) {
    const fs::path home = fs::temp_directory_path() / ("noctilo-artwork-" + std::to_string(getpid())) / choice;
    fs::remove_all(home);
    fs::create_directories(home);
    EXPECT_EQ(AppTestSupport::WriteConstellationChoice(home, choice), choice);
    std::ostringstream options;
    options << "--settle --location " << kLat << "," << kLon << " --utc " << kUtc << " --view " << kAz << "," << kAlt
            << "," << kFov;
    const fs::path png = home / (choice + ".png");
    const AppTestSupport::Picture picture =
        AppTestSupport::RunHeadless(home, png, kWidth, kHeight, options.str(), nullptr, kFrames);
    Luma luma;
    if (picture.width != kWidth || picture.height != kHeight) {
        ADD_FAILURE() << "no picture of the asked size for " << choice;
        return luma;
    }
    luma.v.resize(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < luma.v.size(); ++i)
        luma.v[i] = std::max({picture.argb[i * 4 + 1], picture.argb[i * 4 + 2], picture.argb[i * 4 + 3]}) / 255.0f;
    // Kept for a look when asked.
    if (const char* keep = std::getenv("NOCTILO_ARTWORK_PICTURES"))
        fs::copy_file(png, fs::path(keep) / png.filename(), fs::copy_options::overwrite_existing);
    return luma;
}

struct Point {
    double u, v, x, y;
};

struct Reference {
    std::vector<Point> anchors, samples;
};

Reference ReferenceOf(const std::string& model, int steps) {
    std::ostringstream command;
    command << "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/app/Objects/Constellations/artwork_reference.py '"
            << (kGenerated / "catalogs/sky_objects.sqlite").string() << "' '"
            << (kGenerated / "catalogs/SkyArt.json").string() << "' " << kLat << " " << kLon << " " << kUtc << " "
            << kAz << " " << kAlt << " " << kFov << " " << kWidth << " " << kHeight << " " << model << " " << steps;
    int status = 0;
    const std::string out = CatalogTestSupport::RunShell(command.str(), status);
    EXPECT_EQ(status, 0) << out;
    Reference r;
    std::istringstream in(out);
    std::string kind;
    for (Point p; in >> kind >> p.u >> p.v >> p.x >> p.y;) (kind == "anchor" ? r.anchors : r.samples).push_back(p);
    return r;
}

// The drawing's largest mip image, brightest channel 0..1, sampled at (u, v) with v up.
struct Texture {
    AppTestSupport::Picture picture;
    float At(double u, double v) const {
        const int x = std::clamp(static_cast<int>(u * picture.width), 0, picture.width - 1);
        const int y = std::clamp(static_cast<int>((1 - v) * picture.height), 0, picture.height - 1);
        const size_t i = (static_cast<size_t>(y) * picture.width + x) * 4;
        return std::max({picture.argb[i + 1], picture.argb[i + 2], picture.argb[i + 3]}) / 255.0f;
    }
};

Texture TextureOf(const std::string& model) {
    const fs::path folder = kGenerated / "Textures/Constellations" / model;
    int top = -1;
    while (fs::exists(folder / (std::to_string(top + 1) + ".png"))) ++top;
    Texture t;
    if (top < 0) {
        ADD_FAILURE() << "no texture for " << model;
        return t;
    }
    t.picture = AppTestSupport::ReadPicture(folder / (std::to_string(top) + ".png"));
    return t;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const size_t n = a.size();
    if (n < 2) return 0;
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i) ma += a[i], mb += b[i];
    ma /= n, mb /= n;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < n; ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

struct Fit {
    int dx = 0, dy = 0, samples = 0;
    double correlation = -1;
};

// The shift of the drawn picture (shown minus bare sky) that best matches the
// texture around one anchor, over the texture points within `reach` of it in u and v.
Fit FitAround(const Point& anchor, const Reference& reference, const Texture& texture, const Luma& shown,
              const Luma& bare, double reach) {
    std::vector<const Point*> near;
    for (const Point& p : reference.samples)
        if (std::abs(p.u - anchor.u) < reach && std::abs(p.v - anchor.v) < reach && p.x > 8 && p.y > 8 &&
            p.x < kWidth - 8 && p.y < kHeight - 8)
            near.push_back(&p);
    std::vector<double> expected;
    for (const Point* p : near) expected.push_back(texture.At(p->u, p->v));
    Fit best;
    best.samples = static_cast<int>(near.size());
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
            std::vector<double> drawn;
            for (const Point* p : near) drawn.push_back(shown.At(p->x + dx, p->y + dy) - bare.At(p->x + dx, p->y + dy));
            const double c = Correlation(expected, drawn);
            if (c > best.correlation) best.correlation = c, best.dx = dx, best.dy = dy;
        }
    return best;
}

// How much brighter the sky is over the drawing than without it.
double MeanGain(const Reference& reference, const Luma& shown, const Luma& bare) {
    double sum = 0;
    int n = 0;
    for (const Point& p : reference.samples) {
        if (p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight) continue;
        sum += shown.At(p.x, p.y) - bare.At(p.x, p.y);
        ++n;
    }
    return n ? sum / n : 0;
}

TEST(ConstellationArtworkHeadless, OrionsDrawingLiesOnItsAnchorStarsWithImagesAndWithBoth) {
    if (!fs::exists(kGenerated / "catalogs" / "SkyArt.json")) GTEST_SKIP() << "no generated artwork";
    const Reference reference = ReferenceOf("orion", 160);
    ASSERT_EQ(reference.anchors.size(), 3u) << "an anchor of Orion's drawing is out of the frame";
    for (const Point& a : reference.anchors) {
        ASSERT_TRUE(a.x > 8 && a.y > 8 && a.x < kWidth - 8 && a.y < kHeight - 8) << a.x << "," << a.y;
    }
    const Texture texture = TextureOf("orion");
    ASSERT_GT(texture.picture.width, 0);
    const Luma bare = Render("None");
    const Luma images = Render("Images");
    const Luma both = Render("Both");
    ASSERT_FALSE(bare.v.empty() || images.v.empty() || both.v.empty());
    for (const auto& [name, shown] : {std::pair{"Images", &images}, std::pair{"Both", &both}}) {
        // A drawing a user can see, not a trace.
        EXPECT_GT(MeanGain(reference, *shown, bare), 0.03) << name;
        for (const Point& anchor : reference.anchors) {
            const Fit fit = FitAround(anchor, reference, texture, *shown, bare, 0.2);
            EXPECT_GT(fit.samples, 400) << name;
            EXPECT_GT(fit.correlation, 0.6) << name << " at " << anchor.x << "," << anchor.y;
            EXPECT_LE(std::hypot(fit.dx, fit.dy), 2.0) << name << ": the drawing is off its star at " << anchor.x << ","
                                                       << anchor.y << " by " << fit.dx << "," << fit.dy;
        }
    }
}

} // namespace
