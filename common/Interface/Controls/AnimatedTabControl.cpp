/*
 * Builds or adopts a row of tabs, keeps one selected, and animates a slider and the separators
 * when the selection changes. Taps, pointer moves and the switcher button all end in
 * SelectElement, which sets the check boxes and starts the animation; OnLayout then advances it by
 * the frame time. Tab names are read back as numbers to find titles, neighbours and separators, so
 * a tab's node name must remain its index. Selected, unSelected and the four separator pointers
 * carry the state of a change from its start into the later frames.
 */
#include "common/Interface/Controls/AnimatedTabControl.h"

#include <charconv>

#include "common/Interface/Controls/BridgeControl.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/Colored.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

namespace {

SpriteText* TextNamed(Engine::SceneObject* node, const char* name) {
    auto* found = node->FindInDescendantsBreadthFirst(name);
    return found ? found->GetComponent<SpriteText>() : nullptr;
}

// Gives null when there is no template or when the copy carries no Control, so callers must test
// the result.
Control* Instance(const std::shared_ptr<const Engine::Template>& original, Engine::SceneObject* parent) {
    Engine::SceneObject* copy =
        original ? Engine::Instantiate(original, parent ? parent->transform() : nullptr) : nullptr;
    return copy ? copy->GetComponent<Control>() : nullptr;
}

} // namespace

void AnimatedTabControl::Awake() {
    TabControl::Awake();
    // Boxes assigned beforehand take precedence: they are only bound, and the tags are not used to
    // build anything.
    if (!checkBoxes.empty()) {
        for (auto* box : checkBoxes)
            if (box) Bind(box);
        return;
    }
    if (tags.empty()) return;
    std::vector<std::string> titles;
    for (const auto& tag : tags) titles.push_back(Localization::Localize(tag, "main"));
    BuildFromTitles(titles);
}

void AnimatedTabControl::BuildFromTitles(const std::vector<std::string>& titles) {
    Control* container = checkBoxContainer ? checkBoxContainer : this;
    const int n = static_cast<int>(titles.size());
    // Horizontal sizes count tabs here: three titles make the container 3 wide, and the tabs, each
    // 1 wide, start at 0, 1 and 2.
    container->DesignSize.x = container->InitialSize.x = static_cast<float>(n);
    // One button anchored to both sides on both axes spans the container, so a tap on it steps to
    // the next tab. The null test keeps a second build from adding another.
    if (switcherMode && !switcherButton) {
        auto* node = Engine::SceneObject::Create("SwitcherButton", container->sceneObject());
        node->transform()->SetLocalPosition({0, 0, -10});
        switcherButton = node->AddComponent<Button>();
        switcherButton->forcedScale = forcedScale;
        switcherButton->Anchor = {BOTH_SIDE, BOTH_SIDE};
        switcherButton->MouseControl(true);
        switcherButton->OnButtonClick.Subscribe([this](Button*) { SelectNext(); });
    }
    // Tabs already held are reused, and numbering goes on from their count: with 2 held and 4
    // titles, only tabs 2 and 3 are made.
    for (int j = static_cast<int>(elements.size()); j < n; ++j) {
        auto* box = dynamic_cast<CheckBox*>(Instance(checkBoxTemplate, container->sceneObject()));
        if (!box) {
            Engine::Debug::LogError("AnimatedTabControl.BuildFromTitles: the tab template has no check box");
            break;
        }
        if (auto* off = TextNamed(box->sceneObject(), "off"); off && !colorOff.empty()) off->colorTag = colorOff;
        if (auto* on = TextNamed(box->sceneObject(), "on"); on && !colorOn.empty()) on->colorTag = colorOn;
        box->DesignSize.x = 1;
        box->BorderMin.x = static_cast<float>(j);
        box->sceneObject()->SetName(std::to_string(j));
        Bind(box);
    }
    // Tabs beyond the titles are hidden, not destroyed, and so are those whose name is not a
    // number, as TabIndex gives -1 for them.
    for (auto& [name, box] : elements) {
        int i = TabIndex(name);
        bool shown = i >= 0 && i < n;
        if (shown) {
            for (const char* look : {"off", "on"})
                if (auto* text = TextNamed(box->sceneObject(), look)) text->Text(titles[static_cast<size_t>(i)]);
        }
        box->sceneObject()->SetActive(shown);
    }
    if (separatorsOn && n > 0) {
        // Tabs need one separator fewer than their number. Separator i belongs to the boundary
        // between tabs i and i + 1, the numbering that SelectElement and StartSliderAnimation
        // count on.
        for (int i = static_cast<int>(separators.size()); i < n - 1; ++i) {
            Control* sep = Instance(separatorTemplate, container->sceneObject());
            if (!sep) break;
            // The sprite may sit on the separator's own node or on one below it.
            auto* sprite = sep->sceneObject()->GetComponent<SpriteBase>();
            if (!sprite) sprite = sep->sceneObject()->GetComponentInChildren<SpriteBase>();
            if (sprite && !colorSep.empty()) sprite->colorTag = colorSep;
            sep->DesignSize.x = 1;
            sep->BorderMin.x = static_cast<float>(i);
            sep->sceneObject()->SetName("sep" + std::to_string(i));
            separators.push_back(sep);
        }
        for (size_t i = 0; i < separators.size(); ++i)
            separators[i]->sceneObject()->SetActive(static_cast<int>(i) < n - 1);
    }
    // These passes come last so that they cover the nodes, colour tags and texts set up above.
    sceneObject()->SetLayerRecursively(sceneObject()->layer());
    const Styles& styles = Styles::Instance();
    UIUtils::ColorizeRecursively(sceneObject(), [&](const std::string& key) { return styles.ColorByKey(key); });
    UIUtils::ChangeFontRecursively(sceneObject(), [&](const std::string& key) { return styles.FontSizeByKey(key); });
}

