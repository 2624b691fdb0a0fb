/*
 * Fills, lays out and animates the card of one sky object, which grows out of a list row and
 * shrinks back into it. Expand runs the main path: SetState fills the texts and blocks, activation
 * and StartAnimation make sure the layout is current, and the animator gets two sets of values,
 * the row's and the card's. LayoutControl computes the card's own geometry and saves it in
 * cardParams_; GetAnimationParams adds the row's side. Time and day events refresh the content or
 * raise flags, and OnLayout handles those flags in a fixed order before it advances the animation.
 */
#include "app/Interface/VuvOvedPanel/VuvOvedControl.h"

#include <algorithm>
#include <cmath>

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphContainer.h"
#include "app/Interface/VuvOvedPanel/IVuvOvedProvider.h"
#include "app/Interface/VuvOvedPanel/Symbols.h"
#include "app/Interface/VuvOvedPanel/VuvOvedAltAzmRaDecControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedAppearancesControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedListItem.h"
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"
#include "common/Device.h"
#include "common/EngineLib/ColorHexExtension.h"
#include "common/Formatters/FormatUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Text/DotNetFormat.h"
#include "platform/Time/Time.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/SkyObject.h"
#include "sky/SkyCalculator/CalendarEventObject.h"

namespace Morvane::Noctilo::VuvOved {

namespace {

using P = AnimationParamType;
// One minute as a fraction of a day, the unit of the Julian dates compared in OnTimeChanged.
constexpr double kMinuteDays = 1.0 / 1440;
constexpr double kRadToDeg = 57.29578;

// Blends from pair.x at 0 to pair.y at 1: {14, 18} at 0.5 gives 16. It does not clamp; the layout
// passes a t that LayoutControl has already limited to 0..1.
float Lerp(Engine::Vector2 pair, float t) { return pair.x + t * (pair.y - pair.x); }

// Type and id must both match, since an id alone does not tell objects of different types apart. A
// null object matches nothing.
bool Is(const Sky::SkyObject* o, const Sky::SkyCalculator::CalendarEventObject& kind) {
    return o && o->type() == kind.Type() && o->id() == kind.Number();
}

// BorderMax.y serves as the offset from the parent's top, so an offset of 40 and a height of 100
// end at 140. A missing control counts as 0, which lets the next block start at the top.
float Bottom(const Interface::Control* c) { return c ? c->BorderMax.y + c->DesignSize.y : 0; }

// The tag is stored before the lookup because ColorizeByTag takes its key from it.
void Colorize(Interface::Colored* control, const std::string& key) {
    if (!control) return;
    control->colorTag = key;
    control->ColorizeByTag([](const std::string& k) { return Interface::Styles::Instance().ColorByKey(k); });
}

} // namespace

void VuvOvedControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedControl>("Morvane.Noctilo.VuvOved.VuvOvedControl")
        .Inherit<Interface::Control>()
        .Field("_contentControl", &VuvOvedControl::_contentControl)
        .Field("_leftControl", &VuvOvedControl::_leftControl)
        .Field("_rightControl", &VuvOvedControl::_rightControl)
        .Field("_background", &VuvOvedControl::_background)
        .Field("_shadow", &VuvOvedControl::_shadow)
        .Field("_bottomShadow", &VuvOvedControl::_bottomShadow)
        .Field("_shareButton", &VuvOvedControl::_shareButton)
        .Field("_expandButtonFake", &VuvOvedControl::_expandButtonFake)
        .Field("_collapseButton", &VuvOvedControl::_collapseButton)
        .Field("_title", &VuvOvedControl::_title)
        .Field("_titleNormal", &VuvOvedControl::_titleNormal)
        .Field("_titlePressed", &VuvOvedControl::_titlePressed)
        .Field("_titleFake", &VuvOvedControl::_titleFake)
        .Field("_comment", &VuvOvedControl::_comment)
        .Field("_commentFake", &VuvOvedControl::_commentFake)
        .Field("_angularSizeMagnitudeControl", &VuvOvedControl::_angularSizeMagnitudeControl)
        .Field("_angularSizeControl", &VuvOvedControl::_angularSizeControl)
        .Field("_angularSizeSymbol", &VuvOvedControl::_angularSizeSymbol)
        .Field("_angularSizeText", &VuvOvedControl::_angularSizeText)
        .Field("_magnitudeControl", &VuvOvedControl::_magnitudeControl)
        .Field("_magnitudeSymbol", &VuvOvedControl::_magnitudeSymbol)
        .Field("_magnitudeText", &VuvOvedControl::_magnitudeText)
        .Field("_image", &VuvOvedControl::_image)
        .Field("_imageSprite", &VuvOvedControl::_imageSprite)
        .Field("_appearancesControl", &VuvOvedControl::_appearancesControl)
        .Field("_graphContainer", &VuvOvedControl::_graphContainer)
        .Field("_graphControl", &VuvOvedControl::_graphControl)
        .Field("_graphGradientContainer", &VuvOvedControl::_graphGradientContainer)
        .Field("_altAzmRaDecControl", &VuvOvedControl::_altAzmRaDecControl)
        .Field("_minContentBorder", &VuvOvedControl::_minContentBorder)
        .Field("_buttonBorderX", &VuvOvedControl::_buttonBorderX)
        .Field("_titleHeight", &VuvOvedControl::_titleHeight)
        .Field("_commentBorderX", &VuvOvedControl::_commentBorderX)
        .Field("_colorTag", &VuvOvedControl::_colorTag)
        .Field("_angularSizeMagnitudeSpace", &VuvOvedControl::_angularSizeMagnitudeSpace)
        .Field("_width", &VuvOvedControl::_width)
        .Field("_height", &VuvOvedControl::_height)
        .Field("_topButtonsBorderMaxY", &VuvOvedControl::_topButtonsBorderMaxY)
        .Field("_titleFontSize", &VuvOvedControl::_titleFontSize)
        .Field("_titleBorderMaxY", &VuvOvedControl::_titleBorderMaxY)
        .Field("_commentFontSize", &VuvOvedControl::_commentFontSize)
        .Field("_commentBorderMaxY", &VuvOvedControl::_commentBorderMaxY)
        .Field("_sizeMagnitudeBorderMaxY", &VuvOvedControl::_sizeMagnitudeBorderMaxY)
        .Field("_imageSize", &VuvOvedControl::_imageSize)
        .Field("_imageBorderMaxY", &VuvOvedControl::_imageBorderMaxY)
        .Field("_graphBorderMaxY", &VuvOvedControl::_graphBorderMaxY)
        .Field("_altAzmRaDecBorderMaxY", &VuvOvedControl::_altAzmRaDecBorderMaxY)
        .Field("_expandTimes", &VuvOvedControl::_expandTimes)
        .Field("_collapseTimes", &VuvOvedControl::_collapseTimes)
        .Field("_expandMorphTimes", &VuvOvedControl::_expandMorphTimes)
        .Field("_collapseMorphTimes", &VuvOvedControl::_collapseMorphTimes);
}

