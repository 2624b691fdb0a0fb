/*
 * Builds a share picture for one sky object at one moment and passes the result on to sharing.
 * Share wraps object and date in a state and gives it to the capture service; the card's SetState
 * accepts that kind of state and starts Init. Init fills the texts, events and image, lays them
 * out, and then starts a routine that reports the card ready once the object's picture is
 * available. The order matters: SetApearances sets _isNormalDay, which the image and the layout
 * read, and the layout measures texts that must already be set. Empty texts take no room, so
 * missing data closes up instead of leaving gaps.
 */
#include "app/Interface/VuvOvedPanel/VuvOvedSharing.h"

#include <algorithm>
#include <cmath>

#include "app/Interface/VuvOvedPanel/IVuvOvedProvider.h"
#include "app/Interface/VuvOvedPanel/Symbols.h"
#include "app/Interface/VuvOvedPanel/VuvOvedAppearanceControl.h"
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"
#include "common/EngineLib/ColorHexExtension.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/FormatUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "common/Localization/TextCase.h"
#include "common/LocationService/LocationFormatter.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Text/DotNetFormat.h"
#include "sky/ILocationProvider.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Noctilo::VuvOved {

using Interface::SpriteText;

namespace {

constexpr double kRadToDeg = 57.29578;

// Accepts null, because a template may leave a part out.
void Show(Interface::Control* c, bool shown) {
    if (c) c->sceneObject()->SetActive(shown);
}

// Reads the control's own flag, so a line counts as shown even while a parent is inactive. A
// missing control counts as hidden.
bool Shown(const Interface::Control* c) { return c && c->sceneObject()->activeSelf(); }

// Wraps `text` at `width` and gives the height it then takes.
float Measure(SpriteText* text, float width) {
    // The width has to be set before measuring, as it decides where the text wraps. RealTextWidth
    // is called for its measuring and its result is dropped; _realTextHeight is read straight
    // after. Heights are rounded up, so 20.3 becomes 21, and an empty text gets 0.
    if (!text) return 0;
    text->DesignSize.x = width;
    text->SetExpectedWidth(width);
    text->RealTextWidth();
    text->DesignSize.y = text->Text().empty() ? 0 : std::ceil(text->_realTextHeight);
    return text->DesignSize.y;
}

} // namespace

VuvOvedSharingState::VuvOvedSharingState(std::shared_ptr<Sky::SkyObject> object, double jdUtc)
    : Object(std::move(object)), Jd(jdUtc) {
    SharingType(SharingTypes::VuvOved);
}

// --- the appearance line ------------------------------------------------------

void VuvOvedSharingAppearanceControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedSharingAppearanceControl>(
        "Morvane.Noctilo.VuvOved.VuvOvedSharingAppearanceControl")
        .Inherit<Interface::Control>()
        .Field("_title", &VuvOvedSharingAppearanceControl::_title)
        .Field("_time", &VuvOvedSharingAppearanceControl::_time)
        .Field("_azm", &VuvOvedSharingAppearanceControl::_azm)
        .Field("_colorTag", &VuvOvedSharingAppearanceControl::_colorTag)
        .Field("_textOffset", &VuvOvedSharingAppearanceControl::_textOffset);
}

// Both SetState overloads start here, so nothing from an earlier object stays on the line. It also
// stores the object's name, which they need for the colour key.
void VuvOvedSharingAppearanceControl::Clear(const std::shared_ptr<Sky::SkyObject>& skyObject,
                                            IVuvOvedProvider& provider) {
    for (auto* text : {_title.get(), _time.get(), _azm.get()})
        if (text) text->Text("");
    azmValue_.clear();
    objectNameValue_ = provider.GetName(skyObject);
}

