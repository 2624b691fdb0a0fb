#include "tests/app/HeadlessApp.h"
#include "tests/app/PictureComparison.h"

#include "common/Interface/Controls/ButtonHintsScript.h"
#include "platform/Storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Three views of the whole sky frame as the app draws them off screen, each
// against its committed picture (checked by eye when it was made; run with
// NOCTILO_UPDATE_REFERENCE=1 to write them anew). They hold every layer the
// frame composes: stars, figures and artwork, boundaries, the Milky Way,
// the atmosphere and ground by day, the Sun with its flares, captions and the
// interface over them.
struct View {
    const char* name;
    const char* options;
};

const View kViews[] = {
    // London in January, south over Orion.
    {"orion", "--location 51.4769,-0.0005 --utc 2026-01-15T22:00:00Z --view 178,38"},
    // Santiago in July, the Milky Way's core high in the west.
    {"milky-way", "--location -33.45,-70.67 --utc 2026-07-15T04:00:00Z --view 284,65"},
    // London on a June afternoon: the Sun, the day sky and the ground.
    {"day", "--location 51.4769,-0.0005 --utc 2026-06-21T16:00:00Z --view 245,22"},
};

constexpr int kWidth = 960, kHeight = 540;
// The paths along the ecliptic resample one a frame, so the line there is
// whole only after a few hundred frames: the pictures are of the whole line.
constexpr int kFrames = 600;

// What the pictures show comes from the build's generators; without them the
// sky lacks its Milky Way, planets or the Sun's look and no picture matches.
std::string MissingResources() {
    const fs::path generated = NOCTILO_GENERATED_RESOURCES;
    for (const fs::path& p :
         {generated / "catalogs" / "sky_objects.sqlite", generated / "Textures" / "Gala",
          generated.parent_path() / "planet_textures.stamp", generated.parent_path() / "star_detail.stamp"})
        if (!fs::exists(p)) return p.string();
    return {};
}

// The buttons' hints come after ten seconds of real time, which a slow
// build reaches before the frame settles: the home has shown them all.
void HintsAlreadyShown(const fs::path& home) {
    fs::create_directories(home / "data");
    Engine::KeyValueStore store((home / "data" / Engine::KeyValueStore::kFileName).string());
    for (const std::string& key : Morvane::Noctilo::ButtonHintsScript::SaveKeys())
        store.SetInt(key + "ShownTimes", Morvane::Noctilo::ButtonHintsScript::maxHintShowTimes);
    ASSERT_TRUE(store.Save());
}

class SkyFrameReference : public testing::TestWithParam<View> {};

TEST_P(SkyFrameReference, TheFrameMatchesItsPicture) {
    if (const std::string missing = MissingResources(); !missing.empty())
        GTEST_SKIP() << "the build made no " << missing;
    const View& view = GetParam();
    const fs::path home = fs::temp_directory_path() / (std::string("noctilo-sky-frame-") + view.name);
    fs::remove_all(home);
    HintsAlreadyShown(home);
    fs::create_directories(NOCTILO_TEST_PICTURES);
    const fs::path drawn = fs::path(NOCTILO_TEST_PICTURES) / (std::string("sky_frame_") + view.name + ".png");
    // The sky's clock stands still: running, it would turn the zenith and the
    // view's roll with it, which moves every line by a fraction of a pixel in a
    // few hundred frames, and the frames the settle adds vary with the load.
    const AppTestSupport::Picture picture = AppTestSupport::RunHeadless(
        home, drawn, kWidth, kHeight, std::string("--settle --speed 0 ") + view.options, nullptr, kFrames);
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    const fs::path reference = fs::path(NOCTILO_FIXTURES_DIR) / "sky-frames" / (std::string(view.name) + ".png");
    if (std::getenv("NOCTILO_UPDATE_REFERENCE")) fs::copy_file(drawn, reference, fs::copy_options::overwrite_existing);
    const AppTestSupport::Picture expected = AppTestSupport::ReadPicture(reference);
    const AppTestSupport::PictureDifference difference = AppTestSupport::ComparePictures(picture, expected);
    EXPECT_TRUE(difference.Matches()) << difference.Describe() << "; see " << drawn;
    fs::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(Views, SkyFrameReference, testing::ValuesIn(kViews),
                         [](const testing::TestParamInfo<View>& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
