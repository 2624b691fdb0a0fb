#pragma once
#include <map>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface {

class Button;
class CheckBox;

// A row of check boxes of which exactly one is on: collects its child check
// boxes as tabs by node name, keeps the selection and reports taps.
// Main thread only.
class TabControl : public Control {
public:
    using OnSelectedDelegate = Event<TabControl*, Button*>; // who, sender

    OnSelectedDelegate OnElementSelected;
    OnSelectedDelegate OnElementDown;
    std::map<std::string, CheckBox*> elements;
    std::string Selected;

    void Awake() override;
    void Start() override;
    virtual void SelectElement(CheckBox* element, bool animation);
    virtual void SelectElement(const std::string& elementName, bool animation);
    virtual void OnButtonDown(Button* sender);
    virtual void OnButtonClick(Button* sender);

    void AddElement(CheckBox* element);
    void AddElement(CheckBox* element, bool addToHierarchy);
    CheckBox* GetSelected() const;
    bool IsElementExists(const std::string& name) const { return elements.count(name) != 0; }

protected:
    // Binds the tab's down and click to this control and stores it by name.
    void Bind(CheckBox* element);
    static void PlayClick();
};

} // namespace Morvane::Interface
