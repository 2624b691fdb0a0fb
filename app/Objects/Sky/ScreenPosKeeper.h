#pragma once
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

#include <memory>

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo {

class SkyViewerScript;

// Keeps the object the view follows at its place on the screen while the sky
// turns with time, while the user zooms and when a drag comes to rest; and
// solves for an upright camera that shows a direction at a given screen point.
// Screen-centred points are pixels from the screen centre, x right, y up, z = +1
// in front and (0, 0, -1) behind. The navigator and the selection come from the
// sky library's hooks. Static state, main thread only.
class ScreenPosKeeper {
public:
    // What was remembered after the last frame.
    static const std::shared_ptr<Sky::SkyObject>& TrackedObject();
    static const MathLib::Vector3D& ScreenCenteredPos();

    // The viewer's tracked object and its screen point at the date (zero for none).
    static void Remember(const SkyViewerScript& viewer, double jdUtc);
    // Turns the viewer so the remembered object stays put; false leaves the view alone.
    static bool Apply(SkyViewerScript& viewer, double jdUtc);
    // The same for a rotation about to be applied: replaced on success.
    static bool Apply(const SkyViewerScript& viewer, double jdUtc, MathLib::QuaternionD& rotation);
    // A rotation showing world direction w at screen point p, upright to u, for a
    // half-field tangent t (the unreachable part of p is pulled in).
    static MathLib::QuaternionD RotationByDirAndScreen(const SkyViewerScript& viewer, double jdUtc,
                                                       const MathLib::Vector3D& w, const MathLib::Vector3D& p,
                                                       const MathLib::Vector3D& u, double t);
    // Of two upright solutions: the one that does not lift the view centre past the
    // limit, else the one nearer the current rotation (the second on a tie).
    static MathLib::QuaternionD ChooseCandidate(const MathLib::QuaternionD& first, const MathLib::QuaternionD& second,
                                                const MathLib::QuaternionD& current,
                                                const MathLib::QuaternionD& navigatorLook);
    // Blends the simple rotation into the kept one by how far p lies beyond the
    // screen border: kept up to 1 degree out, released from 16 degrees.
    static MathLib::QuaternionD ScreenKeepingFade(const SkyViewerScript& viewer, const MathLib::Vector3D& p,
                                                  const MathLib::QuaternionD& simple, const MathLib::QuaternionD& kept,
                                                  const MathLib::Vector3D& u);
    // The share of the simple rotation for a point e half screen heights beyond the
    // border of a view with the vertical field fovDegrees.
    static double FadeShare(double e, double fovDegrees);

    static void ResetForTests();
};

} // namespace Morvane::Noctilo
