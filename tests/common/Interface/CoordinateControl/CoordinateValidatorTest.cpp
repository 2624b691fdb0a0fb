/*
 * Checks the coordinate entry's text rules from the bottom up. First come the pure conversions
 * from a number to text and to parts, then Parse on a validator without fields, and last whole
 * validators attached to real text fields. In that last group a text set on a field is reported
 * through the dispatcher, so a frame must run before the validator is asked for its result. The
 * DMS and decimal validators differ in one rule that callers rely on: an empty section is invalid
 * for the first and valid for the second.
 */
#include "../InterfaceFixture.h"

#include "common/Interface/Controls/CoordinateControl/CoordinateFormat.h"
#include "common/Interface/Controls/CoordinateControl/CoordinateValidator.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Utils/Dispatcher.h"

namespace {

using Morvane::Interface::CoordinateField;
using Morvane::Interface::CoordinateFormat;
using Morvane::Interface::CoordinateType;
using Morvane::Interface::CoordinateValidator;
using Morvane::Interface::CoordinateValidatorDDD;
using Morvane::Interface::CoordinateValidatorDMS;
using Morvane::Interface::EditText;

TEST(CoordinateFormatTest, DecimalTextKeepsFourDecimalsCutTowardZero) {
    struct Case {
        double value;
        std::string text;
    };
    // Cutting differs from rounding at -33.86889, which rounding would turn into -33.8689. Values
    // such as 55.7558 have no exact binary form, so a bare cut after scaling could lose their last
    // digit. Trailing zeros are dropped, and a tiny negative value shows as 0 without a sign.
    for (const Case& c :
         {Case{55.755812, "55.7558"}, Case{-33.868891, "-33.8688"}, Case{-33.86889, "-33.8688"},
          Case{151.20929, "151.2092"}, Case{55.7558, "55.7558"}, Case{328.084, "328.084"},
          Case{55 + 45 / 60.0 + 20.5 / 3600, "55.7556"}, Case{0, "0"}, Case{-0.00001, "0"}, Case{12, "12"}}) {
        EXPECT_EQ(CoordinateFormat::DecimalText(c.value), c.text) << c.value;
    }
}

TEST(CoordinateFormatTest, SplitGivesWholePartsAndFoldsPast180) {
    struct Case {
        double value;
        int d, m, s;
    };
    // 190 folds to 360 - 190 = 170. Seconds are cut as well: 0.7558 * 60 = 45.348 and 0.348 * 60 =
    // 20.88, which gives 20. The parts of -0.5 hold no sign, so the hemisphere has to come from
    // the switch functions.
    for (const Case& c : {Case{-33.86889, 33, 52, 8}, Case{151.20929, 151, 12, 33}, Case{190, 170, 0, 0},
                          Case{55.7558, 55, 45, 20}, Case{-0.5, 0, 30, 0}}) {
        const auto p = CoordinateFormat::Split(c.value);
        EXPECT_EQ(p.degrees, c.d) << c.value;
        EXPECT_EQ(p.minutes, c.m) << c.value;
        EXPECT_EQ(p.seconds, c.s) << c.value;
    }
    // Latitude gives 1 for a negative value, longitude 1 for a positive one up to 180.
    EXPECT_EQ(CoordinateFormat::LatitudeSwitch(-33.86889), 1);
    EXPECT_EQ(CoordinateFormat::LatitudeSwitch(0), 0);
    EXPECT_EQ(CoordinateFormat::LongitudeSwitch(151.2), 1);
    EXPECT_EQ(CoordinateFormat::LongitudeSwitch(-10), 0);
    EXPECT_EQ(CoordinateFormat::LongitudeSwitch(190), 0) << "190 shows as 170 west";
}

TEST(CoordinateValidatorParseTest, OnlyWholeNumbersThatFitTheMaskParse) {
    // Parse depends just on its arguments, so no fields or scene node are needed.
    CoordinateValidator v;
    struct Case {
        std::string text;
        bool isInt;
        std::optional<double> value;
    };
    // The entire text must match, and a whole-number field takes no decimal point. Forms that
    // common number parsers accept, such as an exponent, a leading plus or a leading blank, are
    // refused. A missing leading digit is fine, so .5 is 0.5, but a point or sign without any
    // digit is not a number.
    for (const Case& c : {Case{"12", true, 12.0}, Case{"-7", true, -7.0}, Case{"12.5", true, std::nullopt},
                          Case{"-", true, std::nullopt}, Case{"", true, std::nullopt}, Case{"-33.5", false, -33.5},
                          Case{".", false, std::nullopt}, Case{"-", false, std::nullopt}, Case{".5", false, 0.5},
                          Case{"1e5", false, std::nullopt}, Case{"+3", false, std::nullopt},
                          Case{" 3", false, std::nullopt}, Case{"1.2.3", false, std::nullopt}}) {
        EXPECT_EQ(v.Parse(c.text, c.isInt), c.value) << "'" << c.text << "'";
    }
    // No text at all gives no value, just like unreadable text.
    EXPECT_EQ(v.Parse(std::nullopt, false), std::nullopt);
}

// Fields as real text inputs: their change notices arrive through the dispatcher.
class CoordinateValidatorTest : public TestSupport::InterfaceTest {
protected:
    CoordinateValidatorTest() {
        // Each test gets a new dispatcher, so no notice from an earlier one can raise the count.
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Engine::Screen::SetSize(600, 200);
    }
    ~CoordinateValidatorTest() override { Morvane::Dispatcher::ResetForTests(); }

