/*
 * Derives layout facts from the screen's pixel size and a cached dpi. The mutex guards the cache
 * and the custom table.
 */
#include "common/Utils/Device.h"

#include <algorithm>
#include <mutex>

#include "platform/Screen.h"

namespace Morvane {
namespace {
std::mutex gMutex;
// Negative means not computed yet, which makes the next dpi() ask the screen.
float gDpi = -1.0f;
std::map<std::string, int> gCustom;
} // namespace

float Device::dpi() {
    std::lock_guard lock(gMutex);
    if (gDpi < 0) {
        float reported = Engine::Screen::dpi();
        gDpi = reported == 0.0f ? 160.0f : reported;
    }
    return gDpi;
}

void Device::ResetDPI() {
    std::lock_guard lock(gMutex);
    gDpi = -1.0f;
}

bool Device::IsSquare() {
    float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    float longer = std::max(w, h);
    return longer > 0 && std::min(w, h) / longer > 0.8f;
}

bool Device::IsTablet() {
    // dpi() locks gMutex, which is not recursive, so it must not be held here.
    float d = dpi();
    if (d == 0.0f) return false;
    float shorter = static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height()));
    // At 160 dpi, 800 pixels give 5.0 and pass; 720 give 4.5 and do not.
    return shorter / d > 4.7f;
}

std::map<std::string, int> Device::CustomIOSDPIs() {
    std::lock_guard lock(gMutex);
    return gCustom;
}

void Device::CustomIOSDPIs(std::map<std::string, int> table) {
    std::lock_guard lock(gMutex);
    gCustom = std::move(table);
}

} // namespace Morvane
