/*
 * Turns the text of a section's fields into parse results, a validity state and colours. A text
 * change runs Validate, which parses each field it covers, sets colour tags and then applies them
 * through Recolour; only after that is the change passed to listeners. IsValid, IsEmpty and
 * ParseResult read the state stored in the fields, so they are as fresh as the last Validate.
 */
#include "common/Interface/Controls/CoordinateControl/CoordinateValidator.h"

#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"

#include <algorithm>
#include <charconv>
#include <regex>

namespace Morvane::Interface {

namespace {

bool FieldHasParse(const CoordinateField& f) { return f.ParseResult.has_value(); }

} // namespace

void CoordinateValidator::Awake() {
    // Only fields present at this point are subscribed; one added to _fields later would not
    // report its changes.
    for (auto& field : _fields) {
        if (!field._editText) continue;
        field._editText->OnTextChanged.Subscribe([this](EditText* who, const std::string&) {
            Validate();
            textChanged_.Raise(who);
        });
        field._editText->OnTextChangedByUser.Subscribe(
            [this](EditText* who, const std::string&) { textChangedByUser_.Raise(who); });
    }
}

// The masks let "" and "-" through, but from_chars finds no number in them, so both give no value.
// "5." and ".5" do parse, always with a point as the separator, because from_chars ignores the
// locale.
std::optional<double> CoordinateValidator::Parse(const std::optional<std::string>& text, bool isInt) const {
    const std::string s = text.value_or("");
    // The masks are ours, not the user's: only the text is matched against them.
    if (!std::regex_match(s, std::regex(isInt ? _intMask : _floatMask))) return std::nullopt;
    double value = 0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

void CoordinateValidator::ParseField(CoordinateField& field, bool isInt) const {
    const std::string text = field._editText ? field._editText->GetText() : std::string();
    field.IsEmpty = text.empty();
    // Emptiness and the parse are stored before colouring, which reads them.
    field.ParseResult = Parse(text, isInt);
    ColourField(field, field.IsValid());
}

void CoordinateValidator::ColourField(CoordinateField& field, bool valid) const {
    // Emptiness outranks validity for the substrate, while the placeholder goes by validity alone.
    if (field._substrate)
        field._substrate->colorTag = field.IsEmpty ? _defaultColor : valid ? _validColor : _nonValidColor;
    if (field._placeholder) field._placeholder->colorTag = valid ? _placeholderValidColor : _placeholderNonValidColor;
}

void CoordinateValidator::Recolour() {
    UIUtils::ColorizeRecursively(sceneObject(),
                                 [](const std::string& key) { return Styles::Instance().ColorByKey(key); });
}

void CoordinateValidatorDDD::Validate() {
    if (_fields.empty()) return;
    ParseField(_fields[0], false);
    Recolour();
}

bool CoordinateValidatorDMS::IsValid() const {
    for (const auto& f : _fields) {
        if (!f.IsValid()) return false;
    }
    const auto result = ParseResult();
    // The limit applies to the sum: with a maximum of 90, fields 90, 0 and 1 give about 90.0003
    // and fail.
    return result && *result <= _maxValue;
}

bool CoordinateValidatorDMS::IsEmpty() const {
    for (const auto& f : _fields) {
        if (!f.IsEmpty) return false;
    }
    return true;
}

std::optional<double> CoordinateValidatorDMS::ParseResult() const {
    if (std::none_of(_fields.begin(), _fields.end(), FieldHasParse)) return std::nullopt;
    double sum = 0;
    for (const auto& f : _fields) {
        // A field without a number adds nothing: degrees 55, no minutes and seconds 30 give about
        // 55.0083. Only when no field has a number is there no result.
        if (!f.ParseResult) continue;
        switch (f._type) {
        case CoordinateType::Degrees: sum += *f.ParseResult; break;
        case CoordinateType::Minutes: sum += *f.ParseResult / 60; break;
        case CoordinateType::Seconds: sum += *f.ParseResult / 3600; break;
        }
    }
    return sum;
}

void CoordinateValidatorDMS::Validate() {
    // Seconds alone may carry decimals; "30.5" in the minutes field does not parse.
    for (auto& f : _fields) ParseField(f, f._type != CoordinateType::Seconds);
    ValidAndEmptyCheck();
    Recolour();
}

// Runs after each field was coloured on its own merits and overrides that for the whole section,
// empty fields included. It must come before Recolour, which applies the tags.
void CoordinateValidatorDMS::ValidAndEmptyCheck() {
    if (IsValid()) return;
    for (auto& f : _fields) {
        if (f._substrate) f._substrate->colorTag = _nonValidColor;
        if (f._placeholder) f._placeholder->colorTag = _placeholderNonValidColor;
    }
}

} // namespace Morvane::Interface