VuvOvedControl::VuvOvedControl() = default;

VuvOvedControl::~VuvOvedControl() = default;

void VuvOvedControl::Awake() {
    Control::Awake();
    // Expand may have set a provider before the card first woke; that one is kept.
    if (!provider_) provider_ = ServiceInitializer::Instance<IVuvOvedProvider>();
    AnimationTargets t;
    t.content = _contentControl.get();
    t.left = _leftControl.get();
    t.right = _rightControl.get();
    t.background = _background.get();
    // The backdrop is handed in through SetBackdrop, not held as a field of the card like the
    // other targets. If it came before Awake, backdrop_ has kept it until now.
    t.shadow = backdrop_;
    t.topShadow = _shadow.get();
    t.bottomShadow = _bottomShadow.get();
    t.shareButton = _shareButton.get();
    t.expandButtonFake = _expandButtonFake.get();
    t.collapseButton = _collapseButton.get();
    t.title = _title.get();
    t.titleNormal = _titleNormal.get();
    t.titleFake = _titleFake.get();
    t.comment = _comment.get();
    t.commentFake = _commentFake.get();
    t.angularSizeMagnitude = _angularSizeMagnitudeControl.get();
    t.image = _image.get();
    t.imageSprite = _imageSprite.get();
    t.appearances = _appearancesControl.get();
    t.graphContainer = _graphContainer.get();
    t.graphGradient = _graphGradientContainer.get();
    t.altAzmRaDec = _altAzmRaDecControl.get();
    animator_.SetTargets(t);
    // Joins the four phase times and the three morph times into one set of durations, in the field
    // order of AnimationDurations.
    const auto durations = [](Engine::Vector4 a, Engine::Vector3 m) {
        return AnimationDurations{a.x, a.y, a.z, a.w, m.x, m.y, m.z};
    };
    animator_.expandScenario.durations = durations(_expandTimes, _expandMorphTimes);
    animator_.collapseScenario.durations = durations(_collapseTimes, _collapseMorphTimes);
    // StartEndAnimation is looked up when the animation starts or ends, so it may be assigned or
    // replaced after Awake.
    animator_.SetHandler([this](bool start, bool expand) {
        if (StartEndAnimation) StartEndAnimation(start, expand);
    });
    // The animator changes the width of the event row step by step and needs the row spread again
    // for each width it passes.
    animator_.SetAppearancesLayout([this](float width) {
        if (_appearancesControl) _appearancesControl->LayoutControl(width);
    });
    // The title works as a second collapse button, so both lead to CollapseClick and share its
    // guard against a running animation.
    if (_shareButton) _shareButton->OnButtonClick.Subscribe([this](Interface::Button*) { ShareClick(); });
    if (_collapseButton) _collapseButton->OnButtonClick.Subscribe([this](Interface::Button*) { CollapseClick(); });
    if (_title) _title->OnButtonClick.Subscribe([this](Interface::Button*) { CollapseClick(); });
    // The graph keeps its curves while the card changes size.
    if (_graphContainer) _graphContainer->IsAnimating([this] { return IsAnimating(); });
}

// Works before and after Awake: backdrop_ keeps the pointer for Awake to pick up, while an
// animator that already has targets gets the same set back with just the shadow replaced.
void VuvOvedControl::SetBackdrop(Interface::Control* backdrop) {
    backdrop_ = backdrop;
    auto t = animator_.expandScenario.targets;
    t.shadow = backdrop;
    animator_.SetTargets(t);
}

void VuvOvedControl::OnDestroy() {
    // The event handlers capture this, so they have to be gone before the card is.
    Unsubscribe();
    Control::OnDestroy();
}

void VuvOvedControl::Unsubscribe() {
    if (timeProvider_) {
        if (timeChangedId_) timeProvider_->TimeChanged().Unsubscribe(timeChangedId_);
        if (dayChangedId_) timeProvider_->DayChanged().Unsubscribe(dayChangedId_);
    }
    // Zero means no subscription, so a second call does nothing.
    timeChangedId_ = dayChangedId_ = 0;
}

