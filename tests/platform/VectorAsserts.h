#pragma once
#include "platform/Core/Geometry/Vector3.h"

#include <gtest/gtest.h>

// Component-wise closeness, reporting each axis that is off.
inline void ExpectNear(Engine::Vector3 a, Engine::Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
