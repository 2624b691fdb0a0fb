/*
 * Builds and refreshes the parts of a graph: a curve and a marker point for each sky object, a
 * time grid across and an altitude grid upward. `SetState` stores the objects and the time
 * provider, and `CreateLines` turns them into trajectories and then sets the grid periods through
 * `SetScale`. It therefore has to run before `CreateHorizontalGrid`, which makes no items while
 * the update period is 0. The update methods then move what exists around `TrajectoryCenterJd`,
 * and `ReleaseResources` takes it all down. The first graph object decides the period, the time
 * shift and the grid type for all curves.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphProviderBase.h"

#include "app/Interface/VuvOvedPanel/Graph/GraphGridItem.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphLineMesh.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphObjectBase.h"
#include "app/Interface/VuvOvedPanel/Graph/NaturalViewer.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Lines/Trajectory.h"
#include "sky/Objects/Lines/TrajectorySettings.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo {

using Astronomy::AstroDate;
using Astronomy::AstronomyTimeZoneInfo;
using Formatter = Sky::Formatters::AstroDateFormatter;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Null counts as not a satellite, because `CreateLines` accepts null entries among the sky
// objects.
bool IsSatelliteKind(const Sky::SkyObject* object) {
    if (!object) return false;
    const auto type = object->type();
    return type == Sky::SkyObjectType::Satellite || type == Sky::SkyObjectType::SatelliteGroup;
}

// Destroys the whole scene node, not just the component on it. Null is accepted, so callers can
// pass list entries unchecked.
void DestroyNode(Engine::Component* c) {
    if (c) Engine::Object::Destroy(c->sceneObject());
}

// Cuts a date down to the start of its grid unit in the date's own time zone. With type Day,
// 14:37:20 becomes 14:00, or 14:37 for a satellite; Month gives midnight and the longer types give
// the first of the month.
AstroDate UnitStart(GraphGridPeriod type, bool satellite, const AstroDate& d) {
    switch (type) {
    case GraphGridPeriod::Day:
        return AstroDate::FromFields(d.year, d.month, d.day, d.hour, satellite ? d.minute : 0, 0, 0, d.timeZone);
    case GraphGridPeriod::Month: return AstroDate::FromFields(d.year, d.month, d.day, 0, 0, 0, 0, d.timeZone);
    default: return AstroDate::FromFields(d.year, d.month, 1, 0, 0, 0, 0, d.timeZone);
    }
}
} // namespace

GraphProviderBase::GraphProviderBase() = default;
GraphProviderBase::~GraphProviderBase() = default;

void GraphProviderBase::Awake() { Init(); }

// Runs from both `Awake` and `SetState`, whichever comes first. The flag keeps it to one pass: a
// second subscription would overwrite `modeListener_` and leave the first with no id to remove it
// by.
void GraphProviderBase::Init() {
    if (_init) return;
    _init = true;
    if (auto* cameraNode = Engine::SceneObject::FindGlobal("InterfaceCamera"))
        _mainCamera = cameraNode->GetComponent<Engine::Camera>();
    // The callback holds a bare `this`, so it has to be unsubscribed in `OnDestroy` before the
    // provider goes.
    modeListener_ = Interface::Styles::Instance().OnModeChanged.Subscribe([this] { UpdateLineColors(); });
    modeSubscribed_ = true;
}

void GraphProviderBase::OnDestroy() {
    if (modeSubscribed_) Interface::Styles::Instance().OnModeChanged.Unsubscribe(modeListener_);
    modeSubscribed_ = false;
    ReleaseResources();
}

std::shared_ptr<Sky::INavigator> GraphProviderBase::Navigator() const {
    return navigator ? navigator : Sky::DezOdirBase::Navigator();
}

Sky::IObjects* GraphProviderBase::Objects() const {
    return objects ? objects : ServiceInitializer::Instance<Sky::IObjects>();
}

const AstronomyTimeZoneInfo& GraphProviderBase::Zone() const {
    return _timeProvider ? _timeProvider->TimeZone() : AstronomyTimeZoneInfo::Utc();
}

// The first graph object is the main one. It is null until `CreateLines` has run and again after
// `ReleaseResources`.
std::shared_ptr<Sky::ITrajectoryObject> GraphProviderBase::MainTrajectoryObject() const {
    return _trajectoryObjects.empty() ? nullptr : _trajectoryObjects.front();
}

bool GraphProviderBase::MainIsSatellite() const {
    return !_trajectoryObjects.empty() && IsSatelliteKind(_trajectoryObjects.front()->SkyObject.get());
}

// The date at the middle of the graph: the provider's current time plus the main object's own
// shift. Without a provider the time counts as 0.
double GraphProviderBase::TrajectoryCenterJd() const {
    const double jd = _timeProvider ? _timeProvider->Jd() : 0.0;
    const auto main = MainTrajectoryObject();
    return main ? jd + main->TrajectoryTimeShift() : jd;
}

// The fallback of one day keeps the period usable as a divisor when there is no main object.
double GraphProviderBase::TrajectoryPeriod() const {
    const auto main = MainTrajectoryObject();
    return main ? main->TrajectoryPeriod(TrajectoryCenterJd()) : 1.0;
}

// Only stores the input; curves already made stay as they are until the next `CreateLines`. The
// time provider is kept as a raw pointer and not owned, so it has to outlive its use here. Past
// and future parts start with the same colour tag.
void GraphProviderBase::SetState(std::vector<std::shared_ptr<Sky::SkyObject>> skyObjects,
                                 Sky::ITimeProvider* timeProvider, const std::string& colorTag) {
    Init();
    _skyObjects = std::move(skyObjects);
    _timeProvider = timeProvider;
    _linePastColorTag = colorTag;
    _lineFutureColorTag = colorTag;
}

// The result is in the units of `size`; `CreateLines` does the scaling to pixels itself. A height
// of 300 with offsets 20 and 10 gives 270, and the width passes unchanged.
Engine::Vector2 GraphProviderBase::CalcGraphSize(Engine::Vector2 size) const {
    return Engine::Vector2(size.x, size.y - _fullBottomTopOffsets.x - _fullBottomTopOffsets.y);
}

void GraphProviderBase::Dress(Engine::SceneObject* node) const {
    if (!node) return;
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
    node->SetLayerRecursively(sceneObject()->layer());
}

// Returns null when the template or the parent is missing, so callers check the node before use.
// The new node is styled before it is handed back.
Engine::SceneObject* GraphProviderBase::Make(const std::shared_ptr<const Engine::Template>& original,
                                             Interface::Control* parent) const {
    if (!original || !parent) return nullptr;
    Engine::SceneObject* node = Engine::Instantiate(original, parent->transform());
    Dress(node);
    return node;
}

// Mesh colours are plain values copied from the style service, so they have to be looked up again
// whenever the style mode changes.
void GraphProviderBase::UpdateLineColors() {
    auto& styles = Interface::Styles::Instance();
    for (auto& line : _lineMeshes) {
        if (!line) continue;
        line->lineColor = styles.ColorByKey(_linePastColorTag);
        line->dotColor = styles.ColorByKey(_lineFutureColorTag);
    }
}

void GraphProviderBase::CreateLines(Interface::Control* parent) {
    if (!parent) return;
    lineParentSize_ = parent->DesignSize;
    const float scale = parent->PixelScale();
    const Engine::Vector2 points = CalcGraphSize(parent->DesignSize);
    // Curves are computed in pixels while the layout works in points: a plot 270 points high at a
    // pixel scale of 2 gives curves 540 pixels high.
    const Engine::Vector2 graphSize(points.x * scale, points.y * scale);
    const auto nav = Navigator();
    auto& styles = Interface::Styles::Instance();
    _trajectories.clear();
    _trajectoryObjects.clear();
    for (std::size_t i = 0; i < _skyObjects.size(); ++i) {
        const auto& object = _skyObjects[i];
        // Position i means the same sky object in the graph objects, trajectories, meshes and
        // points, so every pass has to add exactly one entry to the first two lists.
        // `GetGraphObject` has to return an object, since `MainIsSatellite` dereferences the first
        // entry.
        _trajectoryObjects.push_back(GetGraphObject(object, nav, graphSize, 1));
        _trajectories.push_back(std::make_unique<Sky::Trajectory>(
            object ? object->name : std::string(), Sky::TrajectorySettings(0.5), nullptr, nullptr, false));
        if (_lineMeshes.size() <= i) _lineMeshes.resize(i + 1);
        if (!_lineMeshes[i]) {
            if (auto* node = Make(_lineMeshTemplate, parent)) {
                auto* line = node->GetComponent<GraphLineMesh>();
                if (line) {
                    line->lineColor = styles.ColorByKey(_linePastColorTag);
                    line->dotColor = styles.ColorByKey(_lineFutureColorTag);
                    Engine::Vector3 p = node->transform()->localPosition();
                    // Each later curve is placed one unit lower in z than the one before it, which
                    // keeps overlapping curves at distinct depths. The points below follow the
                    // same rule.
                    p.z -= static_cast<float>(i);
                    node->transform()->SetLocalPosition(p);
                }
                _lineMeshes[i] = line;
            }
        }
        if (_lineMeshes[i]) {
            _lineMeshes[i]->sceneObject()->SetActive(true);
            _trajectories[i]->SetLineMesh(_lineMeshes[i].get());
        }
        if (_linePoints.size() <= i) _linePoints.resize(i + 1);
        if (!_linePoints[i]) {
            if (auto* node = Make(_objectPointTemplate, parent)) {
                auto* point = node->GetComponent<Interface::Sprite>();
                if (point) {
                    point->colorTag = _linePastColorTag;
                    point->ColorizeByTag([&styles](const std::string& k) { return styles.ColorByKey(k); });
                    Engine::Vector3 p = node->transform()->localPosition();
                    p.z -= static_cast<float>(i);
                    node->transform()->SetLocalPosition(p);
                }
                _linePoints[i] = point;
            }
        }
        if (_linePoints[i]) _linePoints[i]->SetActive(true);
    }
    const Sky::ITimeData* timeData = _timeProvider ? &_timeProvider->TimeData() : nullptr;
    Sky::IObjects* set = Objects();
    _viewer = std::make_unique<NaturalViewer>(_mainCamera.get(), timeData, set ? set->Earth() : nullptr, nav);
    // The interface camera clips at 100 units, closer than the 360 the viewer stands
    // off the curves: the trajectory engine would drop every sample as too far.
    _viewer->NearFar = std::make_pair(-1e10, 1e10);
    // Maps time to pixels so that one period spans the graph's width: with 800 pixels and a period
    // of one day, half a day moves the viewer by 400. The date is read anew on each call, but
    // `graphSize` is a copy, so a new layer size needs another `CreateLines`.
    _viewer->GetPosition = [this, graphSize] {
        return MathLib::Vector3D(graphSize.x * TrajectoryCenterJd() / TrajectoryPeriod(), 0, -360);
    };
    // Trajectories are shown only now because they need the finished viewer. They get it as a raw
    // pointer, so `_viewer` has to stay in place while they use it.
    const double c = TrajectoryCenterJd();
    for (std::size_t i = 0; i < _trajectories.size(); ++i)
        _trajectories[i]->ShowTrajectory(_trajectoryObjects[i], _viewer.get(), c, false);
    // Comes after the loop that fills the graph objects, because the grid type and the satellite
    // check both read the first of them.
    SetScale();
}

// The limits are inclusive: a period of exactly 1 day is still Day and 30 days still Month, while
// 31 gives Year. Above 1095 days an error is logged, but the three-year grid is used all the same,
// as it is without a main object.
GraphGridPeriod GraphProviderBase::GraphGridPeriodType() const {
    const auto main = MainTrajectoryObject();
    if (!main) {
        Engine::Debug::LogError("GraphProviderBase: MainTrajectoryObject is null!");
        return GraphGridPeriod::ThreeYears;
    }
    const double p = main->TrajectoryPeriod(TrajectoryCenterJd());
    if (p <= 1) return GraphGridPeriod::Day;
    if (p <= 30) return GraphGridPeriod::Month;
    if (p <= 365) return GraphGridPeriod::Year;
    if (p > 1095) Engine::Debug::LogError("unknow period: " + std::to_string(p));
    return GraphGridPeriod::ThreeYears;
}

// Item and label periods count in the grid's own unit: minutes for satellites, hours for other day
// graphs, then days and months. The update period is always in days, and `CreateHorizontalGrid`
// divides by it to find how many items it needs.
void GraphProviderBase::SetScale() {
    const GraphGridPeriod type = GraphGridPeriodType();
    switch (type) {
    case GraphGridPeriod::Day:
        if (MainIsSatellite()) {
            HorizontalGridItemPeriod = 15, HorizontalGridLabelPeriod = 30;
            // 15 minutes as a fraction of a day, 15 / 1440, equal to the item spacing. The other
            // day grid uses 2 / 24 in the same way.
            HorizontalGridUpdatePeriod_ = 0.010416666666666666;
        } else {
            HorizontalGridItemPeriod = 2, HorizontalGridLabelPeriod = 6;
            HorizontalGridUpdatePeriod_ = 0.08333333333333333;
        }
        break;
    case GraphGridPeriod::Month:
        // The update period is half the item spacing here, so the grid gets about twice the items
        // the window shows, and the surplus lies beyond the right end.
        HorizontalGridItemPeriod = 1, HorizontalGridLabelPeriod = 7, HorizontalGridUpdatePeriod_ = 0.5;
        break;
    case GraphGridPeriod::Year:
        HorizontalGridItemPeriod = 1, HorizontalGridLabelPeriod = 2, HorizontalGridUpdatePeriod_ = 15;
        break;
    case GraphGridPeriod::ThreeYears:
        HorizontalGridItemPeriod = 2, HorizontalGridLabelPeriod = 4, HorizontalGridUpdatePeriod_ = 30;
        break;
    default: Engine::Debug::LogError("unknown period type: " + std::to_string(static_cast<int>(type)));
    }
}

bool GraphProviderBase::IsDayItem(double jdUtc, const AstronomyTimeZoneInfo& timeZone) {
    return AstroDate(jdUtc, timeZone).hour == 0;
}

// Steps from a date to a grid item in the given direction. A start between items is first moved
// onto a multiple of the period and then one full period further. With a period of 2 hours, 13:20
// going back becomes 12:20, then 10:20, cut to 10:00; the next step forward gives 12:00. Callers
// step back once and then forward, so the first item falls at or before the left end.
double GraphProviderBase::NextHorizontalItemJd(GraphGridPeriod type, bool satellite, double itemPeriod, double prevJd,
                                               const AstronomyTimeZoneInfo& timeZone, int direction) {
    const AstroDate date(prevJd, timeZone);
    double v = 0;
    switch (type) {
    case GraphGridPeriod::Day: v = satellite ? date.minute : date.hour; break;
    case GraphGridPeriod::Month: v = date.DayOfYear(); break;
    case GraphGridPeriod::Year:
    case GraphGridPeriod::ThreeYears: v = date.month - 1; break;
    default: Engine::Debug::LogError("unknown period type: " + std::to_string(static_cast<int>(type))); return 0;
    }
    // Days and months move in whole units only, so an item period for those types has to be a
    // whole number.
    const auto move = [&](const AstroDate& d, double units) {
        switch (type) {
        case GraphGridPeriod::Day: return satellite ? d.AddMinutes(units) : d.AddHours(units);
        case GraphGridPeriod::Month: return d.AddDays(static_cast<int>(units));
        default: return d.AddMonths(static_cast<int>(units));
        }
    };
    const double r = std::fmod(v, itemPeriod);
    AstroDate d = date;
    if (r != 0) d = move(d, direction > 0 ? itemPeriod - r : -r);
    d = move(d, itemPeriod * direction);
    // The moves keep the minutes and seconds of the start, so the cut comes last.
    return UnitStart(type, satellite, d).jd;
}

double GraphProviderBase::GetNextHorizontalItemJd(double prevJd, const AstronomyTimeZoneInfo& timeZone,
                                                  int direction) const {
    return NextHorizontalItemJd(GraphGridPeriodType(), MainIsSatellite(), HorizontalGridItemPeriod, prevJd, timeZone,
                                direction);
}

// An item gets a label when its unit is a multiple of the label period: with 6, the hours 0, 6, 12
// and 18. Months count from 0, so a period of 2 labels January, March and so on.
bool GraphProviderBase::ActiveLabel(GraphGridPeriod type, bool satellite, double labelPeriod, double jdUtc,
                                    const AstronomyTimeZoneInfo& timeZone) {
    const int q = static_cast<int>(labelPeriod);
    // The period is cut to a whole number first, so anything below 1 ends up here instead of as a
    // division by zero.
    if (q == 0) return false;
    const AstroDate d(jdUtc, timeZone);
    switch (type) {
    case GraphGridPeriod::Day: return (satellite ? d.minute : d.hour) % q == 0;
    case GraphGridPeriod::Month: return d.DayOfYear() % q == 0;
    case GraphGridPeriod::Year:
    case GraphGridPeriod::ThreeYears: return (d.month - 1) % q == 0;
    default: Engine::Debug::LogError("unknown period type: " + std::to_string(static_cast<int>(type))); return false;
    }
}

bool GraphProviderBase::IsActiveLabel(double jdUtc, const AstronomyTimeZoneInfo& timeZone) const {
    return ActiveLabel(GraphGridPeriodType(), MainIsSatellite(), HorizontalGridLabelPeriod, jdUtc, timeZone);
}

std::string GraphProviderBase::HorizontalLabel(GraphGridPeriod type, double updatePeriod, double jdUtc,
                                               const AstronomyTimeZoneInfo& timeZone) {
    const AstroDate d(jdUtc, timeZone);
    using Style = Formatter::Style;
    switch (type) {
    case GraphGridPeriod::Month: return Formatter::FormatDate(d, Style::Medium);
    case GraphGridPeriod::Year:
    case GraphGridPeriod::ThreeYears:
        // January carries the year in place of its name, which marks where a new year begins.
        return d.month == 1 ? Formatter::FormatYear(d) : Formatter::FormatMonth(d, Style::Long);
    default: break;
    }
    if (d.hour == 0) return Formatter::FormatMonthDay(d, Style::Medium);
    const double hours = updatePeriod * 24;
    // A grid of whole hours shows the hour alone, and a finer one needs the minutes: 1/12 day is 2
    // hours, while 1/96 day is 0.25. The tolerance absorbs rounding in the product.
    if (std::fabs(hours - std::round(hours)) < 1e-9) return Formatter::FormatHour(d);
    return Formatter::FormatTime(d, Style::Short);
}

std::string GraphProviderBase::FormatHorizontalLabel(double jdUtc, const AstronomyTimeZoneInfo& timeZone) const {
    return HorizontalLabel(GraphGridPeriodType(), HorizontalGridUpdatePeriod_, jdUtc, timeZone);
}

// Replaces the old items with enough new ones to cover one period around `c`. If a node or its
// component can't be made, the grid stops there with what it has.
void GraphProviderBase::CreateHorizontalGrid(Interface::Control* parent, double c) {
    for (auto& item : _horizontalGridItems) DestroyNode(item.get());
    _horizontalGridItems.clear();
    if (!parent) return;
    const double P = TrajectoryPeriod(), U = HorizontalGridUpdatePeriod_;
    // Written as a negation so that NaN is turned away as well as zero and negative values.
    if (!(U > 0)) return;
    const auto& zone = Zone();
    double b = GetNextHorizontalItemJd(c - P / 2, zone, -1);
    // With 2-hour items and a one-day window from 13:20, `b` is 10:00 and the span of 27 h 20 min
    // gives 13. The loop then makes 15 items, from 12:00 to 16:00 the next day, so the last two
    // start beyond the right end.
    const double n = std::floor((c + P / 2 - b) / U);
    if (n + 2 < 1) return;
    const float W = parent->DesignSize.x;
    for (int k = 0; k < static_cast<int>(n) + 2; ++k) {
        b = GetNextHorizontalItemJd(b, zone, +1);
        auto* node = Make(_horizontalItemTemplate, parent);
        auto* item = node ? node->GetComponent<GraphGridItem>() : nullptr;
        if (!item) break;
        item->Jd(b);
        // The centre date sits at half the width. With 400 points per day, an item 6 hours after
        // the centre lands at 200 + 100 = 300.
        item->BorderMin.x = static_cast<float>(W / 2 + W / P * (b - c));
        item->Layout(parent);
        _horizontalGridItems.emplace_back(item);
    }
    for (auto& item : _horizontalGridItems) DressHorizontalItem(*item);
}

// Reuses the existing nodes and gives them fresh dates from left to right, so the number of items
// stays as `CreateHorizontalGrid` left it.
void GraphProviderBase::UpdateHorizontalItems(Interface::Control* parent, double c) {
    if (!parent || _horizontalGridItems.empty()) return;
    const double P = TrajectoryPeriod();
    const auto& zone = Zone();
    const float W = parent->DesignSize.x;
    double b = GetNextHorizontalItemJd(c - P / 2, zone, -1);
    for (auto& item : _horizontalGridItems) {
        // The date advances before the null check, so a lost item leaves a gap and the ones after
        // it keep their dates.
        b = GetNextHorizontalItemJd(b, zone, +1);
        if (!item) continue;
        item->Jd(b);
        // Items are placed relative to the parent, so its own offset is taken out: with the parent
        // at -30, an item meant for 300 is set to 330.
        item->BorderMin.x = static_cast<float>(W / 2 + W / P * (b - c) - parent->BorderMin.x);
        DressHorizontalItem(*item);
    }
}

void GraphProviderBase::CreateVerticalGrid(Interface::Control* parent, double) {
    for (auto& item : _verticalGridItems) DestroyNode(item.get());
    _verticalGridItems.clear();
    if (!parent) return;
    const float H = parent->DesignSize.y;
    const float bottom = _fullBottomTopOffsets.x, top = _fullBottomTopOffsets.y;
    for (int i = 0; i < VerticalItemCount; ++i) {
        auto* node = Make(_verticalItemTemplate, parent);
        auto* item = node ? node->GetComponent<GraphGridItem>() : nullptr;
        if (!item) break;
        // Quarter steps put the five lines from the bottom of the plot area to its top: a height
        // of 300 with offsets 20 and 10 gives 20, 87.5, 155, 222.5 and 290. Changing
        // `VerticalItemCount` means changing this factor too.
        item->BorderMin.y = (H - bottom - top) * 0.25f * i + bottom;
        const std::string text = FormatVerticalLabel(i);
        if (auto* label = item->Label()) {
            label->DesignSize.x = _verticalLabelWidth;
            label->Text(text);
            // An empty text hides only the label; the line stays.
            label->SetActive(!text.empty());
        }
        if (auto* line = item->Line()) line->alpha = FormatVerticalLineAlpha(i);
        _verticalGridItems.emplace_back(item);
    }
}

void GraphProviderBase::UpdateTrajectories() {
    // Read once, so that all curves are updated for the same moment.
    const double c = TrajectoryCenterJd();
    for (auto& t : _trajectories) t->Update(true, c);
}

void GraphProviderBase::UpdateLines(float cameraHeight, float cameraAspect) {
    for (auto& line : _lineMeshes) {
        if (!line) continue;
        line->CameraHeight = cameraHeight;
        line->CameraAspect = cameraAspect;
    }
}

// Point i takes its height from mesh i, converted from pixels to points. A scale of zero leaves
// the point where it was.
void GraphProviderBase::UpdatePoints() {
    for (std::size_t i = 0; i < _linePoints.size() && i < _lineMeshes.size(); ++i) {
        auto& point = _linePoints[i];
        if (!point || !_lineMeshes[i]) continue;
        const float scale = point->PixelScale();
        if (scale > 0) point->BorderMin.y = point->WholePixel(2 * _lineMeshes[i]->CurrentY / scale);
    }
}

float GraphProviderBase::LineAlphaFunc(float x, Engine::Vector2 size) const {
    if (_verticalGridItems.empty() || !_verticalGridItems.front()) return 0;
    auto* label = _verticalGridItems.front()->Label();
    const float labelEnd = label ? label->BorderMin.x + label->DesignSize.x : 0.0f;
    return Clamp01((size.x - x) / kFadeWidth) * Clamp01((x - labelEnd) / kFadeWidth);
}

void GraphProviderBase::UpdateGridItemsAlpha(Interface::Control* parent) {
    if (!parent) return;
    for (auto& item : _horizontalGridItems) {
        if (!item || !item->sceneObject()->activeSelf()) continue;
        // Adds back the parent offset that `UpdateHorizontalItems` took out, so the fade depends
        // on where the item appears and not on its place within a shifted parent.
        item->alpha = LineAlphaFunc(item->BorderMin.x + parent->BorderMin.x, parent->DesignSize);
    }
    for (std::size_t i = 0; i < _linePoints.size() && i < _trajectories.size(); ++i)
        if (_linePoints[i]) _linePoints[i]->alpha = _trajectories[i]->Alpha();
    for (auto& line : _lineMeshes)
        if (line) line->alpha = parent->finalAlpha;
}

// Empties the lists as well as destroying the nodes, so a repeated call finds nothing left to do.
// The sky objects and the time provider are kept, which lets `CreateLines` build the graph again.
void GraphProviderBase::ReleaseResources() {
    for (auto& line : _lineMeshes) {
        if (!line) continue;
        // A destroyed node still runs this frame's late update: it must not reach the
        // graph objects and the viewer that go with this release.
        line->trajectoryObject = nullptr;
        line->viewer = nullptr;
        line->sceneObject()->SetActive(false);
        DestroyNode(line.get());
    }
    for (auto& point : _linePoints) DestroyNode(point.get());
    _lineMeshes.clear();
    _linePoints.clear();
    // The lines were destroyed above; the trajectories must not destroy them again.
    for (auto& t : _trajectories) t->SetLineMesh(nullptr);
    _trajectories.clear();
    _trajectoryObjects.clear();
    for (auto& item : _horizontalGridItems) DestroyNode(item.get());
    for (auto& item : _verticalGridItems) DestroyNode(item.get());
    _horizontalGridItems.clear();
    _verticalGridItems.clear();
}

} // namespace Morvane::Noctilo
