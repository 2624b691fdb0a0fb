/*
 * Holds the AR camera and root objects and offers the helpers that read a field of view, a
 * rotation or an OS version out of raw data.
 */
#include "starspotter/Sensors/Gyrocompass/ARKitManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Core/Debug.h"
#include "starspotter/Sensors/Gyrocompass/GyroCompassRotation.h"

namespace Morvane::StarSpotter {
namespace {
// The sign of a difference, with 0 for none: a component whose partners cancel is 0.
double SignOf(double d) { return d > 0 ? 1.0 : (d < 0 ? -1.0 : 0.0); }
// Rounding can leave the argument slightly below zero, which would turn the root into NaN.
double HalfRoot(double v) { return std::sqrt(std::max(0.0, v)) / 2; }
} // namespace

void ARKitManager::Stop() {
    if (!arRoot_ || !arRoot_->activeInHierarchy()) return;
    Engine::Debug::Log("ARKitManager.Stop");
    // Ready fails again until more than one new frame has been counted.
    frameCount = 0;
}

std::optional<float> ARKitManager::VerticalFOV() const {
    // Written as a negation so that NaN is refused too. An m11 of 1 gives 2 * atan(1) = 90
    // degrees.
    if (!(projectionMatrix.m11 > 0)) return std::nullopt;
    return static_cast<float>(2 * std::atan(1.0 / projectionMatrix.m11) * 57.29577951308232);
}

void ARKitManager::AdditionalSetup(Engine::SceneObject* arCamera, Engine::SceneObject* arRoot) {
    if (!arCamera || !arRoot) return;
    arCamera_ = arCamera;
    arRoot_ = arRoot;
}

// The diagonal gives the size of each component and the off-diagonal differences give the signs,
// with w never negative. For a quarter turn about y, m11 = m02 = 1 and m20 = -1, so w and y are
// both sqrt(2)/2 and x and z are 0.
ARKitManager::Q ARKitManager::QuaternionFromMatrix(const Engine::Matrix4x4& m) {
    double w = HalfRoot(1.0 + m.m00 + m.m11 + m.m22);
    double x = HalfRoot(1.0 + m.m00 - m.m11 - m.m22) * SignOf(double(m.m21) - m.m12);
    double y = HalfRoot(1.0 - m.m00 + m.m11 - m.m22) * SignOf(double(m.m02) - m.m20);
    double z = HalfRoot(1.0 - m.m00 - m.m11 + m.m22) * SignOf(double(m.m10) - m.m01);
    return {x, y, z, w};
}

double ARKitManager::AngleByScreen() { return GyroCompassRotation::AngleByScreen(); }

int ARKitManager::MajorOSVersion(const std::string& os) {
    size_t dot = os.find('.');
    if (dot == std::string::npos) return 0;
    // The number is what stands between the first dot and the last blank before it: "13" in the
    // header's example.
    size_t blank = os.rfind(' ', dot);
    size_t begin = blank == std::string::npos ? 0 : blank + 1;
    int value = 0;
    auto [end, error] = std::from_chars(os.data() + begin, os.data() + dot, value);
    // The whole piece must parse, so "v13.1" gives 0, as does a number too large for int.
    if (error != std::errc() || end != os.data() + dot || begin == dot) return 0;
    return value;
}

} // namespace Morvane::StarSpotter