void VuvOvedControl::Init(Sky::ITimeProvider* timeProvider) {
    // Must come before timeProvider_ is replaced, because the ids belong to the old provider.
    // Passing null therefore just detaches the card from time events.
    Unsubscribe();
    timeProvider_ = timeProvider;
    if (!timeProvider_) return;
    timeChangedId_ = timeProvider_->TimeChanged().Subscribe([this](double jdUtc) { OnTimeChanged(jdUtc); });
    dayChangedId_ = timeProvider_->DayChanged().Subscribe([this](double jdUtc) { OnDayChanged(jdUtc); });
    if (_graphContainer) _graphContainer->Init(timeProvider_);
}

bool VuvOvedControl::IsShown() const { return sceneObject()->activeSelf(); }

bool VuvOvedControl::IsPortrait() const { return Device::IsPortrait(); }

// Needs Init to have supplied a time provider. Without one, or with a null object or provider, the
// arguments are stored but the card's content stays as it was.
void VuvOvedControl::SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, IVuvOvedProvider* vuvOvedProvider) {
    skyObject_ = skyObject;
    provider_ = vuvOvedProvider;
    if (!provider_ || !timeProvider_ || !skyObject_) return;
    // Every block below is filled for this one moment, and OnTimeChanged measures its one-minute
    // step from it.
    lastJd_ = timeProvider_->Jd();
    const std::string title = provider_->GetTitle(skyObject_);
    // The same title goes into the normal, pressed and fake texts, so switching between them
    // during a press or an animation does not change the wording.
    for (auto* text : {_titleNormal.get(), _titlePressed.get(), _titleFake.get()})
        if (text) text->Text(title);
    const std::string comment = provider_->GetComment(skyObject_, lastJd_, true);
    for (auto* text : {_comment.get(), _commentFake.get()})
        if (text) text->Text(comment);
    objectNameValue_ = provider_->GetName(skyObject_);
    // The colour key is the card's prefix plus the object's name. OnTimeChanged builds it again
    // from the stored name.
    const std::string key = _colorTag + objectNameValue_;
    Colorize(_comment.get(), key);
    Colorize(_commentFake.get(), key);
    // _shadow is held as a plain control and need not be colourable; the cast gives null in that
    // case and the colour is left alone.
    if (auto* glow = dynamic_cast<Interface::Colored*>(_shadow.get())) Colorize(glow, key);
    UpdateBlocks(key);
    if (_graphGradientContainer) _graphGradientContainer->SetActive(false);
    if (_graphContainer) {
        // The graph and its gradient start hidden for the new object; both are among the
        // animator's targets.
        _graphContainer->alpha = 0;
        _graphContainer->SetState(skyObject_, key);
    }
    if (_appearancesControl) _appearancesControl->SetState(skyObject_, lastJd_, *provider_, false);
    if (_altAzmRaDecControl) _altAzmRaDecControl->SetState(skyObject_, lastJd_, *provider_);
    if (_image) {
        _image->SkyObject({skyObject_->type(), skyObject_->id()});
        _image->Jd(lastJd_);
        _image->RingsAlpha(Is(skyObject_.get(), Sky::SkyCalculator::CalendarEventObject::Uranus) ? 0.0f : 1.0f);
    }
    animator_.expandScenario.targets.isUranus = animator_.collapseScenario.targets.isUranus =
        Is(skyObject_.get(), Sky::SkyCalculator::CalendarEventObject::Uranus);
    // The length of the texts decides heights and positions, so the old layout no longer fits,
    // even at an unchanged card size.
    needLayout_ = true;
}

// Refreshes the angular size and the magnitude for lastJd_. Each is optional: without a value both
// its symbol and its text become empty, and LayoutLeftPart treats the empty texts as taking no
// room.
void VuvOvedControl::UpdateBlocks(const std::string& key) {
    const auto symbol = [&](SymbolType kind) {
        // The colour goes into the text as a tag around the symbol, so the number beside it keeps
        // its own colour.
        auto color = Interface::Styles::Instance().ColorByKey(key);
        return Engine::DotNetFormat::Format("<color=#{0}>{1}</color>", EngineLib::ColorHexExtension::Hex(color),
                                            Symbols::ToUtf8(provider_->GetSymbol(skyObject_, kind)));
    };
    const auto size = provider_->GetAngularSize(skyObject_, lastJd_);
    if (_angularSizeSymbol) _angularSizeSymbol->Text(size ? symbol(SymbolType::AngularSize) : "");
    // The size comes in radians. Up to 1e-7, about 0.02 arcseconds, a dash stands for it; a size
    // of 0.009 is formatted as about 0.516 degrees.
    if (_angularSizeText)
        _angularSizeText->Text(!size           ? ""
                               : *size <= 1e-7 ? "-"
                                               : Sky::Formatters::FormatUtils::DegreeToString(
                                                     *size * kRadToDeg, false, Sky::Formatters::FormatType::Long));
    const auto magnitude = provider_->GetMagnitude(skyObject_, lastJd_);
    if (_magnitudeSymbol) _magnitudeSymbol->Text(magnitude ? symbol(SymbolType::Magnitude) : "");
    // Two decimals at all times, so 0.5 reads 0.50.
    if (_magnitudeText) _magnitudeText->Text(magnitude ? Engine::DotNetFormat::Format("{0:0.00}", *magnitude) : "");
}