void VuvOvedSharingAppearanceControl::SetState(const std::shared_ptr<Sky::SkyObject>& skyObject,
                                               const VuvOvedAppearance& appearance, bool isShortFormat,
                                               IVuvOvedProvider& provider) {
    Clear(skyObject, provider);
    Show(_title.get(), false);
    // The key joins the line's tag and the object's name, so it can be built only after Clear has
    // stored that name.
    const std::string key = _colorTag + objectNameValue_;
    const double jd = appearance.second;
    const std::string label = VuvOvedAppearanceControl::EventLabel(skyObject, appearance, provider);
    if (_time) {
        VuvOvedSharing::UpdateColorizedText(
            *_time, label,
            Sky::Formatters::AstroDateFormatter::FormatTime(provider.GetAstroDate(jd),
                                                            Sky::Formatters::AstroDateFormatter::Style::Short),
            key);
        Show(_time.get(), true);
    }
    // The azimuth is taken at the moment of the event, not at the moment being shared. The value
    // is stored even when the short format hides its text.
    azmValue_ = VuvOvedAppearanceControl::WholeDegrees(provider.GetAzimuth(skyObject, jd));
    if (_azm) {
        VuvOvedSharing::UpdateColorizedText(*_azm, Symbols::ToUtf8(provider.GetSymbol(skyObject, SymbolType::Azimuth)),
                                            azmValue_, key);
        Show(_azm.get(), !isShortFormat);
    }
}

void VuvOvedSharingAppearanceControl::SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, VuvOvedDayType dayType,
                                               IVuvOvedProvider& provider) {
    Clear(skyObject, provider);
    if (_title) {
        // Here the whole text takes the object's colour; on an event line just the label is
        // coloured, through markup.
        _title->SetColor(Interface::Styles::Instance().ColorByKey(_colorTag + objectNameValue_));
        _title->Text(VuvOvedAppearanceControl::DayText(dayType));
    }
    Show(_title.get(), true);
    Show(_time.get(), false);
    Show(_azm.get(), false);
}

void VuvOvedSharingAppearanceControl::Measure(float width) {
    DesignSize.x = width;
    if (Shown(_title.get())) {
        // The qualifier is needed: inside this class the plain name Measure finds the member and
        // hides the helper for texts.
        DesignSize.y = VuvOved::Measure(_title.get(), width);
        _title->BorderMax.y = 0;
        return;
    }
    const float timeHeight = Shown(_time.get()) ? VuvOved::Measure(_time.get(), width) : 0;
    const float azmHeight = Shown(_azm.get()) ? VuvOved::Measure(_azm.get(), width) : 0;
    if (_time) _time->BorderMax.y = 0;
    // BorderMax.y serves as the distance from the top, so the azimuth goes below the time. With a
    // time 20 high, an offset of 4 and an azimuth 18 high, the azimuth starts at 24 and the line
    // is 42 high.
    if (_azm) _azm->BorderMax.y = timeHeight + _textOffset;
    // A hidden or empty azimuth has height 0 and then adds no offset either. OnLayout reads this
    // height to stack the lines.
    DesignSize.y = timeHeight + (azmHeight > 0 ? azmHeight + _textOffset : 0);
}

// --- the card -----------------------------------------------------------------

void VuvOvedSharing::RegisterComponentType() {
    // The card registers its line type as well, so one call covers both.
    VuvOvedSharingAppearanceControl::RegisterComponentType();
    // The strings are lookup keys, odd spelling included; a key changed here no longer matches
    // data that uses the old one.
    Engine::ComponentRegistry::Register<VuvOvedSharing>("Morvane.Noctilo.VuvOved.VuvOvedSharing")
        .Field("_title", &VuvOvedSharing::_title)
        .Field("_topBarControl", &VuvOvedSharing::_topBarControl)
        .Field("_location", &VuvOvedSharing::_location)
        .Field("_time", &VuvOvedSharing::_time)
        .Field("_infoBlock", &VuvOvedSharing::_infoBlock)
        .Field("_comment", &VuvOvedSharing::_comment)
        .Field("_angularSize", &VuvOvedSharing::_angularSize)
        .Field("_magnitude", &VuvOvedSharing::_magnitude)
        .Field("_apearancesControl", &VuvOvedSharing::_apearancesControl)
        .Field("_apearanceControls", &VuvOvedSharing::_apearanceControls)
        .Field("_image", &VuvOvedSharing::_image)
        .Field("_colorTagPrefix", &VuvOvedSharing::_colorTagPrefix)
        .Field("_highlightedTextColorTag", &VuvOvedSharing::_highlightedTextColorTag)
        .Field("_expectedTitleHeight", &VuvOvedSharing::_expectedTitleHeight)
        .Field("_contentOffset", &VuvOvedSharing::_contentOffset)
        .Field("_magnitudeLeftOffset", &VuvOvedSharing::_magnitudeLeftOffset)
        .Field("_apearanceControlOffset", &VuvOvedSharing::_apearanceControlOffset)
        .Field("_minOffsetForRightImage", &VuvOvedSharing::_minOffsetForRightImage)
        .Field("_minOffsetForCenterImage", &VuvOvedSharing::_minOffsetForCenterImage)
        .Field("_imageWidth", &VuvOvedSharing::_imageWidth)
        .Field("_imageBorderMinX", &VuvOvedSharing::_imageBorderMinX);
}

