// The coordinate read-out measured by the fixed-advance measurer: every
// character is half the character size wide.
#include "app/Interface/VuvOvedPanel/VuvOvedAltAzmRaDecControl.h"

#include "tests/common/Interface/InterfaceFixture.h"

#include <array>
#include <string>

#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "tests/app/Interface/VuvOvedPanel/FakeVuvOvedProvider.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Interface::FixedAdvanceMeasurer;
using Morvane::Interface::SpriteText;
using Morvane::Noctilo::VuvOved::VuvOvedAltAzmRaDecControl;

TEST(VuvOvedReadouts, AnglesKeepTheirSignAndTruncateTheMinutes) {
    EXPECT_EQ(VuvOvedAltAzmRaDecControl::AngleText(-0.5), "-0\xC2\xB0 30'");
    EXPECT_EQ(VuvOvedAltAzmRaDecControl::AngleText(270.99), "270\xC2\xB0 59'");
    EXPECT_EQ(VuvOvedAltAzmRaDecControl::AngleText(12.0), "12\xC2\xB0 00'");
    EXPECT_EQ(VuvOvedAltAzmRaDecControl::HoursText(17.76112), "17h 45m");
}

class AltAzmRaDecLayout : public TestSupport::InterfaceTest {
protected:
    // The eight texts (altitude, azimuth, right ascension, declination; title then
    // value) with the given character counts, at character size 20.
    VuvOvedAltAzmRaDecControl* MakeControl(const std::array<int, 8>& chars) {
        auto* node = Engine::SceneObject::Create("Readouts", nullptr);
        node->SetActive(false);
        std::array<SpriteText*, 8> texts{};
        for (std::size_t i = 0; i < 8; ++i) {
            texts[i] = Make<SpriteText>("Text" + std::to_string(i), node, {0, 30});
            texts[i]->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
            texts[i]->Anchor = {Control::MIN_SIDE, Control::MIN_SIDE};
            texts[i]->BaseCharacterSize(20.0f);
        }
        auto* c = node->AddComponent<VuvOvedAltAzmRaDecControl>();
        c->forcedScale = 1;
        c->_altTitle = texts[0], c->_altValue = texts[1], c->_azmTitle = texts[2], c->_azmValue = texts[3];
        c->_raTitle = texts[4], c->_raValue = texts[5], c->_decTitle = texts[6], c->_decValue = texts[7];
        c->_space = 8;
        c->_border = 30;
        c->_height = {90, 40};
        node->SetActive(true);
        for (std::size_t i = 0; i < 8; ++i) texts[i]->Text(std::string(static_cast<std::size_t>(chars[i]), 'a'));
        texts_ = texts;
        return c;
    }
    std::array<SpriteText*, 8> texts_{};
};

// Titles come from the information tags' table when the control wakes.
TEST_F(AltAzmRaDecLayout, TitlesAreTheInformationTags) {
    auto* node = Engine::SceneObject::Create("Readouts", nullptr);
    node->SetActive(false);
    std::array<SpriteText*, 4> titles{};
    for (std::size_t i = 0; i < 4; ++i) titles[i] = Make<SpriteText>("Title" + std::to_string(i), node);
    auto* c = node->AddComponent<VuvOvedAltAzmRaDecControl>();
    c->_altTitle = titles[0], c->_azmTitle = titles[1], c->_raTitle = titles[2], c->_decTitle = titles[3];
    node->SetActive(true);
    EXPECT_EQ(titles[0]->Text(), "Altitude");
    EXPECT_EQ(titles[1]->Text(), "Azimuth");
    EXPECT_EQ(titles[2]->Text(), "Right ascension");
    EXPECT_EQ(titles[3]->Text(), "Declination");
}