void VuvOvedControl::OnTimeChanged(double) {
    if (!skyObject_ || !provider_ || !timeProvider_) return;
    const double jd = timeProvider_->Jd();
    // lastJd_ moves only when a change is accepted, so small steps add up: at 20 seconds a step,
    // the first two are ignored and about every third refreshes the card. The fabs makes running
    // time backwards count too.
    if (std::fabs(jd - lastJd_) < kMinuteDays) return;
    lastJd_ = jd;
    // The comment cross-fades with its copy while animating, so it stays until then.
    if (!IsAnimating()) {
        // A change that falls into an animation leaves the old comment in place until the next
        // accepted change after it.
        const std::string comment = provider_->GetComment(skyObject_, lastJd_, true);
        for (auto* text : {_comment.get(), _commentFake.get()})
            if (text) text->Text(comment);
    }
    UpdateBlocks(_colorTag + objectNameValue_);
    // The coordinates and the picture follow the time by the minute. The event row does not: it
    // holds for a whole day and waits for OnDayChanged.
    if (_altAzmRaDecControl) _altAzmRaDecControl->SetState(skyObject_, lastJd_, *provider_);
    if (_image) _image->Jd(lastJd_);
}

void VuvOvedControl::OnDayChanged(double) {
    if (!skyObject_ || !provider_ || !timeProvider_) return;
    lastJd_ = timeProvider_->Jd();
    // Just raises a flag. OnLayout rebuilds the row, where the width of the right part is known,
    // and several day changes between two layouts cost one rebuild.
    needUpdateAppearances_ = true;
}

void VuvOvedControl::PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

// The click sounds even when the share is refused because of a running animation or a missing
// object.
void VuvOvedControl::ShareClick() {
    PlayClick();
    if (IsAnimating() || !skyObject_) return;
    // A handler set from outside replaces the built-in share flow entirely.
    if (Share) {
        Share(skyObject_, lastJd_);
        return;
    }
    // The flow gets a question to ask, not an answer, so it can check for a running navigation
    // transit at the time it matters. Without a navigation manager the answer is no.
    shareFlow_.Share(skyObject_, lastJd_, [] {
        auto* navigation = ServiceInitializer::Instance<Navigation::NavigationManager>();
        return navigation && navigation->IsTransitInProgress();
    });
}

void VuvOvedControl::CollapseClick() {
    PlayClick();
    // Collapses into the row and entry of the last StartAnimation or UpdateAnimationParams call.
    if (!IsAnimating()) StartAnimation(parentListItem_, vuvOvedListItem_, false);
}

void VuvOvedControl::Close() {
    // A hidden card has no update to run a collapse to its end: it would stay animating.
    if (!IsShown()) return;
    // Unlike CollapseClick, this makes no sound and does not hold back while another animation is
    // running.
    StartAnimation(parentListItem_, vuvOvedListItem_, false);
}

// The order matters: SetState needs the provider, activation needs the new content to lay out, and
// the animation needs that layout as its end values. The first argument is not used, and a call
// during an animation is dropped.
void VuvOvedControl::Expand(int, const std::shared_ptr<Sky::SkyObject>& skyObject, Interface::Control* row,
                            VuvOvedListItem* entry) {
    if (IsAnimating()) return;
    // The card may not have woken yet: it is made inactive.
    if (!provider_) provider_ = ServiceInitializer::Instance<IVuvOvedProvider>();
    SetState(skyObject, provider_);
    // Activating lays the card out for its object, which the animation reads as its end.
    SetActive(true);
    StartAnimation(row, entry, true);
}

// Starts either direction. The row and entry are remembered because a collapse by click and a
// relayout during the animation both need them again.
void VuvOvedControl::StartAnimation(Interface::Control* parentListItem, VuvOvedListItem* vuvOvedListItem, bool expand) {
    parentListItem_ = parentListItem;
    vuvOvedListItem_ = vuvOvedListItem;
    expand_ = expand;
    // The end values are the card's own layout of this frame.
    if (needLayout_ || size.x * size.y == 0) {
        // Clearing the flag and recording the size keeps OnLayout from laying out the same content
        // at the same size a second time.
        needLayout_ = false;
        prevSize_ = size;
        LayoutControl(size / PixelScale());
    }
    animator_.StartAnimation(GetAnimationParams(parentListItem, vuvOvedListItem), expand);
}

// For rows that moved or were replaced while the card is open. The new values are read in the next
// OnLayout, after any relayout of the card, so both ends belong to the same frame.
void VuvOvedControl::UpdateAnimationParams(Interface::Control* parentListItem, VuvOvedListItem* vuvOvedListItem) {
    parentListItem_ = parentListItem;
    vuvOvedListItem_ = vuvOvedListItem;
    needUpdateAnimationParams_ = true;
}

// Lets the photo service drop what it holds for the current object; without an object or a service
// nothing happens.
void VuvOvedControl::UnloadResources() {
    if (!skyObject_) return;
    if (auto* photo = ServiceInitializer::Instance<VuvOvedObjectPhoto>())
        photo->UnloadResources({skyObject_->type(), skyObject_->id()});
}

