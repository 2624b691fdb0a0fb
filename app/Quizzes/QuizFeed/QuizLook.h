#pragma once

namespace Engine {
class SceneObject;
}
namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo::Quizzes {

// What the quiz controls share: the style table applied over a subtree and
// the click sound.
struct QuizLook {
    static void ApplyStyles(Engine::SceneObject* node);
    static void PlayClick();
    // The button as wide as the wider of its two texts wrapped at wrapWidth, rounded up to
    // even, plus the inner offsets on both sides; never below minimum.
    static void SetButtonWidth(Interface::Button* button, Interface::SpriteText* normalText,
                               Interface::SpriteText* pressedText, float wrapWidth, int innerOffset, int minimum);
};

} // namespace Morvane::Noctilo::Quizzes
