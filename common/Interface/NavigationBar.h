#pragma once
#include <memory>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface {

// A bar with three slots made from templates: the side controls keep to their
// edges and the centre control keeps clear of them; a centred title stays
// centred on the bar. Spaces and borders in points. Main thread.
class NavigationBar : public Control {
public:
    std::shared_ptr<const Engine::Template> leftObject, centerObject, rightObject;
    Engine::Ref<Control> LeftControl, CenterControl, RightControl;
    float leftSpace = 0, rightSpace = 0;
    float centerMinBorder = 0, centerMaxBorder = 0;
    Engine::Vector2 originalCenterMinBorder, originalCenterMaxBorder;
    bool isCenterText = false;
    bool initDone = false;

    void Awake() override;
    // Makes the slot controls once; owners that need them at once may call it early.
    virtual void ForceInit();
    // Moves the slot controls under another control, keeping their local placement.
    virtual void SetParentForControls(Control* parent);
    void OnLayout() override;

    // A copy of the template under parent, keeping its local placement, named
    // without "(Clone)"; its control, or none.
    static Control* InstantiateNamed(const std::shared_ptr<const Engine::Template>& original, Control* parent);

    // A slot's control when it is a T on a node named exactly `name`.
    template <class T>
    T* GetLeftControl(const std::string& name) {
        return Match<T>(LeftControl.get(), name);
    }
    template <class T>
    T* GetCenterControl(const std::string& name) {
        return Match<T>(CenterControl.get(), name);
    }
    template <class T>
    T* GetRightControl(const std::string& name) {
        return Match<T>(RightControl.get(), name);
    }

protected:
    template <class T>
    static T* Match(Control* c, const std::string& name) {
        return c && c->sceneObject()->name() == name ? dynamic_cast<T*>(c) : nullptr;
    }

private:
    Control* MakeSlot(const std::shared_ptr<const Engine::Template>& original);
    // Points of the bar that a side control takes, its gap included.
    float Room(Control* side, float space);
};

} // namespace Morvane::Interface
