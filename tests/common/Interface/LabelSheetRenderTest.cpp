// Labels drawn by the GPU through FreeType: wrapping, fitting, truncation, rich
// text, four scripts, a link, crossed and scrolling text on one sheet, compared with a reference picture that
// was made once and checked by eye.
#include "tests/common/Interface/ReferencePicture.h"
#include "tests/platform/Text/TextTestUtil.h"

#include "common/AssetLocations.h"
#include "common/Interface/Controls/Control.h"
#include "common/Interface/Controls/CrossedText.h"
#include "common/Interface/Controls/HrefAnalyzer.h"
#include "common/Interface/Controls/ScrollingText.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/Bidirectional/BidiConvert.h"
#include "common/Interface/MouseManager.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils.h"
#include "platform/Text/Font.h"
#include "platform/Text/FontCatalog.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;

constexpr int W = 240, H = 260;
const char* const kReference = NOCTILO_FIXTURES_DIR "/interface/labels.png";

class LabelSheetRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    LabelSheetRenderTest() : InterfaceScreenScene(W, H) { Engine::FontCatalog::ResetForTests(); }
    ~LabelSheetRenderTest() override {
        Engine::FontCatalog::ResetForTests();
        Styles::ResetForTests();
    }

    // A label of `design` points whose centre sits at `centre` (points from the screen centre).
    SpriteText* Label(const std::string& text, Vector2 design, Vector2 centre, float size = 12) {
        auto* o = Engine::SceneObject::Create("Label", root->sceneObject());
        auto* t = o->AddComponent<SpriteText>();
        t->forcedScale = 1;
        t->DesignSize = design;
        t->BorderMin = centre * 2.0f;
        t->font.font = font;
        t->BaseCharacterSize(size);
        t->color = Engine::Color(0.95f, 0.92f, 0.75f, 1);
        t->Text(text);
        return t;
    }

    void Build() {
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.06f, 0.08f, 0.16f, 1));

        auto* r = Engine::SceneObject::Create("Root");
        root = r->AddComponent<Control>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};

        font = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*SystemFont("DejaVuSans.ttf")}, 16,
                                              "DejaVu Sans");
        Morvane::AssetLocations::SetStreamingAssetsPath(NOCTILO_GENERATED_STREAMING_ASSETS);
        Morvane::BidiConvert::ResetInstance();
        auto* bidi = Morvane::BidiConvert::Instance();
        Morvane::AssetLocations::Reset();
        ASSERT_NE(bidi, nullptr);

        Label("N", {20, 20}, {-105, 115}, 16)->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
        auto* wrap = Label("The sky tonight is clear and the Moon rises late", {110, 60}, {-60, 80});
        wrap->multiline = true;
        auto* fit = Label("Andromeda Galaxy", {110, 16}, {60, 110}, 14);
        fit->_minCharacterSize = 10;
        Label("Betelgeuse is a red supergiant", {110, 16}, {60, 90}); // truncated
        auto* rich = Label("<b>Bold</b> and <color=#ff8040>orange</color>", {110, 16}, {60, 70});
        rich->richText = true;
        auto* right = Label("Right", {110, 16}, {60, 50});
        right->horizontalAlignment = SpriteText::HorizontalAlignment::Right;
        auto* ru = Label("Созвездие Большой Медведицы видно всю ночь", {110, 50}, {-60, 10});
        ru->multiline = true;
        auto* ja = Label("今夜はオリオン座と冬の大三角がよく見えます", {110, 50}, {60, 10});
        ja->multiline = true;
        // In logical order: the label joins the letters and reads the line from the right.
        auto* ar = Label("\xd8\xa7\xd9\x84\xd8\xb3\xd9\x85\xd8\xa7\xd8\xa1 \xd8\xb5\xd8\xa7\xd9\x81\xd9\x8a\xd8\xa9 "
                         "\xd8\xa7\xd9\x84\xd9\x84\xd9\x8a\xd9\x84\xd8\xa9",
                         {200, 20}, {0, -45});
        ar->horizontalAlignment = SpriteText::HorizontalAlignment::Center;

        // A link in the style table's link colour.
        Morvane::AssetLocations::Reset();
        Styles::ResetForTests();
        Styles::Instance().Load(Styles::StyleTablePath);
        Styles::Instance().CurrentModeTag("normal");
        auto* link = Label("Read <a href=\"https://example.org\">about Mars</a>", {110, 16}, {-60, -80});
        link->richText = true;
        link->sceneObject()->AddComponent<HrefAnalyzer>()->normal = UIUtils::HREF_COLOR_TAG;

        // Crossed text: a white strip of the atlas struck corner to corner.
        auto* crossedNode = Engine::SceneObject::Create("Crossed", root->sceneObject());
        crossedNode->SetActive(false);
        auto* price = crossedNode->AddComponent<CrossedText>();
        price->forcedScale = 1;
        price->DesignSize = {60, 16};
        price->BorderMin = Vector2(60, -80) * 2.0f;
        auto* priceText = Engine::SceneObject::Create("Text", crossedNode)->AddComponent<SpriteText>();
        priceText->forcedScale = 1;
        priceText->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        priceText->font.font = font;
        priceText->BaseCharacterSize(12);
        priceText->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
        auto* strike = Engine::SceneObject::Create("Line", crossedNode)->AddComponent<Sprite>();
        strike->forcedScale = 1;
        strike->DesignSize = {10, 1.5f};
        strike->uv_size = {64, 64};
        strike->uv_left = 54, strike->uv_top = 6, strike->uv_width = 4, strike->uv_height = 4;
        strike->SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1"), true);
        crossedNode->SetActive(true);
        price->Text("$12.99");
        price->color = Engine::Color(1, 0.45f, 0.35f, 1);
        priceText->color = strike->color = price->color;

        // Scrolling text one frame into its pass, fading at both ends.
        auto* scrollNode = Engine::SceneObject::Create("Scroll", root->sceneObject());
        scrollNode->SetActive(false);
        auto* scroll = scrollNode->AddComponent<ScrollingText>();
        scroll->forcedScale = 1;
        scroll->DesignSize = {200, 18};
        scroll->BorderMin = Vector2(0, -110) * 2.0f;
        scroll->font.font = font;
        scroll->BaseCharacterSize(12);
        scroll->color = Engine::Color(0.7f, 0.85f, 1, 1);
        scroll->_text = "Tonight: Jupiter, Saturn and the Moon line up low in the south-west after sunset";
        scroll->_waitTime = 0;
        scroll->_scrollSpeed = 1800; // 30 px in the one 1/60 s frame drawn
        scroll->_leftFadeBorder = scroll->_rightFadeBorder = 24;
        scrollNode->SetActive(true);
        root->Layout(nullptr);
    }

    std::shared_ptr<Engine::Font> font;
    Control* root = nullptr;
};

