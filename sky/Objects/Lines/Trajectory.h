#pragma once
#include "math/AnimatedFloat.h"
#include "math/IndexedDeque.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Lines/TrajectorySettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Template;
class Transform;
} // namespace Engine

namespace Morvane::Sky {

class ITrajectoryObject;
class IViewer;
class LineMesh;
class SolarObject;
class SolarOrbit;

// The drawn path of one object for one camera: the stretch behind and ahead
// of the current date, sampled from a trajectory source into a list with
// absolute indices that is trimmed and extended at its ends as time runs, and
// rebuilt only when the parent changes, the date leaves the sampled span, or
// (for the one priority path) the view scale drifted by a factor of 2. Sample
// dates are whole ticks of 2^-36 day. The line node is made from a template
// and destroyed with the trajectory. Main thread only.
class Trajectory {
public:
    static constexpr float AppearingTime = 1.0f;      // seconds
    static constexpr double BaseSpaceStep = 0.05;     // view units between samples
    static constexpr double MaxPeriod = 10000000.0;   // days
    static constexpr double MaxSize = 100000000.0;    // Earth radii
    static constexpr double JDFactor = 68719476736.0; // ticks per day, 2^36
    // Steps up to this many ticks are interpolated.
    static constexpr int64_t kInterpolatedTicks = 687;

    Trajectory(std::string name, const TrajectorySettings& settings,
               std::shared_ptr<const Engine::Template> lineTemplate, Engine::Transform* parentTransform,
               bool enableAlphaAnimation);
    ~Trajectory();
    Trajectory(const Trajectory&) = delete;
    Trajectory& operator=(const Trajectory&) = delete;

    void ShowTrajectory(std::shared_ptr<ITrajectoryObject> obj, const IViewer* viewer, double jdUtc, bool animated);
    void Update(bool priority, double jdUtc);
    void SetColors(const Engine::Color& lineColor, const Engine::Color& dotColor);
    void Hide(bool animated, std::function<void()> onHide);
    void HideAndDestroy(bool animated);
    void Destroy();
    bool HitTest(double x, double y, double& jdUtc, double& pixelDistance);

    const std::shared_ptr<ITrajectoryObject>& TrajectoryObject() const { return obj_; }
    const IViewer* Viewer() const { return viewer_; }
    LineMesh* GetLineMesh() const { return line_.get(); }
    void SetLineMesh(LineMesh* line);
    bool IsDistroyed() const { return !obj_; }
    float Alpha() const;
    void TransformScale(float value);
    double Scale() const;
    double PriorityValue() const;
    double FirstVisibleJD() const;
    double LastVisibleJD() const;
    bool CanBeCycled() const;

    // The sampled list, for the owner's tests and tools.
    const MathLib::IndexedDeque<MathLib::Vector3D>& Positions() const { return pos_; }
    const MathLib::IndexedDeque<double>& Times() const { return time_; }
    int32_t From() const { return from_; }
    int32_t FirstVisible() const { return firstVisible_; }
    int32_t LastVisible() const { return lastVisible_; }
    std::array<int32_t, 2> PastCount() const { return pastCount_; }
    std::array<int32_t, 2> FutureCount() const { return futureCount_; }
    double SampleScale() const { return scale_; }

    // Ticks of 2^-36 day; 0 for a date that is not finite.
    static int64_t LongJD(double jdUtc);
    static double NearestOffsetInSegment(const MathLib::Vector3D& p, const MathLib::Vector3D& a,
                                         const MathLib::Vector3D& b);

private:
    double LineScaleX() const;
    double ScaleCoef() const;
    bool HiddenPoint(double date) const;
    double TimeBack(double period, double part) const;
    double TimeForward(double period, double part) const;
    int32_t FindJDInList(double date) const;
    void AddTail(int direction, int32_t count);
    void Add(int direction, double date, const MathLib::Vector3D& position);
    void SetFromFirstLast(double period);
    bool RefreshList(bool priority);
    MathLib::Vector3D CurrentPoint() const;
    MathLib::Vector3D Position(double date) const;
    // Logs the first non-finite value of a path; later ones stay quiet.
    void ReportNonFinite(const char* what);

    std::shared_ptr<ITrajectoryObject> obj_;
    const IViewer* viewer_ = nullptr;
    std::string name_;
    Engine::Ref<LineMesh> line_;
    MathLib::IndexedDeque<MathLib::Vector3D> pos_;
    MathLib::IndexedDeque<double> time_;
    double JD_ = 0;
    double scale_ = 1;
    int32_t from_ = 0, firstVisible_ = 0, lastVisible_ = 0;
    std::shared_ptr<SolarOrbit> orbit_;
    std::shared_ptr<SolarObject> parent_;
    float orbitFade_ = 1;
    std::array<double, 2> pastPart_{}, futurePart_{};
    std::array<int32_t, 2> pastCount_{}, futureCount_{};
    MathLib::AnimatedFloat alphaAnimation_;
    bool enableAlphaAnimation_ = true;
    Engine::Transform* parentTransform_ = nullptr;
    std::shared_ptr<const Engine::Template> template_;
    bool reportedNonFinite_ = false;
};

} // namespace Morvane::Sky