// One line: 71 characters and four title gaps; five equal gaps share the rest.
TEST_F(AltAzmRaDecLayout, TheLineShrinksUntilItFitsThenSharesFiveGaps) {
    const std::array<int, 8> chars = {8, 7, 7, 8, 15, 7, 11, 8};
    struct Case {
        float maxWidth, size;
    };
    // 35.5 x size + 32 + 5 x 8 must fit: 1000 keeps 20, 600 needs 14, 100 stops at the smallest size.
    for (const Case& k :
         {Case{1000, 20}, Case{600, 14}, Case{100, VuvOvedAltAzmRaDecControl::kSmallestCharacterSize}}) {
        auto* c = MakeControl(chars);
        c->LayoutControl(k.maxWidth, false);
        const float advance = k.size / 2;
        for (auto* t : texts_) EXPECT_EQ(t->BaseCharacterSize(), k.size) << k.maxWidth;
        const float e = (k.maxWidth - (71 * advance + 32)) / 5;
        float x = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const float shift = static_cast<float>(i + 1) * e;
            EXPECT_FLOAT_EQ(texts_[2 * i]->BorderMin.x, x + shift) << k.maxWidth << " pair " << i;
            x += chars[2 * i] * advance + 8;
            EXPECT_FLOAT_EQ(texts_[2 * i + 1]->BorderMin.x, x + shift) << k.maxWidth << " pair " << i;
            x += chars[2 * i + 1] * advance;
        }
        EXPECT_FLOAT_EQ(c->DesignSize.y, 40);
        Engine::Object::DestroyImmediate(c->sceneObject());
    }
}

// Two blocks of two columns: left gap e, 2e between the blocks, e at the right.
TEST_F(AltAzmRaDecLayout, TheColumnsShrinkUntilTheyFitThenShareThreeGaps) {
    const std::array<int, 8> chars = {8, 7, 7, 8, 15, 7, 11, 8};
    struct Case {
        float maxWidth, size;
    };
    // Columns of 8, 8, 15 and 8 characters and three gaps: 19.5 x size + 24 + 3 x 8 must fit.
    for (const Case& k : {Case{500, 20}, Case{300, 12}, Case{60, VuvOvedAltAzmRaDecControl::kSmallestCharacterSize}}) {
        auto* c = MakeControl(chars);
        c->LayoutControl(k.maxWidth, true);
        const float advance = k.size / 2;
        for (auto* t : texts_) EXPECT_EQ(t->BaseCharacterSize(), k.size) << k.maxWidth;
        const float e = (k.maxWidth - (39 * advance + 24)) / 3;
        const float left[4] = {e, 8 * advance + 8 + e, 16 * advance + 16 + 2 * e, 31 * advance + 24 + 2 * e};
        // Column order: (alt title, azm title), (alt value, azm value), (ra title, dec title), (ra value, dec value).
        const std::size_t upper[4] = {0, 1, 4, 5}, lower[4] = {2, 3, 6, 7};
        for (std::size_t col = 0; col < 4; ++col) {
            EXPECT_FLOAT_EQ(texts_[upper[col]]->BorderMin.x, left[col]) << k.maxWidth << " column " << col;
            EXPECT_FLOAT_EQ(texts_[lower[col]]->BorderMin.x, left[col]) << k.maxWidth << " column " << col;
            EXPECT_FLOAT_EQ(texts_[upper[col]]->BorderMin.y, 0);
            EXPECT_FLOAT_EQ(texts_[lower[col]]->BorderMin.y, 30);
        }
        EXPECT_FLOAT_EQ(c->DesignSize.y, 90);
        Engine::Object::DestroyImmediate(c->sceneObject());
    }
}

// The values at the card's moment: signed degrees and minutes, hours and minutes.
TEST_F(AltAzmRaDecLayout, ValuesShowTheProvidersCoordinates) {
    auto* c = MakeControl({8, 7, 7, 8, 15, 7, 11, 8});
    TestSupport::FakeVuvOvedProvider provider;
    provider.altitude = -0.5;
    provider.azimuth = 270.99;
    c->SetState(nullptr, 2461120.0, provider);
    EXPECT_EQ(texts_[1]->Text(), "-0\xC2\xB0 30'");
    EXPECT_EQ(texts_[3]->Text(), "270\xC2\xB0 59'");
    EXPECT_EQ(texts_[5]->Text(), "17h 45m");
    EXPECT_EQ(texts_[7]->Text(), "-29\xC2\xB0 00'");
}

} // namespace
