#pragma once
#include <string>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Noctilo {

// A bar title that can be tapped: its tap area covers the text, capped at the
// title's own width, and is resized at the layout after a new text. Main thread.
class NavigationBarTitle : public Interface::SpriteText {
public:
    Engine::Ref<Interface::Button> _button;
    Event<Interface::Button*> TitleButtonClick;

    void Awake() override;
    void OnDestroy() override;
    using SpriteText::Text;
    void Text(const std::string& text) override;
    void OnLayout() override;
    bool NeedsButtonLayout() const { return _needLayout; }

    template <class T>
    T* GetControl(const std::string& name) {
        auto* b = _button.get();
        return b && b->sceneObject()->name() == name ? dynamic_cast<T*>(b) : nullptr;
    }

private:
    bool _needLayout = false;
    int clickSubscription_ = 0;
};

} // namespace Morvane::Noctilo