TEST_F(LabelSheetRenderTest, MatchesTheReferencePicture) {
    if (!SystemFont("DejaVuSans.ttf") || !SystemFont("NotoSansArabic-Regular.ttf") ||
        !SystemFont("NotoSansCJK-Regular.ttc"))
        GTEST_SKIP() << "system fonts missing";
    Build();
    player.Step();
    TestSupport::ExpectMatchesReference(*device, screen, kReference, "interface_labels.png");
}

// Glyphs land where the label put its text: the "N" label's box holds text
// pixels, and the empty band between the rows holds none.
TEST_F(LabelSheetRenderTest, GlyphsAreDrawnInsideTheirLabels) {
    if (!SystemFont("DejaVuSans.ttf") || !SystemFont("NotoSansArabic-Regular.ttf") ||
        !SystemFont("NotoSansCJK-Regular.ttc"))
        GTEST_SKIP() << "system fonts missing";
    Build();
    player.Step();
    auto bright = [&](int x0, int y0, int w, int h) {
        auto px = device->ReadPixels(screen, x0, y0, w, h);
        int n = 0;
        for (auto c : px) n += c.r > 128 && c.g > 128;
        return n;
    };
    // "N" centred at (-105, 115) from the centre: pixels 5..25 x 235..255.
    EXPECT_GT(bright(5, 235, 20, 20), 20);
    // Between the Arabic line (y 75..95) and the rows above (from y 115): nothing.
    EXPECT_EQ(bright(0, 98, W, 14), 0);
}

} // namespace
