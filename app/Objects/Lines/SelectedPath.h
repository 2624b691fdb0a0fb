#pragma once
#include <memory>
#include <string>

namespace Engine {
class Template;
class Transform;
} // namespace Engine

namespace Morvane::Sky {
class IViewer;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

// An object's path in the selection colours, through the trajectory manager of
// the registry: half a period behind, fading in and out. Both the selection's
// pick and a body's missions show their paths so. Main thread only.
struct SelectedPath {
    static constexpr double PastTail = 0.5;

    // About `viewer`; without a viewer, manager, path source or template nothing is shown.
    static void Show(const Sky::IViewer* viewer, const std::shared_ptr<Sky::SkyObject>& object,
                     const std::shared_ptr<const Engine::Template>& lineTemplate, Engine::Transform* parent,
                     const std::string& mainTag, double jdUtc);
    // Fades the path out and lets it go.
    static void Hide(const Sky::IViewer* viewer, const std::shared_ptr<Sky::SkyObject>& object);
};

} // namespace Morvane::Noctilo
