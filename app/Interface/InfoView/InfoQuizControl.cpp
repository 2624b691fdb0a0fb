/*
 * Shows a quiz teaser with a picture, a text and a button, and sizes itself around them for
 * portrait or landscape. FindParts looks up the child controls once, whichever of Awake, SetState
 * or LayoutControl comes first. SetState fills in the content and only marks the layout as stale;
 * OnLayout then repeats LayoutControl with the last size it was given. LayoutControl wraps and
 * measures the text before it derives the card's own size, and a button click leaves through
 * QuizButtonClick.
 */
#include "app/Interface/InfoView/InfoQuizControl.h"

#include <algorithm>
#include <cmath>

#include "app/Interface/InfoView/InfoStyle.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo::InfoView {

namespace {

// Gives null for a null root or a name that isn't found, so callers test the result instead of the
// lookup.
template <class T>
T* Child(Engine::SceneObject* root, const char* name) {
    Engine::SceneObject* node = root ? root->Find(name) : nullptr;
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace

// Registers the tunable sizes alone; the child controls are found by name in FindParts.
void InfoQuizControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<InfoQuizControl>("Morvane.Noctilo.InfoView.InfoQuizControl")
        .Inherit<Interface::Control>()
        .Field("_pictureAspect", &InfoQuizControl::_pictureAspect)
        .Field("_controlWidthMax", &InfoQuizControl::_controlWidthMax)
        .Field("_controlBorderX", &InfoQuizControl::_controlBorderX)
        .Field("_controlBorderY", &InfoQuizControl::_controlBorderY)
        .Field("_buttonWidthMax", &InfoQuizControl::_buttonWidthMax)
        .Field("_pictureHeight", &InfoQuizControl::_pictureHeight)
        .Field("_contentBorderX", &InfoQuizControl::_contentBorderX)
        .Field("_contentBorderY", &InfoQuizControl::_contentBorderY);
}

void InfoQuizControl::Awake() {
    Control::Awake();
    FindParts();
}

void InfoQuizControl::FindParts() {
    // The card starts hidden, so it may be laid out before it ever woke.
    if (partsFound_) return;
    // Set before the lookups, so a missing child stays null and isn't searched for again. It also
    // keeps the click handler from being subscribed twice, which would raise QuizButtonClick twice
    // per click.
    partsFound_ = true;
    Engine::SceneObject* root = sceneObject();
    _backgroundPortrait = Child<Control>(root, "BackgroundPortrait");
    _backgroundLandscape = Child<Control>(root, "BackgroundLandscape");
    _pictureControl = Child<Control>(root, "Picture");
    if (_pictureControl) _picture = _pictureControl->sceneObject()->GetComponent<Service::Media::MediaPicture>();
    _text = Child<Interface::SpriteText>(root, "Text");
    _button = Child<Interface::Button>(root, "QuizButton");
    if (_button) _buttonText = Child<Interface::SpriteText>(_button->sceneObject(), "caption");
    _mediaDataProvider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    if (_buttonText) _buttonText->Text(Localization::Localize("INFO_QUIZ_BUTTON_TEXT", true, std::string()));
    if (_button) {
        Engine::Ref<InfoQuizControl> self(this);
        // The handler holds a Ref and tests it first, since a click may arrive when the control is
        // gone.
        buttonSubscription_ = _button->OnButtonClick.Subscribe([self](Interface::Button*) {
            if (!self) return;
            if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
            self->QuizButtonClick.Raise();
        });
    }
}

void InfoQuizControl::OnDestroy() {
    // A zero id means nothing was subscribed, for example when the button wasn't found.
    if (_button && buttonSubscription_) _button->OnButtonClick.Unsubscribe(buttonSubscription_);
    buttonSubscription_ = 0;
    Control::OnDestroy();
}

// A null image leaves the picture as it was, while the text is replaced in any case.
void InfoQuizControl::SetState(const std::string& text, Service::Media::ImageMediaItemPtr image) {
    FindParts();
    if (_text) _text->Text(text);
    if (_picture && image) _picture->Initialize(std::move(image), _mediaDataProvider);
    _needLayout = true;
}

// Measures at the width WrapText stored, so call that first. The floor of 1 covers a card narrower
// than the text's borders, where the stored width is 0.
float InfoQuizControl::TextHeight() const {
    if (!_text) return 0;
    return _text->GetTextSizeSimple(_text->Text(), std::max(1.0f, _text->_expectedWidth)).y;
}

void InfoQuizControl::WrapText(float cardWidth) {
    if (!_text) return;
    _text->_expectedWidth = std::max(0.0f, cardWidth - _text->BorderMin.x - _text->BorderMax.x);
}

void InfoQuizControl::LayoutControl(float width, float height) {
    FindParts();
    _prevSize = {width, height};
    // With no size yet, the return leaves _needLayout set, so content given early is still laid
    // out later.
    if (width * width + height * height < 1e-10f) return;
    InfoStyle::Apply(sceneObject());
    const float buttonHeight = _button ? _button->DesignSize.y : 0;
    // Landscape starts from two thirds of the width: 900 gives 600, less the side borders and
    // capped at _controlWidthMax.
    float card = portrait ? width : width / 3 * 2;
    card = WholePixel(std::min(card - BorderMin.x - BorderMax.x, _controlWidthMax));
    BorderMin = {_controlBorderX, _controlBorderY};
    BorderMax = {_controlBorderX, _controlBorderY};

    if (_backgroundPortrait) {
        _backgroundPortrait->BorderMax.y = buttonHeight / 2;
        // SetActive is called only on a real change of state.
        if (_backgroundPortrait->sceneObject()->activeSelf() != portrait) _backgroundPortrait->SetActive(portrait);
    }
    if (_backgroundLandscape && _backgroundLandscape->sceneObject()->activeSelf() == portrait)
        _backgroundLandscape->SetActive(!portrait);

    float pictureWidth = 0, pictureHeight = 0;
    if (_pictureControl) {
        _pictureControl->BorderMin.x = WholePixel(portrait ? _contentBorderX.x : 0);
        _pictureControl->BorderMax.y = WholePixel(portrait ? buttonHeight + _contentBorderY.y : 0);
        _pictureControl->BorderMin.y = WholePixel(portrait ? _contentBorderY.x : 0);
        pictureHeight = portrait ? _pictureHeight.x : _pictureHeight.y;
        // The aspect is height over width: a height of 120 at 1.5 gives a width of 80. Zero or
        // less falls back to a square.
        pictureWidth = _pictureAspect > 0 ? pictureHeight / _pictureAspect : pictureHeight;
        _pictureControl->DesignSize = {pictureWidth, pictureHeight};
    }
    const float pictureLeft = _pictureControl ? _pictureControl->BorderMin.x : 0;
    float textHeight = 0;
    if (_text) {
        _text->BorderMin.x = WholePixel(pictureLeft + pictureWidth + _contentBorderX.x);
        _text->BorderMax.x = WholePixel(_contentBorderX.x);
        _text->BorderMax.y = WholePixel(portrait ? buttonHeight + _contentBorderY.y : _contentBorderY.y);
        _text->BorderMin.y = WholePixel(portrait ? _contentBorderY.x : _contentBorderY.y);
        WrapText(card);
        textHeight = TextHeight();
    }
    if (portrait && _pictureControl && _text) {
        // Centres the shorter of picture and text against the taller: a picture of 100 beside a
        // text of 160 gets 30 more border.
        const float half = WholePixel(std::abs(pictureHeight - textHeight) / 2);
        if (pictureHeight < textHeight) _pictureControl->BorderMax.y += half;
        else _text->BorderMax.y += half;
    }
    if (!portrait && _text) {
        // Long text first widens the card step by step, measuring again each time, until it fits
        // the limit or the card reaches the available width.
        while (textHeight > kLandscapeTextLimit && width > card) {
            card += kWidenStep;
            WrapText(card);
            textHeight = TextHeight();
        }
        // If widening wasn't enough, the characters shrink one unit at a time, never below the
        // text's minimum size or 1.
        while (textHeight > kLandscapeTextLimit && _text->BaseCharacterSize() > _text->_minCharacterSize &&
               _text->BaseCharacterSize() > 1) {
            _text->BaseCharacterSize(_text->BaseCharacterSize() - 1);
            textHeight = TextHeight();
        }
    }
    cardWidth_ = card;
    DesignSize.x = card;
    if (_text) _text->DesignSize.y = textHeight;
    if (_button) {
        _button->Anchor = portrait ? std::array<int, 2>{CENTER, MAX_SIDE} : std::array<int, 2>{MAX_SIDE, MIN_SIDE};
        // In landscape the button is offset by the whole text block, so this has to follow the
        // final text measurement.
        _button->BorderMax.y =
            portrait || !_text ? 0 : WholePixel(textHeight + _text->BorderMin.y + _text->BorderMax.y);
        // Portrait takes half the card. Landscape takes what the picture leaves: a card of 600
        // with a picture of 200 and a border of 20 leaves 380, unless _buttonWidthMax is smaller.
        _button->DesignSize.x =
            portrait ? card / 2 : WholePixel(std::min(card - pictureWidth - _contentBorderX.y, _buttonWidthMax));
    }
    const float pictureBlock =
        _pictureControl ? WholePixel(pictureHeight + _pictureControl->BorderMin.y + _pictureControl->BorderMax.y) : 0;
    const float textBlock = _text ? WholePixel(textHeight + _text->BorderMin.y + _text->BorderMax.y) : 0;
    // In landscape the picture alone sets the height, which is why the text was held to a limit
    // above; in portrait the taller block wins.
    DesignSize.y = portrait ? std::max(pictureBlock, textBlock) : pictureBlock;
    _needLayout = false;
}

void InfoQuizControl::OnLayout() {
    Control::OnLayout();
    if (_needLayout) LayoutControl(_prevSize.x, _prevSize.y);
}

} // namespace Morvane::Noctilo::InfoView