// Builds both ends of the animation: the card's values are copied from cardParams_, and the row's
// are measured here from the live entry. Parts the entry lacks keep what the copy holds. Only the
// entry is read, not the row control.
AnimationParams VuvOvedControl::GetAnimationParams(Interface::Control*, VuvOvedListItem* entry) {
    AnimationParams params = cardParams_;
    const float p = PixelScale();
    // The entry's rectangle in the card's area, in points from its top-left corner.
    const auto rect = [&](const Interface::Control* c) {
        // Positions are centres in pixels with y growing upwards. For a card at (400, 300) of 800
        // x 600 and scale 2, a control at (400, 500) of 600 x 100 gives left (100 - 0) / 2 = 50,
        // top (600 - 550) / 2 = 25 and a size of 300 x 50.
        const float left = (c->position.x - c->size.x / 2 - (position.x - size.x / 2)) / p;
        const float top = (position.y + size.y / 2 - (c->position.y + c->size.y / 2)) / p;
        return Engine::Vector4(left, top, c->size.x / p, c->size.y / p);
    };
    // The last argument true writes the row's end; StoreCardParams passes false for the card's
    // end.
    const auto set = [&](P key, float value) { params.SetParam(key, value, true); };
    Interface::Control* background = entry ? static_cast<Interface::Control*>(entry->Background()) : nullptr;
    if (background) {
        const auto r = rect(background);
        // Parts inside the row are measured from the row's background, as the content control
        // itself takes the background's place through the ItemBorder values.
        const auto relative = [&](const Interface::Control* c) {
            const auto q = rect(c);
            return Engine::Vector2(q.x - r.x, q.y - r.y);
        };
        set(P::TopShadowSizeY, r.w);
        // At the row's end the left part, the right part and the content all shrink to the same
        // rectangle, so both parts get the full row size and zero offsets.
        for (P key : {P::LeftControlSizeX, P::RightControlSizeX, P::ItemSizeX}) set(key, r.z);
        for (P key : {P::LeftControlSizeY, P::RightControlSizeY, P::ItemSizeY}) set(key, r.w);
        for (P key : {P::LeftControlBorderX, P::LeftControlBorderY, P::RightControlBorderX, P::RightControlBorderY})
            set(key, 0);
        set(P::ItemBorderX, r.x);
        set(P::ItemBorderY, r.y);
        if (auto* image = entry->Image()) {
            const auto q = rect(image);
            const auto o = relative(image);
            for (P key : {P::ImageSizeX, P::ImageSpriteSizeX}) set(key, q.z);
            for (P key : {P::ImageSizeY, P::ImageSpriteSizeY}) set(key, q.w);
            set(P::ImageBorderX, o.x);
            set(P::ImageBorderY, o.y);
        }
        // The arrow's x is a distance from the right edge, to match the collapse button's
        // BorderMax.x on the card's end.
        if (auto* arrow = entry->ExpandButton()) {
            const auto q = rect(arrow);
            set(P::ExpandButtonBorderX, r.x + r.z - (q.x + q.z));
            set(P::ExpandButtonBorderY, q.y - r.y);
        }
        if (auto* title = entry->Title()) {
            const auto o = relative(title);
            set(P::TitleWidth, title->size.x / p);
            set(P::TitleHeight, title->size.y / p);
            set(P::TitleFonSize, title->BaseCharacterSize());
            set(P::TitleBorderX, o.x);
            set(P::TitleBorderY, o.y);
        }
        if (auto* comment = entry->Comment()) {
            const auto o = relative(comment);
            set(P::CommentWidth, comment->size.x / p);
            set(P::CommentFontSize, comment->BaseCharacterSize());
            set(P::CommentBorderX, o.x);
            set(P::CommentBorderY, o.y);
            // Index 0 holds the row's comment and index 1 the card's; the two can differ, which is
            // why the comment has a copy to fade with.
            params.CommentText[0] = comment->Text();
        }
        if (auto* lines = entry->AppearancesControl()) {
            const auto o = relative(lines);
            set(P::AppearancesControlBorderX, o.x);
            set(P::AppearancesControlBorderY, o.y);
        }
    }
    set(P::ContentAlpha, 0);
    return params;
}

// Saves the freshly laid out geometry as the card's end of the animation. It has to run right
// after the layout and before the animator moves anything, otherwise halfway values would be saved
// as the end.
void VuvOvedControl::StoreCardParams() {
    AnimationParams& c = cardParams_;
    // For the vertical offsets BorderMax.y is stored and for the horizontal ones BorderMin.x, the
    // same sides that the layout code sets.
    const auto set = [&](P key, float value) { c.SetParam(key, value, false); };
    if (_shadow) set(P::TopShadowSizeY, _shadow->DesignSize.y);
    if (auto* l = _leftControl.get()) {
        set(P::LeftControlSizeX, l->DesignSize.x);
        set(P::LeftControlSizeY, l->DesignSize.y);
        set(P::LeftControlBorderX, l->BorderMin.x);
        set(P::LeftControlBorderY, l->BorderMax.y);
    }
    if (auto* r = _rightControl.get()) {
        set(P::RightControlSizeX, r->DesignSize.x);
        set(P::RightControlSizeY, r->DesignSize.y);
        set(P::RightControlBorderX, r->BorderMin.x);
        set(P::RightControlBorderY, r->BorderMax.y);
    }
    if (auto* content = _contentControl.get()) {
        set(P::ItemSizeX, content->DesignSize.x);
        set(P::ItemSizeY, content->DesignSize.y);
        set(P::ItemBorderX, content->BorderMin.x);
        set(P::ItemBorderY, content->BorderMax.y);
    }
    if (auto* image = static_cast<Interface::Control*>(_image.get())) {
        set(P::ImageSizeX, image->DesignSize.x);
        set(P::ImageSizeY, image->DesignSize.y);
        set(P::ImageBorderX, image->BorderMin.x);
        set(P::ImageBorderY, image->BorderMax.y);
    }
    if (_imageSprite) {
        set(P::ImageSpriteSizeX, _imageSprite->DesignSize.x);
        set(P::ImageSpriteSizeY, _imageSprite->DesignSize.y);
    }
    // The collapse button hangs on the right edge, so its x is taken from BorderMax.x, unlike that
    // of the other parts.
    if (_collapseButton) {
        set(P::ExpandButtonBorderX, _collapseButton->BorderMax.x);
        set(P::ExpandButtonBorderY, _collapseButton->BorderMax.y);
    }
    if (_title) {
        set(P::TitleWidth, _title->DesignSize.x);
        set(P::TitleHeight, _title->DesignSize.y);
        set(P::TitleBorderX, _title->BorderMin.x);
        set(P::TitleBorderY, _title->BorderMax.y);
    }
    // The font size comes from the normal text, because _title is the button around it. The
    // button's rectangle gives the other title values.
    if (_titleNormal) set(P::TitleFonSize, _titleNormal->BaseCharacterSize());
    if (_comment) {
        set(P::CommentWidth, _comment->DesignSize.x);
        set(P::CommentFontSize, _comment->BaseCharacterSize());
        set(P::CommentBorderX, _comment->BorderMin.x);
        set(P::CommentBorderY, _comment->BorderMax.y);
    }
    if (_appearancesControl) set(P::AppearancesControlBorderX, _appearancesControl->BorderMin.x);
    set(P::AppearancesControlBorderY, 0);
    set(P::ContentAlpha, 1);
    if (_comment) c.CommentText[1] = _comment->Text();
}

