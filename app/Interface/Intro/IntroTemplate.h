#pragma once

namespace Engine {
class SceneObject;
}

namespace Morvane::Noctilo {

// The intro's template, built in code: two star layers, the location and the
// notification pages with their four elements each, and the blackout in front.
// Its times, counts and sizes are the intro's look.
class IntroTemplate {
public:
    static void Build(Engine::SceneObject& root);
};

} // namespace Morvane::Noctilo
