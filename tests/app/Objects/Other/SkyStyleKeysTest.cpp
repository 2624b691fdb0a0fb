#include "app/Objects/Other/CaptionsScript.h"
#include "app/Objects/Solar/SolarScript.h"
#include "common/Interface/Styles.h"
#include "tests/app/Interface/Menu/ShippedStyles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

using Morvane::Interface::Styles;

// Every colour and size key the sky's captions and points ask for is in the
// packaged style table, by day and by night, so none falls back to yellow or size 100.
TEST(SkyStyleKeys, CaptionsAndPointsFindTheirKeysInBothModes) {
    std::ifstream in(NOCTILO_SOURCE_DIR "/resources/StreamingAssets/styles.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    Styles::ResetForTests();
    Styles& styles = Styles::Instance();
    styles.LoadText(text);
    ASSERT_TRUE(styles.IsLoaded());
    const Morvane::Noctilo::CaptionsScript table;
    std::set<std::string> tags;
    for (const auto& tag : table.ctag)
        if (!tag.empty()) tags.insert(tag);
    EXPECT_EQ(tags.size(), 6u);
    Engine::Color day;
    for (const char* mode : {"normal", "night"}) {
        styles.CurrentModeTag(mode);
        ASSERT_EQ(styles.CurrentModeTag(), mode);
        Engine::Color colour;
        EXPECT_TRUE(styles.ColorByKey(Morvane::Noctilo::SolarScript::PointColorKey, colour)) << mode;
        for (const auto& tag : tags) {
            EXPECT_TRUE(styles.ColorByKey(tag, colour)) << mode << " " << tag;
            EXPECT_NE(styles.FontSizeByKey(tag + "Size"), Styles::FallbackFontSize) << mode << " " << tag;
        }
        // Night mode keeps the eye dark-adapted: the points turn red.
        styles.ColorByKey(Morvane::Noctilo::SolarScript::PointColorKey, colour);
        if (std::string(mode) == "normal") day = colour;
        else EXPECT_LT(colour.g, day.g);
    }
    Styles::ResetForTests();
}

// The paths' colours the sky core hands the trajectories each frame are in the table in
// both modes, and the selected path stands apart from the others in each.
TEST(SkyStyleKeys, PathColoursFindTheirKeysAndTheSelectedOneDiffersInBothModes) {
    TestSupport::RestoreShippedStyles();
    Styles& styles = Styles::Instance();
    ASSERT_TRUE(styles.IsLoaded());
    const struct {
        const char* selected;
        const char* unselected;
    } pairs[] = {{"lineSelectedColor", "lineUnselectedColor"}, {"dotSelectedColor", "dotUnselectedColor"}};
    for (const char* mode : {"normal", "night"}) {
        styles.CurrentModeTag(mode);
        for (const auto& pair : pairs) {
            Engine::Color selected, unselected;
            EXPECT_TRUE(styles.ColorByKey(pair.selected, selected)) << mode << " " << pair.selected;
            EXPECT_TRUE(styles.ColorByKey(pair.unselected, unselected)) << mode << " " << pair.unselected;
            EXPECT_NE(selected, unselected) << mode << " " << pair.selected;
        }
    }
    Styles::ResetForTests();
}

} // namespace
