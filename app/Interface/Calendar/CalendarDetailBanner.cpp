/*
 * Shows one calendar event as a scrolling list: title and time, a picture, the description's
 * blocks and the action buttons. Init stores the event, asks for its picture, sets the texts,
 * builds the block views and flags a new layout. The next OnLayout measures everything, decides
 * where the buttons go and only then rebuilds the list, because ItemCount, CreateItem and
 * GetItemSpace answer from those sizes and from _areButtonsInList. Picture answers and calendar
 * updates may arrive later and are matched against the event on show.
 */
#include "app/Interface/Calendar/CalendarDetailBanner.h"

#include <algorithm>

#include "app/Calendar/CalendarManager.h"
#include "app/Interface/Calendar/CalendarViewParts.h"
#include "app/Interface/Vuvoved/ObjectPhoto/EventBodiesPicture.h"
#include "astronomy/AstroDate.h"
#include "common/Analytics/Analytics.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NewsFeedView/Blocks/BlockProvider.h"
#include "common/Interface/NewsFeedView/Blocks/InfoBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/Markdown/MarkdownParser.h"
#include "common/NotificationScript.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Services/Media/MediaPicture/Scaler.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Sdk/LocalNotifications.h"
#include "sky/ITimeProvider.h"
#include "sky/Media/ISkyMediaProvider.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"

namespace Morvane::Noctilo::Calendar {

using Interface::NewsFeed::BlockProvider;
using Interface::NewsFeed::InfoBlock;
using Interface::NewsFeed::TextInfoBlock;
using DateFormatter = Sky::Formatters::AstroDateFormatter;

namespace {

bool PermissionGranted() {
    return NotificationScript::HasInstance() && NotificationScript::Instance()->IsRegisteredNotifications();
}

// The height a text takes at `width`: its laid-out lines, none when it is empty.
float FitText(Interface::SpriteText* text, float width) {
    if (!text) return 0;
    // The width must be set before _realTextHeight is read, as the lines break by it. The floor of
    // 1 catches borders wider than the row.
    text->SetExpectedWidth(std::max(width, 1.0f));
    text->DesignSize.y = text->Text().empty() ? 0 : text->_realTextHeight;
    return text->DesignSize.y;
}

} // namespace

// Chooses one of four texts, with days and times taken in the given zone: 23:30 to 00:30 UTC is
// 01:30 to 02:30 at two hours east, so it reads as one day with two times.
std::string CalendarDetailBanner::FormatTime(const CalendarEvent& e, const Astronomy::AstronomyTimeZoneInfo& zone) {
    const Astronomy::AstroDate start(e.StartDate, zone), end(e.EndDate, zone);
    const std::string date = DateFormatter::FormatDate(start, DateFormatter::Style::Long);
    // A shower's peak is given as a day alone, whatever its start and end say.
    if (e.Type == Sky::SkyCalculator::CalendarEventType::MeteorShowerPeak)
        return ReplaceText(Localization::Localize("DATE", "main"), "%{RT_DATE}", date);
    if (e.StartDate == e.EndDate) {
        std::string text = ReplaceText(Localization::Localize("DATE_TIME", "main"), "%{RT_DATE}", date);
        return ReplaceText(text, "%{RT_TIME}", DateFormatter::FormatTime(start, DateFormatter::Style::Short));
    }
    // Over several local days both dates are named and the times left out.
    if (start.day != end.day || start.month != end.month || start.year != end.year) {
        std::string text = ReplaceText(Localization::Localize("DATE_DATE", "main"), "%{RT_DATE1}", date);
        return ReplaceText(text, "%{RT_DATE2}", DateFormatter::FormatDate(end, DateFormatter::Style::Long));
    }
    std::string text = ReplaceText(Localization::Localize("DATE_TIME_TIME", "main"), "%{RT_DATE}", date);
    text = ReplaceText(text, "%{RT_TIME1}", DateFormatter::FormatTime(start, DateFormatter::Style::Short));
    return ReplaceText(text, "%{RT_TIME2}", DateFormatter::FormatTime(end, DateFormatter::Style::Short));
}

void CalendarDetailBanner::Awake() {
    Interface::ListControl::Awake();
    mouseControl = true;
    _calendarDataProvider = ServiceInitializer::Instance<Sky::Calendar::ICalendarDataProvider>();
    _skyMediaProvider = ServiceInitializer::Instance<Sky::Media::ISkyMediaProvider>();
    _mediaDataProvider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    _timeProvider = ServiceInitializer::Instance<Sky::ITimeProvider>();
    // The service reports notModified, the handler wants changed, hence the negation.
    if (_calendarDataProvider)
        dataSubscription_ = _calendarDataProvider->CalendarDataUpdated.Subscribe(
            [this](Sky::Calendar::ICalendarDataProvider*, bool saved, bool notModified) {
                OnCalendarDataUpdated(saved, !notModified);
            });
    if (NotificationScript::HasInstance())
        permissionSubscription_ = NotificationScript::Instance()->OnRegisterNotificationStateChanged.Subscribe(
            [this] { OnNotificationPermissionChanged(); });
    if (_timeButton) _timeButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnTimeButtonClick(); });
    // Kept because PutButtons gives the buttons their parent's layer while they sit in another
    // control, and restores this one on return.
    if (_buttons) buttonsLayer_ = _buttons->sceneObject()->layer();
    auto label = [](Interface::Button* button, const char* key) {
        auto* node = button ? button->sceneObject()->Find("Text") : nullptr;
        if (auto* text = node ? node->GetComponent<Interface::SpriteText>() : nullptr)
            text->Text(Localization::Localize(key, "common"));
    };
    label(_inSkyButton, "COMMON_IN_SKY");
    label(_shareButton, "COMMON_SHARE");
    if (_inSkyButton) {
        _inSkyButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            if (!_calendarEvent) return;
            Metrics::Analytics::LogEvent("Calendar", "EventInfoInSky",
                                         Metrics::AnalyticsParameters{{"Id", _calendarEvent->Id().value_or("")}});
            if (InSkyClick) InSkyClick(*_calendarEvent);
        });
    }
    if (_shareButton) {
        _shareButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            if (_calendarEvent && ShareClick) ShareClick(*_calendarEvent);
        });
    }
    // Rows the list does not show yet rest until it places them.
    if (_viewControl) _viewControl->sceneObject()->SetActive(false);
    if (_pictureControl) _pictureControl->sceneObject()->SetActive(false);
}

