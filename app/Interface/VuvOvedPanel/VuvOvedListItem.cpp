/*
 * Shows one sky object as a list entry and keeps it current with a clock. SetState binds the
 * object, fills the texts, picture and events and subscribes to the clock; LayoutControl then
 * sizes everything from the entry's width, so it has to follow SetState. Later clock events pass
 * through OnTimeChanged, which refreshes the same parts from the stored object and width once a
 * minute has built up. Touches drive a separate progress value that OnLayout turns into the
 * background's scale.
 */
#include "app/Interface/VuvOvedPanel/VuvOvedListItem.h"

#include <algorithm>
#include <cmath>

#include "app/Interface/VuvOvedPanel/IVuvOvedProvider.h"
#include "app/Interface/VuvOvedPanel/VuvOvedAppearancesControl.h"
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"
#include "common/EngineAnimatedFloat.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/SkyObject.h"
#include "sky/SkyCalculator/CalendarEventObject.h"

namespace Morvane::Noctilo::VuvOved {

namespace {
// One minute as a fraction of a day, the unit of Julian dates.
constexpr double kMinuteDays = 1.0 / 1440;
// The body fills this share of its frame (deep-sky pictures leave it more room).
constexpr float kBodyShare = 0.37f;
constexpr float kDeepSkyBodyShare = 0.45f;

float Lerp(Engine::Vector2 pair, float t) { return pair.x + t * (pair.y - pair.x); }

// The key is stored on the control as its tag before colouring, so a later pass over the tags
// finds the same colour.
void Colorize(Interface::Colored* control, const std::string& key) {
    if (!control) return;
    control->colorTag = key;
    control->ColorizeByTag([](const std::string& k) { return Interface::Styles::Instance().ColorByKey(k); });
}
} // namespace

void VuvOvedListItem::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedListItem>("Morvane.Noctilo.VuvOved.VuvOvedListItem")
        .Inherit<Interface::Control>()
        .Field("_background", &VuvOvedListItem::_background)
        .Field("_shadowTop", &VuvOvedListItem::_shadowTop)
        .Field("_content", &VuvOvedListItem::_content)
        .Field("_image", &VuvOvedListItem::_image)
        .Field("_title", &VuvOvedListItem::_title)
        .Field("_comment", &VuvOvedListItem::_comment)
        .Field("_appearancesControl", &VuvOvedListItem::_appearancesControl)
        .Field("_expandButton", &VuvOvedListItem::_expandButton)
        .Field("_colorTag", &VuvOvedListItem::_colorTag)
        .Field("_titleHeight", &VuvOvedListItem::_titleHeight)
        .Field("_itemWidth", &VuvOvedListItem::_itemWidth)
        .Field("_itemHeight", &VuvOvedListItem::_itemHeight)
        .Field("_backgroundHeight", &VuvOvedListItem::_backgroundHeight)
        .Field("_backgroundBorderMaxY", &VuvOvedListItem::_backgroundBorderMaxY)
        .Field("_imageSize", &VuvOvedListItem::_imageSize)
        .Field("_imageBorderMaxY", &VuvOvedListItem::_imageBorderMaxY)
        .Field("_imageBorderMinX", &VuvOvedListItem::_imageBorderMinX)
        .Field("_titleBorderMaxY", &VuvOvedListItem::_titleBorderMaxY)
        .Field("_titleFontSize", &VuvOvedListItem::_titleFontSize)
        .Field("_titleSpace", &VuvOvedListItem::_titleSpace)
        .Field("_commentBorderMaxY", &VuvOvedListItem::_commentBorderMaxY)
        .Field("_appearancesBorderMaxY", &VuvOvedListItem::_appearancesBorderMaxY)
        .Field("_zoomAnimationDuration", &VuvOvedListItem::_zoomAnimationDuration)
        .Field("_pressScale", &VuvOvedListItem::_pressScale);
}

VuvOvedListItem::VuvOvedListItem() = default;

VuvOvedListItem::~VuvOvedListItem() = default;

void VuvOvedListItem::Awake() {
    Control::Awake();
    // Made here and not in the constructor; the touch handlers and OnLayout therefore check for
    // null.
    zoomProgress_ = std::make_unique<EngineAnimatedFloat>(0.0f, nullptr, Engine::Ref<Engine::Component>(this));
}

