#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {

class Button;
class CheckBox;
class SpriteText;

// The row of sort-order buttons above a search list; one is on at a time.
// Tapping the button that is already on raises the selection again, so the
// tab reloads. Main thread only.
class SortView : public Control {
public:
    std::string sortButtonLeftTemplate;
    std::string sortButtonCenterTemplate;
    std::string sortButtonRightTemplate;
    Control* safeZone = nullptr;
    std::vector<Engine::Ref<CheckBox>> buttons;
    Engine::Ref<CheckBox> selected;
    std::vector<std::string> keys;
    Event<int32_t> OnItemSelected;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    void ForceInit();
    // Shows one button per key (localized), the one at activeIndex on.
    void Apply(const std::vector<std::string>& sortKeys, int32_t activeIndex);
    void ButtonClick(Button* button);
    // Exchanges a button's normal and pressed looks.
    void Switch(Button* button);
    Control* ButtonHolder() const { return _buttonHolder; }
    // The template a button at index of count is made from.
    const std::string& TemplateFor(size_t index, size_t count) const;

    template <class T>
    static void Swap(T& a, T& b) {
        T t = a;
        a = b;
        b = t;
    }

private:
    // The width the buttons share: the laid-out one of a stretched holder, else its design width.
    float RowWidth() const;
    // Lays the first count buttons side by side over rowWidth points and fits their labels.
    void Place(size_t count, float rowWidth);
    // The character size each label came with from its template.
    float TemplateSize(const SpriteText* label);
    // Every shown label takes the size the widest one needs to fit its button.
    void FitLabels(size_t count, float buttonWidth);

    Control* _buttonHolder = nullptr;
    std::unordered_map<const SpriteText*, float> labelSizes_;
    size_t shown_ = 0;
    float placedWidth_ = -1;
    bool initDone = false;
    std::vector<int> clickHandlers_;
};

} // namespace Morvane::Interface
