/*
 * Answers each feature question by comparing the device's quality level, read again on every call,
 * with a fixed threshold: twinkle, water and the sun effect need level 2, the others level 3.
 */
#include "app/Objects/Sky/FeatureAvailability.h"

#include "common/Device.h"

namespace Morvane::Noctilo {

namespace {
int Level() { return Device::Quality(); }
} // namespace

bool FeatureAvailability::SupportStarTwinkle() { return Level() > 1; }
bool FeatureAvailability::SupportStarTrails() { return Level() > 2; }
bool FeatureAvailability::SupportWater() { return Level() > 1; }
bool FeatureAvailability::SupportSunEffect() { return Level() > 1; }
bool FeatureAvailability::SupportStarsInBlur() { return Level() > 2; }
int FeatureAvailability::SupportInterfaceBlur() { return Level() > 2 ? 4 : 0; }

} // namespace Morvane::Noctilo
