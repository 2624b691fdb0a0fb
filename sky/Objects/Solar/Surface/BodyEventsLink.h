#pragma once
#include <cstdint>

#include "platform/Scene/Ref.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"

namespace Morvane::Sky {

// A glow surface's hold on its body's main-surface-will-render and
// transparent-sort events: connected while the surface is enabled, and safe
// when either side is destroyed first. Main thread only.
class BodyEventsLink {
public:
    // Calls surface->OnMainSurfaceWillRender(info) and surface->OnTransparentSort(order).
    template <class Surface>
    void Connect(BaseBody* body, Surface* surface) {
        if (!body || body_) return;
        Engine::Ref<Surface> self(surface);
        willRenderId_ = body->eventMainSurfaceWillRender.Add([self](const BaseBody::WillRenderInfo& info) {
            if (self) self->OnMainSurfaceWillRender(info);
        });
        sortId_ = body->eventTransparentSort.Add([self](std::int32_t order) {
            if (self) self->OnTransparentSort(order);
        });
        body_ = body;
    }
    void Disconnect() {
        if (body_) {
            body_->eventMainSurfaceWillRender.Remove(willRenderId_);
            body_->eventTransparentSort.Remove(sortId_);
        }
        body_ = nullptr;
    }
    bool Connected() const { return static_cast<bool>(body_); }

private:
    int willRenderId_ = 0, sortId_ = 0;
    Engine::Ref<BaseBody> body_;
};

} // namespace Morvane::Sky