// Runs the pending work in dependency order: the card's layout, then the event row, then the
// animation's end values, then one animation step. The step comes last so that it is not
// overwritten by a layout in the same frame.
void VuvOvedControl::OnLayout() {
    const Engine::Vector2 d(size.x - prevSize_.x, size.y - prevSize_.y);
    // Compares the squared distance, so sizes less than about 0.00001 apart count as equal.
    // Written as a negated less-than, it also treats a NaN size as a change.
    const bool relaid = needLayout_ || !(d.x * d.x + d.y * d.y < 9.9999994e-11f);
    if (relaid) {
        needLayout_ = false;
        prevSize_ = size;
        Interface::UIUtils::ColorizeRecursively(
            sceneObject(), [](const std::string& key) { return Interface::Styles::Instance().ColorByKey(key); });
        LayoutControl(size / PixelScale());
    }
    // The flag stays up until there is a provider and an object to build the row from.
    if (needUpdateAppearances_ && provider_ && skyObject_) {
        needUpdateAppearances_ = false;
        if (_appearancesControl) {
            _appearancesControl->SetState(skyObject_, lastJd_, *provider_, false);
            // New events bring new widths, so the row is spread again over the right part's width
            // from the last layout.
            _appearancesControl->LayoutControl(rightWidth_);
        }
    }
    // A relayout mid-way moves the end values: the animation takes the new ones in this frame.
    if (needUpdateAnimationParams_ || (relaid && IsAnimating())) {
        needUpdateAnimationParams_ = false;
        animator_.UpdateAnimationParams(GetAnimationParams(parentListItem_, vuvOvedListItem_));
    }
    if (IsAnimating()) animator_.Animate(Engine::Time::deltaTime());
}

// Takes the free area in points. The card's width is capped by orientation, its height gives a
// single factor t that scales sizes and gaps in both parts, and the result is centred and stored
// for the animation.
void VuvOvedControl::LayoutControl(Engine::Vector2 area) {
    auto* content = _contentControl.get();
    if (!content) return;
    content->BorderMin.x = content->BorderMax.x = 0;
    const bool portrait = IsPortrait();
    const float widthMax = portrait ? _width.x : _width.y;
    const float hMin = portrait ? _height.x : _height.z, hMax = portrait ? _height.y : _height.w;
    const float w = std::min(area.x, widthMax);
    const float f = area.y - content->BorderMin.y;
    // t tells how roomy the height is: with limits 500 and 700, a free height of 600 gives 0.5,
    // 450 gives 0 and 900 gives 1. Equal limits would divide by zero and count as fully roomy.
    const float t = hMax == hMin ? 1.0f : std::clamp((f - hMin) / (hMax - hMin), 0.0f, 1.0f);
    // The left part goes first because the right one starts below it in portrait, or below the
    // collapse button, which the left part positions, in landscape.
    LayoutLeftPart(w, t);
    LayoutRightPart(w, t);
    auto* left = _leftControl.get();
    auto* right = _rightControl.get();
    const auto total = [](const Interface::Control* c) {
        return c ? c->DesignSize.y + c->BorderMax.y + c->BorderMin.y : 0.0f;
    };
    // In portrait the right part's offset already includes the left part above it, so its total is
    // the whole card. In landscape the parts stand side by side and the taller one counts.
    const auto chosen = [&] { return portrait ? total(right) : std::max(total(left), total(right)); };
    float height = std::min(f, chosen());
    if (f < total(right) && f < chosen() && _altAzmRaDecControl && right) {
        // Too short: the coordinates go on one line right under the graph.
        auto* coords = _altAzmRaDecControl.get();
        const float under = _graphContainer ? Bottom(_graphContainer.get()) : Bottom(_appearancesControl.get());
        // Uses the z..w pair of the gaps in either orientation, with the gap measured from the
        // graph's bottom, or from the event row's if there is no graph.
        coords->BorderMax.y =
            under + WholePixel(_altAzmRaDecBorderMaxY.z + t * (_altAzmRaDecBorderMaxY.w - _altAzmRaDecBorderMaxY.z));
        coords->LayoutControl(right->DesignSize.x, false);
        // The right part now ends with the one-line coordinates, and calling chosen again reads
        // that smaller height.
        right->DesignSize.y = Bottom(coords);
        height = std::min(f, chosen());
    }
    content->DesignSize = {w, height};
    content->BorderMin.x = WholePixel((area.x - w) / 2);
    const float spare = (area.y - height) / 2;
    // Centres the card only if enough room remains: with 800 free and a height of 700 the margin
    // is 50, which is kept if _minContentBorder is 40, while with 60 the card sticks to the top.
    content->BorderMax.y = spare > _minContentBorder ? WholePixel(spare) : 0;
    if (_background) {
        _background->Anchor = {BOTH_SIDE, BOTH_SIDE};
    }
    StoreCardParams();
}

