/*
 * Builds one button per mode in a row under a nest and slides the nest to bring a mode to the
 * middle. Taps and flings go through SetSelectedMode, which raises the event and then calls
 * UpdateLayout; that either places the strip at once or leaves an animation for Update to advance.
 * Both ways end in LayoutAt, which moves the nest and blends the colours. Positions are offsets in
 * points from the nest's left edge.
 */
#include "app/Interface/PhotoView/PhotoModeControl.h"

#include <algorithm>
#include <cmath>

#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {
namespace {
constexpr const char* kItemColor = "PhotoControlColor";
constexpr const char* kSelectedItemColor = "PhotoControlSelectedColor";
} // namespace

void PhotoModeControl::RegisterComponentTypes() {
    Engine::ComponentRegistry::Register<PhotoModeItem>("Morvane.Noctilo.PhotoModeItem")
        .Inherit<Interface::Button>()
        .Field("_text", &PhotoModeItem::_text);
    Engine::ComponentRegistry::Register<PhotoModeControl>("Morvane.Noctilo.PhotoModeControl")
        .Inherit<Interface::Control>()
        .Field("_itemTemplate", &PhotoModeControl::_itemTemplate);
}

const char* PhotoModeControl::ModeTag(Mode mode) {
    switch (mode) {
    case Mode::Manual: return "PhotoModeManual";
    case Mode::Auto: return "PhotoModeAuto";
    case Mode::Star: return "PhotoModeStar";
    case Mode::Moon: return "PhotoModeMoon";
    case Mode::Land: return "PhotoModeLand";
    }
    return "";
}

void PhotoModeControl::ReadColors() {
    auto& styles = Interface::Styles::Instance();
    itemColor_ = styles.ColorByKey(kItemColor);
    selectedItemColor_ = styles.ColorByKey(kSelectedItemColor);
}

