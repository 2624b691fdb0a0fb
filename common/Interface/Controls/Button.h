#pragma once
#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface {

// A control with a "normal" and a "pressed" look (two child nodes) that raises
// down, click and up as the touch router delivers a touch.
class Button : public Control {
public:
    using OnClickDelegate = Event<Button*>;

    OnClickDelegate OnButtonClick;
    OnClickDelegate OnButtonDown;
    OnClickDelegate OnButtonUp;
    Engine::SceneObject* normal = nullptr;
    Engine::SceneObject* pressed = nullptr;
    Control* normalControl = nullptr;
    Control* pressedControl = nullptr;

    void Awake() override;
    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnLoseFocus() override;

    void SetPressed(bool pressedState);
    void SetButtonStates(Engine::SceneObject* extNormal, Engine::SceneObject* extPressed);

protected:
    // The direct child of that name, or the node given by the template.
    Engine::SceneObject* ChildOrGiven(Engine::SceneObject* given, const char* name) const;
    // Shows one look and hides the other: controls through SetActive (so the shown one
    // is laid out at once), then the nodes directly.
    static void Show(Control* onControl, Engine::SceneObject* onNode, Control* offControl,
                     Engine::SceneObject* offNode);
};

} // namespace Morvane::Interface
