#pragma once
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"

#include <memory>

// One headless context and device for the whole test process, made current;
// none where the machine has no headless OpenGL.
inline Engine::GraphicsDevice* HeadlessTestDevice() {
    struct Holder {
        std::unique_ptr<Engine::HeadlessGLContext> context = Engine::HeadlessGLContext::Create();
        std::unique_ptr<Engine::GraphicsDevice> device;
        ~Holder() {
            // Other tests may have left another context current.
            if (context) context->MakeCurrent();
            device.reset();
        }
    };
    static Holder holder;
    if (!holder.context) return nullptr;
    holder.context->MakeCurrent();
    if (!holder.device) holder.device = std::make_unique<Engine::GraphicsDevice>();
    return holder.device.get();
}