// The whole name has to be a number: "12" gives 12, while "2a" and "tab" give -1. A name such as
// "-3" does parse, so callers still check the range.
int AnimatedTabControl::TabIndex(const std::string& name) const {
    int value = -1;
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (ec != std::errc() || ptr != name.data() + name.size()) return -1;
    return value;
}

// Out of range gives null, which spares callers a special case at the ends: the first tab asks for
// separator -1 on its left and gets none.
Control* AnimatedTabControl::Separator(int index) const {
    if (index < 0 || index >= static_cast<int>(separators.size())) return nullptr;
    return separators[static_cast<size_t>(index)];
}

void AnimatedTabControl::SelectElement(CheckBox* element, bool animation) {
    if (!element) return;
    if (slider) slider->sceneObject()->SetActive(true);
    // The old name has to be saved before Selected is overwritten, since StartSliderAnimation
    // reads both to find the separators on either side of the change.
    unSelected = Selected;
    Selected = element->sceneObject()->name();
    if (!IsElementExists(Selected)) return;
    for (auto& [name, box] : elements) box->SetOn(name == Selected);
    const int q = TabIndex(Selected);
    // Both neighbours are cleared before the animation starts. StartSliderAnimation puts 1 back on
    // those that are to fade out, and it returns early when the tab is the same, which leaves them
    // clear.
    for (Control* sep : {Separator(q - 1), Separator(q)})
        if (sep) sep->alpha = 0;
    StartSliderAnimation(element, animation);
}

void AnimatedTabControl::SelectElement(const std::string& elementName, bool animation) {
    auto it = elements.find(elementName);
    if (it != elements.end()) SelectElement(it->second, animation);
}

void AnimatedTabControl::SetSeparatorAlphas(float previous, float current) {
    if (prevSepL) prevSepL->alpha = previous;
    if (prevSepR) prevSepR->alpha = previous;
    if (currSepL) currSepL->alpha = current;
    if (currSepR) currSepR->alpha = current;
}

void AnimatedTabControl::StartSliderAnimation(CheckBox* checkBox, bool animation) {
    // Choosing the same tab again neither restarts the animation nor raises the start event.
    if (checkBox == previousSelected) return;
    OnTabAnimationStart.Raise(this, checkBox);
    const float duration = animation ? animationTime : 0;
    const float s = slider ? slider->BorderMin.x : 0, c = checkBox->BorderMin.x;
    animBorder = s - c;
    startBorder = c;
    animatedFloat.StartAnimation(0, 1, MathLib::Curve::NonLinear, duration);
    if (!previousSelected && !finishBound_) {
        finishBound_ = true;
        animatedFloat.OnFinish = [this] { OnAnimationFinish(); };
        animatedFloat.Update(animationTime);
    }
    if (!separators.empty()) {
        // An earlier name that is not a number makes p -1, and then there are no old separators to
        // bring back.
        const int p = TabIndex(unSelected), q = TabIndex(Selected);
        prevSepL = p >= 0 ? Separator(p - 1) : nullptr;
        prevSepR = p >= 0 ? Separator(p) : nullptr;
        currSepL = Separator(q - 1);
        currSepR = Separator(q);
        // A separator between the old and new tab borders both, so it is dropped from both pairs
        // and stays clear. Going from tab 1 to tab 2 of four, separator 1 is shared, separator 0
        // fades in and separator 2 fades out. This first test covers a step to the left, the
        // second a step to the right.
        if (prevSepL && prevSepL == currSepR) {
            prevSepL = currSepR = nullptr;
        } else {
            if (prevSepL) prevSepL->alpha = 0;
            if (currSepR) currSepR->alpha = 1;
        }
        if (prevSepR && prevSepR == currSepL) {
            prevSepR = currSepL = nullptr;
        } else {
            if (prevSepR) prevSepR->alpha = 0;
            if (currSepL) currSepL->alpha = 1;
        }
    }
    // Without a duration the end state is written at once: the slider on the new tab, the old
    // separators opaque and the new ones clear.
    if (duration == 0) {
        if (slider) slider->BorderMin.x = c;
        SetSeparatorAlphas(1, 0);
    }
    previousSelected = checkBox;
}

