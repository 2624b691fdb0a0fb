/*
 * Draws a scale of named values that slides under a fixed centre line. OnLayout rebuilds a comb of
 * lines and labels when the size or the names change. LayoutAt then shifts the comb by less than
 * one value and writes other names into the labels, so a few labels serve a list of any length.
 * Drags set the offset directly, while flings and taps choose an index and animate to it. Offsets
 * are in points, with LongLineStride() between two values.
 */
#include "app/Interface/PhotoView/PhotoParamControl.h"

#include <algorithm>
#include <cmath>

#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {
namespace {

using Interface::Control;
constexpr const char* kItemColor = "PhotoControlColor";
constexpr const char* kSelectedItemColor = "PhotoControlSelectedColor";

// Cuts towards zero. With 0.5 added first, as in ShiftedCenter, it rounds positive numbers to the
// nearest: 187.5 + 0.5 gives 188, 2.3 + 0.5 gives 2.
int Trunc(double x) { return static_cast<int>(x); }

// The control, pulled out of a template's copy.
template <class T>
T* FromCopy(Engine::SceneObject* o) {
    if (!o) return nullptr;
    T* c = o->GetComponent<T>();
    if (!c) Engine::SceneObject::Destroy(o);
    return c;
}

void Kill(Control* c) {
    if (c) Engine::SceneObject::Destroy(c->sceneObject());
}

} // namespace

void PhotoParamControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PhotoParamControl>("Morvane.Noctilo.PhotoParamControl")
        .Inherit<Control>()
        .Field("_lineTemplate", &PhotoParamControl::_lineTemplate)
        .Field("_labelTemplate", &PhotoParamControl::_labelTemplate)
        .Field("_centerShift", &PhotoParamControl::_centerShift)
        .Field("_centerLineHeight", &PhotoParamControl::_centerLineHeight)
        .Field("_lineStride", &PhotoParamControl::_lineStride)
        .Field("_shortLineHeight", &PhotoParamControl::_shortLineHeight)
        .Field("_mediumLineHeight", &PhotoParamControl::_mediumLineHeight)
        .Field("_longLineHeight", &PhotoParamControl::_longLineHeight)
        .Field("_longLineBorderMaxY", &PhotoParamControl::_longLineBorderMaxY)
        .Field("_labelOffset", &PhotoParamControl::_labelOffset)
        .Field("_linesPerValueIndex", &PhotoParamControl::_linesPerValueIndex);
}

void PhotoParamControl::ReadColors() {
    auto& styles = Interface::Styles::Instance();
    itemColor_ = styles.ColorByKey(kItemColor);
    selectedItemColor_ = styles.ColorByKey(kSelectedItemColor);
}

void PhotoParamControl::Restyle(Engine::SceneObject* node) {
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
}

void PhotoParamControl::Awake() {
    Control::Awake();
    ReadColors();
    // A child of the control and not of the nest, so it stays put while the nest slides.
    centerLine_ = InstantiateLine(sceneObject());
    if (centerLine_) {
        centerLine_->sceneObject()->SetName("Center " + sceneObject()->name());
        centerLine_->Anchor = {MIN_SIDE, MIN_SIDE};
        centerLine_->DesignSize.y = static_cast<float>(_centerLineHeight);
        centerLine_->colorTag = kSelectedItemColor;
        Restyle(centerLine_->sceneObject());
    }
    auto* nest = Engine::SceneObject::Create("Nest", sceneObject());
    nest->SetLayer(sceneObject()->layer());
    nest_ = nest->AddComponent<Control>();
    nest_->Anchor = {MIN_SIDE, BOTH_SIDE};
    styleSubscription_ =
        Interface::Styles::Instance().OnModeChanged.Subscribe([self = Engine::Ref<PhotoParamControl>(this)] {
            if (self) self->ReadColors();
        });
}

void PhotoParamControl::OnDestroy() {
    Interface::Styles::Instance().OnModeChanged.Unsubscribe(styleSubscription_);
    DestroyComb();
    Kill(centerLine_);
    centerLine_ = nullptr;
}