void CalendarDetailBanner::OnDestroy() {
    // The held pointer is used only while the registry still returns the same provider, so a
    // service already removed or replaced is not touched.
    if (_calendarDataProvider && dataSubscription_ >= 0 &&
        ServiceInitializer::Instance<Sky::Calendar::ICalendarDataProvider>() == _calendarDataProvider)
        _calendarDataProvider->CalendarDataUpdated.Unsubscribe(dataSubscription_);
    if (permissionSubscription_ >= 0 && NotificationScript::HasInstance())
        NotificationScript::Instance()->OnRegisterNotificationStateChanged.Unsubscribe(permissionSubscription_);
    dataSubscription_ = permissionSubscription_ = -1;
    Interface::ListControl::OnDestroy();
}

void CalendarDetailBanner::OnTimeButtonClick() {
    if (!NotificationClick || !_calendarEvent || !_timeButton) return;
    PlayClick();
    // The handler returns the state that now holds, so the box shows its answer rather than a
    // plain toggle.
    _hasNotification = NotificationClick(*_calendarEvent);
    _timeButton->SetOn(_hasNotification);
}

void CalendarDetailBanner::Init(const CalendarEvent& event, std::optional<bool> hasNotification,
                                bool isExternalLaunch) {
    _calendarEvent = event;
    _isExternalLaunch = isExternalLaunch;
    // Each Init takes a new number, which makes older picture requests stale: if event A asked as
    // 1 and B as 2, A's late answer finds 2 and is dropped.
    const int request = ++*request_;
    // Drops the previous event's picture at once instead of leaving it up until the answer.
    if (_mediaPicture) _mediaPicture->Initialize(nullptr, _mediaDataProvider);
    // Shown until a served picture comes, and for good without a media server.
    if (_ownPicture) _ownPicture->Show(event);
    if (_skyMediaProvider && _mediaPicture) {
        // Held weakly, so the count ends with the card: after that the lock fails and the raw
        // pointers captured below are not used.
        std::weak_ptr<int> current = request_;
        auto* picture = _mediaPicture;
        auto* own = _ownPicture;
        auto* media = _mediaDataProvider;
        // Passes the card's own copy, since the event argument is only sure to last for this call.
        _skyMediaProvider->RequestMedia(&*_calendarEvent, Sky::CalendarEventMediaType::InfoCard,
                                        [current, request, picture, own, media](const CalendarEvent&,
                                                                                Sky::CalendarEventMediaType,
                                                                                const Sky::MediaItems& items) {
                                            // Only the answer for the event shown now, while the card lives.
                                            auto alive = current.lock();
                                            if (!alive || *alive != request) return;
                                            // An empty answer leaves the card's own picture in
                                            // place.
                                            if (!items.empty() && own) own->Clear();
                                            picture->Initialize(items.empty() ? nullptr : items.front(), media);
                                        });
    }
    if (_title)
        _title->Text(Sky::SkyCalculator::DataFormatter::FormatEventTypeName(&event, false).value_or("") +
                     (GetEventObjectNames ? GetEventObjectNames(event) : std::string()));
    if (_time) {
        std::string time =
            FormatTime(event, _timeProvider ? _timeProvider->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc());
        // Without a user service manager nothing wakes a closed app: the reminder comes only while it runs.
        if (hasNotification.has_value() && !Engine::Sdk::LocalNotifications::HasTimer())
            time += "\n" + ReminderNeedsAppOpenText();
        _time->Text(time);
    }
    _hasNotification = hasNotification.value_or(false);
    if (_timeButton) {
        _timeButton->sceneObject()->SetActive(hasNotification.has_value());
        _timeButton->SetOn(_hasNotification);
    }
    CreateTextBlocks(Description(event));
    // Forces the next OnLayout to measure again even when the card's size is the same.
    _needLayout = true;
}

