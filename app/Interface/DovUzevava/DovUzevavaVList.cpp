/*
 * Lists one night's events as rows of picture cells and keeps one of them selected.
 * SubscribeAndRequest asks for a night, ParseEvents stores the matching answer and sets _updated,
 * and FillContent then rebuilds the rows and restores the selection. CreateItem builds a row's
 * cells, each showing its own drawing until RequestMedia brings a served image. _items finds cells
 * by event index and _calendarEvents by event; both are refilled as rows are built. Outside
 * services are reached through the Services functions, which can be replaced before Awake.
 */
#include "app/Interface/DovUzevava/DovUzevavaVList.h"

#include "app/Calendar/CalendarDataFormatter.h"
#include "app/Calendar/CalendarManager.h"
#include "app/Interface/DovUzevava/DovUzevavaItem.h"
#include "app/Objects/Sky/DezOdir.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Utils/CrashReportLog.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/TimeProvider.h"

#include <cmath>
#include <exception>

namespace Morvane::Noctilo {

DovUzevavaVList::Services DovUzevavaVList::Services::FromRegistry() {
    Services s;
    auto* core = ServiceInitializer::Instance<DezOdir>();
    Sky::ITimeProvider* clock = core ? core->TimeProvider() : nullptr;
    // The clock is captured as a plain pointer, so it must outlive these functions. Without one
    // the zone is UTC.
    s.timeZone = [clock]() -> const Astronomy::AstronomyTimeZoneInfo& {
        return clock ? clock->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
    };
    // The calendar manager is looked up at each call and not captured, so it may appear or go away
    // during the list's life.
    s.requestEvents = [](double night) {
        if (Calendar::CalendarManager::HasInstance())
            Calendar::CalendarManager::Instance()->RequestDovUzevavaEvents(night);
    };
    s.subscribe = [](EventsHandler handler) {
        return Calendar::CalendarManager::HasInstance()
                   ? Calendar::CalendarManager::Instance()->DovUzevavaEventsReceived.Subscribe(std::move(handler))
                   : 0;
    };
    s.unsubscribe = [](int id) {
        // The calendar service may already be gone at teardown.
        if (Calendar::CalendarManager::HasInstance())
            Calendar::CalendarManager::Instance()->DovUzevavaEventsReceived.Unsubscribe(id);
    };
    s.hasNotification = [](const CalendarEvent& e) {
        return Calendar::CalendarManager::HasInstance() && Calendar::CalendarManager::Instance()->HasNotification(e);
    };
    // The title function below shares ownership of the formatter, which thus lives as long as any
    // copy of these services.
    auto formatter = std::make_shared<Calendar::CalendarDataFormatter>(
        ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>(), s.timeZone);
    s.title = [formatter](const CalendarEvent& e) { return formatter->FormatTitle(e).value_or(""); };
    s.playClick = [] {
        if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    };
    s.isTablet = [] { return Device::IsTablet(); };
    s.mediaData = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    // The sky media provider's night pictures are not served yet: cells show their own.
    return s;
}

void DovUzevavaVList::Awake() {
    Interface::ListControl::Awake();
    // With servicesSet true, functions supplied beforehand are kept and the registry is not asked.
    if (!servicesSet) services = Services::FromRegistry();
    CrashReportLog::Log("DovUzevavaVList.Awake");
}

void DovUzevavaVList::OnDestroy() {
    // The handler captures this list, so it has to be removed before the list goes.
    if (_isSubscribed && services.unsubscribe) services.unsubscribe(subscription_);
    _isSubscribed = false;
}

// A square screen counts as portrait. A phone on its side gets 3 pictures only when narrower than
// 9:19, about 0.474: 2400 by 1080 gives 0.45 and so 3, while 1920 by 1080 gives 0.5625 and so 2.
int DovUzevavaVList::GetPicsInRow(float screenWidth, float screenHeight, bool isTablet) {
    const bool portrait = screenWidth <= screenHeight;
    if (isTablet) return portrait ? 3 : 1;
    if (portrait) return 3;
    return screenHeight / screenWidth < 9.0f / 19.0f ? 3 : 2;
}

int DovUzevavaVList::PicsInRow() const {
    return GetPicsInRow(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()),
                        services.isTablet && services.isTablet());
}

float DovUzevavaVList::PictureWidth() const {
    const int p = PicsInRow();
    // A row of p pictures has p - 1 gaps. With a width of 320, 3 pictures and a gap of 10, each is
    // (320 - 20) / 3 = 100 wide.
    return (get_size(true).x - (p - 1) * XSpace) / p;
}

// Subscribes once, and before the first request, so that an answer given at once is not lost.
// Later calls only request.
void DovUzevavaVList::SubscribeAndRequest(double jdUtc) {
    if (!_isSubscribed) {
        if (services.subscribe)
            subscription_ = services.subscribe(
                [this](const std::vector<CalendarEvent>& events, double night) { ParseEvents(events, night); });
        CrashReportLog::Log("SubscribeAndRequest.Provider created");
        _isSubscribed = true;
    }
    RequestEvents(jdUtc);
}

