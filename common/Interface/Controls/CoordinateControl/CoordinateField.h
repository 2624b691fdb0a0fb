#pragma once
#include <optional>

#include "common/Interface/Controls/CoordinateControl/CoordinateType.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Interface {

class Colored;
class EditText;
class SpriteText;

// One typed field of a coordinate: its widgets, allowed range and last parse.
struct CoordinateField {
    EditText* _editText = nullptr;
    Colored* _substrate = nullptr;
    Colored* _edgingField = nullptr;
    SpriteText* _placeholder = nullptr;
    CoordinateType _type = CoordinateType::Degrees;
    Engine::Vector2 _range{-90, 90}; // lowest and highest allowed value
    std::optional<double> ParseResult;
    bool IsEmpty = true;

    // An empty field is acceptable; otherwise it must parse and lie in range.
    bool IsValid() const {
        if (IsEmpty) return true;
        if (!ParseResult) return false;
        return _range.x <= *ParseResult && *ParseResult <= _range.y;
    }
};

} // namespace Morvane::Interface
