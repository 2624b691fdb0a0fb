#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include "common/FloatRange.h"

namespace Morvane::Interface::Menu {

// One value of a menu parameter; the alternative tells its kind.
using MenuValue = std::variant<bool, std::string, int, float, FloatRange>;

template <class T>
inline constexpr bool IsMenuValueType =
    std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
    std::is_same_v<T, FloatRange>;

// The type's name as the menu's log lines write it.
template <class T>
std::string MenuTypeName() {
    if constexpr (std::is_same_v<T, bool>) return "Boolean";
    else if constexpr (std::is_same_v<T, std::string>) return "String";
    else if constexpr (std::is_same_v<T, int>) return "Int32";
    else if constexpr (std::is_same_v<T, float>) return "Single";
    else if constexpr (std::is_same_v<T, double>) return "Double";
    else if constexpr (std::is_same_v<T, FloatRange>) return "FloatRange";
    else return typeid(T).name();
}

// The value as the "Settings" event writes it: "True"/"False", decimal digits, the text itself.
std::string MenuValueText(const MenuValue& value);

} // namespace Morvane::Interface::Menu