void VuvOvedSharing::UpdateColorizedText(SpriteText& spriteText, const std::string& colorizedText,
                                         const std::string& textValue, const std::string& colorTag) {
    // Without a value the label goes too. The layout skips empty texts, so the line then takes no
    // space, and SetInfoBlock can tell that there is nothing to show.
    if (textValue.empty()) {
        spriteText.Text("");
        return;
    }
    const auto color = Interface::Styles::Instance().ColorByKey(colorTag);
    spriteText.Text("<color=#" + EngineLib::ColorHexExtension::Hex(color) + ">" + colorizedText + "</color> " +
                    textValue);
}

void VuvOvedSharing::SetState(std::shared_ptr<IPanelState> panelState, bool isPreview) {
    BaseSharing::SetState(panelState, isPreview);
    auto state = std::dynamic_pointer_cast<VuvOvedSharingState>(panelState);
    // A state of another type, or one without an object, stops here. The steps after Init use
    // _state->Object without checking it again.
    if (!state || !state->Object) {
        Engine::Debug::LogError("VuvOvedSharing.SetState: not a Vuv Oved share state");
        return;
    }
    Init(state);
}

void VuvOvedSharing::Init(const std::shared_ptr<VuvOvedSharingState>& state) {
    _state = state;
    _sharingType = state->SharingType();
    // The provider is looked up anew for every state. Without it nothing is filled in, and the
    // routine that reports the card ready is not started.
    _vuvOvedProvider = ServiceInitializer::Instance<IVuvOvedProvider>();
    if (!_vuvOvedProvider) {
        Engine::Debug::LogError("VuvOvedSharing.Init: IVuvOvedProvider is not instantiated");
        return;
    }
    const std::string title = _vuvOvedProvider->GetTitle(state->Object);
    state->SharingTitle(title);
    if (_title) _title->Text(TextCase::Upper(title));
    SetTopBlock();
    SetInfoBlock();
    SetApearances();
    SetImage();
    OnLayout();
    // Started last, because the routine reads the body that SetImage has put into the image.
    StartRoutine(WaitForPicture());
}

Engine::Routine VuvOvedSharing::WaitForPicture() {
    // The reference tells after a suspension whether the card still exists; members must not be
    // touched before that check. The wait also ends when the photo service is no longer the
    // registered one, and that comparison comes before the call on it, so a pointer to a departed
    // service is compared but not used.
    Engine::Ref<VuvOvedSharing> self(this);
    auto* photo = ServiceInitializer::Instance<VuvOvedObjectPhoto>();
    if (_image && photo) {
        const PhotoBody body = _image->SkyObject();
        // A body that is ready or already being loaded is not requested a second time.
        if (!photo->IsReady(body) && !photo->IsLoading(body)) photo->LoadResources(body);
        // Without the body the capture service draws the card when its own wait ends.
        while (self && ServiceInitializer::Instance<VuvOvedObjectPhoto>() == photo && !photo->IsReady(body))
            co_await Engine::NextFrame;
        if (!self) co_return;
        // The picture is shot as the card is laid out and shown from the next frame.
        if (auto* layout = sceneObject()->GetComponentInParent<ISharingCardLayout>())
            layout->LayOut(CaptureScreenshotManager::DEFAULT_SHARING_WIDTH,
                           CaptureScreenshotManager::DEFAULT_SHARING_HEIGHT);
        co_await Engine::NextFrame;
        if (!self) co_return;
    }
    // A card without an image or a photo service comes here at once, without waiting a frame. The
    // check avoids reporting a card that is ready already.
    if (!IsReady()) OnControlIsReady();
}