// Stacks the title, the comment, the size and magnitude row and the picture from the top down.
// Each offset builds on the block above, so the order of the steps is fixed.
void VuvOvedControl::LayoutLeftPart(float w, float t) {
    auto* left = _leftControl.get();
    if (!left) return;
    const bool portrait = IsPortrait();
    const auto pixel = [&](Engine::Vector2 pair) { return WholePixel(Lerp(pair, t)); };
    // In landscape the left part takes two fifths and LayoutRightPart three: a width of 700 splits
    // into 280 and 420.
    const float L = portrait ? w : WholePixel(2 * w / 5);
    left->DesignSize.x = L;
    left->BorderMin.x = 0;
    left->BorderMax.y = 0;
    const float top = pixel(_topButtonsBorderMaxY);
    for (Interface::Control* c : {static_cast<Interface::Control*>(_shareButton.get()),
                                  static_cast<Interface::Control*>(_collapseButton.get()), _expandButtonFake.get()})
        if (c) c->BorderMax.y = top;
    if (_shadow) _shadow->DesignSize = {L, L / 2};

    const float shareW = _shareButton ? _shareButton->DesignSize.x + _shareButton->BorderMin.x : 0;
    const float collapseW = _collapseButton ? _collapseButton->DesignSize.x + _collapseButton->BorderMax.x : 0;
    const float titleLeft = shareW + _buttonBorderX, titleRight = _buttonBorderX + collapseW;
    // A single space anywhere in the title is enough for the two-line height; a one-word title
    // stays on one line whatever its length.
    const bool twoLines = _titleNormal && _titleNormal->Text().find(' ') != std::string::npos;
    const float titleHeight = twoLines ? _titleHeight.y : _titleHeight.x;
    // What is left between the buttons: with L = 320 and 60 taken on each side the title gets 200.
    // The clamp keeps a very narrow card from giving a negative width.
    const float titleWidth = std::max(0.0f, L - titleLeft - titleRight);
    const float titleTop = pixel(_titleBorderMaxY);
    if (_title) {
        _title->BorderMin.x = titleLeft;
        _title->BorderMax.x = titleRight;
        _title->DesignSize = {titleWidth, titleHeight};
        _title->BorderMax.y = titleTop;
    }
    for (auto* text : {_titleNormal.get(), _titlePressed.get()}) {
        if (!text) continue;
        text->multiline = twoLines;
        text->BaseCharacterSize(std::floor(Lerp(_titleFontSize, t)));
        text->SetExpectedWidth(titleWidth);
    }
    if (auto* fake = _titleFake.get()) {
        fake->multiline = twoLines;
        fake->BorderMin.x = titleLeft;
        fake->BorderMax.x = titleRight;
        fake->DesignSize = {titleWidth, titleHeight};
        fake->BorderMax.y = titleTop;
        fake->SetExpectedWidth(titleWidth);
    }

    const float c = std::floor(Lerp(_commentFontSize, t));
    const float commentTop = titleHeight + titleTop + pixel(_commentBorderMaxY);
    const float commentWidth = std::max(0.0f, L - 2 * _commentBorderX);
    for (auto* text : {_comment.get(), _commentFake.get()}) {
        if (!text) continue;
        // The comment and its copy get identical geometry, so that they lie exactly on each other
        // while they cross-fade.
        text->BorderMin.x = text->BorderMax.x = _commentBorderX;
        text->BorderMax.y = commentTop;
        text->BaseCharacterSize(c);
        text->DesignSize.x = commentWidth;
        text->SetExpectedWidth(commentWidth);
        // The measured height, so the blocks below follow the wrapped comment.
        text->RealTextWidth();
        // Rounded up so the last line is not cut, 31.2 becoming 32. An empty comment takes no
        // height, which lets the row below move up.
        text->DesignSize.y = text->Text().empty() ? 0 : std::ceil(text->_realTextHeight);
    }
    const float commentHeight = _comment ? _comment->DesignSize.y : 0;

    auto* row = _angularSizeMagnitudeControl.get();
    if (row) row->BorderMax.y = commentHeight + commentTop + pixel(_sizeMagnitudeBorderMaxY);
    for (auto* text : {_angularSizeSymbol.get(), _angularSizeText.get(), _magnitudeSymbol.get(), _magnitudeText.get()})
        if (text) text->BaseCharacterSize(c);
    const float space = _angularSizeMagnitudeSpace;
    // The room for each half of the row, one for the size and one for the magnitude. With L = 320,
    // no borders and a space of 20, each gets (320 - 40) / 2 = 140.
    const float h = (L - (row ? row->BorderMin.x + row->BorderMax.x : 0) - 2 * space) / 2;
    // An empty text counts as zero wide without being measured.
    const auto width = [](Interface::SpriteText* s) { return s && !s->Text().empty() ? s->RealTextWidth() : 0.0f; };
    const float aSym = width(_angularSizeSymbol.get()), aVal = width(_angularSizeText.get());
    const float mSym = width(_magnitudeSymbol.get()), mVal = width(_magnitudeText.get());
    if (_angularSizeText) _angularSizeText->SetExpectedWidth(std::max(0.0f, h - aSym - space / 2));
    // The size is laid out from the right and the magnitude from the left, so the symbols need
    // opposite offsets; 4 points separate a symbol from its value.
    if (_angularSizeSymbol) _angularSizeSymbol->BorderMax.x = aVal + 4;
    if (_magnitudeText) _magnitudeText->SetExpectedWidth(std::max(0.0f, h - mSym - space / 2));
    if (_magnitudeText) _magnitudeText->BorderMin.x = mSym + 4;
    // Half the distance between the two groups, limited by the fuller half. With halves of 140
    // holding 100 and 134 and a space of 20, the candidates are 40, 6 and 10, so each group keeps
    // 6 from the middle.
    const float g = std::min({std::max(0.0f, h - (aSym + aVal + 4)), std::max(0.0f, h - (mSym + mVal + 4)), space / 2});
    if (_magnitudeControl) _magnitudeControl->BorderMin.x = L / 2 + g;
    if (_angularSizeControl) _angularSizeControl->BorderMax.x = L / 2 + g;
    if (_angularSizeText && _magnitudeText) {
        // Either value may have been shrunk to its expected width; both take the smaller size so
        // that they look alike. A size of 0 is ignored, so no text is set to nothing.
        const float size = std::min(_angularSizeText->RealCharacterSize(), _magnitudeText->RealCharacterSize());
        if (size > 0) {
            _angularSizeText->RealCharacterSize(size);
            _magnitudeText->RealCharacterSize(size);
        }
    }

    const float C = EvenSize(Lerp(_imageSize, t));
    const bool milkyWay = skyObject_ && skyObject_->type() == Sky::SkyObjectType::DeepSpace;
    const bool ringed = Is(skyObject_.get(), Sky::SkyCalculator::CalendarEventObject::Saturn) ||
                        Is(skyObject_.get(), Sky::SkyCalculator::CalendarEventObject::Uranus);
    // The picture's box is larger than the visible size C, which leaves a margin around the
    // object: in portrait C = 110 gives a box of 200.
    const float side = C / (portrait ? 0.55f : 0.75f);
    // A ringed object's sprite fills the box, while the others have a divisor of their own: C = 84
    // gives 200 for most and about 153 for a deep-space object.
    const float spriteSide = ringed ? side : C / (milkyWay ? 0.55f : 0.42f);
    const float E = Lerp(_imageBorderMaxY, t);
    const bool sizesEmpty =
        (!_angularSizeText || _angularSizeText->Text().empty()) && (!_magnitudeText || _magnitudeText->Text().empty());
    const bool commentEmpty = !_comment || _comment->Text().empty();
    float anchorBottom = 0;
    bool titleAnchor = false;
    // The picture hangs below the lowest block that has content, so an empty row or comment leaves
    // no hole.
    if (!sizesEmpty && row) anchorBottom = row->DesignSize.y + row->BorderMax.y;
    else if (!commentEmpty) anchorBottom = commentHeight + commentTop;
    else {
        anchorBottom = titleHeight + titleTop;
        titleAnchor = true;
    }
    // Directly under the title the gap is doubled: a bottom at 100 and E = 10 give 110 below a
    // comment but 120 below the title.
    const float J = WholePixel(anchorBottom + (titleAnchor ? 2 * E : E));
    if (auto* image = static_cast<Interface::Control*>(_image.get())) {
        image->DesignSize = {side, side};
        image->BorderMin.x = WholePixel((L - side) / 2);
        // Raises the box by its margin so that the visible part, not the box, starts at J: with
        // side 200, C 110 and J 110 the top is 65.
        image->BorderMax.y = J - (side - C) / 2;
    }
    if (_imageSprite) _imageSprite->DesignSize = {spriteSide, spriteSide};
    // Counts the visible size C and not the box, plus twice the gap below: E = 10, C = 110 and J =
    // 110 give 240.
    left->DesignSize.y = 2 * E + C + J;
}

