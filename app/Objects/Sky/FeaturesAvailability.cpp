/*
 * Turns the device's quality level, read again on every call, into rendering choices: level 2 is
 * enough for the Earth's atmosphere, while large textures and high-performance stars wait for
 * level 3.
 */
#include "app/Objects/Sky/FeaturesAvailability.h"

#include "common/Device.h"

namespace Morvane::Noctilo {

namespace {
int Level() { return Device::Quality(); }
} // namespace

bool FeaturesAvailability::UseHighPerformanceStars() { return Level() > 2; }
bool FeaturesAvailability::DrawEarthAtmosphere() { return Level() > 1; }
bool FeaturesAvailability::AllowMaxSizeTextures() { return Level() > 2; }
bool FeaturesAvailability::HiSurfaceCapable() { return Level() > 2; }
int FeaturesAvailability::UseBlur() { return Level() > 5 ? 2 : Level() >= 4 ? 3 : 0; }

} // namespace Morvane::Noctilo
