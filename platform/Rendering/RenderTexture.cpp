/*
 * Keeps a render target's size, depth, format and created flag, and runs one pool of temporary
 * targets shared by all callers. Size, depth and format are frozen while the created flag is set,
 * so changing them takes a Release first. GetTemporary takes a target out of the free list,
 * ReleaseTemporary puts it back, and ReleaseUnusedTemporaries ages what lies there. One mutex
 * guards both the free list and the active target.
 */
#include "platform/Rendering/RenderTexture.h"

#include "platform/Core/Debug.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

struct Pool {
    std::mutex mutex;
    std::vector<std::shared_ptr<RenderTexture>> free;
    std::shared_ptr<RenderTexture> active;
};

// Allocated once and never deleted, so code that runs during static destruction can still use the
// pool.
Pool& P() {
    static Pool* p = new Pool;
    return *p;
}

// Rounds a requested depth up to the next size: 1 to 16 give 16, 20 gives 24, 25 and above give
// 32. Zero or less gives 0.
int NormalizeDepth(int depth) { return depth <= 0 ? 0 : depth <= 16 ? 16 : depth <= 24 ? 24 : 32; }

} // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : depth_(NormalizeDepth(depth)), format_(format) {
    // A size below 1 is logged but still yields a valid object: 0x256 becomes 1x256.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    filterMode = FilterMode::Bilinear;
    wrapModeU = wrapModeV = TextureWrapMode::Clamp;
    if (width <= 0 || height <= 0)
        Debug::LogError("RenderTexture: invalid size " + std::to_string(width) + "x" + std::to_string(height));
}

bool RenderTexture::SetSize(int width, int height) {
    if (created_) {
        Debug::LogError("RenderTexture.SetSize: cannot resize a created target; Release it first");
        return false;
    }
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    return true;
}

void RenderTexture::SetDepth(int depth) {
    if (created_) {
        Debug::LogError("RenderTexture.depth: cannot change a created target; Release it first");
        return;
    }
    depth_ = NormalizeDepth(depth);
}

void RenderTexture::SetFormat(RenderTextureFormat f) {
    if (created_) {
        Debug::LogError("RenderTexture.format: cannot change a created target; Release it first");
        return;
    }
    format_ = f;
}

bool RenderTexture::Create() {
    created_ = true;
    Touch();
    return true;
}

void RenderTexture::Release() {
    created_ = false;
    Touch();
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    std::lock_guard lock(P().mutex);
    return P().active;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    // Activating a target also creates it, which freezes its size, depth and format until Release.
    if (target && !target->created_) target->Create();
    std::lock_guard lock(P().mutex);
    P().active = std::move(target);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
    Pool& p = P();
    std::lock_guard lock(p.mutex);
    // Pooled targets hold rounded depths, so the request is rounded before comparing: asking for
    // 20 finds a pooled 24.
    int d = NormalizeDepth(depth);
    for (auto it = p.free.begin(); it != p.free.end(); ++it) {
        RenderTexture& t = **it;
        if (t.width_ == width && t.height_ == height && t.depth_ == d && t.format_ == format) {
            auto found = *it;
            // Taking the target off the list keeps the next caller from getting it too.
            p.free.erase(it);
            found->idleFrames_ = 0;
            return found;
        }
    }
    auto t = std::make_shared<RenderTexture>(width, height, depth, format);
    t->temporary_ = true;
    t->Create();
    return t;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    if (!texture->temporary_) {
        Debug::LogError("RenderTexture.ReleaseTemporary: the texture was not made by GetTemporary");
        return;
    }
    Pool& p = P();
    std::lock_guard lock(p.mutex);
    // A second entry for one target would let GetTemporary hand it to two callers at once.
    if (std::find(p.free.begin(), p.free.end(), texture) != p.free.end()) {
        Debug::LogError("RenderTexture.ReleaseTemporary: the texture was already released");
        return;
    }
    texture->idleFrames_ = 0;
    p.free.push_back(texture);
}

void RenderTexture::ReleaseUnusedTemporaries() {
    Pool& p = P();
    std::lock_guard lock(p.mutex);
    for (auto& t : p.free) ++t->idleFrames_;
    // Counts are raised before this test, so with kPoolFrames at 15 a released target survives 15
    // calls and goes on the 16th. Only the pool's reference is dropped.
    p.free.erase(std::remove_if(p.free.begin(), p.free.end(),
                                [](const std::shared_ptr<RenderTexture>& t) { return t->idleFrames_ > kPoolFrames; }),
                 p.free.end());
}

int RenderTexture::pooledCount() {
    std::lock_guard lock(P().mutex);
    return static_cast<int>(P().free.size());
}

void RenderTexture::ResetForTests() {
    std::lock_guard lock(P().mutex);
    P().free.clear();
    P().active.reset();
}

} // namespace Engine
