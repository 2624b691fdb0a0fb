/*
 * Draws one sky object's altitude over the interval from fromJD to toJD. Apply stores the object,
 * interval and zone, then UpdatePlot samples the curve into planeLineMesh and has the Set methods
 * lay out the mark, midnights, night zones, tags and ticks. X and DegToY give these parts one
 * shared point coordinate system, while the curve itself is built in pixels around the centre.
 * Children pools the controls under a container, so a rebuild reuses what earlier ones made. A
 * changed size leads from Layout back into Apply with the stored arguments.
 */
#include "app/Interface/DovUzevava/PlotControl.h"

#include "app/Interface/DovUzevava/PlaneLineMesh.h"
#include "astronomy/AstroDate.h"
#include "astronomy/TimeUtils.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "math/IndexedDeque.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/SkyObjectCalculator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Morvane::Noctilo {

namespace {

using Sky::SkyObjectCalculator;
using Align = Interface::SpriteText::HorizontalAlignment;

// Gives null for a null control, an index past the last child or a child without a SpriteText.
// SetText accepts that null, so a template may leave a text out.
Interface::SpriteText* TextAt(Interface::Control* c, int i) {
    if (!c || i >= c->sceneObject()->childCount()) return nullptr;
    return c->sceneObject()->GetChild(i)->GetComponent<Interface::SpriteText>();
}

Interface::Control* ControlAt(Interface::Control* c, int i) {
    if (!c || i >= c->sceneObject()->childCount()) return nullptr;
    return c->sceneObject()->GetChild(i)->GetComponent<Interface::Control>();
}

// Compares first, so a rebuild that yields the same text does not assign it again.
void SetText(Interface::SpriteText* t, const std::string& text) {
    if (t && t->Text() != text) t->Text(text);
}

// Joins the localized month and the day number: 5 March becomes the text of CALENDAR_MAR followed
// by " 5".
std::string MonthDay(double jdUtc, const Astronomy::AstronomyTimeZoneInfo& zone) {
    static const std::array<const char*, 12> months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const Astronomy::AstroDate d(jdUtc, zone);
    // Keeps m - 1 inside the 12 entries of months.
    const int m = std::clamp(d.month, 1, 12);
    return Localization::Localize(std::string("CALENDAR_") + months[static_cast<size_t>(m - 1)]) + " " +
           std::to_string(d.day);
}

std::string ShortTime(double jdUtc, const Astronomy::AstronomyTimeZoneInfo& zone) {
    return Sky::Formatters::AstroDateFormatter::FormatTime(Astronomy::AstroDate(jdUtc, zone),
                                                           Formatters::DateTimeFormatterStyle::Short);
}

} // namespace

// The zone is kept by address, so it must stay alive for later layouts too, not just for this
// call. With an object, from must be less than to: otherwise LinePoints throws, after the new
// values have been stored. Without a mesh nothing is stored.
void PlotControl::Apply(std::shared_ptr<Sky::SkyObject> object, double from, double to,
                        const Astronomy::AstronomyTimeZoneInfo& zone) {
    if (!planeLineMesh) return;
    selectedObject = std::move(object);
    fromJD = from;
    toJD = to;
    _timeZone = &zone;
    if (!selectedObject) {
        // An event without objects has nothing to plot: clear what an earlier one drew.
        Clear();
        return;
    }
    UpdatePlot();
    // Recorded after the rebuild, so Layout starts another one only when the size differs from the
    // one just drawn.
    _lastSize = size;
}

// Uses planeLineMesh unchecked and so relies on the test at the top of Apply. Children are hidden
// rather than destroyed, which leaves them ready for the next plot. The axis and ticks stay, as
// their positions do not depend on the object.
void PlotControl::Clear() {
    planeLineMesh->sceneObject()->SetActive(false);
    if (auto* mark = point.get()) mark->sceneObject()->SetActive(false);
    for (auto* container : {midnightLineTransform.get(), nightZonesTransform.get(), tagTransform.get()}) {
        if (!container) continue;
        auto* node = container->sceneObject();
        for (int i = 0; i < node->childCount(); ++i) node->GetChild(i)->SetActive(false);
    }
    zones_.clear();
    placedTags_.clear();
}

