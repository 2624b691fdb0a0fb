#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// Layers 0..31 with names. The built-in names are set at start-up; the app
// names its own layers (SetLayerName) before loading scenes that use them.
struct LayerMask {
    uint32_t value = 0;

    static int NameToLayer(std::string_view name); // -1 when unknown
    static std::string LayerToName(int layer);     // "" when unnamed
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    static void ResetNames();
};

} // namespace Engine
