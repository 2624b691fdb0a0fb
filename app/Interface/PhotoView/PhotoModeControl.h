#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface {
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

// One mode name of the strip: a button around its text.
class PhotoModeItem : public Interface::Button {
public:
    Engine::Ref<Interface::SpriteText> _text;
    Interface::SpriteText* Text() const { return _text.get(); }
};

// A strip of the shooting modes' names that slides so that the selected mode
// stands in the middle, each name's colour blended by its distance from the
// middle. Taps on names select them, a fling steps one mode; there is no
// drag. Always one mode selected, Auto until changed. Main thread.
class PhotoModeControl : public Interface::Control {
public:
    enum class Mode { Manual = 0, Auto = 1, Star = 2, Moon = 3, Land = 4 };
    static constexpr int kModeCount = 5;
    static constexpr float kAnimationSeconds = 0.5f;
    static constexpr float kFlingPixels = 10;

    static void RegisterComponentTypes();
    static const char* ModeTag(Mode mode);

    std::shared_ptr<const Engine::Template> _itemTemplate;
    Event<PhotoModeControl*, Mode> SelectedModeChanged;

    Mode SelectedMode() const { return selectedMode_; }
    void SelectedMode(Mode mode) { selectedMode_ = mode; }
    void SetSelectedMode(Mode mode, bool animated);
    void OnSelectedModeChanged(Mode mode) { SelectedModeChanged.Raise(this, mode); }
    void UpdateLayout(bool animated);

    // The strip's offset of a mode: its item's centre, in points.
    float OffsetOf(Mode mode) const;
    float ShownOffset() const;
    const std::vector<PhotoModeItem*>& Items() const { return items_; }
    Interface::Control* Nest() const { return nest_; }
    bool Animating() const { return animation_.has_value(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnEnableImplMorvane() override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    bool IsScrollable() override { return true; }

private:
    struct Animation {
        float target;
        std::optional<float> start;
        float elapsed = 0;
    };
    void ReadColors();
    void LayoutAt(float offset);

    std::vector<PhotoModeItem*> items_;
    Interface::Control* nest_ = nullptr;
    std::optional<Animation> animation_;
    Engine::Color itemColor_, selectedItemColor_;
    Mode selectedMode_ = Mode::Auto;
    int styleSubscription_ = -1;
};

} // namespace Morvane::Noctilo