// Over a one-day interval, a moment 0.256 days after the start gives 25.6 and so index 26. Moments
// before the interval give 0 and those after it give POINTS_COUNT, so the result is a valid index
// into the points of LinePoints.
int PlotControl::CurrentIndex(double now, double from, double to) {
    // Scaled by the intervals, not the points: 101 put the split up to a point late.
    const float f = static_cast<float>((now - from) / (to - from) * POINTS_COUNT);
    const float r = std::nearbyint(f);
    // Written as a negation so that NaN also ends here, before the conversion to int.
    if (!(r > 0)) return 0;
    return static_cast<int>(std::min(r, static_cast<float>(POINTS_COUNT)));
}

// Linear and not clamped: fromJD gives 0, toJD the full width, and dates outside give values below
// 0 or past the width, which SetTags uses to reject events. The interval must not be empty; in
// UpdatePlot, LinePoints has checked that before X is called.
float PlotControl::X(double jdUtc) {
    const double w = get_size(true).x;
    return static_cast<float>((jdUtc - fromJD) * w / (toJD - fromJD));
}

// Altitude 0 falls on half the height, and ±90° stop VERTICAL_INSET short of the edges. At a
// height of 200 points a is 70, so -90, 0 and 90 give 30, 100 and 170. In pixels the inset has to
// be scaled as well.
float PlotControl::DegToY(double deg, bool inPoints) {
    const float v = inPoints ? VERTICAL_INSET : VERTICAL_INSET * PixelScale();
    const float a = get_size(inPoints).y * 0.5f - v;
    return static_cast<float>(v + a + deg / 90.0 * a);
}

// Divides the interval into POINTS_COUNT equal steps and includes both ends, which makes one point
// more than there are steps. Without a navigator the curve is flat at altitude 0.
std::vector<MathLib::Vector3D> PlotControl::LinePoints(const std::shared_ptr<Sky::SkyObject>& object, double from,
                                                       double to) {
    if (!object) throw std::invalid_argument("Provide sky object");
    if (!(from < to))
        throw std::invalid_argument("Invalid time interval: " + std::to_string(from) + " -> " + std::to_string(to));
    const Engine::Vector2 px = get_size(false);
    const double w = px.x, h = px.y, s = PixelScale();
    std::vector<MathLib::Vector3D> points;
    points.reserve(POINTS_COUNT + 1);
    for (int i = 0; i <= POINTS_COUNT; ++i) {
        const double t = from + (to - from) / POINTS_COUNT * i;
        const double a = navigator ? object->GetAltitude(t, *navigator) : 0.0;
        // x runs from -w/2 to w/2, and y uses the scale of DegToY but counts from the centre. With
        // h = 400 and s = 2, the half height less the inset is 140, so 45° lands at 70.
        points.emplace_back(w / 2 * 2 * i / POINTS_COUNT - w / 2,
                            a / 90 * (h / 2 - VERTICAL_INSET * s) + HORIZONTAL_AXIS_SHIFT * s, 0);
    }
    return points;
}

void PlotControl::UpdatePlot() {
    if (!planeLineMesh || !selectedObject) return;
    planeLineMesh->sceneObject()->SetActive(true);
    if (auto* mark = point.get()) mark->sceneObject()->SetActive(true);
    const double now = nowJd ? nowJd() : Astronomy::TimeUtils::GetNowJD();
    // Comes before the parts are positioned, because it throws on an empty or reversed interval
    // and X divides by that interval's length.
    const auto points = LinePoints(selectedObject, fromJD, toJD);
    const int index = CurrentIndex(now, fromJD, toJD);
    MathLib::IndexedDeque<MathLib::Vector3D> deque;
    for (const auto& p : points) deque.AddLast(p);
    const MathLib::Vector3D current = points[static_cast<size_t>(index)];
    // No forced colour update is needed, as the mesh is generated right after this.
    UpdateLineColor(1, false);
    // The last argument is the foot of the current point on the horizon: altitude 0 is y = 0 here
    // while HORIZONTAL_AXIS_SHIFT is 0.
    planeLineMesh->GenerateMesh(now, deque, index, 0, POINTS_COUNT, current, MathLib::Vector3D(current.x, 0, 0));
    if (auto* axis = horizontalAxis.get()) {
        // Half the axis's own height is taken off so that its middle, not its edge, lies on
        // altitude 0.
        axis->BorderMin.y = DegToY(0, true) - axis->DesignSize.y / 2;
        axis->Layout(this);
    }
    SetSkyObjectMark(now);
    SetMidnightLines();
    SetNightZones();
    SetTags();
    SetTicks();
}