void PhotoParamControl::OnEnableImplMorvane() { UpdateLayout(false); }

void PhotoParamControl::SetValueNames(const std::vector<std::string>& names) {
    // A list of fewer than two names is ignored and the old one stays.
    if (names.size() <= 1) return;
    valuesNames_ = names;
    needsFullLayout_ = true;
    // Back to the first value without raising SelectedValueIndexChanged; the comb follows at the
    // next OnLayout.
    selectedValueIndex_ = 0;
}

void PhotoParamControl::SetSelectedValueIndex(int index, bool animated, bool noUpdateLayout) {
    // Out-of-range indexes are dropped, not clamped; OnMove and OnClick rely on it, as they
    // compute an index from any position.
    if (index < 0 || valuesNames_.empty() || index >= static_cast<int>(valuesNames_.size()) ||
        index == selectedValueIndex_)
        return;
    selectedValueIndex_ = index;
    SelectedValueIndexChanged.Raise(this, index);
    // OnMove passes noUpdateLayout because it places the strip itself, at the finger and not at
    // the value.
    if (!noUpdateLayout) UpdateLayout(animated);
}

void PhotoParamControl::UpdateLayout(float offset, bool animated) {
    animation_.reset();
    if (animated) animation_ = Animation{offset, std::nullopt, 0};
    else LayoutAt(offset);
}

void PhotoParamControl::Update() {
    if (!animation_) return;
    if (!animation_->start) {
        animation_->start = currentLayoutOffset_;
        return;
    }
    animation_->elapsed += Engine::Time::deltaTime();
    const float t = std::min(1.0f, animation_->elapsed / kAnimationSeconds);
    // Eases in and out: a quarter of the time gives 0.1875 - 0.03125 = 0.15625 of the way, half
    // the time gives half.
    const float e = 3 * t * t - 2 * t * t * t;
    const float target = animation_->target, start = *animation_->start;
    if (animation_->elapsed >= kAnimationSeconds) animation_.reset();
    LayoutAt(target * e + start * (1 - e));
}

int PhotoParamControl::ShiftedCenter(float width, float) const { return _centerShift + Trunc(width * 0.5 + 0.5); }

int PhotoParamControl::LineBorderMinX(int center, int i, const Control& control) const {
    return center + i * _lineStride - Trunc(control.DesignSize.x * 0.5 + 0.5);
}

// Long lines mark the values, and an even count also gets a medium line halfway: with 10 lines per
// value, i = -10 is long, 5 medium and 3 short. Needs a count above 0, which Rebuild checks before
// it makes a line.
int PhotoParamControl::ChooseLineHeight(int i) const {
    const int n = _linesPerValueIndex;
    if (n != 0 && i % n == 0) return _longLineHeight;
    if (n % 2 != 0) return _shortLineHeight;
    if (i % (n / 2) == 0) return _mediumLineHeight;
    return _shortLineHeight;
}

Interface::Sprite* PhotoParamControl::InstantiateLine(Engine::SceneObject* parent) {
    if (!_lineTemplate) return nullptr;
    auto* o = Engine::Instantiate(_lineTemplate, parent->transform());
    if (o) o->transform()->SetLocalPosition({0, 0, 0});
    return FromCopy<Interface::Sprite>(o);
}

Interface::SpriteText* PhotoParamControl::InstantiateLabel(Engine::SceneObject* parent) {
    if (!_labelTemplate) return nullptr;
    auto* o = Engine::Instantiate(_labelTemplate, parent->transform());
    if (o) o->transform()->SetLocalPosition({0, 0, 0});
    return FromCopy<Interface::SpriteText>(o);
}

