/*
 * Samples an object's path around the current date, keeps the samples in a sliding window and
 * hands them to a LineMesh. ShowTrajectory binds object, viewer and line and fills the window.
 * Update then lets RefreshList trim, extend or rebuild it, and sends the line either new buffers
 * or just new ranges. time_ and pos_ share one index range, into which from_, firstVisible_ and
 * lastVisible_ point. AddTail spaces the samples by scale_, so scale_ has to be set before it
 * runs. HitTest goes the other way, from a screen point to a date.
 */
#include "sky/Objects/Lines/Trajectory.h"

#include "astronomy/bodies/IBodyMath.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Lines/ITrajectoryObject.h"
#include "sky/Objects/Lines/LineMesh.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvane::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

constexpr double kTick = 1.0 / Trajectory::JDFactor;
constexpr double kBendLimit = 0.17453292519943295; // 10 degrees
constexpr double kMinScale = 1.0 / 268435456.0;    // 2^-28
constexpr double kMaxScale = 268435456.0;

bool Finite(const Vector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// At most 1000 samples per period length; a length such as 1 − 0.3 must not lose one to rounding.
int32_t CountOf(double length) { return static_cast<int32_t>(std::floor(std::max(length, 0.0) * 1000.0 + 1e-6)); }

// The interval over which speed is measured: a period of 365.25 gives 0.0036525, while one of 1
// would give 0.00001 and is raised to 0.0001.
double ProbeOf(double period) { return std::clamp(period / 100000.0, 1e-4, 1.0); }

// Gives a direction with depth 1 in front of the viewer, not a unit vector, and HitTest relies on
// that. In a 200 by 100 view with Tan() = 0.5 the point (200, 50) becomes (1, 0, 1) before the
// rotation.
Vector3D ScreenToWorld(double x, double y, const IViewer& v) {
    const double w = v.Width(), h = v.Height(), t = v.Tan();
    return v.Rotation() * Vector3D((2 * x - w) / h * t, (2 * y / h - 1) * t, 1);
}

// Reverses ScreenToWorld: local (1, 0, 1) in the same view gives x = 100 + 1 / 0.5 * 50 = 200. A
// point level with or behind the viewer has no image, so the result is false and screen stays
// untouched.
bool WorldToScreen(const Vector3D& world, const IViewer& v, Vector3D& screen) {
    const Vector3D local = QuaternionD::Inverse(v.Rotation()) * world;
    if (local.z <= 0) return false;
    const double t = v.Tan(), h = v.Height();
    screen = Vector3D(v.Width() / 2 + local.x / (local.z * t) * h / 2, h / 2 + local.y / (local.z * t) * h / 2, 0);
    return true;
}

} // namespace

Trajectory::Trajectory(std::string name, const TrajectorySettings& settings,
                       std::shared_ptr<const Engine::Template> lineTemplate, Engine::Transform* parentTransform,
                       bool enableAlphaAnimation)
    : name_(std::move(name)), enableAlphaAnimation_(enableAlphaAnimation), parentTransform_(parentTransform),
      template_(std::move(lineTemplate)) {
    // Index 0 is the part of the period that is shown, index 1 the part up to which samples are
    // kept; the room between them spares a resample in each frame. A part of 0.7 allows 700
    // samples.
    pastPart_ = {settings.PastTailBegin(), settings.PastTailEnd()};
    futurePart_ = {settings.FutureTailBegin(), settings.FutureTailEnd()};
    pastCount_ = {CountOf(pastPart_[0]), CountOf(pastPart_[1])};
    futureCount_ = {CountOf(futurePart_[0]), CountOf(futurePart_[1])};
    alphaAnimation_.current = alphaAnimation_.target = 1.0f;
}

Trajectory::~Trajectory() = default;

void Trajectory::SetLineMesh(LineMesh* line) { line_ = line; }

// Whole days and the fraction are scaled apart, so a large day number does not cost the fraction
// its precision. The sign is taken out first, which rounds halves away from zero on both sides.
// Non-finite input gives 0, and magnitudes stop at 1e8 to bound the integer.
int64_t Trajectory::LongJD(double jdUtc) {
    if (!std::isfinite(jdUtc)) return 0;
    const double a = std::min(std::fabs(jdUtc), 1e8);
    const double whole = std::floor(a);
    const auto ticks = static_cast<int64_t>(whole) * static_cast<int64_t>(JDFactor) +
                       static_cast<int64_t>(std::floor((a - whole) * JDFactor + 0.5));
    return jdUtc < 0 ? -ticks : ticks;
}