void VuvOvedSharing::SetTopBlock() {
    // Stays empty when there is no location service or no current location, and
    // UpdateColorizedText then clears the location line along with its label.
    std::string place;
    if (auto* places = ServiceInitializer::Instance<Sky::ILocationProvider>()) {
        if (auto location = places->CurrentLocation()) {
            place = LocationService::LocationFormatter::FormatLocation(
                *location,
                [places](const LocationService::Location& l, double distance, const std::string& language) {
                    return places->NearestLocation(l, distance, language);
                },
                false);
        }
    }
    if (_location)
        UpdateColorizedText(*_location, Localization::Localize("SHARING_VUVOVED_LOCATION_TEXT", "share"), place,
                            _highlightedTextColorTag);
    if (_time)
        UpdateColorizedText(
            *_time, Localization::Localize("SHARING_VUVOVED_DATE_TEXT", "share"),
            Sky::Formatters::AstroDateFormatter::FormatDate(_vuvOvedProvider->GetAstroDate(_state->Jd),
                                                            Sky::Formatters::AstroDateFormatter::Style::Long),
            _highlightedTextColorTag);
}

void VuvOvedSharing::SetInfoBlock() {
    const auto& object = _state->Object;
    const double jd = _state->Jd;
    const std::string key = _colorTagPrefix + _vuvOvedProvider->GetName(object);
    if (_comment) _comment->Text(_vuvOvedProvider->GetComment(object, jd, true));
    const auto symbol = [&](SymbolType kind) { return Symbols::ToUtf8(_vuvOvedProvider->GetSymbol(object, kind)); };
    if (_angularSize) {
        const auto size = _vuvOvedProvider->GetAngularSize(object, jd);
        // Three cases: no size gives an empty text and hides the line, a size that is practically
        // zero gives a dash, and the rest is converted from radians. A size of 0.009 becomes about
        // 0.516 degrees.
        const std::string value = !size           ? ""
                                  : *size <= 1e-7 ? "-"
                                                  : Sky::Formatters::FormatUtils::DegreeToString(
                                                        *size * kRadToDeg, false, Sky::Formatters::FormatType::Long);
        UpdateColorizedText(*_angularSize, symbol(SymbolType::AngularSize), value, key);
    }
    if (_magnitude) {
        const auto magnitude = _vuvOvedProvider->GetMagnitude(object, jd);
        // An unknown magnitude leaves the line empty, while a known one has two decimals: -4.5
        // reads "-4.50".
        UpdateColorizedText(*_magnitude, symbol(SymbolType::Magnitude),
                            magnitude ? Engine::DotNetFormat::Format("{0:0.00}", *magnitude) : "", key);
    }
    const auto has = [](const SpriteText* t) { return t && !t->Text().empty(); };
    // With none of the three texts the block is hidden, and OnLayout then skips both its height
    // and the offset above it.
    Show(_infoBlock.get(), has(_comment.get()) || has(_angularSize.get()) || has(_magnitude.get()));
}

void VuvOvedSharing::SetApearances() {
    // Lines are hidden first and shown again as they are filled, so a day with fewer events leaves
    // no old line visible.
    for (auto& line : _apearanceControls) Show(line.get(), false);
    const auto& object = _state->Object;
    auto day = _vuvOvedProvider->GetDayInfo(object, _state->Jd);
    // Also read by SetImage and OnLayout: on a normal day the events stand beside the picture,
    // otherwise a single text line stands above it.
    _isNormalDay = day && day->DayType() == VuvOvedDayType::Normal;
    if (!_isNormalDay) {
        if (!_apearanceControls.empty() && _apearanceControls[0]) {
            // Missing day data is shown as an object below the horizon.
            _apearanceControls[0]->SetState(object, day ? day->DayType() : VuvOvedDayType::BelowHorizon,
                                            *_vuvOvedProvider);
            Show(_apearanceControls[0].get(), true);
        }
        return;
    }
    size_t next = 0;
    for (const auto& appearance : day->Appearances().value_or(std::vector<VuvOvedAppearance>{})) {
        // The number of lines is fixed by the template. Events beyond it are logged and dropped,
        // and those already placed stay.
        if (next >= _apearanceControls.size()) {
            Engine::Debug::LogError(Engine::DotNetFormat::Format("No more controls for appearance: skyObject [{0}]",
                                                                 _vuvOvedProvider->GetName(object)));
            break;
        }
        if (auto& line = _apearanceControls[next++]) {
            line->SetState(object, appearance, false, *_vuvOvedProvider);
            Show(line.get(), true);
        }
    }
}

