/*
 * Checks style look-ups by mode, load errors and the mode-change event, then the link, colouring
 * and texture helpers of UIUtils and the raising of orientation changes. The fixture loads one
 * shared table before each test body runs, so a LogCapture made in the body sees look-up messages
 * but not those of that first load. Tests of loading itself therefore build their own Styles after
 * the capture. The remaining tests use a headless player or plain values and do not touch the
 * table.
 */
#include <gtest/gtest.h>

#include "../LogCapture.h"
#include "common/Interface/Controls/Colored.h"
#include "common/Interface/Orientation.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Texture2D.h"

namespace {

using namespace Morvane::Interface;
using Engine::Color;

// The table mixes good and bad entries on purpose. "broken" has two numbers, "Nope" names a tag
// that exists nowhere and "Odd" is neither a tag nor a colour; each must cost one log line at load
// without stopping it. "night" stands before its parent "normal", so inheritance cannot depend on
// the order of modes. "Title" is both a colour and a font size, which makes "Both" ambiguous.
const char* kStyles = R"({
  "colors": {"white": [255, 255, 255, 255], "red": [255, 0, 0, 255], "broken": [1, 2], "Title": [0, 0, 255, 255]},
  "alpha": {"half": 50, "bad": "x"},
  "fontSizes": {"Title": 20, "body": 14},
  "modes": {
    "night": {"parent": "normal", "Text": "red"},
    "normal": {"Text": "white", "Faded": ["white", 50], "FadedByTag": ["white", "half"], "Size": 14.0,
               "SizeText": "14", "Both": "Title", "HrefColor": "red", "Nope": "missing", "Odd": [1, 2]}
  }
})";

class StylesTest : public ::testing::Test {
protected:
    StylesTest() { styles.LoadText(kStyles); }
    Styles styles;
};

TEST_F(StylesTest, ModesInheritAndFallBack) {
    TestSupport::LogCapture logs;
    styles.CurrentModeTag("normal");
    EXPECT_EQ(styles.ColorByKey("Text"), Color::white());
    styles.CurrentModeTag("night");
    EXPECT_EQ(styles.ColorByKey("Text"), Color::red());
    // Alpha is given in percent: 50 becomes 0.5.
    EXPECT_EQ(styles.ColorByKey("Faded"), Color(1, 1, 1, 0.5f)); // from the parent
    // A tag found in neither the mode nor its parent yields a fixed yellow, or 100 for a font
    // size, and logs once per look-up.
    EXPECT_EQ(styles.ColorByKey("Unknown"), Color(1, 235 / 255.0f, 4 / 255.0f, 1));
    EXPECT_EQ(styles.FontSizeByKey("Unknown"), 100);
    EXPECT_EQ(logs.CountStartingWith("Styles Error: color tag Unknown not exist"), 1u);
    EXPECT_EQ(logs.CountStartingWith("Styles Error: font tag Unknown not exist"), 1u);
    // The second key is tried when the first is missing, and it resolves in the current mode:
    // "Text" is red in "night" but white in "normal".
    EXPECT_EQ(styles.ColorByKey("Unknown", "Text"), Color::red());
}

