#pragma once
#include <array>

#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Morvane::Sky {

// The geometry of the Milky Way box, shared by the scene and by the build
// step that reprojects all-sky maps onto its faces. The box is in galactic
// coordinates turned by GalaRotation into the sky frame; its x axis is the
// north galactic pole. Each face is one quad in its node's xz plane, 1024
// units out; texture u runs along local x and v along local z.
class GalaFaces {
public:
    static constexpr double kHalfSize = 1024.0;
    // Texture insets of the visible band's big faces and of the other bands' small ones.
    static constexpr double kBigInset = 1.0 / 128.0, kSmallInset = 1.0 / 32.0;

    // Rz(209.80771) x Rx(180) x Rx(-3.5): the galactic box into sky coordinates.
    static const MathLib::QuaternionD& GalaRotation();
    // Face nodes in child order: local position and rotation inside the box.
    static MathLib::Vector3D FacePosition(int face);
    static MathLib::QuaternionD FaceRotation(int face);
    // The box direction (unit) seen through texture coordinate (u, v) of a face with the given inset.
    static MathLib::Vector3D Direction(int face, double u, double v, double inset);
    // The face and texture coordinate a box direction falls on; false for the zero vector.
    static bool FaceOf(const MathLib::Vector3D& direction, double inset, int& face, double& u, double& v);
    // Galactic longitude and latitude (degrees) of a box direction, and back.
    static void ToGalactic(const MathLib::Vector3D& boxDirection, double& lDegrees, double& bDegrees);
    static MathLib::Vector3D FromGalactic(double lDegrees, double bDegrees);
};

} // namespace Morvane::Sky
