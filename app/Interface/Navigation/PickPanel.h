#pragma once
#include <memory>
#include <string>

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/NavigationPanel.h"
#include "app/Interface/Navigation/ViewPanelState.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/NavigationBar.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface {
class Button;
}

namespace Morvane::Noctilo::Navigation {

// A panel of the stack around one picking view, made from a template under
// the panel's "SafeZone" (or found among its children), with the bar
// "SafeZone/NavigationBar" whose back button closes the panel. Main thread only.
class PickPanel : public NavigationPanel {
public:
    Engine::Ref<Interface::NavigationBar> navigationBar;

    void OnBackButtonPressed() override;
    // One step back on the stack.
    void Close() override;

protected:
    // Puts a panel of type P, made from the template at `path`, on top of the stack;
    // false (and a log line) without a stack or without the template.
    template <class P>
    static bool OpenFromTemplate(const char* path) {
        auto original = LoadForOpen(path);
        auto* manager = ServiceInitializer::Instance<NavigationManager>();
        if (!original || !manager) return false;
        manager->SetPanelTemplate<P>(std::move(original));
        manager->Open(std::make_shared<ViewPanelState<P>>());
        return true;
    }
    // Finds the safe zone and the bar, and makes the view: the T of the copy of `view`, else a child T.
    template <class T>
    T* MakeView(const std::shared_ptr<const Engine::Template>& view) {
        FindParts();
        T* made = nullptr;
        if (view && _safeZoneControl)
            if (auto* control = Interface::NavigationBar::InstantiateNamed(view, _safeZoneControl.get()))
                made = control->sceneObject()->template GetComponent<T>();
        return made ? made : sceneObject()->template GetComponentInChildren<T>(true);
    }
    void SetUpBar(const std::string& title);
    // The view's confirm button reads "OK" in the interface language.
    static void SetConfirmCaption(Interface::Button* button);

    Engine::Ref<Interface::Control> _safeZoneControl;

private:
    static std::shared_ptr<const Engine::Template> LoadForOpen(const char* path);
    void FindParts();
};

} // namespace Morvane::Noctilo::Navigation