// Projects p on the segment and clamps the result to 0 … 1: for a = (0, 0, 0), b = (10, 0, 0) and
// p = (3, 4, 0) it is 30 / 100 = 0.3. A segment of zero length has ee = pe = 0 and returns 1
// before the division.
double Trajectory::NearestOffsetInSegment(const Vector3D& p, const Vector3D& a, const Vector3D& b) {
    const Vector3D e = b - a;
    const double ee = Vector3D::Dot(e, e), pe = Vector3D::Dot(p - a, e);
    if (ee <= pe) return 1;
    return pe > 0 ? pe / ee : 0;
}

double Trajectory::LineScaleX() const { return line_ ? line_->transform()->localScale().x : 0.0; }

Vector3D Trajectory::Position(double date) const { return obj_->TrajectoryPosition(date, false); }

double Trajectory::ScaleCoef() const {
    if (!obj_ || !viewer_) return 1;
    const Vector3D w = obj_->TrajectoryRotation(JD_) * obj_->TrajectoryPosition(JD_, true) +
                       obj_->TrajectoryFocus(JD_, *viewer_, true);
    const double d = (w - viewer_->Position()).magnitude();
    return 1.0 / (d / LineScaleX() * viewer_->UniversalTan());
}

// A viewer right at the point gives infinity and a line scale of zero gives 0, and both are pulled
// to the limits. Zero over zero is NaN, which clamp would let through, so it is caught first.
double Trajectory::Scale() const {
    const double s = ScaleCoef();
    return std::isnan(s) ? 1.0 : std::clamp(s, kMinScale, kMaxScale);
}

bool Trajectory::HiddenPoint(double date) const {
    const auto o = obj_->TrajectoryOrbit(date);
    if (!o) return false;
    if (o->orbitType == SolarOrbit::OrbitType::Stationary) return true;
    // Hides a stretch on another orbit about a body that itself circles the drawn parent. For a
    // craft drawn about the Sun, that would be its time around a planet.
    if (o->parent && o != obj_->TrajectoryOrbit(JD_) && o->parent->Parent(date) == obj_->TrajectoryParent(date))
        return true;
    if (!o->bodyMath) return false;
    return date < o->bodyMath->MinValidDate() || date > o->bodyMath->MaxValidDate();
}

// Past an orbit change the tail is measured with the earlier orbit's period. With JD_ = 100, a
// period of 50 and part = 0.5 the plain result is 75; if the orbit began at 90 after one with a
// period of 10, the limit is 90 - 5 = 85.
double Trajectory::TimeBack(double period, double part) const {
    double t = JD_ - period * part;
    if (orbit_ && std::isfinite(orbit_->startJD) && JD_ >= orbit_->startJD)
        t = std::max(t, orbit_->startJD - obj_->TrajectoryPeriod(orbit_->startJD - 1e-4) * part);
    return t;
}

// Mirrors TimeBack at the orbit's end: the plain 125 becomes 110 + 5 = 115 when the orbit finishes
// at 110 and the next has a period of 10.
double Trajectory::TimeForward(double period, double part) const {
    double t = JD_ + period * part;
    if (orbit_ && std::isfinite(orbit_->finishJD) && JD_ < orbit_->finishJD)
        t = std::min(t, orbit_->finishJD + obj_->TrajectoryPeriod(orbit_->finishJD) * part);
    return t;
}

// Needs time_ in ascending order. Dates outside the samples give the nearer end, and an empty list
// gives 0. For samples at 10, 20 and 30 a date of 25 gives the index of 20.
int32_t Trajectory::FindJDInList(double date) const {
    if (time_.Count() == 0) return 0;
    int32_t lo = time_.FirstIndex(), hi = time_.LastIndex();
    if (date <= time_[lo]) return lo;
    if (date >= time_[hi]) return hi;
    // The last sample at or before the date: time_[lo] <= date < time_[hi].
    while (hi - lo > 1) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (time_[mid] <= date) lo = mid;
        else hi = mid;
    }
    return lo;
}