void DovUzevavaVList::RequestEvents(double jdUtc) {
    if (!_isSubscribed) return;
    ResetEvents();
    // Stored before the request goes out, because ParseEvents compares each answer with it.
    requestedNight_ = services.timeZone ? Astronomy::TimeUtils::StartOfDay(jdUtc, services.timeZone()) : jdUtc;
    if (services.requestEvents) services.requestEvents(requestedNight_);
}

// events_ stays set but becomes empty, which ItemCount tells apart from never set.
// _selectedCalendarEvent is kept on purpose here: FillContent looks for the same object on the new
// night.
void DovUzevavaVList::ResetEvents() {
    if (events_) {
        events_->clear();
        _items.clear();
        _calendarEvents.clear();
    }
    selectedIndex = -1;
}

void DovUzevavaVList::ParseEvents(const std::vector<CalendarEvent>& events, double nightJd) {
    // After quick date changes an answer for an earlier night may come last.
    if (std::fabs(nightJd - requestedNight_) > 1e-6) return;
    // Read before the new events are stored. EventsReceived is raised only when the list goes from
    // empty to filled, not for a repeated answer.
    const bool wasEmpty = !IsEventsReceived();
    events_ = events;
    _updated = true;
    if (wasEmpty && !events_->empty()) EventsReceived.Raise();
}

// Rebuilds only after new events. If the selected object occurs again, laying out its row makes
// CreateItem select it; a row out of view is scrolled to instead. With 3 per row, found = 7 lies
// in row 2. Otherwise the first event is selected and the list returns to its start.
void DovUzevavaVList::FillContent() {
    if (!_updated) return;
    _updated = false;
    ResetContent();
    // Without this, SelectItem(0) would return early if the first cell had been selected before.
    selectedIndex = -1;
    const int n = events_ ? static_cast<int>(events_->size()) : 0;
    int found = -1;
    for (int k = 0; k < n && _selectedCalendarEvent; ++k) {
        if (IsEqualEventObjects(&(*events_)[k], &*_selectedCalendarEvent)) {
            found = k;
            break;
        }
    }
    if (found < 0) {
        SelectItem(0);
        ScrollToPos(0, false, false);
        return;
    }
    Layout(get_parent());
    const int row = found / PicsInRow();
    if (visibleItems.count({0, row})) return;
    ScrollToItem(0, row, false);
}

// Compares the event type and the first object's type and number, but no dates, so the same kind
// of event for the same object matches across nights. Two events without objects match on type
// alone.
bool DovUzevavaVList::IsEqualEventObjects(const CalendarEvent* e1, const CalendarEvent* e2) {
    if (!e1 || !e2 || e1->Type != e2->Type) return false;
    auto first = [](const CalendarEvent& e) -> const Sky::SkyCalculator::CalendarEventObject* {
        return e.Objects && !e.Objects->empty() ? &e.Objects->front() : nullptr;
    };
    const auto *a = first(*e1), *b = first(*e2);
    if (!a || !b) return !a && !b;
    return a->Type() == b->Type() && a->Number() == b->Number();
}

DovUzevavaItem* DovUzevavaVList::PictureItem(const CalendarEvent& event) const {
    if (!sceneObject()) return nullptr;
    for (const auto& [e, cell] : _calendarEvents)
        if (e == event) return cell && cell->sceneObject() ? cell.get() : nullptr;
    return nullptr;
}

// Choosing the selected index again does nothing. The old cell is reset before the new one is
// marked. An index outside the events, such as 0 in an empty list, is stored but raises no event.
void DovUzevavaVList::SelectItem(int index) {
    if (index == selectedIndex) return;
    ColorizeItem(selectedIndex, false, false);
    selectedIndex = index;
    ColorizeItem(index, true, false);
    if (events_ && index >= 0 && index < static_cast<int>(events_->size())) {
        _selectedCalendarEvent = (*events_)[index];
        OnEventPictureClicked.Raise((*events_)[index]);
    }
}

void DovUzevavaVList::PictureClicked(int index) {
    if (services.playClick) services.playClick();
    SelectItem(index);
}

void DovUzevavaVList::ColorizeItem(int index, bool selected, bool) {
    // The cell may not be built or may be gone, as for a row out of view; CreateItem marks it when
    // the row is built.
    auto it = _items.find(index);
    if (it != _items.end() && it->second && it->second->sceneObject()) it->second->Selected(selected);
}

int DovUzevavaVList::ItemCount(int) {
    if (!events_) return 1;
    const int p = PicsInRow();
    // Rounds up so that a part-filled row counts: 7 events at 3 per row give 9 / 3 = 3 rows, and
    // no events give 2 / 3 = 0.
    return (static_cast<int>(events_->size()) + p - 1) / p;
}

