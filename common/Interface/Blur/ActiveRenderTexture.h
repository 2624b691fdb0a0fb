#pragma once
#include <memory>
#include <vector>

#include "platform/Rendering/RenderTexture.h"

namespace Morvane::Interface {

// A stack of render targets: Set makes a target active and remembers the one
// before; Reset goes back to it. Main thread.
class ActiveRenderTexture {
public:
    static void Set(std::shared_ptr<Engine::RenderTexture> newTexture) {
        Stack().push_back(Engine::RenderTexture::active());
        Engine::RenderTexture::SetActive(std::move(newTexture));
    }
    // Nothing when nothing was set.
    static void Reset() {
        auto& s = Stack();
        if (s.empty()) return;
        Engine::RenderTexture::SetActive(s.back());
        s.pop_back();
    }
    static std::size_t Depth() { return Stack().size(); }

private:
    static std::vector<std::shared_ptr<Engine::RenderTexture>>& Stack() {
        static std::vector<std::shared_ptr<Engine::RenderTexture>> oldRT;
        return oldRT;
    }
};

} // namespace Morvane::Interface
