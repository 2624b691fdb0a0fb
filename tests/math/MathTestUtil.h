#pragma once
#include "math/Vector3D.h"

#include <gtest/gtest.h>

// Component-wise closeness of two double vectors.
inline void ExpectNear(const Morvane::MathLib::Vector3D& a, const Morvane::MathLib::Vector3D& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