void VuvOvedListItem::OnDestroy() {
    // The clock's handler captures this entry, so it must be gone before the entry is.
    Unsubscribe();
    Control::OnDestroy();
}

// An id of 0 means no subscription, which makes a repeated call do nothing.
void VuvOvedListItem::Unsubscribe() {
    if (timeProvider_ && timeChangedId_ != 0) timeProvider_->TimeChanged().Unsubscribe(timeChangedId_);
    timeChangedId_ = 0;
}

// Can be called again and again on a pooled entry, with another object or the same one. With no
// provider or no clock it stores what it got and leaves the texts and picture as they were.
void VuvOvedListItem::SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, Sky::ITimeProvider* timeProvider,
                               IVuvOvedProvider* vuvOvedProvider) {
    skyObject_ = skyObject;
    vuvOvedProvider_ = vuvOvedProvider;
    // Must run before the new clock is stored, because Unsubscribe works on the old one. With the
    // same clock the subscription is kept.
    if (timeProvider != timeProvider_) Unsubscribe();
    timeProvider_ = timeProvider;
    if (!vuvOvedProvider_ || !timeProvider_) return;
    // Set before the comment, picture and events, which all use this date.
    lastJd_ = timeProvider_->Jd();
    const std::string title = vuvOvedProvider_->GetTitle(skyObject_);
    sceneObject()->SetName(title);
    if (_title) _title->Text(title);
    if (_comment) _comment->Text(vuvOvedProvider_->GetComment(skyObject_, lastJd_, false));
    ShowPicture();
    const std::string key = _colorTag + vuvOvedProvider_->GetName(skyObject_);
    Colorize(_comment.get(), key);
    Colorize(_shadowTop.get(), key);
    // The id guards against a second subscription when the entry is bound again to the same clock.
    if (timeChangedId_ == 0)
        timeChangedId_ = timeProvider_->TimeChanged().Subscribe([this](double jdUtc) { OnTimeChanged(jdUtc); });
    if (_appearancesControl) _appearancesControl->SetState(skyObject_, lastJd_, *vuvOvedProvider_, true);
    // Saturn's rings would cut through a neighbour's picture drawn in front.
    if (skyObject_ && skyObject_->type() == Sky::SkyCalculator::CalendarEventObject::Saturn.Type() &&
        skyObject_->id() == Sky::SkyCalculator::CalendarEventObject::Saturn.Number()) {
        auto p = sceneObject()->transform()->localPosition();
        p.z = 0;
        sceneObject()->transform()->SetLocalPosition(p);
    }
}

// Sizes the entry by blending each layout pair with one factor t, and sets DesignSize.y, which the
// list takes as the row height. A width of 0 is ignored, so the last real layout stays.
void VuvOvedListItem::LayoutControl(float width) {
    if (width == 0) return;
    width_ = width;
    const float span = _itemWidth.y - _itemWidth.x;
    // With _itemWidth (300, 500), a width of 400 gives t = 0.5, and a pair (80, 120) becomes 100.
    // Widths outside the range are clamped to its ends; a range of no width takes the second
    // values.
    const float t = span == 0 ? 1.0f : std::clamp((width - _itemWidth.x) / span, 0.0f, 1.0f);
    const auto pixel = [this, t](Engine::Vector2 pair) { return WholePixel(Lerp(pair, t)); };
    if (_title) _title->BaseCharacterSize(std::floor(Lerp(_titleFontSize, t)));

    DesignSize.y = pixel(_itemHeight);
    const float backgroundHeight = pixel(_backgroundHeight);
    const float backgroundTop = pixel(_backgroundBorderMaxY);
    for (Interface::Control* c : {_content.get(), static_cast<Interface::Control*>(_background.get())}) {
        if (!c) continue;
        c->DesignSize.y = backgroundHeight;
        c->BorderMax.y = backgroundTop;
    }

    const float s = pixel(_imageSize);
    const bool deepSky = skyObject_ && skyObject_->type() == Sky::SkyObjectType::DeepSpace;
    // s is the size of the body, and the frame is larger by the body's share. For s = 37 the side
    // is 37 / 0.37 = 100; a deep-sky object with s = 45 also gets 100.
    const float side = s / (deepSky ? kDeepSkyBodyShare : kBodyShare);
    const float d = pixel(_imageBorderMinX);
    if (_image) {
        _image->DesignSize = {side, side};
        // The frame's surplus, (side - s) / 2 on each edge, is taken off the borders so that the
        // body and not the frame lands at the configured place. With side 100 and s = 37 the left
        // border is d - 31.5, which puts the body's edge at d.
        _image->BorderMax.y = pixel(_imageBorderMaxY) - backgroundTop - (side - s) / 2;
        _image->BorderMin.x = d - (side - s) / 2;
    }

    // The same margin is kept on both sides, so the text stays centred in the entry although the
    // picture is only on the left. With s = 60, d = 10 and a space of 10, a 400 wide entry leaves
    // 400 - 2 * 80 = 240 for text.
    const float m = s + d + _titleSpace;
    const float textWidth = width_ - 2 * m;
    if (_title) {
        // A space in the title is taken as the sign that it may wrap, and selects the taller
        // height.
        const bool twoLines = _title->Text().find(' ') != std::string::npos;
        _title->multiline = twoLines;
        _title->DesignSize = {textWidth, twoLines ? _titleHeight.y : _titleHeight.x};
        _title->BorderMax.y = pixel(_titleBorderMaxY);
        _title->BorderMin.x = _title->BorderMax.x = m;
        _title->SetExpectedWidth(textWidth);
    }
    if (_comment) {
        _comment->BorderMax.y = pixel(_commentBorderMaxY);
        _comment->BorderMin.x = _comment->BorderMax.x = m;
        _comment->DesignSize.x = textWidth;
        _comment->SetExpectedWidth(textWidth);
    }
    if (_appearancesControl) {
        _appearancesControl->LayoutControl(width_);
        _appearancesControl->BorderMax.y = pixel(_appearancesBorderMaxY);
    }
}