void AnimatedTabControl::OnAnimationFinish() { OnTabAnimationFinish.Raise(this, GetSelected()); }

void AnimatedTabControl::OnLayout() {
    if (!animatedFloat.processing) return;
    float value = animatedFloat.Update(Engine::Time::deltaTime());
    if (slider) slider->BorderMin.x = startBorder + value * animBorder;
    // The two pairs cross-fade: at a progress of 0.25 the old separators are at 0.25 and the new
    // ones at 0.75.
    SetSeparatorAlphas(animatedFloat.progress, 1 - animatedFloat.progress);
}

void AnimatedTabControl::OnMove(Engine::Vector2 pos, Engine::Vector2) {
    // A pointer on the slider is already on the selected tab, and during an animation further
    // moves are ignored, so one drag cannot start a new change every frame.
    if ((slider && slider->HitTest(pos)) || animatedFloat.processing) return;
    for (auto& [name, box] : elements) {
        if (box->sceneObject()->activeInHierarchy() && box->HitTest(pos)) {
            // A hit is handled like a tap, question included. Returning straight after it also
            // means the loop does not go on over elements once handlers have run.
            OnButtonClick(box);
            return;
        }
    }
}

void AnimatedTabControl::OnButtonClick(Button* sender) {
    auto* box = dynamic_cast<CheckBox*>(sender);
    if (!box) return;
    if (box == GetSelected()) {
        box->SetOn(true); // its own tap toggled it off
        return;
    }
    if (ShouldSelect) {
        // The answer may arrive later, when the tapped tab could be gone, so the box is held
        // through a Ref and looked up again. A missing tab counts as a refusal.
        ShouldSelect(box->sceneObject()->name(), [this, ref = Engine::Ref<CheckBox>(box)](bool select) {
            CheckBox* tapped = ref.get();
            if (!select || !tapped) {
                // Undo the tapped tab's own toggle, without a slide.
                if (CheckBox* current = GetSelected())
                    for (auto& [name, other] : elements) other->SetOn(other == current);
                return;
            }
            SelectElement(tapped, true);
            OnElementSelected.Raise(this, GetSelected());
        });
        return;
    }
    PlayClick();
    SelectElement(box, true);
    OnElementSelected.Raise(this, GetSelected());
}

void AnimatedTabControl::SelectNext() {
    int a = TabIndex(Selected);
    if (a < 0) {
        Engine::Debug::LogError("AnimatedTabControl: can't parse Selected item!");
        return;
    }
    const int n = static_cast<int>(elements.size());
    if (n == 0) return;
    // The remainder wraps past the end: with 3 tabs, 1 leads to 2 and 2 leads to 0.
    SelectElement(std::to_string((a + 1) % n), true);
}

// Selected is left as it is, so a later call with true switches the same tab back on.
void AnimatedTabControl::EnableTab(bool enable) {
    if (CheckBox* box = GetSelected()) box->SetOn(enable);
    if (slider) slider->sceneObject()->SetActive(enable);
    const int q = TabIndex(Selected);
    for (Control* sep : {Separator(q - 1), Separator(q)})
        if (sep) sep->sceneObject()->SetActive(!enable);
}

void AnimatedTabControl::SetMouseControlCheckBoxes(bool mouseControl) {
    for (auto* box : checkBoxes)
        if (box) box->MouseControl(mouseControl);
}

} // namespace Morvane::Interface