Interface::Sprite* PhotoParamControl::InstantiateScaleLine(int center, int i) {
    Interface::Sprite* line = InstantiateLine(nest_->sceneObject());
    if (!line) return nullptr;
    line->sceneObject()->SetLayer(sceneObject()->layer());
    line->Anchor = {MIN_SIDE, MAX_SIDE};
    const int height = ChooseLineHeight(i);
    line->DesignSize.y = static_cast<float>(height);
    // Lines share one vertical middle: with a long line of 20, a short one of 10 and a border of
    // 4, the short one gets 9, so both are centred 14 from the anchored side.
    line->BorderMax.y = static_cast<float>((_longLineHeight - height) * 0.5 + _longLineBorderMaxY);
    line->BorderMin.x = static_cast<float>(LineBorderMinX(center, i, *line));
    Restyle(line->sceneObject());
    return line;
}

Interface::SpriteText* PhotoParamControl::InstantiateScaleLabel(int center, int i) {
    Interface::SpriteText* label = InstantiateLabel(nest_->sceneObject());
    if (!label) return nullptr;
    label->sceneObject()->SetLayer(sceneObject()->layer());
    label->Anchor = {MIN_SIDE, MIN_SIDE};
    label->BorderMin.x = static_cast<float>(center + i * _lineStride - Trunc(label->DesignSize.x * 0.5 + 0.5));
    label->BorderMin.y = static_cast<float>(_labelOffset + _centerLineHeight);
    label->Text(std::to_string(i));
    Restyle(label->sceneObject());
    return label;
}

void PhotoParamControl::DestroyComb() {
    for (auto* l : lines_) Kill(l);
    for (auto* l : labels_) Kill(l);
    lines_.clear();
    labels_.clear();
}

void PhotoParamControl::OnLayout() {
    const Engine::Vector2 s = get_size(true);
    const Engine::Vector2 d(s.x - prevSize_.x, s.y - prevSize_.y);
    if (!(d.x * d.x + d.y * d.y < 1e-10f)) {
        prevSize_ = s;
        needsFullLayout_ = true;
    } else if (!needsFullLayout_) {
        return;
    }
    // Returns with needsFullLayout_ still set, so the work is done by the first layout that has
    // names and a real size.
    if (valuesNames_.empty() || s.x == 0 || s.y == 0) return;
    needsFullLayout_ = false;
    const int c = ShiftedCenter(s.x, s.y);
    if (centerLine_) centerLine_->BorderMin.x = static_cast<float>(c - Trunc(centerLine_->DesignSize.x * 0.5 + 0.5));
    if (nest_) nest_->DesignSize.x = s.x;
    Rebuild();
    LayoutAt(static_cast<float>(selectedValueIndex_ * LongLineStride()));
}

void PhotoParamControl::Rebuild() {
    DestroyComb();
    if (!nest_ || _lineStride <= 0 || _linesPerValueIndex <= 0) return;
    const float width = get_size(true).x;
    const int c = ShiftedCenter(width, get_size(true).y);
    const int stride = LongLineStride();
    auto label = [&](int i, std::vector<Interface::SpriteText*>& into) {
        if (i % _linesPerValueIndex != 0) return;
        if (auto* l = InstantiateScaleLabel(c, i)) into.push_back(l);
    };
    // Left of the centre, made outwards and then turned to run left to right.
    std::vector<Interface::SpriteText*> leftLabels;
    for (int i = 0;; --i) {
        auto* line = InstantiateScaleLine(c, i);
        if (!line) break;
        lines_.push_back(line);
        label(i, leftLabels);
        if (line->BorderMin.x + stride < 0) break;
    }
    std::reverse(lines_.begin(), lines_.end());
    std::reverse(leftLabels.begin(), leftLabels.end());
    zeroLineIndex_ = static_cast<int>(lines_.size()) - 1;
    zeroLabelIndex_ = static_cast<int>(leftLabels.size()) - 1;
    labels_ = std::move(leftLabels);
    for (int i = 1;; ++i) {
        auto* line = InstantiateScaleLine(c, i);
        if (!line) break;
        lines_.push_back(line);
        label(i, labels_);
        if (width < line->BorderMin.x - stride) break;
    }
}

