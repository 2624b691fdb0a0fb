#pragma once

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Morvane::Interface {

// The search screen's look from the app's style table: made rows, headers,
// tab boxes, sort buttons and the panel shadow take their colours (and, where
// asked, font sizes) by the keys their templates carry. Main thread only.
namespace SearchStyle {

// Colours and font sizes of the node and everything below it.
void Style(Engine::SceneObject* node);
// Colours only.
void Colorize(Engine::SceneObject* node);

} // namespace SearchStyle

} // namespace Morvane::Interface
