#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Controls/TabControl.h"
#include "math/AnimatedFloat.h"

namespace Engine {
class Template;
}

namespace Morvane::Interface {

class BridgeControl;

// Tabs built from localized titles (or placed in the scene) with a highlight
// that slides to the selected tab, separators that fade beside it, an
// optional question before a change and a single cycling switch mode.
// Tab names are their indices in decimal. Main thread only.
class AnimatedTabControl : public TabControl {
public:
    using ShouldSelectCompletionHandler = std::function<void(bool select)>;
    using ShouldSelectHandler = std::function<void(const std::string& name, ShouldSelectCompletionHandler completion)>;
    using AnimationHandler = Event<AnimatedTabControl*, CheckBox*>; // who, sender

    std::shared_ptr<const Engine::Template> checkBoxTemplate;
    std::shared_ptr<const Engine::Template> separatorTemplate;
    BridgeControl* slider = nullptr;
    Control* checkBoxContainer = nullptr;
    bool separatorsOn = true;
    bool switcherMode = false;
    float animationTime = 0.25f; // seconds
    std::string colorOff, colorOn, colorSep;
    std::vector<std::string> tags;
    std::vector<CheckBox*> checkBoxes;
    std::vector<Control*> separators;
    CheckBox* previousSelected = nullptr;
    std::string unSelected;
    Button* switcherButton = nullptr;
    MathLib::AnimatedFloat animatedFloat;
    Control *prevSepL = nullptr, *prevSepR = nullptr, *currSepL = nullptr, *currSepR = nullptr;
    float startBorder = 0, animBorder = 0; // points
    ShouldSelectHandler ShouldSelect;
    AnimationHandler OnTabAnimationStart, OnTabAnimationFinish;

    void Awake() override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnLayout() override;
    void SelectElement(CheckBox* element, bool animation) override;
    void SelectElement(const std::string& elementName, bool animation) override;
    void OnButtonClick(Button* sender) override;

    void EnableTab(bool enable);
    void SetMouseControlCheckBoxes(bool mouseControl);
    // The switcher step: the next tab, cyclically.
    void SelectNext();

private:
    void BuildFromTitles(const std::vector<std::string>& titles);
    void StartSliderAnimation(CheckBox* checkBox, bool animation);
    void OnAnimationFinish();
    Control* Separator(int index) const;
    int TabIndex(const std::string& name) const;
    void SetSeparatorAlphas(float previous, float current);
    bool finishBound_ = false;
};

} // namespace Morvane::Interface