std::string CalendarDetailBanner::ReminderNeedsAppOpenText() {
    return Localization::Localize("CALENDAR_REMINDERS_NEED_APP_OPEN", "main");
}

std::string CalendarDetailBanner::Description(const CalendarEvent& e) const {
    if (!e.DescriptionTag || e.DescriptionTag->empty()) return {};
    const std::string text = Localization::Localize(*e.DescriptionTag, "eventDescriptions");
    // A text equal to its own tag is taken as untranslated, so the card shows no description
    // rather than a raw key.
    return text == *e.DescriptionTag ? std::string() : text;
}

void CalendarDetailBanner::CreateTextBlocks(const std::string& description) {
    const auto blocks = description.empty() ? Markdown::Blocks{} : Markdown::MarkdownParser::Parse(description);
    // Without blocks the card keeps what it had; the panel empties it when the card closes.
    if (blocks.empty()) return;
    DestroyBlocks();
    // One slot per block, kept null where no view can be made, so slot numbers stay those of the
    // blocks.
    _descriptionBlocks.assign(blocks.size(), nullptr);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        auto original = BlockProvider::Template(blocks[i].get(), BlockProvider::TemplateType::Calendar);
        if (!original) continue;
        auto* node = Engine::Instantiate(original, transform());
        auto* view = node ? node->GetComponent<InfoBlock>() : nullptr;
        // A copy without an InfoBlock has no use as a row and is destroyed here, with its slot
        // left null.
        if (!view) {
            if (node) Engine::Object::Destroy(node);
            continue;
        }
        view->ForcedScaleRecursive(forcedScale);
        Restyle(node);
        node->SetLayerRecursively(sceneObject()->layer());
        // Active while Init fills it, then switched off below until the list places the row.
        node->SetActive(true);
        view->Init(blocks[i].get());
        if (auto* text = dynamic_cast<TextInfoBlock*>(view))
            text->OpenHref.Subscribe([this](Interface::SpriteText*, const Interface::OpenHrefEventsArg&) {
                if (TextBlockHrefClick) TextBlockHrefClick();
            });
        _descriptionBlocks[i] = view;
        node->SetActive(false);
    }
}

void CalendarDetailBanner::DestroyBlocks() {
    // The list forgets its rows first, so none of them points at a view going away.
    RemoveHeadersAndItems({}, [this] {
        // The keys are copied first, because removing rows changes visibleItems while it would be
        // walked.
        std::vector<Key> keys;
        for (const auto& [key, row] : visibleItems) keys.push_back(key);
        return keys;
    }());
    for (auto* view : _descriptionBlocks)
        if (view) Engine::Object::Destroy(view->sceneObject());
    _descriptionBlocks.clear();
    SimpleResetContent();
}

