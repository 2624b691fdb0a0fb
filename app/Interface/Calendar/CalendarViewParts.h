#pragma once
#include <string>

namespace Engine {
class SceneObject;
}

namespace Morvane::Noctilo::Calendar {

// Small steps the calendar's views share. Main thread.
// The current style's colours and font sizes down a subtree.
void Restyle(Engine::SceneObject* node);
// The click sound, when the app has one.
void PlayClick();
// Every occurrence of `word` in `text` replaced by `by`.
std::string ReplaceText(std::string text, const std::string& word, const std::string& by);

} // namespace Morvane::Noctilo::Calendar