void PhotoParamControl::LayoutAt(float offset) {
    currentLayoutOffset_ = offset;
    if (lines_.empty() || labels_.empty() || valuesNames_.empty() || !nest_) return;
    const int stride = LongLineStride();
    // Splits the offset into whole values and a remainder: 230 with 100 between values gives n = 2
    // and r = 30, so the nest moves 30 left and the zero label shows name 2. As the comb repeats
    // with every value, the switch from r near 100 back to 0 doesn't show.
    const int n = Trunc(offset / stride);
    const float r = offset - static_cast<float>(n * stride);
    nest_->BorderMin.x = -r;
    const int count = static_cast<int>(valuesNames_.size());
    for (int k = 0; k < static_cast<int>(labels_.size()); ++k) {
        const int name = n + k - zeroLabelIndex_;
        labels_[k]->Text(name >= 0 && name < count ? valuesNames_[name] : std::string());
    }
    const float u = r / static_cast<float>(stride);
    if (zeroLabelIndex_ >= 0 && zeroLabelIndex_ < static_cast<int>(labels_.size()))
        labels_[zeroLabelIndex_]->SetColor(selectedItemColor_ * (1 - u) + itemColor_ * u);
    if (zeroLabelIndex_ + 1 < static_cast<int>(labels_.size()))
        labels_[zeroLabelIndex_ + 1]->SetColor(selectedItemColor_ * u + itemColor_ * (1 - u));
    for (int j = 0; j < 10 && zeroLineIndex_ + j < static_cast<int>(lines_.size()); ++j) {
        const float dj = std::min(1.0f, std::fabs(r - static_cast<float>(j * _lineStride)) / _lineStride);
        Interface::Sprite* line = lines_[zeroLineIndex_ + j];
        line->color = selectedItemColor_ * (1 - dj) + itemColor_ * dj;
        line->UpdateColors();
    }
    nest_->Layout(this);
}

void PhotoParamControl::OnMove(Engine::Vector2, Engine::Vector2 deltaPos) {
    const float offset = currentLayoutOffset_ - deltaPos.x / PixelScale();
    const int index = Trunc(offset / LongLineStride() + 0.5);
    if (index != selectedValueIndex_) SetSelectedValueIndex(index, false, true);
    // Follows the finger even past the ends, where the selection stays at its last valid value.
    UpdateLayout(offset, false);
}

void PhotoParamControl::OnSlide(Engine::Vector2, Engine::Vector2 deltaPos, float) {
    if (std::fabs(deltaPos.x) > kFlingPixels && !valuesNames_.empty()) {
        const int last = static_cast<int>(valuesNames_.size()) - 1;
        // One value for every kFlingPixels of movement: three times that to the left from index 4
        // gives 7, or the last index if the list ends sooner.
        const int index = std::clamp(selectedValueIndex_ - Trunc(deltaPos.x / kFlingPixels), 0, last);
        if (index != selectedValueIndex_) {
            SetSelectedValueIndex(index, true);
            return;
        }
    }
    // A short movement, or a fling at the end of the list, still needs this, as OnMove may have
    // left the strip between two values.
    UpdateLayout(true);
}

void PhotoParamControl::OnClick(Engine::Vector2 pos) {
    const float widthPixels = get_size(false).x;
    // Turns a screen position into points from the control's left edge: on a screen 1080 wide,
    // with the control 1000 pixels wide at position 0 and scale 2, a tap at 740 gives (740 - 40) /
    // 2 = 350.
    const float x =
        (pos.x - (static_cast<float>(Engine::Screen::width()) - widthPixels) / 2 - position.x) / PixelScale();
    const Engine::Vector2 s = get_size(true);
    // That tap is 100 right of a centre at 250; from offset 200 it points to 300, which is index 3
    // at 100 per value.
    const float offset = currentLayoutOffset_ + x - static_cast<float>(ShiftedCenter(s.x, s.y));
    SetSelectedValueIndex(Trunc(offset / LongLineStride() + 0.5), true);
}

} // namespace Morvane::Noctilo
