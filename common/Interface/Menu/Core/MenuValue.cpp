/*
 * Turns a menu value into text by visiting the variant, with one overload for each kind it can
 * hold.
 */
#include "common/Interface/Menu/Core/MenuValue.h"

#include "math/NumberText.h"

namespace Morvane::Interface::Menu {

std::string MenuValueText(const MenuValue& value) {
    struct Visitor {
        // Spelled out because std::to_string would turn true into "1".
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return MathLib::NumberText::Format(v); }
        std::string operator()(const FloatRange& v) const { return v.ToString(); }
    };
    return std::visit(Visitor{}, value);
}

} // namespace Morvane::Interface::Menu