// AddTail can meet the same bad value again in later frames, so a trajectory warns just once.
void Trajectory::ReportNonFinite(const char* what) {
    if (reportedNonFinite_) return;
    reportedNonFinite_ = true;
    Engine::Debug::LogWarning("Trajectory.AddTail: " + std::string(what) + " of \"" + name_ +
                              "\" is not finite; the path stops there");
}

void Trajectory::Add(int direction, double date, const Vector3D& position) {
    if (direction < 0) {
        time_.AddFirst(date);
        pos_.AddFirst(position);
    } else {
        time_.AddLast(date);
        pos_.AddLast(position);
    }
}

// Extends the list by up to n samples beyond its end in direction d. Each round measures the speed
// over a short probe, turns the wanted spacing into a time step, limits that step and rounds it to
// ticks. It stops early when the kept part of the period is covered, the position no longer
// changes, a value is not finite or a hidden stretch begins.
void Trajectory::AddTail(int d, int32_t n) {
    const double sx = LineScaleX();
    if (d == 0 || !obj_ || !viewer_ || sx == 0) return;
    // Unless it is hidden, the current date goes in first, so the backward and forward passes of a
    // rebuild both start from it.
    if (pos_.Count() == 0 && !HiddenPoint(JD_)) {
        const Vector3D here = Position(JD_);
        if (!Finite(here)) return ReportNonFinite("the position");
        Add(+1, JD_, here);
    }
    double period = obj_->TrajectoryPeriod(JD_);
    const double t0 = pos_.Count() == 0 ? JD_ : (d < 0 ? time_.First() : time_.Last());
    if (t0 - JD_ > period * futurePart_[1] || JD_ - t0 > period * pastPart_[1]) return;
    if (!std::isfinite(t0) || !std::isfinite(period)) return ReportNonFinite("the period");
    int64_t g = LongJD(t0);
    double h = static_cast<double>(g) * kTick;
    Vector3D prev = Position(h);
    if (!Finite(prev)) return ReportNonFinite("the position");
    const Vector3D c = viewer_->Position() - obj_->TrajectoryFocus(JD_, *viewer_, true);
    if ((prev * sx - c).magnitude() > viewer_->Far()) return;
    auto o = obj_->TrajectoryOrbit(h);
    auto curvatureOf = [this](const std::shared_ptr<SolarOrbit>& orbit) {
        return orbit && orbit->bodyMath ? viewer_->UniversalTan() * orbit->bodyMath->Curvature() : 1.0;
    };
    double b = curvatureOf(o);
    if (n < 1) return;
    double probe = ProbeOf(period);
    const double spacing = BaseSpaceStep / scale_;
    for (int32_t i = 0; i < n; ++i) {
        const Vector3D next = Position(h + probe * d);
        const double speed = (next - prev).magnitude() / probe;
        if (!std::isfinite(speed)) return ReportNonFinite("the position");
        if (speed == 0) return;
        // A viewer far away asks for wide spacing, and period / 30 keeps the orbit round. With
        // spacing 2, speed 0.5 and a period of 60 the choice is between 4 and 2, so the step is 2.
        double v = std::min(spacing / speed, period / 30);
        if (o && !o->regularOrbit && (prev * sx).magnitude() < b * (prev * sx - c).magnitude()) {
            // Where the path bends sharply (a comet near perihelion) the step shrinks with the bend.
            const Vector3D a = Position(h - v + probe * d) - Position(h - v);
            const Vector3D ahead = Position(h + v);
            const Vector3D e = Position(h + v + probe * d) - ahead;
            const Vector3D local = next - prev;
            const double alpha = std::max({Vector3D::Angle(a, e), Vector3D::Angle(local, e), Vector3D::Angle(local, a),
                                           Vector3D::Angle(prev - c, ahead - c)});
            if (alpha > kBendLimit) v /= alpha / kBendLimit;
        }
        if (!std::isfinite(v)) return ReportNonFinite("the step");
        // A minimum of 6 ticks keeps a tiny step from rounding to nothing.
        int64_t s = std::max<int64_t>(LongJD(v), 6);
        int64_t D = g + s * d;
        h = static_cast<double>(D) * kTick;
        if (o) {
            const auto there = obj_->TrajectoryOrbit(h);
            if (there != o) {
                // Never step over an orbit change: the new orbit starts with a sample of its own.
                h = std::clamp(h, o->startJD - 1e-4, o->finishJD);
                // The clamp may have moved h, so tick, orbit and bend weight are taken again and s
                // becomes the distance really walked.
                D = LongJD(h);
                o = obj_->TrajectoryOrbit(h);
                b = curvatureOf(o);
                s = std::llabs(D - g);
            }
        }
        period = obj_->TrajectoryPeriod(h);
        if (!std::isfinite(period)) return ReportNonFinite("the period");
        if (h - JD_ > period * futurePart_[1] || JD_ - h > period * pastPart_[1]) return;
        if (!HiddenPoint(h)) {
            Vector3D sample;
            if (s > kInterpolatedTicks) {
                sample = Position(h);
            } else {
                // A short step is placed on the chord to a point kInterpolatedTicks away instead
                // of being evaluated itself; an s of half that length lands halfway along it.
                const Vector3D reach = Position(static_cast<double>(g + d * kInterpolatedTicks) * kTick);
                sample = prev + (reach - prev) * (static_cast<double>(s) / kInterpolatedTicks);
            }
            if (!Finite(sample)) return ReportNonFinite("the position");
            Add(d, h, sample);
            prev = sample;
        } else if (pos_.Count() > 0) {
            // Once there are samples, a hidden stretch ends the tail, since the line would
            // otherwise bridge the gap.
            return;
        } else {
            // Still walking out of a hidden stretch: the speed must be measured from here, not from its start.
            prev = Position(h);
        }
        probe = ProbeOf(period);
        g = D;
    }
}

