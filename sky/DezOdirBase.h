#pragma once
#include <array>
#include <memory>

#include "math/Vector3D.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "sky/SkyHook.h"

namespace Morvane::Sky {

class BaseSurface;
class IInfoState;
class INavigator;
class IViewer;
class SkyObject;

// The one place where the app binds what only its sky scene knows: the
// current navigator, the sky camera, the selected object, two rendering
// switches and the surface notifications. Every reader goes through a static
// accessor that answers a fixed default while its hook is unbound. Also builds,
// in double precision, the model-view-projection matrix for objects whose
// coordinates are too large for single precision. Main thread only: the
// matrix builder reuses shared scratch matrices.
class DezOdirBase {
public:
    // 16 doubles, row-major: element (r, c) at 4r + c.
    using Matrix = std::array<double, 16>;

    using GetViewerDelegate = SkyHook<std::shared_ptr<IViewer>()>;
    using GetSkyObjectDelegate = SkyHook<std::shared_ptr<SkyObject>()>;
    using GetBoolDelegate = SkyHook<bool()>;
    using GetDoubleDelegate = SkyHook<double()>;
    using SurfaceStateChanged = SkyHook<void(BaseSurface*)>;
    using GetNavigatorDelegate = SkyHook<std::shared_ptr<INavigator>()>;
    using DirectionTest = SkyHook<bool(const MathLib::Vector3D& direction)>;

    GetViewerDelegate GetViewer;
    GetSkyObjectDelegate GetSelectedObject;
    GetBoolDelegate GetProjectionHighQuality;
    GetBoolDelegate GetSimulateLightSpeed;
    GetDoubleDelegate GetAngleForCaptions;
    SurfaceStateChanged OnSurfaceEnabled;
    SurfaceStateChanged OnSurfaceDisabled;
    GetNavigatorDelegate GetNavigator;
    // Whether the drawn ground covers a scene direction from the observer.
    DirectionTest GetHiddenByGround;

    // Created on first use and never replaced.
    static DezOdirBase& Instance();

    static std::shared_ptr<INavigator> Navigator();
    static std::shared_ptr<IViewer> Viewer();
    static std::shared_ptr<SkyObject> SelectedObject();
    static bool ProjectionHighQuality();
    static bool SimulateLightSpeed();
    static double AngleForCaptions();
    // False while no ground is bound.
    static bool HiddenByGround(const MathLib::Vector3D& direction);
    static void SurfaceEnabled(BaseSurface* surface);
    static void SurfaceDisabled(BaseSurface* surface);

    // Whether the scene must keep the object's resources loaded: it is
    // selected, tracked by the camera or shown (now or before) in the info
    // panel. Compared by identity.
    static bool IsBusy(const SkyObject* object, const IInfoState& infoState);

    static Matrix Identity();
    static void MultMatrix(const Matrix& a, const Matrix& b, Matrix& result);
    static void MultMatrix(const Matrix& a, const Engine::Matrix4x4& b, Matrix& result);
    // The model-view-projection matrix for a camera at cameraPosition looking
    // with the bound viewer's rotation and tangent; nothing without a viewer.
    static void UpdateMatrix(Engine::Matrix4x4& output, const MathLib::Vector3D& cameraPosition,
                             const Engine::Matrix4x4& objectToWorld, double nearPlane, double farMNear);

    // Unbinds every hook.
    static void ResetForTests();

private:
    DezOdirBase() = default;
    static std::unique_ptr<DezOdirBase>& InstanceSlot();
};

} // namespace Morvane::Sky