// The opacity replaces the alpha of the style colour rather than multiplying it. When the mesh
// already has the resulting colour nothing happens, even with force; otherwise force also applies
// the change to the mesh that exists.
void PlotControl::UpdateLineColor(float opacity, bool force) {
    auto* mesh = planeLineMesh.get();
    if (!mesh) return;
    Engine::Color c = Interface::Styles::Instance().ColorByKey("VisibleTonightPlotLineColor");
    c.a = opacity;
    const Engine::Color& o = mesh->lineColor;
    const float d =
        (o.r - c.r) * (o.r - c.r) + (o.g - c.g) * (o.g - c.g) + (o.b - c.b) * (o.b - c.b) + (o.a - c.a) * (o.a - c.a);
    // A squared distance over all four channels, so a change of opacity alone counts too.
    if (d < 1e-10f) return;
    mesh->lineColor = c;
    mesh->dotColor = c;
    if (force) mesh->UpdateColors();
}

// The result can be shorter than count, when there is no template, a copy fails or a child has no
// Control. Callers therefore loop over the result and not over their own data. Children beyond
// count remain hidden.
std::vector<Interface::Control*> PlotControl::Children(Interface::Control* container,
                                                       const std::shared_ptr<const Engine::Template>& t,
                                                       std::size_t count) {
    std::vector<Interface::Control*> out;
    if (!container) return out;
    auto* node = container->sceneObject();
    for (int i = 0; i < node->childCount(); ++i) node->GetChild(i)->SetActive(false);
    while (static_cast<std::size_t>(node->childCount()) < count && t) {
        auto* made = Engine::Instantiate(t, node->transform());
        // Without this exit a failed copy would leave the child count unchanged and the loop would
        // not end.
        if (!made) break;
        auto& styles = Interface::Styles::Instance();
        // Styles are applied once, when a copy is made; reused children are not restyled here.
        Interface::UIUtils::ChangeStyleRecursively(
            made, [&styles](const std::string& k) { return styles.ColorByKey(k); },
            [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
        made->SetLayerRecursively(sceneObject()->layer());
        made->SetActive(false);
    }
    for (int i = 0; i < node->childCount() && out.size() < count; ++i)
        if (auto* c = node->GetChild(i)->GetComponent<Interface::Control>()) out.push_back(c);
    return out;
}

// Uses the exact moment, while the curve's current point is snapped to the nearest sample, so the
// two can lie up to half a step apart. Half the design size is subtracted to centre the mark on
// its position.
void PlotControl::SetSkyObjectMark(double now) {
    auto* mark = point.get();
    if (!mark || !selectedObject || !navigator) return;
    mark->BorderMin.x = X(now) - mark->DesignSize.x / 2;
    mark->BorderMin.y = DegToY(selectedObject->GetAltitude(now, *navigator), true) - mark->DesignSize.y / 2;
    mark->Layout(this);
}

void PlotControl::SetMidnightLines() {
    auto* container = midnightLineTransform.get();
    if (!container || !midnightLineTemplate || !_timeZone) return;
    const auto& zone = *_timeZone;
    // The cap of 400 in the loop bounds the number of line controls however long the interval is.
    std::vector<double> midnights;
    // Each next midnight is found from the day's middle, so a clock change keeps them at 00:00.
    for (double m = Astronomy::TimeUtils::StartOfDay(fromJD, zone) + 1; m < toJD && midnights.size() < 400;
         m = Astronomy::TimeUtils::StartOfDay(m + 1.5, zone))
        midnights.push_back(Astronomy::TimeUtils::StartOfDay(m + 0.5, zone));
    const auto lines = Children(container, midnightLineTemplate, midnights.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        auto* line = lines[k];
        const double m = midnights[k];
        line->BorderMin.x = X(m);
        // Text 0 names the day that ends: m - 0.01 is about 14 minutes before midnight, so the
        // midnight that opens 6 March gives 5 March. The first line leaves this text empty.
        SetText(TextAt(line, 0), k == 0 ? std::string() : MonthDay(m - 0.01, zone));
        SetText(TextAt(line, 1), MonthDay(m + 0.99, zone));
        line->sceneObject()->SetActive(true);
        line->Layout(container);
    }
}

// Pairs each sunset with the following sunrise and splits the night between them at the -6°
// crossings into evening, darkness and morning.
void PlotControl::SetNightZones() {
    auto* container = nightZonesTransform.get();
    if (!container || !nightZoneTemplate || !sun || !navigator) return;
    auto& nav = *navigator;
    const float W = get_size(true).x;
    const double L = toJD - fromJD;
    // The search is a day wider on both sides, so a night that began before fromJD or ends after
    // toJD still has both its set and its rise.
    const auto apps =
        SkyObjectCalculator::GetAppearances(*sun, nav, static_cast<int>((L + 2) * 2), fromJD - 1, toJD + 1, 0);
    std::vector<Zone> zones;
    const bool setless = std::any_of(apps.begin(), apps.end(), [](const auto& a) { return a.set <= 0; });
    // With no appearances, or one without a set, the Sun's altitude at fromJD decides. Below the
    // horizon, the full width becomes a single darkness part; otherwise the loop below still draws
    // the pairs that are complete.
    if (apps.empty() || setless) {
        if (sun->GetCorrectedAltitude(fromJD, nav) < 0) {
            DrawZones({Zone{0, 0, W, 0}});
            return;
        }
    }
    // Shifted so that the crossing of -6° becomes a zero, which is what NextCrossZeroTime looks
    // for.
    auto twilight = [this](double jdUtc, Sky::INavigator& n) {
        return sun->GetCorrectedAltitude(jdUtc, n) - NAUTICAL_TWILIGHT_DEGREE;
    };
    for (std::size_t i = 0; i + 1 < apps.size(); ++i) {
        // The night belongs to two neighbouring entries, the set of one and the rise of the next.
        // A zero time or a night wholly outside the interval is skipped.
        const double set = apps[i].set, rise = apps[i + 1].rise;
        if (set <= 0 || rise <= 0 || rise <= fromJD || set >= toJD) continue;
        const float x1 = X(set), x2 = X(rise);
        if (!(x2 - x1 > MIN_NIGHT_ZONE_WIDTH)) continue;
        // The Sun's lowest moment of the night, which separates the search for dusk's end from the
        // search for dawn's start.
        const double c = SkyObjectCalculator::GetCulminationTime(*sun, nav, set, rise, -1);
        const double g = sun->GetAltitude(c, nav);
        const float xc = X(c);
        if (g < NAUTICAL_TWILIGHT_DEGREE) {
            const double e = SkyObjectCalculator::NextCrossZeroTime(nav, twilight, set, c);
            const double f = SkyObjectCalculator::NextCrossZeroTime(nav, twilight, c, rise);
            // A crossing that is not found falls back to the lowest moment. With set, crossings
            // and rise at x = 20, 50, 150 and 180, the zone is {20, 30, 100, 30}.
            const float xe = e > 0 ? X(e) : xc, xf = f > 0 ? X(f) : xc;
            zones.push_back({x1, xe - x1, xf - xe, x2 - xf});
        } else {
            // The Sun stays at -6° or above, so evening and morning meet at its lowest moment and
            // no darkness lies between them.
            zones.push_back({x1, xc - x1, 0, x2 - xc});
        }
    }
    DrawZones(zones);
}

// Expects a container, which SetNightZones has tested. An empty list still matters: Children then
// hides the zones of the previous plot.
void PlotControl::DrawZones(const std::vector<Zone>& zones) {
    auto* container = nightZonesTransform.get();
    const auto made = Children(container, nightZoneTemplate, zones.size());
    zones_.clear();
    for (std::size_t i = 0; i < made.size(); ++i) {
        Zone z = zones[i];
        z.evening = std::max(z.evening, 0.0f);
        z.darkness = std::max(z.darkness, 0.0f);
        z.morning = std::max(z.morning, 0.0f);
        zones_.push_back(z);
        auto* c = made[i];
        c->BorderMin.x = z.offset;
        c->DesignSize.x = z.evening + z.darkness + z.morning;
        // Each part starts where the one before it ends: lengths 30, 100 and 30 give starts 0, 30
        // and 130, relative to the zone's offset.
        const std::array<std::pair<float, float>, 3> parts = {
            std::pair{0.0f, z.evening}, {z.evening, z.darkness}, {z.evening + z.darkness, z.morning}};
        for (int k = 0; k < 3; ++k)
            if (auto* part = ControlAt(c, k)) {
                part->BorderMin.x = parts[static_cast<size_t>(k)].first;
                part->DesignSize.x = parts[static_cast<size_t>(k)].second;
            }
        c->sceneObject()->SetActive(true);
        c->Layout(container);
    }
}

// Works in two passes: it first chooses tags from left to right by measured widths, then fills the
// controls. Where space is short, some of a day's tags are dropped.
void PlotControl::SetTags() {
    auto* container = tagTransform.get();
    if (!container || !tagTemplate || !selectedObject || !navigator || !_timeZone) return;
    auto& obj = *selectedObject;
    auto& nav = *navigator;
    const auto& zone = *_timeZone;
    const Engine::Vector2 wh = get_size(true);
    const float W = wh.x, H = wh.y;

    struct Tag {
        int kind;
        double t;
        float x;
        Align align;
    };
    std::vector<Tag> tags;
    const std::array<std::string, 3> names = {Localization::Localize("Rise"), Localization::Localize("Culmination"),
                                              Localization::Localize("Set")};
    std::array<float, 3> len{};
    {
        // Borrows one pooled tag just for measuring; the later Children call hides it and hands it
        // out again.
        const auto probe = Children(container, tagTemplate, 1);
        auto* name = probe.empty() ? nullptr : TextAt(probe[0], 0);
        auto* time = probe.empty() ? nullptr : TextAt(probe[0], 1);
        // 22:22 local time serves as the sample for the width of all times, so the space reserved
        // does not vary with the actual ones.
        const double sample = Astronomy::TimeUtils::StartOfDay(fromJD, zone) + (22 * 60 + 22) / 1440.0;
        const float sampleWidth = time ? time->GetTextWidth(ShortTime(sample, zone)) : 0;
        for (int k = 0; k < 3; ++k)
            len[static_cast<size_t>(k)] =
                std::max(name ? name->GetTextWidth(names[static_cast<size_t>(k)]) : 0.0f, sampleWidth + 2);
    }
    const float L0 = len[0], L1 = len[1], L2 = len[2];
    const float gap = MIN_DIST_BETWEEN_TAGS;
    // G is the rise-to-set distance for three centred tags with two gaps, Hh the one for rise and
    // set alone. With all widths 40 and a gap of 5, G is 90 and Hh is 45.
    const float G = L0 / 2 + L1 + 2 * gap + L2 / 2, Hh = L0 / 2 + gap + L2 / 2;
    // The leftmost x still free for a tag; it only moves right.
    float limit = TAGS_LEFT_INSET;
    auto place = [&](int kind, double t, float x, Align align) {
        if (x < 0 || x > W) return;
        tags.push_back({kind, t, x, align});
        const float l = len[static_cast<size_t>(kind)];
        // How far a tag reaches past x depends on its alignment. At x = 100 and width 40 it frees
        // space from 145 when left-aligned, 125 when centred and 105 when right-aligned, as that
        // text lies left of x.
        const float end = align == Align::Left ? x + l + gap : align == Align::Center ? x + l / 2 + gap : x + gap;
        limit = std::max(limit, end);
    };
    for (double J = fromJD - 1; J < toJD + 1; J += 1) {
        const double r = SkyObjectCalculator::GetTodayRiseTime(obj, J, nav, zone);
        double s = SkyObjectCalculator::GetTodaySetTime(obj, J, nav, zone, 0);
        // The set found for this day can precede the rise, so the next day's set is taken to close
        // the same pass above the horizon.
        if (!(s > r)) s = SkyObjectCalculator::GetTodaySetTime(obj, J + 1, nav, zone, 0);
        // Without a rise and a later set, only the culmination of this one-day step can be tagged.
        if (r == 0 || !(s > r)) {
            const double c = SkyObjectCalculator::GetCulminationTime(obj, nav, J, J + 1, 1);
            const float x = X(c);
            if (x >= limit + L1 / 2 && x <= W - L1 / 2) place(1, c, x, Align::Center);
            continue;
        }
        const double c = SkyObjectCalculator::GetCulminationTime(obj, nav, r, s, 1);
        const float xr = X(r), xc = X(c), xs = X(s);
        if (xs < limit + L2 / 2 || xr > W - L0 / 2) continue;
        // The rise has no room on the left, so the set is tagged, and the culmination too if it
        // keeps clear of both the limit and the set.
        if (xr < limit + L0 / 2) {
            if (xc >= limit + L1 / 2 && xs - xc > L2 / 2 + L1 / 2 + gap) place(1, c, xc, Align::Center);
            place(2, s, xs, Align::Center);
        } else if (xs > W - L2 / 2) {
            place(0, r, xr, Align::Center);
            if (xc <= W - L1 / 2 && xc - xr > L1 / 2 + L0 / 2 + gap) place(1, c, xc, Align::Center);
        } else {
            // Both ends fit by themselves, so their distance decides. With widths of 40, a
            // distance of 100 takes all three tags and 60 takes rise and set. At 30 those two are
            // turned outwards, rise ending at its x and set starting at its own, if both sides
            // have room.
            const float d = xs - xr;
            if (d < gap) {
                place(2, s, xs, Align::Center);
            } else if (d >= G) {
                place(0, r, xr, Align::Center);
                place(1, c, xc, Align::Center);
                place(2, s, xs, Align::Center);
            } else if (d >= Hh) {
                place(0, r, xr, Align::Center);
                place(2, s, xs, Align::Center);
            } else if (xr - L0 < limit) {
                place(2, s, xs, Align::Center);
            } else if (xs + L2 <= W) {
                place(2, s, xs, Align::Left);
                place(0, r, xr, Align::Right);
            } else {
                place(0, r, xr, Align::Center);
            }
        }
    }
    const auto made = Children(container, tagTemplate, tags.size());
    placedTags_.clear();
    for (std::size_t i = 0; i < made.size(); ++i) {
        const Tag& tag = tags[i];
        auto* c = made[i];
        c->BorderMin = {tag.x, H * 0.5f + HORIZONTAL_AXIS_SHIFT};
        c->DesignSize.y = H * 0.5f - 26;
        // Anchor and text alignment are set on each use, because a pooled tag may still carry
        // those of its previous one.
        const int anchor = tag.align == Align::Left    ? Interface::Control::MIN_SIDE
                           : tag.align == Align::Right ? Interface::Control::MAX_SIDE
                                                       : Interface::Control::CENTER;
        for (int k = 0; k < 2; ++k)
            if (auto* text = TextAt(c, k)) {
                text->SetAnchor({anchor, text->Anchor[1]});
                text->SetHorizontalAlignment(tag.align);
                SetText(text, k == 0 ? names[static_cast<size_t>(tag.kind)] : ShortTime(tag.t, zone));
            }
        placedTags_.push_back({tag.kind, tag.t});
        c->sceneObject()->SetActive(true);
        c->Layout(container);
    }
}

void PlotControl::SetTicks() {
    auto* container = ticksTransform.get();
    if (!container || !ticksTemplate) return;
    static const std::array<int, 3> values = {-90, 0, 90};
    const auto made = Children(container, ticksTemplate, values.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        auto* c = made[i];
        // The same mapping as for the axis and the mark, so the 0° tick lines up with the horizon.
        c->BorderMin.y = DegToY(values[i], true) - c->DesignSize.y / 2;
        SetText(TextAt(c, 0), std::to_string(values[i]) + "°");
        c->sceneObject()->SetActive(true);
        c->Layout(container);
    }
}

// The base layout runs first, so that size is current when it is compared with the size last
// drawn.
void PlotControl::Layout(Control* parent) {
    Interface::Control::Layout(parent);
    if (!selectedObject || !_timeZone) return;
    const Engine::Vector2 d(size.x - _lastSize.x, size.y - _lastSize.y);
    if (d.x * d.x + d.y * d.y >= 1e-10f) Apply(selectedObject, fromJD, toJD, *_timeZone);
}

void PlotControl::OnLayout() {
    Interface::Control::OnLayout();
    // Passes the control's final alpha to the mesh, so the curve fades together with the control.
    if (auto* mesh = planeLineMesh.get()) mesh->alpha = FinalAlpha();
}

// navigator, sun and nowJd are not registered as fields; the owner has to set them in code.
void PlotControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PlotControl>("Morvane.Noctilo.DovUzevava.PlotControl")
        .Inherit<Interface::Control>()
        .Field("planeLineMesh", &PlotControl::planeLineMesh)
        .Field("point", &PlotControl::point)
        .Field("horizontalAxis", &PlotControl::horizontalAxis)
        .Field("midnightLineTransform", &PlotControl::midnightLineTransform)
        .Field("midnightLineTemplate", &PlotControl::midnightLineTemplate)
        .Field("nightZonesTransform", &PlotControl::nightZonesTransform)
        .Field("nightZoneTemplate", &PlotControl::nightZoneTemplate)
        .Field("tagTransform", &PlotControl::tagTransform)
        .Field("tagTemplate", &PlotControl::tagTemplate)
        .Field("ticksTransform", &PlotControl::ticksTransform)
        .Field("ticksTemplate", &PlotControl::ticksTemplate);
}

} // namespace Morvane::Noctilo
