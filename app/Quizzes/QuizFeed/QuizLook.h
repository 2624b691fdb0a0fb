#pragma once

namespace Engine {
class SceneObject;
}

namespace Morvane::Noctilo::Quizzes {

// What the quiz controls share: the style table applied over a subtree and
// the click sound.
struct QuizLook {
    static void ApplyStyles(Engine::SceneObject* node);
    static void PlayClick();
};

} // namespace Morvane::Noctilo::Quizzes
