#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Controls/CoordinateControl/CoordinateField.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Component.h"

namespace Morvane::Interface {

class EditText;

using ValidatorTextChanged = Event<EditText*>;

// What a coordinate line asks of the validator of one of its sections.
class ICoordinateValidator {
public:
    virtual ~ICoordinateValidator() = default;
    virtual bool IsValid() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::optional<double> ParseResult() const = 0;
    virtual ValidatorTextChanged& TextChanged() = 0;
    virtual ValidatorTextChanged& TextChangedByUser() = 0;
};

// Parses, range-checks and colours the fields of one section. Every text
// change re-validates before it is passed on, so listeners read the new state.
// Main thread only.
class CoordinateValidator : public Engine::Component, public ICoordinateValidator {
public:
    std::string _defaultColor, _validColor, _nonValidColor, _placeholderValidColor, _placeholderNonValidColor;
    std::vector<CoordinateField> _fields;
    std::string _intMask = "^-?[0-9]*$";
    std::string _floatMask = "^-?[0-9]*\\.?[0-9]*$";

    void Awake() override;

    bool IsValid() const override { return false; }
    bool IsEmpty() const override { return false; }
    std::optional<double> ParseResult() const override { return std::nullopt; }
    ValidatorTextChanged& TextChanged() override { return textChanged_; }
    ValidatorTextChanged& TextChangedByUser() override { return textChangedByUser_; }
    virtual void Validate() {}

    // A number only when the whole text fits the mask and reads as one.
    std::optional<double> Parse(const std::optional<std::string>& text, bool isInt) const;

protected:
    // Reads a field's text, stores its parse and emptiness and colours it.
    void ParseField(CoordinateField& field, bool isInt) const;
    void ColourField(CoordinateField& field, bool valid) const;
    void Recolour();

private:
    ValidatorTextChanged textChanged_;
    ValidatorTextChanged textChangedByUser_;
};

// A section of one decimal field.
class CoordinateValidatorDDD : public CoordinateValidator {
public:
    bool IsValid() const override { return !_fields.empty() && _fields[0].IsValid(); }
    bool IsEmpty() const override { return _fields.empty() || _fields[0].IsEmpty; }
    std::optional<double> ParseResult() const override {
        return _fields.empty() ? std::nullopt : _fields[0].ParseResult;
    }
    void Validate() override;
};

// A section of degrees, minutes and seconds, summed into degrees.
class CoordinateValidatorDMS : public CoordinateValidator {
public:
    float _maxValue = 90;

    bool IsValid() const override;
    bool IsEmpty() const override;
    std::optional<double> ParseResult() const override;
    void Validate() override;
    virtual void ValidAndEmptyCheck();
};

} // namespace Morvane::Interface