TEST_F(StylesTest, EntryFormsResolve) {
    styles.CurrentModeTag("normal");
    EXPECT_EQ(styles.ColorByKey("FadedByTag"), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(styles.FontSizeByKey("Size"), 14);
    EXPECT_EQ(styles.FontSizeByKey("SizeText"), 14);
    EXPECT_EQ(styles.FontSizeByKey("Both"), 20); // font sizes are searched first
    // "Both" was settled as the font size 20, so asking for it as a colour fails although a colour
    // "Title" exists.
    Color c;
    EXPECT_FALSE(styles.ColorByKey("Both", c));
    // The modifier is applied to the resolved size, so 14 becomes 28.
    styles.FontSizeModifier = [](const std::string&, int size) { return size * 2; };
    EXPECT_EQ(styles.FontSizeByKey("Size"), 28);
}

TEST_F(StylesTest, LoadReportsEachBadEntryOnce) {
    TestSupport::LogCapture logs;
    Styles fresh;
    fresh.LoadText(kStyles);
    EXPECT_TRUE(fresh.IsLoaded());
    EXPECT_EQ(logs.CountStartingWith("Styles Error: tag broken isn't color"), 1u);
    EXPECT_EQ(logs.CountStartingWith("Styles Error: there isn't tag missing"), 1u);
    EXPECT_EQ(logs.CountStartingWith("Styles Error: color tag Odd isn't tag or color"), 1u);
}

TEST_F(StylesTest, BrokenFilesLogOneLineAndFallBack) {
    // "[1]" is valid JSON but not an object, and is reported like a syntax error. The last three
    // texts each lack one of the required sections, while the empty sections beside it are
    // accepted.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {{"", "Styles Error: can't load"},
                 {"{not json", "Styles Error: can't parse"},
                 {"[1]", "Styles Error: can't parse"},
                 {R"({"fontSizes": {}, "modes": {}})", "Styles Error: can't load color tags"},
                 {R"({"colors": {}, "modes": {}})", "Styles Error: can't load fontSize tags"},
                 {R"({"colors": {}, "fontSizes": {}})", "Styles Error: can't load modes"}};
    for (auto& c : cases) {
        TestSupport::LogCapture logs;
        Styles s;
        s.LoadText(c.text);
        EXPECT_FALSE(s.IsLoaded()) << c.line;
        // The whole message list is compared, so loading has to stop at the first failure instead
        // of reporting follow-up errors.
        EXPECT_EQ(logs.Messages(), std::vector<std::string>{c.line});
        EXPECT_EQ(s.ColorByKey("Text"), Styles::Fallback());
        EXPECT_EQ(s.FontSizeByKey("Text"), 100);
        EXPECT_EQ(logs.Messages().size(), 1u); // unloaded look-ups stay quiet
    }
}

// Of three writes only the first raises. The second names the mode already in use, and the third
// names one that is not loaded, which logs and leaves "normal" current.
TEST_F(StylesTest, ModeChangesRaiseOnlyForAnotherLoadedMode) {
    TestSupport::LogCapture logs;
    int raised = 0;
    styles.OnModeChanged.Subscribe([&] { ++raised; });
    styles.CurrentModeTag("normal");
    styles.CurrentModeTag("normal");
    styles.CurrentModeTag("sepia");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(styles.CurrentModeTag(), "normal");
    EXPECT_EQ(logs.CountStartingWith("Styles Error: mode sepia not loaded"), 1u);
}

TEST_F(StylesTest, ALoopingParentChainDoesNotHang) {
    Styles s;
    // Each mode is the other's parent, so a search for a missing tag that simply followed parents
    // would circle between "a" and "b" forever.
    s.LoadText(R"({"colors": {}, "fontSizes": {}, "modes": {"a": {"parent": "b"}, "b": {"parent": "a"}}})");
    s.CurrentModeTag("a");
    Color c;
    EXPECT_FALSE(s.ColorByKey("x", c));
}

TEST_F(StylesTest, ShippedStylesHoldBothModes) {
    Styles s;
    s.Load(Styles::StyleTablePath);
    ASSERT_TRUE(s.IsLoaded());
    EXPECT_TRUE(s.Modes().count("normal"));
    EXPECT_TRUE(s.Modes().count("night"));
    // Capturing starts after the load, so the empty list speaks for the comparison of the two
    // modes alone.
    TestSupport::LogCapture logs;
    s.CompareModes("normal", "night");
    EXPECT_TRUE(logs.Messages().empty());
}

