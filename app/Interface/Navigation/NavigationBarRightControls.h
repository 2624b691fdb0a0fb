#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Controls/Button.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo {

// The right-hand row of a bar: an optional close button at the right edge and
// further controls lined up to its left; the row is exactly as wide as the
// visible ones. Main thread.
class NavigationBarRightControls : public Interface::Control {
public:
    std::shared_ptr<const Engine::Template> _closeButton;
    std::vector<std::shared_ptr<const Engine::Template>> _otherControls;
    Engine::Ref<Interface::Button> CloseButton;
    std::vector<Engine::Ref<Interface::Control>> OtherControls;

    void Awake() override;
    void ForceInit();
    void OnLayout() override;

    template <class T>
    T* GetControl(const std::string& name) {
        if (auto* found = Named<T>(CloseButton.get(), name)) return found;
        for (auto& c : OtherControls)
            if (auto* found = Named<T>(c.get(), name)) return found;
        return nullptr;
    }

private:
    template <class T>
    static T* Named(Interface::Control* c, const std::string& name) {
        return c && c->sceneObject()->name() == name ? dynamic_cast<T*>(c) : nullptr;
    }
    float Room(Interface::Control* c);

    bool _initDone = false;
};

} // namespace Morvane::Noctilo