void Trajectory::SetFromFirstLast(double period) {
    from_ = FindJDInList(JD_);
    // FindJDInList gives the sample at or before the start of the tail, so the first one inside is
    // the next. With from_ = 50, pastCount_[0] = 30 and the start date at index 35 this is max(20,
    // 35) + 1 = 36.
    firstVisible_ = std::max(from_ - pastCount_[0], FindJDInList(TimeBack(period, pastPart_[0]))) + 1;
    lastVisible_ = std::min(from_ + futureCount_[0], FindJDInList(TimeForward(period, futurePart_[0])));
}

// Returns true when the line needs new buffers. A trim alone does not: the mesh still holds the
// dropped samples, and the ranges are absolute indices that keep pointing at the right ones.
bool Trajectory::RefreshList(bool priority) {
    const double period = obj_->TrajectoryPeriod(JD_);
    const double s = Scale();
    const auto o = obj_->TrajectoryOrbit(JD_);
    const auto p = obj_->TrajectoryParent(JD_);
    bool rebuild;
    if (o && orbit_ && o->parent != orbit_->parent) {
        orbit_ = o;
        rebuild = true;
    } else {
        orbit_ = o;
        // With scale_ = 1 the samples count as too coarse or too dense at s >= 2 or s <= 0.5. A
        // rebuild resamples the whole path, so this reason waits for priority.
        const bool drifted = priority && (scale_ >= 2 * s || scale_ <= s / 2);
        rebuild = !(p == parent_ && !drifted && pos_.Count() > 1 && JD_ >= time_.First() && JD_ <= time_.Last());
    }
    if (!rebuild) {
        from_ = FindJDInList(JD_);
        const double b1 = TimeBack(period, pastPart_[1]), b0 = TimeBack(period, pastPart_[0]);
        const double f0 = TimeForward(period, futurePart_[0]), f1 = TimeForward(period, futurePart_[1]);
        bool changed = false;
        if (pos_.Count() > 0 && (pos_.FirstIndex() < from_ - pastCount_[1] || time_.First() < b1)) {
            while (pos_.Count() > 0 && (pos_.FirstIndex() < from_ - pastCount_[1] || time_.First() < b1)) {
                pos_.RemoveFirst();
                time_.RemoveFirst();
            }
        } else if (pos_.FirstIndex() > from_ - pastCount_[0] && pos_.Count() > 0 && b0 < time_.First()) {
            // Reached when the list no longer covers the shown part; it is filled towards the kept
            // part, so the next extension is some way off.
            AddTail(-1, pastCount_[1]);
            changed = true;
        }
        if (pos_.Count() > 0 && (pos_.LastIndex() > from_ + futureCount_[1] || time_.Last() > f1)) {
            while (pos_.Count() > 0 && (pos_.LastIndex() > from_ + futureCount_[1] || time_.Last() > f1)) {
                pos_.RemoveLast();
                time_.RemoveLast();
            }
        } else if (pos_.LastIndex() < from_ + futureCount_[0] && pos_.Count() > 0 && f0 > time_.Last()) {
            AddTail(+1, futureCount_[1]);
            changed = true;
        }
        firstVisible_ = std::max(from_ - pastCount_[0], FindJDInList(b0)) + 1;
        lastVisible_ = std::min(from_ + futureCount_[0], FindJDInList(f0));
        return changed;
    }
    pos_.Clear();
    time_.Clear();
    scale_ = s;
    parent_ = p;
    AddTail(-1, pastCount_[1]);
    AddTail(+1, futureCount_[1]);
    SetFromFirstLast(period);
    return true;
}

