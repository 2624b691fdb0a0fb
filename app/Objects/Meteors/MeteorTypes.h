#pragma once

namespace Morvane::Noctilo {

// Registers the meteor layer's component types and the builders of its two
// streak templates: "Prefabs/Meteors/SimpleMeteorLight" (a quad along y) and
// "Prefabs/Meteors/BigMeteorLight" (the head sprite with its trail
// child "Tail"). Their renderers start switched off.
class MeteorTypes {
public:
    static constexpr const char* kSimpleTemplate = "Prefabs/Meteors/SimpleMeteorLight";
    static constexpr const char* kBigTemplate = "Prefabs/Meteors/BigMeteorLight";
    static void Register();
};

} // namespace Morvane::Noctilo
