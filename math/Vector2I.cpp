/*
 * Builds the "(x, y)" text of an integer pair, in plain decimal or through NumberText with a
 * format.
 */
#include "math/Vector2I.h"

#include "math/NumberText.h"

namespace Morvane::MathLib {

std::string Vector2I::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string Vector2I::ToString(std::string_view format) const {
    return "(" + NumberText::Format(int64_t{x}, format) + ", " + NumberText::Format(int64_t{y}, format) + ")";
}

} // namespace Morvane::MathLib
