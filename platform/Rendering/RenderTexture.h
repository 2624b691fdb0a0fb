#pragma once
#include "platform/Rendering/Texture.h"

#include <memory>

namespace Engine {

// Colour formats of render targets, numbered as the engine numbers them.
enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    RGB565 = 4,
    ARGB4444 = 5,
    Default = 7,
    DefaultHDR = 9,
    ARGBFloat = 11,
    RGFloat = 12,
    RGHalf = 13,
    RFloat = 14,
    RHalf = 15,
    R8 = 16,
    BGRA32 = 20,
};

// A render target as data: size, depth bits (0, 16, 24, or 32 for a float depth), colour format. The GPU
// back end creates the surfaces; headless, every format is supported.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default);

    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    // Size and format can change only while not created.
    bool SetSize(int width, int height);
    void SetDepth(int depth);
    void SetFormat(RenderTextureFormat f);
    int antiAliasing = 1;
    bool useMipMap = false;

    bool Create();
    void Release();
    bool IsCreated() const { return created_; }
    // Contents are not needed any more (a hint for tiled GPUs).
    void DiscardContents() { Touch(); }
    // Marks the contents changed (a draw or clear went into it).
    void MarkChanged() { Touch(); }

    // The current target; null means the screen.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> target);

    // A target from the pool with this size, depth and format, reused from earlier
    // releases; ReleaseTemporary gives it back. Pooled targets unused for
    // kPoolFrames frames are dropped by ReleaseUnusedTemporaries (called each frame).
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    static void ReleaseUnusedTemporaries();
    static int pooledCount();
    static constexpr int kPoolFrames = 15;
    static bool SupportsFormat(RenderTextureFormat) { return true; }
    static void ResetForTests();

private:
    int depth_ = 0;
    RenderTextureFormat format_;
    bool created_ = false;
    bool temporary_ = false;
    int idleFrames_ = 0;
};

} // namespace Engine