TEST(UIUtils, ColorizeHrefsWrapsEveryLinkText) {
    auto red = [](const std::string&) { return Color::red(); };
    // The colour tag goes inside the anchor, around its text. Text without links and an anchor cut
    // off before its ">" come back unchanged, and a null string stays null.
    EXPECT_EQ(*UIUtils::ColorizeHrefs(std::string("see <a href=x>here</a> and <a href=y>there</a>."), red),
              "see <a href=x><color=#ff0000ff>here</color></a> and <a href=y><color=#ff0000ff>there</color></a>.");
    EXPECT_EQ(*UIUtils::ColorizeHrefs(std::string("plain"), red), "plain");
    EXPECT_EQ(*UIUtils::ColorizeHrefs(std::string("cut <a href=x"), red), "cut <a href=x");
    EXPECT_FALSE(UIUtils::ColorizeHrefs(std::nullopt, red));
}

TEST(UIUtils, ColorizeAndBlockRecursively) {
    Engine::HeadlessPlayer player;
    auto* root = Engine::SceneObject::Create("Root");
    auto* a = root->AddComponent<Colored>();
    a->colorTag = "Text";
    auto* hidden = Engine::SceneObject::Create("Hidden", root);
    hidden->SetActive(false);
    auto* b = hidden->AddComponent<Colored>();
    b->colorTag = "Text";
    auto blue = [](const std::string&) { return Color::blue(); };
    // Blocking "Hidden" spares b while a turns blue. Unblocking from the root must reach b again,
    // which shows that both walks enter inactive children.
    UIUtils::BlockColorRecursively(hidden, true);
    UIUtils::ColorizeRecursively(root, blue);
    EXPECT_EQ(a->color, Color::blue());
    EXPECT_EQ(b->color, Color::white());
    UIUtils::BlockColorRecursively(root, false);
    UIUtils::ColorizeRecursively(root, blue);
    EXPECT_EQ(b->color, Color::blue());
}

TEST(UIUtils, RotateAndFlipMapPixels) {
    Engine::Texture2D t(3, 2, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> px;
    // The red channel carries the source index, so reading red at a target position tells which
    // pixel landed there.
    for (int i = 0; i < 6; ++i) px.emplace_back(static_cast<uint8_t>(i), 0, 0, 255);
    t.SetPixels32(px);
    // 450 degrees is a full turn plus 90, so width and height swap. Angles that are not multiples
    // of 90, and the negative one tried here, give no texture.
    auto r90 = UIUtils::RotateTexture(t, 450);
    ASSERT_TRUE(r90);
    EXPECT_EQ(r90->width(), 2);
    EXPECT_EQ(r90->height(), 3);
    // Source (x, y) goes to x * H + (H - 1 - y): source index 1 (x 1, y 0) lands at 3.
    EXPECT_EQ(r90->GetPixels32()[3].r, 1);
    EXPECT_FALSE(UIUtils::RotateTexture(t, 45));
    EXPECT_FALSE(UIUtils::RotateTexture(t, -90));
    // A half turn brings the last pixel, 5, to index 0; a horizontal flip brings the end of the
    // first row, 2.
    EXPECT_EQ(UIUtils::RotateTexture(t, 180)->GetPixels32()[0].r, 5);
    EXPECT_EQ(UIUtils::FlipTexture(t, true, false)->GetPixels32()[0].r, 2);
}

TEST(Orientation, NeverRaisesOnTheFirstFrame) {
    Engine::Screen::ResetForTests();
    Engine::Screen::SetSize(300, 200);
    Engine::HeadlessPlayer player;
    Orientation::ResetForTests();
    auto* o = Orientation::Instance();
    int raised = 0;
    o->OrientationChanged.Subscribe([&] { ++raised; });
    // The first step has nothing to compare with and must not count as a change. After the switch
    // from 300x200 to 200x300, two steps still give a single event.
    player.Step();
    player.Step();
    EXPECT_EQ(raised, 0);
    Engine::Screen::SetSize(200, 300);
    player.Step();
    player.Step();
    EXPECT_EQ(raised, 1);
    // The screen size is shared by all tests in the process, so it is put back.
    Engine::Screen::ResetForTests();
}

} // namespace