// While the current date is hidden, the sample at from_ stands in for it, so the line is not led
// to a place off its drawn path.
Vector3D Trajectory::CurrentPoint() const {
    if (HiddenPoint(JD_) && pos_.Count() > 0 && from_ >= pos_.FirstIndex() && from_ <= pos_.LastIndex())
        return pos_[from_];
    return Position(JD_);
}

void Trajectory::ShowTrajectory(std::shared_ptr<ITrajectoryObject> obj, const IViewer* viewer, double jdUtc,
                                bool animated) {
    obj_ = std::move(obj);
    viewer_ = viewer;
    if (!obj_ || !viewer_) return;
    if (!line_) {
        Engine::SceneObject* node = nullptr;
        if (parentTransform_)
            if (auto* found = parentTransform_->Find(name_)) node = found->sceneObject();
        if (!node && template_) node = Engine::Instantiate(template_, parentTransform_);
        LineMesh* line = node ? node->GetComponent<LineMesh>() : nullptr;
        if (!line) {
            Engine::Debug::LogError("Trajectory.ShowTrajectory: no line mesh for \"" + name_ + "\"");
            return;
        }
        node->SetName(name_);
        line_ = line;
        line->alpha = viewer_->TrajectoryAlpha(*obj_);
    }
    line_->trajectoryObject = obj_.get();
    line_->viewer = viewer_;
    JD_ = jdUtc;
    pos_.Clear();
    time_.Clear();
    scale_ = Scale();
    orbit_ = obj_->TrajectoryOrbit(jdUtc);
    parent_ = obj_->TrajectoryParent(jdUtc);
    orbitFade_ = 1;
    AddTail(-1, pastCount_[1]);
    AddTail(+1, futureCount_[1]);
    SetFromFirstLast(obj_->TrajectoryPeriod(jdUtc));
    // Drops a callback left by Hide, so a fade-out that was cut short cannot destroy the path now
    // being shown.
    alphaAnimation_.OnFinish = nullptr;
    if (enableAlphaAnimation_) {
        if (animated) {
            alphaAnimation_.StartAnimation(1.0f, 0.0f, MathLib::Curve::NonLinear, AppearingTime);
            line_->alpha = 0;
        } else {
            alphaAnimation_.StartAnimation(1.0f, 1.0f, MathLib::Curve::NonLinear, 0.0f);
        }
    }
    line_->GenerateMesh(jdUtc, pos_, from_, firstVisible_, lastVisible_, CurrentPoint(),
                        obj_->TrajectoryFocus(jdUtc, *viewer_, true));
    line_->AllowToBeCycled(CanBeCycled());
    line_->sceneObject()->SetActive(true);
}