void VuvOvedSharing::SetImage() {
    if (!_image) return;
    const auto& object = _state->Object;
    // WaitForPicture reads this body back from the image to know which picture to load.
    _image->SkyObject({object->type(), object->id()});
    _image->Jd(_state->Jd);
    _image->RingsAlpha(1);
    const bool deepSky = object->type() == Sky::SkyObjectType::DeepSpace;
    // The control's side differs from _imageWidth by the coefficient. With a width of 400 and a
    // coefficient of 0.8, for example, the side is 500.
    const float side = std::round(_imageWidth / (deepSky ? ImageSizeCoefForDeepSpace : ImageSizeCoef));
    _image->DesignSize = {side, side};
    const int frame = DefaultFrameWidth;
    // Beside the events on a normal day; otherwise centred under them.
    _image->BorderMin.x =
        _isNormalDay ? static_cast<float>(frame / 2 - _imageBorderMinX / 2) : std::round((frame - side) / 2);
    // Centres the control on a band _imageWidth high: a side of 500 on a band of 400 starts at
    // -50, leaving 50 over at the top and at the bottom. OnLayout applies the same shift when it
    // sets the final top.
    _image->BorderMax.y = -(side - _imageWidth) / 2;
}

void VuvOvedSharing::OnLayout() {
    const float frame = DefaultFrameWidth;
    // The lower edge of what has been placed so far. The blocks below are positioned from it, so
    // their order in this method is their order on the card.
    float y = 0;
    if (_title) {
        _title->DesignSize.x = frame - _title->BorderMin.x - _title->BorderMax.x;
        _title->SetExpectedWidthAndHeight(_title->DesignSize.x, static_cast<float>(_expectedTitleHeight));
        _title->RealTextWidth();
        // A long title is limited to the expected height: one that measures 130 against 100 takes
        // 100, and the blocks below move down no further.
        _title->DesignSize.y = std::min<float>(std::ceil(_title->_realTextHeight), _expectedTitleHeight);
        y = _title->BorderMax.y + _title->DesignSize.y;
    }
    // A block's lines stacked from its top; its height is theirs.
    const auto stack = [](Interface::Control* block, std::initializer_list<SpriteText*> lines, float width, float gap) {
        float h = 0;
        for (auto* line : lines) {
            if (!line || line->Text().empty()) continue;
            // The gap is added only after a line that took up room. Heights of 20 and 30 with a
            // gap of 8 put the second line at 28 and make the block 58 high; with the first line
            // empty the second starts at 0.
            if (h > 0) h += gap;
            line->BorderMax.y = h;
            h += Measure(line, width);
        }
        if (block) {
            block->DesignSize = {width, h};
        }
        return h;
    };
    if (_topBarControl) {
        _topBarControl->BorderMax.y = y + _contentOffset;
        y = _topBarControl->BorderMax.y + stack(_topBarControl.get(), {_location.get(), _time.get()}, frame, 8);
    }
    if (Shown(_infoBlock.get())) {
        _infoBlock->BorderMax.y = y + _contentOffset;
        float h = stack(_infoBlock.get(), {_comment.get()}, frame, 0);
        // Angular size and magnitude share one row under the comment. A comment 40 high puts the
        // row at 52; without a comment it starts at the top.
        const float sizeTop = h > 0 ? h + 12 : 0;
        float sizeHeight = 0, sizeWidth = 0;
        if (_angularSize && !_angularSize->Text().empty()) {
            _angularSize->BorderMin.x = 0;
            _angularSize->BorderMax.y = sizeTop;
            sizeHeight = Measure(_angularSize.get(), frame);
            // Read after Measure has set the wrapping width. The magnitude uses it to find its
            // left edge: a width of 150 and an offset of 20 put it at 170.
            sizeWidth = _angularSize->RealTextWidth();
        }
        if (_magnitude && !_magnitude->Text().empty()) {
            // The magnitude follows the angular size on its line.
            const float left = sizeWidth > 0 ? sizeWidth + _magnitudeLeftOffset : 0;
            _magnitude->BorderMin.x = left;
            _magnitude->BorderMax.y = sizeTop;
            // The magnitude wraps in the width that is left, so it can be the taller of the two;
            // the row takes the larger height.
            sizeHeight = std::max(sizeHeight, Measure(_magnitude.get(), frame - left));
        }
        h = sizeTop + sizeHeight;
        // Replaces the size that stack gave the block, which covered the comment alone.
        _infoBlock->DesignSize = {frame, h};
        y = _infoBlock->BorderMax.y + h;
    }
    // The events, stacked from the block's bottom.
    std::vector<VuvOvedSharingAppearanceControl*> shown;
    // On a normal day the lines get half the frame and leave the other half to the picture.
    const float linesWidth = _isNormalDay ? frame / 2 : frame;
    for (auto& line : _apearanceControls)
        if (Shown(line.get())) {
            // Measure sets the line's height, which the sums below depend on.
            line->Measure(linesWidth);
            shown.push_back(line.get());
        }
    float blockHeight = 0;
    for (auto* line : shown) blockHeight += line->DesignSize.y + _apearanceControlOffset;
    // The loop adds an offset after each line, and the one after the last is taken off again.
    // Three lines of 40 with an offset of 10 give 150 - 10 = 140; no lines give 0.
    blockHeight = std::max(0.0f, blockHeight - (shown.empty() ? 0 : _apearanceControlOffset));
    float bottom = 0;
    // Goes from last to first, because the distance counts from the bottom. With those three lines
    // the last sits at 0, the second at 50 and the first at 100, so the events read downwards in
    // their order.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        (*it)->BorderMin.y = bottom;
        bottom += (*it)->DesignSize.y + _apearanceControlOffset;
    }
    // The picture keeps a minimum distance from the top even when the texts are short: with texts
    // ending at 300 and a minimum of 350 it starts at 350, and longer texts push it down.
    const float imageTop =
        std::max(y, static_cast<float>(_isNormalDay ? _minOffsetForRightImage : _minOffsetForCenterImage));
    if (_apearancesControl) {
        _apearancesControl->DesignSize = {linesWidth, blockHeight};
        if (_isNormalDay) {
            // Beside the picture: its lines centred on the body.
            _apearancesControl->BorderMax.y = imageTop + std::max(0.0f, (_imageWidth - blockHeight) / 2);
        } else {
            _apearancesControl->BorderMax.y = y + _contentOffset;
            // Moves y past the line so that the picture is placed below it.
            y = _apearancesControl->BorderMax.y + blockHeight;
        }
    }
    if (_image)
        _image->BorderMax.y =
            -(_image->DesignSize.y - _imageWidth) / 2 +
            std::max(y + (_isNormalDay ? 0.0f : static_cast<float>(_contentOffset)),
                     static_cast<float>(_isNormalDay ? _minOffsetForRightImage : _minOffsetForCenterImage));
}