    template <class V>
    V* MakeValidator(std::initializer_list<std::pair<CoordinateType, Engine::Vector2>> kinds) {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Section", root->sceneObject());
        // The fields, ranges and subscription are set while the node is inactive, and the
        // validator starts with all of them in place.
        node->SetActive(false);
        auto* v = node->AddComponent<V>();
        for (const auto& [type, range] : kinds) {
            CoordinateField f;
            f._editText = Make<EditText>("field", node, {100, 40});
            f._type = type;
            f._range = range;
            v->_fields.push_back(f);
        }
        v->_validColor = "valid";
        v->_nonValidColor = "bad";
        v->_defaultColor = "neutral";
        v->TextChanged().Subscribe([this](EditText*) { ++notices; });
        node->SetActive(true);
        Frame();
        return v;
    }
    // Texts go to the fields by position. There must not be more texts than fields; with fewer,
    // the remaining fields keep their old text. The frame at the end lets the dispatcher deliver
    // the change notices.
    void Type(CoordinateValidator* v, std::initializer_list<std::string> texts) {
        int i = 0;
        for (const auto& t : texts) v->_fields[i++]._editText->SetText(t);
        Frame();
    }
    int notices = 0;
};

TEST_F(CoordinateValidatorTest, ADmsSectionSumsItsPartsAndRejectsEmptyOrOutOfRange) {
    auto* v = MakeValidator<CoordinateValidatorDMS>({{CoordinateType::Degrees, {0, 90}},
                                                     {CoordinateType::Minutes, {0, 59}},
                                                     {CoordinateType::Seconds, {0, 59.999f}}});
    // The bound applies to the sum of degrees, minutes and seconds, in addition to the range of
    // each field.
    v->_maxValue = 90;
    Type(v, {"55", "45", "20.5"});
    EXPECT_GT(notices, 0);
    // The result is dereferenced on the next line, so the test has to stop here if there is none.
    ASSERT_TRUE(v->ParseResult());
    EXPECT_NEAR(*v->ParseResult(), 55 + 45 / 60.0 + 20.5 / 3600, 1e-12);
    EXPECT_TRUE(v->IsValid());
    struct Case {
        std::string d, m, s;
        bool valid;
    };
    // Empty minutes and seconds count as 0 as long as the degrees are given. 60 breaks the range
    // of the minutes, and 4.5 fails because minutes must be whole. 90 0 1 has every part in range
    // but sums to 90.00028, above the maximum.
    for (const Case& c : {Case{"", "", "", false}, Case{"55", "", "", true}, Case{"55", "60", "", false},
                          Case{"-", "", "", false}, Case{"90", "0", "1", false}, Case{"55", "4.5", "", false}}) {
        Type(v, {c.d, c.m, c.s});
        EXPECT_EQ(v->IsValid(), c.valid) << c.d << " " << c.m << " " << c.s;
    }
    Type(v, {"", "", ""});
    EXPECT_TRUE(v->IsEmpty());
    EXPECT_FALSE(v->ParseResult().has_value());
}

TEST_F(CoordinateValidatorTest, ADecimalFieldIsValidWhenEmptyAndInvalidForALoneSignOrPoint) {
    auto* v = MakeValidator<CoordinateValidatorDDD>({{CoordinateType::Degrees, {-90, 90}}});
    struct Case {
        std::string text;
        bool valid, empty;
    };
    // Empty is valid here, so a caller that needs a value must ask IsEmpty as well. A lone sign is
    // not empty: it is text that cannot be read. 91 can be read but lies outside the range.
    for (const Case& c : {Case{"", true, true}, Case{"-33.8688", true, false}, Case{"-", false, false},
                          Case{".", false, false}, Case{"91", false, false}}) {
        Type(v, {c.text});
        EXPECT_EQ(v->IsValid(), c.valid) << "'" << c.text << "'";
        EXPECT_EQ(v->IsEmpty(), c.empty) << "'" << c.text << "'";
    }
}

} // namespace