void Trajectory::Update(bool priority, double jdUtc) {
    const float dt = Engine::Time::deltaTime();
    // The end of a fade may run the callback given to Hide, and with it Destroy, so obj_ and line_
    // are tested after this call.
    if (alphaAnimation_.processing || alphaAnimation_.time > 0) alphaAnimation_.Update(dt);
    if (obj_) {
        JD_ = jdUtc;
        // The path fades over one unit of frame time when the date enters or leaves a hidden
        // stretch, instead of jumping.
        orbitFade_ = std::clamp(orbitFade_ + (HiddenPoint(jdUtc) ? -dt : dt), 0.0f, 1.0f);
    }
    if (line_ && obj_ && viewer_) {
        if (enableAlphaAnimation_)
            line_->alpha = alphaAnimation_.current * orbitFade_ * viewer_->TrajectoryAlpha(*obj_);
        const bool active = line_->alpha > 0 && LineScaleX() > 0;
        if (line_->sceneObject()->activeSelf() != active) line_->sceneObject()->SetActive(active);
    }
    if (!obj_ || !viewer_ || !line_ || line_->alpha == 0 || LineScaleX() == 0) return;
    const Vector3D shift = obj_->TrajectoryFocus(jdUtc, *viewer_, true);
    const Vector3D current = CurrentPoint();
    if (RefreshList(priority)) line_->GenerateMesh(jdUtc, pos_, from_, firstVisible_, lastVisible_, current, shift);
    else line_->RefreshParameters(jdUtc, from_, firstVisible_, lastVisible_, current, shift);
    line_->AllowToBeCycled(CanBeCycled());
}

// True when the samples span a full period and the path closes on itself: one period after the
// first visible sample the position must lie within a hundredth of the orbit size, 0.01 for a size
// of 1. A list at its sample limit is refused.
bool Trajectory::CanBeCycled() const {
    const int32_t n = pos_.Count();
    if (!obj_ || n <= 1 || n >= pastCount_[1] + futureCount_[1]) return false;
    const double period = obj_->TrajectoryPeriod(JD_);
    if (time_.Last() - time_.First() < period) return false;
    if (firstVisible_ < pos_.FirstIndex() || firstVisible_ > pos_.LastIndex()) return false;
    const double t = time_[firstVisible_];
    const double size = std::min(obj_->TrajectorySize(t, false), obj_->TrajectorySize(t + period, false));
    return (pos_[firstVisible_] - Position(t + period)).magnitude() < 0.01 * size;
}

// The ratio of the sampled scale to the present one, taken so that it is at least 1: scale_ = 2
// gives 2 both for c = 1 and for c = 4. From 2 on, RefreshList treats the scale as drifted if
// given priority.
double Trajectory::PriorityValue() const {
    if (!line_ || line_->alpha == 0 || LineScaleX() == 0) return 1;
    const double c = ScaleCoef();
    return c < scale_ ? scale_ / c : c / scale_;
}

float Trajectory::Alpha() const { return line_ ? line_->alpha : 0.0f; }

void Trajectory::TransformScale(float value) {
    if (line_) line_->transform()->SetLocalScale(Engine::Vector3(value, value, value));
}

// firstVisible_ is a found index plus one and can pass the last sample, so it is clamped before
// use.
double Trajectory::FirstVisibleJD() const {
    if (time_.Count() == 0) return 0;
    return time_[std::clamp(firstVisible_, time_.FirstIndex(), time_.LastIndex())];
}

double Trajectory::LastVisibleJD() const {
    if (time_.Count() == 0) return 0;
    return time_[std::clamp(lastVisible_, time_.FirstIndex(), time_.LastIndex())];
}

void Trajectory::SetColors(const Engine::Color& lineColor, const Engine::Color& dotColor) {
    if (!line_) return;
    auto near = [](const Engine::Color& a, const Engine::Color& b) {
        const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
        // A change of 1/255 in one channel gives about 0.000015, far above the limit, so it gets
        // through while rounding noise does not.
        return dr * dr + dg * dg + db * db + da * da < 1e-10;
    };
    if (near(line_->lineColor, lineColor) && near(line_->dotColor, dotColor)) return;
    line_->lineColor = lineColor;
    line_->dotColor = dotColor;
}

void Trajectory::Hide(bool animated, std::function<void()> onHide) {
    if (!enableAlphaAnimation_) return;
    alphaAnimation_.OnFinish = onHide;
    if (!line_) {
        // Nothing to fade: finish at once, so a hidden path without a line still goes away.
        alphaAnimation_.OnFinish = nullptr;
        if (onHide) onHide();
        return;
    }
    if (animated) {
        alphaAnimation_.StartAnimation(0.0f, line_->alpha, MathLib::Curve::NonLinear, AppearingTime);
    } else {
        // onHide is called directly below, so the animation must not hold it as well and run it a
        // second time.
        alphaAnimation_.OnFinish = nullptr;
        alphaAnimation_.StartAnimation(0.0f, 0.0f, MathLib::Curve::NonLinear, 0.0f);
        line_->alpha = 0;
        if (onHide) onHide();
    }
}