// --- the share action ---------------------------------------------------------

bool VuvOvedShareFlow::Share(const std::shared_ptr<Sky::SkyObject>& object, double jdUtc,
                             std::function<bool()> transitInProgress) {
    auto manager = std::make_shared<SharingManager>();
    auto* capture = ServiceInitializer::Instance<ICaptureScreenshotManager>();
    if (!capture) {
        Engine::Debug::LogError("ICaptureScreenshotManager is not instantiated");
        return false;
    }
    // The callback holds a weak pointer, so this member keeps the manager alive until the capture
    // ends. It is set after the service check, so a failed call leaves the previous manager in
    // place; a later successful call replaces it.
    manager_ = manager;
    auto state = std::make_shared<VuvOvedSharingState>(object, jdUtc);
    std::weak_ptr<SharingManager> weak = manager;
    capture->Capture(state, [weak, transitInProgress](bool success, std::shared_ptr<IPanelState> captured,
                                                      const std::string& previewPath, const std::string& sharingPath,
                                                      SharingTypes type) {
        auto sharing = weak.lock();
        // The transit is checked when the capture finishes, not when it was requested, and an
        // empty function means no check. In these cases the captured picture is dropped without a
        // message.
        if (!sharing || !success || (transitInProgress && transitInProgress())) return;
        sharing->ScreenshotCaptured(captured, previewPath, sharingPath, type, {});
    });
    // True means that the capture was requested; whether it succeeded is known only to the
    // callback.
    return true;
}

} // namespace Morvane::Noctilo::VuvOved
