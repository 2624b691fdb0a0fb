#pragma once
#include <memory>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Interface {
class NavigationBar;
class Sprite;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

// The last photo full screen under a bar with a back and a close button. The
// photo fills the whole view, the part behind the bar included, cropped to
// the view's aspect whenever its size changes. Main thread.
class LastPhotoView : public Interface::Control {
public:
    static constexpr const char* kMaterial = "Materials/SimpleColored";

    Engine::Ref<Interface::NavigationBar> _bar;
    Engine::Ref<Interface::Sprite> _image;
    Event<LastPhotoView*> BackClicked, ExitClicked;

    static void RegisterComponentType();

    void SetImage(std::shared_ptr<Engine::Texture2D> texture);
    // The bar's set-up, once; the first enable runs it too.
    void Init();
    void OnBackClicked();
    void OnExitClicked();

    void OnEnableImplMorvane() override;
    void OnLayout() override;

private:
    Engine::Vector2 prevSize_;
    bool isInitialized_ = false;
};

} // namespace Morvane::Noctilo
