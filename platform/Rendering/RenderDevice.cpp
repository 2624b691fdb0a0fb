/*
 * Keeps track of the current device: constructing one makes it current, and destroying the current
 * one restores its predecessor.
 */
#include "platform/Rendering/RenderDevice.h"

#include "platform/Rendering/RenderTexture.h"

namespace Engine {

namespace {
RenderDevice* g_device = nullptr;
}

RenderDevice::RenderDevice() : previous_(g_device) { g_device = this; }

RenderDevice::~RenderDevice() {
    if (g_device == this) g_device = previous_;
}

RenderDevice* RenderDevice::current() { return g_device; }

} // namespace Engine