// Counts the views really made: four blocks of which one has no template give 3, though the list
// keeps four slots.
std::size_t CalendarDetailBanner::BlockViews() const {
    return static_cast<std::size_t>(std::count_if(_descriptionBlocks.begin(), _descriptionBlocks.end(),
                                                  [](const InfoBlock* v) { return v != nullptr; }));
}

void CalendarDetailBanner::OnNotificationPermissionChanged() {
    // _hasNotification is left alone, so the tick returns once permission does.
    if (_timeButton && _timeButton->sceneObject()->activeSelf())
        _timeButton->SetOn(_hasNotification && PermissionGranted());
}

void CalendarDetailBanner::OnCalendarDataUpdated(bool success, bool changed) {
    // Only a card marked as an external launch is refreshed, and only by a successful update that
    // brought changes.
    if (!success || !changed || !_isExternalLaunch || !_calendarEvent || !_calendarDataProvider) return;
    const auto id = _calendarEvent->Id();
    if (!id) return;
    if (auto fresh = _calendarDataProvider->GetEvent(*id)) {
        // The box's visibility is turned back into the optional that Init expects, so a hidden box
        // stays hidden.
        const std::optional<bool> state = _timeButton && _timeButton->sceneObject()->activeSelf()
                                              ? std::optional<bool>(_hasNotification)
                                              : std::nullopt;
        Init(*fresh, state, _isExternalLaunch);
    }
}

int CalendarDetailBanner::ItemCount(int) {
    // With _constItems at 2, three blocks and the buttons in the list, the count is 6: rows 0 and
    // 1 are fixed, 2 to 4 hold the blocks and 5 the buttons.
    return _constItems + static_cast<int>(_descriptionBlocks.size()) + (_areButtonsInList ? 1 : 0);
}

Interface::Control* CalendarDetailBanner::CreateItem(int, int index) {
    if (index == 0) return _viewControl;
    if (index == 1) return _pictureControl;
    if (_areButtonsInList && index + 1 == ItemCount(0)) {
        // PutButtons switched the buttons off for the list; they come on when their row is made.
        if (_buttons) _buttons->sceneObject()->SetActive(true);
        return _buttons;
    }
    const int slot = index - _constItems;
    if (slot < 0 || slot >= static_cast<int>(_descriptionBlocks.size())) return nullptr;
    // May be null for a block without a view; GetItemSpace gives that row no height.
    return _descriptionBlocks[static_cast<std::size_t>(slot)];
}

// Must follow the same order of rows as CreateItem, or heights end up on the wrong controls.
float CalendarDetailBanner::GetItemSpace(int, int index) {
    if (index == 0) return _viewControl ? _viewControl->DesignSize.y : 0;
    if (index == 1) return _pictureControl ? _pictureControl->DesignSize.y : 0;
    if (_areButtonsInList && index + 1 == ItemCount(0)) return _buttons ? _buttons->DesignSize.y + 2 * _space : 0;
    const int slot = index - _constItems;
    if (slot < 0 || slot >= static_cast<int>(_descriptionBlocks.size())) return 0;
    auto* view = _descriptionBlocks[static_cast<std::size_t>(slot)];
    return view ? view->DesignSize.y : 0;
}

void CalendarDetailBanner::OnLayout() {
    const auto now = get_size(true);
    const float dx = now.x - _prevSize.x, dy = now.y - _prevSize.y;
    // The squared length is compared, so 1e-10 stands for a change of 0.00001 in size; smaller
    // changes are ignored unless Init asked for a layout.
    if (dx * dx + dy * dy >= 1e-10f || _needLayout) {
        _prevSize = now;
        _needLayout = false;
        Restyle(sceneObject());
        // Must run before ResetContent, which rebuilds the rows from the sizes and the button
        // place set here.
        LayoutControl(now.x, now.y);
        ResetContent();
        // Each new layout starts at the top again.
        ScrollToItem(0, 0, false);
    }
    Interface::ListControl::OnLayout();
}

