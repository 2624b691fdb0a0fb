/*
 * Keeps width and height in two separate relaxed atomics, starting at 1920 by 1080; a reader may
 * see one change before the other.
 */
#include "platform/Screen.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<int> gWidth{1920};
std::atomic<int> gHeight{1080};
} // namespace

int Screen::width() { return gWidth.load(std::memory_order_relaxed); }

int Screen::height() { return gHeight.load(std::memory_order_relaxed); }

void Screen::SetSize(int width, int height) {
    gWidth.store(width, std::memory_order_relaxed);
    gHeight.store(height, std::memory_order_relaxed);
}

} // namespace Engine