void Trajectory::HideAndDestroy(bool animated) {
    // The new name keeps ShowTrajectory's search by name from picking up a node that is on its way
    // out.
    if (line_) line_->sceneObject()->SetName("toDestroy");
    // Without fading Hide does nothing, which would leave the path for ever.
    if (!enableAlphaAnimation_) return Destroy();
    Hide(animated, [this] { Destroy(); });
}

void Trajectory::Destroy() {
    if (line_) {
        line_->sceneObject()->SetActive(false);
        Engine::Object::Destroy(line_->sceneObject());
    }
    line_ = nullptr;
    obj_.reset();
    pos_.Clear();
    time_.Clear();
    from_ = firstVisible_ = lastVisible_ = 0;
}

bool Trajectory::HitTest(double x, double y, double& jdUtc, double& pixelDistance) {
    jdUtc = 0;
    pixelDistance = std::numeric_limits<float>::max();
    if (!obj_ || !line_ || !viewer_ || line_->alpha < 0.25f || LineScaleX() == 0 || pos_.Count() == 0) return false;
    const Vector3D F = obj_->TrajectoryFocus(JD_, *viewer_, true) - viewer_->Position();
    const QuaternionD R = obj_->TrajectoryRotation(JD_);
    const Vector3D r = ScreenToWorld(x, y, *viewer_);
    const Vector3D forward = viewer_->Rotation() * Vector3D::forward();
    int32_t best = 0;
    double bestValue = std::numeric_limits<double>::infinity();
    // Every second sample will do for the coarse search, because both neighbours of the best one
    // are examined below.
    for (int32_t i = pos_.FirstIndex(); i <= pos_.LastIndex(); i += 2) {
        if (i < firstVisible_ || i > lastVisible_) continue;
        const Vector3D w = F + R * pos_[i];
        const double depth = Vector3D::Dot(w, forward);
        if (depth <= 0) continue;
        // w / depth lies on the plane at depth 1, as r does, so the difference is an offset on the
        // screen and near and far samples compare on equal terms.
        const double value = (r - w / depth).sqrMagnitude();
        if (value < bestValue) {
            bestValue = value;
            best = i;
        }
    }
    // Infinity means that no sample was both in the visible range and in front of the viewer. For
    // the test that follows, from_ = 100, firstVisible_ = 0 and lastVisible_ = 150 let the indices
    // 20 to 140 through.
    if (!std::isfinite(bestValue)) return false;
    // The far fifth of either tail fades out and is not offered.
    if (best < from_ + (firstVisible_ - from_) * 0.8 || best > from_ + (lastVisible_ - from_) * 0.8) return false;
    const Vector3D touch(x, y, 0);
    Vector3D P;
    if (!WorldToScreen(F + R * pos_[best], *viewer_, P)) return false;
    const double t = time_[best];
    Vector3D A = P, B = P, Q, N;
    double tA = t, tB = t;
    if (best > pos_.FirstIndex() && WorldToScreen(F + R * pos_[best - 1], *viewer_, Q)) {
        // The date is interpolated by the same share as the screen point: u = 0.25 between the
        // dates 10 and 14 gives 11.
        const double u = NearestOffsetInSegment(touch, P, Q);
        A = P + (Q - P) * u;
        tA = t + u * (time_[best - 1] - t);
    }
    if (best < pos_.LastIndex() && WorldToScreen(F + R * pos_[best + 1], *viewer_, N)) {
        const double u = NearestOffsetInSegment(touch, P, N);
        B = P + (N - P) * u;
        tB = t + u * (time_[best + 1] - t);
    }
    const double da = (A - touch).magnitude(), db = (B - touch).magnitude();
    if (da < db) {
        jdUtc = tA;
        pixelDistance = da;
    } else {
        jdUtc = tB;
        pixelDistance = db;
    }
    return true;
}

} // namespace Morvane::Sky