// Moves the buttons under a parent, either pinned there or as the last row of the list. The change
// of _areButtonsInList alters ItemCount, so the list has to be reset afterwards, as OnLayout does.
void CalendarDetailBanner::PutButtons(Interface::Control* parent, bool inList) {
    if (!_buttons) return;
    auto* node = _buttons->sceneObject();
    if (parent && node->transform()->parent() != parent->transform()) {
        node->transform()->SetParent(parent->transform(), false);
        node->SetLayerRecursively(parent == this ? buttonsLayer_ : parent->sceneObject()->layer());
    }
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    _areButtonsInList = inList;
    _buttons->Anchor = {CENTER, MAX_SIDE};
    if (!inList) {
        node->SetLayerRecursively(parent == this ? buttonsLayer_ : parent->sceneObject()->layer());
        node->SetActive(true);
    } else {
        node->SetActive(false);
    }
}

void CalendarDetailBanner::LayoutControl(float width, float height) {
    // Title and time fit the width; the time sits under the title.
    float titleHeight = 0, timeHeight = 0;
    if (_title) titleHeight = FitText(_title, width - _title->BorderMin.x - _title->BorderMax.x);
    if (_titleControl) {
        _titleControl->DesignSize.y = titleHeight;
        // The borders are added after the control got its bare text height; only the time's offset
        // below needs the sum.
        titleHeight += _titleControl->BorderMin.y + _titleControl->BorderMax.y;
    }
    if (_time) {
        timeHeight = FitText(_time, width - _time->BorderMin.x - _time->BorderMax.x);
        _time->BorderMax.y = titleHeight + 2 * _space;
    }
    // The picture keeps its aspect within the body.
    const float pictureWidth = std::min(EvenSize(height / _imageAspect), width);
    // _imageAspect is height over width. At 0.75 a body of 400 by 600 gives 400 by 300, and one of
    // 800 by 300 gives 400 by 300 too, apart from what EvenSize does.
    const float pictureHeight = std::min(EvenSize(width * _imageAspect), height);
    if (_pictureControl) {
        _pictureControl->DesignSize = {pictureWidth, pictureHeight + 2 * _space};
        _pictureControl->Anchor[0] = CENTER;
    }
    if (_scaler) _scaler->ModeProgress(1);
    const float pictureRow = pictureHeight + 2 * _space;
    float blocks = 0;
    for (auto* view : _descriptionBlocks) {
        if (!view) continue;
        // Height is read only after UpdateSize has fitted the view to this width.
        view->UpdateSize(width, height);
        blocks += view->Height();
    }
    const float timeTop = _time ? _time->BorderMax.y : 0;
    const float timeBottom = _time ? _time->BorderMin.y : 0;
    const bool portrait = Engine::Screen::height() >= Engine::Screen::width();
    if (portrait) {
        const float b = timeHeight + timeTop + timeBottom + _space;
        if (_viewControl) _viewControl->DesignSize.y = b + 2 * _space;
        const float free = (height - pictureRow) * OffsetCoef;
        // Pins the buttons only if the text fits into the free part. With a height of 1000, a
        // picture row of 300 and OffsetCoef at 0.5, free is 350; for _space 10 and b 100, blocks
        // of 200 need 330 and fit, while 230 need 360 and send the buttons into the list.
        if (free > _space + blocks + b + 2 * _space) {
            PutButtons(this, false);
            if (_buttons) _buttons->BorderMax.y = free + pictureRow;
        } else {
            PutButtons(this, true);
        }
    } else {
        // In landscape the buttons sit under the time inside the first row, which grows by their
        // height; they do not become a row of their own.
        PutButtons(_viewControl, false);
        const float top = timeHeight + timeTop + timeBottom;
        if (_buttons) _buttons->BorderMax.y = top;
        if (_viewControl) _viewControl->DesignSize.y = top + (_buttons ? _buttons->DesignSize.y : 0) + 2 * _space;
    }
    // The two buttons share the full width.
    if (_buttons) {
        _buttons->DesignSize.x = width;
        // Three gaps: left, middle and right. A width of 320 with _space 10 leaves 145 for each
        // button, starting at 10 and 165.
        const float half = (width - 3 * _space) / 2;
        int i = 0;
        for (auto* button : {_inSkyButton, _shareButton}) {
            if (!button) continue;
            button->Anchor = {MIN_SIDE, CENTER};
            button->DesignSize.x = half;
            // i grows only for a button that exists, so a lone one takes the left place.
            button->BorderMin.x = _space + i++ * (half + _space);
        }
    }
}

} // namespace Morvane::Noctilo::Calendar
