#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface {
class Sprite;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

// A ruler of discrete values: a comb of ticks and labels scrolls under a
// centre marker, and the value under the marker is the selected one. Dragged,
// flung or tapped, it snaps to whole values and glides to the selection. The
// comb reaches one value step past each edge and never moves more than one
// step, so a long list scrolls as cheaply as a short one. Lengths are
// interface points; offsets grow as the scale moves left. Main thread.
class PhotoParamControl : public Interface::Control {
public:
    static constexpr float kAnimationSeconds = 0.5f;
    static constexpr float kFlingPixels = 10;

    static void RegisterComponentType();

    std::shared_ptr<const Engine::Template> _lineTemplate, _labelTemplate;
    int _centerShift = 0;
    int _centerLineHeight = 4;
    int _lineStride = 6;
    int _shortLineHeight = 4;
    int _mediumLineHeight = 6;
    int _longLineHeight = 8;
    int _longLineBorderMaxY = 0;
    int _labelOffset = 0;
    int _linesPerValueIndex = 10;

    Event<PhotoParamControl*, int> SelectedValueIndexChanged;

    // More than one name: shown from the next layout pass, selection back to 0 without an event.
    void SetValueNames(const std::vector<std::string>& names);
    const std::vector<std::string>& ValuesNames() const { return valuesNames_; }
    int SelectedValueIndex() const { return selectedValueIndex_; }
    void SetSelectedValueIndex(int index, bool animated) { SetSelectedValueIndex(index, animated, false); }
    void SetSelectedValueIndex(int index, bool animated, bool noUpdateLayout);
    void UpdateLayout(bool animated) {
        UpdateLayout(static_cast<float>(selectedValueIndex_ * LongLineStride()), animated);
    }
    void UpdateLayout(float offset, bool animated);

    int LongLineStride() const { return _linesPerValueIndex * _lineStride; }
    bool HasMediumLines() const { return _linesPerValueIndex % 2 == 0; }
    int ShiftedCenter(float width, float height) const;
    int LineBorderMinX(int center, int i, const Interface::Control& control) const;
    int ChooseLineHeight(int i) const;

    // What the scale shows, for the screen and tests.
    float CurrentLayoutOffset() const { return currentLayoutOffset_; }
    bool Animating() const { return animation_.has_value(); }
    Interface::Sprite* CenterLine() const { return centerLine_; }
    Interface::Control* Nest() const { return nest_; }
    const std::vector<Interface::Sprite*>& Lines() const { return lines_; }
    const std::vector<Interface::SpriteText*>& Labels() const { return labels_; }
    int ZeroLabelIndex() const { return zeroLabelIndex_; }
    int ZeroLineIndex() const { return zeroLineIndex_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnEnableImplMorvane() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    void OnLayout() override;
    bool HasHorizontalRespond() const override { return true; }

private:
    struct Animation {
        float target;
        std::optional<float> start; // taken in the move's first frame
        float elapsed = 0;
    };
    void ReadColors();
    void Rebuild();
    void DestroyComb();
    Interface::Sprite* InstantiateLine(Engine::SceneObject* parent);
    Interface::SpriteText* InstantiateLabel(Engine::SceneObject* parent);
    Interface::Sprite* InstantiateScaleLine(int center, int i);
    Interface::SpriteText* InstantiateScaleLabel(int center, int i);
    void LayoutAt(float offset);
    void Restyle(Engine::SceneObject* node);

    Interface::Sprite* centerLine_ = nullptr;
    Interface::Control* nest_ = nullptr;
    std::vector<Interface::Sprite*> lines_;
    std::vector<Interface::SpriteText*> labels_;
    int zeroLabelIndex_ = 0, zeroLineIndex_ = 0;
    Engine::Vector2 prevSize_;
    bool needsFullLayout_ = false;
    std::optional<Animation> animation_;
    float currentLayoutOffset_ = 0;
    Engine::Color itemColor_, selectedItemColor_;
    int selectedValueIndex_ = 0;
    std::vector<std::string> valuesNames_;
    int styleSubscription_ = -1;
};

} // namespace Morvane::Noctilo