void VuvOvedListItem::ShowPicture() {
    if (!_image || !skyObject_) return;
    auto* picture = _image->sceneObject()->GetComponentInChildren<VuvOvedObjectPhotoImage>(true);
    if (!picture) return;
    picture->SkyObject({skyObject_->type(), skyObject_->id()});
    picture->Jd(lastJd_);
}

void VuvOvedListItem::OnTimeChanged(double jdUtc) {
    if (!timeProvider_ || !vuvOvedProvider_) return;
    const double now = timeProvider_->Jd();
    // Compared with the last refresh and not the last event, so small ticks add up: with one every
    // 25 seconds, the third refreshes. The absolute value lets a step back in time through as
    // well.
    if (std::fabs(now - lastJd_) < kMinuteDays) return;
    (void)jdUtc;
    lastJd_ = now;
    if (_comment) _comment->Text(vuvOvedProvider_->GetComment(skyObject_, lastJd_, false));
    ShowPicture();
    if (_appearancesControl) {
        _appearancesControl->SetState(skyObject_, lastJd_, *vuvOvedProvider_, true);
        // The events were just set anew and have to be placed again; no list layout follows here,
        // so the stored width is used.
        _appearancesControl->LayoutControl(width_);
    }
}

void VuvOvedListItem::OnBegin(Engine::Vector2) {
    if (zoomProgress_) zoomProgress_->ChangeValue(1.0f, _zoomAnimationDuration);
}

void VuvOvedListItem::OnEnd() {
    if (zoomProgress_) zoomProgress_->ChangeValue(0.0f, _zoomAnimationDuration);
}

void VuvOvedListItem::OnClick(Engine::Vector2) {
    if (ExpandButtonClick) ExpandButtonClick();
}

void VuvOvedListItem::OnLayout() {
    const float z = zoomProgress_ ? std::clamp(zoomProgress_->Value(), 0.0f, 1.0f) : 0.0f;
    const float p = _pressScale;
    // At z = 0 this is 1 and at z = 1 it is exactly p. Halfway with p = 0.97 it is 0.97 / 0.985,
    // about 0.985.
    const float scale = p / (p + (1 - p) * z);
    if (_background) _background->sceneObject()->transform()->SetLocalScale({scale, scale, 1});
    if (_shadowTop) {
        auto* shadow = _shadowTop->sceneObject()->transform();
        // Only x and y are reset; z keeps the shadow's depth.
        shadow->SetLocalPosition({0, 0, shadow->localPosition().z});
    }
}

} // namespace Morvane::Noctilo::VuvOved
