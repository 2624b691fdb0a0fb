#pragma once
#include <functional>
#include <memory>

namespace Engine {
class Template;
class Transform;
} // namespace Engine

namespace Morvane::Sky {
class IViewer;
}

namespace Morvane::Noctilo {

class SelectionScript;

// Binds the selection's trajectory hooks to the trajectory manager of the
// registry: a new pick shows its path in the selection colours about the
// bodies' camera, a tap hides the old one. Hooks already set stay.
struct SelectionTrajectories {
    // `viewer` names the bodies' camera when asked (none: nothing is shown).
    static void Bind(SelectionScript& selection, std::function<const Sky::IViewer*()> viewer,
                     std::shared_ptr<const Engine::Template> lineTemplate, Engine::Transform* parent);
};

} // namespace Morvane::Noctilo