void PhotoModeControl::Awake() {
    Control::Awake();
    ReadColors();
    auto* nest = Engine::SceneObject::Create("Nest", sceneObject());
    nest->SetLayer(sceneObject()->layer());
    nest_ = nest->AddComponent<Control>();
    nest_->Anchor = {MIN_SIDE, BOTH_SIDE};
    auto& styles = Interface::Styles::Instance();
    for (int m = 0; m < kModeCount && _itemTemplate; ++m) {
        const Mode mode = static_cast<Mode>(m);
        auto* o = Engine::Instantiate(_itemTemplate, nest->transform());
        auto* item = o ? o->GetComponent<PhotoModeItem>() : nullptr;
        if (!item) {
            if (o) Engine::Object::Destroy(o);
            // Stops instead of skipping, because an item's index in items_ has to equal its mode's
            // number for OffsetOf.
            break;
        }
        o->transform()->SetLocalPosition({0, 0, 0});
        item->DesignSize.y = DesignSize.y;
        if (item->Text()) item->Text()->Text(Localization::Localize(ModeTag(mode)));
        Interface::UIUtils::ChangeStyleRecursively(
            o, [&styles](const std::string& k) { return styles.ColorByKey(k); },
            [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
        item->OnButtonClick.Subscribe([this, mode](Interface::Button*) { SetSelectedMode(mode, true); });
        items_.push_back(item);
    }
    // Laid out once, so the texts know their sizes.
    Control* parent = sceneObject()->parent() ? sceneObject()->parent()->GetComponent<Control>() : nullptr;
    Layout(parent);
    float left = 0;
    for (PhotoModeItem* item : items_) {
        item->Anchor = {MIN_SIDE, item->Anchor[1]};
        float width = 0;
        if (Interface::SpriteText* text = item->Text()) {
            const float size = text->RealCharacterSize() > 0 ? text->RealCharacterSize() : text->BaseCharacterSize();
            width = text->BorderMin.x + text->BorderMax.x + text->GetTextWidthForCharacterSize(text->Text(), size);
        }
        item->DesignSize.x = width;
        // Items stand edge to edge: widths of 60 and 80 give left borders 0 and 60, so their
        // centres are at 30 and 100.
        item->BorderMin.x = left;
        left += width;
    }
    nest_->DesignSize.x = left;
    styleSubscription_ = styles.OnModeChanged.Subscribe([self = Engine::Ref<PhotoModeControl>(this)] {
        // Only the stored colours change here; LayoutAt applies them to the names the next time it
        // runs.
        if (self) self->ReadColors();
    });
}

void PhotoModeControl::Start() { UpdateLayout(false); }

void PhotoModeControl::OnEnableImplMorvane() { UpdateLayout(false); }

void PhotoModeControl::OnDestroy() {
    Interface::Styles::Instance().OnModeChanged.Unsubscribe(styleSubscription_);
    for (PhotoModeItem* item : items_) Engine::Object::Destroy(item->sceneObject());
    items_.clear();
}

void PhotoModeControl::SetSelectedMode(Mode mode, bool animated) {
    if (mode == selectedMode_) return;
    // Stored before the event, so a handler that asks for SelectedMode gets the new one.
    selectedMode_ = mode;
    OnSelectedModeChanged(mode);
    UpdateLayout(animated);
}

float PhotoModeControl::OffsetOf(Mode mode) const {
    const auto i = static_cast<size_t>(mode);
    if (i >= items_.size()) return 0;
    return items_[i]->BorderMin.x + items_[i]->DesignSize.x / 2;
}

// Inverse of the border set in LayoutAt: in a strip 300 wide, a nest border of 50 means that
// offset 150 - 50 = 100 is in the middle.
float PhotoModeControl::ShownOffset() const { return nest_ ? get_size(true).x / 2 - nest_->BorderMin.x : 0; }

void PhotoModeControl::UpdateLayout(bool animated) {
    animation_.reset();
    const float target = OffsetOf(selectedMode_);
    // The start is left open and read from the strip in the first Update, so a change in mid-slide
    // goes on from where the strip stands.
    if (animated) animation_ = Animation{target, std::nullopt, 0};
    else LayoutAt(target);
}

void PhotoModeControl::Update() {
    if (!animation_) return;
    if (!animation_->start) {
        animation_->start = ShownOffset();
        return;
    }
    animation_->elapsed += Engine::Time::deltaTime();
    const float t = std::min(1.0f, animation_->elapsed / kAnimationSeconds);
    const float offset = animation_->target * t + *animation_->start * (1 - t);
    // Cleared only after the offset is computed from it; t is 1 by then, so the last frame lands
    // on the target.
    if (animation_->elapsed >= kAnimationSeconds) animation_.reset();
    LayoutAt(offset);
}

void PhotoModeControl::LayoutAt(float offset) {
    if (!nest_) return;
    nest_->BorderMin.x = get_size(true).x / 2 - offset;
    const int n = static_cast<int>(items_.size());
    for (int i = 0; i < n; ++i) {
        PhotoModeItem* item = items_[i];
        const float own = item->DesignSize.x;
        const float a = item->BorderMin.x + own / 2 - offset;
        float t = 0;
        if (a != 0) {
            // The neighbour on the side of the middle; the blend is complete when that one's
            // centre stands there. With centres 30 and 100 and offset 65, both are 35 away out of
            // 70, so t is 0.5 for each. An end item with no such neighbour gets itemColor_ in
            // full.
            const int neighbour = a > 0 ? i - 1 : i + 1;
            t = 1;
            if (neighbour >= 0 && neighbour < n)
                t = std::min(1.0f, std::fabs(a) / ((own + items_[neighbour]->DesignSize.x) / 2));
        }
        if (Interface::SpriteText* text = item->Text()) text->SetColor(selectedItemColor_ * (1 - t) + itemColor_ * t);
    }
    nest_->Layout(this);
}

void PhotoModeControl::OnSlide(Engine::Vector2, Engine::Vector2 deltaPos, float) {
    if (std::fabs(deltaPos.x) <= kFlingPixels) return;
    // A fling to the right goes to the previous mode; from Manual that gives -1 and is ignored, as
    // is a step past Land.
    const int next = static_cast<int>(selectedMode_) + (deltaPos.x > 0 ? -1 : 1);
    if (next >= 0 && next < kModeCount) SetSelectedMode(static_cast<Mode>(next), true);
}

} // namespace Morvane::Noctilo