// Stacks the event row, the graph and the coordinates, carrying the bottom of the last block along
// in bottom. A missing block leaves it unchanged, so the next one moves up.
void VuvOvedControl::LayoutRightPart(float w, float t) {
    auto* right = _rightControl.get();
    if (!right) return;
    const bool portrait = IsPortrait();
    const float R = portrait ? w : WholePixel(3 * w / 5);
    // Kept for OnLayout, which spreads a new day's events without a full layout.
    rightWidth_ = R;
    right->DesignSize.x = R;
    right->BorderMin.x = portrait ? 0 : w - R;
    // In portrait this part follows the left one; in landscape it stands beside it and just has to
    // clear the collapse button.
    right->BorderMax.y = portrait ? Bottom(_leftControl.get()) : Bottom(_collapseButton.get());
    const auto pair = [&](Engine::Vector4 v) {
        // One field holds two ranges: x..y for portrait and z..w for landscape, each blended by t.
        return WholePixel(portrait ? v.x + t * (v.y - v.x) : v.z + t * (v.w - v.z));
    };
    float bottom = 0;
    if (auto* lines = _appearancesControl.get()) {
        lines->BorderMax.y = 0;
        // The row is laid out here so that the bottom read below belongs to the current width.
        lines->LayoutControl(R);
        bottom = Bottom(lines);
    }
    if (auto* graph = _graphContainer.get()) {
        graph->BorderMax.y = bottom + pair(_graphBorderMaxY);
        graph->LayoutControl(R, t);
        if (_graphGradientContainer && _graphControl) {
            // The gradient covers the curve area but is not placed relative to the graph
            // container, so it needs the container's offset and the curve's offset added together.
            // Both are read after the graph's own layout.
            _graphGradientContainer->DesignSize.y = _graphControl->DesignSize.y;
            _graphGradientContainer->BorderMax.y = graph->BorderMax.y + _graphControl->BorderMax.y;
        }
        bottom = Bottom(graph);
    }
    if (auto* coords = _altAzmRaDecControl.get()) {
        coords->BorderMax.y = bottom + pair(_altAzmRaDecBorderMaxY);
        coords->LayoutControl(R, true);
        bottom = Bottom(coords);
    }
    right->DesignSize.y = bottom;
}

} // namespace Morvane::Noctilo::VuvOved