float DovUzevavaVList::GetItemSpace(int, int) { return PictureHeight() + YSpace; }

Interface::Control* DovUzevavaVList::CreateItem(int, int index) {
    using Interface::Control;
    auto* rowNode = Engine::SceneObject::Create("row", sceneObject());
    rowNode->SetLayer(sceneObject()->layer());
    auto* row = rowNode->AddComponent<Control>();
    row->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    const int p = PicsInRow();
    const float pw = PictureWidth(), ph = PictureHeight();
    const int n = events_ ? static_cast<int>(events_->size()) : 0;
    try {
        for (int i = 0; i < p; ++i) {
            // Counts events across rows: row 2 at 3 per row starts at 6, so its second cell is 7.
            // The last row stops at n.
            const int k = index * p + i;
            if (k >= n) break;
            const CalendarEvent& event = (*events_)[k];
            DovUzevavaItem* cell = nullptr;
            if (imageTemplate) {
                if (auto* node = Engine::Instantiate(imageTemplate, rowNode->transform()))
                    cell = node->GetComponent<DovUzevavaItem>();
            } else {
                cell = DovUzevavaItem::Create(rowNode);
            }
            if (!cell) break;
            cell->sceneObject()->SetName("thumb_" + std::to_string(k));
            cell->Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
            // With pictures 100 wide and a gap of 10, cells start at 0, 110 and 220.
            cell->BorderMin.x = (pw + XSpace) * i;
            cell->DesignSize = {pw, ph + YSpace};
            cell->LabelBorderMax(ph + 4);
            if (cell->pictureControl) cell->pictureControl->DesignSize = {pw, ph};
            _items[k] = cell;
            // Both lookups are filled before RequestMedia, since an answer may come at once and
            // finds its cell through PictureItem. An event without a start date is drawn for half
            // a day after the requested night's start.
            _calendarEvents.emplace_back(event, cell);
            // Drawn here until a served picture comes, so no cell stays empty without a media server.
            cell->ShowOwnPicture(event, event.StartDate > 0 ? event.StartDate : requestedNight_ + 0.5,
                                 services.hasNotification && services.hasNotification(event));
            RequestMedia(event);
            cell->OnButtonClick.Subscribe([this, k](Interface::Button*) { PictureClicked(k); });
            if (services.title) cell->Text(services.title(event));
            cell->Selected(false);
            // Restores the selection on a rebuilt cell without SelectItem, which would return
            // early if the index had not changed. Listeners therefore get the event again each
            // time the selected cell is built.
            if (_selectedCalendarEvent && IsEqualEventObjects(&event, &*_selectedCalendarEvent)) {
                ColorizeItem(k, true, false);
                selectedIndex = k;
                OnEventPictureClicked.Raise(event);
            }
        }
    } catch (const std::exception& e) {
        // A failure is logged and the row is returned with the cells made so far.
        Metrics::CrashReportHelper::LogException(e);
    }
    // Runs after Selected has set the colour tags, so a selected caption keeps its own colour.
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        rowNode, [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
    row->Layout(this);
    return row;
}

// The answer may come after the list is gone or its rows were rebuilt. The reference shows the
// first, and looking the cell up by event only then covers the second. The reminder is also read
// anew, and only the first image is used.
void DovUzevavaVList::RequestMedia(const CalendarEvent& event) {
    if (!services.requestMedia) return;
    Engine::Ref<DovUzevavaVList> self(this);
    services.requestMedia(event, [self, event](const Images& images) {
        if (!self || images.empty()) return;
        auto* cell = self->PictureItem(event);
        if (!cell) return;
        const bool reminder = self->services.hasNotification && self->services.hasNotification(event);
        cell->Initialize(images.front(), self->services.mediaData, reminder);
    });
}

void DovUzevavaVList::OnLayout() {
    const Engine::Vector2 size = get_size(true);
    const Engine::Vector2 d = size - prevSize;
    // The squared test ignores changes shorter than 0.00001. A real change alters the picture
    // width, so existing rows no longer fit and are reset before the base class lays out.
    if (d.x * d.x + d.y * d.y >= 1e-10f) {
        prevSize = size;
        ResetContent();
        ScrollToPos(0, false, false);
    }
    Interface::ListControl::OnLayout();
}

// When a template leaves imageTemplate empty, CreateItem builds the cells in code.
void DovUzevavaVList::RegisterComponentType() {
    Engine::ComponentRegistry::Register<DovUzevavaVList>("Morvane.Noctilo.DovUzevava.DovUzevavaVList")
        .Inherit<Interface::ListControl>()
        .Field("imageTemplate", &DovUzevavaVList::imageTemplate);
}

} // namespace Morvane::Noctilo
